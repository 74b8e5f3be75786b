#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/entity.h"

namespace qq {

// Every run of white space as one space, so a value shows on one line.
std::u16string collapseWhitespace(std::u16string_view value);

// "••••" for ten characters or fewer, else the first and last four around it.
std::u16string maskValue(std::u16string_view value);

// What an entity row shows of the value: secrets masked, others cut to 34 characters.
std::u16string valuePreview(const Entity& entity);

// "1023 B", "1.5 KB", "1.0 MB".
std::u16string fileSizeText(std::uint64_t bytes);

}  // namespace qq
