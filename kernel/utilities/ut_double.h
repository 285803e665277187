// A double as pages, records and queue messages hold it: the most
// significant 32-bit word of its IEEE bits first, each word in the
// machine's (little-endian) order. Reads and writes like a double.
//
//   StoredDouble d = 12.5;   // d.hi == 0x40290000, d.lo == 0
//   double v = d;
//
// Two 32-bit words of a message (most significant first) make a double:
//   double bearing = ut_DoubleFromWords(p[1], p[2]);
#pragma once

#include <bit>
#include <cstdint>

struct StoredDouble {
  uint32_t hi;
  uint32_t lo;

  StoredDouble() = default;
  StoredDouble(double v) { *this = v; }
  StoredDouble &operator=(double v)
  {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    hi = (uint32_t)(bits >> 32);
    lo = (uint32_t)bits;
    return *this;
  }
  operator double() const { return std::bit_cast<double>(((uint64_t)hi << 32) | lo); }
};
static_assert(sizeof(StoredDouble) == 8 && alignof(StoredDouble) == 4);

inline double ut_DoubleFromWords(uint32_t hi, uint32_t lo) { return std::bit_cast<double>(((uint64_t)hi << 32) | lo); }

inline void ut_DoubleToWords(double v, uint32_t *hi, uint32_t *lo)
{
  uint64_t bits = std::bit_cast<uint64_t>(v);
  *hi = (uint32_t)(bits >> 32);
  *lo = (uint32_t)bits;
}
