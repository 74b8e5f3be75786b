/*
 * Turns the language, scan state and tab enums into fixed lowercase names.
 */
#include "ui/workspace_state.h"

namespace qq {

std::u16string_view languageName(Language language) {
  return language == Language::Zh ? u"zh" : u"en";
}

std::u16string_view scanStateName(ScanState state) {
  switch (state) {
    case ScanState::Idle:
      return u"idle";
    case ScanState::Pending:
      return u"pending";
    case ScanState::Current:
      return u"current";
    case ScanState::Stale:
      return u"stale";
  }
  // Reached only by a value outside the enumerators. The switch has no default label, so a
  // compiler can warn when a new state has no name.
  return u"idle";
}

std::u16string_view tabName(Tab tab) {
  switch (tab) {
    case Tab::Detections:
      return u"detections";
    case Tab::Review:
      return u"review";
    case Tab::Rules:
      return u"rules";
    case Tab::Files:
      return u"files";
    case Tab::Mapping:
      return u"mapping";
    case Tab::Privacy:
      return u"privacy";
  }
  return u"detections";
}

}  // namespace qq
