// The fuzz harnesses linked into the replay test, by name.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzTarget {
  const char *name;
  int (*entry)(const uint8_t *data, size_t size);
};

extern const FuzzTarget kFuzzTargets[];
extern const size_t kFuzzTargetCount;
