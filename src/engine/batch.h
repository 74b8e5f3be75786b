#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/redaction.h"
#include "engine/utf16_chunker.h"

namespace qq {

// One loaded document; `text` is already extracted.
struct BatchFile {
  std::u16string id;
  std::u16string name;
  std::uint64_t size = 0;
  std::u16string text;
  std::u16string sourceKind = u"text";  // "text", "pdf" or "docx"
  bool operator==(const BatchFile&) const = default;
};

struct BatchResult {
  std::u16string id;
  std::u16string name;
  std::uint64_t size = 0;
  std::u16string cleanedText;
  std::size_t entityCount = 0;
  std::size_t highRiskCount = 0;
  std::size_t mappingCount = 0;
  // Kept in memory to open the result; never exported.
  std::vector<MappingEntry> mappings;
  // Custom rules that ran out of matching work on this file; never exported.
  std::vector<std::u16string> incompleteRuleIds{};
  bool operator==(const BatchResult&) const = default;
};

// A file scanned and its redaction planned, as cleanBatch would: its cleaned text is made from
// the plan when it is written.
struct PlannedBatchFile {
  RedactionPlan plan;
  // Custom rules that ran out of matching work on this file.
  std::vector<std::u16string> incompleteRuleIds;
};
PlannedBatchFile planBatchFile(const BatchFile& file, Profile profile,
                               const std::vector<CustomRule>& customRules,
                               const Settings& settings);

// Called after each file with the number of files done so far, the total and that file's result.
using BatchProgress =
    std::function<void(std::size_t done, std::size_t total, const BatchResult& result)>;

// One result per file, in file order. Every file is scanned without manual marks and redacted
// with the scan's default enabled states.
std::vector<BatchResult> cleanBatch(const std::vector<BatchFile>& files, Profile profile,
                                    const std::vector<CustomRule>& customRules,
                                    const Settings& settings, const BatchProgress& onProgress = {});
// Writes the "quietquill-batch-cleaned.json" text one file at a time, handing it to `write` in
// order, in pieces of about 64 KiB.
class BatchExportWriter {
 public:
  explicit BatchExportWriter(
      std::function<void(std::string_view)> write,
      std::chrono::system_clock::time_point exportedAt = std::chrono::system_clock::now());
  // One file cleaned before.
  void add(const BatchResult& result);
  // Cleans `file` by its plan, the cleaned text going straight into the export and never held
  // whole; the result returned carries everything else. The result takes the plan's mappings and
  // rule ids; the planned entities stay with the caller, who decides when they are let go.
  BatchResult addCleaned(const BatchFile& file, PlannedBatchFile& planned);
  // Writes the end of the export; no line feed follows it.
  void finish();

 private:
  Utf16Chunker cleanedTextChunker();
  void handOver();
  void openEntry(std::u16string_view name, std::uint64_t size);
  void closeEntry(const BatchResult& result);
  std::function<void(std::string_view)> write_;
  std::string out_;
  std::size_t entries_ = 0;
};

// The "quietquill-batch-cleaned.json" text: cleaned texts and counts, no original value.
std::string batchExportJson(
    const std::vector<BatchResult>& results,
    std::chrono::system_clock::time_point exportedAt = std::chrono::system_clock::now());

}  // namespace qq
