#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qq::test {

struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs quietquill-cli with `args`, feeding `input` on stdin. `shellSetup`, when given, is a
// shell command run first in the same shell (limits, traps) that the program inherits.
CliRun runCli(const std::vector<std::string>& args, const std::string& input = "",
              const std::string& shellSetup = "");

// The mode bits of a file, as stat reports them.
unsigned modeOf(const std::filesystem::path& path);

// The names of the entries of a folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

// A fresh folder for one test's files, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path dir_;
};

std::string readFile(const std::filesystem::path& path);

}  // namespace qq::test
