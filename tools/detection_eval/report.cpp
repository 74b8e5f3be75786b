/*
 * Turns a finished report into aligned text tables or JSON, and lists single misses or false
 * findings in either form. The tables and the JSON are built separately from the same counts,
 * while both example lists share one walk over the report. Ratios with nothing to divide by are
 * shown as missing instead of as zero. Nothing here changes the report.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/utf.h"

namespace qq::eval {

namespace {

constexpr double kTenKilobytes = 10.0 * 1024.0;

// The values go straight to snprintf, so their types must match the pattern and strings must be
// passed as C strings. Output beyond 255 characters is cut off.
std::string format(const char* pattern, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

// 3 of 8 gives "37.5%", while 0 of 0 gives "-", which keeps "nothing to find" apart from "found
// nothing".
std::string percent(int part, int whole) {
  return whole == 0 ? "-" : format("%.1f%%", 100.0 * part / whole);
}

std::string kilobytes(std::size_t bytes) {
  return format("%.1f KB", static_cast<double>(bytes) / 1024.0);
}

// 2 findings in 5120 bytes give 4.0; an empty set gives 0 instead of a division by zero.
double perTenKilobytes(int findings, std::size_t bytes) {
  return bytes == 0 ? 0.0 : findings * kTenKilobytes / static_cast<double>(bytes);
}

// Types with labels first, then types that only findings have; alphabetical within each.
std::vector<std::u16string> rowTypes(const CorpusResult& corpus) {
  std::vector<std::u16string> labelled, findingOnly;
  for (const auto& [mode, score] : corpus.modes)
    for (const auto& [type, counts] : score.byType) {
      // A type goes into a list by its counts in one mode, so it can land in both lists when the
      // modes differ. The erase below then keeps it among the labelled ones, so it gets a single
      // row.
      auto& list = counts.spans > 0 ? labelled : findingOnly;
      if (std::find(list.begin(), list.end(), type) == list.end()) list.push_back(type);
    }
  std::erase_if(findingOnly, [&](const std::u16string& t) {
    return std::find(labelled.begin(), labelled.end(), t) != labelled.end();
  });
  std::sort(labelled.begin(), labelled.end());
  std::sort(findingOnly.begin(), findingOnly.end());
  labelled.insert(labelled.end(), findingOnly.begin(), findingOnly.end());
  return labelled;
}

// Precision divides by the findings, the other percentages by the labelled spans. The order and
// widths must match the headings in printCorpus().
std::string modeColumns(const Counts& c) {
  return format(" | %7s %9s %8s %7s %8d", percent(c.found, c.spans).c_str(),
                percent(c.correct, c.findings).c_str(), percent(c.covered, c.spans).c_str(),
                percent(c.exact, c.spans).c_str(), c.findings);
}

void printCorpus(std::ostream& out, const Report& report, const CorpusResult& corpus) {
  out << corpus.name << ": " << corpus.texts << " texts, " << kilobytes(corpus.bytes) << "\n";
  out << format("%-20s %6s", "", "");
  // 43 is the width of one block of columns: 7 + 9 + 8 + 7 + 8 plus four spaces. Changing a column
  // width means changing it here too.
  for (Mode mode : report.modes) out << format(" | %-43s", std::string(modeName(mode)).c_str());
  out << "\n" << format("%-20s %6s", "type", "spans");
  for (std::size_t i = 0; i < report.modes.size(); ++i)
    out << format(" | %7s %9s %8s %7s %8s", "recall", "precision", "covered", "exact", "findings");
  out << "\n";
  // Prints one line for any source of counts, so the type rows and the closing "all" row stay
  // aligned. The span count is taken from the first mode, so the report needs at least one.
  auto row = [&](const std::string& name, auto countsOf) {
    const Counts first = countsOf(report.modes.front());
    out << format("%-20s %6d", name.c_str(), first.spans);
    for (Mode mode : report.modes) out << modeColumns(countsOf(mode));
    out << "\n";
  };
  for (const auto& type : rowTypes(corpus))
    row(utf16ToUtf8(type), [&](Mode mode) {
      const auto& byType = corpus.modes.at(mode).byType;
      auto at = byType.find(type);
      // A type may be known to just one of the modes; the other then shows zero counts.
      return at == byType.end() ? Counts{} : at->second;
    });
  row("all", [&](Mode mode) { return corpus.modes.at(mode).overall; });
  out << "\n";
}

void printNegative(std::ostream& out, const Report& report, const NegativeResult& negative) {
  out << "negative: " << negative.files << " files, " << kilobytes(negative.bytes)
      << ", false findings\n"
      << format("%-20s", "type");
  for (Mode mode : report.modes) out << format(" | %20s", std::string(modeName(mode)).c_str());
  out << "\n";
  // Serves as a sorted set: it joins the types of all modes so that each gets one row, and the
  // bool carries no meaning.
  std::map<std::u16string, bool> types;
  for (const auto& [mode, score] : negative.modes)
    for (const auto& [type, count] : score.byType) types[type] = true;
  for (const auto& [type, unused] : types) {
    out << format("%-20s", utf16ToUtf8(type).c_str());
    for (Mode mode : report.modes) {
      const auto& byType = negative.modes.at(mode).byType;
      auto at = byType.find(type);
      out << format(" | %20d", at == byType.end() ? 0 : at->second);
    }
    out << "\n";
  }
  out << format("%-20s", "all");
  for (Mode mode : report.modes) out << format(" | %20d", negative.modes.at(mode).findings);
  out << "\n" << format("%-20s", "per 10 KB");
  for (Mode mode : report.modes)
    out << format(" | %20.2f", perTenKilobytes(negative.modes.at(mode).findings, negative.bytes));
  out << "\n";
}

// Gives null when there is nothing to divide by, so a reader of the JSON can tell it from a real
// 0. The table shows "-" in the same case.
nlohmann::json share(int part, int whole) {
  return whole == 0 ? nlohmann::json(nullptr) : nlohmann::json(static_cast<double>(part) / whole);
}

nlohmann::json countsJson(const Counts& c) {
  return {{"spans", c.spans},
          {"found", c.found},
          {"covered", c.covered},
          {"exact", c.exact},
          {"findings", c.findings},
          {"correct", c.correct},
          {"recall", share(c.found, c.spans)},
          {"precision", share(c.correct, c.findings)},
          {"coveredShare", share(c.covered, c.spans)},
          {"exactShare", share(c.exact, c.spans)}};
}

// The example on one line, the span itself in «».
std::string oneLine(const Example& e) {
  std::u16string line = e.before + u"«" + e.value + u"»" + e.after;
  // Replaces one character by one, so a CR LF pair shows as two arrows.
  for (char16_t& c : line)
    if (c == u'\n' || c == u'\r' || c == u'\t') c = u'\u21b5';
  return utf16ToUtf8(line);
}

}  // namespace

void printTables(std::ostream& out, const Report& report) {
  out << "profile " << utf16ToUtf8(profileName(report.profile))
      << "; recall and precision count a finding of the label's type, covered any type\n\n";
  for (const auto& corpus : report.corpora) printCorpus(out, report, corpus);
  if (report.negative) printNegative(out, report, *report.negative);
}

nlohmann::json toJson(const Report& report) {
  nlohmann::json json;
  json["profile"] = utf16ToUtf8(profileName(report.profile));
  // Set explicitly because an untouched value would be written as null; with no corpora the output
  // is an empty array.
  json["corpora"] = nlohmann::json::array();
  for (const auto& corpus : report.corpora) {
    nlohmann::json entry = {
        {"name", corpus.name}, {"texts", corpus.texts}, {"bytes", corpus.bytes}};
    for (const auto& [mode, score] : corpus.modes) {
      // Starts as an object for the same reason: a mode without any types gives {} and not null.
      nlohmann::json types = nlohmann::json::object();
      for (const auto& [type, counts] : score.byType) types[utf16ToUtf8(type)] = countsJson(counts);
      entry["modes"][std::string(modeName(mode))] = {{"overall", countsJson(score.overall)},
                                                     {"types", types}};
    }
    json["corpora"].push_back(entry);
  }
  // The "negative" key exists only when negative texts were scored, so readers must allow for its
  // absence.
  if (report.negative) {
    const auto& negative = *report.negative;
    nlohmann::json entry = {{"files", negative.files}, {"bytes", negative.bytes}};
    for (const auto& [mode, score] : negative.modes) {
      nlohmann::json types = nlohmann::json::object();
      for (const auto& [type, count] : score.byType) types[utf16ToUtf8(type)] = count;
      entry["modes"][std::string(modeName(mode))] = {
          {"findings", score.findings},
          {"per10KB", perTenKilobytes(score.findings, negative.bytes)},
          {"types", types}};
    }
    json["negative"] = entry;
  }
  return json;
}

namespace {

// Calls visit(mode, example) for the missed labels (or false findings) of `type`.
void forEachExample(const Report& report, std::u16string_view type, bool misses, auto visit) {
  // Passes on the examples of one mode that match the wanted type; "all" matches every type.
  auto each = [&](Mode mode, const std::vector<Example>& examples) {
    for (const auto& e : examples)
      if (type == u"all" || e.type == type) visit(mode, e);
  };
  // The summed "all" entry repeats the others' examples.
  std::size_t count = report.corpora.size();
  // With en, zh and the sum, count goes from 3 to 2 and the last entry is skipped. A lone corpus
  // has no sum and is kept.
  if (count > 1) --count;
  for (std::size_t i = 0; i < count; ++i)
    for (const auto& [mode, score] : report.corpora[i].modes)
      each(mode, misses ? score.misses : score.falses);
  // Negative texts carry no labels, so they can add false findings but no misses.
  if (!misses && report.negative)
    for (const auto& [mode, score] : report.negative->modes) each(mode, score.falses);
}

}  // namespace

void printExamples(std::ostream& out, const Report& report, std::u16string_view type, bool misses) {
  forEachExample(report, type, misses, [&](Mode mode, const Example& e) {
    out << (misses ? "miss" : "false") << " [" << modeName(mode) << "] " << e.source << " "
        << utf16ToUtf8(e.type) << " " << e.start << ".." << e.end;
    // A miss may still be covered by a finding of another type, and a false finding may overlap a
    // label; the note then names that other type.
    if (!e.overlapping.empty())
      out << (misses ? " (covered as " : " (overlaps label ") << utf16ToUtf8(e.overlapping) << ")";
    out << ": " << oneLine(e) << "\n";
  });
}

// Visits the same examples in the same order as printExamples(), but keeps the context and the
// value in separate fields with their line breaks intact. No match gives an empty array.
nlohmann::json examplesJson(const Report& report, std::u16string_view type, bool misses) {
  auto list = nlohmann::json::array();
  forEachExample(report, type, misses, [&](Mode mode, const Example& e) {
    list.push_back({{"mode", modeName(mode)},
                    {"source", e.source},
                    {"type", utf16ToUtf8(e.type)},
                    {"start", e.start},
                    {"end", e.end},
                    {"value", utf16ToUtf8(e.value)},
                    {"before", utf16ToUtf8(e.before)},
                    {"after", utf16ToUtf8(e.after)},
                    {"overlapping", utf16ToUtf8(e.overlapping)}});
  });
  return list;
}

}  // namespace qq::eval
