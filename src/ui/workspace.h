#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "engine/entity.h"
#include "engine/result.h"
#include "import/cancel_token.h"
#include "storage/crypto_self_check.h"
#include "storage/key_value_store.h"
#include "storage/saved_session.h"
#include "ui/background.h"
#include "ui/batch_model.h"
#include "ui/cleaning_model.h"
#include "ui/conversation_model.h"
#include "ui/platform.h"
#include "ui/privacy_model.h"
#include "ui/quick_clean_source.h"
#include "ui/rules_model.h"
#include "ui/scan_model.h"
#include "ui/window_model.h"
#include "ui/worker_pool.h"
#include "ui/workspace_state.h"

namespace qq {

enum class ReportFormat { JsonFile, MarkdownFile };

// The window's models wired together, and the actions the views call. Each model owns one
// feature's state and tells its listeners what changed; the workspace feeds the scan the
// rules and settings it depends on, runs actions that span features, does the slow work
// (crypto, extraction, batches) off the interface thread and reports each outcome as a toast.
class Workspace : public QObject {
  Q_OBJECT

 public:
  struct Options {
    std::chrono::milliseconds scanDelay{520};
    std::chrono::milliseconds toastDuration{2400};
    // Run once at start; when it fails, the mapping is never saved in this run.
    Status (*sessionCryptoCheck)() = checkSessionCrypto;
  };

  // Reads language, settings and rules from the store and writes them back at once.
  Workspace(KeyValueStore& store, WorkspacePlatform& platform, Options options,
            QObject* parent = nullptr);
  Workspace(KeyValueStore& store, WorkspacePlatform& platform)
      : Workspace(store, platform, Options{}) {}
  ~Workspace() override;

  const ScanModel& scan() const { return scan_; }
  const CleaningModel& cleaning() const { return cleaning_; }
  const ConversationModel& conversations() const { return conversations_; }
  const RulesModel& rules() const { return rules_; }
  const BatchModel& batch() const { return batch_; }
  const PrivacyModel& privacy() const { return privacy_; }
  const WindowModel& window() const { return window_; }
  // True while work runs off this thread whose result will change a model.
  bool busy() const;

  // Source pane.
  void loadSource(std::u16string text, std::u16string message = {});
  void editSource(std::u16string text);
  void runScan(bool withToast);
  void loadSample();
  void pasteFromClipboard();
  // The first chosen or dropped file; views pass nothing else.
  void importSourceFile(const QString& path);
  // Stops the file imports running now, the source's and the Files tab's; a PDF being read is
  // dropped at once.
  void cancelImports();
  void setSelection(TextSelection selection);
  void markSelection();
  void selectEntity(std::optional<std::u16string> entityId);
  void toggleEntity(const std::u16string& entityId);
  void setCategoryEnabled(Category category, bool enabled);

  // Result pane and restore block.
  void cleanAndCopy();
  void copyCleanedText();
  void copyToClipboard(std::u16string text, std::u16string message = u"Copied");
  // The same for text holding original values: concealed, and cleared after the user's delay.
  void copyOriginalsToClipboard(std::u16string text, std::u16string message);
  void editCleanedText(std::u16string text);
  void editAiReply(std::u16string text);
  void restoreReply();
  void copyRestoredText();
  // Part of the restored text, copied from its view (Ctrl+C or the context menu).
  void copyRestoredSelection(std::u16string selection);
  void clearSession();
  // Run for every quick-clean request.
  void quickCleanClipboard(QuickCleanSource source);
  // Puts back the source text the last quick clean replaced (the quick-clean toast's button).
  void restoreTextBeforeQuickClean();

  // Conversations. A switch to another mapping drops the cleaned text and the restored output,
  // which belong to the mapping they were made with; the source and the reply stay.
  void startConversation();
  void switchConversation(const std::u16string& id);
  void renameConversation(const std::u16string& id, std::u16string name);
  void deleteConversation(const std::u16string& id);

  // Exports: a blank text is refused, anything else is offered under the file name.
  void exportTextFile(std::u16string text, const QString& fileName,
                      const QString& mediaType = QStringLiteral("text/plain"));
  void exportCleanedText();
  void exportRestoredText();
  void exportMappings();

