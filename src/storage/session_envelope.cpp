/*
 * Turns an envelope into JSON text and back, with base64 for the byte fields. Reading goes in
 * stages, each with its own error: the JSON parse, then the format markers (Unsupported), then the
 * iteration limit (Refused), then the remaining fields (Damaged). The lengths of salt, IV and
 * ciphertext are not judged here.
 */
#include "storage/session_envelope.h"

#include <cmath>
#include <optional>

#include "storage/base64.h"
#include "storage/json_text.h"

namespace qq {

namespace {

constexpr std::u16string_view kDamaged = u"Saved session is damaged";

bool hasString(const Json& object, const char* name, std::string_view expected) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() && it->get_ref<const std::string&>() == expected;
}

bool isSupported(const Json& j) {
  if (!j.is_object()) return false;
  auto version = j.find("version");
  auto ciphertext = j.find("ciphertext");
  // Compared as a number, so 1.0 passes as well as 1, while the string "1" does not.
  return version != j.end() && version->is_number() && version->get<double>() == 1 &&
         hasString(j, "algorithm", "AES-GCM") && hasString(j, "kdf", "PBKDF2-SHA-256") &&
         ciphertext != j.end() && ciphertext->is_string();
}

std::optional<std::vector<unsigned char>> bytesMember(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return decodeBase64(it->get_ref<const std::string&>());
}

std::optional<std::uint32_t> iterationCount(const Json& object) {
  auto it = object.find("iterations");
  if (it == object.end() || it->is_null()) return kSessionIterations;
  if (!it->is_number()) return std::nullopt;
  // Truncated before the range check: 1.9 counts as 1, while 0.5 becomes 0 and is rejected. The
  // check must come before the cast, because converting a double outside the target's range is
  // undefined.
  const double count = std::trunc(it->get<double>());
  if (!std::isfinite(count) || count < 1 || count > 4294967295.0) return std::nullopt;
  return static_cast<std::uint32_t>(count);
}

}  // namespace

std::string envelopeToText(const SessionEnvelope& envelope) {
  Json j = Json::object();
  j["version"] = 1;
  j["algorithm"] = "AES-GCM";
  j["kdf"] = "PBKDF2-SHA-256";
  j["iterations"] = envelope.iterations;
  j["salt"] = encodeBase64(envelope.salt);
  j["iv"] = encodeBase64(envelope.iv);
  j["ciphertext"] = encodeBase64(envelope.ciphertext);
  j["createdAt"] = toJsonString(envelope.createdAt);
  return dumpCompact(j);
}

Result<SessionEnvelope> parseEnvelope(std::string_view text) {
  using Parsed = Result<SessionEnvelope>;
  const auto parsed = parseJson(text);
  if (!parsed.ok()) return parsed.error();
  const Json& j = parsed.value();
  if (!isSupported(j))
    return Parsed::failure(ErrorKind::Unsupported, std::u16string(kUnsupportedSessionFormat));

  auto iterations = iterationCount(j);
  // A count of 20000000 is Refused here, while 4294967296 has already become nullopt and ends as
  // Damaged below. Testing this before the base64 fields means an excessive count costs no
  // decoding.
  if (iterations && *iterations > kMaxSessionIterations)
    return Parsed::failure(ErrorKind::Refused, std::u16string(kTooManyIterationsMessage));
  auto salt = bytesMember(j, "salt");
  auto iv = bytesMember(j, "iv");
  auto ciphertext = bytesMember(j, "ciphertext");
  if (!iterations || !salt || !iv || !ciphertext)
    return Parsed::failure(ErrorKind::Damaged, std::u16string(kDamaged));

  SessionEnvelope envelope;
  envelope.iterations = *iterations;
  envelope.salt = std::move(*salt);
  envelope.iv = std::move(*iv);
  envelope.ciphertext = std::move(*ciphertext);
  // The time is optional: when it is missing or not a string, createdAt stays empty and the
  // envelope still parses.
  if (auto created = j.find("createdAt"); created != j.end() && created->is_string())
    envelope.createdAt = fromJsonString(*created);
  return Parsed::success(std::move(envelope));
}

}  // namespace qq
