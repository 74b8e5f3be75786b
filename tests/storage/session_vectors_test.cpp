/*
 * Runs a shared list of test vectors in both directions. Two tests put a vector's envelope into a
 * fresh store, load it with the vector's passphrase and compare the session, or the conversation
 * set built from it. The third starts from the session, seals it with the recorded salt, IV, time
 * and iteration count, and compares the resulting text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/utf.h"
#include "storage/memory_store.h"
#include "storage/saved_conversations.h"
#include "storage/saved_session.h"
#include "storage/saved_session_json.h"
#include "storage/session_crypto.h"

namespace qq {
namespace {

// Envelopes sealed by a browser must open here, and sealing here with the same salt, IV and
// time must give the browser's text byte for byte.
class BrowserVectors : public testing::Test {
 protected:
  static Json vectors() {
    std::ifstream in(std::string(QQ_TEST_DATA_DIR) + "/saved-session-vectors.json");
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty, and parse throws on that, so missing
    // test data fails the tests instead of giving them nothing to check.
    return Json::parse(text.str()).at("vectors");
  }

  template <std::size_t N>
  static std::array<unsigned char, N> fromHex(const std::string& hex) {
    std::array<unsigned char, N> out{};
    // ASSERT needs a function that returns void, so this records the failure and goes on; of a
    // text that is too long, the first N pairs are used.
    EXPECT_EQ(hex.size(), 2 * N);
    for (std::size_t i = 0; i < N; ++i)
      out[i] = static_cast<unsigned char>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return out;
  }
};

TEST_F(BrowserVectors, EveryEnvelopeOpensToItsSession) {
  const Json all = vectors();
  // Guards the loop, which would pass on an empty list without checking anything.
  ASSERT_EQ(all.size(), 3u);
  for (const Json& v : all) {
    SCOPED_TRACE(v.at("name").get<std::string>());
    MemoryStore store;
    ASSERT_TRUE(store.set(kLastSessionKey, v.at("envelope").get<std::string>()));
    const auto opened = loadSavedSession(store, utf8ToUtf16(v.at("passphrase").get<std::string>()));
    ASSERT_TRUE(opened.ok()) << utf16ToUtf8(opened.message());
    ASSERT_TRUE(opened.value().has_value());
    // Comparing as JSON makes an extra or missing member fail as well as a wrong value.
    EXPECT_EQ(toJson(*opened.value()), v.at("session"));
  }
}

TEST_F(BrowserVectors, EveryEnvelopeOpensAsOneConversation) {
  for (const Json& v : vectors()) {
    SCOPED_TRACE(v.at("name").get<std::string>());
    MemoryStore store;
    ASSERT_TRUE(store.set(kLastSessionKey, v.at("envelope").get<std::string>()));
    const auto opened = loadSavedSession(store, utf8ToUtf16(v.at("passphrase").get<std::string>()));
    ASSERT_TRUE(opened.ok() && opened.value().has_value());
    const SavedSession& session = *opened.value();
    const ConversationSet set = conversationsOf(session);
    ASSERT_EQ(set.conversations().size(), 1u);
    EXPECT_EQ(set.current().id, session.id);
    EXPECT_EQ(set.current().createdAt, session.createdAt);
    EXPECT_EQ(set.current().mappings, session.mappings);
    EXPECT_EQ(set.current().messageCount, 1u);
  }
}

TEST_F(BrowserVectors, SealingWithTheSameInputsGivesTheSameEnvelope) {
  for (const Json& v : vectors()) {
    SCOPED_TRACE(v.at("name").get<std::string>());
    const auto session = savedSessionFromJson(v.at("session"));
    ASSERT_TRUE(session.ok());
    std::string expected = v.at("envelope").get<std::string>();
    SealInputs inputs;
    inputs.salt = fromHex<16>(v.at("saltHex").get<std::string>());
    inputs.iv = fromHex<12>(v.at("ivHex").get<std::string>());
    // The time is part of the text compared below, so it has to come from the recorded envelope.
    inputs.createdAt = utf8ToUtf16(Json::parse(expected).at("createdAt").get<std::string>());
    if (v.at("iterations").is_null()) {
      // The browser left the count out; this build always writes it.
      const std::string kdf = R"("kdf":"PBKDF2-SHA-256",)";
      // Adds the member right after kdf, where sealing puts it. inputs.iterations keeps its
      // default here, which must be 120000 for both the member and the ciphertext to match.
      expected.insert(expected.find(kdf) + kdf.size(), R"("iterations":120000,)");
    } else {
      inputs.iterations = v.at("iterations").get<std::uint32_t>();
    }
    const auto sealed =
        sealSession(session.value(), utf8ToUtf16(v.at("passphrase").get<std::string>()), inputs);
    ASSERT_TRUE(sealed.ok()) << utf16ToUtf8(sealed.message());
    EXPECT_EQ(sealed.value(), expected);
  }
}

}  // namespace
}  // namespace qq
