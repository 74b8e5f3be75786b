// Parses arbitrary bytes as a rules backup file; whatever imports must export and import
// again to the same rules.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/utf.h"
#include "storage/rules_backup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = qq::utf8ToUtf16({reinterpret_cast<const char*>(data), size}, true);
  const auto rules = qq::parseRulesBackup(text);
  if (!rules.ok()) {
    if (rules.message().empty() || rules.message().find(u'\n') != std::u16string::npos) std::abort();
    return 0;
  }
  const auto again =
      qq::parseRulesBackup(qq::serializeRulesBackup(rules.value(), u"2026-01-01T00:00:00.000Z"));
  if (!again.ok() || again.value() != rules.value()) std::abort();
  return 0;
}
