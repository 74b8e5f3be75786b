#pragma once

#include <optional>
#include <vector>

#include <QAbstractListModel>

#include "engine/entity.h"
#include "ui/workspace_state.h"

namespace qq {

// The active mapping, one row per placeholder, the original masked; originals never leave the
// model unmasked.
class MappingModel : public QAbstractListModel {
 public:
  enum Role {
    LabelRole = Qt::UserRole + 1,  // the entity label in the current language
    MaskedRole,                    // the original value, masked
  };
  explicit MappingModel(QObject* parent = nullptr);

  // Other placeholders reset the model; the same placeholders with other entries change only
  // their rows; a new language changes every row's label.
  void setMappings(const std::vector<MappingEntry>& mappings, Language language);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<MappingEntry> mappings_;
  std::optional<Language> language_;
};

}  // namespace qq
