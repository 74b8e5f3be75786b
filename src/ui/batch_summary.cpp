#include "ui/batch_summary.h"

namespace qq {

BatchTotals batchTotals(const WorkspaceState& state) {
  BatchTotals totals{state.batchFiles.size(), 0, 0};
  for (const BatchResult& result : state.batchResults) {
    totals.entities += result.entityCount;
    totals.highRisk += result.highRiskCount;
  }
  return totals;
}

const BatchResult* batchResultOf(const WorkspaceState& state, std::u16string_view fileId) {
  for (const BatchResult& result : state.batchResults)
    if (result.id == fileId) return &result;
  return nullptr;
}

}  // namespace qq
