#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace qq::testing {

// A file from the data folder; the test fails on its own if the file is missing.
inline std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(QQ_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace qq::testing
