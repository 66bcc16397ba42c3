/*
 * Formats and shows the free-memory figures, and reserves memory for callers. ReserveOrReport
 * shows the failure itself, so a caller need only stop on false.
 */
#include "worksheet/memory_report.h"

#include "worksheet/memory_budget.h"
#include "worksheet/message_line.h"

namespace kvx {

std::string MemoryReportText() {
  return "Available memory: " + std::to_string(FreeMemory()) +
         "   Largest single chunk: " + std::to_string(LargestFreeChunk());
}

void ShowMemoryReport() { ShowMessage(MemoryReportText()); }

bool ReserveOrReport(size_t bytes) {
  if (ReserveMemory(bytes)) return true;
  ShowMessage("Out of memory. ");
  return false;
}

}  // namespace kvx
