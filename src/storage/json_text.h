#pragma once

#include <cstddef>
#include <string_view>

#include "engine/records_json.h"
#include "engine/result.h"

namespace qq {

// What JSON from outside may hold: deeper nesting would make copying the parsed tree overflow
// the stack, and members are found by a linear search, so an object with very many keys would
// take quadratic time to read.
inline constexpr std::size_t kMaxJsonDepth = 200;
inline constexpr std::size_t kMaxJsonObjectKeys = 10'000;

// Parses UTF-8 JSON text. A syntax error fails with the parser's own message on one line,
// without the library's "[json.exception...]" tag and without the text it read; nesting or
// objects beyond the limits above fail while parsing, before any tree is built.
Result<Json> parseJson(std::string_view utf8);

// How a script would read the value in a condition: false, null, 0, -0 and "" are false.
bool isTruthy(const Json& value);

}  // namespace qq
