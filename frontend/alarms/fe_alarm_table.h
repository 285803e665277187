// The alarm table: every alarm, warning, confirmation question and short
// notice of the message window, addressed by its alarm id (1-114). Row n-1
// holds alarm n; the last row is empty and never raised.
#pragma once

#include <cstdint>

enum { FE_ALARMS = 114, FE_ALARM_ROWS = 115, FE_ALARM_LINES = 5 };

// Row states.
enum : int32_t { FE_ALARM_IDLE = 1, FE_ALARM_PENDING = 2, FE_ALARM_SHOWN = 3 };

// Kinds: 1 none (alarm 1, which clears); 2-5 modal warnings (3 a question
// answered with ENT, 5 a warning that waits for a key); 6 and 7 timed
// warnings (6 a message, 7 a fishfinder notice); 8 the anchor alarm.
enum : int32_t {
  FE_ALARM_KIND_NONE = 1,
  FE_ALARM_KIND_QUESTION = 3,
  FE_ALARM_KIND_MODAL = 5,
  FE_ALARM_KIND_MESSAGE = 6,
  FE_ALARM_KIND_FF_NOTICE = 7,
  FE_ALARM_KIND_ANCHOR = 8,
};

// Alarm ids named by the code.
enum AlarmId : int32_t {
  FE_ALARM_NONE = 1,
  FE_ALARM_AUTOZOOM = 3,
  FE_ALARM_PROXIMITY = 13,
  FE_ALARM_OVERSHOT = 14,
  FE_ALARM_END_OF_TRIP = 15,
  FE_ALARM_BAD_DATUM = 29,
  FE_ALARM_NO_FIX = 30,
  FE_ALARM_BAD_FIX = 52,
  FE_ALARM_NO_WIND = 53,
  FE_ALARM_NO_DEPTH = 54,
  FE_ALARM_UNKNOWN_DATUM = 55,
  FE_ALARM_XTE = 56,
  FE_ALARM_ANCHOR = 60,
  FE_ALARM_FF_RESTORE = 79,
  FE_ALARM_FF_SIMULATION = 81,
  FE_ALARM_FF_SYMBOL = 84,
  FE_ALARM_FF_LINK = 86,
  FE_ALARM_WMM_EXPIRED = 105,
  FE_ALARM_NO_TRACK = 106,           // the track sub-menu without any track
  FE_ALARM_ROUTE_NOT_SENT = 107,     // the shared route did not reach a plotter
  FE_ALARM_BACKUP_OLDER = 108,       // a damaged saved copy, an older one restored
  FE_ALARM_SETTINGS_LOST = 109,      // damaged saved settings and route, none older
  FE_ALARM_MARKS_LOST = 110,         // damaged saved marks, none older
  FE_ALARM_TRACKS_LOST = 111,        // damaged saved tracks, none older
  FE_ALARM_SCRIPT_UNREADABLE = 112,  // the simulator script cannot be read
  FE_ALARM_SCRIPT_NO_BLOCK = 113,    // the simulator script has nothing to play
  FE_ALARM_BASE_MAP_REFUSED = 114,   // the world base map is damaged, not shown
};

// Text ids with a meaning of their own in the message window.
enum : int32_t { FE_TEXT_BLANK = 83, FE_TEXT_ENT_YES = 82, FE_TEXT_PRESS_ANY_KEY = 499 };

struct AlarmDescrRow {
  int32_t id;
  int32_t state;
  int32_t kind;
  int32_t text[FE_ALARM_LINES];  // 1-based language-string ids
  int32_t lines;                 // how many of the texts are used
  uint32_t shownSince;           // clock when the row became shown
  uint32_t elapsed;              // ticks shown so far
  uint32_t displayTime;          // ticks; 0 stays until withdrawn
};
static_assert(sizeof(AlarmDescrRow) == 12 * 4);

struct AlarmDescrTable {
  int32_t shown;    // alarm on screen, 1 none
  int32_t pending;  // rows pending or shown
  AlarmDescrRow row[FE_ALARM_ROWS];
};

extern AlarmDescrTable AlarmDescr;

// Every row idle, nothing shown, no pending alarm: the table at start.
void fe_ResetAlarmTable(void);
// The row of alarm id (1-114), none outside.
AlarmDescrRow *fe_GetAlarmRow(int32_t id);
