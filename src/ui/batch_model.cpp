/*
 * Holds the batch state and signals its changes. Each start or clear raises the generation, by
 * which late reports are told apart. The finishing methods take no generation, so a caller must
 * test isCurrent first or a stale job would end a newer one.
 */
#include "ui/batch_model.h"

namespace qq {

std::uint64_t BatchModel::startJob(BatchActivity::Kind kind, std::size_t total) {
  activity_ = BatchActivity{kind, 0, total};
  emit activityChanged();
  return ++generation_;
}

void BatchModel::reportProgress(std::uint64_t generation, std::size_t done, std::size_t total) {
  if (generation != generation_ || !activity_) return;
  activity_->done = done;
  activity_->total = total;
  emit activityChanged();
}

void BatchModel::finishLoad(std::vector<BatchFile> loaded) {
  endJob();
  // A load that brought nothing keeps the existing results, as the files are unchanged.
  if (loaded.empty()) return;
  for (BatchFile& file : loaded) files_.push_back(std::move(file));
  results_.clear();
  emit filesChanged();
  emit resultsChanged();
}

void BatchModel::finishProcessing(std::vector<BatchResult> results) {
  endJob();
  results_ = std::move(results);
  emit resultsChanged();
}

void BatchModel::endJob() {
  activity_.reset();
  emit activityChanged();
}

void BatchModel::clear() {
  // Makes a job still running stale, so its progress is ignored.
  ++generation_;
  activity_.reset();
  files_.clear();
  results_.clear();
  emit activityChanged();
  emit filesChanged();
  emit resultsChanged();
}

}  // namespace qq
