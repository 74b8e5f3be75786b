#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

struct RedactionPlan {
  std::vector<MappingEntry> mappings;
  std::vector<Entity> redactedEntities;
};

// `taken` is the mapping of earlier messages of a conversation: a value it holds keeps its
// placeholder and entry, whatever type found it this time, and new values are numbered after
// the highest number each prefix already uses. With nothing taken this is a fresh clean.
RedactionPlan planRedaction(const std::vector<Entity>& entities, const Settings& settings,
                            const std::vector<MappingEntry>& taken = {});
// The same, taking the entities over instead of copying each one redacted.
RedactionPlan planRedaction(std::vector<Entity>&& entities, const Settings& settings,
                            const std::vector<MappingEntry>& taken = {});
// The cleaned text of a plan handed to `write` in order, a piece at a time (the text between
// replaced entities, then each placeholder), for writing a long text out without building it.
void forEachCleanedPiece(std::u16string_view text, const std::vector<Entity>& redacted,
                         const std::function<void(std::u16string_view)>& write);
// The cleaned text of a plan, whole.
std::u16string cleanedTextOf(std::u16string_view text, const std::vector<Entity>& redacted);
RedactionResult redactText(std::u16string_view text, const std::vector<Entity>& entities,
                           const Settings& settings, const std::vector<MappingEntry>& taken = {});
// The same, taking the entities over instead of copying each one redacted.
RedactionResult redactText(std::u16string_view text, std::vector<Entity>&& entities,
                           const Settings& settings, const std::vector<MappingEntry>& taken = {});
// Entity id -> the placeholder it would receive; replaced entities only.
std::map<std::u16string, std::u16string> placeholdersById(
    const std::vector<Entity>& entities, const Settings& settings,
    const std::vector<MappingEntry>& taken = {});

// The placeholder prefix of a type with readable placeholders on ("CHINA_ID_CARD" -> "CHINA_ID").
std::u16string_view readablePrefix(std::u16string_view type);
// The one-letter prefix of a category with readable placeholders off.
std::u16string_view categoryCode(Category category);

}  // namespace qq
