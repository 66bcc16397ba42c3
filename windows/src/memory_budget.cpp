/*
 * Counts reserved bytes against a limit; nothing is allocated here, so a caller must release the
 * same size it reserved. The limit is read from the machine's free memory once, on first use, and
 * stays until a setter replaces it.
 */
#include "windows/memory_budget.h"

#include <unistd.h>

namespace kvx {

namespace {

size_t MachineAvailable() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return size_t{1} << 30;
  return static_cast<size_t>(pages) * static_cast<size_t>(size);
}

struct Budget {
  bool limitSet = false;
  size_t limit = 0;
  size_t reserved = 0;
};

Budget& TheBudget() {
  static Budget b;
  if (!b.limitSet) {
    b.limit = MachineAvailable();
    b.limitSet = true;
  }
  return b;
}

}  // namespace

size_t FreeMemory() {
  const Budget& b = TheBudget();
  // A limit set below what is already reserved gives 0, where the unsigned subtraction would wrap
  // to a huge number.
  return b.reserved >= b.limit ? 0 : b.limit - b.reserved;
}

size_t LargestFreeChunk() { return FreeMemory(); }

bool ReserveMemory(size_t bytes) {
  if (bytes > FreeMemory()) return false;
  TheBudget().reserved += bytes;
  return true;
}

void ReleaseMemory(size_t bytes) {
  Budget& b = TheBudget();
  b.reserved = bytes > b.reserved ? 0 : b.reserved - bytes;
}

void SetMemoryLimit(size_t bytes) {
  Budget& b = TheBudget();
  b.limit = bytes;
}

void SetFreeMemory(size_t bytes) {
  Budget& b = TheBudget();
  // With 3000 bytes reserved, asking for 1000 free gives a limit of 4000.
  b.limit = b.reserved + bytes;
}

size_t MemoryLimit() { return TheBudget().limit; }

}  // namespace kvx
