// Raising and withdrawing alarms, display times, the choice of the alarm
// on screen and the buzzer.
#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_services.h"

#include <cstdio>

#include "frontend/hooks/fe_hooks.h"
#include "frontend/alarms/fe_message_window.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_ids.h"
#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_board.h"

namespace {

bool buzzerOpen = false;
// A fishfinder question (restore or simulation) whose time ran out before
// any key answered it; handed back by the next manager pass.
int32_t timedOutQuestion = FE_ALARM_NONE;

bool IsModalKind(int32_t kind) { return kind >= 2 && kind <= 5; }

// Rows that stay past their display time: they wait for a key or for their
// source to come back.
bool StaysOnScreen(int32_t id)
{
  return id == FE_ALARM_NO_FIX || (id >= FE_ALARM_NO_WIND && id <= FE_ALARM_XTE) || id == FE_ALARM_ANCHOR;
}

void MakeIdle(AlarmDescrRow *row)
{
  row->state = FE_ALARM_IDLE;
  if (AlarmDescr.pending > 0) --AlarmDescr.pending;
  row->shownSince = 0;
  row->elapsed = 0;
}

const AlarmDescrRow *ShownRow(void)
{
  const AlarmDescrRow *row = fe_GetAlarmRow(AlarmDescr.shown);
  return row != nullptr && row->state == FE_ALARM_SHOWN ? row : nullptr;
}

// Adds the time on screen to the shown rows and retires those whose display
// time is over.
void CheckDisplayTimes(void)
{
  const uint32_t now = Qmx_Retrieve_Clock();
  for (AlarmDescrRow &row : AlarmDescr.row) {
    if (row.state == FE_ALARM_SHOWN) {
      row.elapsed += now - row.shownSince;
      row.shownSince = now;
    }
    if (row.displayTime == 0 || row.elapsed < row.displayTime) continue;
    if (StaysOnScreen(row.id)) continue;
    if (row.state != FE_ALARM_SHOWN) continue;
    if (row.id == FE_ALARM_FF_RESTORE || row.id == FE_ALARM_FF_SIMULATION) timedOutQuestion = row.id;
    MakeIdle(&row);
  }
}

// Notices that can wait for the chart screen: the timed messages and the
// fishfinder's notices, and the expired magnetic model, a warning that asks
// nothing (any key closes it). The source and navigation alarms, which
// beep, and the questions, which answer a key of the user, never wait.
bool CanWait(const AlarmDescrRow &row)
{
  if (fe_AlarmBeeps(row.id)) return false;
  return row.kind == FE_ALARM_KIND_MESSAGE || row.kind == FE_ALARM_KIND_FF_NOTICE || row.id == FE_ALARM_WMM_EXPIRED;
}

// Notices about the start-up page itself: the simulator refused its
// script, so the page will never see the fix it waits for.
bool AboutStartupPage(const AlarmDescrRow &row)
{
  return row.id == FE_ALARM_SCRIPT_UNREADABLE || row.id == FE_ALARM_SCRIPT_NO_BLOCK;
}

// The next alarm to show, visiting the rows cyclically from row `start`;
// held notices are passed over.
int32_t Search(int32_t start, bool holdMessages, bool onStartupPage)
{
  if (AlarmDescr.pending == 0) return FE_ALARM_DO_CLOSE;
  for (int32_t k = 0; k < FE_ALARM_ROWS; ++k) {
    AlarmDescrRow &row = AlarmDescr.row[(start + k) % FE_ALARM_ROWS];
    if (row.state != FE_ALARM_PENDING && row.state != FE_ALARM_SHOWN) continue;
    if (holdMessages && row.state == FE_ALARM_PENDING && CanWait(row) && !(onStartupPage && AboutStartupPage(row)))
      continue;
    if (row.state == FE_ALARM_PENDING) {
      row.state = FE_ALARM_SHOWN;
      row.shownSince = Qmx_Retrieve_Clock();
    }
    const int32_t answer = AlarmDescr.shown == FE_ALARM_NONE ? FE_ALARM_DO_OPEN : FE_ALARM_DO_REPLACE;
    AlarmDescr.shown = row.id;
    return answer;
  }
  // Only held notices wait: the window of an alarm that ended closes.
  return AlarmDescr.shown != FE_ALARM_NONE ? FE_ALARM_DO_CLOSE : FE_ALARM_DO_NOTHING;
}

}  // namespace

bool fe_AlarmBeeps(int32_t id) { return StaysOnScreen(id) || id == FE_ALARM_FF_LINK || (id >= 95 && id <= 97); }

QMX_Status fe_SetAlarmToShow(int32_t id)
{
  AlarmDescrRow *row = fe_GetAlarmRow(id);
  if (row == nullptr) return QMX_SUCCESS;
  if (row->kind == FE_ALARM_KIND_NONE) {
    fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 0);
    AlarmDescrRow *shown = fe_GetAlarmRow(AlarmDescr.shown);
    if (shown != nullptr && shown->state == FE_ALARM_SHOWN) MakeIdle(shown);
    return QMX_SUCCESS;
  }
  if (IsModalKind(row->kind) && fe_GetShownModalWarning() != FE_ALARM_NONE) return QMX_SUCCESS;
  if (row->state == FE_ALARM_IDLE) {
    row->state = FE_ALARM_PENDING;
    ++AlarmDescr.pending;
  }
  row->elapsed = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_RemAlarm(int32_t id)
{
  AlarmDescrRow *row = fe_GetAlarmRow(id);
  if (row == nullptr || row->state == FE_ALARM_IDLE) return QMX_SUCCESS;
  if (row->state == FE_ALARM_SHOWN) fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 0);
  MakeIdle(row);
  return QMX_SUCCESS;
}

