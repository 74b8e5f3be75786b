/*
 * Scores a detector's findings against labelled texts and against negative texts, where each
 * finding counts as false. A corpus run scans each text, keeps the enabled findings and compares
 * them with the labels twice, once from each side, adding to one shared score. Per-type tallies
 * build up as texts are read, and the overall tally is summed from them at the end. Misses and
 * false findings are kept as excerpts with context.
 */
#include "scoring.h"

#include <algorithm>

#include "engine/scan.h"

namespace qq::eval {

namespace {

constexpr std::size_t kContext = 40;

// Ends are exclusive, so spans that only touch do not overlap: 5 to 10 and 10 to 15 give false, 5
// to 11 and 10 to 15 give true.
bool overlaps(std::size_t aStart, std::size_t aEnd, std::size_t bStart, std::size_t bEnd) {
  return aStart < bEnd && bStart < aEnd;
}

void addType(std::u16string& list, std::u16string_view type) {
  if (list.find(type) != std::u16string::npos) return;
  if (!list.empty()) list += u", ";
  list += type;
}

void scoreText(const LabelledText& text, const std::vector<Entity>& findings, ModeScore& score) {
  for (const auto& label : text.labels) {
    Counts& counts = score.byType[label.type];
    bool found = false, covered = false, exact = false;
    std::u16string others;
    for (const auto& f : findings) {
      if (!overlaps(f.start, f.end, label.start, label.end)) continue;
      covered = true;
      if (f.type == label.type) {
        found = true;
        exact = exact || (f.start == label.start && f.end == label.end);
      } else {
        addType(others, f.type);
      }
    }
    // The flags add 0 or 1, so a label counts once however many findings hit it. A label hit only
    // by other types is covered yet still a miss.
    ++counts.spans;
    counts.found += found;
    counts.covered += covered;
    counts.exact += exact;
    if (!found)
      score.misses.push_back(
          makeExample(text.id, text.text, label.type, label.start, label.end, others));
  }
  // Counting from the findings' side can differ: for a label 0 to 20 and findings of its type at 0
  // to 8 and 10 to 20, found rises by 1, correct by 2 and exact by 0.
  for (const auto& f : findings) {
    Counts& counts = score.byType[f.type];
    bool correct = false;
    std::u16string others;
    for (const auto& label : text.labels) {
      if (!overlaps(f.start, f.end, label.start, label.end)) continue;
      if (label.type == f.type)
        correct = true;
      else
        addType(others, label.type);
    }
    ++counts.findings;
    counts.correct += correct;
    if (!correct)
      score.falses.push_back(makeExample(text.id, text.text, f.type, f.start, f.end, others));
  }
}

}  // namespace

Example makeExample(std::string source, std::u16string_view text, std::u16string type,
                    std::size_t start, std::size_t end, std::u16string overlapping) {
  // Offsets are unsigned, so the test stops a start below 40 from wrapping round. A span 100 to
  // 110 in a long text gets context from 60 to 150.
  std::size_t from = start > kContext ? start - kContext : 0;
  std::size_t to = std::min(text.size(), end + kContext);
  // Never cut a surrogate pair in two.
  if (from > 0 && text[from] >= 0xDC00 && text[from] <= 0xDFFF) --from;
  if (to < text.size() && text[to] >= 0xDC00 && text[to] <= 0xDFFF) ++to;
  return {std::move(source),
          std::move(type),
          start,
          end,
          std::u16string(text.substr(from, start - from)),
          std::u16string(text.substr(start, end - start)),
          std::u16string(text.substr(end, to - end)),
          std::move(overlapping)};
}

std::string_view modeName(Mode mode) {
  return mode == Mode::Catalogue ? "catalogue" : "thorough";
}

std::vector<Entity> visibleFindings(std::u16string_view text, Profile profile, Mode mode) {
  ScanOptions options;
  options.thorough = mode == Mode::Thorough;
  auto findings = scanText(text, profile, {}, {}, options);
  std::erase_if(findings, [](const Entity& e) { return !e.enabled; });
  return findings;
}

Counts& Counts::operator+=(const Counts& other) {
  spans += other.spans;
  found += other.found;
  covered += other.covered;
  exact += other.exact;
  findings += other.findings;
  correct += other.correct;
  return *this;
}

void ModeScore::merge(const ModeScore& other) {
  // Indexing creates a zero tally for a type seen only in the other score.
  for (const auto& [type, counts] : other.byType) byType[type] += counts;
  overall += other.overall;
  misses.insert(misses.end(), other.misses.begin(), other.misses.end());
  falses.insert(falses.end(), other.falses.begin(), other.falses.end());
}

ModeScore scoreCorpus(const Corpus& corpus, Profile profile, Mode mode) {
  ModeScore score;
  for (const auto& text : corpus.texts)
    scoreText(text, visibleFindings(text.text, profile, mode), score);
  // Runs once, after the last text, because scoreText leaves the overall tally untouched.
  for (const auto& [type, counts] : score.byType) score.overall += counts;
  return score;
}

NegativeScore scoreNegatives(const std::vector<NegativeText>& texts, Profile profile, Mode mode) {
  NegativeScore score;
  for (const auto& text : texts) {
    for (const auto& f : visibleFindings(text.text, profile, mode)) {
      ++score.byType[f.type];
      ++score.findings;
      score.falses.push_back(makeExample(text.name, text.text, f.type, f.start, f.end, {}));
    }
  }
  return score;
}

}  // namespace qq::eval
