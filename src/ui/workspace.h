#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include "engine/entity.h"
#include "engine/records_json.h"
#include "engine/scan_options.h"
#include "storage/key_value_store.h"
#include "storage/saved_session.h"
#include "ui/background.h"
#include "ui/derivation.h"
#include "ui/platform.h"
#include "ui/workspace_state.h"

namespace qq {

enum class SettingField {
  ReadablePlaceholders,
  SaveHistory,
  AutoClearMapping,
  LocalOnlyMode,
  ThoroughDetection
};
enum class ReportFormat { JsonFile, MarkdownFile };

// The model behind the window: owns every piece of state, recomputes the derived values and
// runs every action. Views read state() and derived() after each changed() and call actions;
// every outcome is reported through state().toast.
class Workspace : public QObject {
  Q_OBJECT

 public:
  struct Options {
    std::chrono::milliseconds scanDelay{520};
    std::chrono::milliseconds toastDuration{2400};
  };

  // Reads language, settings and rules from the store and writes them back at once.
  Workspace(KeyValueStore& store, WorkspacePlatform& platform, Options options,
            QObject* parent = nullptr);
  Workspace(KeyValueStore& store, WorkspacePlatform& platform)
      : Workspace(store, platform, Options{}) {}
  ~Workspace() override;

  const WorkspaceState& state() const { return state_; }
  const Derivation& derived() const { return derived_; }
  bool scanIsCurrent() const { return derived_.scanIsCurrent(); }
  // "Auto scan", "Manual scan" or "Large manual scan" for the source's length.
  std::u16string_view scanModeLabel() const;
  std::u16string selectedText() const;
  // The language tag the window announces: "zh-CN" or "en".
  std::u16string_view documentLanguage() const;
  // True while work runs off this thread whose result will change the state.
  bool busy() const;

  // Source pane.
  void loadSource(std::u16string text, std::u16string message = {});
  void editSource(std::u16string text);
  void runScan(bool withToast);
  void loadSample();
  void pasteFromClipboard();
  // The first chosen or dropped file; views pass nothing else.
  void importSourceFile(const QString& path);
  void setSelection(TextSelection selection);
  void markSelection();
  void selectEntity(std::optional<std::u16string> entityId);
  void toggleEntity(const std::u16string& entityId);
  void setCategoryEnabled(Category category, bool enabled);

  // Result pane and restore block.
  void cleanAndCopy();
  void copyCleanedText();
  void copyToClipboard(std::u16string text, std::u16string message = u"Copied");
  void editCleanedText(std::u16string text);
  void editAiReply(std::u16string text);
  void restoreReply();
  void copyRestoredText();
  void clearSession();
  // Run for every quick-clean request; `source` is "shortcut" or "menu".
  void quickCleanClipboard(const std::u16string& source);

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
  void changePassphrase(std::u16string passphrase);
  void unlockSavedMapping();
  void clearSavedMapping();
  void clearLocalData();
  void exportPrivacyReport(ReportFormat format);

  // What every scan of the workspace adds to the profile: thorough detection when the user
  // turned it on, phone regions from the system locale and the settings.
  ScanOptions scanOptions() const;

  // The window is closing: the saved session goes unless the user keeps it.
  void unload();

 signals:
  void changed();

 private:
  struct DetectionKey {
    bool active = false;
    std::u16string text;
    Profile profile = Profile::Developer;
    std::vector<CustomRule> rules;
    std::vector<ManualMark> marks;
    ScanOptions options;
  };
  struct AutoScanKey {
    std::u16string source;
    std::vector<CustomRule> rules;
    std::vector<ManualMark> marks;
    Profile profile = Profile::Developer;
    bool scanIsCurrent = false;
  };

  // Brings derived values, scan state and storage up to date and tells the views.
  void refresh();
  void reevaluateAutoScan();
  void reconcileDetections();
  void startDetectionScan();
  void persist();
  void runDeferred();
  // Runs the action again once the detections of the current text have arrived.
  bool deferUntilDetections(void (Workspace::*action)());

  void exportJsonReport();
  void exportMarkdownReport();
  void showToast(std::u16string message);
  // The wall-clock time of a scan as the scan status shows it.
  static std::u16string clockTime();
  void resetPerText();
  void forgetSavedSession();
  void saveAfterClean(SavedSession session, std::function<void(const Result<SessionSaving>&)> then);
  void finishQuickClean(const std::u16string& text, const std::u16string& source, Profile profile,
                        RedactionResult result);
  bool batchJobRunning() const { return state_.batchActivity.has_value(); }
  void reportBatchProgress(std::uint64_t generation, std::size_t done, std::size_t total);

  KeyValueStore& store_;
  WorkspacePlatform& platform_;
  Options options_;
  WorkspaceState state_;
  Derivation derived_;
  RawDetections raw_;
  Json settingsOtherFields_ = Json::object();

  QTimer scanTimer_;
  QTimer toastTimer_;

  std::optional<AutoScanKey> autoScanKey_;
  std::optional<DetectionKey> detectionKey_;
  std::uint64_t detectionGeneration_ = 0;
  bool detectionScanRunning_ = false;
  bool detectionScanWanted_ = false;
  std::vector<void (Workspace::*)()> deferred_;

  std::optional<Language> storedLanguage_;
  std::optional<std::vector<CustomRule>> storedRules_;
  std::optional<Settings> storedSettings_;

  bool quickCleanRunning_ = false;
  // Bumped whenever the saved session is removed, so a save still sealing cannot bring it back.
  std::uint64_t sessionEpoch_ = 0;
  // Bumped when a batch job starts or the batch is cleared; older job results are dropped.
  std::uint64_t batchGeneration_ = 0;

  // The pools outlive the runners, so a job that ends after the runner is gone finds its
  // result dropped; the pools then wait for their threads.
  QThreadPool scanPool_;
  QThreadPool workPool_;
  BackgroundRunner scans_{*this, scanPool_};
  BackgroundRunner work_{*this, workPool_};
};

}  // namespace qq
