#include <string>

#include "import/limits.h"
#include "ui/clipboard_limit.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using QuickCleanTest = WorkspaceTest;

TEST(ClipboardLimitTest, CountsTheTextAsTheUtf8FileItWouldBe) {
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
  EXPECT_FALSE(ws().busy());
  settle();
  EXPECT_EQ(toast(), u"Clipboard text is too large to clean");
  EXPECT_EQ(platform_.clipboardWrites, 0);
  EXPECT_EQ(platform_.clipboard, huge);
  EXPECT_EQ(ws().scan().sourceText(), kEmailText);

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
  QObject::connect(&ws().scan(), &ScanModel::sourceChanged, look);
  QObject::connect(&ws().cleaning(), &CleaningModel::cleanedTextChanged, look);
  QObject::connect(&ws().conversations(), &ConversationModel::currentChanged, look);

  ws().quickCleanClipboard(QuickCleanSource::Shortcut);
  settle();
  const std::u16string cleaned = ws().cleaning().cleanedText();
  ASSERT_NE(cleaned, kEmailAndKeyText);
  ASSERT_FALSE(clipboardSeen.empty());
  for (const std::u16string& seen : clipboardSeen) EXPECT_EQ(seen, cleaned);
}

}  // namespace
}  // namespace qq::test
