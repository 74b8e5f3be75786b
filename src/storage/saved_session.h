#pragma once

#include <optional>
#include <string_view>

#include "engine/entity.h"
#include "engine/result.h"
#include "storage/key_value_store.h"
#include "storage/saved_session_record.h"

namespace qq {

// What the save step after a clean did when it did not fail.
enum class SessionSaving { Saved, NotRequested };

// The one slot under "quietquill.lastSession". These calls block for the key derivation
// (a fraction of a second); callers with an interface keep them off its thread, or seal
// there with sealSession and store the text here.

// True when the slot holds any value, readable or not.
bool hasSavedSession(const KeyValueStore& store);

// Encrypts under the passphrase with fresh salt and IV and stores the envelope last, so any
// failure, a refused write included, leaves the previous saved session in place.
Status saveSession(KeyValueStore& store, const SavedSession& session,
                   std::u16string_view passphrase);

// Nothing when the slot is empty; the session when it opens; otherwise a failure. The
// stored envelope is left as it is in every case.
Result<std::optional<SavedSession>> loadSavedSession(const KeyValueStore& store,
                                                     std::u16string_view passphrase);

// Fails with Refused when the store keeps the envelope.
Status clearSavedSession(KeyValueStore& store);

// The save step after a clean. With saving off the slot is emptied and the step succeeds
// with NotRequested even if the store refuses the removal: the old envelope then stays
// encrypted, and hasSavedSession still reports it. A blank passphrase fails with
// PassphraseRequired; any other failure is saveSession's.
Result<SessionSaving> saveSessionAfterClean(KeyValueStore& store, const SavedSession& session,
                                            const Settings& settings,
                                            std::u16string_view passphrase);

}  // namespace qq
