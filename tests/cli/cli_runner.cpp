/*
 * Runs the command-line program for the tests through a shell, with files as its three standard
 * streams. runCli puts the input in a private TempDir, quotes the program path, arguments and file
 * names, waits for the command and reads both outputs back before the folder goes. The other
 * helpers prepare files or inspect what a run left on disk.
 */
#include "cli_runner.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qq::test {

namespace {

// Single quotes stop the shell from expanding anything. A quote inside closes the string, adds an
// escaped quote and reopens it, so a'b becomes 'a'\''b'.
std::string quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qq-cli-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer.
  dir_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  // The stream is a temporary that closes at the end of this statement, so the bytes are written
  // out before the path is returned.
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
  return (dir_ / name).string();
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

unsigned modeOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  // Drops the file type bits and keeps the permissions: 0100600 becomes 0600. The 0 above stands
  // for a file that stat cannot reach.
  return static_cast<unsigned>(info.st_mode) & 07777u;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

CliRun runCli(const std::vector<std::string>& args, const std::string& input,
              const std::string& shellSetup) {
  TempDir io;
  const std::string in = io.write("stdin", input);
  std::string command = shellSetup.empty() ? "" : shellSetup + "; ";
  command += quote(QQ_CLI_PATH);
  for (const auto& a : args) command += " " + quote(a);
  command += " < " + quote(in) + " > " + quote(io.path("stdout").string()) + " 2> " +
             quote(io.path("stderr").string());
  const int status = std::system(command.c_str());
  CliRun run;
  // The exit status is only meaningful after a normal exit; -1 marks any other ending, such as a
  // signal.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(io.path("stdout"));
  run.err = readFile(io.path("stderr"));
  return run;
}

}  // namespace qq::test
