// Every line of a file through the AIS check and decoder into one target
// table, as an input task does it: the program that decodes its standard
// input as a whole process, and the same decoding inside the benchmark's
// process, share it.
//
//   static AISPOOL pool;
//   aisb_DecodeLines(STDIN_FILENO, &pool);
#pragma once

#include <unistd.h>

#include <cstring>

#include "backend/ais/ais_table.h"

// One line through the check and the decoder into `pool`.
inline void aisb_DecodeLine(AISPOOL *pool, char *line, unsigned now)
{
  enCode_ais kind;
  if (ais_MsgCheck(line, &kind) == QMX_SUCCESS && kind >= AIS_CODE_VDM) {
    unsigned total, number;
    ais_DecodeVDM(pool, &total, &number, line, &now);
  }
}

// Every line of `fd` into `pool`, the tick counted a line; the table is
// emptied first. The file is read in large blocks and cut into lines as
// fgets with a 512-byte buffer cuts them: each line with its '\n', one
// longer than 511 characters in pieces of 511. False when a read failed.
inline bool aisb_DecodeLines(int fd, AISPOOL *pool)
{
  // 64 KiB blocks: in a process just started each page of the buffer is a
  // page fault the first time it is filled, and a 1 MiB buffer's 256 faults
  // cost more than the 15 reads in 16 it saves.
  enum { kBlock = 1 << 16, kLine = 512 };
  static char block[kBlock];
  char line[kLine];
  ais_InitStruct(pool);
  ais_ResetAssembly();
  unsigned now = 0;
  size_t held = 0;  // characters of the current line in `line`
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0) return false;
    if (got == 0) break;
    const char *p = block;
    const char *const end = block + got;
    while (p < end) {
      const size_t room = kLine - 1 - held;
      const size_t left = static_cast<size_t>(end - p);
      const size_t look = left < room ? left : room;
      const char *nl = static_cast<const char *>(std::memchr(p, '\n', look));
      const size_t take = nl != nullptr ? static_cast<size_t>(nl - p) + 1 : look;
      std::memcpy(line + held, p, take);
      held += take;
      p += take;
      if (nl != nullptr || held == kLine - 1) {
        line[held] = '\0';
        aisb_DecodeLine(pool, line, now++);
        held = 0;
      }
    }
  }
  if (held > 0) {
    line[held] = '\0';
    aisb_DecodeLine(pool, line, now++);
  }
  return true;
}
