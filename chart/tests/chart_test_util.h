// Helpers of the chart tests: a chart image served as chart 0 (the base map
// in memory), so the record layer can be tested without files.
#pragma once

#include <cstring>
#include <vector>

#include "chart/cha_reader.h"

inline void LoadAsBaseMap(const std::vector<uint8_t> &bytes)
{
  std::memset(PlaniMem, 0, sizeof PlaniMem);
  std::memcpy(PlaniMem, bytes.data(), bytes.size());
  cha_SetFileSize(0, static_cast<uint32_t>(bytes.size()));
}
