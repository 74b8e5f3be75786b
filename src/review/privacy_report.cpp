/*
 * Builds a privacy report from the detected entities and writes it as JSON or Markdown.
 * buildPrivacyReport makes one pass over the entities, listing each of them but counting only the
 * enabled ones. Both writers take the finished report and compute no counts of their own, so their
 * numbers agree. They find a risk's count through the same 3 - riskRank index that filled it, so
 * that index must change in all these places at once.
 */
#include "review/privacy_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/iso_time.h"
#include "engine/records_json.h"
#include "engine/redaction.h"
#include "engine/utf.h"

namespace qq {

namespace {

constexpr std::array<Risk, 3> kRisks = {Risk::High, Risk::Medium, Risk::Low};

// The nearer hundredth of the exact value, away from zero on a tie, as a number again.
double roundToHundredths(double x) {
  if (!std::isfinite(x)) return x;
  // A double can lie exactly halfway between two hundredths only as an odd multiple of 1/8, and
  // printf would break that tie to even.
  const double eighths = x * 8;
  // An odd number of eighths is such a tie: 0.125 gives 1, so 12.5 + 0.5 floors to 13 and the
  // result is 0.13, where printf would give 0.12. Rounding the absolute value and restoring the
  // sign makes -0.125 give -0.13.
  if (eighths == std::trunc(eighths) && std::fmod(eighths, 2) != 0)
    return std::copysign(std::floor(std::fabs(x) * 100 + 0.5), x) / 100;
  // The largest double has 309 digits before the point; sign, point, two decimals and the null
  // still fit.
  char buf[400];
  // printf rounds the exact stored value, while multiplying by 100 could first add an error of its
  // own. 1.005 is stored just below that number, so it gives 1.00.
  std::snprintf(buf, sizeof buf, "%.2f", x);
  return std::strtod(buf, nullptr);
}

// A linear search over a vector, because the order of first appearance is part of the result; a
// sorted map would lose it.
void countType(std::vector<std::pair<std::u16string, std::size_t>>& counts,
               const std::u16string& type) {
  const auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& entry) { return entry.first == type; });
  if (it == counts.end())
    counts.emplace_back(type, 1);
  else
    ++it->second;
}

std::string utf8(std::u16string_view s) {
  return utf16ToUtf8(s);
}

}  // namespace

PrivacyReport buildPrivacyReport(const PrivacyReportInput& input,
                                 std::chrono::system_clock::time_point generatedAt) {
  const auto placeholders = placeholdersById(input.entities, input.settings);

  PrivacyReport report;
  report.generatedAt = formatIsoTime(generatedAt);
  report.profile = input.profile;
  // Counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as two.
  report.characterCount = input.text.size();
  report.detectedEntityCount = input.entities.size();
  for (const Entity& e : input.entities) {
    PrivacyReportItem item{e.type,    e.category,  e.label, e.risk, roundToHundredths(e.confidence),
                           e.enabled, std::nullopt};
    // An id missing from the map leaves the placeholder empty; JSON then omits the key and
    // Markdown shows a dash.
    if (const auto it = placeholders.find(e.id); it != placeholders.end())
      item.placeholder = it->second;
    report.items.push_back(std::move(item));

    // Comes after the item is stored: three detections with one disabled give three items but an
    // enabled count of two.
    if (!e.enabled) continue;
    ++report.enabledEntityCount;
    if (e.risk == Risk::High) ++report.highRiskCount;
    ++report.categoryCounts[categoryOrder(e.category)];
    ++report.riskCounts[3 - riskRank(e.risk)];
    countType(report.typeCounts, e.type);
  }
  return report;
}

std::string privacyReportToJson(const PrivacyReport& report) {
  Json categories = Json::object();
  for (Category c : kCategories)
    categories[utf8(categoryName(c))] = report.categoryCounts[categoryOrder(c)];
  Json risks = Json::object();
  for (Risk r : kRisks) risks[utf8(riskName(r))] = report.riskCounts[3 - riskRank(r)];
  Json types = Json::object();
  // Only types with an enabled entity have an entry, unlike categories and risks, whose zero
  // counts are written too.
  for (const auto& [type, count] : report.typeCounts) types[utf8(type)] = count;
  Json items = Json::array();
  for (const PrivacyReportItem& item : report.items) {
    Json j;
    j["type"] = utf8(item.type);
    j["category"] = utf8(categoryName(item.category));
    j["label"] = utf8(item.label);
    j["risk"] = utf8(riskName(item.risk));
    j["confidence"] = jsonNumber(item.confidence);
    j["enabled"] = item.enabled;
    if (item.placeholder) j["placeholder"] = utf8(*item.placeholder);
    items.push_back(std::move(j));
  }

  Json doc;
  doc["generatedAt"] = utf8(report.generatedAt);
  doc["profile"] = utf8(profileName(report.profile));
  doc["characterCount"] = report.characterCount;
  doc["detectedEntityCount"] = report.detectedEntityCount;
  doc["enabledEntityCount"] = report.enabledEntityCount;
  doc["highRiskCount"] = report.highRiskCount;
  doc["categoryCounts"] = std::move(categories);
  doc["riskCounts"] = std::move(risks);
  doc["typeCounts"] = std::move(types);
  doc["items"] = std::move(items);
  return dumpPretty(doc);
}

std::string privacyReportToMarkdown(const PrivacyReport& report) {
  const auto n = [](std::size_t v) { return std::to_string(v); };
  std::string md = "# QuietQuill Privacy Report\n\n";
  md += "Generated: " + utf8(report.generatedAt) + "\n";
  md += "Profile: " + utf8(profileName(report.profile)) + "\n";
  md += "Characters: " + n(report.characterCount) + "\n";
  md += "Detected entities: " + n(report.detectedEntityCount) + "\n";
  md += "Enabled entities: " + n(report.enabledEntityCount) + "\n";
  md += "High risk entities: " + n(report.highRiskCount) + "\n\n";

  md += "## Categories\n\n| Category | Count |\n| --- | ---: |\n";
  for (Category c : kCategories)
    md +=
        "| " + utf8(categoryName(c)) + " | " + n(report.categoryCounts[categoryOrder(c)]) + " |\n";

  md += "\n## Risk\n\n| Risk | Count |\n| --- | ---: |\n";
  for (Risk r : kRisks)
    md += "| " + utf8(riskName(r)) + " | " + n(report.riskCounts[3 - riskRank(r)]) + " |\n";

  md += "\n## Items\n\n| Type | Category | Risk | Enabled | Placeholder |\n";
  md += "| --- | --- | --- | --- | --- |\n";
  if (report.items.empty()) md += "| - | - | - | - | - |\n";
  // Shorter than the JSON items: label and confidence are left out, and the type counts have no
  // table here.
  for (const PrivacyReportItem& item : report.items) {
    md += "| " + utf8(item.type) + " | " + utf8(categoryName(item.category)) + " | " +
          utf8(riskName(item.risk)) + " | " + (item.enabled ? "yes" : "no") + " | " +
          (item.placeholder ? utf8(*item.placeholder) : std::string("-")) + " |\n";
  }
  return md;
}

}  // namespace qq
