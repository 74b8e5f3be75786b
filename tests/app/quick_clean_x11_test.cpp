/*
 * Runs the quick clean on a live X11 desktop, with xclip as the other application that owns or
 * reads the clipboard and xdotool pressing the keys. One test builds the app in this process and
 * can look into its workspace; the other starts the installed program and judges it only by the
 * clipboard and its settings file. The dirty text must be on offer before the shortcut is pressed.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_context.h"
#include "app/desktop_app.h"
#include "app/settings_file_store.h"
#include "shell/clipboard.h"
#include "shell/global_shortcut.h"
#include "wait.h"

namespace qq {
namespace {

// Only the address and the key's value are replaced; the variable name and the line break stay as
// they are.
const QString kDirtyText = QStringLiteral(
    "Write to jane.doe@example.com\nOPENAI_API_KEY=sk-proj-a1b2c3d4e5f6g7h8i9j0k1l2m3n4");
const QString kCleanedText = QStringLiteral("Write to [EMAIL_1]\nOPENAI_API_KEY=[API_KEY_1]");

// Another application owns the clipboard with the text and keeps serving it.
bool offer_with_xclip(const QString& text) {
  const test::ToolRun xclip = test::run_tool(
      QStringLiteral("xclip"),
      {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-target"),
       QStringLiteral("UTF8_STRING"), QStringLiteral("-in")},
      text.toUtf8());
  return xclip.finished && xclip.exit_code == 0;
}

QString clipboard_from_xclip() {
  const test::ToolRun xclip = test::run_tool(
      QStringLiteral("xclip"),
      {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-target"),
       QStringLiteral("UTF8_STRING"), QStringLiteral("-out")});
  // A tool that fails or does not finish gives an empty string, which never equals kCleanedText.
  return xclip.finished && xclip.exit_code == 0 ? QString::fromUtf8(xclip.out) : QString();
}

bool press_quick_clean_shortcut() {
  const test::ToolRun xdotool = test::run_tool(
      QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+m")});
  return xdotool.finished && xdotool.exit_code == 0;
}

TEST(QuickCleanShortcut, CleansTheClipboardAndShowsTheReviewInTheWorkspace) {
  QTemporaryDir folder;
  DesktopApp app(make_app_context(), make_global_shortcut(),
                 std::make_unique<SettingsFileStore>(folder.filePath(QStringLiteral("qq.ini"))));
  app.shell().main_window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.shell().main_window()));
  // Must come before the key press; the test presses only once and does not retry.
  ASSERT_EQ(app.shell().setup_app(), std::nullopt);

  ASSERT_TRUE(offer_with_xclip(kDirtyText));
  // xclip is a separate process, so the test waits until the app's own clipboard read sees the new
  // text.
  ASSERT_TRUE(test::wait_until([] {
    const auto text = read_clipboard_text();
    return std::holds_alternative<QString>(text) && std::get<QString>(text) == kDirtyText;
  }));
  ASSERT_TRUE(press_quick_clean_shortcut());

  const Workspace& workspace = app.workspace();
  ASSERT_TRUE(test::wait_until(
      [&] { return workspace.window().toast() == u"Clipboard cleaned from shortcut"; }));
  EXPECT_EQ(workspace.window().activeTab(), Tab::Review);
  EXPECT_EQ(QString::fromStdU16String(workspace.cleaning().cleanedText()), kCleanedText);
  EXPECT_EQ(QString::fromStdU16String(workspace.scan().sourceText()), kDirtyText);
  // Read by another process, so this shows what other applications receive when they paste.
  EXPECT_EQ(clipboard_from_xclip(), kCleanedText);
}

TEST(QuickCleanShortcut, TheInstalledAppCleansTheClipboardFromAnotherApplication) {
  QTemporaryDir config;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Points the program at a temporary configuration folder, so the run neither reads nor changes
  // the user's own settings.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  QProcess app;
  app.setProcessEnvironment(environment);
  app.start(QStringLiteral(QQ_APP_PATH), {});
  ASSERT_TRUE(app.waitForStarted());

  ASSERT_TRUE(offer_with_xclip(kDirtyText));
  // The shortcut works once the app has registered it; until then the keys go nowhere.
  EXPECT_TRUE(test::wait_until([&] {
    if (!press_quick_clean_shortcut()) return false;
    // Each round presses the keys anew, then allows 200 ms for the clean before the clipboard is
    // read.
    QTest::qWait(200);
    return clipboard_from_xclip() == kCleanedText;
  }));
  // The app keeps its settings under the user's configuration folder.
  EXPECT_TRUE(QFile::exists(config.filePath(QStringLiteral("QuietQuill/QuietQuill.ini"))));
  // The checks since the clipboard offer are EXPECTs, so a failed one still reaches this request
  // to quit.
  app.terminate();
  app.waitForFinished();
}

}  // namespace
}  // namespace qq
