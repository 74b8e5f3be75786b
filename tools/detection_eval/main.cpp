// Detection quality of the catalogue and the thorough scan, side by side, over labelled JSONL
// corpora and over negative texts that hold no personal data.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "corpus.h"
#include "engine/utf.h"
#include "floor.h"
#include "report.h"
#include "scoring.h"

namespace {

namespace fs = std::filesystem;
using namespace qq::eval;

// The committed corpora and negative texts, when no path is given.
std::vector<std::string> defaultPaths() {
  const fs::path data = QQ_DETECTION_DATA_DIR;
  std::vector<std::string> paths;
  // Absent entries are left out, so the list can be empty; main() then stops with exit code 2.
  for (const char* name : {"en.jsonl", "zh.jsonl", "negative"})
    if (fs::exists(data / name)) paths.push_back((data / name).string());
  return paths;
}

// Sorts the paths by extension: each .jsonl file becomes a corpus with its own scores, while texts
// from the other paths are pooled into one negative set. A load error passes through to main().
Report evaluate(const std::vector<std::string>& paths, qq::Profile profile,
                const std::vector<Mode>& modes) {
  Report report{profile, modes, {}, std::nullopt};
  std::vector<NegativeText> negatives;
  for (const auto& path : paths) {
    if (fs::path(path).extension() == ".jsonl") {
      const Corpus corpus = loadCorpus(path);
      CorpusResult result{corpus.name, corpus.texts.size(), corpus.bytes, {}};
      for (Mode mode : modes) result.modes[mode] = scoreCorpus(corpus, profile, mode);
      report.corpora.push_back(std::move(result));
    } else {
      auto more = loadNegatives(path);
      std::move(more.begin(), more.end(), std::back_inserter(negatives));
    }
  }
  // The sum is added only when there are several corpora, and always last. forEachExample() relies
  // on that position, and meetsFloor() recognises the entry by its name.
  if (report.corpora.size() > 1) {
    CorpusResult all{"all", 0, 0, {}};
    for (const auto& corpus : report.corpora) {
      all.texts += corpus.texts;
      all.bytes += corpus.bytes;
      // The first access creates empty counts to merge into. at() cannot fail, because each corpus
      // was scored for this same list of modes.
      for (Mode mode : modes) all.modes[mode].merge(corpus.modes.at(mode));
    }
    report.corpora.push_back(std::move(all));
  }
  // Without negative texts the optional stays empty, and the tables, the JSON and the floor check
  // leave that part out.
  if (!negatives.empty()) {
    NegativeResult result;
    result.files = negatives.size();
    for (const auto& text : negatives) result.bytes += text.bytes;
    for (Mode mode : modes) result.modes[mode] = scoreNegatives(negatives, profile, mode);
    report.negative = std::move(result);
  }
  return report;
}

}  // namespace

// Parses the options, scores everything, prints the report and then applies the floor. Exit code 0
// means success, 1 a missed floor, and 2 that there was no data or an exception was caught;
// argument errors return the code chosen by CLI11.
int main(int argc, char** argv) {
  CLI::App app{
      "Scores the catalogue and the thorough scan against labelled corpora (*.jsonl) and counts "
      "their findings in negative texts (any other file, or a folder of them)."};
  std::vector<std::string> paths;
  bool json = false;
  std::string missesType, falseType, modeChoice = "both", profileChoice = "developer";
  app.add_option("paths", paths, "corpora and negative texts (default: the committed ones)");
  app.add_flag("--json", json, "machine-readable output");
  app.add_option("--misses", missesType, "list the missed spans of TYPE (or all)")
      ->type_name("TYPE");
  app.add_option("--false", falseType, "list the false findings of TYPE (or all)")
      ->type_name("TYPE");
  app.add_option("--mode", modeChoice, "which scans to run")
      ->check(CLI::IsMember({"catalogue", "thorough", "both"}))
      ->capture_default_str();
  app.add_option("--profile", profileChoice, "detection profile")
      ->check(CLI::IsMember({"general", "developer"}))
      ->capture_default_str();
  Floor floor;
  // The pointer is kept to tell later whether --floor was given at all, which its default of 0
  // could not show. The two other limits require this option.
  auto* floorOption =
      app.add_option("--floor", floor.covered,
                     "fail (exit 1) when a corpus's thorough coverage is below this share");
  app.add_option("--floor-precision", floor.precision,
                 "... or its thorough precision is below this share")
      ->needs(floorOption);
  app.add_option("--floor-false", floor.falsePer10KB,
                 "... or the negative texts hold more thorough false findings per 10 KB")
      ->needs(floorOption);
  // Returns from main() on a bad argument, and also after printing --help.
  CLI11_PARSE(app, argc, argv);

  if (paths.empty()) paths = defaultPaths();
  if (paths.empty()) {
    std::cerr << "no corpus given and none found in " << QQ_DETECTION_DATA_DIR << "\n";
    return 2;
  }
  std::vector<Mode> modes;
  // "both" passes both tests. The order set here is the order of the table columns, and the list
  // holds at least one mode, which the table code needs.
  if (modeChoice != "thorough") modes.push_back(Mode::Catalogue);
  if (modeChoice != "catalogue") modes.push_back(Mode::Thorough);
  const auto profile = profileChoice == "general" ? qq::Profile::General : qq::Profile::Developer;

  try {
    const Report report = evaluate(paths, profile, modes);
    // An empty type means the option was not used, so no examples are listed.
    const auto misses = qq::utf8ToUtf16(missesType), falses = qq::utf8ToUtf16(falseType);
    if (json) {
      auto out = toJson(report);
      if (!misses.empty()) out["misses"] = examplesJson(report, misses, true);
      if (!falses.empty()) out["false"] = examplesJson(report, falses, false);
      std::cout << out.dump(2) << "\n";
    } else {
      printTables(std::cout, report);
      if (!misses.empty()) printExamples(std::cout, report, misses, true);
      if (!falses.empty()) printExamples(std::cout, report, falses, false);
    }
    // Runs after the report is out and writes to stderr, so a missed floor still leaves the full
    // report, or valid JSON, on stdout.
    if (floorOption->count() > 0 && !meetsFloor(std::cerr, report, floor)) return 1;
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << "\n";
    return 2;
  }
  return 0;
}
