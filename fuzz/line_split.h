// Splits a fuzz input into the lines an input task would read: at most 511
// bytes each (the task's 512-byte buffer), ending at LF, NUL-terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

template <typename Fn>
void fuzz_ForEachLine(const uint8_t *data, size_t size, Fn fn)
{
  char line[512];
  size_t i = 0;
  while (i < size) {
    size_t n = 0;
    while (i < size && n < sizeof line - 1) {
      char c = static_cast<char>(data[i++]);
      line[n++] = c;
      if (c == '\n') break;
    }
    line[n] = '\0';
    fn(line);
  }
}
