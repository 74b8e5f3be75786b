#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qq {

// Keys of the values QuietQuill keeps on this device.
inline constexpr std::string_view kSettingsKey = "quietquill.settings";
inline constexpr std::string_view kCustomRulesKey = "quietquill.customRules";
inline constexpr std::string_view kLastSessionKey = "quietquill.lastSession";
inline constexpr std::string_view kLanguageKey = "quietquill.language";

// A device-local string store (values are UTF-8). Implementations must not throw; a store
// that is full or unavailable answers set/remove with false and changes nothing, so the
// previous value stays readable. The savers built on it report that as a Refused error.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<std::string> get(std::string_view key) const = 0;
  virtual bool set(std::string_view key, std::string_view value) = 0;
  virtual bool remove(std::string_view key) = 0;
};

}  // namespace qq
