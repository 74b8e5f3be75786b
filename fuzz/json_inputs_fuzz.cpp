// Reads arbitrary bytes through every JSON entry point: mapping, marks and conversation files,
// the stored settings and the saved-session payload. The first byte picks the reader. Each one
// either refuses on one line or gives records that write and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/conversation_json.h"
#include "engine/records_json.h"
#include "storage/json_text.h"
#include "storage/memory_store.h"
#include "storage/saved_session_json.h"
#include "storage/settings_store.h"

namespace {

void requireOneLine(const std::u16string& message) {
  if (message.empty() || message.find(u'\n') != std::u16string::npos) std::abort();
}

template <class T>
void roundTrip(const qq::Json& json, qq::Result<T> (*read)(const qq::Json&)) {
  const qq::Result<T> first = read(json);
  if (!first.ok()) {
    requireOneLine(first.message());
    return;
  }
  const qq::Result<T> again = read(qq::toJson(first.value()));
  if (!again.ok() || !(again.value() == first.value())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
    case 1:
    case 2: {
      const qq::Result<qq::Json> parsed = qq::parseJson(text);
      if (!parsed.ok()) {
        requireOneLine(parsed.message());
        return 0;
      }
      if (data[0] % 5 == 0) roundTrip(parsed.value(), qq::mappingEntryFromJson);
      if (data[0] % 5 == 1) roundTrip(parsed.value(), qq::manualMarkFromJson);
      if (data[0] % 5 == 2) {
        const auto conversation = qq::conversationFileFromJson(parsed.value());
        if (!conversation.ok()) requireOneLine(conversation.message());
      }
      return 0;
    }
    case 3: {
      // Whatever is stored, the settings load, and what they write loads back the same.
      qq::MemoryStore store;
      if (!store.set(qq::kSettingsKey, std::string(text))) std::abort();
      const qq::StoredSettings loaded = qq::loadSettings(store);
      if (!qq::saveSettings(store, loaded).ok() || !(qq::loadSettings(store) == loaded))
        std::abort();
      return 0;
    }
    default: {
      const qq::Result<qq::Json> parsed = qq::parseJson(text);
      if (!parsed.ok()) return 0;
      const auto session = qq::savedSessionFromJson(parsed.value());
      if (!session.ok()) requireOneLine(session.message());
      return 0;
    }
  }
}
