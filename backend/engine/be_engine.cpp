// The navigation engine task: its context, its pass and the command
// processor.
#include "backend/engine/be_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernel/tasks/qmx.h"
#include "kernel/startup/startup.h"

namespace {

QMX_Page *BackEndPage() { return &QMX_Pages_Table[QMX_PAGE_BKEND]; }
QMX_Page *NavDataPage() { return &QMX_Pages_Table[QMX_PAGE_NAVDATA]; }

void InitContext(NavEngineContext *c)
{
  std::memset(c, 0, sizeof *c);
  c->commandWait = BE_COMMAND_WAIT;
  c->state = BE_STATE_NOT_STARTED;
  c->previousState = BE_STATE_NOT_STARTED;
  c->manual.phase = BE_PHASE_IDLE;
  c->follow.mode = 0;
  c->follow.targetIndex = -1;
  c->follow.phase = BE_PHASE_IDLE;
  for (uint32_t i = 0; i < BE_NAV_ALARMS; i++) {
    c->navAlarm[i].code = BE_ALARM_PROXIMITY + i;
    c->navAlarm[i].on = 1;
    c->navAlarm[i].targetIndex = -1;
  }
  for (uint32_t i = 0; i < BE_USER_ALARMS; i++) c->userAlarm[i].code = 0x8000 + i;

  FixStatusRecord *f = &c->fix;
  f->ggaStatus = 2;
  f->rmcStatus = 2;
  f->gllStatus = 2;
  f->datumStatus = 2;
  f->positionStatus = 2;
  f->state = BE_FIX_NONE;
  f->lastReported = BE_FIX_NONE;
  f->alarmCode = BE_ALARM_NO_FIX;
}

// Ticks of the owed pause still to run at clock `now` (0 or less: over).
int32_t PauseLeft(const NavEngineContext *c, uint32_t now) { return (int32_t)(c->pauseEnd - now); }

}  // namespace

QMX_Status NavEngine_Init(NavEngineContext *context)
{
  InitContext(context);
  QMX_Status st = NDP_Page_Init(NavDataPage());
  if (qmx_IsFatal(st)) return st;
  st = qmx_LockPage(BackEndPage());
  if (qmx_IsFatal(st)) return st;
  sb_InitStruct(&((NmeaPoolPage *)BackEndPage()->data)->sensorPool);
  return qmx_UnlockPage(BackEndPage());
}

void NavEngine_Pass(NavEngineContext *c)
{
  // One clock value serves every due test and time stamp of the pass: the
  // clock after the pause the last pass still owes, when it does.
  uint32_t now = Qmx_Retrieve_Clock();
  if (c->pauseOwed && PauseLeft(c, now) > 0) now = c->pauseEnd;
  Handle_Error(Process_FrontEnd_Cmds(c));
  if (c->state != BE_STATE_RUNNING) return;

  Handle_Error(User_Alarm_Manager(c->userAlarm, 4, 8));
  Handle_Error(Fix_Manager(BackEndPage(), c, &c->fix, now));
  Handle_Error(SensorManager(BackEndPage(), c, now));
  Handle_Error(Navigation_Manager(NavDataPage(), c, &c->fix));
  if (c->fix.lastReported != BE_FIX_NONE) {
    Handle_Error(User_Alarm_Manager(c->userAlarm, 0, 3));
    Handle_Error(AisManager(BackEndPage(), c));
  }
  // Every due kind is followed by a pause of its own. The answers of one
  // pass go out together and the pass's pauses run as one after the last,
  // into the next pass's wait for a command, which takes no command before
  // they are over: the pass lasts as long, the front end wakes once for
  // all its answers and the engine once per pass.
  uint32_t due = 0;
  for (uint32_t kind = 0; kind < BE_KIND_COUNT; kind++) {
    if ((kind == BE_KIND_USUAL_NAV || kind == BE_KIND_SPECIAL_NAV) && c->follow.mode != 1) continue;
    QMX_Status st;
    if (be_OfferKind(c->request, kind, &c->satellites, now, &c->trim, &st)) due++;
    Handle_Error(st);
  }
  if (due > 0) {
    c->pauseOwed = 1;
    c->pauseEnd = Qmx_Retrieve_Clock() + due * BE_KIND_PAUSE;
  }
}

void *Task_Navigation_Engine(void *)
{
  // The context lives in the task's own storage for the task's whole life.
  static NavEngineContext context;
  Handle_Error(NavEngine_Init(&context));
  Handle_Error(Release_Semaphore(NE_INIT));
  for (;;) NavEngine_Pass(&context);
  return nullptr;
}

QMX_Status Process_FrontEnd_Cmds(NavEngineContext *c)
{
  // A pause still owed is waited for together with the command: the wait
  // ends the command wait after the pause, and a command that comes during
  // the pause is executed when the pause is over.
  int32_t pause = 0;
  if (c->pauseOwed) {
    pause = std::max(PauseLeft(c, Qmx_Retrieve_Clock()), int32_t{0});
    c->pauseOwed = 0;
  }
  int wait = (int)c->commandWait;
  if (wait >= 0) wait = (int)std::min<int64_t>((int64_t)wait + pause, INT32_MAX);
  BackEndCommandMsg msg;
  const QMX_Status received = Receive_From_Queue(QMX_QUEUE_COMMAND, &msg, wait);
  if (pause > 0) {
    const int32_t left = PauseLeft(c, Qmx_Retrieve_Clock());
    if (received == QMX_SUCCESS && left > 0) Qmx_Sleep((uint32_t)left);
  }
  if (received != QMX_SUCCESS) return QMX_SUCCESS;

  // Nothing but the start-up command is taken before start-up.
  if (msg.id != BE_CMD_STARTUP && c->state == BE_STATE_NOT_STARTED) return QMX_SUCCESS;
  // Any command but a new shutdown wakes a shut-down engine.
  if (msg.id != BE_CMD_SHUTDOWN && c->state == BE_STATE_SHUT_DOWN) {
    c->state = c->previousState;
    c->commandWait = BE_COMMAND_WAIT;
  }
  if (msg.id >= BE_CMD_COUNT) return BE_ERR_NO_HANDLER;
  QMX_Status st = CommandFuncTable[msg.id](msg.p, c);
  if (msg.id != BE_CMD_NMEA_IO_ENABLE || st != QMX_SUCCESS) return st;

  // NMEA input and output follow the state.
  if (c->state == c->previousState) return QMX_SUCCESS;
  c->previousState = c->state;
  if (c->state == BE_STATE_RUNNING) {
    st = Resume_QMX_Task(EXT_IN1);
    if (qmx_IsFatal(st)) return st;
    return Resume_QMX_Task(EXT_OUT);
  }
  st = Suspend_QMX_Task(EXT_IN1);
  if (qmx_IsFatal(st)) return st;
  return Suspend_QMX_Task(EXT_OUT);
}
