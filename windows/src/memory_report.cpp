/*
 * Words the memory figures as a message; a refused reservation also shows one and waits for its
 * key before the caller gets false.
 */
#include "windows/memory_report.h"

#include "windows/memory_budget.h"
#include "windows/message_line.h"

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
