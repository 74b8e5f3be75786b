/*
 * Derives figures and lookups from the batch model without keeping state.
 */
#include "ui/batch_summary.h"

namespace qq {

BatchTotals batchTotals(const BatchModel& batch) {
  BatchTotals totals{batch.files().size(), 0, 0};
  for (const BatchResult& result : batch.results()) {
    totals.entities += result.entityCount;
    totals.highRisk += result.highRiskCount;
  }
  return totals;
}

// The pointer leads into the model's results, so it must not be kept once they are replaced or
// cleared.
const BatchResult* batchResultOf(const BatchModel& batch, std::u16string_view fileId) {
  for (const BatchResult& result : batch.results())
    if (result.id == fileId) return &result;
  return nullptr;
}

}  // namespace qq
