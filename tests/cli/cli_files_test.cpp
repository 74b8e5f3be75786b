#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>

#include "cli_runner.h"

namespace qq::test {
namespace {

namespace fs = std::filesystem;

std::string manyEmails() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "user" + std::to_string(i) + "@example.com\n";
  return text;
}

// Files holding original values are the owner's alone, even when one was there already with
// wider rights; the others follow the umask.
TEST(CliFiles, ModesFollowWhatTheFileHolds) {
  TempDir dir;
  const std::string text = dir.write("notes.txt", "mail a@example.com");
  const std::string mapping = dir.write("map.json", "[]");
  fs::permissions(mapping, fs::perms(0644));
  const std::string fresh = dir.path("fresh.json").string();
  const std::string chat = dir.path("chat.json").string();
  const std::string exported = dir.path("export.json").string();
  const std::string report = dir.path("report.json").string();
  const struct {
    std::vector<std::string> args;
    std::string file;
    unsigned mode;
  } cases[] = {
      {{"clean", "--mapping-out", fresh, text}, fresh, 0600},
      {{"clean", "--mapping-out", mapping, text}, mapping, 0600},
      {{"clean", "--conversation", chat, text}, chat, 0600},
      {{"batch", "--output", exported, text}, exported, 0644},
      {{"restore", "--mapping", mapping, "--report", report, text}, report, 0644},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(c.args, "", "umask 022");
    ASSERT_EQ(run.exitCode, 0) << c.file << ": " << run.err;
    EXPECT_EQ(modeOf(c.file), c.mode) << c.file;
  }
  EXPECT_EQ(namesIn(dir.path("")),
            (std::vector<std::string>{"chat.json", "export.json", "fresh.json", "map.json",
                                      "notes.txt", "report.json"}));
}

// A write that fails half way leaves the old file as it was, no temporary file behind, and
// says why; nothing is printed.
TEST(CliFiles, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  const std::string mapping = dir.write("map.json", "old mapping");
  const std::string folder = dir.path("taken").string();
  fs::create_directory(folder);
  const struct {
    const char* name;
    std::string target;
    std::string setup;
    std::string error;
  } cases[] = {
      // The disk fills up: writes past the size limit fail with EFBIG instead of a signal.
      {"disk full", mapping, "trap '' XFSZ; ulimit -f 4", "File too large"},
      // The rename at the end fails.
      {"rename refused", folder, "", "Is a directory"},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli({"clean", "--mapping-out", c.target}, manyEmails(), c.setup);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_TRUE(run.out.empty()) << c.name;
    EXPECT_EQ(run.err, "quietquill-cli: Cannot write " + c.target + ": " + c.error + "\n")
        << c.name;
    EXPECT_EQ(namesIn(dir.path("")), (std::vector<std::string>{"map.json", "taken"})) << c.name;
  }
  EXPECT_EQ(readFile(mapping), "old mapping");
  EXPECT_TRUE(fs::is_empty(folder));
}

// The batch export is written as the files are cleaned; a disk that fills up half way still
// leaves the old export and no temporary file.
TEST(CliFiles, FailedBatchExportKeepsTheOldExport) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 20; ++i) text += manyEmails();
  const std::string notes = dir.write("notes.txt", text);
  const std::string exported = dir.write("export.json", "old export");
  const CliRun run =
      runCli({"batch", "--output", exported, notes}, "", "trap '' XFSZ; ulimit -f 16");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "quietquill-cli: Cannot write " + exported + ": File too large\n");
  EXPECT_EQ(namesIn(dir.path("")), (std::vector<std::string>{"export.json", "notes.txt"}));
  EXPECT_EQ(readFile(exported), "old export");
}

// A link planted where the mapping goes is replaced by the file, never written through.
TEST(CliFiles, ALinkAtTheTargetIsNotFollowed) {
  TempDir dir;
  const std::string elsewhere = dir.write("elsewhere.txt", "untouched");
  const fs::path link = dir.path("map.json");
  fs::create_symlink(elsewhere, link);
  const CliRun run = runCli({"clean", "--mapping-out", link.string()}, "a@example.com");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(modeOf(link), 0600u);
  EXPECT_EQ(readFile(elsewhere), "untouched");
}

// Runs the program with a terminal as stdin, types `typed` and ends it with Ctrl+D.
CliRun runCliOnTerminal(const std::vector<std::string>& args, const std::string& typed) {
  int terminal = -1;
  int device = -1;
  if (::openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0) return {};
  TempDir io;
  const std::string out = io.path("stdout").string();
  const std::string err = io.path("stderr").string();
  std::vector<std::string> words{QQ_CLI_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(device, 0);
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    ::close(terminal);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(device);
  const std::string keys = typed + "\x04";
  EXPECT_EQ(::write(terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(terminal);
  CliRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(out);
  run.err = readFile(err);
  return run;
}

TEST(CliFiles, ReadingFromATerminalSaysHowToEnd) {
  const CliRun typed = runCliOnTerminal({"clean"}, "mail a@example.com\n");
  ASSERT_EQ(typed.exitCode, 0) << typed.err;
  EXPECT_EQ(typed.err, "quietquill-cli: reading the text from the terminal; end with Ctrl+D\n");
  EXPECT_EQ(typed.out, "mail [EMAIL_1]\n");
  // A named file is read without a word, terminal or not.
  const CliRun named = runCliOnTerminal({"clean", QQ_SAMPLE_TEXT_PATH}, "");
  EXPECT_EQ(named.exitCode, 0);
  EXPECT_TRUE(named.err.empty()) << named.err;
  // Piped text gets no hint either.
  EXPECT_TRUE(runCli({"clean"}, "mail a@example.com").err.empty());
}

}  // namespace
}  // namespace qq::test
