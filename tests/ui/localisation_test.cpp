/*
 * Checks the interface texts in English and Chinese. The fixture tests switch the workspace's
 * language, then compare what sharedText, the message functions and QCoreApplication::translate
 * return with literal expectations. The language must be set before a text is asked for, since
 * these lookups take no language argument. The last test needs no workspace: it reads both
 * translation files and holds their entries against each other and against sharedTextList().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include "engine/detectors.h"
#include "engine/scan.h"
#include "engine/thorough/thorough_catalogue.h"
#include "storage/memory_store.h"
#include "ts_file.h"
#include "ui/messages.h"
#include "ui/shared_text.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

std::string utf8(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// The interface language follows the fixture's workspace, as in the app.
class LocalisationTest : public WorkspaceTest {
 protected:
  // Sets the language on each call because sharedText has no parameter for it. The setting stays
  // in force afterwards, so the cases may switch language in any order.
  QString shown(Language language, std::u16string_view english) {
    ws().setLanguage(language);
    return sharedText(english);
  }
};

struct SharedCase {
  Language language;
  std::u16string_view english;
  std::u16string_view shown;
};

// A miss returns the input, so a Chinese row whose two texts are equal states that no entry
// exists. "Private key" and "Private Key" both give 私钥 while "private key" stays as it is, and
// dropping the full stop from "Local-only mode is enabled." is enough to miss.
TEST_F(LocalisationTest, SharedTextsComeFromTheTranslatorOfTheLanguage) {
  const SharedCase cases[] = {
      // English is shown as written.
      {Language::En, u"Wechat Work Id", u"Wechat Work Id"},
      {Language::En, u"Clipboard cleaned from shortcut", u"Clipboard cleaned from shortcut"},
      // Entries match the exact text; case makes separate entries.
      {Language::Zh, u"Wechat Work Id", u"企业微信"},
      {Language::Zh, u"Private key", u"私钥"},
      {Language::Zh, u"Private Key", u"私钥"},
      {Language::Zh, u"private key", u"private key"},
      {Language::Zh, u"Clipboard cleaned from shortcut", u"已通过全局快捷键清理剪贴板"},
      {Language::Zh, u"Local-only mode is enabled.", u"仅本地模式已启用。"},
      {Language::Zh, u"Local-only mode is enabled", u"Local-only mode is enabled"},
      {Language::Zh, u"Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX",
       u"请使用 TXT、MD、JSON、YAML、LOG、ENV、PDF 或 DOCX"},
      // Texts without an entry, and composed toasts, show through.
      {Language::Zh, u"Manual mark", u"Manual mark"},
      {Language::Zh, u"已加载 notes.txt", u"已加载 notes.txt"},
      {Language::Zh, u"", u""},
  };
  for (const SharedCase& c : cases) {
    EXPECT_EQ(shown(c.language, c.english).toStdU16String(), c.shown) << utf8(c.english);
  }
}

// Near misses are tried in Chinese because there a recognised text visibly changes. They pin down
// the shape: ASCII digits from the first character, then the exact wording to the last. "12" is
// worded but "1234567890" is not, although it would fit a 32-bit int, so a large number can fall
// outside the counted form too.
TEST_F(LocalisationTest, CountedReadinessDetailsAreWordedByTheirCount) {
  const SharedCase cases[] = {
      {Language::En, u"1 active mapping.", u"1 active mapping."},
      {Language::En, u"3 active mappings.", u"3 active mappings."},
      {Language::En, u"1 high-risk detection is disabled.", u"1 high-risk detection is disabled."},
      {Language::En, u"2 high-risk detections are disabled.",
       u"2 high-risk detections are disabled."},
      // The count chooses the form, whichever form the text came in.
      {Language::En, u"1 high-risk detections are disabled.",
       u"1 high-risk detection is disabled."},
      {Language::Zh, u"1 active mapping.", u"1 条当前映射。"},
      {Language::Zh, u"3 active mappings.", u"3 条当前映射。"},
      {Language::Zh, u"1 high-risk detection is disabled.", u"1 个高风险检测项已被禁用。"},
      {Language::Zh, u"12 high-risk detections are disabled.", u"12 个高风险检测项已被禁用。"},
      // Near misses are not counted texts and have no entry.
      {Language::Zh, u"3 active mappings", u"3 active mappings"},
      {Language::Zh, u"x active mappings.", u"x active mappings."},
      {Language::Zh, u" 3 active mappings.", u" 3 active mappings."},
      {Language::Zh, u"-3 active mappings.", u"-3 active mappings."},
      {Language::Zh, u"３ active mappings.", u"３ active mappings."},
      {Language::Zh, u"3 active mappingss.", u"3 active mappingss."},
      {Language::Zh, u"2 high-risk detections were disabled.",
       u"2 high-risk detections were disabled."},
      {Language::Zh, u"1234567890 active mappings.", u"1234567890 active mappings."},
      {Language::Zh, u" active mappings.", u" active mappings."},
  };
  for (const SharedCase& c : cases) {
    EXPECT_EQ(shown(c.language, c.english).toStdU16String(), c.shown) << utf8(c.english);
  }
}

TEST_F(LocalisationTest, CountsReadOneWayInChineseAndSingularOrPluralInEnglish) {
  struct Case {
    Language language;
    // A function rather than a finished string, because the text takes the language in force when
    // it is built; the loop sets the language first and calls this afterwards.
    std::u16string (*message)();
    std::u16string_view shown;
  };
  const Case cases[] = {
      {Language::En, [] { return batchLoadedMessage(1, 0); }, u"1 file loaded"},
      {Language::En, [] { return batchLoadedMessage(2, 0); }, u"2 files loaded"},
      {Language::En, [] { return batchLoadedMessage(3, 1); }, u"3 files loaded, 1 failed"},
      {Language::En, [] { return batchProcessedMessage(1); }, u"1 file processed"},
      {Language::En, [] { return rulesImportedMessage(1); }, u"1 rule imported"},
      {Language::En, [] { return rulesImportedMessage(0); }, u"0 rules imported"},
      {Language::En, [] { return fileLoadedMessage(u"a.txt"); }, u"a.txt loaded"},
      {Language::Zh, [] { return batchLoadedMessage(1, 0); }, u"已加载 1 个文件"},
      {Language::Zh, [] { return batchLoadedMessage(3, 2); }, u"已加载 3 个文件，2 个失败"},
      {Language::Zh, [] { return batchProcessedMessage(2); }, u"已处理 2 个文件"},
      {Language::Zh, [] { return rulesImportedMessage(1); }, u"已导入 1 条规则"},
      {Language::Zh, [] { return textExtractedMessage(u"a.pdf"); }, u"a.pdf 已提取文本"},
      {Language::Zh, [] { return highRiskBadgeText(4); }, u"4 高"},
  };
  for (const Case& c : cases) {
    ws().setLanguage(c.language);
    EXPECT_EQ(c.message(), c.shown) << utf8(c.shown);
  }
  const struct {
    Language language;
    int count;
    const char* shown;
  } matches[] = {{Language::En, 0, "0 matches"},
                 {Language::En, 1, "1 match"},
                 {Language::En, 2, "2 matches"},
                 {Language::Zh, 1, "1 个匹配"},
                 {Language::Zh, 2, "2 个匹配"}};
  for (const auto& m : matches) {
    ws().setLanguage(m.language);
    // The source is the plural "%n matches", so a count of 1 reads "1 match" only through an
    // English translation with its own singular form. The context string must equal the one the
    // entry is filed under, or the lookup returns the source.
    EXPECT_EQ(QCoreApplication::translate("qq::RuleTesterView", "%n matches", nullptr, m.count),
              QString::fromUtf8(m.shown));
  }
}

// Every label a finding can carry and every entity type name is listed for lupdate and
// shown in Chinese; acronyms in capitals ("JWT", "IBAN") read the same in every language.
TEST_F(LocalisationTest, DetectorLabelsAndTypesAreSharedTextsWithChineseTexts) {
  const std::vector<std::string> listed(sharedTextList().begin(), sharedTextList().end());
  // The set drops repeats, so a text listed twice makes it smaller than the vector.
  const std::set<std::string> known(listed.begin(), listed.end());
  EXPECT_EQ(known.size(), listed.size()) << "a text is listed twice";
  std::set<std::u16string> texts;
  for (const Detector& detector : builtInDetectors()) {
    texts.insert(detector.label);
    texts.insert(titleCaseType(detector.type));
  }
  for (const ThoroughDetector& detector : thoroughDetectors())
    texts.insert(std::u16string(detector.label));
  ws().setLanguage(Language::Zh);
  for (const std::u16string& text : texts) {
    // "JWT" is skipped, but a text with a space, digit or small letter is checked. all_of is also
    // true for an empty text, which would be skipped.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; }))
      continue;
    EXPECT_TRUE(known.contains(utf8(text))) << utf8(text);
    // sharedText returns its input on a miss, so a different text proves that a Chinese entry was
    // found.
    EXPECT_NE(sharedText(text).toStdU16String(), text) << utf8(text);
  }
}

TEST(Translations, EveryEntryIsTranslatedChineseInOneFormEnglishInTwo) {
  const std::vector<TsMessage> chinese = readTs(QStringLiteral("quietquill_zh_CN.ts"));
  const std::vector<TsMessage> english = readTs(QStringLiteral("quietquill_en.ts"));
  // The lower bound keeps the loop below from passing without checking anything when the list is
  // empty or cut short.
  EXPECT_GT(chinese.size(), 250u);
  std::map<std::string, std::set<std::string>> sourcesByContext;
  for (const TsMessage& m : chinese) {
    SCOPED_TRACE(m.context + ": " + m.source);
    EXPECT_EQ(m.type, "");
    // ASSERT ends the test here, because the next line indexes forms[0].
    ASSERT_EQ(m.forms.size(), 1u);
    EXPECT_FALSE(m.forms[0].empty());
    sourcesByContext[m.context].insert(m.source);
  }
  std::size_t counted = 0;
  for (const TsMessage& m : english) {
    SCOPED_TRACE(m.context + ": " + m.source);
    EXPECT_TRUE(m.numerus);
    EXPECT_EQ(m.type, "");
    ASSERT_EQ(m.forms.size(), 2u);
    // Counted sources are written in the plural, so the second form repeats the source and the
    // first is left for the singular.
    EXPECT_EQ(m.forms[1], m.source);
    // operator[] adds an empty set for a context the Chinese file lacks, so contains returns false
    // and the check fails without an exception.
    EXPECT_TRUE(sourcesByContext[m.context].contains(m.source));
    counted += chinese.end() != std::find_if(chinese.begin(), chinese.end(), [&](const auto& c) {
                 return c.numerus && c.context == m.context && c.source == m.source;
               });
  }
  EXPECT_EQ(counted, english.size()) << "every counted Chinese text has its English forms";
  for (const char* text : sharedTextList())
    EXPECT_TRUE(sourcesByContext[kSharedTextContext].contains(text)) << text;
}

}  // namespace
}  // namespace qq::test
