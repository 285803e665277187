// The fishfinder's hooks in the front end's model.
#include "fishfinder/menu/ff_connect_frontend.h"

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_page.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/task/fe_ids.h"
#include "fishfinder/ff_services.h"

namespace {

// A question of the Other tab timed out: the tab shows the stored state
// again.
QMX_Status QuestionTimedOut(FrontEndDB *ctx, int32_t question)
{
  if (question == FE_ALARM_FF_RESTORE) return ff_AnswerRestoreQuestion(ctx, -1);
  if (question == FE_ALARM_FF_SIMULATION) return ff_AnswerSimulationQuestion(ctx, -1);
  return QMX_SUCCESS;
}

// An alarm closed: after "Remember to set the Fish Symbol" the fishfinder
// goes back to its Normal layout; the configuration window follows.
QMX_Status AlarmClosed(FrontEndDB *ctx, int32_t alarm)
{
  const QMX_Status st = alarm == FE_ALARM_FF_SYMBOL ? ff_SetDefaultDisplayMode(ctx) : QMX_SUCCESS;
  if (qmx_IsFatal(st)) return st;
  const QMX_Status refreshed = ff_UpdateConfigWindow(ctx);
  return qmx_IsFatal(refreshed) ? refreshed : st;
}

}  // namespace

void ff_ConnectFrontend(void)
{
  // The engine on the sonar line (no window without a sonar).
  fe_HookAdd(FE_HOOK_START_PAGES, [](FrontEndDB *, int32_t) { return wm_CreateFFWindow(); });
  fe_HookAdd(FE_HOOK_QUESTION_TIMED_OUT, QuestionTimedOut);
  fe_HookAdd(FE_HOOK_ALARM_CLOSED, AlarmClosed);
  // The fishfinder's page is not offered while its engine is in a
  // critical error.
  fe_AnswerAdd(FE_ASK_PAGE_IN_FAULT, [](FrontEndDB *, int32_t page, void *answer) -> QMX_Status {
    if (page == FE_PAGE_FISHFINDER && feFFIsInCriticalError() != 0) *static_cast<int32_t *>(answer) = 1;
    return QMX_SUCCESS;
  });
}
