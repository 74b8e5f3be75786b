/*
 * Finds credentials carried in the query strings of http and https URLs and reports each value as
 * an entity with offsets into the scanned text. Every URL match loses its closing punctuation,
 * then the part between the first question mark and the next hash is walked parameter by
 * parameter. The name is normalized and judged together with the raw value, so length limits count
 * percent escapes as written. Offsets are sums of positions in the query, the URL and the text,
 * which holds because trimming only drops units at the end.
 */
#include <algorithm>
#include <array>

#include "engine/detectors.h"
#include "engine/regex/ecma_regex.h"
#include "engine/scan.h"
#include "engine/utf.h"
#include "engine/whitespace.h"

namespace qq {

namespace {

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// decodeURIComponent: every escape must be well formed and the bytes valid UTF-8.
std::optional<std::u16string> percentDecode(std::u16string_view s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != u'%') {
      out.push_back(s[i++]);
      continue;
    }
    std::string bytes;
    // Yields the byte of the escape at this position, or -1 when the text ends too early, the
    // percent sign is missing or a digit is not hexadecimal.
    auto readByte = [&](std::size_t at) -> int {
      if (at + 2 >= s.size() || s[at] != u'%') return -1;
      const int hi = hexValue(s[at + 1]), lo = hexValue(s[at + 2]);
      return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    };
    const int first = readByte(i);
    if (first < 0) return std::nullopt;
    int need = 0;
    // The lead byte tells how many escapes must follow: 0xE4 has the bits 1110 on top, so %E4
    // needs two more, as in %E4%BD%A0.
    if (first < 0x80)
      need = 0;
    else if ((first & 0xE0) == 0xC0)
      need = 1;
    else if ((first & 0xF0) == 0xE0)
      need = 2;
    else if ((first & 0xF8) == 0xF0)
      need = 3;
    else
      return std::nullopt;
    bytes.push_back(static_cast<char>(first));
    i += 3;
    for (int k = 0; k < need; ++k) {
      const int b = readByte(i);
      if (b < 0 || (b & 0xC0) != 0x80) return std::nullopt;
      bytes.push_back(static_cast<char>(b));
      i += 3;
    }
    // Overlong forms, surrogates and out-of-range values do not survive a round trip.
    const std::u16string decoded = utf8ToUtf16(bytes);
    if (utf16ToUtf8(decoded) != bytes) return std::nullopt;
    out += decoded;
  }
  return out;
}

char16_t lowerCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c == u'\u212A') return u'k';  // KELVIN SIGN lower-cases to an ASCII k
  return c;
}

// Entries are compared exactly with normalized names, so they must be in lower case, with
// underscores and no hyphens, dots or spaces.
constexpr std::array<std::u16string_view, 21> kSensitiveNames = {
    u"api_key",  u"apikey",    u"auth", u"authorization", u"access_token", u"refresh_token",
    u"id_token", u"token",     u"key",  u"jwt",           u"secret",       u"client_secret",
    u"password", u"passwd",    u"pwd",  u"session",       u"session_id",   u"sessionid",
    u"sid",      u"signature", u"sig"};

// Folds only the first argument; the second must already be in lower case.
bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view lowerB) {
  if (a.size() != lowerB.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t c = a[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != lowerB[i]) return false;
  }
  return true;
}

const EcmaRegex& urlPattern() {
  static const EcmaRegex re(uR"(\bhttps?:\/\/[^\s"'<>`]+)", u"gi");
  return re;
}

// Group 1 is the start of the query or an ampersand, group 2 a name of at least one unit, and
// group 3 a value that may be empty or hold further equals signs.
const EcmaRegex& queryParameterPattern() {
  static const EcmaRegex re(uR"((^|&)([^=&?#]+)=([^&#]*))", u"g");
  return re;
}

}  // namespace

std::u16string trimUrlEnd(std::u16string_view url) {
  static constexpr std::u16string_view kTrailing = u"),.;:!?";
  std::size_t end = url.size();
  while (end > 0 && kTrailing.find(url[end - 1]) != std::u16string_view::npos) --end;
  return std::u16string(url.substr(0, end));
}

