#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qq::test {

// Deterministic texts for benchmarks and differential tests; the same seed always gives the
// same text.

// Prose, logs, .env, YAML, JSON and Chinese label lines with a few planted values per KB.
std::u16string mixedCorpus(std::size_t units, std::uint32_t seed = 1);
// The same kinds of lines without any planted value.
std::u16string secretFreeText(std::size_t units, std::uint32_t seed = 2);
// Runs that make backtracking patterns slow: "a.a.a...", "a@a@...", one long word, digits,
// PEM headers without an end line, "(((".
std::vector<std::pair<std::string, std::u16string>> adversarialTexts(std::size_t units);
// Short random mixes of fragments that sit near detector boundaries.
std::u16string randomFragmentText(std::uint32_t seed, std::size_t fragments);

}  // namespace qq::test
