#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/utf.h"

namespace qq::test {

inline std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The app's demonstration text, shared with the Sample button.
inline std::u16string sampleText() {
  return utf8ToUtf16(readFileBytes(QQ_SAMPLE_TEXT_PATH));
}

inline std::string u8(std::u16string_view s) {
  return utf16ToUtf8(s);
}

}  // namespace qq::test
