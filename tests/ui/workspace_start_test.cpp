/*
 * Opens the workspace with a chosen session crypto check and looks at the effect on the start
 * toast and on later cleans. The real check must stay silent; a failing one must block saving but
 * not cleaning.
 */
#include "storage/saved_session.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using StartTest = WorkspaceTest;

Status brokenCrypto() {
  return Status::failure(ErrorKind::CryptoUnavailable, u"differs");
}

// Copies the shared test options and replaces just the check, so both tests otherwise start alike.
Workspace::Options withCryptoCheck(Status (*check)()) {
  Workspace::Options options = kManualTimers;
  options.sessionCryptoCheck = check;
  return options;
}

TEST_F(StartTest, TheSessionCryptoPassesItsCheckHere) {
  open(withCryptoCheck(checkSessionCrypto));
  EXPECT_EQ(toast(), u"");
}

// A failed check at start says so and keeps every clean from sealing; cleaning still works.
TEST_F(StartTest, AFailedCryptoCheckTurnsSavingOffAndSaysSo) {
  open(withCryptoCheck(brokenCrypto));
  EXPECT_EQ(toast(), u"The encryption self-check failed, so the mapping cannot be saved");
  // Saving needs history and a passphrase; setting both leaves the failed check as the reason
  // nothing is stored.
  ws().changeSetting(SettingField::SaveHistory, true);
  ws().changePassphrase(u"secret");
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  settle();
  EXPECT_EQ(toast(), u"Cleaned and copied; encrypted save failed");
  EXPECT_EQ(platform_.clipboard, u"Contact [EMAIL_1] today");
  EXPECT_FALSE(hasSavedSession(store_));
}

}  // namespace
}  // namespace qq::test
