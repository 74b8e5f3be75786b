/*
 * Follows one session through sealing, storing, loading and clearing, and checks what each failure
 * leaves behind. The fixture holds a store, a session and settings with saving on;
 * saveSessionAfterClean consults the settings, while saveSession takes none and just seals and
 * stores. Tests that expect the slot to stay untouched first put a plain marker text in it.
 * Damaged envelopes are made by changing a good one member by member.
 */
#include "storage/saved_session.h"
#include "storage/session_envelope.h"

#include <gtest/gtest.h>

#include "engine/utf.h"
#include "storage/memory_store.h"
#include "storage/saved_session_json.h"
#include "storage/session_crypto.h"

namespace qq {
namespace {

class SavedSessionTest : public testing::Test {
 protected:
  SavedSessionTest() {
    session.id = u"session-1f0e";
    session.createdAt = u"2026-03-04T05:06:07.089Z";
    session.profile = Profile::Developer;
    // The quotes and the line break need escaping in JSON, and the Chinese characters take several
    // bytes each in UTF-8, so the round trip covers both.
    session.mappings = {{u"[EMAIL_1]", u"li.wei@example.cn", u"EMAIL", u"Email"},
                        {u"[PERSON_1]", u"王小明 \"quoted\"\n", u"PERSON", u"Person"}};
    // The emoji is a surrogate pair in UTF-16 and four bytes in UTF-8; converting its two halves
    // separately would spoil it.
    session.cleanedText = u"联系 [PERSON_1] at [EMAIL_1] 😀";
    saving.saveHistory = true;
  }

  // The fallback text makes a missing slot show up as a failed comparison instead of a read from
  // an empty optional.
  std::string stored() const { return store.get(kLastSessionKey).value_or("(none)"); }

  MemoryStore store;
  SavedSession session;
  Settings saving;
};

TEST_F(SavedSessionTest, SaveStepWithSavingOffRemovesTheSlot) {
  ASSERT_TRUE(store.set(kLastSessionKey, "earlier"));
  // Default settings have saveHistory off. The step then succeeds with NotRequested and also
  // removes what an earlier save left, so switching saving off does not leave a session behind.
  const auto step = saveSessionAfterClean(store, session, Settings{}, u"pw");
  ASSERT_TRUE(step.ok());
  EXPECT_EQ(step.value(), SessionSaving::NotRequested);
  EXPECT_FALSE(hasSavedSession(store));
}

TEST_F(SavedSessionTest, SaveStepWithBlankPassphraseKeepsTheEarlierSession) {
  ASSERT_TRUE(store.set(kLastSessionKey, "earlier"));
  // The last value is a tab and an ideographic space, so blank covers white space beyond ASCII.
  for (std::u16string_view blank : {u"", u"   ", u"\t\u3000"}) {
    const auto step = saveSessionAfterClean(store, session, saving, blank);
    ASSERT_FALSE(step.ok());
    EXPECT_EQ(step.error(), (Error{ErrorKind::PassphraseRequired, u"Passphrase required"}));
  }
  // The refusal comes before the slot is touched, so forgetting the passphrase does not cost the
  // session saved earlier.
  EXPECT_EQ(stored(), "earlier");
}

TEST_F(SavedSessionTest, SavedEnvelopeHasTheFixedShapeAndOpensToTheSameSession) {
  const auto step = saveSessionAfterClean(store, session, saving, u"pässwörd");
  ASSERT_TRUE(step.ok());
  ASSERT_EQ(step.value(), SessionSaving::Saved);
  const std::string text = stored();
  const Json envelope = Json::parse(text);
  std::vector<std::string> keys;
  for (const auto& item : envelope.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "algorithm", "kdf", "iterations", "salt",
                                            "iv", "ciphertext", "createdAt"}));
  EXPECT_EQ(envelope["version"], 1);
  EXPECT_EQ(envelope["algorithm"], "AES-GCM");
  EXPECT_EQ(envelope["kdf"], "PBKDF2-SHA-256");
  EXPECT_EQ(envelope["iterations"], 120000);
  // Base64 turns 3 bytes into 4 characters: a 16-byte salt gives 24 with padding, and a 12-byte IV
  // gives 16 without.
  EXPECT_EQ(envelope["salt"].get<std::string>().size(), 24u);
  EXPECT_EQ(envelope["iv"].get<std::string>().size(), 16u);
  // A UTC time with milliseconds and a closing Z, as in the fixture's createdAt, has 24
  // characters.
  EXPECT_EQ(envelope["createdAt"].get<std::string>().size(), 24u);
  // Holds when the stored text is already compact, with no spaces between its members.
  EXPECT_EQ(dumpCompact(envelope), text);

