// A line of a block as data-screen files store it: the block's stored columns in order,
// each a state byte and its value (a 6-byte real for currency and percent, the payments-
// per-year byte after the rate of a rate slot, 3 date bytes, 1 choice byte, 2 integer
// bytes, 16 text bytes), the second and third columns of a shared rate slot left out.
// Every block's packed line has a fixed size; the bytes after the last value are zeros,
// except that in blocks 1, 2 and 16 to 19 the last byte is the line mark.
#pragma once
#include <cstdint>

#include "worksheet/catalogue.h"
#include "worksheet/cell_store.h"

namespace kvx {

// The newest file version whose ledger lines (block 24) lack the Exempt Portion and carry
// their working fields instead: 48 bytes a line.
inline constexpr int kOldLedgerVersion = 768;
inline constexpr int kMaxPackedLine = 70;

// The packed size of a block's line; 0 for a block that keeps no lines.
int PackedLineSize(BlockId block, bool variableRate, int version);

// The bytes the columns themselves take (the rest of the packed size is filler or mark).
int PackedColumnBytes(BlockId block, const CatalogueLayout& layout);

// Writes PackedLineSize bytes. False when a value cannot be held by a 6-byte real (NaN,
// an infinity, beyond its range): such a line is never written.
bool PackLine(BlockId block, const CatalogueLayout& layout, const LineRecord& line, uint8_t* out);

// Reads a packed line into a line with nothing else in it. An old ledger line (version 768
// or lower) has no Exempt Portion: that cell gets its default. False when a byte is not one
// a line can hold (a state the column cannot have, a text longer than 15, a choice without a word, a month
// that is neither 1 to 12 nor a no-date mark, a day outside 1 to 31): the file is damaged.
bool UnpackLine(BlockId block, const CatalogueLayout& layout, bool oldLedger, const uint8_t* in,
                LineRecord& line);

}  // namespace kvx
