// The whole command line run (start, read, decode, scan, redact, encode, write) against
// scanText alone on the same 4 MB mixed text, in one run. Each command starts a fresh process,
// so scanText alone runs in a fresh process too (BM_ScanTextFresh: forked before this process
// ever scanned, so it compiles its patterns and faults in its memory as the command does).
// Each command's row has "over_scan_text": its time over scanText's, the two run in turn so
// a machine whose speed drifts during the run still gives a fair ratio; its own time is the
// row's. "peak_per_input" is the command's peak resident memory above the same command's on a
// one-line text, over the text's UTF-16 size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "corpus.h"
#include "engine/scan.h"
#include "engine/utf.h"

extern char** environ;

namespace {

constexpr std::size_t kUnits = 4'000'000;

const std::u16string& text() {
  static const std::u16string t = qq::test::mixedCorpus(kUnits);
  return t;
}

// A file of the run's own, removed when the run ends.
struct RunFile {
  std::string path;
  explicit RunFile(std::string p) : path(std::move(p)) {}
  RunFile(const RunFile&) = delete;
  RunFile& operator=(const RunFile&) = delete;
  ~RunFile() { std::remove(path.c_str()); }
};

// The text as a UTF-8 file, written once per run.
const std::string& textFile() {
  static const RunFile file = [] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("qq-cli-bench-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path, std::ios::binary) << qq::utf16ToUtf8(text());
    return RunFile(path.string());
  }();
  return file.path;
}

// Runs the command line with stdout into /dev/null; its peak resident size in bytes.
long runCli(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = QQ_CLI_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss * 1024L;
}

void scanTextFresh() {
  const std::u16string& t = text();
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto entities = qq::scanText(t, qq::Profile::Developer, {});
    benchmark::DoNotOptimize(entities);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

void BM_ScanTextFresh(benchmark::State& state) {
  for (auto _ : state) scanTextFresh();
}
BENCHMARK(BM_ScanTextFresh)->Unit(benchmark::kMillisecond)->UseRealTime();

// A one-line text, for the resident size a command has whatever its input.
const std::string& tinyFile() {
  static const RunFile file = [] {
    const std::string path = textFile() + ".tiny.txt";
    std::ofstream(path, std::ios::binary) << "one line\n";
    return RunFile(path);
  }();
  return file.path;
}

void command(benchmark::State& state, std::vector<std::string> args) {
  std::vector<std::string> tiny = args;
  tiny.push_back(tinyFile());
  const long base = runCli(tiny);
  args.push_back(textFile());
  long peak = 0;
  using Clock = std::chrono::steady_clock;
  Clock::duration commandTime{}, scanTextTime{};
  for (auto _ : state) {
    state.PauseTiming();
    const auto scanStart = Clock::now();
    scanTextFresh();
    scanTextTime += Clock::now() - scanStart;
    state.ResumeTiming();
    const auto commandStart = Clock::now();
    peak = runCli(args);
    commandTime += Clock::now() - commandStart;
    if (peak < 0 || base < 0) {
      state.SkipWithError("the command failed");
      return;
    }
  }
  state.counters["over_scan_text"] =
      std::chrono::duration<double>(commandTime) / std::chrono::duration<double>(scanTextTime);
  state.counters["peak_per_input"] =
      static_cast<double>(peak - base) / static_cast<double>(text().size() * 2);
}

void BM_CleanCommand(benchmark::State& state) {
  command(state, {"clean", "--profile", "developer"});
}
void BM_ScanCommand(benchmark::State& state) {
  command(state, {"scan", "--profile", "developer"});
}
void BM_BatchCommand(benchmark::State& state) {
  const std::string out = textFile() + ".batch.json";
  command(state, {"batch", "--profile", "developer", "--output", out});
  std::remove(out.c_str());
}
BENCHMARK(BM_CleanCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
