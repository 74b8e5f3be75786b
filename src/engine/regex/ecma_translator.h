#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/regex/ecma_regex.h"

// ECMAScript (ECMA-262 with the Annex B grammar, no u flag) pattern source to PCRE2 16-bit
// source for non-UTF mode with PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
// PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY (+ PCRE2_CASELESS for the i flag).
namespace qq::ecma_regex_detail {

struct Translation {
  RegexStatus status = RegexStatus::Ok;
  // Invalid: V8's reason ("Unterminated group"); Unsupported: what is unsupported
  // ("a repeat count above 65535"). Empty when Ok.
  std::string reason;
  std::u16string pcre;  // the PCRE2 source when Ok
  std::size_t groupCount = 0;
};

// Groups nested deeper than this are reported as unsupported (PCRE2 and the recursive
// translator both have nesting limits).
inline constexpr int kMaxGroupDepth = 200;

Translation translate(std::u16string_view source, bool ignoreCase);

}  // namespace qq::ecma_regex_detail
