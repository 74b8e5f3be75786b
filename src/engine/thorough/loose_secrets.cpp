#include "engine/thorough/loose_secrets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/thorough/ascii.h"
#include "engine/thorough/lexicon.h"
#include "engine/thorough/thorough_catalogue.h"

namespace qq {

namespace {

using ascii::isAlnum;
using ascii::isDigit;
using ascii::isLower;
using ascii::isUpper;

bool isKeyChar(char16_t c) {
  return isAlnum(c) || c == u'_' || c == u'-' || c == u'.';
}
bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0 || c == 0x3000;
}
bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}
bool isQuote(char16_t c) {
  return c == u'"' || c == u'\'' || c == u'`';
}
char16_t lower(char16_t c) {
  return isUpper(c) ? static_cast<char16_t>(c + 32) : c;
}

enum class KeyKind { None, Password, Secret, Authorization, Webhook };

struct Key {
  KeyKind kind = KeyKind::None;
  // The key names a secret or token, so even a bare hash in it is one.
  bool saysSecret = false;
};

// The words of a key are split at punctuation and at lower-to-upper case changes; this is
// the one that ends at or before `pos`, read backwards, and `pos` moves to its start. Empty
// when no word is left.
std::u16string_view wordBefore(std::u16string_view key, std::size_t& pos) {
  while (pos > 0 && !isAlnum(key[pos - 1])) --pos;
  const std::size_t end = pos;
  while (pos > 0 && isAlnum(key[pos - 1]) &&
         !(pos < end && isUpper(key[pos]) && isLower(key[pos - 1])))
    --pos;
  return key.substr(pos, end - pos);
}

bool sameWord(std::u16string_view word, std::u16string_view lowerWord) {
  if (word.size() != lowerWord.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower(word[k]) != lowerWord[k]) return false;
  return true;
}

template <std::size_t N>
bool oneOf(std::u16string_view word, const std::array<std::u16string_view, N>& set) {
  for (auto w : set)
    if (sameWord(word, w)) return true;
  return false;
}

Key classifyKey(std::u16string_view key) {
  std::size_t pos = key.size();
  std::u16string_view last = wordBefore(key, pos);
  std::u16string_view prev = wordBefore(key, pos);
  // Qualifiers after the secret word: SECRET_KEY_BASE, STRIPE_SECRET_LIVE, TOKEN_V2.
  static constexpr std::array<std::u16string_view, 19> kQualifiers = {
      u"base",    u"value", u"str",  u"string",  u"raw",        u"plain", u"b64",
      u"base64",  u"hex",   u"live", u"prod",    u"production", u"test",  u"dev",
      u"staging", u"new",   u"old",  u"current", u"v2"};
  while (!prev.empty() && oneOf(last, kQualifiers)) {
    last = prev;
    prev = wordBefore(key, pos);
  }
  if (last.empty()) return {};
  static constexpr std::array<std::u16string_view, 7> kPasswords = {
      u"password", u"passwd", u"pwd", u"pw", u"pass", u"passphrase", u"passcode"};
  // "pass" alone is too common a word ("boarding pass: ..."); DB_PASS is a key.
  if (oneOf(last, kPasswords) && (!sameWord(last, u"pass") || !prev.empty()))
    return {KeyKind::Password, true};
  static constexpr std::array<std::u16string_view, 11> kSecretWords = {
      u"token",        u"secret",    u"secrets",  u"clientsecret", u"authtoken",  u"accesstoken",
      u"refreshtoken", u"secretkey", u"apitoken", u"sessiontoken", u"bearertoken"};
  if (oneOf(last, kSecretWords)) return {KeyKind::Secret, true};
  static constexpr std::array<std::u16string_view, 9> kKeyWords = {
      u"apikey",      u"accesskey",  u"privatekey", u"signingkey", u"encryptionkey",
      u"credentials", u"credential", u"creds",      u"masterkey"};
  if (oneOf(last, kKeyWords)) return {KeyKind::Secret, false};
  static constexpr std::array<std::u16string_view, 18> kKeyOwners = {
      u"api",      u"access", u"private", u"signing", u"encryption",   u"secret",
      u"master",   u"app",    u"client",  u"account", u"subscription", u"service",
      u"consumer", u"hmac",   u"jwt",     u"session", u"shared",       u"license"};
  if (sameWord(last, u"key") && oneOf(prev, kKeyOwners))
    return {KeyKind::Secret, sameWord(prev, u"secret") || sameWord(prev, u"session")};
  if (sameWord(last, u"auth")) return {KeyKind::Secret, false};
  if (sameWord(last, u"authorization")) return {KeyKind::Authorization, true};
  if (sameWord(last, u"webhook") || (sameWord(prev, u"webhook") && sameWord(last, u"url")))
    return {KeyKind::Webhook, false};
  return {};
}

