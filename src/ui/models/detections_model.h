#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractItemModel>

#include "engine/entity.h"
#include "ui/workspace_state.h"

namespace qq {

// The detections list as a tree: one group per category in the catalogue's order, each with a
// head row (the group's actions, or its empty line) followed by its entities in list order.
class DetectionsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum class RowKind { Group, Actions, Empty, Entity };
  enum Role {
    KindRole = Qt::UserRole + 1,  // RowKind as int
    CategoryRole,                 // Category as int
    CountRole,                    // entities in the group
    EntityIdRole,
    ValueRole,        // the masked or cut value preview
    PlaceholderRole,  // the placeholder the entity would get, or empty
    RiskRole,         // "high", "medium" or "low"
    RiskTextRole,     // the badge text in the current language
    ConfidenceRole,   // "95%"
    EnabledRole,
    SelectedRole,
    SwitchNameRole,  // "Disable <label>" / "Enable <label>"
  };
  explicit DetectionsModel(QObject* parent = nullptr);

  // A different list of entities resets the model; the same entities with other switches,
  // placeholders or selection change only the rows that differ; a new language changes every
  // row's texts.
  void setDetections(const std::vector<Entity>& entities,
                     const std::map<std::u16string, std::u16string>& placeholders,
                     const std::optional<std::u16string>& selectedId, Language language);

  // The index of an entity row, or an invalid index.
  QModelIndex entityIndex(std::u16string_view id) const;
  QModelIndex groupIndex(Category category) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Row {
    Entity entity;
    std::u16string placeholder;
    bool selected = false;
    bool operator==(const Row&) const = default;
  };
  using Groups = std::array<std::vector<Row>, kCategories.size()>;

  bool shows(const std::vector<Entity>& entities,
             const std::map<std::u16string, std::u16string>& placeholders,
             const std::optional<std::u16string>& selectedId, Language language) const;
  static bool sameEntityList(const Groups& a, const Groups& b);
  const Row* rowAt(const QModelIndex& index) const;
  QVariant groupData(std::size_t group, int role) const;
  QVariant entityData(const Row& row, int role) const;

  Groups groups_;
  std::optional<Language> language_;
};

}  // namespace qq
