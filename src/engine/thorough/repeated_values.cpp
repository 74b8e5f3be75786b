#include "engine/thorough/repeated_values.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/scan.h"
#include "engine/thorough/lexicon.h"

namespace qq {

namespace {

bool isWordUnit(char16_t c) {
  if (c < 0x80)
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'_';
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x1E00 && c <= 0x1EFF);
}

std::u16string_view wordAt(std::u16string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && (isWordUnit(text[end]) || text[end] == u'.')) ++end;
  return text.substr(at, end - at);
}

// The word before `at` on the same line, skipping spaces.
std::u16string_view wordBefore(std::u16string_view text, std::size_t at) {
  std::size_t end = at;
  while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  std::size_t start = end;
  while (start > 0 && isWordUnit(text[start - 1])) --start;
  return text.substr(start, end - start);
}

// A name word where it names a thing: "the Jordan shipment", "Qureshi Solicitors",
// "Vane & Thorogood", "Siddiqui Tailoring Ltd".
bool namesAThing(std::u16string_view text, std::size_t start, std::size_t end) {
  const std::u16string before = foldCase(wordBefore(text, start));
  for (std::u16string_view d : {u"the", u"a", u"an", u"this", u"that", u"our", u"your", u"their"})
    if (before == d) return true;
  std::size_t k = end;
  while (k < text.size() && text[k] == u' ') ++k;
  if (k < text.size() && text[k] == u'&') return true;
  const std::u16string next = foldCase(wordAt(text, k));
  static const WordSet& nameOrgWords = lexicon("name-org-words");
  static const WordSet& orgWords = lexicon("org-words");
  static const WordSet& legalForms = lexicon("org-legal-forms");
  return !next.empty() &&
         (nameOrgWords.contains(next) || orgWords.contains(next) || legalForms.contains(next));
}

bool isHan(char16_t c) {
  return c >= 0x3400 && c <= 0x9FFF;
}

// A Latin-script value must stand as a whole word; Chinese text has no spaces to go by.
bool needsWordBoundary(std::u16string_view value) {
  return isWordUnit(value.front()) || isWordUnit(value.back());
}

bool worthRepeating(std::u16string_view value) {
  std::size_t significant = 0;
  bool han = false;
  bool digitsOnly = true;
  for (char16_t c : value) {
    if (c != u' ') ++significant;
    if (isHan(c)) han = true;
    if (c < u'0' || c > u'9') digitsOnly = false;
  }
  if (han) return significant >= 2;
  if (digitsOnly) return significant >= 5;
  return significant >= 3;
}

struct Source {
  const Entity* entity;
  double confidence;
};

// Every target has at least two code units.
std::uint32_t prefixKey(std::u16string_view value) {
  return (static_cast<std::uint32_t>(value[0]) << 16) | value[1];
}

// One bit per hashed prefix: most places in a text begin no target, and a bit test rules
// them out before the map look-up.
std::size_t prefixBit(std::uint32_t key) {
  return (key * 0x9E3779B1u) >> 16;
}

struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view s) const {
    return std::hash<std::u16string_view>{}(s);
  }
};

// The single words of a Latin-script name that can stand for the person alone: not an
// initial, a title or a particle, and not an everyday word that a sentence may start with.
std::vector<std::u16string> nameParts(std::u16string_view name) {
  std::vector<std::u16string> parts;
  std::size_t at = 0;
  while (at < name.size()) {
    while (at < name.size() && !isWordUnit(name[at]) && name[at] != u'\'') ++at;
    std::size_t end = at;
    while (end < name.size() && (isWordUnit(name[end]) || name[end] == u'\'')) ++end;
    std::u16string_view word = name.substr(at, end - at);
    at = end;
    const bool capital = (word.front() >= u'A' && word.front() <= u'Z') ||
                         (word.front() >= 0xC0 && word.front() <= 0xDE);
    if (word.size() < 3 || !capital) continue;
    if (end < name.size() && name[end] == u'.') continue;  // "Dr." and other abbreviations
    static const WordSet& particles = lexicon("name-particles");
    static const WordSet& titles = lexicon("person-titles");
    static const WordSet& common = lexicon("common-words");
    if (particles.contains(word) || titles.contains(word) || common.contains(word)) continue;
    parts.emplace_back(word);
  }
  return parts;
}

}  // namespace

