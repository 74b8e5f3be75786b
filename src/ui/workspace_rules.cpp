/*
 * Hands rule edits to the rules model and moves rules to and from backup files. An import is read
 * and parsed through work_.run, then added and counted in the second function; an export goes
 * through exportTextFile.
 */
#include "engine/utf.h"
#include "import/limits.h"
#include "import/read_file.h"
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
  // The tab changes only when the model took up the edit.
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
        const Result<std::string> bytes = readFileBytes(localFilePath(path), kMaxTextFileBytes);
        // A file that cannot be read gets the general message, not the reader's.
        if (!bytes.ok())
          return Result<std::vector<CustomRule>>::failure(bytes.error().kind, u"Import failed");
        return parseRulesBackup(utf8ToUtf16(bytes.value(), /*dropBom=*/true));
      },
      [this](Result<std::vector<CustomRule>> parsed) {
        if (!parsed.ok()) {
          // The parser's own reason is shown as it is, untranslated.
          showToast(parsed.message());
          return;
        }
        // Counted before the next line moves the rules away, since the success message needs the
        // number.
        const std::size_t imported = parsed.value().size();
        const Status stored = rules_.addImported(std::move(parsed.value()));
        // The tab opens even when storing was refused; only the message depends on that.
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
  // The serialized rules go through the same private write as the other exports.
  exportTextFile(serializeRulesBackup(rules_.list()), QStringLiteral("quietquill-rules.json"),
                 QStringLiteral("application/json"));
}

}  // namespace qq
