#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace qq::eval {

// A labelled span; offsets in UTF-16 code units of its text.
struct Label {
  std::u16string type;
  std::size_t start = 0;
  std::size_t end = 0;
};

struct LabelledText {
  std::string id;
  std::u16string text;
  std::vector<Label> labels;
};

// One JSONL file; `bytes` is the UTF-8 size of its texts (not of the JSON around them).
struct Corpus {
  std::string name;
  std::vector<LabelledText> texts;
  std::size_t bytes = 0;
};

// A text that holds no personal data: every finding in it is a false one.
struct NegativeText {
  std::string name;
  std::u16string text;
  std::size_t bytes = 0;
};

// Throws std::runtime_error naming file and line for unreadable JSON or impossible spans.
Corpus loadCorpus(const std::filesystem::path& jsonl);
// A file, or every regular file of a folder in name order.
std::vector<NegativeText> loadNegatives(const std::filesystem::path& fileOrFolder);

}  // namespace qq::eval
