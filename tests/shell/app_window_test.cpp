#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "fake_shortcut.h"
#include "shell/app_context.h"
#include "shell/shell.h"

namespace qq {
namespace {

TEST(AppContext, DescribesTheProductWithAPainted32By32RgbaIcon) {
  const AppContext context = make_app_context();
  EXPECT_EQ(context.product_name, "QuietQuill");
  EXPECT_EQ(context.version, "0.1.0");
  EXPECT_EQ(context.description, "Local AI prompt privacy cleaner");
  EXPECT_EQ(context.identifier, "app.quietquill.QuietQuill");
  ASSERT_EQ(context.icon.size(), QSize(32, 32));
  EXPECT_EQ(context.icon.format(), QImage::Format_RGBA8888);
  EXPECT_EQ(context.icon.sizeInBytes(), 4096);
  // A blank icon means the picture was not found in the binary.
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) opaque += context.icon.pixelColor(x, y).alpha() == 255 ? 1 : 0;
  }
  EXPECT_GT(opaque, 512);
}

TEST(MainWindow, OpensCentredAt1280By820AndKeepsItsMinimum) {
  Shell shell(make_app_context(), std::make_unique<test::FakeShortcut>());
  MainWindow& window = shell.main_window();
  EXPECT_EQ(window.objectName(), "main");
  EXPECT_EQ(window.windowTitle(), "QuietQuill");
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.size(), QSize(1280, 820));
  EXPECT_EQ(window.minimumSize(), QSize(720, 700));
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const QPoint screen_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  EXPECT_LE((window.geometry().center() - screen_centre).manhattanLength(), 1);

  window.show();
  window.resize(600, 500);
  EXPECT_EQ(window.size(), QSize(720, 700));
  window.resize(1900, 1000);
  EXPECT_EQ(window.size(), QSize(1900, 1000));
}

TEST(MainWindow, TakesTheWorkspaceInPlaceOfThePlaceholder) {
  Shell shell(make_app_context(), std::make_unique<test::FakeShortcut>());
  auto* content = new QWidget;
  shell.main_window().set_content(content);
  EXPECT_EQ(shell.main_window().centralWidget(), content);
}

}  // namespace
}  // namespace qq
