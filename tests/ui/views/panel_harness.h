#pragma once

#include <memory>

#include <QTest>

#include "ui/views/file_chooser.h"
#include "ui/views/style_classes.h"
#include "ui/views/theme.h"
#include "workspace_fixture.h"

namespace qq::test {

// The detections, review and mapping panels never ask for files.
class NoFileChooser final : public FileChooser {
 public:
  QStringList choose(QWidget*, Kind, bool) override { return {}; }
};

// One panel in its own themed window, refreshed after every change as the side pane does.
template <class PanelType>
class PanelTest : public WorkspaceTest {
 protected:
  PanelType& panel() {
    if (!panel_) {
      panel_ = std::make_unique<PanelType>(ViewEnv{ws(), chooser_});
      panel_->setStyleSheet(themeStyleSheet());
      QObject::connect(&ws(), &Workspace::changed, panel_.get(), [this] { panel_->refresh(); });
      panel_->refresh();
      panel_->resize(360, 1400);
      panel_->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
    }
    return *panel_;
  }

  template <class Widget = QWidget>
  Widget* find(const QString& name) {
    auto* widget = panel().template findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  static QString classes(const QWidget* widget) {
    return widget->property("cls").toStringList().join(u' ');
  }

  NoFileChooser chooser_;
  std::unique_ptr<PanelType> panel_;
};

}  // namespace qq::test
