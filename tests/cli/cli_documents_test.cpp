#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "pdf_builder.h"

namespace qq::test {
namespace {

using nlohmann::ordered_json;

TEST(CliDocuments, ReportNeverHoldsAValue) {
  for (std::string format : {"json", "markdown"}) {
    const CliRun run = runCli({"report", "--format", format, QQ_SAMPLE_TEXT_PATH});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("19"), std::string::npos) << format;
    for (const char* secret :
         {"jane.smith@example.com", "opensesame", "11010519880615106X", "王芳"})
      EXPECT_EQ(run.out.find(secret), std::string::npos) << format << " leaks " << secret;
  }
  EXPECT_EQ(runCli({"report", "--format", "pdf", QQ_SAMPLE_TEXT_PATH}).exitCode, 2);
}

TEST(CliDocuments, BatchCountsRefusedAndFailedFiles) {
  TempDir dir;
  const std::string a = dir.write("a.txt", "mail a@example.com");
  const std::string b = dir.write("b.md", "key AKIAIOSFODNN7EXAMPLE");
  const std::string image = dir.write("photo.png", "\x89PNG");
  const std::string scanned = std::string(QQ_IMPORT_DATA_DIR) + "/scanned.pdf";
  const std::string out = dir.path("batch.json").string();
  const CliRun run = runCli({"batch", a, b, image, scanned, "--output", out});
  // The files that import are cleaned and exported; the failures make the exit status 1.
  ASSERT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("\n2 files cleaned, 2 failed\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("No extractable PDF text found"), std::string::npos) << run.err;
  const std::string exported = readFile(out);
  EXPECT_EQ(exported.find("a@example.com"), std::string::npos);
  EXPECT_EQ(exported.find("AKIAIOSFODNN7EXAMPLE"), std::string::npos);
  const auto json = ordered_json::parse(exported);
  EXPECT_NE(json.dump().find("[EMAIL_1]"), std::string::npos);

  const CliRun none = runCli({"batch", image});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(none.out.empty());
}

TEST(CliDocuments, ExtractPrintsTextAndFailsCleanly) {
  TempDir dir;
  const std::string text = dir.write("notes.log", "\xEF\xBB\xBFline one\r\nline two");
  EXPECT_EQ(runCli({"extract", text}).out, "line one\r\nline two");
  const CliRun damaged = runCli({"extract", std::string(QQ_IMPORT_DATA_DIR) + "/damaged.docx"});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_TRUE(damaged.out.empty());
  // Only the window's file types; what is piped in is text whatever it holds.
  EXPECT_EQ(runCli({"extract", "-"}, "piped\n").out, "piped\n");
}

// A PDF is read by the helper program beside the CLI; one that takes too long stops at the
// --pdf-timeout and a batch goes on without it.
TEST(CliDocuments, PdfReadsWithinItsTimeLimit) {
  TempDir dir;
  const std::string letter =
      dir.write("letter.pdf", testing::buildPdf({{{"Dear Jane,", "call 555-0100"}}}));
  const std::string slow = dir.write("slow.pdf", testing::buildSharedContentPdf(400, 2000));
  const std::string text = dir.write("a.txt", "mail a@example.com");

  const CliRun extracted = runCli({"extract", letter, "--pdf-timeout", "1"});
  EXPECT_EQ(extracted.exitCode, 0) << extracted.err;
  EXPECT_EQ(extracted.out, "Dear Jane, call 555-0100");

  const CliRun stopped = runCli({"scan", slow, "--pdf-timeout", "1"});
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_EQ(stopped.err,
            "quietquill-cli: Cannot extract " + slow + ": This PDF took too long to read\n");

  const CliRun batch = runCli({"batch", slow, text, "--pdf-timeout", "1"});
  EXPECT_EQ(batch.exitCode, 1) << batch.err;
  EXPECT_NE(batch.err.find(slow + ": This PDF took too long to read\n"), std::string::npos)
      << batch.err;
  EXPECT_NE(batch.err.find("1 files cleaned, 1 failed"), std::string::npos) << batch.err;
}

// Output goes out a piece at a time; a character of two UTF-16 units on a piece's edge and a
// text with no final newline still come out byte for byte.
TEST(CliDocuments, LongOutputStaysByteExact) {
  TempDir dir;
  const std::string text =
      std::string(65535, 'a') + "\xF0\x9F\x98\x80" + std::string(70000, 'b') + "\xE4\xB8\xAD";
  const std::string file = dir.write("long.txt", text);
  EXPECT_EQ(runCli({"extract", file}).out, text);
  EXPECT_EQ(runCli({"clean", file}).out, text);
}

// Every command reports an import failure as one line naming the stage that failed.
TEST(CliDocuments, ImportFailuresNameTheStage) {
  TempDir dir;
  const std::string missing = dir.path("absent.txt").string();
  const std::string damaged = std::string(QQ_IMPORT_DATA_DIR) + "/damaged.docx";
  const std::string image = dir.write("photo.png", "\x89PNG");
  const std::string text = dir.write("a.txt", "mail a@example.com");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"extract", missing},
       "quietquill-cli: Cannot read " + missing + ": No such file or directory\n"},
      {{"extract", image},
       "quietquill-cli: Cannot extract " + image +
           ": Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX\n"},
      {{"scan", damaged},
       "quietquill-cli: Cannot extract " + damaged + ": Not a readable DOCX file\n"},
      {{"batch", image},
       image + ": Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX\n0 files cleaned, 1 failed\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.exitCode, 1) << c.args[0];
    EXPECT_TRUE(run.out.empty()) << c.args[0];
    EXPECT_EQ(run.err, c.err);
  }