double entropy(std::u16string_view value) {
  std::array<int, 128> counts{};
  int other = 0;
  for (char16_t c : value) {
    if (c < 128)
      ++counts[c];
    else
      ++other;
  }
  double h = 0;
  const auto n = static_cast<double>(value.size());
  auto add = [&](int count) {
    if (count == 0) return;
    const double p = count / n;
    h -= p * std::log2(p);
  };
  for (int count : counts) add(count);
  add(other);
  return h;
}

bool isHex(std::u16string_view v) {
  for (char16_t c : v)
    if (!isDigit(c) && !((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

bool isUuid(std::u16string_view v) {
  if (v.size() != 36) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (v[i] == u'-')) return false;
    if (!dash && !isHex(v.substr(i, 1))) return false;
  }
  return true;
}

// Stand-ins, references and code rather than a value: ${VAR}, <your-token>, ***, null, ...
bool isPlaceholder(std::u16string_view v) {
  if (v.empty()) return true;
  if (v.find_first_not_of(v.front()) == std::u16string_view::npos) return true;
  const char16_t first = v.front();
  const char16_t last = v.back();
  if (first == u'$' || first == u'%' || first == u'<' || first == u'{' || first == u'[' ||
      (first == u'(' && last == u')'))
    return true;
  const std::u16string folded = foldCase(v);
  static constexpr std::array<std::u16string_view, 10> kMarkers = {
      u"your", u"example",  u"changeme", u"placeholder", u"xxxx",
      u"****", u"redacted", u"dummy",    u"...",         u"{{"};
  for (auto marker : kMarkers)
    if (folded.find(marker) != std::u16string::npos) return true;
  static const WordSet& placeholders = lexicon("secret-placeholders");
  return placeholders.contains(v);
}

// Code on the right of an assignment: a call, an index, a member path (self.password,
// process.env.TOKEN) or a variable named after the secret.
bool looksLikeCode(std::u16string_view v) {
  if (v.find_first_of(u"()[]") != std::u16string_view::npos) return true;
  bool identifierPath = !v.empty();
  bool dotted = false;
  bool expectStart = true;
  for (char16_t c : v) {
    if (c == u'.') {
      if (expectStart) identifierPath = false;
      dotted = true;
      expectStart = true;
      continue;
    }
    const bool ok =
        expectStart ? (isLower(c) || isUpper(c) || c == u'_') : (isAlnum(c) || c == u'_');
    if (!ok) identifierPath = false;
    expectStart = false;
  }
  if (identifierPath && dotted) return true;
  bool lettersOnly = true;
  for (char16_t c : v) lettersOnly = lettersOnly && (isLower(c) || isUpper(c) || c == u'_');
  if (!lettersOnly) return false;
  const std::u16string folded = foldCase(v);
  for (std::u16string_view w : {u"pass", u"pwd", u"secret", u"token", u"key"})
    if (folded.find(w) != std::u16string::npos) return true;
  return false;
}

bool looksLikePathOrUrl(std::u16string_view v) {
  if (v.find(u"://") != std::u16string_view::npos) return true;
  if (v.starts_with(u"/") || v.starts_with(u"./") || v.starts_with(u"../") || v.starts_with(u"~/"))
    return true;
  return v.size() > 2 && (isLower(v[0]) || isUpper(v[0])) && v[1] == u':' && v[2] == u'\\';
}

// A value that reads like generated key material rather than a word, name or number.
bool looksRandom(std::u16string_view v, bool saysSecret) {
  if (v.size() < 8 || isUuid(v) || looksLikePathOrUrl(v)) return false;
  if (isHex(v) && (v.size() == 40 || v.size() == 64) && !saysSecret) return false;
  std::size_t lowers = 0, uppers = 0, digits = 0, symbols = 0;
  for (char16_t c : v) {
    if (isLower(c))
      ++lowers;
    else if (isUpper(c))
      ++uppers;
    else if (isDigit(c))
      ++digits;
    else
      ++symbols;
  }
  const int classes = (lowers > 0) + (uppers > 0) + (digits > 0) + (symbols > 0);
  if (classes < 2) return false;
  // Without digits, both cases must be frequent: camelCase words have few capitals.
  if (digits == 0 && (v.size() < 16 || uppers * 4 < v.size() || lowers * 4 < v.size()))
    return false;
  const double threshold = v.size() >= 16 ? 3.0 : std::log2(static_cast<double>(v.size())) - 0.6;
  return entropy(v) >= threshold;
}

struct Value {
  std::size_t start = 0;
  std::size_t end = 0;
  bool quoted = false;
  std::size_t resume = 0;  // where scanning goes on
  bool prose = false;      // after "is", "set to" or a space rather than an assignment
};

constexpr std::size_t kMaxValue = 256;

// The quoted or bare value that starts at `pos`, on the same line.
std::optional<Value> readValue(std::u16string_view text, std::size_t pos) {
  if (pos >= text.size()) return std::nullopt;
  const char16_t quote = text[pos];
  if (isQuote(quote)) {
    for (std::size_t i = pos + 1; i < text.size() && i - pos <= kMaxValue; ++i) {
      const char16_t c = text[i];
      if (c == u'\n') break;
      if (c == u'\\' && quote != u'\'') {
        ++i;
        continue;
      }
      if (c == quote) return Value{pos + 1, i, true, i + 1};
    }
    return std::nullopt;
  }
  std::size_t end = pos;
  while (end < text.size() && end - pos <= kMaxValue && !isSpace(text[end]) && !isQuote(text[end]))
    ++end;
  std::size_t trimmed = end;
  // Punctuation that ends a statement or a sentence is not part of the value.
  while (trimmed > pos &&
         std::u16string_view(u",;.)]}>").find(text[trimmed - 1]) != std::u16string_view::npos)
    --trimmed;
  if (trimmed == pos) return std::nullopt;
  return Value{pos, trimmed, false, end};
}

// Characters at which the catalogue's key/value pattern stops short of a value.
bool cutShortByCatalogue(std::u16string_view v) {
  return v.find_first_of(u" \t&#;,\"'") != std::u16string_view::npos;
}

// A bare value must look like one: printable ASCII, not code, and not a plain lower-case
// word ("Password: required", "--password option").
bool plainValue(std::u16string_view v) {
  for (char16_t c : v)
    if (c < 0x21 || c > 0x7E) return false;
  if (looksLikeCode(v)) return false;
  return !std::all_of(v.begin(), v.end(), [](char16_t c) { return isLower(c); });
}

// Letters with digits or symbols, as passwords are made: "Winter2024!", "Ops@jump2024".
bool passwordLike(std::u16string_view v) {
  bool letter = false;
  bool other = false;
  for (char16_t c : v) {
    if (isLower(c) || isUpper(c))
      letter = true;
    else if (c > 0x20 && c < 0x7F)
      other = true;
    else
      return false;
  }
  return letter && other;
}

void judge(std::u16string_view text, const Key& key, const Value& value,
           std::vector<Entity>& hits) {
  std::size_t start = value.start;
  std::u16string_view v = text.substr(start, value.end - start);
  if (key.kind == KeyKind::Authorization) {
    // "token abc", "Bearer abc": the credential is the word after the scheme.
    const std::size_t space = v.find(u' ');
    if (space != std::u16string_view::npos) {
      std::size_t skip = space;
      while (skip < v.size() && v[skip] == u' ') ++skip;
      if (v.find(u' ', skip) != std::u16string_view::npos) return;
      start += skip;
      v = v.substr(skip);
    }
  }
  if (isPlaceholder(v)) return;
  if (!value.quoted && !plainValue(v)) return;
  if (key.kind != KeyKind::Webhook && looksLikePathOrUrl(v)) return;
  if (key.kind == KeyKind::Password) {
    if (v.size() < 6) return;
    // Bare words in prose ("the password is still Winter2024!") must read like a password.
    if (value.prose && !passwordLike(v)) return;
    addThoroughHit(hits, text, u"quoted-secret", start, start + v.size());
    return;
  }
  if (key.kind == KeyKind::Webhook) {
    // The path of a webhook URL is its credential.
    if (!v.starts_with(u"https://")) return;
    const std::size_t slash = v.rfind(u'/');
    if (!looksRandom(v.substr(slash + 1), true) && v.size() < 60) return;
    addThoroughHit(hits, text, u"generic-secret", start, start + v.size());
    return;
  }
  const bool spaced = v.find_first_of(u" \t") != std::u16string_view::npos;
  if (spaced) {
    // A quoted passphrase: several words, long enough not to be a label.
    if (!value.quoted || v.size() < 12 || key.kind != KeyKind::Secret || !key.saysSecret) return;
    addThoroughHit(hits, text, u"quoted-secret", start, start + v.size());
    return;
  }
  if (!looksRandom(v, key.saysSecret)) return;
  addThoroughHit(hits, text, cutShortByCatalogue(v) ? u"quoted-secret" : u"generic-secret", start,
                 start + v.size());
}

// Authorization schemes that come before the credential itself.
bool isScheme(std::u16string_view word) {
  const std::u16string folded = foldCase(word);
  for (std::u16string_view scheme : {u"token", u"bearer", u"basic", u"digest", u"apikey", u"bot"})
    if (folded == scheme) return true;
  return false;
}

// After the key: an assignment (= : := => ：) or, for a command-line flag, a space.
std::optional<std::size_t> valueStart(std::u16string_view text, std::size_t pos, bool flag) {
  std::size_t i = pos;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i >= text.size()) return std::nullopt;
  const char16_t c = text[i];
  if (c == u'=' || c == u'：' || c == u':') {
    if (i + 1 < text.size() && (text[i + 1] == c || (c == u'=' && text[i + 1] == u'~')))
      return std::nullopt;  // ==, ::, =~ compare or scope rather than assign
    ++i;
    if (i < text.size() && (text[i] == u'=' || text[i] == u'>')) ++i;  // := and =>
  } else if (!flag || i == pos) {
    return std::nullopt;
  }
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i >= text.size() || (flag && text[i] == u'-')) return std::nullopt;
  return i;
}

