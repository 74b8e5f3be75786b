#include "storage/saved_session.h"

#include "engine/whitespace.h"
#include "storage/session_crypto.h"

namespace qq {

bool hasSavedSession(const KeyValueStore& store) {
  return store.get(kLastSessionKey).has_value();
}

Status saveSession(KeyValueStore& store, const SavedSession& session,
                   std::u16string_view passphrase) {
  if (isBlank(passphrase)) return Status::failure(std::u16string(kPassphraseRequired));
  auto inputs = freshSealInputs();
  if (!inputs.ok()) return Status::failure(inputs.error());
  auto envelope = sealSession(session, passphrase, inputs.value());
  if (!envelope.ok()) return Status::failure(envelope.error());
  if (!store.set(kLastSessionKey, envelope.value()))
    return Status::failure(u"The saved session could not be stored");
  return Status::success({});
}

Result<std::optional<SavedSession>> loadSavedSession(const KeyValueStore& store,
                                                     std::u16string_view passphrase) {
  using Loaded = Result<std::optional<SavedSession>>;
  if (isBlank(passphrase)) return Loaded::failure(std::u16string(kPassphraseRequired));
  const auto text = store.get(kLastSessionKey);
  if (!text || text->empty()) return Loaded::success(std::nullopt);
  auto session = openSession(*text, passphrase);
  if (!session.ok()) return Loaded::failure(session.error());
  return Loaded::success(std::move(session).value());
}

WriteResult clearSavedSession(KeyValueStore& store) {
  return store.remove(kLastSessionKey) ? WriteResult::Stored : WriteResult::Refused;
}

SaveOutcome saveSessionAfterClean(KeyValueStore& store, const SavedSession& session,
                                  const Settings& settings, std::u16string_view passphrase) {
  if (!settings.saveHistory) {
    (void)clearSavedSession(store);
    return SaveOutcome::NotRequested;
  }
  if (isBlank(passphrase)) return SaveOutcome::MissingPassphrase;
  return saveSession(store, session, passphrase).ok() ? SaveOutcome::Saved : SaveOutcome::Failed;
}

}  // namespace qq
