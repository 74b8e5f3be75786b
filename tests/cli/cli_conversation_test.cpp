/*
 * Runs the command-line program with --conversation and checks the file that carries placeholders
 * from one message to the next. Each run is a separate call, so the file is all that links them.
 * The tests follow a growing mapping and its restoration, the file's permissions, and the refusal
 * of damaged files, whose bytes must stay as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace qq::test {
namespace {

TEST(CliConversation, ThreeMessagesShareOneMapping) {
  TempDir dir;
  const std::filesystem::path file = dir.path("chat.json");
  const std::string first = "Write to alice@example.com and bob@example.com.";
  struct Message {
    std::string text;
    std::string cleaned;
  };
  // Numbers continue across messages and each type counts by itself. Carol is the third address
  // and gets [EMAIL_3], while bob keeps [EMAIL_2] from the first message; the server address
  // starts at [IP_ADDRESS_1] even though dave is already [EMAIL_4].
  const Message messages[] = {
      {first, "Write to [EMAIL_1] and [EMAIL_2]."},
      {"Ask carol@example.com, cc bob@example.com.\n", "Ask [EMAIL_3], cc [EMAIL_2].\n"},
      {"Server 203.0.113.7 mails dave@example.com and alice@example.com",
       "Server [IP_ADDRESS_1] mails [EMAIL_4] and [EMAIL_1]"},
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(m.text);
    // The final "-" makes the program read the message from standard input, which is the second
    // argument here.
    const CliRun run = runCli({"clean", "--conversation", file.string(), "-"}, m.text);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, m.cleaned);
    EXPECT_EQ(modeOf(file), 0600u);
    // Also shows that saving leaves no temporary file beside the conversation.
    EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"chat.json"});
  }
  // The first message gives exactly what a plain clean gives.
  EXPECT_EQ(runCli({"clean", "-"}, first).out, messages[0].cleaned);

  // The placeholders come from all three messages and in another order, so the file must hold the
  // whole mapping, not just the last message's part.
  const CliRun restored = runCli({"restore", "--mapping", file.string(), "-"},
                                 "[EMAIL_4], [IP_ADDRESS_1], [EMAIL_3], [EMAIL_2], [EMAIL_1]");
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(restored.out,
            "dave@example.com, 203.0.113.7, carol@example.com, bob@example.com, "
            "alice@example.com");
}

TEST(CliConversation, AWorldReadableFileIsReplacedByAnOwnerOnlyOne) {
  TempDir dir;
  const std::string file = dir.path("chat.json").string();
  ASSERT_EQ(runCli({"clean", "--conversation", file, "-"}, "a@example.com").exitCode, 0);
  // Opens the file to other readers between the two runs; the second clean has to save it with
  // mode 0600, not keep the 0644 it found.
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  ASSERT_EQ(runCli({"clean", "--conversation", file, "-"}, "b@example.com").exitCode, 0);
  EXPECT_EQ(modeOf(file), 0600u);
}

TEST(CliConversation, DamagedFilesAreReportedAndLeftUntouched) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  // The cases go from text that does not parse, through JSON of the wrong shape, to a complete
  // conversation that breaks a rule. Items are counted from one in the messages, so the second
  // mapping is "item 2".
  const Case cases[] = {
      {"not JSON", "{\"format\": ",
       "quietquill-cli: Invalid conversation file FILE: parse error at line 1, column 12: "
       "syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
       "literal\n"},
      {"a mapping array", "[]",
       "quietquill-cli: Invalid conversation file FILE: not a conversation file (\"format\" must "
       "be \"quietquill-conversation\")\n"},
      {"a missing member",
       R"({"format":"quietquill-conversation","version":1,"id":"c","name":"n","createdAt":"","mappings":[]})",
       "quietquill-cli: Invalid conversation file FILE: missing \"messageCount\"\n"},
      {"a repeated placeholder",
       R"({"format":"quietquill-conversation","version":1,"id":"c","name":"n","createdAt":"","messageCount":1,"mappings":[)"
       R"({"placeholder":"[EMAIL_1]","originalValue":"a@x.io","entityType":"EMAIL","label":"Email"},)"
       R"({"placeholder":"[EMAIL_1]","originalValue":"b@x.io","entityType":"EMAIL","label":"Email"}]})",
       "quietquill-cli: Invalid conversation file FILE: mappings item 2: placeholder [EMAIL_1] "
       "appears twice\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same name, so the folder must still hold exactly one file at the
    // end of a pass.
    const std::string file = dir.write("chat.json", c.bytes);
    std::string expected = c.error;
    // The temporary path differs from run to run, so it is put in place of the four letters FILE
    // before comparing.
    expected.replace(expected.find("FILE"), 4, file);
    const CliRun clean = runCli({"clean", "--conversation", file, "-"}, "x a@example.com");
    EXPECT_EQ(clean.exitCode, 1);
    // No text may come out when the conversation cannot be used, not even the cleaned message.
    EXPECT_TRUE(clean.out.empty());
    EXPECT_EQ(clean.err, expected);
    EXPECT_EQ(readFile(file), c.bytes);
    EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"chat.json"});
  }
  // Restore reads a file with a conversation's format as one and reports its damage alike.
  const std::string file = dir.write(
      "chat.json", R"({"format":"quietquill-conversation","version":2,"id":"c","name":"n"})");
  // The file also lacks members such as "messageCount", yet the error names the version: that is
  // checked before the members are.
  const CliRun restore = runCli({"restore", "--mapping", file, "-"}, "[EMAIL_1]");
  EXPECT_EQ(restore.exitCode, 1);
  EXPECT_EQ(restore.err, "quietquill-cli: Invalid conversation file " + file +
                             ": version 2 is not supported (this program reads version 1)\n");
}

}  // namespace
}  // namespace qq::test
