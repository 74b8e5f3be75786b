#pragma once

#include <string>

#include <QLabel>

#include "engine/entity.h"
#include "ui/views/controls.h"
#include "ui/views/elided_label.h"

namespace qq {

class Workspace;

// One detection in the list: risk badge, label, value preview, placeholder, confidence and the
// switch. A click, Enter or Space selects the entity; the switch toggles it without selecting.
class EntityRow : public RowButton {
 public:
  explicit EntityRow(Workspace& workspace, QWidget* parent = nullptr);

  // Shows the entity in the current language; only what changed is touched, so a focused row
  // keeps its focus.
  void setEntity(const Entity& entity, const QString& placeholder, bool selected);
  const std::u16string& entityId() const { return id_; }

 private:
  Workspace& workspace_;
  std::u16string id_;
  QLabel* risk_;
  ElidedLabel* label_;
  ElidedLabel* value_;
  QLabel* placeholder_;
  QLabel* confidence_;
  Switch* switch_;
};

}  // namespace qq
