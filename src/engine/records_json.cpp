/*
 * Converts the engine's records to JSON and back. Writing goes through toJson and a dump function,
 * except that long entity lists are formatted by hand into text that must match dumpPretty's byte
 * for byte. Reading goes through a RecordReader, which pulls the members one after another and
 * remembers the first problem; finish then turns the record into a success or an Invalid error.
 * Engine strings are UTF-16 and JSON strings UTF-8, so text is converted on the way in and out.
 */
#include "engine/records_json.h"

#include <cmath>

#include "engine/utf.h"

namespace qq {

std::string toJsonString(std::u16string_view s) {
  return utf16ToUtf8(s);
}

// The library's get throws when the value isn't a string, so check the type first, as
// RecordReader::string does.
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
  // The finite and size tests come before the cast, because converting a double that doesn't fit
  // the integer type is undefined. The limit lies just below 2^53, up to which a double holds
  // whole numbers exactly. So 1.0 is written as 1, while 0.98 stays a double.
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
  // An entity without a placeholder has no such member at all, rather than a null one.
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

void appendJsonString(std::string& out, std::u16string_view s) {
  out.push_back('"');
  appendJsonEscaped(out, s);
  out.push_back('"');
}

namespace {

// One element of the list, members in toJson's order, indented one level down.
void appendPrettyEntity(std::string& out, const Entity& e) {
  const auto member = [&out](std::string_view name) {
    out.append("    \"").append(name).append("\": ");
  };
  // Both helpers end a member with a comma and a line feed, two characters that are cut off again
  // after the last member. This way the optional placeholder needs no special case.
  const auto text = [&](std::string_view name, std::u16string_view value) {
    member(name);
    appendJsonString(out, value);
    out.append(",\n");
  };
  const auto literal = [&](std::string_view name, std::string_view value) {
    member(name);
    out.append(value).append(",\n");
  };
  out.append("  {\n");
  text("id", e.id);
  text("detectorId", e.detectorId);
  text("type", e.type);
  text("category", categoryName(e.category));
  text("label", e.label);
  literal("start", std::to_string(e.start));
  literal("end", std::to_string(e.end));
  text("value", e.value);
  // Formatted through jsonNumber so the digits are the same as in toJson's output.
  literal("confidence", jsonNumber(e.confidence).dump());
  text("risk", riskName(e.risk));
  literal("defaultEnabled", e.defaultEnabled ? "true" : "false");
  literal("enabled", e.enabled ? "true" : "false");
  text("source", sourceName(e.source));
  if (e.placeholder) text("placeholder", *e.placeholder);
  // The last member takes no comma.
  out.resize(out.size() - 2);
  out.append("\n  }");
}

}  // namespace

void writePrettyJson(const std::vector<Entity>& entities,
                     const std::function<void(std::string_view)>& write) {
  // The library dumps an empty array as [] even with an indent, so the bracket and line feed used
  // below would not match it.
  if (entities.empty()) {
    write("[]");
    return;
  }
  // Written by hand rather than through a JSON tree per entity: a long list spends most of its
  // time there otherwise. Elements are gathered into pieces of about 64 KiB.
  constexpr std::size_t kPiece = 64 * 1024;
  std::string piece = "[\n";
  for (std::size_t i = 0; i < entities.size(); ++i) {
    appendPrettyEntity(piece, entities[i]);
    piece.append(i + 1 < entities.size() ? ",\n" : "\n");
    // Tested after a whole element, so a piece can exceed the limit by part of one entity. The
    // view passed to write points into a buffer that is reused, so it holds only during the call.
    if (piece.size() >= kPiece) {
      write(piece);
      piece.clear();
    }
  }
  piece.push_back(']');
  write(piece);
}

std::string dumpCompact(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// Reads the members of one record and keeps the first problem, so a parser reads every member
// plainly and reports at the end.
class RecordReader {
 public:
  // A value that isn't an object sets the problem at once, which keeps member from searching it.
  explicit RecordReader(const Json& j) : j_(j) {
    if (!j.is_object()) problem_ = "expected an object";
  }

  // After any problem this returns an empty string, and the other readers return false, Keyword or
  // 0. Such fillers never leave the parser, since finish drops the record.
  std::u16string string(const char* name) {
    const Json* v = member(name);
    if (v && !v->is_string()) fail(std::string("\"") + name + "\" must be a string");
    return v && v->is_string() ? fromJsonString(*v) : std::u16string();
  }

  bool boolean(const char* name) {
    const Json* v = member(name);
    if (v && !v->is_boolean()) fail(std::string("\"") + name + "\" must be a boolean");
    return v && v->is_boolean() && v->get<bool>();
  }

  // A missing member arrives here as an empty string and fails to parse too, but fail keeps the
  // earlier, more exact message about the missing member.
  RuleMode ruleMode(const char* name) {
    const std::optional<RuleMode> mode = parseRuleMode(utf16ToUtf8(string(name)));
    if (!mode) fail(std::string("\"") + name + "\" must be \"keyword\" or \"regex\"");
    return mode.value_or(RuleMode::Keyword);
  }

  // The test is on the JSON type, not the value: 5 is accepted and 5.0 is refused.
  std::int64_t integer(const char* name) {
    const Json* v = member(name);
    if (v && !v->is_number_integer()) fail(std::string("\"") + name + "\" must be an integer");
    return v && v->is_number_integer() ? v->get<std::int64_t>() : 0;
  }

  template <class T>
  Result<T> finish(T record) const {
    if (problem_.empty()) return Result<T>::success(std::move(record));
    return Result<T>::failure(ErrorKind::Invalid, utf8ToUtf16(problem_));
  }

 private:
  // Returns null once a problem is recorded, so later members are neither looked up nor reported.
  const Json* member(const char* name) {
    if (!problem_.empty()) return nullptr;
    auto it = j_.find(name);
    if (it == j_.end()) fail(std::string("missing \"") + name + "\"");
    return it == j_.end() ? nullptr : &*it;
  }
  void fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
  }

  // Held by reference, so the JSON value must outlive the reader.
  const Json& j_;
  std::string problem_;
};

}  // namespace

// The order of the reads decides which problem is reported. For {"id": 1} it is the type of "id",
// although "name" is missing as well.
Result<CustomRule> customRuleFromJson(const Json& j) {
  RecordReader read(j);
  CustomRule r;
  r.id = read.string("id");
  r.name = read.string("name");
  r.pattern = read.string("pattern");
  r.mode = read.ruleMode("mode");
  r.type = read.string("type");
  r.caseSensitive = read.boolean("caseSensitive");
  r.enabled = read.boolean("enabled");
  return read.finish(std::move(r));
}

Result<ManualMark> manualMarkFromJson(const Json& j) {
  RecordReader read(j);
  ManualMark m;
  m.id = read.string("id");
  m.start = read.integer("start");
  m.end = read.integer("end");
  m.type = read.string("type");
  return read.finish(std::move(m));
}

Result<MappingEntry> mappingEntryFromJson(const Json& j) {
  RecordReader read(j);
  MappingEntry m;
  m.placeholder = read.string("placeholder");
  m.originalValue = read.string("originalValue");
  m.entityType = read.string("entityType");
  m.label = read.string("label");
  return read.finish(std::move(m));
}

}  // namespace qq
