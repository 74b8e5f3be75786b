#include "engine/placeholder_trie.h"

#include <algorithm>
#include <map>

namespace qq {

PlaceholderTrie::PlaceholderTrie(const std::vector<MappingEntry>& mappings) {
  // Built with ordered child maps, then laid out flat for the look-ups.
  std::vector<std::map<char16_t, std::uint32_t>> children(1);
  std::vector<std::uint32_t> entries(1, kNoEntry);
  for (std::size_t e = 0; e < mappings.size(); ++e) {
    const std::u16string& placeholder = mappings[e].placeholder;
    if (placeholder.empty()) continue;
    std::uint32_t node = 0;
    for (char16_t unit : placeholder) {
      auto [it, added] = children[node].emplace(unit, static_cast<std::uint32_t>(children.size()));
      if (added) {
        children.emplace_back();
        entries.push_back(kNoEntry);
      }
      node = it->second;
    }
    if (entries[node] == kNoEntry) entries[node] = static_cast<std::uint32_t>(e);
  }
  nodes_.resize(children.size());
  for (std::size_t n = 0; n < children.size(); ++n) {
    nodes_[n].firstEdge = static_cast<std::uint32_t>(edges_.size());
    nodes_[n].edgeCount = static_cast<std::uint32_t>(children[n].size());
    nodes_[n].entry = entries[n];
    for (const auto& [unit, target] : children[n]) edges_.push_back({unit, target});
  }
}

std::uint32_t PlaceholderTrie::child(std::uint32_t node, char16_t unit) const {
  const Node& n = nodes_[node];
  const auto first = edges_.begin() + n.firstEdge;
  const auto last = first + n.edgeCount;
  const auto it =
      std::lower_bound(first, last, unit, [](const Edge& e, char16_t u) { return e.unit < u; });
  return it != last && it->unit == unit ? it->target : 0;
}

bool PlaceholderTrie::longestAt(std::u16string_view text, std::size_t at, Hit& hit) const {
  bool found = false;
  std::uint32_t node = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    node = child(node, text[i]);
    if (node == 0) break;
    if (nodes_[node].entry != kNoEntry) {
      hit = {nodes_[node].entry, i + 1 - at};
      found = true;
    }
  }
  return found;
}

}  // namespace qq