// "password is X", "pw is still X", "password set to X", "密码 X", "密码是 X": the value after
// a password word in prose.
std::optional<std::size_t> proseValueStart(std::u16string_view text, std::size_t pos) {
  std::size_t i = pos;
  const bool spaced = i < text.size() && isBlank(text[i]);
  while (i < text.size() && isBlank(text[i])) ++i;
  static constexpr std::array<std::u16string_view, 10> kConnectors = {
      u"is still ", u"is now ",   u"is ",         u"was ", u"remains ",
      u"set to ",   u"reset to ", u"changed to ", u"是",   u"为"};
  for (std::u16string_view connector : kConnectors) {
    if (text.substr(i, connector.size()) != connector) continue;
    i += connector.size();
    while (i < text.size() && (isBlank(text[i]) || text[i] == u'：' || text[i] == u':')) ++i;
    return i;
  }
  // Chinese text puts the value straight after "密码 ".
  if (spaced && pos > 0 && text[pos - 1] >= 0x4E00 && i < text.size() && !isSpace(text[i]))
    return i;
  return std::nullopt;
}

// 密码：... and 口令：...
Key cjkKey(std::u16string_view text, std::size_t i, std::size_t& keyEnd) {
  for (std::u16string_view word : {u"密码", u"口令"}) {
    if (text.substr(i, word.size()) == word) {
      keyEnd = i + word.size();
      return {KeyKind::Password, true};
    }
  }
  return {};
}

}  // namespace

