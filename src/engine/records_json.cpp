#include "engine/records_json.h"

#include <cmath>
#include <stdexcept>

#include "engine/utf.h"

namespace qq {

std::string toJsonString(std::u16string_view s) {
  return utf16ToUtf8(s);
}

std::u16string fromJsonString(const Json& j) {
  return utf8ToUtf16(j.get<std::string>());
}

std::string_view ruleModeName(RuleMode mode) {
  return mode == RuleMode::Regex ? "regex" : "keyword";
}

std::optional<RuleMode> parseRuleMode(std::string_view name) {
  if (name == "keyword") return RuleMode::Keyword;
  if (name == "regex") return RuleMode::Regex;
  return std::nullopt;
}

Json jsonNumber(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
    return Json(static_cast<std::int64_t>(value));
  return Json(value);
}

Json toJson(const Entity& e) {
  Json j;
  j["id"] = toJsonString(e.id);
  j["detectorId"] = toJsonString(e.detectorId);
  j["type"] = toJsonString(e.type);
  j["category"] = toJsonString(categoryName(e.category));
  j["label"] = toJsonString(e.label);
  j["start"] = e.start;
  j["end"] = e.end;
  j["value"] = toJsonString(e.value);
  j["confidence"] = jsonNumber(e.confidence);
  j["risk"] = toJsonString(riskName(e.risk));
  j["defaultEnabled"] = e.defaultEnabled;
  j["enabled"] = e.enabled;
  j["source"] = toJsonString(sourceName(e.source));
  if (e.placeholder) j["placeholder"] = toJsonString(*e.placeholder);
  return j;
}

Json toJson(const CustomRule& r) {
  Json j;
  j["id"] = toJsonString(r.id);
  j["name"] = toJsonString(r.name);
  j["pattern"] = toJsonString(r.pattern);
  j["mode"] = std::string(ruleModeName(r.mode));
  j["type"] = toJsonString(r.type);
  j["caseSensitive"] = r.caseSensitive;
  j["enabled"] = r.enabled;
  return j;
}

Json toJson(const ManualMark& m) {
  Json j;
  j["id"] = toJsonString(m.id);
  j["start"] = m.start;
  j["end"] = m.end;
  j["type"] = toJsonString(m.type);
  return j;
}

Json toJson(const MappingEntry& m) {
  Json j;
  j["placeholder"] = toJsonString(m.placeholder);
  j["originalValue"] = toJsonString(m.originalValue);
  j["entityType"] = toJsonString(m.entityType);
  j["label"] = toJsonString(m.label);
  return j;
}

Json toJson(const RedactionResult& r) {
  Json j;
  j["cleanedText"] = toJsonString(r.cleanedText);
  j["mappings"] = toJsonArray(r.mappings);
  j["redactedEntities"] = toJsonArray(r.redactedEntities);
  return j;
}

std::string dumpPretty(const Json& j) {
  return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string dumpCompact(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

const Json& member(const Json& j, const char* name) {
  if (!j.is_object()) throw std::runtime_error("expected an object");
  auto it = j.find(name);
  if (it == j.end()) throw std::runtime_error(std::string("missing \"") + name + "\"");
  return *it;
}

std::u16string stringMember(const Json& j, const char* name) {
  const Json& v = member(j, name);
  if (!v.is_string()) throw std::runtime_error(std::string("\"") + name + "\" must be a string");
  return fromJsonString(v);
}

bool boolMember(const Json& j, const char* name) {
  const Json& v = member(j, name);
  if (!v.is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" must be a boolean");
  return v.get<bool>();
}

std::int64_t intMember(const Json& j, const char* name) {
  const Json& v = member(j, name);
  if (!v.is_number_integer())
    throw std::runtime_error(std::string("\"") + name + "\" must be an integer");
  return v.get<std::int64_t>();
}

}  // namespace

CustomRule customRuleFromJson(const Json& j) {
  CustomRule r;
  r.id = stringMember(j, "id");
  r.name = stringMember(j, "name");
  r.pattern = stringMember(j, "pattern");
  const std::optional<RuleMode> mode = parseRuleMode(utf16ToUtf8(stringMember(j, "mode")));
  if (!mode) throw std::runtime_error("\"mode\" must be \"keyword\" or \"regex\"");
  r.mode = *mode;
  r.type = stringMember(j, "type");
  r.caseSensitive = boolMember(j, "caseSensitive");
  r.enabled = boolMember(j, "enabled");
  return r;
}

ManualMark manualMarkFromJson(const Json& j) {
  ManualMark m;
  m.id = stringMember(j, "id");
  m.start = intMember(j, "start");
  m.end = intMember(j, "end");
  m.type = stringMember(j, "type");
  return m;
}

MappingEntry mappingEntryFromJson(const Json& j) {
  MappingEntry m;
  m.placeholder = stringMember(j, "placeholder");
  m.originalValue = stringMember(j, "originalValue");
  m.entityType = stringMember(j, "entityType");
  m.label = stringMember(j, "label");
  return m;
}

}  // namespace qq
