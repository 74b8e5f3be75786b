#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractListModel>

#include "engine/batch.h"
#include "ui/workspace_state.h"

namespace qq {

// The files of a batch in the order they were added: name, size and, once processed, the
// number of high-risk findings ("Queued" until then).
class BatchFilesModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    FileIdRole = Qt::UserRole + 1,
    SizeRole,        // "1.5 KB", with " · PDF" for extracted documents
    ProcessedRole,   // whether the file has a result to load
    HighRiskRole,    // high-risk findings of the result
    BadgeRole,       // "1 high" in the current language
    StatusTextRole,  // "Load" for a processed file, else "Queued"
  };
  explicit BatchFilesModel(QObject* parent = nullptr);

  // Other files reset the model; results arriving change only their files' rows; a new
  // language changes every row.
  void setFiles(const std::vector<BatchFile>& files, const std::vector<BatchResult>& results,
                Language language);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Row {
    std::u16string id;
    std::u16string name;
    std::uint64_t size = 0;
    std::u16string sourceKind;
    std::optional<std::size_t> highRisk;  // set once processed
    bool operator==(const Row&) const = default;
  };

  std::vector<Row> rows_;
  Language language_ = Language::En;
};

}  // namespace qq
