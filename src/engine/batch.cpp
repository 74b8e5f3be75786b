#include "engine/batch.h"

#include <type_traits>
#include <utility>

#include "engine/iso_time.h"
#include "engine/large_buffer.h"
#include "engine/records_json.h"
#include "engine/redaction.h"
#include "engine/scan.h"
#include "engine/utf.h"

namespace qq {

namespace {

BatchResult cleanFile(const BatchFile& file, Profile profile,
                      const std::vector<CustomRule>& customRules, const Settings& settings) {
  // Per-entity toggles belong to the workspace text, so the scan's defaults decide here.
  ScanOutcome scan = scanTextOutcome(file.text, profile, customRules, {},
                                     ScanOptions{.thorough = settings.thoroughDetection});
  RedactionResult redaction = redactText(file.text, std::move(scan.entities), settings);

  BatchResult result;
  result.id = file.id;
  result.name = file.name;
  result.size = file.size;
  result.cleanedText = std::move(redaction.cleanedText);
  result.entityCount = redaction.redactedEntities.size();
  for (const Entity& e : redaction.redactedEntities)
    if (e.risk == Risk::High) ++result.highRiskCount;
  result.mappingCount = redaction.mappings.size();
  result.mappings = std::move(redaction.mappings);
  result.incompleteRuleIds = std::move(scan.incompleteRuleIds);
  return result;
}

// `Files` is const when the caller keeps its texts; otherwise each text is let go once cleaned,
// so a batch holds its results and one text, not every text beside them.
template <class Files>
std::vector<BatchResult> cleanEach(Files& files, Profile profile,
                                   const std::vector<CustomRule>& customRules,
                                   const Settings& settings, const BatchProgress& onProgress) {
  std::vector<BatchResult> results;
  results.reserve(files.size());
  for (auto& file : files) {
    results.push_back(cleanFile(file, profile, customRules, settings));
    if constexpr (!std::is_const_v<Files>) std::u16string().swap(file.text);
    if (onProgress) onProgress(results.size(), files.size(), results.back());
  }
  return results;
}

}  // namespace

std::vector<BatchResult> cleanBatch(const std::vector<BatchFile>& files, Profile profile,
                                    const std::vector<CustomRule>& customRules,
                                    const Settings& settings, const BatchProgress& onProgress) {
  return cleanEach(files, profile, customRules, settings, onProgress);
}

std::vector<BatchResult> cleanBatch(std::vector<BatchFile>&& files, Profile profile,
                                    const std::vector<CustomRule>& customRules,
                                    const Settings& settings, const BatchProgress& onProgress) {
  return cleanEach(files, profile, customRules, settings, onProgress);
}

std::string batchExportJson(const std::vector<BatchResult>& results,
                            std::chrono::system_clock::time_point exportedAt) {
  // Written in dumpPretty's layout by hand: a JSON tree would hold every cleaned text a second
  // time beside the results.
  std::size_t size = 128;
  for (const BatchResult& r : results) size += 256 + r.name.size() + r.cleanedText.size() * 3;
  std::string out;
  reserveLarge(out, size);
  out.append("{\n  \"exportedAt\": ");
  appendJsonString(out, formatIsoTime(exportedAt));
  out.append(",\n  \"files\": ");
  if (results.empty()) {
    out.append("[]\n}");
    return out;
  }
  out.append("[\n");
  for (std::size_t i = 0; i < results.size(); ++i) {
    const BatchResult& r = results[i];
    out.append("    {\n      \"name\": ");
    appendJsonString(out, r.name);
    out.append(",\n      \"size\": ").append(std::to_string(r.size));
    out.append(",\n      \"cleanedText\": ");
    appendJsonString(out, r.cleanedText);
    out.append(",\n      \"entityCount\": ").append(std::to_string(r.entityCount));
    out.append(",\n      \"highRiskCount\": ").append(std::to_string(r.highRiskCount));
    out.append(",\n      \"mappingCount\": ").append(std::to_string(r.mappingCount));
    out.append(i + 1 < results.size() ? "\n    },\n" : "\n    }\n");
  }
  out.append("  ]\n}");
  return out;
}

}  // namespace qq
