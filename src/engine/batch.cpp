/*
 * Cleans a list of files and exports the results as one JSON document. Planning scans a file and
 * settles its replacements; cleaning applies that plan to the text, and the result takes over the
 * plan's mappings. The export writer collects JSON in out_ and passes it on in pieces: the
 * constructor starts the document, add or addCleaned appends entries, and a single finish must
 * come last to close it.
 */
#include "engine/batch.h"

#include <utility>

#include "engine/iso_time.h"
#include "engine/records_json.h"
#include "engine/redaction.h"
#include "engine/scan.h"
#include "engine/utf.h"
#include "engine/utf16_chunker.h"

namespace qq {

namespace {

// The result of a planned file, its cleaned text left empty; it takes the plan's mappings.
BatchResult resultOf(const BatchFile& file, PlannedBatchFile& planned) {
  BatchResult result;
  result.id = file.id;
  result.name = file.name;
  result.size = file.size;
  result.entityCount = planned.plan.redactedEntities.size();
  for (const Entity& e : planned.plan.redactedEntities)
    if (e.risk == Risk::High) ++result.highRiskCount;
  // Counted before the move below, after which the plan's mappings must not be relied on. The
  // entities are left in place.
  result.mappingCount = planned.plan.mappings.size();
  result.mappings = std::move(planned.plan.mappings);
  result.incompleteRuleIds = std::move(planned.incompleteRuleIds);
  return result;
}

BatchResult cleanFile(const BatchFile& file, Profile profile,
                      const std::vector<CustomRule>& customRules, const Settings& settings) {
  PlannedBatchFile planned = planBatchFile(file, profile, customRules, settings);
  std::u16string cleanedText = cleanedTextOf(file.text, planned.plan.redactedEntities);
  BatchResult result = resultOf(file, planned);
  result.cleanedText = std::move(cleanedText);
  return result;
}

}  // namespace

PlannedBatchFile planBatchFile(const BatchFile& file, Profile profile,
                               const std::vector<CustomRule>& customRules,
                               const Settings& settings) {
  // Per-entity toggles belong to the workspace text, so the scan's defaults decide here.
  ScanOutcome scan = scanTextOutcome(file.text, profile, customRules, {},
                                     ScanOptions{.thorough = settings.thoroughDetection});
  return {planRedaction(std::move(scan.entities), settings), std::move(scan.incompleteRuleIds)};
}

std::vector<BatchResult> cleanBatch(const std::vector<BatchFile>& files, Profile profile,
                                    const std::vector<CustomRule>& customRules,
                                    const Settings& settings, const BatchProgress& onProgress) {
  std::vector<BatchResult> results;
  results.reserve(files.size());
  for (const BatchFile& file : files) {
    results.push_back(cleanFile(file, profile, customRules, settings));
    // Runs after the push, so the first of three files reports 1 of 3. An empty callback is
    // skipped.
    if (onProgress) onProgress(results.size(), files.size(), results.back());
  }
  return results;
}

BatchExportWriter::BatchExportWriter(std::function<void(std::string_view)> write,
                                     std::chrono::system_clock::time_point exportedAt)
    : write_(std::move(write)) {
  out_.append("{\n  \"exportedAt\": ");
  appendJsonString(out_, formatIsoTime(exportedAt));
  // The array's bracket is left open to openEntry or finish, as an empty list is written
  // differently. Nothing reaches write_ yet.
  out_.append(",\n  \"files\": ");
}

void BatchExportWriter::add(const BatchResult& result) {
  openEntry(result.name, result.size);
  Utf16Chunker cleaned = cleanedTextChunker();
  cleaned.write(result.cleanedText);
  // Must precede closeEntry, which begins with the quote that ends the cleanedText string.
  cleaned.finish();
  closeEntry(result);
}

// Cleans straight into the export, so the returned result has an empty cleanedText. The plan gives
// up its mappings here and can serve only once.
BatchResult BatchExportWriter::addCleaned(const BatchFile& file, PlannedBatchFile& planned) {
  openEntry(file.name, file.size);
  Utf16Chunker cleaned = cleanedTextChunker();
  forEachCleanedPiece(file.text, planned.plan.redactedEntities,
                      [&cleaned](std::u16string_view piece) { cleaned.write(piece); });
  cleaned.finish();
  BatchResult result = resultOf(file, planned);
  closeEntry(result);
  return result;
}

void BatchExportWriter::finish() {
  // Without entries the array is written whole as []; otherwise this closes the one the first
  // entry opened. The remainder is then written whatever its size.
  out_.append(entries_ == 0 ? "[]\n}" : "\n  ]\n}");
  write_(out_);
  out_.clear();
}

Utf16Chunker BatchExportWriter::cleanedTextChunker() {
  // The callback holds `this`, so the chunker must not outlive the writer.
  return Utf16Chunker([this](std::u16string_view chunk) {
    appendJsonEscaped(out_, chunk);
    handOver();
  });
}

// At 65,535 bytes out_ waits; at 65,536 it is handed over whole. It is cleared right after, so
// write_ must use or copy the view before returning.
void BatchExportWriter::handOver() {
  // Pieces of about 64 KiB: the export is never held whole.
  if (out_.size() < 64 * 1024) return;
  write_(out_);
  out_.clear();
}

void BatchExportWriter::openEntry(std::u16string_view name, std::uint64_t size) {
  // Only the first entry sees 0 and opens the array; later ones put a comma after the entry
  // before.
  out_.append(entries_++ == 0 ? "[\n" : ",\n");
  out_.append("    {\n      \"name\": ");
  appendJsonString(out_, name);
  out_.append(",\n      \"size\": ").append(std::to_string(size));
  out_.append(",\n      \"cleanedText\": \"");
}

// Reads just the counts, so a result without its cleaned text will do.
void BatchExportWriter::closeEntry(const BatchResult& result) {
  out_.append("\",\n      \"entityCount\": ").append(std::to_string(result.entityCount));
  out_.append(",\n      \"highRiskCount\": ").append(std::to_string(result.highRiskCount));
  out_.append(",\n      \"mappingCount\": ").append(std::to_string(result.mappingCount));
  out_.append("\n    }");
  handOver();
}

std::string batchExportJson(const std::vector<BatchResult>& results,
                            std::chrono::system_clock::time_point exportedAt) {
  std::string exported;
  // Here the pieces are joined again, so this form does hold the whole export in memory.
  BatchExportWriter writer([&exported](std::string_view piece) { exported.append(piece); },
                           exportedAt);
  for (const BatchResult& r : results) writer.add(r);
  writer.finish();
  return exported;
}

}  // namespace qq
