/*
 * Drives the restore command through the real program: each test writes a mapping into its own
 * temporary folder, feeds the shared reply on stdin and checks exit code, stdout and stderr. That
 * one reply holds a placeholder in exact form, one in altered form and one the mapping lacks.
 * Restored text is compared as raw bytes, reports as parsed JSON.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace qq::test {
namespace {

using nlohmann::ordered_json;

constexpr const char* kMapping =
    R"([{"placeholder":"[EMAIL_1]","originalValue":"jane@example.com","entityType":"EMAIL","label":"Email"},
        {"placeholder":"[PHONE_1]","originalValue":"+1 555 0100","entityType":"PHONE","label":"Phone"}])";
constexpr const char* kReply = "Mail [EMAIL_1] or [email_1], not [EMAIL_9]";

TEST(CliRestore, RestoresAlteredPlaceholdersUnlessExact) {
  TempDir dir;
  const std::string mapping = dir.write("map.json", kMapping);
  const CliRun tolerant = runCli({"restore", "--mapping", mapping}, kReply);
  ASSERT_EQ(tolerant.exitCode, 0) << tolerant.err;
  EXPECT_EQ(tolerant.out, "Mail jane@example.com or jane@example.com, not [EMAIL_9]");
  EXPECT_TRUE(tolerant.err.empty());
  // The trailing dash names stdin, which the run above read by default.
  const CliRun exact = runCli({"restore", "--exact", "--mapping", mapping, "-"}, kReply);
  ASSERT_EQ(exact.exitCode, 0) << exact.err;
  EXPECT_EQ(exact.out, "Mail jane@example.com or [email_1], not [EMAIL_9]");
  // Stdout is the restored text byte for byte, final line feed or not.
  EXPECT_EQ(runCli({"restore", "--mapping", mapping}, "[EMAIL 1]\r\n\n").out,
            "jane@example.com\r\n\n");
}

TEST(CliRestore, ReportGoesToStderrOrAFileAndHoldsNoValue) {
  TempDir dir;
  const std::string mapping = dir.write("map.json", kMapping);
  // In kReply, [EMAIL_1] is the one exact hit and [email_1] its variant; [EMAIL_9] has no entry,
  // so it is unknown. The phone entry is in the mapping but not in the reply, hence unmentioned.
  const ordered_json expected = ordered_json::parse(R"({
    "restored": [{"placeholder": "[EMAIL_1]", "exact": 1, "variants": ["[email_1]"]}],
    "unknown": ["[EMAIL_9]"], "ambiguous": [], "unmentioned": ["[PHONE_1]"]})");

  const CliRun toStderr = runCli({"restore", "--mapping", mapping, "--report", "-"}, kReply);
  ASSERT_EQ(toStderr.exitCode, 0) << toStderr.err;
  EXPECT_EQ(ordered_json::parse(toStderr.err), expected);
  EXPECT_EQ(toStderr.out, "Mail jane@example.com or jane@example.com, not [EMAIL_9]");

  const std::string report = dir.path("report.json").string();
  const CliRun toFile = runCli({"restore", "--mapping", mapping, "--report", report}, kReply);
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  const std::string written = readFile(report);
  EXPECT_EQ(ordered_json::parse(written), expected);
  // A report may name placeholders but not the values behind them.
  EXPECT_EQ(written.find("jane@example.com"), std::string::npos);
  // Listing the whole folder also catches a stray temporary file left beside the report.
  EXPECT_EQ(namesIn(dir.path("")), (std::vector<std::string>{"map.json", "report.json"}));

  // With --exact the altered form is left, and reported nowhere.
  const CliRun exact =
      runCli({"restore", "--exact", "--mapping", mapping, "--report", "-"}, kReply);
  EXPECT_EQ(ordered_json::parse(exact.err)["restored"][0]["variants"], ordered_json::array());
}

TEST(CliRestore, UnwritableReportFailsWithoutOutput) {
  TempDir dir;
  const std::string mapping = dir.write("map.json", kMapping);
  const std::string report = dir.path("missing-folder/report.json").string();
  // The parent folder does not exist, so the report cannot be created. Empty stdout means the
  // restored text must not go out before the report has succeeded.
  const CliRun run = runCli({"restore", "--mapping", mapping, "--report", report}, kReply);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("Cannot write"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(report));
}

}  // namespace
}  // namespace qq::test
