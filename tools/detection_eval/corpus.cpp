/*
 * Loads the evaluation data: labelled JSONL corpora and plain negative texts, both converted from
 * UTF-8 to UTF-16 with their byte sizes kept for the report. Problems surface as exceptions, which
 * end the load instead of skipping a record.
 */
#include "corpus.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/utf.h"

namespace qq::eval {

namespace {

// Binary mode keeps line endings untouched, so the size of the result is the size of the file.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// at() throws on a missing key and get() on a wrong type; loadCorpus() adds the file and line to
// the message.
LabelledText parseLine(const std::string& line) {
  const auto record = nlohmann::json::parse(line);
  LabelledText text;
  text.id = record.at("id").get<std::string>();
  text.text = utf8ToUtf16(record.at("text").get<std::string>());
  for (const auto& entity : record.at("entities")) {
    Label label{utf8ToUtf16(entity.at("type").get<std::string>()),
                entity.at("start").get<std::size_t>(), entity.at("end").get<std::size_t>()};
    // The end is exclusive. In a text of 25 units, 5..25 passes, while 5..26 and the empty 5..5
    // throw.
    if (label.start >= label.end || label.end > text.text.size())
      throw std::runtime_error("span " + std::to_string(label.start) + ".." +
                               std::to_string(label.end) + " lies outside the text");
    text.labels.push_back(std::move(label));
  }
  return text;
}

}  // namespace

Corpus loadCorpus(const std::filesystem::path& jsonl) {
  Corpus corpus;
  corpus.name = jsonl.stem().string();
  std::istringstream lines(readFile(jsonl));
  std::string line;
  // The counter sits in the loop header so that skipped empty lines still count and reported
  // numbers match the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty()) continue;
    try {
      corpus.texts.push_back(parseLine(line));
    } catch (const std::exception& error) {
      throw std::runtime_error(jsonl.string() + ":" + std::to_string(number) + ": " + error.what());
    }
    corpus.bytes += utf16ToUtf8(corpus.texts.back().text).size();
  }
  return corpus;
}

std::vector<NegativeText> loadNegatives(const std::filesystem::path& fileOrFolder) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(fileOrFolder)) {
    for (const auto& entry : std::filesystem::directory_iterator(fileOrFolder))
      if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps reports comparable between runs.
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(fileOrFolder);
  }
  std::vector<NegativeText> texts;
  for (const auto& file : files) {
    const std::string bytes = readFile(file);
    texts.push_back({file.filename().string(), utf8ToUtf16(bytes, true), bytes.size()});
  }
  return texts;
}

}  // namespace qq::eval
