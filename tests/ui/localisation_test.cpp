#include <gtest/gtest.h>

#include <set>

#include "engine/thorough/thorough_catalogue.h"
#include "ui/localisation.h"

namespace qq::test {
namespace {

struct LookupCase {
  Language language;
  std::u16string_view english;
  std::u16string_view shown;
};

TEST(Localisation, LookupShowsTheTableThePatternsOrTheEnglishText) {
  const LookupCase cases[] = {
      // English is shown as written, patterns and keys included.
      {Language::En, u"Wechat Work Id", u"Wechat Work Id"},
      {Language::En, u"3 active mappings.", u"3 active mappings."},
      // Rows keyed by exact text; case makes separate keys.
      {Language::Zh, u"Wechat Work Id", u"企业微信"},
      {Language::Zh, u"Private key", u"私钥"},
      {Language::Zh, u"Private Key", u"私钥"},
      {Language::Zh, u"private key", u"private key"},
      {Language::Zh, u"high risk", u"高风险"},
      {Language::Zh, u"Clipboard cleaned from shortcut", u"已通过全局快捷键清理剪贴板"},
      {Language::Zh, u"Local-only mode is enabled.", u"仅本地模式已启用。"},
      {Language::Zh, u"Local-only mode is enabled", u"Local-only mode is enabled"},
      // Counted readiness details, singular and plural chosen independently.
      {Language::Zh, u"3 active mappings.", u"3 条当前映射。"},
      {Language::Zh, u"1 active mapping.", u"1 条当前映射。"},
      {Language::Zh, u"0012 active mappings.", u"0012 条当前映射。"},
      {Language::Zh, u"1 high-risk detection is disabled.", u"1 个高风险检测项已被禁用。"},
      {Language::Zh, u"2 high-risk detections are disabled.", u"2 个高风险检测项已被禁用。"},
      {Language::Zh, u"1 high-risk detections is disabled.", u"1 个高风险检测项已被禁用。"},
      {Language::Zh, u"5 high-risk detection are disabled.", u"5 个高风险检测项已被禁用。"},
      // Near misses stay English.
      {Language::Zh, u"3 active mappings", u"3 active mappings"},
      {Language::Zh, u"x active mappings.", u"x active mappings."},
      {Language::Zh, u" 3 active mappings.", u" 3 active mappings."},
      {Language::Zh, u"3 active mappingss.", u"3 active mappingss."},
      {Language::Zh, u"3 active mappings.!", u"3 active mappings.!"},
      {Language::Zh, u"-3 active mappings.", u"-3 active mappings."},
      {Language::Zh, u"３ active mappings.", u"３ active mappings."},
      {Language::Zh, u"2 high-risk detections were disabled.",
       u"2 high-risk detections were disabled."},
      {Language::Zh, u"2 high-risk detections are disabled",
       u"2 high-risk detections are disabled"},
      {Language::Zh, u" active mappings.", u" active mappings."},
      // Keys without a row show through.
      {Language::Zh, u"JWT", u"JWT"},
      {Language::Zh, u"SSN", u"SSN"},
      {Language::Zh, u"IBAN", u"IBAN"},
      {Language::Zh, u"URL", u"URL"},
      {Language::Zh, u"QQ", u"QQ"},
      {Language::Zh, u"Manual mark", u"Manual mark"},
      {Language::Zh, u"Custom rule", u"Custom rule"},
      {Language::Zh, u"", u""},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(translate(c.language, c.english), c.shown)
        << "english: " << std::string(c.english.begin(), c.english.end());
  }
}

TEST(Localisation, TableHasOneNonEmptyRowPerKeyAndEndsSentencesTheChineseWay) {
  const auto table = chineseTable();
  EXPECT_EQ(table.size(), 251u);
  std::set<std::u16string_view> keys;
  for (const TranslationEntry& entry : table) {
    const std::string key(entry.english.begin(), entry.english.end());
    EXPECT_TRUE(keys.insert(entry.english).second) << "duplicate key " << key;
    EXPECT_FALSE(entry.chinese.empty()) << key;
    EXPECT_EQ(translate(Language::Zh, entry.english), entry.chinese) << key;
    if (entry.english.ends_with(u".") && !entry.english.ends_with(u"...")) {
      EXPECT_TRUE(entry.chinese.ends_with(u"。")) << key;
    }
  }
}

}  // namespace
}  // namespace qq::test

namespace qq::test {
namespace {

// Every label a thorough finding can carry is shown in Chinese, and the added table neither
// repeats nor overrides a key of the base table.
TEST(Localisation, ThoroughLabelsAndSwitchesHaveChineseTexts) {
  for (const ThoroughDetector& detector : thoroughDetectors()) {
    const std::string label(detector.label.begin(), detector.label.end());
    EXPECT_NE(translate(Language::Zh, detector.label), detector.label) << label;
  }
  for (std::u16string_view text :
       {std::u16string_view(u"Thorough"), std::u16string_view(u"Thorough detection"),
        kThoroughDetectionTip})
    EXPECT_NE(translate(Language::Zh, text), text);
  std::set<std::u16string_view> keys;
  for (const TranslationEntry& entry : chineseTable()) keys.insert(entry.english);
  for (const TranslationEntry& entry : chineseOptionsTable()) {
    const std::string key(entry.english.begin(), entry.english.end());
    EXPECT_TRUE(keys.insert(entry.english).second) << "repeated key " << key;
  }
}

}  // namespace
}  // namespace qq::test
