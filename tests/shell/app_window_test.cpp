/*
 * Checks the main window a Shell builds: its title, icon, starting size and place, its size limits
 * once shown, and the swap of its central widget.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "fake_shortcut.h"
#include "shell/shell.h"
#include "test_context.h"

namespace qq {
namespace {

TEST(MainWindow, OpensCentredAt1280By820AndKeepsItsMinimum) {
  Shell shell(test::test_context(), std::make_unique<test::FakeShortcut>());
  MainWindow& window = shell.main_window();
  EXPECT_EQ(window.objectName(), "main");
  EXPECT_EQ(window.windowTitle(), "QuietQuill");
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.size(), QSize(1280, 820));
  EXPECT_EQ(window.minimumSize(), QSize(720, 700));
  // QWIDGETSIZE_MAX is Qt's value for no upper limit.
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const QPoint screen_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // One pixel of slack absorbs the rounding of QRect::center() to whole pixels.
  EXPECT_LE((window.geometry().center() - screen_centre).manhattanLength(), 1);

  window.show();
  // Both dimensions lie below the minimum, so 600x500 has to come out as 720x700.
  window.resize(600, 500);
  EXPECT_EQ(window.size(), QSize(720, 700));
  window.resize(1900, 1000);
  EXPECT_EQ(window.size(), QSize(1900, 1000));
}

TEST(MainWindow, TakesTheWorkspaceInPlaceOfThePlaceholder) {
  Shell shell(test::test_context(), std::make_unique<test::FakeShortcut>());
  // Created without a parent: a QMainWindow owns its central widget, so the test doesn't delete
  // it.
  auto* content = new QWidget;
  shell.main_window().set_content(content);
  EXPECT_EQ(shell.main_window().centralWidget(), content);
}

}  // namespace
}  // namespace qq
