#include <gtest/gtest.h>

#include <QFile>

#include "app/app_context.h"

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

// The launcher is named after the identifier the app gives Qt, and so is its icon; a
// desktop matches the running window to the launcher through them.
TEST(DesktopEntry, CarriesTheAppIdentifierAndStartsTheExecutable) {
  const QString identifier = make_app_context().identifier;
  QFile entry(QStringLiteral(QQ_DESKTOP_ENTRY_DIR "/") + identifier + QStringLiteral(".desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << entry.fileName().toStdString();
  const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
  EXPECT_EQ(lines.value(0), "[Desktop Entry]");
  EXPECT_TRUE(lines.contains(QStringLiteral("Icon=") + identifier));
  EXPECT_TRUE(lines.contains(QStringLiteral("Exec=quietquill")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Name=QuietQuill")));
}

}  // namespace
}  // namespace qq
