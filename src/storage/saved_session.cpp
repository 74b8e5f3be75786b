/*
 * Saves, opens and clears one encrypted session in a key-value store. Saving goes from passphrase
 * check to fresh inputs, sealing and a single write; loading checks the passphrase, reads the slot
 * and opens the envelope. Errors from the crypto steps are passed on unchanged.
 */
#include "storage/saved_session.h"

#include "engine/whitespace.h"
#include "storage/session_crypto.h"

namespace qq {

bool hasSavedSession(const KeyValueStore& store) {
  // An empty stored string counts as a value here, though loadSavedSession reports it as nothing
  // saved.
  return store.get(kLastSessionKey).has_value();
}

Status saveSession(KeyValueStore& store, const SavedSession& session,
                   std::u16string_view passphrase) {
  if (isBlank(passphrase)) return passphraseRequiredError();
  auto inputs = freshSealInputs();
  if (!inputs.ok()) return inputs.error();
  auto envelope = sealSession(session, passphrase, inputs.value());
  if (!envelope.ok()) return envelope.error();
  if (!store.set(kLastSessionKey, envelope.value()))
    return Status::failure(ErrorKind::Refused, u"The saved session could not be stored");
  return succeeded();
}

Result<std::optional<SavedSession>> loadSavedSession(const KeyValueStore& store,
                                                     std::u16string_view passphrase) {
  using Loaded = Result<std::optional<SavedSession>>;
  // Checked before the slot is read, so a blank passphrase fails even when nothing is saved.
  if (isBlank(passphrase)) return passphraseRequiredError();
  const auto text = store.get(kLastSessionKey);
  if (!text || text->empty()) return Loaded::success(std::nullopt);
  auto session = openSession(*text, passphrase);
  if (!session.ok()) return session.error();
  return Loaded::success(std::move(session).value());
}

Status clearSavedSession(KeyValueStore& store) {
  if (!store.remove(kLastSessionKey))
    return Status::failure(ErrorKind::Refused, u"The saved session could not be removed");
  return succeeded();
}

Result<SessionSaving> saveSessionAfterClean(KeyValueStore& store, const SavedSession& session,
                                            const Settings& settings,
                                            std::u16string_view passphrase) {
  if (!settings.saveHistory) {
    // A session saved while the setting was on must not outlive it.
    const Status cleared = clearSavedSession(store);
    if (!cleared.ok()) return cleared.error();
    return Result<SessionSaving>::success(SessionSaving::NotRequested);
  }
  // The passphrase matters only from here on; with saving off it is not looked at.
  const Status saved = saveSession(store, session, passphrase);
  if (!saved.ok()) return saved.error();
  return Result<SessionSaving>::success(SessionSaving::Saved);
}

}  // namespace qq
