#include "engine/restore.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace qq {

std::u16string restorePlaceholders(std::u16string_view text,
                                   const std::vector<MappingEntry>& mappings) {
  // Every placeholder begins with "[", so only those positions need a look-up. For each
  // placeholder text the earliest entry wins; lengths are tried longest first.
  std::unordered_map<std::u16string_view, const MappingEntry*> byPlaceholder;
  std::vector<std::size_t> lengths;
  for (const auto& m : mappings) {
    if (m.placeholder.empty()) continue;
    if (byPlaceholder.emplace(m.placeholder, &m).second) lengths.push_back(m.placeholder.size());
  }
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());

  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const MappingEntry* hit = nullptr;
    for (std::size_t length : lengths) {
      if (length > text.size() - i) continue;
      auto it = byPlaceholder.find(text.substr(i, length));
      if (it != byPlaceholder.end()) {
        hit = it->second;
        break;
      }
    }
    if (hit) {
      out += hit->originalValue;
      i += hit->placeholder.size();
    } else {
      out.push_back(text[i]);
      ++i;
    }
  }
  return out;
}

}  // namespace qq