  // A file that cannot be read is one failure among others, not the end of the batch.
  const CliRun batch = runCli({"batch", missing, text});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.err, missing + ": Cannot read " + missing +
                           ": No such file or directory\n1 files cleaned, 1 failed\n");
  EXPECT_NE(batch.out.find("[EMAIL_1]"), std::string::npos) << batch.out;
}

TEST(CliStorage, RulesCheckCountsOrGivesTheImportError) {
  TempDir dir;
  const std::string rule =
      R"({"id":"rule-1","name":"A","pattern":"alpha","mode":"keyword","type":"CUSTOM","caseSensitive":false,"enabled":true})";
  const std::string other =
      R"({"id":"rule-2","name":"B","pattern":"b+","mode":"regex","type":"EMAIL","caseSensitive":true,"enabled":false})";
  const std::string bad = dir.write(
      "bad.json",
      R"({"version":1,"rules":[{"name":"A","pattern":"a","mode":"Regex","type":"CUSTOM"}]})");
  const struct {
    std::string file;
    bool json;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {dir.write("two.json", R"({"version":1,"rules":[)" + rule + "," + other + "]}"), false, 0,
       "2 rules, all valid\n", ""},
      {dir.write("one.json", R"({"version":1,"rules":[)" + rule + "]}"), false, 0,
       "1 rule, valid\n", ""},
      {dir.write("none.json", R"({"version":1,"rules":[]})"), false, 0, "No rules\n", ""},
      {bad, false, 1, "", "quietquill-cli: Rule 1 is missing required fields\n"},
      {dir.path("two.json").string(), true, 0, "{\n  \"valid\": true,\n  \"ruleCount\": 2\n}\n",
       ""},
      {bad, true, 1,
       "{\n  \"valid\": false,\n  \"error\": \"Rule 1 is missing required fields\"\n}\n", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"rules", "check", c.file};
    if (c.json) args.push_back("--json");
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.file;
    EXPECT_EQ(run.out, c.out) << c.file;
    EXPECT_EQ(run.err, c.err) << c.file;
  }
  // A file that cannot be read is an error, not a verdict, with --json too.
  const CliRun missing = runCli({"rules", "check", "--json", dir.path("absent.json").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.out.empty());
}

TEST(CliStorage, SessionSealsAndOpensOnlyWithThePassphrase) {
  TempDir dir;
  const std::string passphrase = dir.write("pass.txt", "  correct horse battery staple\n");
  const std::string mapping = dir.write(
      "map.json",
      R"([{"placeholder":"[EMAIL_1]","originalValue":"a@example.com","entityType":"EMAIL","label":"Email"}])");
  const std::string cleaned = dir.write("cleaned.txt", "mail [EMAIL_1]");
  const CliRun sealed = runCli({"session", "seal", "--passphrase-file", passphrase, "--mapping",
                                mapping, "--cleaned", cleaned, "--profile", "general"});
  ASSERT_EQ(sealed.exitCode, 0) << sealed.err;
  EXPECT_EQ(sealed.out.find("a@example.com"), std::string::npos);
  EXPECT_EQ(sealed.out.rfind("{\"version\":1,\"algorithm\":\"AES-GCM\"", 0), 0u);
  EXPECT_EQ(sealed.out.back(), '\n');
  const std::string envelope = dir.write("envelope.json", sealed.out);

  const CliRun opened = runCli({"session", "open", "--passphrase-file", passphrase, envelope});
  ASSERT_EQ(opened.exitCode, 0) << opened.err;
  const auto session = ordered_json::parse(opened.out);
  EXPECT_EQ(session["profile"], "general");
  EXPECT_EQ(session["cleanedText"], "mail [EMAIL_1]");
  EXPECT_EQ(session["mappings"][0]["originalValue"], "a@example.com");
  EXPECT_EQ(session["id"].get<std::string>().rfind("session-", 0), 0u);

  const std::string wrong = dir.write("wrong.txt", "correct horse");
  const CliRun refused = runCli({"session", "open", "--passphrase-file", wrong, envelope});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "quietquill-cli: Wrong passphrase or corrupt mapping\n");
  const std::string blank = dir.write("blank.txt", " \n");
  EXPECT_EQ(runCli({"session", "seal", "--passphrase-file", blank}).err,
            "quietquill-cli: Passphrase required\n");
  EXPECT_EQ(runCli({"session", "seal", "--passphrase", "x"}).exitCode, 2);
}

}  // namespace
}  // namespace qq::test
