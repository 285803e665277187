// Input events into the keypad and encoder FIFOs of a host tree, as the
// board's drivers deliver them (tools/keypress, tools/fbwindow).
//
//   int fd = tl_InputOpen("/dev/keypad");
//   if (fd >= 0 && tl_InputSend(fd, SYS_EV_KEY, 8, 1) == TL_SENT) ...
#pragma once

#include <cstdint>

#include "kernel/devices/sys_keypad.h"

enum TlSend {
  TL_SENT = 0,
  TL_NO_READER,  // nothing reads the FIFO (any more)
  TL_FULL,       // the FIFO is full: the event was dropped
  TL_FAILED,     // another write error (errno says which)
};

// Opens the FIFO of a board path ("/dev/keypad") in the tree for writing,
// without waiting: the descriptor, or -1 with errno (ENXIO: nothing reads it).
int tl_InputOpen(const char *board_path);

// Writes one event stamped with the time of day and its synchronisation
// report in a single write, so a reader never sees one without the other.
// Never blocks. A FIFO whose reader has gone gives TL_NO_READER (the caller
// closes the descriptor and may open again later); SIGPIPE is the caller's.
TlSend tl_InputSend(int fd, uint16_t type, uint16_t code, int32_t value);
