// The front-end task and its main loop: the task's start, one pass over
// the six front-end queues, the event processing that runs the status
// machines, and the periodic jobs, which reach every feature.
#include "shell/controller/fe_loop.h"
#include "frontend/settings/fe_main.h"
#include "frontend/fe_services.h"
#include "shell/controller/fe_start.h"
#include "shell/ui/fe_event_coding.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/ui/fe_fixbar.h"
#include "shell/ui/fe_shutdown.h"
#include "shell/controller/fe_timeoutkey.h"
#include "shell/controller/fe_status_machines.h"
#include "userdata/tracks/trk_track.h"

#include <dirent.h>
#include <pthread.h>

#include <cstring>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chartdraw/task/drch_chartarea.h"
#include "fishfinder/ff_services.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_init.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/task/fe_locks.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "shell/controller/fe_demo.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "gui/graphics/gr_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_tasks.h"
#include "kernel/kernel.h"
#include "menus/menubar/mm_network.h"
#include "menus/mm_services.h"
#include "tides/tca_services.h"
#include "userdata/ud_frontend_calls.h"

namespace {

int32_t CheckCFPresence = 0;

// "ls /mnt/NAND/Backup* " without a shell: 0 when the resolved NAND folder
// holds an entry whose name starts with "Backup", else 2 (ls's status for
// a pattern that matched nothing).
int32_t LookForBackupBlocks(void)
{
  std::string dir = sys_HostPath("/mnt/NAND");
  DIR *d = opendir(dir.c_str());
  if (d == nullptr) return 2;
  int32_t found = 2;
  while (const dirent *e = readdir(d)) {
    if (std::strncmp(e->d_name, "Backup", 6) == 0) {
      found = 0;
      break;
    }
  }
  closedir(d);
  return found;
}

// A card change restarts the drawing task, so the first card check waits
// (at most ten seconds) until the loader has started every task: the
// keyboard task is the last it makes, once the drawing task is up.
void WaitForEveryTask(void)
{
  for (int i = 0; i < 1030 && qmx_TaskThread(KBD_MGR) == pthread_t{}; ++i) Qmx_Sleep(1);
}

bool IsEndStatus(QMX_Status st) { return st == FE_PORTDB_MISSING || st == FE_CHART_MISSING; }

// Step 2 of the event processing: does a request ask for a full redraw?
bool RedrawNeeded(FrontEndDB *ctx)
{
  int32_t stage = REDRAW_GetStatus();
  bool redraw = false;
  struct Test {
    uint8_t bit;
    int32_t above;
  };
  static const Test kTests[] = {{2, 1}, {1, 2}, {4, 8}, {8, 9}, {16, -1}};
  for (const Test &t : kTests) {
    if (ctx->redrawRequest & t.bit) {
      ctx->redrawRequest &= (uint8_t)~t.bit;
      if (stage > t.above) redraw = true;
    }
  }
  if (ctx->trackRedraw != 0) {
    ctx->trackRedraw = 0;
    if (stage > 17) redraw = true;
  }
  if (fe_GetChartRotRedraw()) {
    REDRAW_SetLockRefreshFlag(1);
    fe_SetChartRotRedraw(0);
    redraw = true;
  }
  return redraw;
}

}  // namespace

// ---- Event processing and periodic jobs ------------------------------------------