// Brings spellings of a name to the form used in the list: "Api-Key" and "api%2Ekey" both become
// "api_key". A run of hyphens, dots and white space gives one underscore, while underscores
// already there are copied one by one.
std::u16string normalizeParamName(std::u16string_view name) {
  std::u16string spaced(name);
  std::replace(spaced.begin(), spaced.end(), u'+', u' ');
  // A malformed escape does not reject the name; it goes on undecoded, with its plus signs kept.
  std::u16string decoded = percentDecode(spaced).value_or(std::u16string(name));
  std::u16string out;
  bool inRun = false;
  for (char16_t c : decoded) {
    c = lowerCase(c);
    if (c == u'-' || c == u'.' || isEcmaWhitespace(c)) {
      if (!inRun) out.push_back(u'_');
      inRun = true;
    } else {
      out.push_back(c);
      inRun = false;
    }
  }
  return out;
}

bool isSensitiveParam(std::u16string_view normalizedName, std::u16string_view value) {
  if (std::find(kSensitiveNames.begin(), kSensitiveNames.end(), normalizedName) ==
      kSensitiveNames.end())
    return false;
  if (value.size() < 4) return false;
  for (auto word : {u"true", u"false", u"null", u"undefined", u"none"})
    if (equalsIgnoringAsciiCase(value, word)) return false;
  // These short names are common for harmless values too, so they need eight units where the
  // others need four.
  if (normalizedName == u"sid" || normalizedName == u"sig" || normalizedName == u"key")
    return value.size() >= 8;
  return true;
}

std::vector<Entity> detectUrlParameters(std::u16string_view text) {
  std::vector<Entity> hits;
  urlPattern().forEachMatch(text, [&](const std::vector<RegexSpan>& url) {
    const auto urlStart = static_cast<std::size_t>(url[0].start);
    const std::u16string trimmed =
        trimUrlEnd(text.substr(urlStart, static_cast<std::size_t>(url[0].end) - urlStart));
    const std::size_t question = trimmed.find(u'?');
    if (question == std::u16string::npos) return true;
    const std::size_t hash = trimmed.find(u'#', question + 1);
    const std::u16string_view query = std::u16string_view(trimmed).substr(
        question + 1, hash == std::u16string::npos ? std::u16string::npos : hash - question - 1);
    queryParameterPattern().forEachMatch(query, [&](const std::vector<RegexSpan>& p) {
      // The separator before the name has length 0 for the first parameter and 1 after an
      // ampersand.
      const auto lead = static_cast<std::size_t>(p[1].end - p[1].start);
      const auto nameStart = static_cast<std::size_t>(p[2].start);
      const auto nameLength = static_cast<std::size_t>(p[2].end) - nameStart;
      const auto valueStart = static_cast<std::size_t>(p[3].start);
      const auto valueLength = static_cast<std::size_t>(p[3].end) - valueStart;
      const std::u16string_view rawValue = query.substr(valueStart, valueLength);
      if (!isSensitiveParam(normalizeParamName(query.substr(nameStart, nameLength)), rawValue))
        return true;
      const std::size_t start =
          urlStart + question + 1 + static_cast<std::size_t>(p[0].start) + lead + nameLength + 1;
      const std::size_t end = start + valueLength;
      Entity e;
      // The value is copied as it stands in the text, escapes included, so its length equals end -
      // start.
      e.value = std::u16string(text.substr(start, end - start));
      e.id = makeEntityId(u"url-sensitive-param", u"URL_PARAM", start, end, e.value);
      e.detectorId = u"url-sensitive-param";
      e.type = u"URL_PARAM";
      e.category = Category::Secrets;
      e.label = u"URL parameter";
      e.start = start;
      e.end = end;
      e.confidence = 0.94;
      e.risk = Risk::High;
      e.defaultEnabled = true;
      e.enabled = true;
      e.source = EntitySource::BuiltIn;
      hits.push_back(std::move(e));
      return true;
    });
    return true;
  });
  return hits;
}

}  // namespace qq
