#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/batch.h"
#include "engine/entity.h"

namespace qq {

enum class Language { En, Zh };
enum class ScanState { Idle, Pending, Current, Stale };
enum class Tab { Detections, Review, Rules, Files, Mapping, Privacy };

// "en", "zh"; "idle", "pending", "current", "stale"; "detections" ... "privacy".
std::u16string_view languageName(Language language);
std::u16string_view scanStateName(ScanState state);
std::u16string_view tabName(Tab tab);

struct TextSelection {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const TextSelection&) const = default;
};

// Long batch runs report how far they are; absent while nothing runs.
struct BatchActivity {
  enum class Kind { Loading, Processing };
  Kind kind = Kind::Loading;
  std::size_t done = 0;
  std::size_t total = 0;
  bool operator==(const BatchActivity&) const = default;
};

// Everything the window shows, owned by the workspace. Only the language, the rules and the
// settings reach storage, besides the encrypted saved session.
struct WorkspaceState {
  Language language = Language::En;
  std::u16string sourceText;
  std::u16string scannedText;
  ScanState scanState = ScanState::Idle;
  std::optional<std::u16string> lastScanTime;
  Profile profile = Profile::Developer;
  std::vector<CustomRule> rules;
  Settings settings;
  std::vector<ManualMark> manualMarks;
  std::map<std::u16string, bool> toggleOverrides;
  Tab activeTab = Tab::Detections;
  std::optional<std::u16string> selectedEntityId;
  TextSelection selection;
  CustomRule draft;
  std::optional<std::u16string> editingRuleId;
  std::u16string cleanedText;
  bool cleanedTextWasEdited = false;
  std::u16string aiReply;
  std::u16string restoredText;
  std::vector<MappingEntry> mappings;
  std::vector<BatchFile> batchFiles;
  std::vector<BatchResult> batchResults;
  std::optional<BatchActivity> batchActivity;
  std::u16string passphrase;
  bool savedSessionAvailable = false;
  std::u16string toast;
};

}  // namespace qq
