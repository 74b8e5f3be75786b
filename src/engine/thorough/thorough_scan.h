#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/scan_options.h"

namespace qq {

// Hits of every thorough detector, before overlap resolution, in collection order.
std::vector<Entity> runThoroughDetectors(std::u16string_view text, const ScanOptions& options);

// Removes the catalogue's US-shaped phone hits that no region reads as a possible number and
// that sit in machine text: inside a hex or alphanumeric token, after "0x", or an epoch time.
void dropImplausibleCatalogueHits(std::u16string_view text, const ScanOptions& options,
                                  std::vector<Entity>& candidates);

}  // namespace qq