  const auto opened = loadSavedSession(store, u"pässwörd");
  ASSERT_TRUE(opened.ok()) << utf16ToUtf8(opened.message());
  EXPECT_EQ(opened.value(), session);
  EXPECT_EQ(stored(), text);
}

TEST_F(SavedSessionTest, RefusedWriteFailsAndKeepsTheEarlierSession) {
  ASSERT_TRUE(store.set(kLastSessionKey, "earlier"));
  // From here the store turns down removals as well as writes, as the failed clear below shows.
  store.setRefuseWrites(true);
  const auto step = saveSessionAfterClean(store, session, saving, u"pw");
  ASSERT_FALSE(step.ok());
  EXPECT_EQ(step.error(), (Error{ErrorKind::Refused, u"The saved session could not be stored"}));
  EXPECT_EQ(stored(), "earlier");
  const Status cleared = clearSavedSession(store);
  ASSERT_FALSE(cleared.ok());
  EXPECT_EQ(cleared.error().kind, ErrorKind::Refused);
  // Saving off calls for a removal. When the store refuses it, the step must fail, because
  // NotRequested would suggest that no session is kept.
  const auto offStep = saveSessionAfterClean(store, session, Settings{}, u"pw");
  ASSERT_FALSE(offStep.ok()) << "a session that outlives the setting is reported";
  EXPECT_EQ(offStep.error().kind, ErrorKind::Refused);
  EXPECT_EQ(stored(), "earlier");
}

// Reusing an IV under the same key breaks the secrecy of AES-GCM, so saving the same session twice
// with the same passphrase must still give different values.
TEST_F(SavedSessionTest, EverySaveDrawsFreshSaltAndIv) {
  ASSERT_TRUE(saveSession(store, session, u"pw").ok());
  const Json first = Json::parse(stored());
  ASSERT_TRUE(saveSession(store, session, u"pw").ok());
  const Json second = Json::parse(stored());
  for (const char* member : {"salt", "iv", "ciphertext"}) EXPECT_NE(first[member], second[member]);
}

// Sealing and opening both trim, so the two passphrases need to match only after trimming. U+00A0
// counts as white space too, while upper and lower case stay distinct.
TEST_F(SavedSessionTest, PassphraseIsTrimmedOnBothSides) {
  ASSERT_TRUE(saveSession(store, session, u"  secret \n").ok());
  EXPECT_TRUE(loadSavedSession(store, u"secret").ok());
  ASSERT_TRUE(saveSession(store, session, u"secret").ok());
  EXPECT_TRUE(loadSavedSession(store, u"\u00a0secret  ").ok());
  EXPECT_FALSE(loadSavedSession(store, u"Secret").ok());
}

// The slot holds text that is no envelope. A load that parsed it first would report a format
// error, so this message shows that the passphrase is checked earlier.
TEST_F(SavedSessionTest, BlankPassphraseIsRefusedBeforeAnyCryptography) {
  ASSERT_TRUE(store.set(kLastSessionKey, "not even json"));
  EXPECT_EQ(loadSavedSession(store, u"  ").message(), u"Passphrase required");
  EXPECT_EQ(saveSession(store, session, u"").message(), u"Passphrase required");
}

TEST_F(SavedSessionTest, EmptySlotLoadsAsNothing) {
  EXPECT_FALSE(hasSavedSession(store));
  auto loaded = loadSavedSession(store, u"pw");
  ASSERT_TRUE(loaded.ok());
  EXPECT_FALSE(loaded.value().has_value());

  // Presence and content are separate questions: after this write hasSavedSession says yes, while
  // loading still succeeds without a session.
  ASSERT_TRUE(store.set(kLastSessionKey, ""));
  EXPECT_TRUE(hasSavedSession(store));
  loaded = loadSavedSession(store, u"pw");
  ASSERT_TRUE(loaded.ok());
  EXPECT_FALSE(loaded.value().has_value());
}

