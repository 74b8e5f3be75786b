/*
 * Rebuilds the text from the stretches and hits the trie reports; an inserted value goes only to
 * the output, so a placeholder inside it is not expanded.
 */
#include "engine/restore.h"

#include "engine/placeholder_trie.h"

namespace qq {

std::u16string restorePlaceholders(std::u16string_view text,
                                   const std::vector<MappingEntry>& mappings) {
  const PlaceholderTrie trie(mappings);
  std::u16string out;
  out.reserve(text.size());
  trie.walk(
      text,
      [&](std::size_t start, std::size_t end) { out.append(text.substr(start, end - start)); },
      [&](std::size_t, const PlaceholderTrie::Hit& hit) {
        out += mappings[hit.entry].originalValue;
      });
  return out;
}

}  // namespace qq
