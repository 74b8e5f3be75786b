#pragma once

#include <cstddef>
#include <string_view>

#include "ui/workspace_state.h"

namespace qq {

// The three totals of the Files tab.
struct BatchTotals {
  std::size_t files = 0;
  std::size_t entities = 0;
  std::size_t highRisk = 0;
  bool operator==(const BatchTotals&) const = default;
};

BatchTotals batchTotals(const WorkspaceState& state);

// The result of a loaded file; null while the file is still "Queued".
const BatchResult* batchResultOf(const WorkspaceState& state, std::u16string_view fileId);

}  // namespace qq
