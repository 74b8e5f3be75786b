/*
 * Runs the command line tool through runCli with arguments and standard input, then checks the
 * exit status, stdout and stderr it gives back. Three outcomes are told apart: a usage mistake
 * exits 2 and prints nothing on stdout, a file that cannot be read exits 1, and a status picked
 * with --exit-code reports a finding while the usual output is still printed. Tables of cases
 * share one loop per test, so a new case is mostly a new row. The last test looks at how printed
 * and written text ends.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace qq::test {
namespace {

// Every command line that cannot run as written exits 2 with one line naming the mistake and a
// pointer to the help of the command it was made in; nothing is printed on stdout.
TEST(CliUsage, MistakesExitTwoAndSayWhatWasWrong) {
  // The message goes between the program name and the hint, and the command is what the hint puts
  // before --help. The row for scan --bogus thus expects "quietquill-cli: unknown option --bogus",
  // then "Try 'quietquill-cli scan --help' for more information.".
  const struct {
    std::vector<std::string> args;
    std::string message;
    std::string command;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus", "quietquill-cli"},
      {{"bogus"}, "unknown command bogus", "quietquill-cli"},
      {{"scan", "--bogus"}, "unknown option --bogus", "quietquill-cli scan"},
      {{"scan", "-x"}, "unknown option -x", "quietquill-cli scan"},
      {{"rules", "bogus"}, "unknown command bogus", "quietquill-cli rules"},
      {{"session", "seal", "--passphrase", "x"},
       "unknown option --passphrase",
       "quietquill-cli session seal"},
      {{"scan", "a.txt", "b.txt"}, "unexpected argument b.txt", "quietquill-cli scan"},
      {{},
       "missing command (use scan, clean, restore, report, batch, extract, rules, session)",
       "quietquill-cli"},
      {{"session"}, "missing command (use seal, open)", "quietquill-cli session"},
      {{"scan", "--profile", "banana"},
       "--profile: invalid value \"banana\" (use general or developer)",
       "quietquill-cli scan"},
      {{"clean", "--placeholders", "fancy"},
       "--placeholders: invalid value \"fancy\" (use readable or category)",
       "quietquill-cli clean"},
      {{"report", "--format", "pdf"},
       "--format: invalid value \"pdf\" (use json or markdown)",
       "quietquill-cli report"},
      {{"scan", "--profile"}, "--profile needs a value", "quietquill-cli scan"},
      {{"restore"}, "--mapping is required", "quietquill-cli restore"},
      {{"batch"}, "FILE is required", "quietquill-cli batch"},
      {{"clean", "--conversation", "-"},
       "--conversation: A conversation needs a file name, not standard input",
       "quietquill-cli clean"},
  };
  for (const auto& c : cases) {
    // The input holds an address that scan would report, so an empty stdout means the run stopped
    // before giving results, not that there was nothing to find.
    const CliRun run = runCli(c.args, "mail a@example.com");
    SCOPED_TRACE(c.message);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "quietquill-cli: " + c.message + "\nTry '" + c.command +
                           " --help' for more information.\n");
  }
}

TEST(CliUsage, ExitCodeIsChecked) {
  // The accepted statuses end at 125, which a test below uses, so 126 is one too many. "2x" shows
  // that a valid start does not excuse what follows it, and the last value does not fit a 32-bit
  // integer.
  for (std::string n : {"0", "126", "-3", "2x", "", "99999999999"}) {
    for (std::string command : {"scan", "report"}) {
      const CliRun run = runCli({command, "--exit-code", n}, "mail a@example.com");
      EXPECT_EQ(run.exitCode, 2) << command << " " << n;
      EXPECT_TRUE(run.out.empty()) << command << " " << n;
    }
  }
}

TEST(CliUsage, PdfTimeoutIsAWholeNumberOfSeconds) {
  for (std::string seconds : {"0", "-3", "1.5", "2x", "", "99999999999"}) {
    for (std::string command : {"scan", "clean", "restore", "report", "batch", "extract"}) {
      const CliRun run = runCli({command, "--pdf-timeout", seconds}, "mail a@example.com");
      EXPECT_EQ(run.exitCode, 2) << command << " " << seconds;
      EXPECT_TRUE(run.out.empty()) << command << " " << seconds;
    }
  }
  // Status 2 also stands for an unknown option, so the message is read here to show that it was
  // the value that was refused.
  const CliRun run = runCli({"scan", "--pdf-timeout", "0"}, "mail a@example.com");
  EXPECT_NE(run.err.find("--pdf-timeout: invalid value \"0\" (use a whole number of seconds, 1 or "
                         "more)"),
            std::string::npos)
      << run.err;
}

// --exit-code N turns "something enabled was found" into status N, for hooks and CI; output
// is the same either way.
TEST(CliUsage, ExitCodeTellsWhetherAnythingEnabledWasFound) {
  // The exitCode is the status expected, which is not always the one passed: 3 followed by 4 gives
  // 4, and 3 on a text without findings gives 0.
  const struct {
    std::vector<std::string> args;
    std::string input;
    int exitCode;
  } cases[] = {
      {{"scan", "--exit-code", "3"}, "mail a@example.com", 3},
      {{"scan", "--exit-code", "125"}, "mail a@example.com", 125},
      {{"scan", "--exit-code", "1"}, "mail a@example.com", 1},
      {{"scan"}, "mail a@example.com", 0},
      // Given twice, the last one counts.
      {{"scan", "--exit-code", "3", "--exit-code=4"}, "mail a@example.com", 4},
      {{"scan", "--exit-code", "3"}, "nothing to see", 0},
      // Found, but off unless the user turns it on.
      {{"scan", "--profile", "general", "--exit-code", "3"}, "client: Jane Smith", 0},
      {{"report", "--exit-code", "4"}, "mail a@example.com", 4},
      {{"report", "--format", "markdown", "--exit-code", "4"}, "mail a@example.com", 4},
      {{"report", "--exit-code", "4"}, "nothing to see", 0},
      {{"report", "--profile", "general", "--exit-code", "4"}, "client: Jane Smith", 0},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(c.args, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " on " << c.input;
    // Holds for the rows without findings too: an empty result is still printed as a document.
    EXPECT_FALSE(run.out.empty());
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
  // A failure is still a failure.
  EXPECT_EQ(runCli({"scan", "--exit-code", "3", "/nonexistent/file.txt"}).exitCode, 1);
}

// JSON ends with a line feed; text that was cleaned or restored keeps its own ending.
TEST(CliUsage, OutputEndings) {
  TempDir dir;
  const std::string mapping = dir.write(
      "map.json",
      R"([{"placeholder":"[EMAIL_1]","originalValue":"a@example.com","entityType":"EMAIL","label":"Email"}])");
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string out;
  } exact[] = {
      {{"clean"}, "mail a@example.com", "mail [EMAIL_1]"},
      {{"clean"}, "mail a@example.com\n\n", "mail [EMAIL_1]\n\n"},
      {{"clean"}, "mail a@example.com\r\n", "mail [EMAIL_1]\r\n"},
      {{"restore", "--mapping", mapping}, "to [EMAIL_1]", "to a@example.com"},
      {{"restore", "--mapping", mapping}, "to [EMAIL_1]\n", "to a@example.com\n"},
  };
  for (const auto& c : exact) EXPECT_EQ(runCli(c.args, c.input).out, c.out) << c.input;

  const std::string notes = dir.write("notes.txt", "mail a@example.com");
  // Exit codes are not looked at in this loop. The mapping file given to rules check only has to
  // make it print something, and batch gets a file because it does not run without one.
  for (auto args : std::vector<std::vector<std::string>>{{"scan"},
                                                         {"clean", "--json"},
                                                         {"report"},
                                                         {"report", "--format", "markdown"},
                                                         {"batch", notes},
                                                         {"rules", "check", "--json", mapping}}) {
    const std::string out = runCli(args, "mail a@example.com").out;
    // Stops the test on empty output, since back() and the index below need characters to look at.
    ASSERT_FALSE(out.empty()) << args[0];
    EXPECT_EQ(out.back(), '\n') << args[0];
    // Together with the line above this asks for exactly one line feed at the end, not a blank
    // line.
    EXPECT_NE(out[out.size() - 2], '\n') << args[0];
  }
  const std::string mappingOut = dir.path("out.json").string();
  ASSERT_EQ(runCli({"clean", "--mapping-out", mappingOut}, "a@example.com").exitCode, 0);
  // The mapping written to a file is JSON as well and follows the same rule as JSON on stdout.
  EXPECT_EQ(readFile(mappingOut).back(), '\n');
}

}  // namespace
}  // namespace qq::test
