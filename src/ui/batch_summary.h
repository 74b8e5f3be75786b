#pragma once

#include <cstddef>
#include <string_view>

#include "ui/batch_model.h"

namespace qq {

// The three totals of the Files tab.
struct BatchTotals {
  std::size_t files = 0;
  std::size_t entities = 0;
  std::size_t highRisk = 0;
  bool operator==(const BatchTotals&) const = default;
};

BatchTotals batchTotals(const BatchModel& batch);

// The result of a loaded file; null while the file is still "Queued".
const BatchResult* batchResultOf(const BatchModel& batch, std::u16string_view fileId);

}  // namespace qq
