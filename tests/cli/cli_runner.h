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

// Runs quietquill-cli with `args`, feeding `input` on stdin.
CliRun runCli(const std::vector<std::string>& args, const std::string& input = "");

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