  // Navigation and switches.
  void setActiveTab(Tab tab);
  void setProfile(Profile profile);
  void setLanguage(Language language);

  // Rules tab.
  void setDraft(CustomRule draft);
  void saveDraftRule();
  void editRule(const std::u16string& ruleId);
  void cancelRuleEdit();
  void toggleRule(const std::u16string& ruleId);
  void removeRule(const std::u16string& ruleId);
  void importRulesFile(const QString& path);
  void exportRulesFile();

  // Files tab. One batch job runs at a time; Add Files and Process wait for it to end.
  void addBatchFiles(const QStringList& paths);
  void processBatch();
  void exportBatch();
  void clearBatch();
  void openBatchResult(const std::u16string& fileId);

  // Mapping and Privacy tabs, report card.
  void clearMappings();
  void changeSetting(SettingField field, bool value);
  void changeClearCopiedOriginalsAfter(std::chrono::seconds delay);
  void changePassphrase(std::u16string passphrase);
  void unlockSavedMapping();
  void clearSavedMapping();
  void clearLocalData();
  void exportPrivacyReport(ReportFormat format);

  // The window is closing: the saved session goes unless the user keeps it.
  void unload();

 private:
  // Runs the action again once the detections of the current text have arrived.
  bool deferUntilDetections(void (Workspace::*action)());
  void runDeferred();
  void exportJsonReport();
  void exportMarkdownReport();
  void showToast(std::u16string message, ToastAction action = ToastAction::None);
  // Asks the user before deleting; the texts are English and shown translated.
  bool confirmed(std::u16string_view question, std::u16string_view detail,
                 std::u16string_view action);
  // Shows the refusal when the store refused a write; true then.
  bool reportRefusal(Status result, std::u16string_view refusal);
  // A new text in the source: everything cleaned or restored from the old one goes.
  void replaceSource(std::u16string text);
  // The same with the text's scan already done, as a quick clean has it.
  void replaceSource(std::u16string text, ScanOutcome scan, const ScanInputs& used);
  // Seals the conversations with the cleaned text into the stored session when the user keeps
  // one, then tells `then` how the save went.
  void saveAfterClean(std::function<void(const Result<SessionSaving>&)> then);
  // After a conversation changed without a clean: the stored copy follows when this run
  // already saved or unlocked it and the passphrase is at hand.
  void keepSavedConversationsCurrent();
  void afterCurrentConversationMoved();
  // A quick clean's result as it comes back from the background.
  struct QuickCleaned {
    std::u16string text;
    ScanOutcome scan;
    ScanInputs inputs;
    // The detections with the user's choices, and the text cleaned with them.
    std::vector<Entity> entities;
    RedactionResult result;
    std::uint64_t mappingRevision = 0;
    QuickCleanSource source = QuickCleanSource::Menu;
  };
  void finishQuickClean(QuickCleaned cleaned);

  KeyValueStore& store_;
  WorkspacePlatform& platform_;
  // One scan at a time keeps a second core free; newer requests wait and replace each other.
  // The pools outlive the models and runners, so a job that ends after its runner is gone
  // finds its result dropped; their destruction never waits, so quitting never waits either.
  WorkerPool scanPool_{1};
  WorkerPool workPool_{2};
  WindowModel window_;
  PrivacyModel privacy_;
  RulesModel rules_;
  ScanModel scan_;
  ConversationModel conversations_;
  CleaningModel cleaning_;
  BatchModel batch_;
  BackgroundRunner work_{*this, workPool_};
  // Shared by the imports started since the last cancel; cancelling sets it and starts anew.
  std::shared_ptr<CancelToken> importCancel_ = std::make_shared<CancelToken>();

  std::vector<void (Workspace::*)()> deferred_;
  bool quickCleanRunning_ = false;
  // The start-up check of the session's crypto passed.
  bool sessionCryptoWorks_ = true;
  // The source text the last quick clean replaced, when there was one.
  std::optional<std::u16string> textBeforeQuickClean_;
  // The saved-session epoch in which this run saved or unlocked the stored conversations; while
  // it lasts the stored copy is this run's and may follow every change.
  std::optional<std::uint64_t> ourSessionEpoch_;
  // The user typed into the source since it was last loaded, so loading over it asks first.
  bool sourceEdited_ = false;
};

}  // namespace qq