// Damaged envelopes are built from one sealed with a single iteration, to keep this quick.
TEST_F(SavedSessionTest, DamagedOrForeignEnvelopesFail) {
  SealInputs inputs;
  inputs.iterations = 1;
  const auto sealed = sealSession(session, u"pw", inputs);
  ASSERT_TRUE(sealed.ok());
  const Json good = Json::parse(sealed.value());
  // Changes one member of a copy and leaves good as it was, so each case fails because of that
  // member alone.
  const auto with = [&good](const char* member, Json value) {
    Json j = good;
    j[member] = std::move(value);
    return dumpCompact(j);
  };
  std::string flipped = good["ciphertext"].get<std::string>();
  // Swaps one valid Base64 character for another, so the text still decodes and it is the
  // authentication of AES-GCM that rejects it. The fourth character carries the low six bits of
  // the third byte.
  flipped[3] = flipped[3] == 'A' ? 'B' : 'A';

  const struct {
    std::string envelope;
    std::u16string message;  // empty: any message
  } cases[] = {
      {"{\"version\":1", u""},
      {with("version", 2), u"Unsupported saved session format"},
      {with("version", "1"), u"Unsupported saved session format"},
      {with("algorithm", "AES-CBC"), u"Unsupported saved session format"},
      {with("kdf", nullptr), u"Unsupported saved session format"},
      {with("ciphertext", 5), u"Unsupported saved session format"},
      {"[]", u"Unsupported saved session format"},
      {with("ciphertext", flipped), u""},
      {with("ciphertext", "AAAA"), u""},
      {with("salt", "%%%%"), u""},
      {with("iv", ""), u""},
      {with("iterations", 0), u""},
      {with("iterations", "1"), u""},
      {with("iterations", 4294967296.0), u""},
      {with("iterations", 2000000000),
       u"The saved session asks for more than 10,000,000 key "
       u"derivation rounds"},
      {with("iterations", 10000001),
       u"The saved session asks for more than 10,000,000 key "
       u"derivation rounds"},
  };
  // The iteration counts test both ends of the range: 0 derives nothing, 4294967296 is 2 to the
  // power 32 and would wrap to 0 in 32 bits, and 10,000,001 is one above the bound.
  for (const auto& c : cases) {
    ASSERT_TRUE(store.set(kLastSessionKey, c.envelope));
    const auto loaded = loadSavedSession(store, u"pw");
    ASSERT_FALSE(loaded.ok()) << c.envelope;
    // Each failure must carry some text, also where the case leaves its wording open.
    EXPECT_FALSE(loaded.message().empty());
    if (!c.message.empty()) {
      EXPECT_EQ(loaded.message(), c.message) << c.envelope;
    }
  }

  // The envelope is the unchanged one, so the passphrase is the sole cause of this failure.
  ASSERT_TRUE(store.set(kLastSessionKey, sealed.value()));
  EXPECT_FALSE(loadSavedSession(store, u"wrong").ok());
  // Deriving with 120000 rounds gives another key than the single round used for sealing, so even
  // the right passphrase fails.
  ASSERT_TRUE(store.set(kLastSessionKey, with("iterations", nullptr)));
  EXPECT_FALSE(loadSavedSession(store, u"pw").ok()) << "a missing count means 120000, not 1";
  // The bound itself is still a count the envelope may hold.
  const auto atBound = parseEnvelope(with("iterations", 10000000));
  // The envelope is parsed but not opened, which would run all ten million rounds.
  ASSERT_TRUE(atBound.ok());
  EXPECT_EQ(atBound.value().iterations, 10'000'000u);
}

// Top-level members are read leniently: the unknown profile leaves the default, the item 5 is
// dropped because it is no object, and a label of 7 or a missing member becomes empty text.
// Mappings inside the conversations member are held to more, since a missing label there fails the
// record. A list at the top level fails here too.
TEST(SavedSessionJson, DecryptedRecordIsReadWithoutJudgingIt) {
  const auto read = savedSessionFromJson(Json::parse(
      R"({"profile":"other","mappings":[5,{"placeholder":"[X_1]","label":7}],"cleanedText":"c"})"));
  ASSERT_TRUE(read.ok());
  SavedSession expected;
  expected.mappings = {{u"[X_1]", u"", u"", u""}};
  expected.cleanedText = u"c";
  EXPECT_EQ(read.value(), expected);
  EXPECT_FALSE(savedSessionFromJson(Json::parse("[1]")).ok());
}

}  // namespace
}  // namespace qq
