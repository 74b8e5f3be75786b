#include "engine/regex/ecma_translator.h"

#include <utility>

#include "engine/regex/pattern_checker.h"
#include "engine/regex/pattern_parser.h"
#include "engine/regex/pcre_emitter.h"

// Parse, check, emit: the parser accepts and rejects as V8 does, the checker refuses what PCRE2
// would match differently, and the emitter writes the PCRE2 source.
namespace qq::ecma_regex_detail {

namespace {

// The reasons are ASCII sentences.
std::string narrow(const std::u16string& reason) {
  std::string out;
  out.reserve(reason.size());
  for (char16_t c : reason) out.push_back(static_cast<char>(c));
  return out;
}

Translation refused(const Error& error) {
  Translation t;
  t.status = error.kind == ErrorKind::Invalid ? RegexStatus::Invalid : RegexStatus::Unsupported;
  t.reason = narrow(error.message);
  return t;
}

}  // namespace

Translation translate(std::u16string_view source, bool ignoreCase) {
  const Result<PatternTree> tree = parsePattern(source, ignoreCase);
  if (!tree.ok()) return refused(tree.error());
  if (const Status checked = checkPattern(tree.value(), ignoreCase); !checked.ok())
    return refused(checked.error());
  Translation t;
  t.groupCount = tree.value().captureCount;
  t.pcre = emitPcre(tree.value(), ignoreCase);
  return t;
}

}  // namespace qq::ecma_regex_detail
