// The keyboard task: key source (devices or replay), key log, busy drop,
// chords, and the KBD messages.
#include "frontend/keys/kb_task.h"

#include <cstdio>

#include "backend/testmodes/dc_card_files.h"
#include "backend/testmodes/dc_testmode.h"
#include "frontend/task/fe_tasks.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/kernel.h"

namespace {

enum { KB_NOTHING_PENDING = 5 };

struct KbState {
  int32_t mode = DC_MODE_NORMAL;
  int8_t direction = 0;     // direction byte of the last key read
  int32_t lastSent = -1;    // code of the last message sent
  bool afterChord = false;  // drop GOTO, ENTER and PAGE releases
  // Replay.
  bool replayStarted = false;
  bool replayPending = false;
  KeyLogEvent replayKey{};
  uint32_t lastLoggedTick = 0;
  uint32_t lastReplayTick = 0;
  bool pwrDown = false;
  uint32_t pwrDownTick = 0;
};

bool IsChordKey(uint8_t code) { return code == KC_GOTO || code == KC_ENTER || code == KC_PAGE; }

// 255, 254, or 0 when the two keys make no chord.
uint8_t ChordOf(uint8_t first, uint8_t second)
{
  auto is = [first, second](uint8_t a, uint8_t b) {
    return (first == a && second == b) || (first == b && second == a);
  };
  if (is(KC_GOTO, KC_PAGE)) return KC_CHORD_GOTO_PAGE;
  if (is(KC_GOTO, KC_ENTER)) return KC_CHORD_GOTO_ENTER;
  return 0;
}

void SetDirection(KbState *k, uint8_t code)
{
  if (code == KC_KNOB)
    k->direction = 0;
  else if (code == KC_STEP_DOWN || code == (KC_STEP_DOWN | KC_RELEASED))
    k->direction = -1;
  else if (code == KC_STEP_UP || code == (KC_STEP_UP | KC_RELEASED))
    k->direction = 1;
}

QMX_Status Send(KbState *k, uint8_t code)
{
  FeKbdMsg message = {1, code, k->direction, {0, 0}};
  QMX_Status s = Frontend_Queues_Send(QMX_QUEUE_KBD, &message);
  if (qmx_IsFatal(s)) return s;
  k->lastSent = code;
  k->afterChord = code == KC_CHORD_GOTO_PAGE || code == KC_CHORD_GOTO_ENTER;
  return QMX_SUCCESS;
}

// The end of a replayed log: a cyclic replay arms the next one; then the
// system restarts.
[[noreturn]] void EndOfReplay(void)
{
  int32_t flags[2] = {0, 0};
  dc_Read_Repmode_File(flags);
  if (flags[1] == 1) dc_CardFileCreate(DC_REPLAY_FLG);
  sys_SystemReboot();
}

// While a replay runs the keypad is only watched for a long PWR press,
// which ends the replay. True when it did.
bool ReplayStoppedByPwr(KbState *k)
{
  uint8_t code;
  while (KB_Read_Char(&code, 0) == QMX_SUCCESS) {
    if (code == KC_PWR && !k->pwrDown) {
      k->pwrDown = true;
      k->pwrDownTick = Qmx_Retrieve_Clock();
    } else if (code == (KC_PWR | KC_RELEASED)) {
      k->pwrDown = false;
    }
  }
  if (!k->pwrDown || Qmx_Retrieve_Clock() - k->pwrDownTick <= KB_REPLAY_PWR_TICKS) return false;
  std::printf("Replay ended by the PWR key\n");
  std::fflush(stdout);
  k->mode = DC_MODE_NORMAL;
  k->replayPending = false;
  k->pwrDown = false;
  return true;
}

// The next replayed key once its time has come (as many ticks after the
// previous one as in the log). 1 with a key, 0 none yet.
int PollReplay(KbState *k, uint8_t *code)
{
  if (ReplayStoppedByPwr(k)) return 0;
  if (!k->replayPending) {
    KeyLogEvent e{};
    QMX_Status s = dc_Read_Replay_Key(&e);
    if (s != QMX_SUCCESS || (e.code == 0 && e.kind == 0)) EndOfReplay();
    k->replayKey = e;
    k->replayPending = true;
  }
  uint32_t now = Qmx_Retrieve_Clock();
  uint32_t gap = k->replayStarted ? k->replayKey.tick - k->lastLoggedTick : 0;
  if (k->replayStarted && now - k->lastReplayTick < gap) return 0;
  k->replayStarted = true;
  k->replayPending = false;
  k->lastLoggedTick = k->replayKey.tick;
  k->lastReplayTick = now;
  *code = static_cast<uint8_t>(k->replayKey.code);
  return 1;
}

// One look for a key in the current mode; logs it in the logging mode.
// 1 with a key, 0 none.
int PollKey(KbState *k, uint8_t *code)
{
  int got = 0;
  if (k->mode == DC_MODE_REPLAY) {
    got = PollReplay(k, code);
  } else {
    QMX_Status s = KB_Read_Char(code, 0);
    if (s == QMX_SUCCESS)
      got = 1;
    else if (s != KB_NOTHING_PENDING)
      Handle_Error(KB_DEVICE_FAILED);
  }
  if (!got) return 0;
  SetDirection(k, *code);
  if (k->mode == DC_MODE_LOGGING) {
    bool released = (*code & KC_RELEASED) != 0 && *code != KC_CHORD_GOTO_PAGE && *code != KC_CHORD_GOTO_ENTER;
    KeyLogEvent e = {*code, k->direction, released ? 2 : 1, Qmx_Retrieve_Clock()};
    dc_Write_Log_File(&e);
  }
  return 1;
}

// Waits until the keypad or the encoder has something to read, or `ticks`
// have passed (ticks < 0: no limit). On the test clock, whose time moves
// only when a test moves it, it sleeps the ticks (one for no limit).
void WaitInput(int32_t ticks)
{
  if (qmx_TestClockOn()) {
    Qmx_Sleep(ticks < 0 ? 1u : (uint32_t)ticks);
    return;
  }
  sys_KB_WaitInput(ticks < 0 ? -1 : ticks * 10);
}

// The next key. The task sleeps on the two devices until one of them has
// input; a replay looks every tick, for the logged keys' times and the
// long PWR press. An encoder turn's release needs no timer: the read after
// its last step gives it.
uint8_t WaitKey(KbState *k)
{
  uint8_t code = 0;
  while (!PollKey(k, &code)) WaitInput(k->mode == DC_MODE_REPLAY ? 1 : -1);
  return code;
}

bool FrontEndBusy(void)
{
  uint32_t n = FEQ_GetNumberOfMessages(QMX_QUEUE_KBD);
  return n != 0 && n != 0x04000012u;
}

// One key through the drop, chord and send steps.
QMX_Status HandleKey(KbState *k, uint8_t code)
{
  bool press = (code & KC_RELEASED) == 0;
  // Encoder steps are never dropped: the front end adds up the steps that
  // wait on the queue, so a quick turn keeps every step.
  bool step = code == KC_STEP_UP || code == KC_STEP_DOWN;
  if (press && !step && FrontEndBusy()) return QMX_SUCCESS;
  if (!press && k->afterChord &&
      (code == (KC_ENTER | KC_RELEASED) || code == (KC_GOTO | KC_RELEASED) || code == (KC_PAGE | KC_RELEASED)))
    return QMX_SUCCESS;
  if (!IsChordKey(code) || code == k->lastSent) return Send(k, code);

  // A chord key: wait for its partner, waking as soon as a key comes (a
  // replay, and the test clock, look every KB_CHORD_STEP_TICKS).
  const uint32_t start = Qmx_Retrieve_Clock();
  for (;;) {
    uint8_t next;
    if (!PollKey(k, &next)) {
      uint32_t waited = Qmx_Retrieve_Clock() - start;
      if (waited >= KB_CHORD_TICKS) break;
      uint32_t left = KB_CHORD_TICKS - waited;
      bool stepped = qmx_TestClockOn() || k->mode == DC_MODE_REPLAY;
      WaitInput((int32_t)(stepped && left > KB_CHORD_STEP_TICKS ? (uint32_t)KB_CHORD_STEP_TICKS : left));
      continue;
    }
    uint8_t chord = ChordOf(code, next);
    if (chord != 0) return Send(k, chord);
    if (IsChordKey(next)) continue;  // GOTO, ENTER or PAGE again: keep waiting
    QMX_Status s = Send(k, code);
    return qmx_IsFatal(s) ? s : Send(k, next);
  }
  return Send(k, code);
}

}  // namespace

QMX_Status KB_Read_Char(uint8_t *code, int wait) { return dc_Read_KeyBoard_Char(code, wait); }

void *Task_Keyboard(void *)
{
  Handle_Error(Release_Semaphore(KBD_INT));
  KbState k;
  dc_Startup(&k.mode);
  for (;;) Handle_Error(HandleKey(&k, WaitKey(&k)));
  return nullptr;
}
