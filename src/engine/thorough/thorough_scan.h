#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/scan_options.h"

namespace qq {

// Hits of every thorough detector, before overlap resolution, in collection order.
std::vector<Entity> runThoroughDetectors(std::u16string_view text, const ScanOptions& options);

}  // namespace qq
