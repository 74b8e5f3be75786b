/*
 * Builds the complete desktop app around a fake shortcut and an in-memory store, then drives it by
 * menu actions and signals. One test puts text on the clipboard, asks for a clean and waits for
 * the toast before reading the clipboard back; the other compares menu texts around a language
 * switch. In both, setup_app() must succeed before the tray menu is used.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTest>

#include "app/app_context.h"
#include "app/desktop_app.h"
#include "fake_shortcut.h"
#include "shell/clipboard.h"
#include "storage/memory_store.h"

namespace qq {
namespace {

// Both durations are an hour, so nothing timed by them comes due within the 20 seconds a case may
// wait.
constexpr Workspace::Options kSlowTimers{std::chrono::hours(1), std::chrono::hours(1)};

QString clipboard_text() {
  const auto text = read_clipboard_text();
  // When the read yields the other alternative, an empty string comes back and the comparison
  // fails, where a bare std::get would throw.
  return std::holds_alternative<QString>(text) ? std::get<QString>(text) : QString();
}

// The shell's two ways of asking reach the workspace as the quick clean they name.
TEST(DesktopApp, QuickCleanRequestsFromMenuAndShortcutCleanTheClipboard) {
  auto shortcut = std::make_unique<test::FakeShortcut>();
  // Taken before the move, which leaves shortcut null; the test needs it to emit pressed() on the
  // object handed to the app.
  test::FakeShortcut& keys = *shortcut;
  DesktopApp app(make_app_context(), std::move(shortcut), std::make_unique<MemoryStore>(),
                 kSlowTimers);
  ASSERT_EQ(app.shell().setup_app(), std::nullopt);
  EXPECT_EQ(app.shell().main_window().centralWidget(), &app.view());

  const struct {
    const char* name;
    std::function<void()> ask;
    std::u16string toast;
  } cases[] = {
      {"Clean Clipboard in the tray menu",
       [&] {
         for (QAction* action : app.shell().tray_icon()->contextMenu()->actions()) {
           if (action->objectName() == "quietquill.quick_clean_clipboard") action->trigger();
         }
       },
       u"Clipboard cleaned from menu"},
      {"the global shortcut", [&] { emit keys.pressed(); }, u"Clipboard cleaned from shortcut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes the address afresh, because the case before it left cleaned text behind.
    ASSERT_EQ(write_clipboard_text(QStringLiteral("Mail jane.doe@example.com")), std::nullopt);
    c.ask();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.workspace().window().toast() == c.toast; }, 20000));
    EXPECT_EQ(clipboard_text(), QStringLiteral("Mail [EMAIL_1]"));
  }
}

TEST(Translations, TheLanguageSwitchRelabelsTheAppMenuAndTheTrayMenu) {
  DesktopApp app(make_app_context(), std::make_unique<test::FakeShortcut>(),
                 std::make_unique<MemoryStore>());
  ASSERT_EQ(app.shell().setup_app(), std::nullopt);
  // The menu pointers are fetched once and read after both switches, so the same menu objects must
  // change their texts.
  QMenu* appMenu = app.shell().main_window().menuBar()->actions().at(0)->menu();
  QMenu* trayMenu = app.shell().tray_icon()->contextMenu();
  auto labels = [](const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text();
    return texts;
  };
  const QStringList english = {QStringLiteral("Clean Clipboard"), QStringLiteral("Show QuietQuill"),
                               QStringLiteral("Quit QuietQuill")};
  const QStringList chinese = {QStringLiteral("清理剪贴板"), QStringLiteral("显示 QuietQuill"),
                               QStringLiteral("退出 QuietQuill")};
  EXPECT_EQ(labels(appMenu), english);
  EXPECT_EQ(labels(trayMenu), english);

  app.workspace().setLanguage(Language::Zh);
  // Lets events queued by the language change run before the labels are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(labels(appMenu), chinese);
  EXPECT_EQ(labels(trayMenu), chinese);

  app.workspace().setLanguage(Language::En);
  QCoreApplication::processEvents();
  EXPECT_EQ(labels(appMenu), english);
  EXPECT_EQ(labels(trayMenu), english);
}

}  // namespace
}  // namespace qq
