#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QObject>

#include "engine/batch.h"
#include "ui/workspace_state.h"

namespace qq {

// The files of the Files tab, their cleaned results and the job running on them. One job
// runs at a time; a job started later or a cleared batch makes older jobs' results stale.
class BatchModel : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  const std::vector<BatchFile>& files() const { return files_; }
  const std::vector<BatchResult>& results() const { return results_; }
  const std::optional<BatchActivity>& activity() const { return activity_; }
  bool jobRunning() const { return activity_.has_value(); }

  // Starts a job of `total` steps; returns its generation.
  std::uint64_t startJob(BatchActivity::Kind kind, std::size_t total);
  // True while the job of this generation is the current one.
  bool isCurrent(std::uint64_t generation) const { return generation == generation_; }
  void reportProgress(std::uint64_t generation, std::size_t done, std::size_t total);
  // Ends the current job, adding the files it loaded (the results are then out of date).
  void finishLoad(std::vector<BatchFile> loaded);
  void finishProcessing(std::vector<BatchResult> results);
  void endJob();
  void clear();

 signals:
  void filesChanged();
  void resultsChanged();
  void activityChanged();

 private:
  std::vector<BatchFile> files_;
  std::vector<BatchResult> results_;
  std::optional<BatchActivity> activity_;
  std::uint64_t generation_ = 0;
};

}  // namespace qq
