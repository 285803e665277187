// The test-mode choice at power-on: an armed mode from its flag file, or a
// two-key chord held for 3 s that arms one and restarts the system.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "backend/testmodes/dc_card_files.h"
#include "backend/testmodes/dc_simul.h"
#include "backend/testmodes/dc_testmode.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/devices/sys_board.h"
#include "kernel/devices/sys_keypad.h"

namespace {

enum Chord {
  CHORD_NONE,
  CHORD_LOG_ONESHOT_SCRATCH,    // GOTO + PAGE
  CHORD_LOG_CYCLIC_SCRATCH,     // PAGE + CLR
  CHORD_LOG_ONESHOT_NOSCRATCH,  // PAGE + MARK
  CHORD_LOG_CYCLIC_NOSCRATCH,   // CLR + MARK
  CHORD_REPLAY,                 // CLR + GOTO
  CHORD_SIMULATION,             // MARK + GOTO
};

// The "repmode" line of each key-logging chord.
const char *const kRepmodeLines[] = {
    "", "One-shot Scratch", "Cyclic Scratch", "One-shot No-Scratch", "Cyclic No-Scratch",
};

const uint32_t kSecondKeyTicks = 51;  // the second key of a chord comes within this
const uint32_t kHoldTicks = 309;      // a chord is held 3 s

bool IsChordKey(int code)
{
  return code == DC_KEY_GOTO || code == DC_KEY_MARK || code == DC_KEY_CLR || code == DC_KEY_PAGE;
}

Chord Identify(int a, int b)
{
  auto is = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  if (is(DC_KEY_GOTO, DC_KEY_PAGE)) return CHORD_LOG_ONESHOT_SCRATCH;
  if (is(DC_KEY_PAGE, DC_KEY_CLR)) return CHORD_LOG_CYCLIC_SCRATCH;
  if (is(DC_KEY_PAGE, DC_KEY_MARK)) return CHORD_LOG_ONESHOT_NOSCRATCH;
  if (is(DC_KEY_CLR, DC_KEY_MARK)) return CHORD_LOG_CYCLIC_NOSCRATCH;
  if (is(DC_KEY_CLR, DC_KEY_GOTO)) return CHORD_REPLAY;
  if (is(DC_KEY_MARK, DC_KEY_GOTO)) return CHORD_SIMULATION;
  return CHORD_NONE;
}

bool IsLoggingChord(Chord c) { return c >= CHORD_LOG_ONESHOT_SCRATCH && c <= CHORD_LOG_CYCLIC_NOSCRATCH; }

// Passes one key on to the front end, as the keyboard task would.
QMX_Status dc_SendQueue(uint8_t code)
{
  struct {
    uint32_t type;
    uint8_t code;
    int8_t direction;
    uint8_t unused[2];
  } message = {1, code, 0, {0, 0}};
  static_assert(sizeof message == 4 + 4, "KBD payload is 4 bytes");
  if (code == DC_KEY_STEP_DOWN || code == (DC_KEY_STEP_DOWN | DC_KEY_RELEASED)) message.direction = -1;
  if (code == DC_KEY_STEP_UP || code == (DC_KEY_STEP_UP | DC_KEY_RELEASED)) message.direction = 1;
  return Frontend_Queues_Send(QMX_QUEUE_KBD, &message);
}

QMX_Status SendAll(std::initializer_list<uint8_t> codes)
{
  QMX_Status s = QMX_SUCCESS;
  for (uint8_t c : codes) {
    s = dc_SendQueue(c);
    if (qmx_IsFatal(s)) return s;
  }
  return s;
}

// Waits until both chord keys have been let go: releases of the chord keys
// count down from 2, new presses of one that was up count up again.
QMX_Status dc_Release_Keys(int first, int second)
{
  bool down[256] = {};
  down[first] = down[second] = true;
  int held = 2;
  while (held > 0) {
    uint8_t code;
    QMX_Status s = dc_Read_KeyBoard_Char(&code, 1);
    if (s != QMX_SUCCESS) return s;
    int key = code & ~DC_KEY_RELEASED;
    if (!IsChordKey(key)) continue;
    bool released = (code & DC_KEY_RELEASED) != 0;
    if (released && down[key]) {
      down[key] = false;
      --held;
    } else if (!released && !down[key]) {
      down[key] = true;
      ++held;
    }
  }
  return QMX_SUCCESS;
}

// Arms the chord's mode: its files and the message to show. The status of
// the first file that could not be made.
QMX_Status dc_File_Mngt(Chord chord, const char **message)
{
  QMX_Status s = QMX_SUCCESS;
  *message = "";
  if (IsLoggingChord(chord) && !dc_CardFileExists(DC_KEYBOARD_LOG)) {
    s = dc_Write_Repmode_File(kRepmodeLines[chord]);
    if (s == QMX_SUCCESS) s = dc_CardFileCreate(DC_ACQUIRE_FLG);
    *message = "Acquire and Log will start";
  } else if (chord == CHORD_REPLAY) {
    s = dc_CardFileCreate(DC_REPLAY_FLG);
    *message = "Replay will start";
  } else if (chord == CHORD_SIMULATION) {
    s = dc_CardFileCreate(DC_SIMUL_FLG);
    *message = "Simulation will start";
  }
  return s;
}

// The chord must be held for 3 s with no other key event; then its mode is
// armed and the system restarts. Otherwise the keys go to the front end.
QMX_Status dc_KeyCheck3sec(uint8_t first, uint8_t second, uint32_t secondTick, Chord chord)
{
  while (Qmx_Retrieve_Clock() - secondTick < kHoldTicks) {
    uint8_t code;
    QMX_Status s = dc_Read_KeyBoard_Char(&code, 0);
    if (s == QMX_SUCCESS) {
      QMX_Status sent = SendAll({first, second, code});
      return qmx_IsFatal(sent) ? sent : QMX_SUCCESS;
    }
    if (s != KB_ERR_TIMEOUT) return s;
    Qmx_Sleep(1);
  }
  const char *message;
  QMX_Status s = dc_File_Mngt(chord, &message);
  if (s != QMX_SUCCESS) return s;
  const char *const lines[3] = {"", message, "Please Release Keys ...    "};
  // The window is only a help: the restart comes whether it could be shown
  // or not.
  (void)dc_OpenDisplayMsgWindow(lines);
  dc_Release_Keys(first, second);
  (void)dc_CloseDisplayMsgWindow();
  sync();
  sys_SystemReboot();
}

}  // namespace

