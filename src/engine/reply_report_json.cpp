/*
 * Builds the JSON report of a reply restore, with one helper turning string lists into arrays.
 */
#include "engine/reply_report_json.h"

namespace qq {

namespace {

Json stringArray(const std::vector<std::u16string>& items) {
  Json a = Json::array();
  for (const auto& item : items) a.push_back(toJsonString(item));
  return a;
}

}  // namespace

// Fields are picked one by one, so the restored text, which contains original values, and the
// variant spans stay out of the report.
Json replyReportJson(const ReplyRestore& restore) {
  Json restored = Json::array();
  for (const auto& outcome : restore.restored) {
    restored.push_back({{"placeholder", toJsonString(outcome.placeholder)},
                        {"exact", outcome.exact},
                        {"variants", stringArray(outcome.variants)}});
  }
  return {{"restored", std::move(restored)},
          {"unknown", stringArray(restore.unknown)},
          {"ambiguous", stringArray(restore.ambiguous)},
          {"unmentioned", stringArray(restore.unmentioned)}};
}

}  // namespace qq
