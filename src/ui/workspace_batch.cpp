#include <algorithm>
#include <utility>

#include "engine/batch.h"
#include "engine/make_id.h"
#include "engine/utf.h"
#include "import/file_types.h"
#include "ui/file_reading.h"
#include "ui/messages.h"
#include "ui/workspace.h"

namespace qq {

namespace {

struct BatchLoad {
  std::vector<BatchFile> files;  // ids are given when the load lands
  std::size_t failed = 0;
};

}  // namespace

void Workspace::reportBatchProgress(std::uint64_t generation, std::size_t done, std::size_t total) {
  if (generation != batchGeneration_ || !state_.batchActivity) return;
  state_.batchActivity->done = done;
  state_.batchActivity->total = total;
  emit changed();
}

void Workspace::addBatchFiles(const QStringList& paths) {
  if (batchJobRunning()) return;
  std::vector<std::pair<QString, ImportFile>> accepted;
  for (const QString& path : paths) {
    ImportFile file = describeLocalFile(path);
    if (isAcceptedFile(file)) accepted.emplace_back(path, std::move(file));
  }
  if (accepted.empty()) {
    showToast(std::u16string(kUnsupportedFileMessage));
    refresh();
    return;
  }
  const std::size_t refused = static_cast<std::size_t>(paths.size()) - accepted.size();
  const std::uint64_t generation = ++batchGeneration_;
  state_.batchActivity = BatchActivity{BatchActivity::Kind::Loading, 0, accepted.size()};
  refresh();
  work_.run(
      [this, accepted = std::move(accepted), refused, generation](const auto& post) {
        // One file after another, as the user chose them.
        BatchLoad load{{}, refused};
        for (std::size_t i = 0; i < accepted.size(); ++i) {
          const auto& [path, file] = accepted[i];
          const Result<ImportedDocument> imported = importLocalFile(path, file);
          if (imported.ok()) {
            const ExtractedDocument& document = imported.value().content;
            load.files.push_back(BatchFile{{},
                                           file.name,
                                           imported.value().byteSize,
                                           document.text,
                                           std::u16string(documentKindName(document.kind))});
          } else {
            ++load.failed;
          }
          post([this, generation, done = i + 1, total = accepted.size()] {
            reportBatchProgress(generation, done, total);
          });
        }
        return load;
      },
      [this, generation](BatchLoad load) {
        if (generation != batchGeneration_) return;
        state_.batchActivity.reset();
        if (load.files.empty()) {
          showToast(std::u16string(kExtractFailedMessage));
          refresh();
          return;
        }
        const std::size_t loaded = load.files.size();
        for (BatchFile& file : load.files) {
          file.id = makeId(u"batch");
          state_.batchFiles.push_back(std::move(file));
        }
        state_.batchResults.clear();
        state_.activeTab = Tab::Files;
        showToast(batchLoadedMessage(state_.language, loaded, load.failed));
        refresh();
      });
}

void Workspace::processBatch() {
  if (batchJobRunning()) return;
  if (state_.batchFiles.empty()) {
    showToast(u"No files loaded");
    refresh();
    return;
  }
  const std::uint64_t generation = ++batchGeneration_;
  state_.batchActivity =
      BatchActivity{BatchActivity::Kind::Processing, 0, state_.batchFiles.size()};
  refresh();
  work_.run(
      [this, generation, files = state_.batchFiles, profile = state_.profile, rules = state_.rules,
       settings = state_.settings](const auto& post) {
        return cleanBatch(
            files, profile, rules, settings,
            [this, generation, &post](std::size_t done, std::size_t total, const BatchResult&) {
              post([this, generation, done, total] {
                reportBatchProgress(generation, done, total);
              });
            });
      },
      [this, generation](std::vector<BatchResult> results) {
        if (generation != batchGeneration_) return;
        state_.batchActivity.reset();
        const std::size_t processed = results.size();
        state_.batchResults = std::move(results);
        showToast(batchProcessedMessage(state_.language, processed));
        refresh();
      });
}

void Workspace::exportBatch() {
  exportTextFile(utf8ToUtf16(batchExportJson(state_.batchResults)),
                 QStringLiteral("quietquill-batch-cleaned.json"),
                 QStringLiteral("application/json"));
}

void Workspace::clearBatch() {
  ++batchGeneration_;
  state_.batchActivity.reset();
  state_.batchFiles.clear();
  state_.batchResults.clear();
  showToast(u"Batch cleared");
  refresh();
}

void Workspace::openBatchResult(const std::u16string& fileId) {
  const auto result = std::find_if(state_.batchResults.begin(), state_.batchResults.end(),
                                   [&](const BatchResult& r) { return r.id == fileId; });
  if (result == state_.batchResults.end()) return;
  const BatchResult opened = *result;
  loadSource(opened.cleanedText, fileLoadedMessage(state_.language, opened.name));
  state_.cleanedText = opened.cleanedText;
  state_.cleanedTextWasEdited = false;
  state_.mappings = opened.mappings;
  state_.activeTab = Tab::Mapping;
  refresh();
}

}  // namespace qq
