/*
 * Checks that wiping overwrites a secret's characters, that a copy has its own buffer, and that a
 * move hands the buffer on and leaves its source empty.
 */
#include "storage/secret_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace qq {
namespace {

TEST(SecretText, WipingZeroesEveryCharacterOfItsBuffer) {
  SecretText secret(u"correct horse");
  // Pointer and size are taken first because the view is empty after the wipe; the check below
  // needs the buffer to stay allocated.
  const char16_t* chars = secret.view().data();
  const std::size_t size = secret.view().size();
  secret.wipe();
  EXPECT_TRUE(secret.empty());
  EXPECT_TRUE(std::all_of(chars, chars + size, [](char16_t c) { return c == 0; }));
}

TEST(SecretText, CopiesAreTheirOwnAndMovesLeaveNothingBehind) {
  SecretText original(u"correct horse");
  SecretText copy = original;
  EXPECT_NE(copy.view().data(), original.view().data());
  original.wipe();
  EXPECT_EQ(copy.view(), u"correct horse");

  const char16_t* chars = copy.view().data();
  SecretText moved = std::move(copy);
  EXPECT_EQ(moved.view().data(), chars);
  EXPECT_TRUE(copy.empty());
  moved = SecretText(u"other");
  EXPECT_EQ(moved.view(), u"other");
  EXPECT_TRUE(SecretText().view().empty());
}

}  // namespace
}  // namespace qq
