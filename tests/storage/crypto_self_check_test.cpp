/*
 * Runs the self-check of the session crypto once and expects it to succeed here.
 */
#include "storage/crypto_self_check.h"

#include <gtest/gtest.h>

namespace qq {
namespace {

TEST(CryptoSelfCheck, TheKnownAnswersComeOutOnThisMachine) {
  const Status checked = checkSessionCrypto();
  EXPECT_TRUE(checked.ok()) << (checked.ok() ? "" : "failed");
}

}  // namespace
}  // namespace qq
