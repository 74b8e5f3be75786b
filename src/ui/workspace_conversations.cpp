/*
 * Starts, switches, renames and deletes conversations and lets the saved session follow. A change
 * of the current conversation also drops the cleaned and restored text.
 */
#include "engine/whitespace.h"
#include "ui/messages.h"
#include "ui/workspace.h"

namespace qq {

void Workspace::startConversation() {
  conversations_.startNew();
  afterCurrentConversationMoved();
  showToast(u"New conversation started");
}

void Workspace::switchConversation(const std::u16string& id) {
  if (id == conversations_.current().id || !conversations_.switchTo(id)) return;
  afterCurrentConversationMoved();
}

void Workspace::renameConversation(const std::u16string& id, std::u16string name) {
  if (!conversations_.rename(id, name)) {
    showToast(isBlank(name) ? u"A conversation needs a name" : u"That name is too long");
    return;
  }
  keepSavedConversationsCurrent();
}

void Workspace::deleteConversation(const std::u16string& id) {
  const Conversation* doomed = conversations_.set().find(id);
  if (!doomed) return;
  if (!doomed->mappings.empty() &&
      !confirmed(kDeleteConversationQuestion, kDeleteConversationDetail, u"Delete")) {
    return;
  }
  // Read before the removal, because afterwards current() can no longer answer for the removed
  // conversation.
  const bool wasCurrent = id == conversations_.current().id;
  conversations_.remove(id);
  if (wasCurrent)
    afterCurrentConversationMoved();
  else
    keepSavedConversationsCurrent();
  showToast(u"Conversation deleted");
}

void Workspace::afterCurrentConversationMoved() {
  cleaning_.clearCleanedText();
  cleaning_.clearRestoredText();
  keepSavedConversationsCurrent();
}

// Rewrites the stored session only if this run has saved or unlocked it in the current epoch;
// otherwise changes stay in memory until a clean saves them. Success is silent, so the caller's
// own toast stays.
void Workspace::keepSavedConversationsCurrent() {
  if (!privacy_.settings().saveHistory || isBlank(privacy_.passphrase().view()) ||
      ourSessionEpoch_ != privacy_.sessionEpoch()) {
    return;
  }
  saveAfterClean([this](const Result<SessionSaving>& outcome) {
    if (!outcome.ok()) showToast(u"Saved conversations could not be updated");
  });
}

}  // namespace qq
