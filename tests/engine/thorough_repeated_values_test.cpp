#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scan.h"
#include "engine/utf.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

std::vector<std::string> persons(const std::string& text) {
  ScanOptions options;
  options.thorough = true;
  std::vector<std::string> found;
  for (const Entity& e : scanText(utf8ToUtf16(text), Profile::General, {}, {}, options))
    if (e.type == u"PERSON") found.push_back(u8(e.value));
  return found;
}

struct Case {
  const char* text;
  std::vector<std::string> expected;
};

class RepeatedValuesTest : public testing::TestWithParam<Case> {};

TEST_P(RepeatedValuesTest, MarksLaterUsesOfFoundNames) {
  EXPECT_EQ(persons(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedValuesTest,
    testing::Values(
        // Later uses of the given name and of the surname alone.
        Case{"Priya Raghunathan joined. Later Priya met Raghunathan's team.",
             {"Priya Raghunathan", "Priya", "Raghunathan"}},
        // Everyday words of a name, and everyday words found alone, are not repeated.
        Case{"Will Smith called. Will you send it to Smith?", {"Will Smith", "Smith"}},
        Case{"Please check with Will. Will you grant access?", {"Will"}},
        // A name word that names a thing further on.
        Case{"Hi Zoraida,\nthe Zoraida shipment and Zoraida & Sons are late.", {"Zoraida"}},
        Case{"Ayesha Quillfeather runs Quillfeather Solicitors.", {"Ayesha Quillfeather"}},
        // Vietnamese letters belong to the word: "Nguy" is not a part of "Nguyễn".
        Case{"Nguyễn Thị Lan signed. Nguyễn agreed.", {"Nguyễn Thị Lan", "Nguyễn"}}));

}  // namespace
}  // namespace qq
