// Helpers of the chart tests: a chart image served as chart 0 (the base map
// in memory), so the record layer can be tested without files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/files/cha_reader.h"

// With PLOTTER_SEED_DUMP naming a folder, every image a test serves is also
// written there: the seeds of the chart, port-database and photo-index fuzz
// corpora (fuzz/README).
inline void DumpSeed(const std::vector<uint8_t> &bytes)
{
  const char *dir = std::getenv("PLOTTER_SEED_DUMP");
  if (dir == nullptr || bytes.empty()) return;
  static int n = 0;
  std::string path = std::string(dir) + "/seed-" + std::to_string(getpid()) + "-" + std::to_string(n++);
  if (FILE *f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

inline void LoadAsBaseMap(const std::vector<uint8_t> &bytes)
{
  DumpSeed(bytes);
  std::memset(PlaniMem, 0, sizeof PlaniMem);
  std::memcpy(PlaniMem, bytes.data(), bytes.size());
  cha_SetFileSize(0, static_cast<uint32_t>(bytes.size()));
}
