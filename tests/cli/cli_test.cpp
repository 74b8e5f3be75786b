/*
 * Checks the command-line program end to end: runCli starts it, and the tests look at exit codes,
 * raw output and parsed JSON. Tests on the sample text rest on fixed counts, so a change to that
 * text or to what is detected in it moves them. Parsing uses ordered_json because it keeps keys in
 * printed order, which is part of what is checked. Files for a run live in a TempDir that must
 * outlast it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "engine/scan.h"
#include "engine/utf.h"

namespace qq::test {
namespace {

using nlohmann::ordered_json;

std::string sample() {
  return readFile(QQ_SAMPLE_TEXT_PATH);
}

// Counts line feeds, not lines, so text without a final line feed gives one less than its number
// of lines. That makes 1 the count for a single finished error line.
int lineCount(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(Cli, ScanPrintsEntitiesInOrderEndingWithALineFeed) {
  const CliRun run = runCli({"scan", QQ_SAMPLE_TEXT_PATH});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The layout is checked on the raw text, because a parser would accept any spacing. The six
  // characters are two spaces, a brace, a line feed, a bracket and a line feed.
  EXPECT_EQ(run.out.substr(run.out.size() - 6), "  }\n]\n");
  const auto entities = ordered_json::parse(run.out);
  ASSERT_EQ(entities.size(), 19u);
  std::vector<std::string> keys;
  for (auto& [key, value] : entities[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "detectorId", "type", "category", "label",
                                            "start", "end", "value", "confidence", "risk",
                                            "defaultEnabled", "enabled", "source"}));
  // Looks at the printed digits; after parsing, 0.96 and a longer spelling of the same double
  // would be equal.
  EXPECT_NE(run.out.find("\"confidence\": 0.96"), std::string::npos);
  EXPECT_EQ(run.out.substr(0, 6), "[\n  {\n");
  // The general profile drops the network detections and the Stripe key, which uncovers the
  // phone number the key hid.
  const auto general =
      ordered_json::parse(runCli({"scan", "--profile", "general", "-"}, sample()).out);
  EXPECT_EQ(general.size(), 17u);
}

TEST(Cli, CleanAndRestoreRoundTrip) {
  TempDir dir;
  const std::string mapping = dir.path("map.json").string();
  const CliRun clean = runCli({"clean", "--mapping-out", mapping}, sample());
  ASSERT_EQ(clean.exitCode, 0) << clean.err;
  EXPECT_NE(clean.out.find("Contact: Jane Smith <[EMAIL_1]>"), std::string::npos);
  EXPECT_EQ(clean.out.find("jane.smith@example.com"), std::string::npos);
  // Placeholders replace values within their lines, so the number of line feeds must not change.
  EXPECT_EQ(lineCount(clean.out), lineCount(sample()));
  const auto entries = ordered_json::parse(readFile(mapping));
  ASSERT_EQ(entries.size(), 19u);
  // dump without arguments is compact and keeps the order read, so this fixes the keys, their
  // order and the values in one comparison.
  EXPECT_EQ(
      entries[0].dump(),
      R"({"placeholder":"[EMAIL_1]","originalValue":"jane.smith@example.com","entityType":"EMAIL","label":"Email"})");
  // Feeds the cleaned text back with the mapping the same run wrote; numbering that differed
  // between the two would break the equality with the sample below.
  const CliRun restored = runCli({"restore", "--mapping", mapping, "-"}, clean.out);
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(restored.out, sample());
}

TEST(Cli, CleanOptions) {
  // The category style names the group instead of the type, so the address becomes [C_1] where the
  // default gives [EMAIL_1].
  const CliRun category = runCli({"clean", "--placeholders", "category"}, "mail a@example.com now");
  EXPECT_EQ(category.out, "mail [C_1] now");
  const CliRun json = runCli({"clean", "--json"}, "mail a@example.com now");
  const auto result = ordered_json::parse(json.out);
  std::vector<std::string> keys;
  for (auto& [key, value] : result.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"cleanedText", "mappings", "redactedEntities"}));
  EXPECT_EQ(result["redactedEntities"][0]["placeholder"], "[EMAIL_1]");
}

// The plain cleaned text is written as it is made; it must equal the text --json holds, byte for
// byte, with emoji on every side of the pieces it is written in.
TEST(Cli, LongCleanedTextIsWrittenWholeAndExact) {
  std::string text;
  // The run of x characters grows from 0 to 12 and starts again, which moves the four-byte emoji
  // to ever different offsets, so a piece boundary that split a character would show. Each line
  // has its own address and therefore its own placeholder.
  for (int line = 0; text.size() < 400'000; ++line)
    text += std::string(static_cast<std::size_t>(line % 13), 'x') + "😀 mail u" +
            std::to_string(line) + "@example.com 中文\n";
  const CliRun plain = runCli({"clean"}, text);
  const CliRun json = runCli({"clean", "--json"}, text);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out, ordered_json::parse(json.out)["cleanedText"].get<std::string>());
  // At roughly 41 bytes a line, 400,000 bytes make about 9,780 lines, so number 9000 exists and
  // lies deep in the output.
  EXPECT_NE(plain.out.find("😀 mail [EMAIL_9000] 中文\n"), std::string::npos);
}

TEST(Cli, InputIsDecodedLeniently) {
  // A byte-order mark is dropped and a malformed byte becomes U+FFFD; offsets count UTF-16.
  const CliRun run = runCli({"scan"}, "\xEF\xBB\xBF\xFF\xF0\x9F\x98\x80 a@example.com");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto entities = ordered_json::parse(run.out);
  ASSERT_EQ(entities.size(), 1u);
  // The mark counts for nothing, U+FFFD is one UTF-16 unit, the emoji is two and the space one: 0
  // + 1 + 2 + 1 = 4.
  EXPECT_EQ(entities[0]["start"], 4);
}

TEST(Cli, RulesAndMarksTakePart) {
  TempDir dir;
  const std::string rules =
      dir.write("rules.json", R"({"version":1,"exportedAt":"2026-01-01T00:00:00.000Z","rules":[
    {"id":"rule-fixed","name":"Project","pattern":"Bluebird","mode":"keyword","type":"CUSTOM","caseSensitive":false,"enabled":true}]})");
  const std::string marks =
      dir.write("marks.json", R"([{"id":"manual-1","start":0,"end":4,"type":"CUSTOM"}])");
  // The mark covers "Plan" at 0 to 4 and the rule finds "bluebird" at 5 to 13, so the two do not
  // overlap and both survive.
  const CliRun run = runCli({"scan", "--rules", rules, "--marks", marks, "-"}, "Plan bluebird now");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto entities = ordered_json::parse(run.out);
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(entities[0]["detectorId"], "manual-1");
  // The id is built from the text as it stands, in lower case, and not from the pattern
  // "Bluebird".
  EXPECT_EQ(entities[1]["id"],
            utf16ToUtf8(makeEntityId(u"rule-fixed", u"CUSTOM", 5, 13, u"bluebird")));
  EXPECT_EQ(entities[1]["confidence"], 1);
  // Rules are also accepted as a bare array, without the object that carries version and
  // exportedAt.
  const std::string bareArray = dir.write(
      "bare.json",
      R"([{"id":"rule-2","name":"Now","pattern":"now","mode":"regex","type":"CUSTOM","caseSensitive":true,"enabled":true}])");
  EXPECT_EQ(runCli({"clean", "--rules", bareArray}, "Plan now").out, "Plan [CUSTOM_1]");
}

TEST(Cli, RuleThatRunsOutOfWorkKeepsItsHitsAndWarns) {
  TempDir dir;
  const std::string rules = dir.write(
      "runaway.json",
      R"([{"id":"rule-r","name":"Runaway","pattern":"x|(a|aa)+$","mode":"regex","type":"CUSTOM","caseSensitive":true,"enabled":true}])");
  // The first x matches at once. The 40 letters can be split into ones and twos in a huge number
  // of ways, and the exclamation mark makes each of them fail at the end anchor, so matching stops
  // before the last x.
  const std::string text = "x " + std::string(40, 'a') + "!x";
  const CliRun run = runCli({"clean", "--rules", rules}, text);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // rfind with position 0 only tries the start of the string, which makes this a prefix test.
  EXPECT_EQ(run.out.rfind("[CUSTOM_1] ", 0), 0u) << run.out;
  EXPECT_EQ(run.err,
            "quietquill-cli: warning: rule \"Runaway\" stopped early on standard input: it needed "
            "too much matching work, so later matches may be missing\n");
}

// One failing command line. In the table below, exit code 1 goes with a file that is missing or
// has bad contents, and 2 with wrong usage.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
};

TEST(Cli, ErrorsAreOneLineAndWriteNothing) {
  TempDir dir;
  const std::string badJson = dir.write("bad.json", "{not json");
  const std::string badRule = dir.write(
      "badrule.json",
      R"([{"id":"r","name":"x","pattern":"(a","mode":"regex","type":"CUSTOM","caseSensitive":false,"enabled":true}])");
  // This path is handed to failing clean runs only; the file must still be absent after the loop,
  // which shows that nothing was written before the error.
  const std::string mapping = dir.path("never.json").string();
  const ErrorCase cases[] = {
      {"missing file", {"scan", dir.path("absent.txt").string()}, 1},
      {"unknown profile", {"scan", "--profile", "legal", "-"}, 2},
      {"bad rules JSON", {"clean", "--rules", badJson, "--mapping-out", mapping, "-"}, 1},
      {"invalid rule", {"clean", "--rules", badRule, "--mapping-out", mapping, "-"}, 1},
      {"bad mapping", {"restore", "--mapping", badJson, "-"}, 1},
      {"bad marks", {"scan", "--marks", badJson, "-"}, 1},
      {"unknown placeholder style",
       {"clean", "--placeholders", "fancy", "--mapping-out", mapping},
       2},
      {"unknown option", {"scan", "--frobnicate"}, 2},
      {"no subcommand", {}, 2},
      {"restore without mapping", {"restore"}, 2},
  };
  for (const auto& c : cases) {
    // The input holds an address, so a run that wrongly went ahead would have something to print.
    const CliRun run = runCli(c.args, "text a@example.com");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.name;
    EXPECT_FALSE(run.err.empty()) << c.name;
    // Usage errors are left out of the one-line check and need only be non-empty.
    if (c.exitCode == 1) {
      EXPECT_EQ(lineCount(run.err), 1) << c.name << ": " << run.err;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(mapping));
}

TEST(Cli, HelpAndVersion) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--help"}, {"scan", "--help"}, {"clean", "-h"}, {"restore", "--help"}}) {
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage"), std::string::npos) << args[0];
  }
  for (const char* flag : {"--version", "-V"}) {
    const CliRun version = runCli({flag});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "quietquill-cli 0.1.0\n") << flag;
  }
}

// Help shows every fixed set of values and which arguments are files.
TEST(Cli, HelpNamesChoicesAndFiles) {
  // The words before --help pick the command, and session needs two of them. Required options such
  // as --mapping are left out on purpose: asking for help must succeed without them.
  const struct {
    std::vector<std::string> command;
    std::vector<std::string> shown;
  } cases[] = {
      {{"scan"}, {"--profile general|developer", "--rules FILE", "--marks FILE", "--exit-code N"}},
      {{"clean"},
       {"--placeholders readable|category", "--mapping-out FILE", "--conversation FILE"}},
      {{"restore"}, {"--mapping FILE REQUIRED", "--report FILE"}},
      {{"report"}, {"--format json|markdown", "--profile general|developer", "--exit-code N"}},
      {{"batch"}, {"--output FILE", "--profile general|developer"}},
      {{"session", "seal"}, {"--passphrase-file FILE REQUIRED", "--cleaned FILE"}},
      {{"session", "open"}, {"ENVELOPE FILE"}},
  };
  for (const auto& c : cases) {
    // The table is const, so the words are copied before --help is added.
    std::vector<std::string> args = c.command;
    args.push_back("--help");
    const CliRun run = runCli(args);
    ASSERT_EQ(run.exitCode, 0) << c.command[0];
    for (const auto& text : c.shown)
      EXPECT_NE(run.out.find(text), std::string::npos) << c.command[0] << ": " << text;
  }
}

}  // namespace
}  // namespace qq::test
