#include "storage/saved_session_json.h"

namespace qq {

namespace {

std::u16string stringMember(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? fromJsonString(*it) : std::u16string();
}

MappingEntry mappingFromJson(const Json& j) {
  return MappingEntry{stringMember(j, "placeholder"), stringMember(j, "originalValue"),
                      stringMember(j, "entityType"), stringMember(j, "label")};
}

}  // namespace

Json toJson(const SavedSession& session) {
  Json j = Json::object();
  j["id"] = toJsonString(session.id);
  j["createdAt"] = toJsonString(session.createdAt);
  j["profile"] = toJsonString(profileName(session.profile));
  j["mappings"] = toJsonArray(session.mappings);
  j["cleanedText"] = toJsonString(session.cleanedText);
  return j;
}

Result<SavedSession> savedSessionFromJson(const Json& j) {
  if (!j.is_object())
    return Result<SavedSession>::failure(ErrorKind::Damaged, u"Saved session is damaged");
  SavedSession session;
  session.id = stringMember(j, "id");
  session.createdAt = stringMember(j, "createdAt");
  session.profile = parseProfile(stringMember(j, "profile")).value_or(Profile::General);
  if (auto it = j.find("mappings"); it != j.end() && it->is_array()) {
    for (const Json& element : *it)
      if (element.is_object()) session.mappings.push_back(mappingFromJson(element));
  }
  session.cleanedText = stringMember(j, "cleanedText");
  return Result<SavedSession>::success(std::move(session));
}

}  // namespace qq
