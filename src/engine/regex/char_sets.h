#pragma once

#include <vector>

#include "engine/regex/pattern_tree.h"

// The code-unit sets of character classes and class escapes.
namespace qq::ecma_regex_detail {

void addRange(std::vector<Range>& set, char16_t lo, char16_t hi);
// The set of \d, \D, \s, \S, \w or \W, by its letter.
void addEscapeSet(std::vector<Range>& set, int letter);
// The set a class matches, sorted and merged: ECMAScript compares Canonicalize(ch) with the
// canonical values of the members under the i flag, so the closure is taken before any negation.
std::vector<Range> finalSet(std::vector<Range> members, bool negated, bool ignoreCase);

}  // namespace qq::ecma_regex_detail
