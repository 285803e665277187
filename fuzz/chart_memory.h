// Serves a fuzz input as chart 0, the chart held in memory (the base map's
// place), as the chart tests do; false when it is too long for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "chart/files/cha_reader.h"

inline bool fuzz_ServeAsChart0(const uint8_t *data, size_t size)
{
  if (size > CHA_PLANI_SIZE) return false;
  std::memset(PlaniMem, 0, sizeof PlaniMem);
  if (size > 0) std::memcpy(PlaniMem, data, size);
  cha_SetFileSize(0, static_cast<uint32_t>(size));
  return true;
}
