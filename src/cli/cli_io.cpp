#include "cli/cli_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/utf.h"
#include "import/limits.h"
#include "import/read_file.h"

namespace qq::cli {

namespace {

Error cannotWrite(const std::string& path, std::string_view reason) {
  std::string message = "Cannot write " + path;
  if (!reason.empty()) message += ": " + std::string(reason);
  return Error{ErrorKind::Refused, utf8ToUtf16(message)};
}

}  // namespace

void reportError(std::string_view source, const Error& error) {
  std::cerr << source << ": " << utf16ToUtf8(error.message) << '\n';
}

Result<std::string> readInputBytes(const std::string& path) {
  if (path == "-") return readStreamBytes(std::cin, kMaxTextFileBytes, u"standard input");
  return readFileBytes(path, kMaxTextFileBytes);
}

Status writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp-quietquill";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return cannotWrite(path, std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return cannotWrite(path, {});
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    return cannotWrite(path, ec.message());
  }
  return succeeded();
}

void writeStdout(std::string_view bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout.flush();
}

}  // namespace qq::cli
