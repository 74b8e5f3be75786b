/*
 * Converts the entity enums to their text names and back, and to integers for ordering. Names are
 * looked up by enumerator value in constant tables, and parsing searches the same tables, so both
 * directions agree. Parsing is an exact, case-sensitive match, and an unknown or empty name gives
 * nullopt.
 */
#include "engine/entity.h"

namespace qq {

namespace {
// Indexed by the enumerator's value, so the order must match Category in entity.h; reordering one
// alone would silently swap names.
constexpr std::array<std::u16string_view, 6> kCategoryNames = {u"Secrets", u"Contact", u"Personal",
                                                               u"Network", u"Finance", u"Custom"};
constexpr std::array<std::u16string_view, 3> kRiskNames = {u"high", u"medium", u"low"};
}  // namespace

std::u16string_view categoryName(Category c) {
  return kCategoryNames[static_cast<int>(c)];
}

std::optional<Category> parseCategory(std::u16string_view name) {
  for (std::size_t i = 0; i < kCategoryNames.size(); ++i)
    if (kCategoryNames[i] == name) return static_cast<Category>(i);
  return std::nullopt;
}

int categoryOrder(Category c) {
  return static_cast<int>(c);
}

std::u16string_view riskName(Risk r) {
  return kRiskNames[static_cast<int>(r)];
}

std::optional<Risk> parseRisk(std::u16string_view name) {
  for (std::size_t i = 0; i < kRiskNames.size(); ++i)
    if (kRiskNames[i] == name) return static_cast<Risk>(i);
  return std::nullopt;
}

// Reverses the enum order so that a higher risk gets the larger number: High is 3, Medium 2, Low
// 1.
int riskRank(Risk r) {
  return 3 - static_cast<int>(r);
}

std::u16string_view profileName(Profile p) {
  return p == Profile::General ? u"general" : u"developer";
}

std::optional<Profile> parseProfile(std::u16string_view name) {
  if (name == u"general") return Profile::General;
  if (name == u"developer") return Profile::Developer;
  return std::nullopt;
}

std::u16string_view sourceName(EntitySource s) {
  switch (s) {
    case EntitySource::BuiltIn:
      return u"built-in";
    case EntitySource::Custom:
      return u"custom";
    case EntitySource::Manual:
      return u"manual";
  }
  return u"built-in";
}

}  // namespace qq
