#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// The mapping's placeholders in a trie, so the longest one starting at a position is found by
// reading the text once from there, whatever the number of placeholders or of their lengths.
class PlaceholderTrie {
 public:
  struct Hit {
    std::size_t entry = 0;  // index into the mapping
    std::size_t length = 0;
  };

  explicit PlaceholderTrie(const std::vector<MappingEntry>& mappings);

  // Whether some placeholder starts with `unit`.
  bool startsWith(char16_t unit) const { return firstUnits_[unit]; }

  // The longest placeholder at `at`; among equal placeholders the earliest entry.
  bool longestAt(std::u16string_view text, std::size_t at, Hit& hit) const {
    return firstUnits_[text[at]] && readFrom(text, at, hit);
  }

  // Calls onText(start, end) for the stretches between placeholders and
  // onPlaceholder(start, Hit) for each placeholder, left to right without overlaps.
  template <class OnText, class OnPlaceholder>
  void walk(std::u16string_view text, OnText&& onText, OnPlaceholder&& onPlaceholder) const {
    std::size_t textStart = 0;
    std::size_t i = 0;
    Hit hit;
    while (i < text.size()) {
      if (!longestAt(text, i, hit)) {
        ++i;
        continue;
      }
      if (textStart < i) onText(textStart, i);
      onPlaceholder(i, hit);
      i += hit.length;
      textStart = i;
    }
    if (textStart < text.size()) onText(textStart, text.size());
  }

 private:
  static constexpr std::uint32_t kNoEntry = UINT32_MAX;
  struct Node {
    std::uint32_t firstEdge = 0;
    std::uint32_t edgeCount = 0;
    std::uint32_t entry = kNoEntry;
  };
  struct Edge {
    char16_t unit = 0;
    std::uint32_t target = 0;
  };

  std::uint32_t child(std::uint32_t node, char16_t unit) const;
  bool readFrom(std::u16string_view text, std::size_t at, Hit& hit) const;

  // The units placeholders start with: at most positions there is nothing to read.
  std::bitset<65536> firstUnits_;
  std::vector<Node> nodes_;
  std::vector<Edge> edges_;  // each node's edges together, sorted by unit
};

}  // namespace qq
