/*
 * Turns untrusted JSON text into a tree or a single error. A callback counts depth and keys while
 * the parser runs and throws to stop it; parser errors are stripped of the quoted input and
 * flattened to one line before they leave.
 */
#include "storage/json_text.h"

#include <cmath>
#include <vector>

#include "engine/utf.h"

namespace qq {

namespace {

// The parser quotes the text it last read, which may be part of an original value: only the
// position and the reason are kept.
std::string withoutLastRead(std::string_view what) {
  constexpr std::string_view kLastRead = "; last read: '";
  constexpr std::string_view kExpected = "'; expected ";
  const std::size_t quoted = what.find(kLastRead);
  if (quoted == std::string_view::npos) return std::string(what);
  std::string kept(what.substr(0, quoted));
  const std::size_t expected = what.find(kExpected, quoted + kLastRead.size());
  // Skips the closing quote but keeps the rest: "unexpected end; last read: 'ab'; expected ']'"
  // becomes "unexpected end; expected ']'". Without an expected part, everything from the quoted
  // text on is dropped.
  if (expected != std::string_view::npos) kept += what.substr(expected + 1);
  return kept;
}

std::u16string oneLineMessage(std::string_view raw) {
  if (raw.starts_with("[json.exception.")) {
    const auto close = raw.find("] ");
    if (close != std::string_view::npos) raw.remove_prefix(close + 2);
  }
  const std::string what = withoutLastRead(raw);
  std::string line;
  line.reserve(what.size());
  for (char c : what) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    // A run of control characters becomes one space, so "a\r\n\tb" reads "a b". Bytes from 0x80 up
    // pass, which keeps multi-byte UTF-8 characters whole.
    if (!control) {
      line.push_back(c);
    } else if (!line.empty() && line.back() != ' ') {
      line.push_back(' ');
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return utf8ToUtf16(line);
}

}  // namespace

// Thrown from the parser's callback to stop at the first value beyond a limit.
struct BeyondLimit {
  std::u16string message;
};

Result<Json> parseJson(std::string_view utf8) {
  // One key count for each open object, innermost last. Arrays add none, since a key event can
  // only belong to the innermost object.
  std::vector<std::size_t> keysPerObject;
  const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json&) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // The outermost container has depth 0, so 200 levels pass and the 201st throws.
        if (static_cast<std::size_t>(depth) >= kMaxJsonDepth)
          throw BeyondLimit{u"JSON nested more than 200 levels deep"};
        if (event == Json::parse_event_t::object_start) keysPerObject.push_back(0);
        break;
      case Json::parse_event_t::key:
        // Repeated keys count each time they occur.
        if (++keysPerObject.back() > kMaxJsonObjectKeys)
          throw BeyondLimit{u"JSON object with more than 10,000 members"};
        break;
      case Json::parse_event_t::object_end:
        keysPerObject.pop_back();
        break;
      default:
        break;
    }
    return true;
  };
  try {
    return Result<Json>::success(Json::parse(utf8, check));
  } catch (const BeyondLimit& beyond) {
    return Result<Json>::failure(ErrorKind::TooLarge, beyond.message);
  } catch (const Json::exception& e) {
    return Result<Json>::failure(ErrorKind::Invalid, oneLineMessage(e.what()));
  }
}

bool isTruthy(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return false;
    case Json::value_t::boolean:
      return value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      const double n = value.get<double>();
      // Comparing with 0 covers -0 too, but NaN differs from 0 and needs its own test.
      return !std::isnan(n) && n != 0;
    }
    case Json::value_t::string:
      return !value.get_ref<const std::string&>().empty();
    default:
      // Arrays and objects are true even when empty.
      return true;
  }
}

}  // namespace qq
