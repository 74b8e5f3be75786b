// Restores arbitrary replies (read as UTF-8) with a small fixed mapping: the spans of values
// restored from altered placeholders lie inside the output in order and hold exactly those
// values, and with variants off the result is the exact restore.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reply_restore.h"
#include "engine/restore.h"
#include "engine/utf.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

// Prefixes of one another, an ambiguous pair, a one-letter prefix and values that look like
// placeholders themselves.
const std::vector<qq::MappingEntry>& mappings() {
  static const std::vector<qq::MappingEntry> m = {
      {u"[EMAIL_1]", u"a@x.io [EMAIL_10]", u"EMAIL", u"Email"},
      {u"[EMAIL_10]", u"EMAIL_1", u"EMAIL", u"Email"},
      {u"[API_KEY_1]", u"sk-【API_KEY_1】", u"API_KEY", u"API key"},
      {u"[B_1]", u"b1", u"T", u"T"},
      {u"[B_01]", u"b01", u"T", u"T"},
      {u"[S_1]", u"", u"T", u"T"},
      {u"[EMAIL_1]", u"later", u"EMAIL", u"Email"},
  };
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string reply =
      qq::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto& m = mappings();

  const qq::ReplyRestore tolerant = qq::restoreReply(reply, m);
  std::size_t previousEnd = 0;
  std::size_t variantCount = 0;
  for (const auto& span : tolerant.variantSpans) {
    check(span.start >= previousEnd && span.start <= span.end);
    check(span.end <= tolerant.text.size() && span.entry < m.size());
    check(std::u16string_view(tolerant.text).substr(span.start, span.end - span.start) ==
          m[span.entry].originalValue);
    previousEnd = span.end;
  }
  for (const auto& outcome : tolerant.restored) variantCount += outcome.variantCount;
  check(variantCount == tolerant.variantSpans.size());

  const qq::ReplyRestore exact = qq::restoreReply(reply, m, {.variants = false});
  check(exact.text == qq::restorePlaceholders(reply, m));
  check(exact.variantSpans.empty());
  return 0;
}
