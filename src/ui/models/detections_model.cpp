/*
 * Presents detected entities as a two-level Qt tree: category groups at the top, and in each group
 * a head row followed by its entities. An index stores no pointer; its internal id is 0 for a
 * group and the group number plus one for a row inside it, and index(), parent(), entityIndex()
 * and rowAt() all depend on that encoding. setDetections() returns early if nothing changed,
 * resets the model if the entities differ, and otherwise updates rows in place so that views keep
 * their state. data() then answers by row kind through groupData(), entityData() or its own
 * head-row branch.
 */
#include "ui/models/detections_model.h"

#include <cmath>

#include "ui/shared_text.h"
#include "ui/value_format.h"

namespace qq {

namespace {

// Entity rows carry their group's number plus one; group rows carry zero.
constexpr quintptr kGroupRows = 0;

// The roles that a toggle, a selection or a new placeholder change.
const QList<int> kEntityStateRoles = {
    Qt::CheckStateRole,           Qt::AccessibleDescriptionRole, DetectionsModel::PlaceholderRole,
    DetectionsModel::EnabledRole, DetectionsModel::SelectedRole, DetectionsModel::SwitchNameRole};

}  // namespace

DetectionsModel::DetectionsModel(QObject* parent) : QAbstractItemModel(parent) {}

// Compares what identifies a row and leaves out the enabled switch. Category needs no test of its
// own, since entities are already sorted into groups by it.
bool DetectionsModel::sameEntityList(const Groups& a, const Groups& b) {
  for (std::size_t g = 0; g < a.size(); ++g) {
    if (a[g].size() != b[g].size()) return false;
    for (std::size_t i = 0; i < a[g].size(); ++i) {
      const Entity& x = a[g][i].entity;
      const Entity& y = b[g][i].entity;
      // Only the switch may differ for a row to stay the same row.
      if (x.id != y.id || x.value != y.value || x.label != y.label || x.risk != y.risk ||
          x.confidence != y.confidence || x.start != y.start || x.end != y.end) {
        return false;
      }
    }
  }
  return true;
}

// Tells whether the rows already match the input, without building new ones. seen[group] is a
// cursor counting the entities met so far in that group, so the next entity of a group is compared
// with the row at that position. Before the first setDetections() language_ is empty and this
// returns false.
bool DetectionsModel::shows(const std::vector<Entity>& entities,
                            const std::map<std::u16string, std::u16string>& placeholders,
                            const std::optional<std::u16string>& selectedId,
                            Language language) const {
  if (language_ != language) return false;
  std::array<std::size_t, kCategories.size()> seen{};
  for (const Entity& entity : entities) {
    const auto group = static_cast<std::size_t>(categoryOrder(entity.category));
    // An extra entity in the group ends the comparison, and the test also keeps the row access
    // below in range.
    if (seen[group] >= groups_[group].size()) return false;
    const Row& row = groups_[group][seen[group]++];
    const auto placeholder = placeholders.find(entity.id);
    const std::u16string_view shown =
        placeholder == placeholders.end() ? std::u16string_view() : placeholder->second;
    // An empty selectedId equals no id, so then no row may be selected.
    if (row.entity != entity || row.placeholder != shown ||
        row.selected != (selectedId == entity.id)) {
      return false;
    }
  }
  // The loop above cannot notice entities that went away; a group with 3 rows of which 2 were
  // matched is caught here.
  for (std::size_t g = 0; g < seen.size(); ++g) {
    if (seen[g] != groups_[g].size()) return false;
  }
  return true;
}

void DetectionsModel::setDetections(const std::vector<Entity>& entities,
                                    const std::map<std::u16string, std::u16string>& placeholders,
                                    const std::optional<std::u16string>& selectedId,
                                    Language language) {
  // While typing, the workspace reports changes many times a second with the same list.
  if (shows(entities, placeholders, selectedId, language)) return;
  // Sorting into groups keeps the relative order of the input. A missing placeholder becomes an
  // empty string, just as shows() treats it.
  Groups next;
  for (const Entity& entity : entities) {
    const auto placeholder = placeholders.find(entity.id);
    next[static_cast<std::size_t>(categoryOrder(entity.category))].push_back(
        {entity, placeholder == placeholders.end() ? std::u16string() : placeholder->second,
         selectedId == entity.id});
  }

  // A group that gains or loses entities ends up here, so its count and the change between the
  // empty line and the actions row need no signals of their own below.
  if (!sameEntityList(groups_, next)) {
    beginResetModel();
    groups_ = std::move(next);
    language_ = language;
    endResetModel();
    return;
  }

  // language_ is still empty on the first call, so a first call with no entities skips the reset
  // and signals all rows as retranslated.
  const bool retranslated = language_ != language;
  language_ = language;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const QModelIndex group = index(static_cast<int>(g), 0);
    for (std::size_t i = 0; i < groups_[g].size(); ++i) {
      if (groups_[g][i] == next[g][i]) continue;
      groups_[g][i] = std::move(next[g][i]);
      // Row 0 is the head row, so entity 0 sits at row 1.
      const QModelIndex row = index(static_cast<int>(i) + 1, 0, group);
      if (!retranslated) emit dataChanged(row, row, kEntityStateRoles);
    }
    if (retranslated) {
      emit dataChanged(group, group);
      // Runs from the head row to the last entity. The head row is present even in an empty group,
      // so the range is valid without a check.
      emit dataChanged(index(0, 0, group), index(rowCount(group) - 1, 0, group));
    }
  }
}

