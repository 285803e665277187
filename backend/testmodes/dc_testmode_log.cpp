// The key log "keyboard.log" (written in key logging, read in replay) and
// the replay mode file "repmode".
//
// A log line is 32 bytes: its text ("PRESS GOTO 1234", "RELEASE PAGE
// 1301", "PRESS KNOB 0 1400"), a NUL, spaces, CR at byte 30 and LF at byte
// 31. Lines are written in blocks of 16; unused lines of the last block are
// all spaces, which read back as the end of the log.
#include <fcntl.h>

#include <cstdio>
#include <cstring>

#include "backend/testmodes/dc_card_files.h"
#include "backend/testmodes/dc_simul.h"
#include "backend/testmodes/dc_testmode.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_card.h"
#include "kernel/utilities/ut_string.h"

namespace {

enum { LINE = 32, LINES_PER_BLOCK = 16, BLOCK = LINE * LINES_PER_BLOCK, WORD = 32 };

const char *const kKeyNames[] = {
    "KNOB",     "RIGHT", "LEFT", "UP",   "DOWN", "RIGHT-DOWN", "LEFT-DOWN", "LEFT-UP", "ZOOM+",
    "RIGHT-UP", "ZOOM-", "GOTO", "MARK", "CLR",  "PAGE",       "JENTER",    "ENTER",   "PWR",
};
const int kKeyCount = (int)(sizeof kKeyNames / sizeof kKeyNames[0]);

// The module's state, one per process (used by the keyboard task alone).
struct LogState {
  int fd = -1;  // the log, for writing or for reading
  char writeBlock[BLOCK];
  int lineIndex = 0;
  char readBlock[BLOCK];
  int readPos = 0;
  int readLen = 0;
  char lastStop = 0;  // what ended the last text read: stop, LF or 0 (end)
  bool firstWrite = true;
  bool firstRead = true;
  bool stopped = false;       // logging ended by a held PWR key
  bool pwrSeries = false;     // PWR presses follow one another
  uint32_t pwrFirstTick = 0;  // tick of the first PWR press of the series
};
LogState state;

void dc_Init_Buffer(void)
{
  memset(state.writeBlock, ' ', sizeof state.writeBlock);
  state.lineIndex = 0;
}

QMX_Status dc_Open_Logfile(bool forWriting)
{
  if (forWriting)
    state.fd = po_open(DC_KEYBOARD_LOG, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  else
    state.fd = po_open(DC_KEYBOARD_LOG, O_RDONLY, 0);
  return state.fd >= 0 ? (QMX_Status)QMX_SUCCESS : (QMX_Status)DC_FILE_ERROR;
}

QMX_Status WriteBlock(void)
{
  int n = po_write(state.fd, state.writeBlock, BLOCK);
  dc_Init_Buffer();
  return n == BLOCK ? (QMX_Status)QMX_SUCCESS : (QMX_Status)DC_FILE_ERROR;
}

// The PWR stop test: a PWR press more than 205 ticks after the first PWR
// press of its series (the key held, its press repeated) ends the logging
// with the current block written whole.
QMX_Status dc_Suspend_Log_File(const KeyLogEvent *e)
{
  if (e->code != DC_KEY_PWR) {
    state.pwrSeries = false;
    return QMX_SUCCESS;
  }
  if (!state.pwrSeries) {
    state.pwrSeries = true;
    state.pwrFirstTick = e->tick;
    return QMX_SUCCESS;
  }
  if (e->tick - state.pwrFirstTick <= 205) return QMX_SUCCESS;
  state.stopped = true;
  QMX_Status s = WriteBlock();
  pc_fsync(state.fd);
  if (po_close(state.fd) != 0) s = DC_FILE_ERROR;
  state.fd = -1;
  return s;
}

// The next text of the read block up to `stop` or LF into `word` (WORD
// bytes); NUL and CR are dropped. Refills the block from the file when it
// is used up. False when the file ended before anything was read.
bool dc_Read_Buffer_Till(char *word, char stop)
{
  int stored = 0;
  bool any = false;
  state.lastStop = 0;
  for (;;) {
    if (state.readPos == state.readLen) {
      state.readLen = state.fd >= 0 ? po_read(state.fd, state.readBlock, BLOCK) : 0;
      state.readPos = 0;
      if (state.readLen <= 0) {
        state.readLen = 0;
        break;
      }
    }
    char c = state.readBlock[state.readPos++];
    any = true;
    if (c == stop || c == '\n') {
      state.lastStop = c;
      break;
    }
    if (c == '\0' || c == '\r') continue;
    if (stored < WORD - 1) word[stored++] = c;
  }
  word[stored] = '\0';
  return any;
}

int KeyCode(const char *name)
{
  for (int i = 0; i < kKeyCount; ++i)
    if (strcmp(name, kKeyNames[i]) == 0) return i;
  return 0;
}

// One event from the log; all 0 at its end.
QMX_Status dc_Read_Log_File(KeyLogEvent *e)
{
  *e = KeyLogEvent{};
  char word[WORD];
  if (!dc_Read_Buffer_Till(word, ' ')) return QMX_SUCCESS;
  // A line that starts with the knob (logs written before knob presses
  // were marked as such) is a knob press too.
  bool knob = strcmp(word, "KNOB") == 0;
  if (strcmp(word, "PRESS") == 0 || knob)
    e->kind = 1;
  else if (strcmp(word, "RELEASE") == 0)
    e->kind = 2;
  if (!knob) {
    dc_Read_Buffer_Till(word, ' ');
    knob = strcmp(word, "KNOB") == 0;
    int code = KeyCode(word);
    e->code = e->kind == 2 ? code + 128 : code;
  }
  if (knob) {
    dc_Read_Buffer_Till(word, ' ');
    e->step = ut_atoi(word);
  }
  if (e->kind != 0 || e->code != 0 || e->step != 0) {
    dc_Read_Buffer_Till(word, ' ');
    e->tick = (uint32_t)ut_atol(word);
    if (state.lastStop == ' ') dc_Read_Buffer_Till(word, '\n');  // the rest of the line
  }
  return QMX_SUCCESS;
}

}  // namespace

void dc_Reset_Test_Modes(void)
{
  if (state.fd >= 0) po_close(state.fd);
  state = LogState{};
}

QMX_Status dc_Write_Log_File(const KeyLogEvent *e)
{
  if (state.stopped) return QMX_SUCCESS;
  if (state.firstWrite) {
    dc_Init_Buffer();
    if (dc_Open_Logfile(true) != QMX_SUCCESS) return DC_FILE_ERROR;
    state.firstWrite = false;
  }
  const int code = e->code;
  const bool press = code >= 0 && code < kKeyCount;
  const bool release = code >= 128 + 1 && code < 128 + kKeyCount;
  if (!press && !release) return QMX_SUCCESS;  // encoder steps and others: not logged

  char text[LINE];
  if (code == DC_KEY_KNOB) {
    // Marked as a press, so that reading it back does not end the replay.
    snprintf(text, sizeof text - 2, "PRESS KNOB %d %u", (int)e->step, (unsigned)e->tick);
  } else {
    snprintf(text, sizeof text - 2, "%s %s %u", press ? "PRESS" : "RELEASE", kKeyNames[press ? code : code - 128],
             (unsigned)e->tick);
  }
  char *line = state.writeBlock + state.lineIndex * LINE;
  memset(line, ' ', LINE);
  memcpy(line, text, strlen(text) + 1);
  line[30] = '\r';
  line[31] = '\n';

  QMX_Status s = QMX_SUCCESS;
  if (++state.lineIndex == LINES_PER_BLOCK) s = WriteBlock();
  QMX_Status stop = dc_Suspend_Log_File(e);
  if (s == QMX_SUCCESS) s = stop;
  if (state.fd >= 0) pc_fsync(state.fd);
  return s;
}

QMX_Status dc_Read_Replay_Key(KeyLogEvent *e)
{
  if (state.firstRead) {
    QMX_Status check = dc_CardFileCheck(DC_KEYBOARD_LOG);
    if (check != QMX_SUCCESS) return check;
    if (dc_Open_Logfile(false) != QMX_SUCCESS) return DC_FILE_ERROR;
    state.readPos = state.readLen = 0;
    *e = KeyLogEvent{};
    state.firstRead = false;
  }
  QMX_Status s = dc_Read_Log_File(e);
  if (e->code == 0 && e->kind == 0 && state.fd >= 0) {
    int closed = po_close(state.fd);
    state.fd = -1;
    if (closed != 0) return DC_FILE_ERROR;
  }
  return s;
}

QMX_Status dc_Read_Repmode_File(int32_t flags[2])
{
  flags[0] = flags[1] = 0;
  if (sys_Removable_Card_Presence() != 1) return DC_NO_CARD;
  int fd = po_open(DC_REPMODE, O_RDONLY, 0);
  if (fd < 0) return DC_FILE_ERROR;
  char line[64];
  int n = po_read(fd, line, (int)sizeof line - 1);
  line[n > 0 ? n : 0] = '\0';
  // A file that opens but cannot be read (a folder) is no replay mode.
  if (po_close(fd) != 0 || n < 0) return DC_FILE_ERROR;
  line[strcspn(line, "\r\n")] = '\0';
  char *second = strchr(line, ' ');
  if (second != nullptr) *second++ = '\0';
  flags[1] = strcmp(line, "Cyclic") == 0 ? 1 : 0;
  flags[0] = second != nullptr && strcmp(second, "Scratch") == 0 ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status dc_Write_Repmode_File(const char *mode)
{
  if (sys_Removable_Card_Presence() != 1) return DC_NO_CARD;
  int fd = po_open(DC_REPMODE, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return DC_FILE_ERROR;
  int n = (int)strlen(mode);
  bool ok = po_write(fd, mode, n) == n && po_write(fd, "\n", 1) == 1;
  pc_fsync(fd);
  if (po_close(fd) != 0 || !ok) return DC_FILE_ERROR;
  return QMX_SUCCESS;
}
