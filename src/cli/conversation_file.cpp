/*
 * Keeps a conversation in a file across runs of the program: it is read, extended with the
 * placeholders of a new text, and written back whole. Errors of parsing and of conversion get the
 * same prefix with the file's name.
 */
#include "cli/conversation_file.h"

#include <filesystem>

#include "cli/atomic_file.h"
#include "cli/cli_io.h"
#include "engine/conversation_json.h"
#include "engine/utf.h"
#include "storage/json_text.h"

namespace qq::cli {

namespace {

Error invalidConversationFile(const std::string& path, const Error& error) {
  return Error{error.kind,
               u"Invalid conversation file " + utf8ToUtf16(path) + u": " + error.message};
}

}  // namespace

Result<Conversation> readConversationFile(const std::string& path) {
  std::error_code ec;
  // Only a definite "does not exist" starts a fresh conversation. When the lookup itself fails,
  // `ec` is set and the read below is tried, so the trouble is not mistaken for an empty
  // conversation and later written over the file.
  if (!std::filesystem::exists(path, ec) && !ec)
    return Result<Conversation>::success(ConversationSet{}.current());
  const Result<std::string> bytes = readInputBytes(path);
  if (!bytes.ok()) return bytes.error();
  const Result<Json> json = parseJson(bytes.value());
  if (!json.ok()) return invalidConversationFile(path, json.error());
  Result<Conversation> conversation = conversationFileFromJson(json.value());
  if (!conversation.ok()) return invalidConversationFile(path, conversation.error());
  return conversation;
}

Result<RedactionResult> cleanIntoConversationFile(const std::string& path, std::u16string_view text,
                                                  const std::vector<Entity>& entities,
                                                  const Settings& settings) {
  Result<Conversation> conversation = readConversationFile(path);
  if (!conversation.ok()) return conversation.error();
  // Extends `conversation` in place, so this must come before the conversation is turned into
  // JSON.
  RedactionResult result = redactIntoConversation(conversation.value(), text, entities, settings);
  const Status written = writeFileAtomically(
      path, dumpPretty(conversationFileJson(conversation.value())), FileAccess::OwnerOnly);
  // The cleaned text is withheld when saving fails; otherwise the caller could hand out
  // placeholders whose originals were recorded nowhere.
  if (!written.ok()) return written.error();
  return Result<RedactionResult>::success(std::move(result));
}

}  // namespace qq::cli
