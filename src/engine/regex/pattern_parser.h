#pragma once

#include <string_view>

#include "engine/regex/pattern_tree.h"
#include "engine/result.h"

namespace qq::ecma_regex_detail {

// Parses ECMAScript pattern source (Annex B grammar, no u flag) the way V8's RegExpParser does
// in its non-unicode mode (the engine of Node 20), so accept and reject and the reasons are
// V8's. Class sets come out final, the i flag's case closure included.
// Fails with Invalid and V8's reason ("Unterminated group") for a syntax error, or with
// Unsupported for a valid pattern this translation cannot carry: groups nested deeper than
// kMaxGroupDepth (at once), a repeat count above 65535 (only when no syntax error follows).
Result<PatternTree> parsePattern(std::u16string_view source, bool ignoreCase);

}  // namespace qq::ecma_regex_detail
