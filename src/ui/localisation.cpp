#include "ui/localisation.h"

#include <optional>
#include <unordered_map>

namespace qq {

namespace {

// Strips `prefix` from the front of `text`; a miss leaves `text` as it was.
bool consume(std::u16string_view& text, std::u16string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// The readiness details that carry a count, "3 active mappings." and
// "1 high-risk detection is disabled.", singular or plural. Only ASCII digits count.
std::optional<std::u16string> countedDetail(std::u16string_view english) {
  std::size_t digits = 0;
  while (digits < english.size() && english[digits] >= u'0' && english[digits] <= u'9') ++digits;
  if (digits == 0) return std::nullopt;
  std::u16string result(english.substr(0, digits));
  std::u16string_view rest = english.substr(digits);
  if (consume(rest, u" active mapping")) {
    consume(rest, u"s");
    if (rest != u".") return std::nullopt;
    return result + u" 条当前映射。";
  }
  if (consume(rest, u" high-risk detection")) {
    consume(rest, u"s");
    if (!consume(rest, u" is") && !consume(rest, u" are")) return std::nullopt;
    if (rest != u" disabled.") return std::nullopt;
    return result + u" 个高风险检测项已被禁用。";
  }
  return std::nullopt;
}

using ChineseMap = std::unordered_map<std::u16string_view, std::u16string_view>;

// Built on first use; the table's views stay valid for the life of the program.
const ChineseMap& chineseByEnglish() {
  static const ChineseMap map = [] {
    ChineseMap byEnglish;
    for (const TranslationEntry& entry : chineseTable())
      byEnglish.emplace(entry.english, entry.chinese);
    for (const TranslationEntry& entry : chineseOptionsTable())
      byEnglish.emplace(entry.english, entry.chinese);
    return byEnglish;
  }();
  return map;
}

}  // namespace

std::u16string translate(Language language, std::u16string_view english) {
  if (language == Language::En) return std::u16string(english);
  if (auto detail = countedDetail(english)) return *std::move(detail);
  const auto& table = chineseByEnglish();
  const auto found = table.find(english);
  return std::u16string(found != table.end() ? found->second : english);
}

}  // namespace qq
