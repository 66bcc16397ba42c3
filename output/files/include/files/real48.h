// The 6-byte real of data-screen files. Byte 0 is the exponent e (0 means the value 0);
// bytes 1 to 5 hold a 39-bit fraction f, least significant byte first, with the sign s in
// the top bit of byte 5: value = (-1)^s x (1 + f / 2^39) x 2^(e - 129). It keeps 39 bits
// of fraction where a double keeps 52, and its range ends near 1.7e38.
#pragma once
#include <array>
#include <cstdint>

namespace kvx {

using Real48 = std::array<uint8_t, 6>;

// A double to the nearest 6-byte real (ties to even): 0.1 is 7D CD CC CC CC 4C, where
// cutting the fraction off would give CC in byte 1. A magnitude below the smallest real
// gives 0. False (out untouched) for NaN, an infinity or a magnitude beyond the largest
// real, which the format cannot hold and which are never written.
bool EncodeReal48(double value, Real48& out);

// Every 6-byte pattern is a finite value.
double DecodeReal48(const Real48& in);
double DecodeReal48(const uint8_t* in);

}  // namespace kvx
