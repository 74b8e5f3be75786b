#include "engine/conversation_json.h"

#include <unordered_set>

#include "engine/decimal_text.h"
#include "engine/utf.h"
#include "engine/whitespace.h"

namespace qq {

namespace {

constexpr std::uint64_t kConversationFileVersion = 1;

Error invalid(std::u16string message) {
  return Error{ErrorKind::Invalid, std::move(message)};
}

std::u16string quoted(const char* name) {
  return u"\"" + utf8ToUtf16(name) + u"\"";
}

// The member `name` of an object, or the error saying why it cannot be read as `type`;
// number_unsigned stands for any non-negative integer, however the value was built.
Result<const Json*> member(const Json& j, const char* name, Json::value_t type,
                           const char* typeName) {
  auto it = j.find(name);
  if (it == j.end()) return invalid(u"missing " + quoted(name));
  const bool wanted =
      type == Json::value_t::number_unsigned
          ? it->is_number_unsigned() || (it->is_number_integer() && it->get<std::int64_t>() >= 0)
          : it->type() == type;
  if (!wanted) return invalid(quoted(name) + u" must be " + utf8ToUtf16(typeName));
  return Result<const Json*>::success(&*it);
}

Result<std::u16string> nonEmptyString(const Json& j, const char* name) {
  auto v = member(j, name, Json::value_t::string, "a string");
  if (!v.ok()) return v.error();
  std::u16string s = fromJsonString(*v.value());
  if (isBlank(s)) return invalid(quoted(name) + u" must not be empty");
  return Result<std::u16string>::success(std::move(s));
}

Result<std::vector<MappingEntry>> mappingsFromJson(const Json& j) {
  auto array = member(j, "mappings", Json::value_t::array, "an array");
  if (!array.ok()) return array.error();
  const Json& items = *array.value();
  if (items.size() > kMaxConversationMappings)
    return Error{ErrorKind::TooLarge,
                 u"more than " + decimalText(kMaxConversationMappings) + u" mappings"};
  std::vector<MappingEntry> mappings;
  std::unordered_set<std::u16string> placeholders;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::u16string where = u"mappings item " + decimalText(i + 1) + u": ";
    Result<MappingEntry> entry = mappingEntryFromJson(items[i]);
    if (!entry.ok()) return invalid(where + entry.message());
    if (entry.value().placeholder.empty()) return invalid(where + u"empty placeholder");
    if (!placeholders.insert(entry.value().placeholder).second)
      return invalid(where + u"placeholder " + entry.value().placeholder + u" appears twice");
    mappings.push_back(std::move(entry).value());
  }
  return Result<std::vector<MappingEntry>>::success(std::move(mappings));
}

}  // namespace

Json toJson(const Conversation& conversation) {
  Json j;
  j["id"] = toJsonString(conversation.id);
  j["name"] = toJsonString(conversation.name);
  j["createdAt"] = toJsonString(conversation.createdAt);
  j["messageCount"] = conversation.messageCount;
  j["mappings"] = toJsonArray(conversation.mappings);
  return j;
}

Json toJson(const ConversationSet& set) {
  Json j;
  j["currentId"] = toJsonString(set.current().id);
  j["conversations"] = toJsonArray(set.conversations());
  return j;
}

Json conversationFileJson(const Conversation& conversation) {
  Json j;
  j["format"] = std::string(kConversationFileFormat);
  j["version"] = kConversationFileVersion;
  j.update(toJson(conversation));
  return j;
}

Result<Conversation> conversationFromJson(const Json& j) {
  if (!j.is_object()) return invalid(u"expected an object");
  Conversation c;
  auto id = nonEmptyString(j, "id");
  if (!id.ok()) return id.error();
  c.id = std::move(id).value();
  auto name = nonEmptyString(j, "name");
  if (!name.ok()) return name.error();
  if (name.value().size() > kMaxConversationNameLength)
    return invalid(u"\"name\" is longer than " + decimalText(kMaxConversationNameLength) +
                   u" characters");
  c.name = std::move(name).value();
  auto createdAt = member(j, "createdAt", Json::value_t::string, "a string");
  if (!createdAt.ok()) return createdAt.error();
  c.createdAt = fromJsonString(*createdAt.value());
  auto count = member(j, "messageCount", Json::value_t::number_unsigned, "a non-negative integer");
  if (!count.ok()) return count.error();
  c.messageCount = count.value()->get<std::size_t>();
  auto mappings = mappingsFromJson(j);
  if (!mappings.ok()) return mappings.error();
  c.mappings = std::move(mappings).value();
  return Result<Conversation>::success(std::move(c));
}

Result<ConversationSet> conversationSetFromJson(const Json& j) {
  if (!j.is_object()) return invalid(u"expected an object");
  auto currentId = nonEmptyString(j, "currentId");
  if (!currentId.ok()) return currentId.error();
  auto array = member(j, "conversations", Json::value_t::array, "an array");
  if (!array.ok()) return array.error();
  const Json& items = *array.value();
  if (items.empty()) return invalid(u"no conversations");
  if (items.size() > kMaxConversations)
    return Error{ErrorKind::TooLarge,
                 u"more than " + decimalText(kMaxConversations) + u" conversations"};
  std::vector<Conversation> conversations;
  std::unordered_set<std::u16string> ids;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Result<Conversation> c = conversationFromJson(items[i]);
    const std::u16string where = u"conversation " + decimalText(i + 1) + u": ";
    if (!c.ok()) return Error{c.error().kind, where + c.message()};
    if (!ids.insert(c.value().id).second) return invalid(where + u"its id appears twice");
    conversations.push_back(std::move(c).value());
  }
  auto set = ConversationSet::fromParts(std::move(conversations), currentId.value());
  if (!set) return invalid(u"\"currentId\" names no conversation");
  return Result<ConversationSet>::success(std::move(*set));
}

bool isConversationFile(const Json& j) {
  if (!j.is_object()) return false;
  auto it = j.find("format");
  return it != j.end() && it->is_string() && it->get<std::string>() == kConversationFileFormat;
}

Result<Conversation> conversationFileFromJson(const Json& j) {
  if (!isConversationFile(j))
    return invalid(u"not a conversation file (\"format\" must be \"" +
                   utf8ToUtf16(kConversationFileFormat) + u"\")");
  auto version = member(j, "version", Json::value_t::number_unsigned, "a non-negative integer");
  if (!version.ok()) return version.error();
  if (version.value()->get<std::uint64_t>() != kConversationFileVersion)
    return Error{ErrorKind::Unsupported, u"version " +
                                             decimalText(version.value()->get<std::size_t>()) +
                                             u" is not supported (this program reads version 1)"};
  return conversationFromJson(j);
}

}  // namespace qq
