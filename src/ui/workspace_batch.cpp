/*
 * Runs the batch of files from loading through cleaning to export or opening in the source pane.
 * Loading and processing each start a job in the batch model, work in the background on their own
 * copies of the input, post progress and land their result in a second closure. The generation
 * number from startJob ties these together, so a result that is no longer current is dropped.
 * Opening a finished file makes its mapping a conversation and shows it in the Mapping tab.
 */
#include <algorithm>
#include <utility>

#include "engine/batch.h"
#include "engine/make_id.h"
#include "engine/utf.h"
#include "engine/whitespace.h"
#include "import/file_types.h"
#include "import/messages.h"
#include "ui/file_reading.h"
#include "ui/messages.h"
#include "ui/workspace.h"

namespace qq {

namespace {

struct BatchLoad {
  std::vector<BatchFile> files;  // ids are given when the load lands
  std::size_t failed = 0;
  bool cancelled = false;
};

}  // namespace

void Workspace::addBatchFiles(const QStringList& paths) {
  if (batch_.jobRunning()) return;
  std::vector<std::pair<QString, ImportFile>> accepted;
  for (const QString& path : paths) {
    ImportFile file = describeLocalFile(path);
    if (isAcceptedFile(file)) accepted.emplace_back(path, std::move(file));
  }
  if (accepted.empty()) {
    showToast(std::u16string(kUnsupportedFileMessage));
    return;
  }
  // Each path adds at most one accepted entry, so this cannot go below zero. With five paths, two
  // of them unsupported, three are accepted and refused is 2; if one of the three then fails to
  // import, failed ends at 3 and two files load.
  const std::size_t refused = static_cast<std::size_t>(paths.size()) - accepted.size();
  const std::uint64_t generation = batch_.startJob(BatchActivity::Kind::Loading, accepted.size());
  // The job reads only what it captured by value; it passes the workspace pointer on to the posted
  // closures and does not read the models itself.
  work_.run(
      [this, accepted = std::move(accepted), refused, generation,
       cancel = importCancel_](const auto& post) {
        // One file after another, as the user chose them, until the user cancels.
        BatchLoad load{{}, refused};
        for (std::size_t i = 0; i < accepted.size() && !cancel->cancelled(); ++i) {
          const auto& [path, file] = accepted[i];
          const Result<ImportedDocument> imported = importLocalFile(path, file, *cancel);
          if (imported.ok()) {
            const ExtractedDocument& document = imported.value().content;
            load.files.push_back(BatchFile{{},
                                           file.name,
                                           imported.value().byteSize,
                                           document.text,
                                           std::u16string(documentKindName(document.kind))});
          } else if (imported.error().kind != ErrorKind::Cancelled) {
            ++load.failed;
          }
          // Posted for failed files too, so the count still reaches the total.
          post([this, generation, done = i + 1, total = accepted.size()] {
            batch_.reportProgress(generation, done, total);
          });
        }
        // Read once more after the loop, so a cancel that comes during the last file is reported
        // as one even if that file was read.
        load.cancelled = cancel->cancelled();
        return load;
      },
      [this, generation](BatchLoad load) {
        // The batch may have moved on while the files were read, and an outdated load must not be
        // added to it.
        if (!batch_.isCurrent(generation)) return;
        const std::size_t loaded = load.files.size();
        for (BatchFile& file : load.files) file.id = makeId(u"batch");
        batch_.finishLoad(std::move(load.files));
        // The files read before the cancel stay.
        if (load.cancelled) {
          showToast(std::u16string(kImportCancelledMessage));
          return;
        }
        if (loaded == 0) {
          showToast(std::u16string(kExtractFailedMessage));
          return;
        }
        window_.setActiveTab(Tab::Files);
        showToast(batchLoadedMessage(loaded, load.failed));
      });
}

void Workspace::processBatch() {
  if (batch_.jobRunning()) return;
  if (batch_.files().empty()) {
    showToast(u"No files loaded");
    return;
  }
  const std::uint64_t generation =
      batch_.startJob(BatchActivity::Kind::Processing, batch_.files().size());
  // Files, profile, rules and settings are copied as the job starts, so changes made while it runs
  // do not give one batch mixed results.
  work_.run(
      [this, generation, files = batch_.files(), profile = scan_.profile(), rules = rules_.list(),
       settings = privacy_.settings()](const auto& post) {
        return cleanBatch(
            files, profile, rules, settings,
            [this, generation, &post](std::size_t done, std::size_t total, const BatchResult&) {
              post([this, generation, done, total] {
                batch_.reportProgress(generation, done, total);
              });
            });
      },
      [this, generation](std::vector<BatchResult> results) {
        if (!batch_.isCurrent(generation)) return;
        const std::size_t processed = results.size();
        batch_.finishProcessing(std::move(results));
        showToast(batchProcessedMessage(processed));
      });
}

void Workspace::exportBatch() {
  exportTextFile(utf8ToUtf16(batchExportJson(batch_.results())),
                 QStringLiteral("quietquill-batch-cleaned.json"),
                 QStringLiteral("application/json"));
}

void Workspace::clearBatch() {
  batch_.clear();
  showToast(u"Batch cleared");
}

void Workspace::openBatchResult(const std::u16string& fileId) {
  const std::vector<BatchResult>& results = batch_.results();
  const auto result = std::find_if(results.begin(), results.end(),
                                   [&](const BatchResult& r) { return r.id == fileId; });
  if (result == results.end()) return;
  // Asks only when typed text would be lost; a source that was loaded and not edited since is
  // replaced without a question.
  if (sourceEdited_ && !isBlank(scan_.sourceText()) &&
      !confirmed(kReplaceEditedSourceQuestion, kReplaceEditedSourceDetail, u"Load")) {
    return;
  }
  // A copy, because results refers to the model's own list and the calls below should not depend
  // on that list staying unchanged.
  const BatchResult opened = *result;
  // The cleaned text becomes the source. This comes before setCleaned because loading a source
  // clears the cleaned text, which would otherwise be lost again.
  loadSource(opened.cleanedText, fileLoadedMessage(opened.name));
  // The file's placeholders were numbered on their own, so its mapping is a conversation of
  // its own rather than part of the current one.
  conversations_.openAs(opened.name, opened.mappings);
  cleaning_.setCleaned(opened.cleanedText);
  // Runs after openAs so that a stored copy, where one is being kept, includes the new
  // conversation.
  keepSavedConversationsCurrent();
  window_.setActiveTab(Tab::Mapping);
}

}  // namespace qq
