/*
 * Tests cleaning the clipboard in one step, and the clipboard rules around it: the size limit, the
 * order of the write and the signals, the way back to a replaced draft, and the handling of copied
 * originals. A quick clean reads platform_.clipboard, works in the background, writes the cleaned
 * text back and then updates the models. Tests set the clipboard, start the clean, call settle()
 * and compare clipboard, source and toast. The fake platform also counts writes and records the
 * clearing delays of sensitive copies.
 */
#include <string>

#include "import/limits.h"
#include "ui/clipboard_limit.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using QuickCleanTest = WorkspaceTest;

TEST(ClipboardLimitTest, CountsTheTextAsTheUtf8FileItWouldBe) {
  // The limit is in UTF-8 bytes, while a u16string counts 16-bit units, so the length alone is not
  // enough. With a limit of 12, six two-byte letters make exactly 12 and pass; 12 / 3 + 1 = 5
  // three-byte letters make 15 and fail.
  const std::size_t limit = kMaxTextFileBytes;
  const struct {
    const char* name;
    std::u16string text;
    bool tooLarge;
  } cases[] = {
      {"ASCII at the limit", std::u16string(limit, u'a'), false},
      {"ASCII one byte over", std::u16string(limit + 1, u'a'), true},
      {"two-byte letters at the limit", std::u16string(limit / 2, u'é'), false},
      {"three-byte letters just over", std::u16string(limit / 3 + 1, u'中'), true},
      {"surrogate pairs count four bytes",
       [&] {
         // Each emoji is two units but four bytes. Counting the halves separately at three bytes
         // each would give six and wrongly refuse a text that just fits.
         std::u16string pairs;
         for (std::size_t i = 0; i < limit / 4; ++i) pairs += u"\U0001F600";
         return pairs;
       }(),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clipboardTextTooLarge(c.text), c.tooLarge);
  }
}

TEST_F(QuickCleanTest, AClipboardOverTheTextFileLimitIsRefusedAndLeftAsItIs) {
  typeAndScan(std::u16string(kEmailText));
  const std::u16string huge = std::u16string(kMaxTextFileBytes + 1, u'x');
  platform_.clipboard = huge;

  ws().quickCleanClipboard(QuickCleanSource::Shortcut);
  // Checked before settle(): the refusal comes at once, without starting background work.
  EXPECT_FALSE(ws().busy());
  settle();
  EXPECT_EQ(toast(), u"Clipboard text is too large to clean");
  EXPECT_EQ(platform_.clipboardWrites, 0);
  EXPECT_EQ(platform_.clipboard, huge);
  EXPECT_EQ(ws().scan().sourceText(), kEmailText);

  // Pasting has the same limit but its own message, and it leaves the source alone too.
  ws().pasteFromClipboard();
  EXPECT_EQ(toast(), u"Clipboard text is too large to load");
  EXPECT_EQ(ws().scan().sourceText(), kEmailText);

  // The refusal ends the request: the next one runs.
  platform_.clipboard = std::u16string(kEmailAndKeyText);
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  EXPECT_EQ(toast(), u"Clipboard cleaned from menu");
}

TEST_F(QuickCleanTest, TheCleanedTextIsOnTheClipboardBeforeAnyViewHearsOfTheResult) {
  platform_.clipboard = std::u16string(kEmailAndKeyText);
  std::vector<std::u16string> clipboardSeen;
  const auto look = [&] { clipboardSeen.push_back(platform_.clipboard.value_or(u"")); };
  // The new source arrives with its detections, so the text is drawn once, not scanned again.
  bool detectionsCameWithTheSource = false;
  // Records the state at the moment of the signal. Both findings, the address and the key, must be
  // there and the work finished, or a view would draw the text once without them.
  QObject::connect(&ws().scan(), &ScanModel::sourceChanged, [&] {
    detectionsCameWithTheSource =
        ws().scan().detectionsReady() && ws().scan().entities().size() == 2 && !ws().busy();
  });
  QObject::connect(&ws().scan(), &ScanModel::sourceChanged, look);
  QObject::connect(&ws().cleaning(), &CleaningModel::cleanedTextChanged, look);
  QObject::connect(&ws().conversations(), &ConversationModel::currentChanged, look);

  ws().quickCleanClipboard(QuickCleanSource::Shortcut);
  settle();
  const std::u16string cleaned = ws().cleaning().cleanedText();
  // Without these two checks the loop below could pass with nothing cleaned or no signal received.
  ASSERT_NE(cleaned, kEmailAndKeyText);
  ASSERT_FALSE(clipboardSeen.empty());
  // A listener that saw the raw text would mean the models changed before the clipboard was
  // written.
  for (const std::u16string& seen : clipboardSeen) EXPECT_EQ(seen, cleaned);
  EXPECT_TRUE(detectionsCameWithTheSource);
}

TEST_F(QuickCleanTest, TheToastOffersTheReplacedDraftBackUntilAnotherTextIsLoaded) {
  ws().editSource(u"my draft");
  platform_.clipboard = std::u16string(kEmailText);
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  EXPECT_EQ(ws().window().toastAction(), ToastAction::RestorePreviousText);
  ws().restoreTextBeforeQuickClean();
  EXPECT_EQ(ws().scan().sourceText(), u"my draft");
  EXPECT_EQ(toast(), u"Previous text restored");
  // The offer is good for one use and goes once the draft is back.
  EXPECT_EQ(ws().window().toastAction(), ToastAction::None);

  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  // Loading another text withdraws the offer, so the restore after it must not bring the draft
  // back.
  ws().loadSample();
  ws().restoreTextBeforeQuickClean();
  EXPECT_NE(ws().scan().sourceText(), u"my draft");
}

// Restored output holds original values: it is copied concealed and cleared after the user's
// delay. Cleaned text holds none and is copied as it always was.
TEST_F(QuickCleanTest, OnlyCopiesOfOriginalsAreConcealedAndCleared) {
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  settle();
  ws().copyCleanedText();
  platform_.clipboard = std::u16string(kEmailText);
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  // Three ways of copying cleaned text have run by now: clean and copy, copy again, and quick
  // clean. None asked for a sensitive copy.
  EXPECT_TRUE(platform_.sensitiveClearDelays.empty());

  // Using the cleaned text as the reply makes the restored text equal to the original, which is
  // easy to compare.
  ws().editAiReply(ws().cleaning().cleanedText());
  ws().restoreReply();
  ws().copyRestoredText();
  EXPECT_EQ(toast(), u"Restored text copied");
  EXPECT_EQ(platform_.clipboard, kEmailText);
  ws().changeClearCopiedOriginalsAfter(std::chrono::seconds(0));
  ws().copyRestoredText();
  // The first copy used the default of 30 seconds; the second passes the chosen zero on to the
  // platform as it is.
  EXPECT_EQ(platform_.sensitiveClearDelays,
            (std::vector<std::chrono::milliseconds>{30s, std::chrono::milliseconds(0)}));

  // The choice is kept for the next start.
  open();
  EXPECT_EQ(ws().privacy().settings().clearCopiedOriginalsAfter, std::chrono::seconds(0));
  platform_.clipboardWritable = false;
  ws().copyRestoredText();
  EXPECT_EQ(toast(), u"Clipboard unavailable");
}

}  // namespace
}  // namespace qq::test
