#include "ui/messages.h"

namespace qq {

namespace {

std::u16string decimal(std::size_t n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

std::u16string join(std::u16string_view a, std::u16string_view b, std::u16string_view c = {}) {
  std::u16string s(a);
  s += b;
  s += c;
  return s;
}

}  // namespace

std::u16string fileLoadedMessage(Language language, std::u16string_view name) {
  return language == Language::Zh ? join(u"已加载 ", name) : join(name, u" loaded");
}

std::u16string textExtractedMessage(Language language, std::u16string_view name) {
  return language == Language::Zh ? join(name, u" 已提取文本") : join(name, u" text extracted");
}

std::u16string batchLoadedMessage(Language language, std::size_t loaded, std::size_t failed) {
  const std::u16string n = decimal(loaded);
  if (language == Language::Zh) {
    const std::u16string base = join(u"已加载 ", n, u" 个文件");
    return failed == 0 ? base : join(base, u"，", join(decimal(failed), u" 个失败"));
  }
  const std::u16string base = join(n, u" files loaded");
  return failed == 0 ? base : join(base, u", ", join(decimal(failed), u" failed"));
}

std::u16string batchProcessedMessage(Language language, std::size_t processed) {
  const std::u16string n = decimal(processed);
  return language == Language::Zh ? join(u"已处理 ", n, u" 个文件") : join(n, u" files processed");
}

std::u16string rulesImportedMessage(Language language, std::size_t imported) {
  const std::u16string n = decimal(imported);
  return language == Language::Zh ? join(u"已导入 ", n, u" 条规则") : join(n, u" rules imported");
}

std::u16string ruleMatchCountText(Language language, std::size_t matches) {
  return join(decimal(matches), language == Language::Zh ? u" 个匹配" : u" matches");
}

std::u16string highRiskBadgeText(Language language, std::size_t highRisk) {
  return join(decimal(highRisk), language == Language::Zh ? u" 高" : u" high");
}

}  // namespace qq
