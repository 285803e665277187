// Helpers of the fuzz harnesses: the entry's name (libFuzzer's in a fuzz
// build, one per harness in the replay test), a host tree of their own, and
// a cursor that takes numbers and texts from the fuzzer's bytes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef FUZZ_ENTRY
#define FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

// A host tree made once per process (card inserted) and set as PLOTTER_ROOT.
inline const std::string &fuzz_HostTree()
{
  static const std::string root = [] {
    char pattern[] = "/tmp/plotter-fuzz-XXXXXX";
    const char *dir = mkdtemp(pattern);
    std::string r = dir != nullptr ? dir : "/tmp";
    for (const char *d : {"/dev", "/sys", "/mnt", "/mnt/CF", "/mnt/CF/log", "/mnt/NAND", "/var", "/var/log"})
      mkdir((r + d).c_str(), 0755);
    if (FILE *f = std::fopen((r + "/dev/hda").c_str(), "w")) std::fclose(f);
    setenv("PLOTTER_ROOT", r.c_str(), 1);
    return r;
  }();
  return root;
}

// Writes the bytes as the file at a board path of the fuzz tree.
inline void fuzz_WriteFile(const char *board, const uint8_t *data, size_t size)
{
  std::string path = fuzz_HostTree() + board;
  if (FILE *f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

// Takes values from the front of the input; zeros once it is used up.
struct FuzzBytes {
  const uint8_t *data;
  size_t size;

  uint8_t u8()
  {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  uint32_t u32()
  {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
};
