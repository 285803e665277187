// Power-on test modes: plain simulation, key logging ("acquire") and key
// replay, all with the NMEA simulator in place of the input tasks.
//
// A mode is armed by a flag file in the card's "/mnt/CF/log" (with the
// simulator's script "simul.cnf" beside it) and lasts one boot. The flag
// files are made by holding a two-key chord at power-on for 3 s:
//
//   GOTO + PAGE   key logging, "One-shot Scratch"      ("keyboard.log" absent)
//   PAGE + CLR    key logging, "Cyclic Scratch"        (same)
//   PAGE + MARK   key logging, "One-shot No-Scratch"   (same)
//   CLR + MARK    key logging, "Cyclic No-Scratch"     (same)
//   CLR + GOTO    replay      ("keyboard.log" and "repmode" present)
//   MARK + GOTO   simulation
//
// The keyboard task asks dc_Startup for the mode once at its start, then
// logs every key with dc_Write_Log_File (mode 1) or plays the log back with
// dc_Read_Replay_Key (mode 2):
//
//   int32_t mode;
//   dc_Startup(&mode);
//   KeyLogEvent e = {code, step, 1, Qmx_Retrieve_Clock()};
//   if (mode == DC_MODE_LOGGING) dc_Write_Log_File(&e);
//
// Everything here runs in the keyboard task, except dc_ScratchNoScratch
// and dc_fe_SUB_HwSysDescInit, which the loader calls before any task.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum { DC_MODE_NORMAL = 0, DC_MODE_LOGGING = 1, DC_MODE_REPLAY = 2 };

// Key codes as the keyboard reader gives them (a release is code | 0x80).
enum {
  DC_KEY_KNOB = 0,
  DC_KEY_GOTO = 11,
  DC_KEY_MARK = 12,
  DC_KEY_CLR = 13,
  DC_KEY_PAGE = 14,
  DC_KEY_PWR = 17,
  DC_KEY_STEP_DOWN = 24,
  DC_KEY_STEP_UP = 25,
  DC_KEY_RELEASED = 0x80,
};

// One key event of the log. code: 0 the knob pressed, 1-17 a key pressed,
// 129-145 released, 24/25 encoder steps; step: -1 for 24, +1 for 25, else
// 0; kind: 1 press, 2 release, 0 neither (with code 0: the end of a log).
struct KeyLogEvent {
  int32_t code;
  int32_t step;
  int32_t kind;
  uint32_t tick;
};

// The mode for this boot: 0 normal, 1 key logging, 2 replay. Deletes the
// flag file that armed the mode; with none armed, watches the keys for a
// chord (which ends in a restart of the system once armed). DC_NO_CARD or
// DC_NO_FILE (no "simul.cnf"), both with mode 0; else the status of the
// flag deletion or of the first key read.
QMX_Status dc_Startup(int32_t *mode);

// Flash preparation for an armed key logging or replay: reads "repmode"
// and, for a Scratch mode, erases the 10 backup flash blocks. The read's
// status; 0x80000000 when neither mode is armed.
QMX_Status dc_ScratchNoScratch(void);

// Hardware description step of the start-up: nothing to describe; 0x80000000.
QMX_Status dc_fe_SUB_HwSysDescInit(void);

// Logs one key event (key logging mode). Holding PWR for more than 205
// ticks stops the logging; later calls do nothing. Encoder steps are not
// logged. DC_FILE_ERROR when the log cannot be created, written or closed.
QMX_Status dc_Write_Log_File(const KeyLogEvent *event);

// The next event of the log (replay mode). At the end of the log (or an
// empty file) the event is all 0 and the log is closed. The log's check
// status (DC_NO_CARD, DC_NO_FILE) or DC_FILE_ERROR when it cannot be opened
// or closed.
QMX_Status dc_Read_Replay_Key(KeyLogEvent *event);

// Reads "repmode" into flags[0] = scratch and flags[1] = cyclic (1 or 0).
// DC_NO_CARD, DC_FILE_ERROR (open, read or close failed).
QMX_Status dc_Read_Repmode_File(int32_t flags[2]);

// Back to the state of a fresh boot: no log open, first write and first
// read still to come, logging not stopped.
void dc_Reset_Test_Modes(void);

// ---- Inside the module -----------------------------------------------------------

// Chords: 1 for the four key-logging chords (either order), else 0.
int dc_Acquire_Log_Keys(int first, int second);

// Writes "repmode" anew with its one line. DC_NO_CARD, DC_FILE_ERROR.
QMX_Status dc_Write_Repmode_File(const char *mode);

// Erases the 10 backup flash blocks; the first failure, else 0x80000000.
QMX_Status dc_FlashReset(void);

// The message window of an armed chord: 240 x 150 at (120, 42), up to three
// lines (a null line ends them) in its framed draw area; the lines shown
// last are kept in dc_MessageLines. The first fatal toolkit status.
QMX_Status dc_OpenDisplayMsgWindow(const char *const lines[3]);
QMX_Status dc_CloseDisplayMsgWindow(void);
extern char dc_MessageLines[3][40];

// Reads one key: keypad keys 1-11, 13, 15 and 17 keep their number, 12
// gives 14 (PAGE), 14 gives 16 (ENTER), 16 pressed gives 0 (the knob; its
// release is dropped); encoder steps give 25 (up) and 24 (down); releases
// code | 0x80. wait 0: one look, 5 when nothing is there; wait 1: polls
// every tick until a key comes. 0x80000000 with a key; a device error as
// its code | 0x08000000.
QMX_Status dc_Read_KeyBoard_Char(uint8_t *code, int wait);
