/*
 * Judges whether cleaned text is ready to paste, from the source text, the detections and a few
 * state flags. reviewReadiness counts the entities, collects the checks in a fixed order, and lets
 * overallStatus reduce them to a single status that picks the title and detail. A failed check
 * blocks and a warning only asks for review, so the status given to a check decides its weight. A
 * blank source overrides them all.
 */
#include "review/readiness.h"

#include <algorithm>

#include "engine/whitespace.h"

namespace qq {

namespace {

constexpr std::size_t kLargeScanLength = 100000;

std::u16string decimal(std::size_t n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

ReadinessCheck outputCheck(const ReadinessInput& in) {
  // An edit weighs more than currency: typing back the exact text still needs a human look.
  if (isBlank(in.cleanedText))
    return {u"output", u"Cleaned output", u"Generate Cleaned Prompt before pasting to AI.",
            CheckStatus::Fail};
  if (in.cleanedTextWasEdited)
    return {u"output", u"Cleaned output",
            u"Cleaned Prompt has manual edits; review them before paste.", CheckStatus::Warn};
  // Reached only without edits; text that is neither edited nor current falls through to stale.
  if (in.cleanedTextIsCurrent)
    return {u"output", u"Cleaned output", u"Cleaned Prompt matches current detections.",
            CheckStatus::Pass};
  return {u"output", u"Cleaned output", u"Cleaned Prompt is stale; run Clean & Copy again.",
          CheckStatus::Fail};
}

// Disabled high-risk entities are a warning whatever their number, so this check alone never
// blocks.
ReadinessCheck highRiskCheck(std::size_t disabledHighRisk) {
  if (disabledHighRisk == 0)
    return {u"high-risk", u"High-risk enabled", u"No high-risk detections are disabled.",
            CheckStatus::Pass};
  const std::u16string noun = disabledHighRisk == 1 ? u" high-risk detection is disabled."
                                                    : u" high-risk detections are disabled.";
  return {u"high-risk", u"High-risk enabled", decimal(disabledHighRisk) + noun, CheckStatus::Warn};
}

// With nothing enabled there is nothing to restore, so an empty mapping still passes and reads "0
// active mappings."
ReadinessCheck mappingCheck(std::size_t enabledCount, std::size_t mappingCount) {
  if (enabledCount > 0 && mappingCount == 0)
    return {u"mapping", u"Restore mapping",
            u"Clean & Copy must run before placeholders can be restored.", CheckStatus::Fail};
  const std::u16string noun = mappingCount == 1 ? u" active mapping." : u" active mappings.";
  return {u"mapping", u"Restore mapping", decimal(mappingCount) + noun, CheckStatus::Pass};
}

// Warns rather than blocks: what the rule found is cleaned, only later matches may be missing.
ReadinessCheck rulesCheck(std::size_t incompleteRules) {
  // Expects at least one rule: it would warn even for zero, so reviewReadiness leaves the row out
  // then.
  const std::u16string noun = incompleteRules == 1
                                  ? u" custom rule stopped early; later matches may be missing."
                                  : u" custom rules stopped early; later matches may be missing.";
  return {u"rules", u"Custom rules", decimal(incompleteRules) + noun, CheckStatus::Warn};
}

ReadinessStatus overallStatus(bool sourcePresent, const std::vector<ReadinessCheck>& checks) {
  const auto any = [&](CheckStatus s) {
    return std::any_of(checks.begin(), checks.end(),
                       [s](const ReadinessCheck& c) { return c.status == s; });
  };
  // Must come before the Fail test: a blank source also fails its own check and would otherwise
  // show as Blocked.
  if (!sourcePresent) return ReadinessStatus::Idle;
  if (any(CheckStatus::Fail)) return ReadinessStatus::Blocked;
  if (any(CheckStatus::Warn)) return ReadinessStatus::NeedsReview;
  return ReadinessStatus::Ready;
}

}  // namespace

bool canAutoScan(std::size_t sourceLength) {
  return sourceLength <= AUTO_SCAN_LIMIT;
}

std::u16string_view scanModeLabel(std::size_t sourceLength) {
  // Exactly 100000 is not yet large. Tested first, so a length past it is called large whatever
  // the auto-scan limit is.
  if (sourceLength > kLargeScanLength) return u"Large manual scan";
  if (canAutoScan(sourceLength)) return u"Auto scan";
  return u"Manual scan";
}

std::u16string_view checkStatusName(CheckStatus status) {
  switch (status) {
    case CheckStatus::Pass:
      return u"pass";
    case CheckStatus::Warn:
      return u"warn";
    case CheckStatus::Fail:
      return u"fail";
  }
  // Only a value outside the enumerators gets here, and it reads as the strictest status.
  return u"fail";
}

std::u16string_view readinessStatusName(ReadinessStatus status) {
  switch (status) {
    case ReadinessStatus::Idle:
      return u"idle";
    case ReadinessStatus::Blocked:
      return u"blocked";
    case ReadinessStatus::NeedsReview:
      return u"needs_review";
    case ReadinessStatus::Ready:
      return u"ready";
  }
  return u"idle";
}

ReadinessResult reviewReadiness(const ReadinessInput& in) {
  const bool sourcePresent = !isBlank(in.sourceText);
  std::size_t enabled = 0;
  std::size_t disabledHighRisk = 0;
  // A disabled entity that is not high risk adds to neither count.
  for (const Entity& e : in.entities) {
    if (e.enabled)
      ++enabled;
    else if (e.risk == Risk::High)
      ++disabledHighRisk;
  }

  ReadinessResult r;
  r.enabledEntityCount = enabled;
  r.disabledHighRiskCount = disabledHighRisk;
  r.checks.push_back({u"source", u"Source ready",
                      sourcePresent ? u"Original Text has content." : u"Paste source text first.",
                      sourcePresent ? CheckStatus::Pass : CheckStatus::Fail});
  // A blank source fails this check even with scanIsCurrent set.
  r.checks.push_back({u"scan", u"Fresh scan",
                      in.scanIsCurrent ? u"Detections match the current source text."
                                       : u"Run Scan before sending cleaned text.",
                      sourcePresent && in.scanIsCurrent ? CheckStatus::Pass : CheckStatus::Fail});
  // Without a current scan the check above already fails, so the count is ignored; the list holds
  // six checks, or seven with this one.
  if (in.scanIsCurrent && in.incompleteRuleCount > 0)
    r.checks.push_back(rulesCheck(in.incompleteRuleCount));
  r.checks.push_back(outputCheck(in));
  r.checks.push_back(highRiskCheck(disabledHighRisk));
  r.checks.push_back(mappingCheck(enabled, in.mappingCount));
  // Off is a warning, so by itself it turns Ready into NeedsReview, never into Blocked.
  r.checks.push_back({u"local", u"Local-only mode",
                      in.localOnlyMode ? u"Local-only mode is enabled."
                                       : u"Local-only mode is off; confirm this is intentional.",
                      in.localOnlyMode ? CheckStatus::Pass : CheckStatus::Warn});

  // Needs the finished list. If one disabled high-risk entity gives the only warning and no check
  // fails, the result is NeedsReview.
  r.status = overallStatus(sourcePresent, r.checks);
  switch (r.status) {
    case ReadinessStatus::Ready:
      r.title = u"Ready to paste";
      r.detail = u"Fresh scan, current output, and restore mapping are ready.";
      break;
    case ReadinessStatus::NeedsReview:
      r.title = u"Review before paste";
      r.detail = u"Nothing blocks you, but one warning needs a human check.";
      break;
    case ReadinessStatus::Blocked:
      r.title = u"Not ready yet";
      r.detail = u"Finish the failed checks before sending content to an AI tool.";
      break;
    case ReadinessStatus::Idle:
      r.title = u"Waiting for source";
      r.detail = u"Paste or import text to start a local privacy review.";
      break;
  }
  return r;
}

}  // namespace qq
