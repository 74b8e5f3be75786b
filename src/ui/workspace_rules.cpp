#include "engine/utf.h"
#include "import/limits.h"
#include "storage/rules_backup.h"
#include "ui/file_reading.h"
#include "ui/messages.h"
#include "ui/workspace.h"

namespace qq {

void Workspace::setDraft(CustomRule draft) {
  rules_.setDraft(std::move(draft));
}

void Workspace::saveDraftRule() {
  showToast(rules_.saveDraft());
}

void Workspace::editRule(const std::u16string& ruleId) {
  if (rules_.edit(ruleId)) window_.setActiveTab(Tab::Rules);
}

void Workspace::cancelRuleEdit() {
  rules_.cancelEdit();
}

void Workspace::toggleRule(const std::u16string& ruleId) {
  reportRefusal(rules_.toggle(ruleId), kRulesNotSavedMessage);
}

void Workspace::removeRule(const std::u16string& ruleId) {
  reportRefusal(rules_.remove(ruleId), kRulesNotSavedMessage);
}

void Workspace::importRulesFile(const QString& path) {
  work_.run(
      [path](const auto&) {
        using Parsed = Result<std::vector<CustomRule>>;
        const std::optional<std::string> bytes = readLocalFile(path, kMaxTextFileBytes);
        if (!bytes) return Parsed::failure({});
        return parseRulesBackup(utf8ToUtf16(*bytes, /*dropBom=*/true));
      },
      [this](Result<std::vector<CustomRule>> parsed) {
        if (!parsed.ok()) {
          // The reader's own reason is shown as it is, untranslated.
          showToast(parsed.error().empty() ? u"Import failed" : parsed.error());
          return;
        }
        const std::size_t imported = parsed.value().size();
        const WriteResult stored = rules_.addImported(std::move(parsed.value()));
        window_.setActiveTab(Tab::Rules);
        if (!reportRefusal(stored, kRulesNotSavedMessage))
          showToast(rulesImportedMessage(imported));
      });
}

void Workspace::exportRulesFile() {
  if (rules_.list().empty()) {
    showToast(u"No rules to export");
    return;
  }
  exportTextFile(serializeRulesBackup(rules_.list()), QStringLiteral("quietquill-rules.json"),
                 QStringLiteral("application/json"));
}

}  // namespace qq
