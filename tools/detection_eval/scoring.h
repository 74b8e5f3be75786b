#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "corpus.h"
#include "engine/entity.h"

namespace qq::eval {

enum class Mode { Catalogue, Thorough };
std::string_view modeName(Mode mode);

// What the user sees removed: the enabled findings of a scan with no rules and no marks.
std::vector<Entity> visibleFindings(std::u16string_view text, Profile profile, Mode mode);

// Tallies for one type (or all). A label is found when a finding of its type overlaps it,
// covered when a finding of any type does, exact when a finding of its type has its bounds; a
// finding is correct when it overlaps a label of its type.
struct Counts {
  int spans = 0;
  int found = 0;
  int covered = 0;
  int exact = 0;
  int findings = 0;
  int correct = 0;
  Counts& operator+=(const Counts& other);
};

// A missed label or a false finding, for developers tuning a detector: the span with a little
// of its text on each side; `overlapping` names the types on the other side that overlap it.
struct Example {
  std::string source;
  std::u16string type;
  std::size_t start = 0;
  std::size_t end = 0;
  std::u16string before, value, after;
  std::u16string overlapping;
};
Example makeExample(std::string source, std::u16string_view text, std::u16string type,
                    std::size_t start, std::size_t end, std::u16string overlapping);

struct ModeScore {
  std::map<std::u16string, Counts> byType;
  Counts overall;
  std::vector<Example> misses;
  std::vector<Example> falses;
  void merge(const ModeScore& other);
};

struct NegativeScore {
  std::map<std::u16string, int> byType;
  int findings = 0;
  std::vector<Example> falses;
};

ModeScore scoreCorpus(const Corpus& corpus, Profile profile, Mode mode);
NegativeScore scoreNegatives(const std::vector<NegativeText>& texts, Profile profile, Mode mode);

}  // namespace qq::eval