QModelIndex DetectionsModel::entityIndex(std::u16string_view id) const {
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    for (std::size_t i = 0; i < groups_[g].size(); ++i) {
      if (groups_[g][i].entity.id == id) {
        // Must encode the same way as index(): the first entity of group 2 gets row 1 and internal
        // id 3.
        return createIndex(static_cast<int>(i) + 1, 0, static_cast<quintptr>(g) + 1);
      }
    }
  }
  return {};
}

QModelIndex DetectionsModel::groupIndex(Category category) const {
  return index(categoryOrder(category), 0);
}

QModelIndex DetectionsModel::index(int row, int column, const QModelIndex& parent) const {
  // hasIndex() checks against rowCount() and columnCount(), so a head or entity row as parent,
  // which has no children, gives an invalid index.
  if (!hasIndex(row, column, parent)) return {};
  if (!parent.isValid()) return createIndex(row, column, kGroupRows);
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex DetectionsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kGroupRows) return {};
  // Undoes the encoding: internal id 3 leads back to group row 2. The test for 0 above has to come
  // first, or the subtraction would wrap around.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kGroupRows);
}

int DetectionsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(groups_.size());
  if (parent.column() != 0 || parent.internalId() != kGroupRows) return 0;
  // The head row, then the entities.
  return static_cast<int>(groups_[static_cast<std::size_t>(parent.row())].size()) + 1;
}

int DetectionsModel::columnCount(const QModelIndex&) const {
  return 1;
}

// Returns null for an invalid index, a group or a head row. The row number is not checked against
// the group's size, so pass a current index; the pointer holds until groups_ changes.
const DetectionsModel::Row* DetectionsModel::rowAt(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kGroupRows || index.row() == 0) return nullptr;
  const auto& group = groups_[index.internalId() - 1];
  return &group[static_cast<std::size_t>(index.row() - 1)];
}

QVariant DetectionsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (index.internalId() == kGroupRows) {
    return groupData(static_cast<std::size_t>(index.row()), role);
  }
  const std::size_t group = index.internalId() - 1;
  // Group rows were handled above, so a null result here means the head row.
  if (const Row* row = rowAt(index)) return entityData(*row, role);
  const bool empty = groups_[group].empty();
  switch (role) {
    case KindRole:
      return static_cast<int>(empty ? RowKind::Empty : RowKind::Actions);
    case CategoryRole:
      return static_cast<int>(kCategories[group]);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      // The actions row supplies no text of its own, just its kind and category.
      return empty ? tr("No matches") : QVariant();
    default:
      return {};
  }
}

QVariant DetectionsModel::groupData(std::size_t group, int role) const {
  const Category category = kCategories[group];
  const auto count = static_cast<int>(groups_[group].size());
  switch (role) {
    case KindRole:
      return static_cast<int>(RowKind::Group);
    case CategoryRole:
      return static_cast<int>(category);
    case CountRole:
      return count;
    case Qt::DisplayRole:
      return sharedText(categoryName(category));
    case Qt::AccessibleTextRole:
      // The count is spoken along with the name, while the display text leaves it to CountRole.
      return sharedText(categoryName(category)) + u' ' + QString::number(count);
    default:
      return {};
  }
}

QVariant DetectionsModel::entityData(const Row& row, int role) const {
  const Entity& entity = row.entity;
  switch (role) {
    case KindRole:
      return static_cast<int>(RowKind::Entity);
    case CategoryRole:
      return static_cast<int>(entity.category);
    case EntityIdRole:
      return qs(entity.id);
    case Qt::DisplayRole:
      return sharedText(entity.label);
    case ValueRole:
      return qs(valuePreview(entity));
    case Qt::AccessibleTextRole:
      return sharedText(entity.label) + u' ' + qs(valuePreview(entity));
    case PlaceholderRole:
      return qs(row.placeholder);
    case RiskRole:
      // Not translated, so code can compare it whatever the language; RiskTextRole is the one to
      // show.
      return qs(riskName(entity.risk));
    case RiskTextRole:
      // The badge reads in capitals; Chinese risk words have no case and stay as they are.
      return sharedText(riskName(entity.risk)).toUpper();
    // For example, 0.876 gives 87.6 + 0.5 = 88.1, which is floored to 88 and shown as "88%".
    case ConfidenceRole:
      // Whole percent, halves rounded up.
      return QString::number(static_cast<int>(std::floor(entity.confidence * 100 + 0.5))) + u'%';
    case EnabledRole:
      return entity.enabled;
    case Qt::CheckStateRole:
      return entity.enabled ? Qt::Checked : Qt::Unchecked;
    case SelectedRole:
      return row.selected;
    case SwitchNameRole:
    case Qt::AccessibleDescriptionRole:
      // Names the action a click performs, so an enabled entity reads "Disable".
      return (entity.enabled ? tr("Disable") : tr("Enable")) + u' ' + sharedText(entity.label);
    default:
      return {};
  }
}

Qt::ItemFlags DetectionsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Checkable but not selectable: the selection comes from setDetections() and is read through
  // SelectedRole. The class has no setData(), so a toggle must be applied to the source data and
  // arrive back through setDetections().
  if (rowAt(index) != nullptr) return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
  return Qt::ItemIsEnabled;
}

}  // namespace qq
