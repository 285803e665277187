// The keyboard task KBD_MGR: reads the keypad and the encoder (or replays a
// key log), folds GOTO + PAGE and GOTO + ENTER into chord codes, drops
// presses while the front end has not taken the previous key, and sends one
// KBD message per key edge. Task_Keyboard is declared in fe_tasks.h.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum {
  KB_CHORD_TICKS = 102,       // a chord's second key comes within this
  KB_CHORD_STEP_TICKS = 10,   // a replay's chord wait looks for it this often
  KB_REPLAY_PWR_TICKS = 102,  // PWR held this long ends a replay
};

// One key edge. wait 0: one look, 5 when nothing is pending; wait 1: polls
// every tick until a key comes. Keypad raw codes 1-11, 13, 15 and 17 keep
// their number, 12 gives PAGE (14), 14 ENTER (16), 16 the knob (0, its
// release is skipped); encoder steps give 25 (up) and 24 (down); a release
// is code | 0x80. 0x80000000, 5, or a device error + 0x08000000 (fatal).
QMX_Status KB_Read_Char(uint8_t *code, int wait);
