/*
 * Tests the clipboard functions against a real X11 selection, with the xclip tool playing the
 * other application. offer_from_xclip puts data there for the code under test to read, and
 * clipboard_out fetches what it wrote, one target at a time. The tests work on the display's one
 * CLIPBOARD selection, so what one step leaves there is the starting state of the next. The timed
 * cases have to keep Qt events running while they wait, or the clearing could not happen.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QElapsedTimer>
#include <QString>

#include "shell/clipboard.h"
#include "wait.h"
#include "x11_probe.h"

namespace qq {
namespace {

// Repeats the line until the text holds at least 3 * 1024 * 1024 UTF-16 units. Its UTF-8 form is
// longer still, as each Chinese character takes three bytes.
QString large_text() {
  QString text;
  const QString line = QStringLiteral("token=abc123 联系人 张三 \U0001F510 line\r\n");
  while (text.size() < 3 * 1024 * 1024) text += line;
  return text;
}

// Another application puts the bytes on the clipboard and keeps serving them.
void offer_from_xclip(test::X11Probe& probe, const QByteArray& bytes, const QString& target) {
  // Taken before xclip starts: with an owner already present, only a changed window proves that
  // xclip has taken over.
  const xcb_window_t previous_owner = probe.selection_owner("CLIPBOARD");
  const test::ToolRun xclip =
      test::run_tool(QStringLiteral("xclip"),
                     {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                      QStringLiteral("-target"), target, QStringLiteral("-in")},
                     bytes);
  ASSERT_TRUE(xclip.finished && xclip.exit_code == 0) << xclip.err.toStdString();
  ASSERT_TRUE(test::wait_until([&] {
    const xcb_window_t owner = probe.selection_owner("CLIPBOARD");
    return owner != XCB_WINDOW_NONE && owner != previous_owner;
  }));
}

TEST(Clipboard, TextCrossesToAndFromOtherApplicationsCharacterForCharacter) {
  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  const QString texts[] = {
      QStringLiteral("first line\r\nsecond line\r\n\r\n"),
      QStringLiteral("  \t leading and trailing blanks \t  \n "),
      QStringLiteral("中文 日本語 한국어 \U0001F600\U0001F510 e\u0301"),
      large_text(),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.left(40).toStdString());
    offer_from_xclip(probe, text.toUtf8(), QStringLiteral("UTF8_STRING"));
    const auto read = read_clipboard_text();
    ASSERT_TRUE(std::holds_alternative<QString>(read))
        << std::get<ShellError>(read).message.toStdString();
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print megabytes of text.
    EXPECT_TRUE(std::get<QString>(read) == text);

    ASSERT_EQ(write_clipboard_text(text), std::nullopt);
    const test::ToolRun xclip = test::run_tool(
        QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-target"),
         QStringLiteral("UTF8_STRING"), QStringLiteral("-out")});
    ASSERT_TRUE(xclip.finished && xclip.exit_code == 0) << xclip.err.toStdString();
    EXPECT_TRUE(xclip.out == text.toUtf8());
  }
}

TEST(Clipboard, ReadFailsWithoutTextAndAWriteReplacesWhateverWasThere) {
  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  // The first read needs a clipboard nobody owns, so a selection left on this display would stop
  // the test here.
  ASSERT_EQ(probe.selection_owner("CLIPBOARD"), xcb_window_t{XCB_WINDOW_NONE});
  EXPECT_TRUE(std::holds_alternative<ShellError>(read_clipboard_text()));

  const QByteArray png = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
      "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
  offer_from_xclip(probe, png, QStringLiteral("image/png"));
  EXPECT_TRUE(std::holds_alternative<ShellError>(read_clipboard_text()));

  ASSERT_EQ(write_clipboard_text(QStringLiteral("cleaned")), std::nullopt);
  // TARGETS lists the formats on offer, which shows that the image is gone and not merely joined
  // by text.
  const test::ToolRun targets = test::run_tool(
      QStringLiteral("xclip"),
      {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-target"),
       QStringLiteral("TARGETS"), QStringLiteral("-out")});
  ASSERT_TRUE(targets.finished && targets.exit_code == 0);
  EXPECT_TRUE(targets.out.contains("UTF8_STRING"));
  EXPECT_FALSE(targets.out.contains("image/png"));
}

QByteArray clipboard_out(const QString& target) {
  const test::ToolRun xclip = test::run_tool(
      QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                QStringLiteral("-target"), target, QStringLiteral("-out")});
  // The marker tells a failed fetch from a successful one with no output.
  return xclip.finished && xclip.exit_code == 0 ? xclip.out : QByteArray("(nothing)");
}

// Serves Qt events for that long, so pending timers fire and the X server is answered.
void serve_events_for(std::chrono::milliseconds time) {
  QElapsedTimer clock;
  clock.start();
  // The condition turns true only once the time has passed; the result of the wait is of no
  // interest.
  test::wait_until([&] { return clock.elapsed() >= time.count(); });
}

TEST(Clipboard, OriginalsAreOfferedConcealedAndCleanedTextIsNot) {
  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  const QString originals = QStringLiteral("Mail jane.doe@example.com, 联系人 张三");
  ASSERT_EQ(write_sensitive_clipboard_text(originals, std::chrono::milliseconds::zero()),
            std::nullopt);
  EXPECT_TRUE(clipboard_out(QStringLiteral("TARGETS")).contains("x-kde-passwordManagerHint"));
  // By KDE's convention the value "secret" asks clipboard managers to keep the text out of their
  // history.
  EXPECT_EQ(clipboard_out(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
  EXPECT_EQ(clipboard_out(QStringLiteral("UTF8_STRING")), originals.toUtf8());

  ASSERT_EQ(write_clipboard_text(QStringLiteral("Mail [EMAIL_1]")), std::nullopt);
  EXPECT_FALSE(clipboard_out(QStringLiteral("TARGETS")).contains("x-kde-passwordManagerHint"));
  EXPECT_EQ(clipboard_out(QStringLiteral("UTF8_STRING")), QByteArray("Mail [EMAIL_1]"));
}

TEST(Clipboard, CopiedOriginalsAreClearedAfterTheDelayUnlessReplacedMeanwhile) {
  using namespace std::chrono_literals;
  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  const QString originals = QStringLiteral("token=abc123 for jane.doe@example.com");

  ASSERT_EQ(write_sensitive_clipboard_text(originals, 150ms), std::nullopt);
  // A cleared clipboard shows up as a failed read, polled here since the exact moment of clearing
  // isn't known.
  EXPECT_TRUE(test::wait_until(
      [] { return std::holds_alternative<ShellError>(read_clipboard_text()); }, 5000));
  EXPECT_EQ(clipboard_out(QStringLiteral("UTF8_STRING")), QByteArray("(nothing)"));

  // Off: the text stays.
  ASSERT_EQ(write_sensitive_clipboard_text(originals, 0ms), std::nullopt);
  // Well past the 150 ms used elsewhere, so a timer of that length started in spite of the zero
  // would have fired.
  serve_events_for(400ms);
  EXPECT_EQ(clipboard_out(QStringLiteral("UTF8_STRING")), originals.toUtf8());

  // The user copied something else in this window.
  ASSERT_EQ(write_sensitive_clipboard_text(originals, 150ms), std::nullopt);
  ASSERT_EQ(write_clipboard_text(QStringLiteral("Mail [EMAIL_1]")), std::nullopt);
  // Runs past the 150 ms of the first write, whose clearing must then leave the newer text alone.
  serve_events_for(400ms);
  EXPECT_EQ(clipboard_out(QStringLiteral("UTF8_STRING")), QByteArray("Mail [EMAIL_1]"));

  // Another application copied the very same text: it is theirs now and stays.
  // The delay leaves the other application time to take the clipboard on a busy machine.
  ASSERT_EQ(write_sensitive_clipboard_text(originals, 1500ms), std::nullopt);
  QElapsedTimer taking;
  taking.start();
  offer_from_xclip(probe, originals.toUtf8(), QStringLiteral("UTF8_STRING"));
  // Had xclip needed 1500 ms or more, the text might have been cleared before it changed hands,
  // and the case would prove nothing.
  ASSERT_LT(taking.elapsed(), 1500);
  // Outlasts the 1500 ms delay. As both texts are equal, only ownership can tell them apart, not a
  // comparison.
  serve_events_for(2000ms);
  EXPECT_EQ(clipboard_out(QStringLiteral("UTF8_STRING")), originals.toUtf8());
}

}  // namespace
}  // namespace qq
