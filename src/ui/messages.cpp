#include "ui/messages.h"

#include "engine/decimal_text.h"

namespace qq {

namespace {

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
  const std::u16string n = decimalText(loaded);
  if (language == Language::Zh) {
    const std::u16string base = join(u"已加载 ", n, u" 个文件");
    return failed == 0 ? base : join(base, u"，", join(decimalText(failed), u" 个失败"));
  }
  const std::u16string base = join(n, u" files loaded");
  return failed == 0 ? base : join(base, u", ", join(decimalText(failed), u" failed"));
}

std::u16string batchProcessedMessage(Language language, std::size_t processed) {
  const std::u16string n = decimalText(processed);
  return language == Language::Zh ? join(u"已处理 ", n, u" 个文件") : join(n, u" files processed");
}

std::u16string rulesImportedMessage(Language language, std::size_t imported) {
  const std::u16string n = decimalText(imported);
  return language == Language::Zh ? join(u"已导入 ", n, u" 条规则") : join(n, u" rules imported");
}

std::u16string ruleMatchCountText(Language language, std::size_t matches) {
  return join(decimalText(matches), language == Language::Zh ? u" 个匹配" : u" matches");
}

std::u16string highRiskBadgeText(Language language, std::size_t highRisk) {
  return join(decimalText(highRisk), language == Language::Zh ? u" 高" : u" high");
}

std::u16string exportReadyMessage(Language language, std::u16string_view path) {
  return language == Language::Zh ? join(u"已导出到 ", path) : join(u"Exported to ", path);
}

std::u16string savedAtText(Language language, std::u16string_view clockTime) {
  return language == Language::Zh ? join(u"上次保存于 ", clockTime)
                                  : join(u"Last saved at ", clockTime);
}

std::u16string_view exportFailedMessage(Language language) {
  return language == Language::Zh ? u"导出失败" : u"Export failed";
}

std::u16string_view sourcePlaceholder(Language language) {
  return language == Language::Zh ? u"粘贴邮件、日志、提示词、配置、简历、合同..."
                                  : u"Paste emails, logs, prompts, configs, resumes, contracts...";
}

std::u16string_view cleanedPromptPlaceholder(Language language) {
  return language == Language::Zh ? u"[EMAIL_1]、[SECRET_1] 和其他占位符会出现在这里。"
                                  : u"[EMAIL_1], [SECRET_1], and other placeholders appear here.";
}

std::u16string_view ruleNamePlaceholder(Language language) {
  return language == Language::Zh ? u"客户名称" : u"Client name";
}

}  // namespace qq
