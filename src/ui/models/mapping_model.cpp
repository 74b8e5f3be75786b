/*
 * Presents the placeholder mapping as a flat Qt list whose roles expose the placeholder, the label
 * and a masked form of the original. The entries are held in full, so masking happens in data() on
 * each request, and a new role that touches originalValue must mask it as well. setMappings()
 * treats the ordered placeholders as row identity and resets the model when they change. The
 * stored language is not read by data(); it just reveals a switch that requires the labels to be
 * read again.
 */
#include "ui/models/mapping_model.h"

#include <algorithm>

#include "ui/shared_text.h"
#include "ui/value_format.h"

namespace qq {

MappingModel::MappingModel(QObject* parent) : QAbstractListModel(parent) {}

void MappingModel::setMappings(const std::vector<MappingEntry>& mappings, Language language) {
  const bool samePlaceholders = std::equal(
      mappings_.begin(), mappings_.end(), mappings.begin(), mappings.end(),
      [](const MappingEntry& a, const MappingEntry& b) { return a.placeholder == b.placeholder; });
  if (!samePlaceholders) {
    beginResetModel();
    mappings_ = mappings;
    language_ = language;
    endResetModel();
    return;
  }
  // language_ is empty until the first call, which therefore counts as a switch; with no entries
  // the check at the end keeps it silent.
  const bool retranslated = language_ != language;
  language_ = language;
  for (std::size_t i = 0; i < mappings.size(); ++i) {
    if (mappings_[i] == mappings[i]) continue;
    mappings_[i] = mappings[i];
    const QModelIndex row = index(static_cast<int>(i));
    // Left out during a language switch, when one signal for the whole list follows.
    if (!retranslated) emit dataChanged(row, row);
  }
  if (retranslated && !mappings_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

int MappingModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(mappings_.size());
}

QVariant MappingModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const MappingEntry& entry = mappings_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return qs(entry.placeholder);
    case LabelRole:
      return sharedText(entry.label);
    case MaskedRole:
      return qs(maskValue(entry.originalValue));
    case Qt::AccessibleTextRole:
      // Joins the three visible parts for screen readers, with the original masked here too.
      return qs(entry.placeholder) + u' ' + sharedText(entry.label) + u' ' +
             qs(maskValue(entry.originalValue));
    default:
      return {};
  }
}

}  // namespace qq
