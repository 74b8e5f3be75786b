#pragma once

#include <string>

#include "engine/regex/pattern_tree.h"

namespace qq::ecma_regex_detail {

// The PCRE2 source of a checked tree, for the compile options named in ecma_translator.h:
// group numbers stay in place, non-ASCII case equivalents are spelt out under the i flag.
std::u16string emitPcre(const PatternTree& tree, bool ignoreCase);

}  // namespace qq::ecma_regex_detail
