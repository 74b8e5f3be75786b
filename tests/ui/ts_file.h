#pragma once

#include <string>
#include <vector>

#include <QString>

namespace qq::test {

// One entry of a Linguist file.
struct TsMessage {
  std::string context;
  std::string source;
  bool numerus = false;
  std::string type;  // of the translation: "unfinished", "obsolete", "vanished" or empty
  std::vector<std::string> forms;
};

// The entries of a file in assets/translations/.
std::vector<TsMessage> readTs(const QString& fileName);

}  // namespace qq::test
