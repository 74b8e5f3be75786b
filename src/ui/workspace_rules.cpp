#include <algorithm>

#include "engine/custom_rules.h"
#include "engine/make_id.h"
#include "engine/utf.h"
#include "engine/whitespace.h"
#include "import/limits.h"
#include "import/read_file.h"
#include "storage/rules_backup.h"
#include "ui/file_reading.h"
#include "ui/messages.h"
#include "ui/workspace.h"

namespace qq {

namespace {

auto findRule(std::vector<CustomRule>& rules, const std::u16string& id) {
  return std::find_if(rules.begin(), rules.end(), [&](const CustomRule& r) { return r.id == id; });
}

}  // namespace

void Workspace::setDraft(CustomRule draft) {
  state_.draft = std::move(draft);
  refresh();
}

void Workspace::saveDraftRule() {
  CustomRule& draft = state_.draft;
  if (isBlank(draft.name) || isBlank(draft.pattern)) {
    showToast(u"Name and pattern required");
  } else if (!validateRule(draft).ok()) {
    showToast(u"Fix regex pattern");
  } else {
    const auto edited =
        state_.editingRuleId ? findRule(state_.rules, *state_.editingRuleId) : state_.rules.end();
    if (edited != state_.rules.end()) {
      draft.id = edited->id;
      *edited = draft;
      showToast(u"Rule updated");
    } else {
      draft.id = makeId(u"rule");
      state_.rules.push_back(draft);
      showToast(u"Rule added");
    }
    state_.editingRuleId.reset();
    state_.draft = newRule();
  }
  refresh();
}

void Workspace::editRule(const std::u16string& ruleId) {
  const auto rule = findRule(state_.rules, ruleId);
  if (rule != state_.rules.end()) {
    state_.draft = *rule;
    state_.editingRuleId = ruleId;
    state_.activeTab = Tab::Rules;
  }
  refresh();
}

void Workspace::cancelRuleEdit() {
  state_.draft = newRule();
  state_.editingRuleId.reset();
  refresh();
}

void Workspace::toggleRule(const std::u16string& ruleId) {
  const auto rule = findRule(state_.rules, ruleId);
  if (rule != state_.rules.end()) rule->enabled = !rule->enabled;
  refresh();
}

void Workspace::removeRule(const std::u16string& ruleId) {
  const auto rule = findRule(state_.rules, ruleId);
  if (rule != state_.rules.end()) state_.rules.erase(rule);
  if (state_.editingRuleId == ruleId) {
    state_.draft = newRule();
    state_.editingRuleId.reset();
  }
  refresh();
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
          refresh();
          return;
        }
        // Identifiers from a file never reach the list, so importing twice cannot collide.
        for (CustomRule& rule : parsed.value()) {
          rule.id = makeId(u"rule");
          state_.rules.push_back(std::move(rule));
        }
        state_.activeTab = Tab::Rules;
        showToast(rulesImportedMessage(state_.language, parsed.value().size()));
        refresh();
      });
}

void Workspace::exportRulesFile() {
  if (state_.rules.empty()) {
    showToast(u"No rules to export");
    refresh();
    return;
  }
  exportTextFile(serializeRulesBackup(state_.rules), QStringLiteral("quietquill-rules.json"),
                 QStringLiteral("application/json"));
}

}  // namespace qq