int dc_Acquire_Log_Keys(int first, int second) { return IsLoggingChord(Identify(first, second)) ? 1 : 0; }

QMX_Status dc_Read_KeyBoard_Char(uint8_t *code, int wait)
{
  for (;;) {
    sys_KeyTransition k;
    int r = sys_KB_Read_Char(&k, 0);
    if (r == KB_OK) {
      int c = k.code;
      if (c == 12)
        c = DC_KEY_PAGE;
      else if (c == 14)
        c = 16;
      else if (c == 16)
        c = k.released ? -1 : DC_KEY_KNOB;  // the knob: its press only
      else if (c < 1 || c > 17)
        c = -1;
      if (c < 0) continue;
      *code = (uint8_t)(k.released && c != DC_KEY_KNOB ? c | DC_KEY_RELEASED : c);
      return QMX_SUCCESS;
    }
    if (r != KB_ERR_TIMEOUT) return QMX_DEVICE_LAYER | (QMX_Status)r;
    r = sys_Encoder_Read_Char(&k, 0);
    if (r == KB_OK) {
      uint8_t c = k.code == 1 ? DC_KEY_STEP_UP : DC_KEY_STEP_DOWN;
      *code = k.released ? (uint8_t)(c | DC_KEY_RELEASED) : c;
      return QMX_SUCCESS;
    }
    if (r != KB_ERR_TIMEOUT) return QMX_DEVICE_LAYER | (QMX_Status)r;
    if (wait == 0) return KB_ERR_TIMEOUT;
    sys_KB_WaitInput(1000);
  }
}

QMX_Status dc_Startup(int32_t *mode)
{
  *mode = DC_MODE_NORMAL;
  QMX_Status s = dc_CardFileCheck(DC_SIMUL_CNF);
  if (s == DC_NO_CARD) return DC_NO_CARD;
  if (s != QMX_SUCCESS) return DC_NO_FILE;

  if (dc_CardFileExists(DC_ACQUIRE_FLG) && dc_CardFileExists(DC_REPMODE)) {
    *mode = DC_MODE_LOGGING;
    return dc_CardFileDelete(DC_ACQUIRE_FLG);
  }
  if (dc_CardFileExists(DC_REPLAY_FLG) && dc_CardFileExists(DC_KEYBOARD_LOG) && dc_CardFileExists(DC_REPMODE)) {
    *mode = DC_MODE_REPLAY;
    return dc_CardFileDelete(DC_REPLAY_FLG);
  }
  if (dc_CardFileExists(DC_SIMUL_FLG)) return dc_CardFileDelete(DC_SIMUL_FLG);

  // No mode armed: watch the first keys for a chord.
  uint8_t first;
  s = dc_Read_KeyBoard_Char(&first, 1);
  if (s != QMX_SUCCESS) return s;
  // Keys that make no chord go on to the front end; the result stays the
  // first read's unless a send fails fatally.
  auto passOn = [s](std::initializer_list<uint8_t> codes) {
    QMX_Status sent = SendAll(codes);
    return qmx_IsFatal(sent) ? sent : s;
  };
  // Any other first key is an ordinary key for the front end.
  if (!IsChordKey(first)) return passOn({first});

  const uint32_t firstTick = Qmx_Retrieve_Clock();
  uint8_t second = 0;
  bool gotSecond = false;
  while (Qmx_Retrieve_Clock() - firstTick < kSecondKeyTicks) {
    QMX_Status r = dc_Read_KeyBoard_Char(&second, 0);
    if (r == QMX_SUCCESS) {
      gotSecond = true;
      break;
    }
    if (r != KB_ERR_TIMEOUT) return r;
    Qmx_Sleep(1);
  }
  if (!gotSecond) return passOn({first});
  const uint32_t secondTick = Qmx_Retrieve_Clock();

  const Chord chord = IsChordKey(second) ? Identify(first, second) : CHORD_NONE;
  const bool haveLog = dc_CardFileExists(DC_KEYBOARD_LOG);
  if (chord == CHORD_NONE || (dc_Acquire_Log_Keys(first, second) == 1 && haveLog) ||
      (chord == CHORD_REPLAY && (!haveLog || !dc_CardFileExists(DC_REPMODE)))) {
    return passOn({first, second});
  }
  // Back here only when the chord was not held, or a flag file could not
  // be made (its status, and a normal start).
  return dc_KeyCheck3sec(first, second, secondTick, chord);
}
