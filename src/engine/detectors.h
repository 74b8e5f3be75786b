#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/regex/ecma_regex.h"

namespace qq {

using Validator = bool (*)(std::u16string_view value);

struct Detector {
  std::u16string id;
  std::u16string type;
  Category category;
  std::u16string label;
  Risk risk;
  double confidence;
  std::vector<Profile> profiles;
  std::u16string pattern;
  std::u16string flags;
  std::optional<int> captureGroup;
  Validator validator = nullptr;
  std::optional<bool> defaultEnabled;

  bool runsIn(Profile p) const;
  bool enabledByDefault() const { return defaultEnabled.value_or(risk != Risk::Low); }
  // Compiled once with the catalogue, for whole-text searches and for searches in start
  // windows; each search keeps its own match state.
  std::shared_ptr<const EcmaRegex> compiled;
  std::shared_ptr<const EcmaRegex> compiledForWindows;

  const EcmaRegex& regex() const { return *compiled; }
  const EcmaRegex& windowRegex() const { return *compiledForWindows; }
};

// The 33 built-in detectors in table order.
const std::vector<Detector>& builtInDetectors();
const Detector* findDetector(std::u16string_view id);

// A built-in entity over text[start, end): the fields a detector gives, the id built from
// them, enabled as it is by default.
struct BuiltInFields {
  std::u16string_view detectorId;
  std::u16string_view type;
  Category category;
  std::u16string_view label;
  double confidence;
  Risk risk;
  bool defaultEnabled;
};
Entity makeBuiltInEntity(std::u16string_view text, const BuiltInFields& fields, std::size_t start,
                         std::size_t end);

// The entity for one match of a detector, or nothing when the value is empty or rejected.
std::optional<Entity> builtInHit(std::u16string_view text, const Detector& detector,
                                 const std::vector<RegexSpan>& spans);

// Hits of one detector before overlap resolution, in match order.
std::vector<Entity> runDetector(std::u16string_view text, const Detector& detector);

// The sensitive-URL-parameter detector.
std::vector<Entity> detectUrlParameters(std::u16string_view text);
std::u16string trimUrlEnd(std::u16string_view url);
std::u16string normalizeParamName(std::u16string_view name);
bool isSensitiveParam(std::u16string_view normalizedName, std::u16string_view value);

}  // namespace qq