QMX_Status fe_SUB_EventProcessing(int32_t event, FrontEndDB *ctx)
{
  ctx->event = event;
  QMX_Status st = QMX_SUCCESS;
  while (ctx->event != ME_NONE || REDRAW_IsPending()) {
    st = PLMOD_ProcessEvent(ctx);
    Handle_Error(st);
    if (IsEndStatus(st)) return st;

    bool redraw = RedrawNeeded(ctx);
    int32_t mode;
    if (ctx->viewChoiceRequest != 0) {
      ctx->viewChoiceRequest = 0;
      st = fe_ChooseCorrectView(ctx, redraw ? 1 : 0);
      Handle_Error(st);
      mode = fe_GetCurrentNavMode(ctx);
    } else {
      mode = fe_GetCurrentNavMode(ctx);
      if (redraw) {
        st = fe_Redraw(ctx, mode, 'A', 1);
        Handle_Error(st);
        if (IsEndStatus(st)) return st;
      }
    }

    if (ctx->event == ME_NONE && REDRAW_IsPending()) {
      int32_t next = ME_NONE;
      st = cdt_DrawAll(ctx, &next, 0, 'A');
      Handle_Error(st);
      if (IsEndStatus(st)) return st;
      ctx->event = next;
    }

    if (ctx->boundaryRedraw == 1) {
      if (ctx->stdWinDisplay != 0) {
        ctx->boundaryRedraw = 0;
      } else {
        int32_t had = ctx->chartBoundary;
        ctx->chartBoundary = 2;
        st = fe_Redraw(ctx, mode, 'N', 0);
        if (had == 1) ctx->chartBoundary = 1;
        Handle_Error(st);
        int32_t shown = 0;
        QMX_Status s2 = fe_SUB_DrawCursor(ctx, &shown);
        Handle_Error(s2);
        if (shown == 1) Handle_Error(fe_EnableCoordsWindows(ctx));
      }
    }

    st = fe_SUB_CommonProcessing(ctx);
    Handle_Error(st);
  }
  return st;
}

QMX_Status fe_SUB_CommonProcessing(FrontEndDB *ctx)
{
  QMX_Status st;
#define FE_JOB(call)                \
  do {                              \
    st = (call);                    \
    if (qmx_IsFatal(st)) return st; \
  } while (0)

  // 1. Automatic settings backup.
  uint32_t now = Qmx_Retrieve_Clock();
  if (now - ctx->autoBackupStamp > FE_AUTO_BACKUP_TICKS) {
    ctx->autoBackupStamp = now;
    FE_JOB(fe_FlashBackup(FE_BKP_SETTINGS));
  }
  // 2. Blinking.
  FE_JOB(mm_OverZoomBlinking(ctx));
  FE_JOB(fe_GNBlinkSelectedIcon(ctx));
  // 3. Chart window refresh.
  if (REDRAW_GetCursorMoving() == 1 || (!REDRAW_GetLockRefreshFlag() && REDRAW_IsLandDrawn() &&
                                        (fe_GetMergeRequired() || REDRAW_IsPending() || fe_GetChartLayoutChanged()))) {
    FE_JOB(fe_RefreshChartLayoutWin(1));
    fe_ClearChartLayoutChanged();
    fe_SetMergeRequired(0);
  }
  // 4. Anchor watch.
  if (ctx->anchorRadius != 0 && ctx->nav.last[BE_KIND_SIGNAL_QUALITY].signalQuality.fixMode == '3' &&
      ctx->fixState != 5) {
    FE_JOB(fe_AnchorInfo_PeriodicCheck(ctx));
  }
  // 5-7. Keys, alarms, backlight and go-to time-outs.
  FE_JOB(fe_TimeoutKey(ctx));
  FE_JOB(fe_AlarmManager(ctx));
  FE_JOB(wm_LCDSET_Timeout(ctx));
  if (ctx->dialog.id == FE_DLG_GOTO_WAYPOINT) FE_JOB(fd_GotoWpCheckTimeOut(ctx));
  // Output of a network command shown in a menu window.
  FE_JOB(mm_CommandOutputPoll(ctx));
  // 8. Fix status bar.
  FE_JOB(fe_FixStatusBarUpdate(ctx));
  // 9. A fix came back.
  if (ctx->fixRegained == 1) {
    if (ctx->followMode == 3 && en_EBL_GetStatus() == 0) {
      if (ctx->status == FE_ST_PLAN && (ctx->routeEditState == 3 || ctx->routeEditState == 4)) {
        FE_JOB(fe_ChangeTargetWpInPrevRoute(ctx, 0, 2));
      } else {
        FE_JOB(fe_ChangeTargetWaypoint(ctx, 0, 2));
      }
    }
    FE_JOB(fe_GpsStatusVarMgm(ctx));
    ctx->fixRegained = 0;
  }
  // 10. Automatic return from the plan status.
  if (ctx->status == FE_ST_PLAN && Plan_Info[PLAN_INFO_RUNNING]) FE_JOB(fe_Transfromplan(ctx));
  // 11. Depth, temperature, wind.
  FE_JOB(fe_DepthStatusVarMgm(ctx));
  FE_JOB(fe_TemperStatusVarMgm(ctx));
  FE_JOB(fe_WindStatusVarMgm(ctx));
  // 12-14.
  FE_JOB(fe_RouteTransferManagement(ctx));
  FE_JOB(fe_CheckTCCyclicInfoCaliculations(ctx));
  return UpdateListTarWin(ctx);
#undef FE_JOB
}

