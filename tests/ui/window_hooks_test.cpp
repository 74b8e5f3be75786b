/*
 * Sends simulated key and close events to a plain widget and checks that WindowHooks turns them
 * into workspace actions. Each test builds its own store, platform, workspace and window, attaches
 * the hooks before showing the window, and reads the outcome from the toast, the editor text or
 * the store.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "fake_platform.h"
#include "storage/memory_store.h"
#include "ui/window_hooks.h"
#include "ui/workspace.h"

namespace qq::test {
namespace {

// Both durations are an hour, far longer than a test runs, so neither can elapse midway.
constexpr Workspace::Options kSlowTimers{std::chrono::hours(1), std::chrono::hours(1)};

TEST(WindowHooks, ControlEnterCleansOrRestoresFromAnyControlAndTypesNoLineBreak) {
  MemoryStore store;
  FakePlatform platform;
  Workspace ws(store, platform, kSlowTimers);
  QWidget window;
  auto* editor = new QPlainTextEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(editor);
  WindowHooks hooks(window, ws);
  window.show();
  editor->setFocus();

  QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(ws.window().toast(), u"Nothing to clean");
  ws.editAiReply(u"[EMAIL_1]");
  QTest::keyClick(editor, Qt::Key_Enter, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ws.window().toast(), u"No mapping available");
  EXPECT_EQ(ws.cleaning().restoredText(), u"[EMAIL_1]");
  EXPECT_TRUE(editor->toPlainText().isEmpty());

  // A plain Return must still reach the editor; this also shows the empty text above came from the
  // shortcut being consumed.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("\n"));
}

TEST(WindowHooks, ClosingTheWindowForgetsTheSavedSessionUnlessSavingIsOn) {
  for (const bool saveHistory : {false, true}) {
    SCOPED_TRACE(saveHistory);
    MemoryStore store;
    FakePlatform platform;
    Workspace ws(store, platform, kSlowTimers);
    ws.changeSetting(SettingField::SaveHistory, saveHistory);
    // Stored after the setting change, so that changeSetting cannot be what removes it.
    ASSERT_TRUE(store.set(kLastSessionKey, "envelope"));
    QWidget window;
    WindowHooks hooks(window, ws);
    window.show();
    window.close();
    EXPECT_EQ(store.get(kLastSessionKey).has_value(), saveHistory);
  }
}

}  // namespace
}  // namespace qq::test
