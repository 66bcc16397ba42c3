// What the user sees of the memory budget: the memory report on the message line and the
// common check before a reservation, which says "Out of memory. " when it fails.
#pragma once
#include <cstddef>
#include <string>

namespace kvx {

// "Available memory: " + free bytes + "   Largest single chunk: " + largest free block.
std::string MemoryReportText();
void ShowMemoryReport();

// Takes bytes from the budget; when they do not fit shows "Out of memory. " and gives
// false, and the caller gives up its operation.
bool ReserveOrReport(size_t bytes);

}  // namespace kvx