// ---- The task ----------------------------------------------------------------------

void fe_MainLoopPass(FrontEndDB *ctx, uint8_t *message)
{
  int32_t event = ME_NONE;
  bool received = false;

  // 0. A stop asked from outside shuts down as the power key does.
  Handle_Error(wm_SHUTDOWN_OnStopRequest(ctx));

  // 1. The card, first pass only.
  if (CheckCFPresence == 0) {
    CheckCFPresence = 1;
    WaitForEveryTask();
    int32_t state = 0;
    QMX_Status st = cfa_CheckStatus(0, &state);
    Handle_Error(st);
    int32_t changed = 0;
    Handle_Error(fe_TakeCardChange(ctx, st, state, &changed));
    if (changed) {
      event = ME_NEW_CHART;
      received = true;
    }
  }

  if (!received) {
    // 2. Deferred fishfinder confirmation.
    if (ffenter == 1 && Qmx_Retrieve_Clock() - fftime > FE_FF_CONFIRM_TICKS) {
      ffsendcommand = 1;
      ffenter = 0;
      FeKbdMsg enter = {1, 3, 0, {0, 0}};
      FeKbdMsg release = {1, 131, 0, {0, 0}};
      Handle_Error(Frontend_Queues_Send(QMX_QUEUE_KBD, &enter));
      Handle_Error(Frontend_Queues_Send(QMX_QUEUE_KBD, &release));
    }
    // 3-4. Receive and code.
    int queue = 0;
    const uint32_t wait =
        ctx->status == FE_ST_DEMO ? fe_DemoReceiveWait(Qmx_Retrieve_Clock(), FE_RECEIVE_WAIT) : FE_RECEIVE_WAIT;
    QMX_Status st = Frontend_Queues_Receive(&queue, message, static_cast<int>(wait));
    if (st == QMX_NOTHING || st == QMX_FEQ_EMPTY) {
      event = ME_NONE;
    } else if (st == QMX_SUCCESS) {
      // A message that needs no state machine (the drawing task's notice
      // that the chart is there) goes on to the periodic jobs, which show
      // the picture.
      event = fe_EventCoding(queue, message, ctx);
    } else {
      Handle_Error(qmx_IsFatal(st) ? st : QMX_ERR_FEQ);
    }
    // 5. The demo takes its next step on a pass that brought no event, with
    // or without a message (the navigation engine's answers come several
    // times a second without a fix), once the chart of the last step has
    // been on the screen for a moment.
    if (event == ME_NONE && ctx->status == FE_ST_DEMO && fe_DemoStepDue(Qmx_Retrieve_Clock())) event = ME_DEMO_NEXT;
  }

  // 6.
  if (event != ME_NONE) {
    fe_SUB_EventProcessing(event, ctx);
  } else {
    Handle_Error(fe_SUB_CommonProcessing(ctx));
  }
}

void fe_TaskStart(FrontEndDB *ctx)
{
  SetFEthreadID(pthread_self());
  BackUpBlkCheck = LookForBackupBlocks();
  fe_TaskInitialize(ctx);
  fe_Init_RedrawStatus();
  // The three process-wide mutexes exist with the error-checking type from
  // the start of the program (frontend/task/fe_locks.cpp).
  Handle_Error(Release_Semaphore(FE_INT));
  fe_SUB_EventProcessing(ME_START, ctx);
}

void *Task_Frontend(void *)
{
  static uint8_t message[QMX_MESSAGE_MAX];
  fe_TaskStart(&FrontEndDBase);
  for (;;) fe_MainLoopPass(&FrontEndDBase, message);
  return nullptr;
}
