#pragma once

#include "engine/regex/pattern_tree.h"
#include "engine/result.h"

namespace qq::ecma_regex_detail {

// Succeeds when PCRE2 would match the tree as ECMAScript does. Otherwise Unsupported, naming
// the construct ("a lookbehind whose length is not fixed"): back-references and repeated
// captures in lookbehinds, captures an iteration can skip or leave set from an earlier one,
// loops that prefer an empty iteration, and back-references under the i flag to groups that
// may capture non-ASCII letters.
Status checkPattern(const PatternTree& tree, bool ignoreCase);

}  // namespace qq::ecma_regex_detail
