/*
 * Compares scanText with referenceScan on the same text, under the General and Developer profiles
 * and without custom rules. The inputs are a mixed corpus, plain and sample texts, adversarial
 * runs and seeded random texts, so a difference between the two scans shows up with the name of
 * its input.
 */
#include <gtest/gtest.h>

#include "corpus.h"
#include "engine/scan.h"
#include "reference_scan.h"
#include "test_text.h"

namespace qq {
namespace {

// Sizes are compared first so that indexing the reference stays in range. A failed ASSERT leaves
// only this function, and the caller goes on to its next text.
void expectSameAsReference(std::u16string_view text, const char* what) {
  for (Profile p : {Profile::General, Profile::Developer}) {
    const auto fast = scanText(text, p, {});
    const auto reference = test::referenceScan(text, p);
    ASSERT_EQ(fast.size(), reference.size()) << what;
    for (std::size_t i = 0; i < fast.size(); ++i)
      ASSERT_EQ(fast[i], reference[i]) << what << " entity " << i << " " << test::u8(fast[i].id);
  }
}

TEST(DifferentialScan, CorpusMatchesThePlainPipeline) {
  expectSameAsReference(test::mixedCorpus(200'000), "mixed corpus");
  expectSameAsReference(test::secretFreeText(50'000), "secret-free text");
  expectSameAsReference(test::sampleText(), "sample text");
}

TEST(DifferentialScan, AdversarialRunsMatchThePlainPipeline) {
  for (const auto& [name, text] : test::adversarialTexts(4'000))
    expectSameAsReference(text, name.c_str());
}

TEST(DifferentialScan, RandomTextsMatchThePlainPipeline) {
  // The seeds are fixed, so the seed in a failure message is enough to build the same text again.
  for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
    const std::u16string text = test::randomFragmentText(seed, 80);
    expectSameAsReference(text, ("seed " + std::to_string(seed)).c_str());
  }
}

}  // namespace
}  // namespace qq