int32_t fe_GetShownModalWarning(void)
{
  const AlarmDescrRow *row = ShownRow();
  return row != nullptr && IsModalKind(row->kind) ? row->id : FE_ALARM_NONE;
}

int32_t fe_GetShownTimedWarning(void)
{
  const AlarmDescrRow *row = ShownRow();
  return row != nullptr && (row->kind == FE_ALARM_KIND_MESSAGE || row->kind == FE_ALARM_KIND_FF_NOTICE) ? row->id
                                                                                                        : FE_ALARM_NONE;
}

bool fe_IsAlarmRaised(int32_t id)
{
  const AlarmDescrRow *row = fe_GetAlarmRow(id);
  return row != nullptr && (row->state == FE_ALARM_PENDING || row->state == FE_ALARM_SHOWN);
}

int32_t fe_AlarmDecide(int32_t *previous, bool holdMessages, bool onStartupPage)
{
  *previous = AlarmDescr.shown;
  if (AlarmDescr.pending == 0) return AlarmDescr.shown != FE_ALARM_NONE ? FE_ALARM_DO_CLOSE : FE_ALARM_DO_NOTHING;
  const AlarmDescrRow *onScreen = fe_GetAlarmRow(AlarmDescr.shown);
  const int32_t kind = onScreen != nullptr ? onScreen->kind : FE_ALARM_KIND_NONE;
  if (kind == FE_ALARM_KIND_ANCHOR) return onScreen->state == FE_ALARM_SHOWN ? FE_ALARM_DO_NOTHING : FE_ALARM_DO_CLOSE;
  CheckDisplayTimes();
  if (onScreen != nullptr && onScreen->state == FE_ALARM_SHOWN && onScreen->id != FE_ALARM_NONE)
    return FE_ALARM_DO_NOTHING;
  return Search(IsModalKind(kind) ? 0 : AlarmDescr.shown, holdMessages, onStartupPage);
}

QMX_Status fe_AlarmManager(FrontEndDB *frontEnd)
{
  int32_t previous = FE_ALARM_NONE;
  // The welcome screen, the warning window and the start-up page that
  // follows it until the first fix fill the screen in turn: a notice
  // raised meanwhile (the card's "No chart file available", "Fish Finder
  // Present", the expired magnetic model) waits for the chart screen,
  // neither drawn over the warning's text nor hidden under the next
  // screen, nor taking the ENTER meant for the warning.
  // A notice about the start-up page itself shows on that page.
  const bool welcome =
      frontEnd != nullptr && (frontEnd->status == FE_ST_WELCOME || frontEnd->navWinId == FE_PAGE_WARNING);
  const bool startupPage = frontEnd != nullptr && !welcome && frontEnd->status == FE_ST_STARTUP;
  const int32_t decision = fe_AlarmDecide(&previous, welcome || startupPage, startupPage);
  QMX_Status s = QMX_SUCCESS;
  // A question of the fishfinder's Other tab timed out: the tab shows the
  // stored state again.
  const int32_t question = timedOutQuestion;
  timedOutQuestion = FE_ALARM_NONE;
  if (question != FE_ALARM_NONE && frontEnd != nullptr) s = fe_HookRun(FE_HOOK_QUESTION_TIMED_OUT, frontEnd, question);
  if (qmx_IsFatal(s)) return s;
  if (decision == FE_ALARM_DO_NOTHING) return s;
  if (decision == FE_ALARM_DO_REPLACE || decision == FE_ALARM_DO_CLOSE) {
    if (qmx_IsFatal(s = fe_MsgWinClose(previous))) return s;
  }
  if (decision == FE_ALARM_DO_CLOSE) {
    AlarmDescr.shown = FE_ALARM_NONE;
    fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 0);
    // The features act on the alarm closed (the anchor watch takes the new
    // position, the fishfinder's layout and windows follow).
    if (frontEnd == nullptr) return s;
    const QMX_Status hooks = fe_HookRun(FE_HOOK_ALARM_CLOSED, frontEnd, previous);
    return hooks == QMX_SUCCESS ? s : hooks;
  }
  const int32_t id = AlarmDescr.shown;
  if (fe_AlarmBeeps(id)) {
    fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 0);
    fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 1);
  }
  return fe_MsgWinOpen(id);
}

int32_t fe_BuzzerAlarmSet(int32_t mode, int32_t on)
{
  if (on == 1) {
    if (!buzzerOpen) {
      const int e = sys_BD_Open();
      if (e != 0) return e;
      buzzerOpen = true;
    }
    const int e = mode == FE_BEEP_REPEATING ? sys_Set_BD_BeepT(2730, 50, 50, -1) : sys_Set_BD_BeepT(2730, 8, 3, 1);
    if (e != 0) std::printf("\n\r error from sys_Set_BD_BeppT %d \n\r", e);
    return e;
  }
  if (!buzzerOpen) return 0;
  int e = sys_BD_Stop();
  if (e != 0) {
    std::printf("\n\r error from sys_BD_Stop %d \n\r", e);
    return e;
  }
  e = sys_BD_Close();
  if (e != 0) {
    std::printf("Error while closing buzzer device\n");
    return e;
  }
  buzzerOpen = false;
  return 0;
}
