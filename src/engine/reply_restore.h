#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

struct ReplyRestoreOptions {
  // Off: only placeholders exactly as written in the mapping are restored (restorePlaceholders).
  bool variants = true;
};

// A value put back from an altered placeholder; UTF-16 offsets in the restored text.
struct VariantSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t entry = 0;  // index into the mapping
  bool operator==(const VariantSpan&) const = default;
};

// What became of one placeholder of the mapping that the reply mentions.
struct PlaceholderOutcome {
  std::u16string placeholder;
  std::size_t exact = 0;                 // times found as written
  std::vector<std::u16string> variants;  // altered forms found, each once, in reply order
  std::size_t variantCount = 0;          // times restored from any of them
  bool operator==(const PlaceholderOutcome&) const = default;
};

struct ReplyRestore {
  std::u16string text;
  std::vector<VariantSpan> variantSpans;
  // Placeholders of the mapping the reply mentions, in mapping order.
  std::vector<PlaceholderOutcome> restored;
  // Placeholder-like forms with no mapping entry ("[EMAIL_9]", "[FOO_1]"), each once.
  std::vector<std::u16string> unknown;
  // Altered forms left as written because two entries read the same ("[EMAIL_1]", "[EMAIL_01]").
  std::vector<std::u16string> ambiguous;
  // Placeholders of the mapping the reply never mentions, in mapping order.
  std::vector<std::u16string> unmentioned;
};

// Restores an AI reply: first restorePlaceholders' exact pass; then, in the text that pass
// left, the usual alterations of a placeholder: letter case, spaces inside the brackets or
// instead of the underscore, no brackets (a whole upper-case word), Markdown escapes,
// full-width or other brackets, a zero-padded number. A form is restored only when it names
// exactly one entry and stands as a word of its own. Linear in the reply.
ReplyRestore restoreReply(std::u16string_view reply, const std::vector<MappingEntry>& mappings,
                          ReplyRestoreOptions options = {});

}  // namespace qq