std::vector<Entity> findLooseSecrets(std::u16string_view text) {
  std::vector<Entity> hits;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t keyEnd = i;
    Key key = cjkKey(text, i, keyEnd);
    bool flag = false;
    if (key.kind == KeyKind::None) {
      if (!isKeyChar(text[i]) || (i > 0 && isKeyChar(text[i - 1]))) {
        ++i;
        continue;
      }
      while (keyEnd < text.size() && isKeyChar(text[keyEnd]) && keyEnd - i <= 64) ++keyEnd;
      const std::u16string_view word = text.substr(i, keyEnd - i);
      // URL query parameters belong to the URL detectors.
      const bool inQuery = i > 0 && (text[i - 1] == u'?' || text[i - 1] == u'&');
      flag = word.starts_with(u"--");
      if (!inQuery && keyEnd - i <= 64) key = classifyKey(word);
      // A quoted key ("apiKey": ...) is followed by its closing quote.
      if (key.kind != KeyKind::None && i > 0 && isQuote(text[i - 1]) && keyEnd < text.size() &&
          text[keyEnd] == text[i - 1])
        ++keyEnd;
    }
    std::size_t next = keyEnd > i ? keyEnd : i + 1;
    if (key.kind == KeyKind::Password && !valueStart(text, keyEnd, flag)) {
      if (auto start = proseValueStart(text, keyEnd)) {
        if (auto value = readValue(text, *start)) {
          value->prose = !value->quoted;
          // Chinese punctuation or text right after the value ends it: "Tmp#7712，请修改".
          if (value->prose) {
            std::size_t end = value->start;
            while (end < value->end && text[end] <= 0x7E) ++end;
            if (end < value->end) value->end = value->resume = end;
          }
          judge(text, key, *value, hits);
          next = value->resume;
        }
      }
    } else if (key.kind != KeyKind::None) {
      if (auto start = valueStart(text, keyEnd, flag)) {
        auto value = readValue(text, *start);
        if (value && key.kind == KeyKind::Authorization && !value->quoted &&
            isScheme(text.substr(value->start, value->end - value->start))) {
          std::size_t after = value->end;
          while (after < text.size() && isBlank(text[after])) ++after;
          value = after > value->end ? readValue(text, after) : std::nullopt;
        }
        if (value) {
          judge(text, key, *value, hits);
          next = value->resume;
        }
      }
    }
    i = next;
  }
  return hits;
}

}  // namespace qq
