// Little-endian fields of the terrain files and the library's number
// conversions. Numbers from a file may be anything (NaN, huge): every
// conversion to an integer saturates instead of overflowing.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kernel/utilities/ut_double.h"

namespace dam {

inline uint16_t le_U16(const uint8_t *p) { return (uint16_t)(p[0] | (p[1] << 8)); }
inline int16_t le_I16(const uint8_t *p) { return (int16_t)le_U16(p); }
inline uint32_t le_U32(const uint8_t *p)
{
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
inline int32_t le_I32(const uint8_t *p) { return (int32_t)le_U32(p); }
inline float le_F32(const uint8_t *p)
{
  uint32_t bits = le_U32(p);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
// Dataset files hold plain little-endian IEEE doubles: the low word first.
inline double le_F64(const uint8_t *p) { return ut_DoubleFromWords(le_U32(p + 4), le_U32(p)); }

// v truncated toward zero, clamped to the int32 range (NaN gives 0).
inline int32_t dam_TruncSat(double v)
{
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return (int32_t)v;
}

// A file's double as a float, clamped to the float range (NaN stays NaN).
inline float dam_Float(double v)
{
  if (v > 3.4028234663852886e38) return 3.4028234663852886e38f;
  if (v < -3.4028234663852886e38) return -3.4028234663852886e38f;
  return (float)v;
}

// Metres to eighths, rounded to nearest with halves up:
// (truncate(v x 16) + 1) >> 1, 0 staying 0.
inline int32_t dam_ToEighths(double v)
{
  int32_t t = dam_TruncSat(v * 16.0);
  if (t == 0) return 0;
  return (int32_t)(((int64_t)t + 1) >> 1);
}

// A whole read at a file position; false on a seek or short read.
inline bool dam_ReadAt(FILE *f, int64_t position, void *buffer, size_t size)
{
  if (position < 0 || fseeko(f, (off_t)position, SEEK_SET) != 0) return false;
  return size == 0 || fread(buffer, 1, size, f) == size;
}

// Opens a file by its board path (the host tree's root put in front of an
// absolute path).
FILE *dam_OpenFile(const char *path);

}  // namespace dam