std::vector<Entity> findRepeatedValues(std::u16string_view text, const std::vector<Entity>& found) {
  // What to look for: the value (or name part) and the entity it came from. The first
  // entity of a value in text order decides its fields.
  std::unordered_map<std::u16string, Source, ViewHash, std::equal_to<>> targets;
  std::vector<const Entity*> ordered;
  for (const Entity& e : found) ordered.push_back(&e);
  std::sort(ordered.begin(), ordered.end(),
            [](const Entity* a, const Entity* b) { return a->start < b->start; });
  for (const Entity* e : ordered) {
    if (!e->defaultEnabled || e->source != EntitySource::BuiltIn || e->type == u"URL") continue;
    // "Will" found once by its context says nothing about every other "Will".
    static const WordSet& common = lexicon("common-words");
    const bool everyday = e->type == u"PERSON" && common.contains(e->value);
    if (worthRepeating(e->value) && !everyday) targets.emplace(e->value, Source{e, e->confidence});
    if (e->type != u"PERSON") continue;
    // A part is a weaker sign than the whole name, so a whole repeat wins an overlap.
    for (auto& part : nameParts(e->value)) targets.emplace(part, Source{e, e->confidence - 0.01});
  }
  if (targets.empty()) return {};

  // Spans already taken, to leave their occurrences alone.
  std::map<std::size_t, std::size_t> taken;
  for (const Entity& e : found) taken.emplace(e.start, e.end);
  auto isTaken = [&](std::size_t start, std::size_t end) {
    auto after = taken.lower_bound(end);
    return after != taken.begin() && std::prev(after)->second > start;
  };

  // Only places that begin with the first two code units of some target are tried, and only
  // with the lengths of the targets that begin so, longest first.
  std::unordered_map<std::uint32_t, std::vector<std::size_t>> lengthsByPrefix;
  for (const auto& [value, source] : targets)
    lengthsByPrefix[prefixKey(value)].push_back(value.size());
  for (auto& [prefix, lengths] : lengthsByPrefix) {
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  }

  std::vector<bool> maybePrefix(std::size_t{1} << 16);
  for (const auto& [prefix, lengths] : lengthsByPrefix) maybePrefix[prefixBit(prefix)] = true;

  std::vector<Entity> hits;
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    const bool wordStart = at == 0 || !isWordUnit(text[at - 1]);
    // A target that begins with a word unit must begin a word.
    if (!wordStart && isWordUnit(text[at])) continue;
    const std::uint32_t key = prefixKey(text.substr(at, 2));
    if (!maybePrefix[prefixBit(key)]) continue;
    const auto prefix = lengthsByPrefix.find(key);
    if (prefix == lengthsByPrefix.end()) continue;
    for (const std::size_t length : prefix->second) {
      const std::size_t end = at + length;
      if (end > text.size()) continue;
      const std::u16string_view candidate = text.substr(at, length);
      if (needsWordBoundary(candidate) &&
          (!wordStart || (end < text.size() && isWordUnit(text[end]))))
        continue;
      const auto target = targets.find(candidate);
      if (target == targets.end() || isTaken(at, end)) continue;
      const Entity& source = *target->second.entity;
      if (source.type == u"PERSON" && needsWordBoundary(candidate) && namesAThing(text, at, end))
        continue;
      Entity e = source;
      e.id = makeEntityId(u"repeated-value", source.type, at, end, candidate);
      e.detectorId = u"repeated-value";
      e.start = at;
      e.end = end;
      e.value = std::u16string(candidate);
      e.confidence = target->second.confidence;
      e.enabled = e.defaultEnabled;
      e.placeholder.reset();
      hits.push_back(std::move(e));
      taken.emplace(at, end);
      at = end - 1;
      break;
    }
  }
  return hits;
}

}  // namespace qq
