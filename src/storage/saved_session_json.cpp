#include "storage/saved_session_json.h"

#include "engine/conversation_json.h"

// The decrypted payload. Until conversations it held one clean: id, createdAt, profile,
// mappings and cleanedText. Conversations came as one more member, "conversations"
// ({currentId, conversations: [{id, name, createdAt, messageCount, mappings}]}), while the
// five members stay and describe the current conversation. Older readers take any object,
// read the members they know and skip the rest, so they open a new payload as the current
// conversation's session, and the envelope around it did not change. A payload without the
// member is one written before (or saved again by an older version, which keeps only what it
// read): it opens as a single conversation (conversationsOf).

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
  if (session.conversations) j["conversations"] = toJson(*session.conversations);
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
  if (auto it = j.find("conversations"); it != j.end()) {
    // Written only by this version: damage here is not read around, or conversations would
    // silently go missing at the next save.
    auto set = conversationSetFromJson(*it);
    if (!set.ok())
      return Result<SavedSession>::failure(ErrorKind::Damaged,
                                           u"Saved session is damaged: " + set.message());
    session.conversations = std::move(set).value();
  }
  return Result<SavedSession>::success(std::move(session));
}

}  // namespace qq
