#include "import/normalize_text.h"

#include <gtest/gtest.h>

namespace qq {
namespace {

struct NormalizeCase {
  std::u16string input;
  std::u16string expected;
};

class NormalizeTextTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTextTest, Normalizes) {
  EXPECT_EQ(normalizeExtractedText(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NormalizeTextTest,
    ::testing::Values(
        NormalizeCase{u"", u""}, NormalizeCase{u" \t\r\n\r\n \n", u""},
        // Every kind of line end becomes one LF, empty lines vanish.
        NormalizeCase{u"a\r\nb\rc\nd\r\r\ne", u"a\nb\nc\nd\ne"},
        NormalizeCase{u"\n\nfirst\n\n\nsecond\n\n", u"first\nsecond"},
        // Runs of spaces and tabs inside a line become one space.
        NormalizeCase{u"  Beta\t\t Gamma  ", u"Beta Gamma"},
        // Other Unicode spaces are trimmed at the ends only, never collapsed inside.
        NormalizeCase{u"\u00A0\uFEFFword\u3000\u2028", u"word"},
        NormalizeCase{u"a\u00A0\u00A0b \u2003 c", u"a\u00A0\u00A0b \u2003 c"},
        NormalizeCase{u"\u00A0 \u00A0", u""},
        // A vertical tab is trimmed, not a line break; U+0085 is not white space at all.
        NormalizeCase{u"\va\u000Bb\v", u"a\u000Bb"}, NormalizeCase{u"\u0085x", u"\u0085x"}));

}  // namespace
}  // namespace qq
