#pragma once

#include <string_view>

#include "engine/records_json.h"
#include "engine/result.h"

namespace qq {

// Parses UTF-8 JSON text. A syntax error fails with the parser's own message on one line,
// without the library's "[json.exception...]" tag.
Result<Json> parseJson(std::string_view utf8);

// How a script would read the value in a condition: false, null, 0, -0 and "" are false.
bool isTruthy(const Json& value);

}  // namespace qq
