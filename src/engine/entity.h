#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qq {

enum class Category { Secrets, Contact, Personal, Network, Finance, Custom };
inline constexpr std::array<Category, 6> kCategories = {Category::Secrets,  Category::Contact,
                                                        Category::Personal, Category::Network,
                                                        Category::Finance,  Category::Custom};

enum class Risk { High, Medium, Low };
enum class Profile { General, Developer };
enum class EntitySource { BuiltIn, Custom, Manual };

std::u16string_view categoryName(Category c);
std::optional<Category> parseCategory(std::u16string_view name);
int categoryOrder(Category c);
std::u16string_view riskName(Risk r);
std::optional<Risk> parseRisk(std::u16string_view name);
int riskRank(Risk r);
std::u16string_view profileName(Profile p);
std::optional<Profile> parseProfile(std::u16string_view name);
std::u16string_view sourceName(EntitySource s);

// One detection. Offsets are UTF-16 code units of the scanned text.
struct Entity {
  std::u16string id;
  std::u16string detectorId;
  std::u16string type;
  Category category = Category::Custom;
  std::u16string label;
  std::size_t start = 0;
  std::size_t end = 0;
  std::u16string value;
  double confidence = 0;
  Risk risk = Risk::Medium;
  bool defaultEnabled = true;
  bool enabled = true;
  EntitySource source = EntitySource::BuiltIn;
  // Set only on the copies that redaction returns.
  std::optional<std::u16string> placeholder;

  std::size_t length() const { return end - start; }
  bool operator==(const Entity&) const = default;
};

struct CategorySummary {
  Category category;
  int count = 0;
  int enabled = 0;
  bool operator==(const CategorySummary&) const = default;
};

// How a custom rule reads its pattern: as literal text or as an ECMAScript regular expression.
enum class RuleMode { Keyword, Regex };

struct CustomRule {
  std::u16string id;
  std::u16string name;
  std::u16string pattern;
  RuleMode mode = RuleMode::Keyword;
  std::u16string type = u"CUSTOM";
  bool caseSensitive = false;
  bool enabled = true;
  bool operator==(const CustomRule&) const = default;
};

struct ManualMark {
  std::u16string id;
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::u16string type = u"CUSTOM";
  bool operator==(const ManualMark&) const = default;
};

struct MappingEntry {
  std::u16string placeholder;
  std::u16string originalValue;
  std::u16string entityType;
  std::u16string label;
  bool operator==(const MappingEntry&) const = default;
};

struct RedactionResult {
  std::u16string cleanedText;
  std::vector<MappingEntry> mappings;
  std::vector<Entity> redactedEntities;
};

// The user settings; storage keeps unknown fields beside them.
// The choices for clearing copied original values from the clipboard; zero is "Off".
inline constexpr std::array<std::chrono::seconds, 5> kClearCopiedOriginalsChoices = {
    std::chrono::seconds(0), std::chrono::seconds(10), std::chrono::seconds(30),
    std::chrono::seconds(60), std::chrono::seconds(120)};
inline constexpr std::chrono::seconds kDefaultClearCopiedOriginalsAfter{30};

struct Settings {
  bool readablePlaceholders = true;
  bool saveHistory = false;
  bool autoClearMapping = true;
  bool localOnlyMode = true;
  // Off by default: the catalogue alone gives the results users and stored files expect.
  bool thoroughDetection = false;
  // On by default: a reply's altered placeholders ("[email 1]", "【EMAIL_1】") are restored too.
  bool restoreAlteredPlaceholders = true;
  // How long copied original values stay on the clipboard; zero keeps them.
  std::chrono::seconds clearCopiedOriginalsAfter = kDefaultClearCopiedOriginalsAfter;
  bool operator==(const Settings&) const = default;
};

}  // namespace qq
