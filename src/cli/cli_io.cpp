#include "cli/cli_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace qq::cli {

std::string readBytes(const std::string& path) {
  if (path == "-") {
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw CliError("Cannot read standard input");
    return bytes;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw CliError("Cannot read " + path + ": is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CliError("Cannot read " + path + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw CliError("Cannot read " + path);
  return bytes;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp-quietquill";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw CliError("Cannot write " + path + ": " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      throw CliError("Cannot write " + path);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    throw CliError("Cannot write " + path + ": " + ec.message());
  }
}

void writeStdout(std::string_view bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout.flush();
}

}  // namespace qq::cli
