#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace qq::test {
namespace {

using nlohmann::ordered_json;

// The demonstration text names its client and contact only in prose, so the catalogue leaves
// them in and thorough detection takes them out.
std::string sample() {
  return readFile(QQ_SAMPLE_TEXT_PATH);
}

TEST(CliThorough, ScanAddsProseFindingsOnlyWhenAsked) {
  const auto plain = ordered_json::parse(runCli({"scan", "-"}, sample()).out);
  const CliRun run = runCli({"scan", "--thorough", "-"}, sample());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto thorough = ordered_json::parse(run.out);
  auto values = [](const ordered_json& entities, const std::string& type) {
    std::vector<std::string> found;
    for (const auto& e : entities)
      if (e["type"] == type) found.push_back(e["value"].get<std::string>());
    return found;
  };
  // The catalogue finds the labelled Chinese name only.
  EXPECT_EQ(values(plain, "PERSON"), std::vector<std::string>{"王芳"});
  EXPECT_EQ(values(thorough, "PERSON"), (std::vector<std::string>{"Jane Smith", "王芳"}));
  EXPECT_EQ(values(thorough, "COMPANY"), std::vector<std::string>{"Acme Labs"});
  // Everything the catalogue found is still found.
  EXPECT_GT(thorough.size(), plain.size());
}

TEST(CliThorough, CleanReportAndBatchFollowTheSwitch) {
  TempDir dir;
  const std::string file = dir.write("incident.txt", sample());
  const std::string out = dir.path("batch.json").string();
  struct Case {
    std::vector<std::string> args;
    bool leaksName;
  };
  const std::vector<Case> cases = {
      {{"clean", file}, true},
      {{"clean", "--thorough", file}, false},
      {{"batch", file}, true},
      {{"batch", "--thorough", file}, false},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("Jane Smith") != std::string::npos, c.leaksName) << c.args[1];
  }
  const auto count = [&](std::vector<std::string> args) {
    const auto report = ordered_json::parse(runCli(args).out);
    return report["detectedEntityCount"].get<int>();
  };
  EXPECT_GT(count({"report", "--thorough", file}), count({"report", file}));
}

// The command line carries the phone-number library inside it: numbers in national formats,
// which only that library knows, are found in thorough mode.
TEST(CliThorough, PhoneNumbersInNationalFormatsAreFound) {
  const std::string line = "Ring Jane on 020 7946 0958 or +44 20 7946 0958; 电话 138 0013 8000\n";
  const CliRun run = runCli({"clean", "--thorough", "-"}, line);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Ring [PERSON_1] on [PHONE_1] or [PHONE_2]; 电话 [PHONE_3]\n");
}

}  // namespace
}  // namespace qq::test
