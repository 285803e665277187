// Card files of the simulator and the test modes in "/mnt/CF/log": the
// checks, creations and deletions they need, with the card's statuses.
#pragma once

#include "kernel/utilities/qmx_status.h"

extern const char *const DC_SIMUL_CNF;     // "/mnt/CF/log/simul.cnf"
extern const char *const DC_SIMUL_FLG;     // "/mnt/CF/log/simul.flg"
extern const char *const DC_ACQUIRE_FLG;   // "/mnt/CF/log/acquire.flg"
extern const char *const DC_REPLAY_FLG;    // "/mnt/CF/log/replay.flg"
extern const char *const DC_REPMODE;       // "/mnt/CF/log/repmode"
extern const char *const DC_KEYBOARD_LOG;  // "/mnt/CF/log/keyboard.log"

// 0x80000000 when the file can be opened for reading; DC_NO_CARD without
// the card; DC_NO_FILE when it cannot be opened; DC_FILE_ERROR when it
// cannot be closed.
QMX_Status dc_CardFileCheck(const char *path);
bool dc_CardFileExists(const char *path);
// Creates (or empties) the file and flushes it: 0x80000000, DC_NO_CARD,
// DC_FILE_ERROR.
QMX_Status dc_CardFileCreate(const char *path);
// 0x80000000 deleted, DC_NO_CARD, DC_FILE_ERROR when it could not be.
QMX_Status dc_CardFileDelete(const char *path);
