/*
 * Checks reviewReadiness, which turns a snapshot of the workspace into a list of checks and one
 * overall status, and the scan size helpers. Most inputs start from cleaned(), where every check
 * passes, and cleanedWith changes a few fields, so a differing letter in the result comes from
 * that change. The table test covers statuses and check letters; the test after it pins titles,
 * full wording and counts.
 */
#include "review/readiness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qq {
namespace {

// Sets just the two fields the cases here vary; the rest keep their defaults.
Entity entity(Risk risk, bool enabled) {
  Entity e;
  e.risk = risk;
  e.enabled = enabled;
  return e;
}

// The workspace right after Clean & Copy on a fresh scan with one detection.
ReadinessInput cleaned() {
  // Fields not set here keep their defaults. The cases that expect "PPPPPP" from this input need
  // those to mean local-only mode on, no manual edits and no rules that stopped early.
  ReadinessInput in;
  in.sourceText = u"mail me at a@example.com";
  in.scanIsCurrent = true;
  in.entities = {entity(Risk::Medium, true)};
  in.cleanedText = u"mail me at [EMAIL_1]";
  in.cleanedTextIsCurrent = true;
  in.mappingCount = 1;
  return in;
}

// Each call starts from a new cleaned(), so cases cannot affect one another. The callable must
// take its argument by reference, or it would change a copy.
template <class F>
ReadinessInput cleanedWith(F change) {
  ReadinessInput in = cleaned();
  change(in);
  return in;
}

// One letter per check in order: P pass, W warn, F fail.
std::string statusLetters(const ReadinessResult& r) {
  std::string letters;
  // The usual order is source, scan, output, high-risk, mapping, local. When a rules check is
  // present it comes third and makes seven letters, as in "PPWPPPP".
  for (const ReadinessCheck& c : r.checks)
    letters += c.status == CheckStatus::Pass ? 'P' : c.status == CheckStatus::Warn ? 'W' : 'F';
  return letters;
}

std::u16string detailOf(const ReadinessResult& r, std::u16string_view id) {
  for (const ReadinessCheck& c : r.checks)
    if (c.id == id) return c.detail;
  // A check that is absent gives a text that matches no expected detail, so the comparison fails
  // and shows it.
  return u"<missing>";
}

struct Case {
  const char* name;
  ReadinessInput input;
  std::u16string_view status;
  std::string checks;
  std::map<std::u16string, std::u16string> details;
};

// The rows show which status wins: a blank source is idle even with failed checks, otherwise one F
// means blocked, otherwise one W means needs_review, and all P means ready. A blank source also
// fails the scan check, even with scanIsCurrent set. A row lists only the details it wants
// compared.
TEST(ReviewReadiness, JudgesEachSnapshot) {
  const std::vector<Case> cases = {
      {"empty source, nothing scanned",
       {.scanIsCurrent = true},
       u"idle",
       "FFFPPP",
       {{u"source", u"Paste source text first."},
        {u"scan", u"Detections match the current source text."},
        {u"mapping", u"0 active mappings."}}},
      {"blank source is idle whatever else holds",
       cleanedWith([](auto& in) { in.sourceText = u" \n\t\u3000\u2028"; }),
       u"idle",
       "FFPPPP",
       {}},
      {"scanned without detections, before Clean & Copy",
       {.sourceText = u"hello", .scanIsCurrent = true},
       u"blocked",
       "PPFPPP",
       {{u"output", u"Generate Cleaned Prompt before pasting to AI."},
        {u"mapping", u"0 active mappings."}}},
      {"enabled detections without mapping",
       cleanedWith([](auto& in) { in.mappingCount = 0; }),
       u"blocked",
       "PPPPFP",
       {{u"mapping", u"Clean & Copy must run before placeholders can be restored."}}},
      {"after Clean & Copy",
       cleaned(),
       u"ready",
       "PPPPPP",
       {{u"output", u"Cleaned Prompt matches current detections."},
        {u"mapping", u"1 active mapping."},
        {u"high-risk", u"No high-risk detections are disabled."}}},
      {"one disabled high-risk detection",
       cleanedWith([](auto& in) { in.entities.push_back(entity(Risk::High, false)); }),
       u"needs_review",
       "PPPWPP",
       {{u"high-risk", u"1 high-risk detection is disabled."}}},
      {"disabled medium risk is no warning",
       cleanedWith([](auto& in) { in.entities.push_back(entity(Risk::Medium, false)); }),
       u"ready",
       "PPPPPP",
       {}},
      {"edited output warns even when it equals the redaction",
       cleanedWith([](auto& in) { in.cleanedTextWasEdited = true; }),
       u"needs_review",
       "PPWPPP",
       {{u"output", u"Cleaned Prompt has manual edits; review them before paste."}}},
      {"edited down to white space fails",
       cleanedWith([](auto& in) {
         // The edit flag alone gives a warning, as in the row before. Blank text outranks it and
         // makes the check fail, with the wording for output that was never made.
         in.cleanedTextWasEdited = true;
         in.cleanedText = u"  \n";
         in.cleanedTextIsCurrent = false;
       }),
       u"blocked",
       "PPFPPP",
       {{u"output", u"Generate Cleaned Prompt before pasting to AI."}}},
      {"toggle after Clean & Copy makes output stale",
       cleanedWith([](auto& in) {
         // With its one detection disabled, nothing needs a mapping any more, so that check passes
         // whatever the count. The output alone blocks.
         in.entities[0].enabled = false;
         in.cleanedTextIsCurrent = false;
       }),
       u"blocked",
       "PPFPPP",
       {{u"output", u"Cleaned Prompt is stale; run Clean & Copy again."},
        {u"mapping", u"1 active mapping."}}},
      {"long source waiting for Scan",
       {.sourceText = std::u16string(60000, u'x'), .mappingCount = 3},
       u"blocked",
       "PFFPPP",
       {{u"scan", u"Run Scan before sending cleaned text."}, {u"mapping", u"3 active mappings."}}},
      {"a custom rule stopped early",
       cleanedWith([](auto& in) { in.incompleteRuleCount = 2; }),
       u"needs_review",
       "PPWPPPP",
       {{u"rules", u"2 custom rules stopped early; later matches may be missing."}}},
      {"a stale scan has no rules check",
       cleanedWith([](auto& in) {
         // With a current scan this count would add a warning as the third check. With a stale one
         // the list stays at six letters.
         in.incompleteRuleCount = 1;
         in.scanIsCurrent = false;
       }),
       u"blocked",
       "PFPPPP",
       {}},
      {"local-only off caps at review",
       cleanedWith([](auto& in) { in.localOnlyMode = false; }),
       u"needs_review",
       "PPPPPW",
       {{u"local", u"Local-only mode is off; confirm this is intentional."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadinessResult r = reviewReadiness(c.input);
    EXPECT_EQ(readinessStatusName(r.status), c.status);
    EXPECT_EQ(statusLetters(r), c.checks);
    for (const auto& [id, detail] : c.details) EXPECT_EQ(detailOf(r, id), detail) << "check";
  }
}

TEST(ReviewReadiness, TitlesDetailsAndCountsFollowTheStatus) {
  // Three checks warn here: output, high-risk and local. The two disabled detections make one
  // warning between them, but are counted as 2 and put the wording in the plural.
  ReadinessInput threeWarnings = cleaned();
  threeWarnings.entities.push_back(entity(Risk::High, false));
  threeWarnings.entities.push_back(entity(Risk::High, false));
  threeWarnings.cleanedTextWasEdited = true;
  threeWarnings.localOnlyMode = false;
  const ReadinessResult warned = reviewReadiness(threeWarnings);
  EXPECT_EQ(warned.title, u"Review before paste");
  EXPECT_EQ(warned.detail, u"Nothing blocks you, but one warning needs a human check.");
  EXPECT_EQ(warned.enabledEntityCount, 1u);
  EXPECT_EQ(warned.disabledHighRiskCount, 2u);
  EXPECT_EQ(detailOf(warned, u"high-risk"), u"2 high-risk detections are disabled.");

  const ReadinessResult ready = reviewReadiness(cleaned());
  EXPECT_EQ(ready.title, u"Ready to paste");
  EXPECT_EQ(ready.detail, u"Fresh scan, current output, and restore mapping are ready.");
  // Compares whole checks, so ids, titles, details, statuses and their order are all fixed here.
  const std::vector<ReadinessCheck> checks = {
      {u"source", u"Source ready", u"Original Text has content.", CheckStatus::Pass},
      {u"scan", u"Fresh scan", u"Detections match the current source text.", CheckStatus::Pass},
      {u"output", u"Cleaned output", u"Cleaned Prompt matches current detections.",
       CheckStatus::Pass},
      {u"high-risk", u"High-risk enabled", u"No high-risk detections are disabled.",
       CheckStatus::Pass},
      {u"mapping", u"Restore mapping", u"1 active mapping.", CheckStatus::Pass},
      {u"local", u"Local-only mode", u"Local-only mode is enabled.", CheckStatus::Pass},
  };
  EXPECT_EQ(ready.checks, checks);

  const ReadinessResult blocked =
      reviewReadiness(cleanedWith([](auto& in) { in.mappingCount = 0; }));
  EXPECT_EQ(blocked.title, u"Not ready yet");
  EXPECT_EQ(blocked.detail, u"Finish the failed checks before sending content to an AI tool.");

  const ReadinessResult idle = reviewReadiness({});
  EXPECT_EQ(idle.title, u"Waiting for source");
  EXPECT_EQ(idle.detail, u"Paste or import text to start a local privacy review.");
  EXPECT_EQ(checkStatusName(idle.checks[0].status), u"fail");
  // Index 2 is the output check, because this input has no rules check to push it back.
  EXPECT_EQ(checkStatusName(warned.checks[2].status), u"warn");
}

TEST(ScanSize, AutoScanUpToTheLimitAndLabelsByLength) {
  // Both limits are inclusive: 50000 still scans by itself and 50001 does not, 100000 is a manual
  // scan and 100001 a large one.
  const std::vector<std::pair<std::size_t, std::u16string_view>> labels = {
      {0, u"Auto scan"},        {50000, u"Auto scan"},          {50001, u"Manual scan"},
      {100000, u"Manual scan"}, {100001, u"Large manual scan"},
  };
  for (const auto& [length, label] : labels) {
    EXPECT_EQ(scanModeLabel(length), label) << length;
    EXPECT_EQ(canAutoScan(length), length <= 50000) << length;
  }
  // The loop above uses the plain number, so a changed constant shows up here and has to be
  // matched there.
  EXPECT_EQ(AUTO_SCAN_LIMIT, 50000u);
}

}  // namespace
}  // namespace qq
