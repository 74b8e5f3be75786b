#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/result.h"

namespace qq {

using Json = nlohmann::ordered_json;

// Strings inside Json are UTF-8.
std::string toJsonString(std::u16string_view s);
std::u16string fromJsonString(const Json& j);

// A rule's mode as JSON writes it: "keyword" or "regex".
std::string_view ruleModeName(RuleMode mode);
std::optional<RuleMode> parseRuleMode(std::string_view name);

// Numbers in shortest form: 1 stays 1, 0.98 stays 0.98.
Json jsonNumber(double value);

Json toJson(const Entity& e);
Json toJson(const CustomRule& r);
Json toJson(const ManualMark& m);
Json toJson(const MappingEntry& m);
Json toJson(const RedactionResult& r);
template <class T>
Json toJsonArray(const std::vector<T>& items) {
  Json a = Json::array();
  for (const auto& item : items) a.push_back(toJson(item));
  return a;
}

// Two-space indent, UTF-8, no final line feed: the form of every exported file.
std::string dumpPretty(const Json& j);

// Appends `s` as dumpPretty writes a JSON string: quotes, backslashes and control characters
// escaped, everything else as UTF-8. For files written by hand in dumpPretty's layout.
void appendJsonString(std::string& out, std::u16string_view s);

// The text of dumpPretty(toJsonArray(entities)), made one entity at a time and handed to
// `write` in pieces, so a long list never exists as one JSON tree or one string.
void writePrettyJson(const std::vector<Entity>& entities,
                     const std::function<void(std::string_view)>& write);
// Compact: the form of values kept in storage.
std::string dumpCompact(const Json& j);

// Each member must be present with its JSON type; otherwise an Invalid error names the first
// member that is not ("missing \"id\"", "\"start\" must be an integer").
Result<CustomRule> customRuleFromJson(const Json& j);
Result<ManualMark> manualMarkFromJson(const Json& j);
Result<MappingEntry> mappingEntryFromJson(const Json& j);

}  // namespace qq
