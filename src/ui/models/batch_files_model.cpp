/*
 * Presents a batch of files as a flat Qt list and joins each file with its processing result by
 * id. A new state is first built as a complete row list, then compared with the shown rows to
 * choose between a model reset and row updates. The texts are produced in data() from the
 * installed translator; the stored language serves just to notice a switch. Install the new
 * translator before calling setFiles(), because views read the texts again when the change signal
 * arrives.
 */
#include "ui/models/batch_files_model.h"

#include <algorithm>

#include "ui/messages.h"
#include "ui/shared_text.h"
#include "ui/value_format.h"

namespace qq {

BatchFilesModel::BatchFilesModel(QObject* parent) : QAbstractListModel(parent) {}

void BatchFilesModel::setFiles(const std::vector<BatchFile>& files,
                               const std::vector<BatchResult>& results, Language language) {
  std::vector<Row> next;
  next.reserve(files.size());
  for (const BatchFile& file : files) {
    Row row{file.id, file.name, file.size, file.sourceKind, std::nullopt};
    // A file without a result keeps an empty highRisk, which is what marks it as queued. If
    // several results share an id, the first one counts.
    const auto result = std::find_if(results.begin(), results.end(),
                                     [&](const BatchResult& r) { return r.id == file.id; });
    if (result != results.end()) row.highRisk = result->highRiskCount;
    next.push_back(std::move(row));
  }
  // The four-iterator form also compares lengths, so an added, removed or moved file counts as a
  // different list.
  const bool sameFiles = std::equal(rows_.begin(), rows_.end(), next.begin(), next.end(),
                                    [](const Row& a, const Row& b) { return a.id == b.id; });
  if (!sameFiles) {
    beginResetModel();
    rows_ = std::move(next);
    language_ = language;
    endResetModel();
    return;
  }
  const bool retranslated = language_ != language;
  language_ = language;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i] == next[i]) continue;
    // The row is stored before the signal, since views may call data() while handling it.
    rows_[i] = std::move(next[i]);
    const QModelIndex row = index(static_cast<int>(i));
    // During a language switch the single signal after the loop covers these rows too.
    if (!retranslated) emit dataChanged(row, row);
  }
  // An empty list has no first or last index to report.
  if (retranslated && !rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

int BatchFilesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant BatchFilesModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  auto size = [&] {
    QString line = qs(fileSizeText(row.size));
    if (row.sourceKind != u"text") line += QStringLiteral(" · ") + qs(row.sourceKind).toUpper();
    return line;
  };
  // A processed file with no high-risk findings still gets a badge with the count 0; a queued file
  // gets an empty string.
  auto badge = [&] { return qs(highRiskBadgeText(row.highRisk.value_or(0))); };
  switch (role) {
    case Qt::DisplayRole:
      return qs(row.name);
    case FileIdRole:
      return qs(row.id);
    case SizeRole:
      return size();
    case ProcessedRole:
      return row.highRisk.has_value();
    case HighRiskRole:
      // Zero stands for both "no findings" and "not processed yet"; ProcessedRole tells them
      // apart.
      return static_cast<qulonglong>(row.highRisk.value_or(0));
    case BadgeRole:
      return row.highRisk ? badge() : QString();
    case StatusTextRole:
      return row.highRisk ? tr("Load") : tr("Queued");
    case Qt::AccessibleTextRole:
      return qs(row.name) + u' ' + size() + u' ' + (row.highRisk ? badge() : tr("Queued"));
    default:
      return {};
  }
}

}  // namespace qq
