// The memory the program's own reservations may still take. On DOS every reservation
// (a saved screen, a block's lines, a table's arrays) first asked how much memory was free
// and took a fallback or gave up when it was short. Here the budget starts at the memory
// the machine has available, and a test lowers it so that the low-memory paths run.
// The budget does not fragment: the largest free chunk is the whole free amount.
#pragma once
#include <cstddef>

namespace kvx {

size_t FreeMemory();
size_t LargestFreeChunk();

// Takes bytes from the budget; false (and nothing taken) when they do not fit.
bool ReserveMemory(size_t bytes);
void ReleaseMemory(size_t bytes);

// Sets the total the budget allows; what is already reserved stays counted.
void SetMemoryLimit(size_t bytes);
size_t MemoryLimit();

// Sets the limit so that exactly bytes are free now.
void SetFreeMemory(size_t bytes);

// Leaves exactly bytes free for a scope and puts the old limit back afterwards.
class ScopedFreeMemory {
 public:
  explicit ScopedFreeMemory(size_t bytes) : previous_(MemoryLimit()) { SetFreeMemory(bytes); }
  ~ScopedFreeMemory() { SetMemoryLimit(previous_); }
  ScopedFreeMemory(const ScopedFreeMemory&) = delete;
  ScopedFreeMemory& operator=(const ScopedFreeMemory&) = delete;

 private:
  size_t previous_;
};

}  // namespace kvx
