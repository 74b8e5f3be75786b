#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qq::cli {

// A failure the user can act on: printed as one line on stderr, exit status 1.
class CliError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The raw bytes of FILE, or of stdin for "-".
std::string readBytes(const std::string& path);

// Writes the whole file or nothing: a partial file never replaces an existing one.
void writeFileAtomically(const std::string& path, std::string_view bytes);

void writeStdout(std::string_view bytes);

}  // namespace qq::cli
