/*
 * Checks parse_accelerator from both sides: texts that must give an Accelerator with exactly the
 * expected flags and letter, and texts that must give a ShellError.
 */
#include <gtest/gtest.h>

#include "shell/accelerator.h"

namespace qq {
namespace {

TEST(Accelerator, ReadsModifiersAndTheLetterKey) {
  const struct {
    const char* text;
    Accelerator expected;
  } cases[] = {
      {"CmdOrCtrl+Shift+KeyM", {.command_or_control = true, .shift = true, .letter = 'M'}},
      {"Control+Alt+KeyA", {.control = true, .alt = true, .letter = 'A'}},
      {"Shift+Option+KeyZ", {.shift = true, .alt = true, .letter = 'Z'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parse_accelerator(QString::fromUtf8(c.text));
    // Fatal, because std::get on the other alternative in the next line would throw.
    ASSERT_TRUE(std::holds_alternative<Accelerator>(parsed));
    EXPECT_EQ(std::get<Accelerator>(parsed), c.expected);
  }
}

TEST(Accelerator, RefusesWhatItCannotRegisterNamingTheText) {
  // Several texts are one step from a valid one: "Keym" has a small letter, "KeyMM" one letter too
  // many, and "Shift+Shift" repeats a modifier.
  for (const char* text :
       {"", "CmdOrCtrl+Shift+M", "CmdOrCtrl+Shift+Keym", "CmdOrCtrl+Shift+", "Hyper+KeyM",
        "Shift+Shift+KeyM", "CmdOrCtrl+Shift+KeyMM", "CmdOrCtrl+Shift+F5"}) {
    SCOPED_TRACE(text);
    const auto parsed = parse_accelerator(QString::fromUtf8(text));
    ASSERT_TRUE(std::holds_alternative<ShellError>(parsed));
    EXPECT_TRUE(std::get<ShellError>(parsed).message.contains(QString::fromUtf8(text)));
  }
}

}  // namespace
}  // namespace qq
