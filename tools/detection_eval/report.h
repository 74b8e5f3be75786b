#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "scoring.h"

namespace qq::eval {

struct CorpusResult {
  std::string name;
  std::size_t texts = 0;
  std::size_t bytes = 0;
  std::map<Mode, ModeScore> modes;
};

struct NegativeResult {
  std::size_t files = 0;
  std::size_t bytes = 0;
  std::map<Mode, NegativeScore> modes;
};

// Everything one run measured; with several corpora the last entry of `corpora` is their sum,
// named "all".
struct Report {
  Profile profile = Profile::Developer;
  std::vector<Mode> modes;
  std::vector<CorpusResult> corpora;
  std::optional<NegativeResult> negative;
};

// Tables per corpus (one row per type, one column group per mode) and the negative counts.
void printTables(std::ostream& out, const Report& report);
nlohmann::json toJson(const Report& report);
// Missed labels (or false findings) of `type` ("all" for every type), with context.
void printExamples(std::ostream& out, const Report& report, std::u16string_view type, bool misses);
// The same as JSON objects (mode, source, type, start, end, value, before, after, overlapping).
nlohmann::json examplesJson(const Report& report, std::u16string_view type, bool misses);

}  // namespace qq::eval
