// The answers to the modal warnings and the keys that close the other
// warnings of the message window.
#include "shell/ui/fe_keycoders.h"
#include <cmath>
#include <initializer_list>

#include "backend/engine/be_answer.h"
#include "fishfinder/ff_dialog_services.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "shell/ui/fe_shutdown.h"
#include "shell/ui/fe_warning_answers.h"
#include "menus/menubar/mm_display_setup.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/tracks/trk_track.h"
#include "kernel/tasks/qmx.h"

namespace {

QMX_Status Dismiss(void) { return fe_SetAlarmToShow(FE_ALARM_NONE); }

// The question dismissed, then its answer carried out.
QMX_Status DismissAnd(FrontEndDB *ctx, QMX_Status (*answer)(FrontEndDB *))
{
  const QMX_Status s = Dismiss();
  return qmx_IsFatal(s) ? s : answer(ctx);
}

// The release of CLR after a question it did not raise answers "no"; the
// release of the key that raised the question does not.
QMX_Status ClrRelease(FrontEndDB *ctx)
{
  if (ctx->questionPendingRelease) {
    ctx->questionPendingRelease = 0;
    return QMX_SUCCESS;
  }
  return Dismiss();
}

void ResetTrip(ConstDB *db)
{
  cdb_SetDouble(db, CDB_TRIP_DISTANCE, 0.0);
  cdb_SetDouble(db, CDB_TRIP_AVG_SPEED, 0.0);
  cdb_SetDouble(db, CDB_TRIP_MAX_SPEED, 0.0);
  for (uint32_t offset : {CDB_TRIP_LEG_TIME, CDB_TRIP_TIME, CDB_TRIP_RUNNING, CDB_TRIP_ROLLBACKS,
                          CDB_TRIP_ROLLBACK_SEEN, CDB_TRIP_SAMPLES})
    cdb_SetU32(db, offset, 0);
}

void StoreTrueWind(FrontEndDB *ctx)
{
  if (!ctx->nav.lastValid[BE_KIND_TRUE_REL_WIND]) return;
  const TrueRelWindBody &w = ctx->nav.last[BE_KIND_TRUE_REL_WIND].trueRelWind;
  fe_PCONST_SetTWD(ctx->constDB, static_cast<int32_t>(std::lround(static_cast<double>(w.trueDir))));
}

// The keys that close the source alarms: ZOOM+/-, CLR, ENTER, the four
// arrows, GOTO, PAGE, the encoder, KNOB and the joystick's ENTER.
bool ClosesSourceAlarm(int32_t index)
{
  return (index >= KI_ZOOM_IN && index <= KI_PAGE) || index == KI_ENCODER || index == KI_KNOB || index == KI_JENTER;
}

}  // namespace

int32_t fe_IsModalWarningShown(void) { return fe_GetShownModalWarning() != FE_ALARM_NONE; }

QMX_Status fe_KeyCodingForModalWarning(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  const int32_t id = fe_GetShownModalWarning();
  if (id == FE_ALARM_NONE) return FE_NOT_MINE;
  const bool press = key->state == 1, release = key->state == 2;
  const bool enter = press && key->index == KI_ENTER;
  const bool clrRelease = release && key->index == KI_CLR;
  switch (id) {
  case 2:
    *event = 29;
    if (ctx->keys.slot[KI_ZOOM_IN].state == 2 && ctx->keys.slot[KI_ZOOM_OUT].state == 2) return Dismiss();
    return QMX_SUCCESS;
  case FE_ALARM_AUTOZOOM:
    *event = 29;
    if (key->index == KI_ZOOM_IN || !enter) return QMX_SUCCESS;
    return DismissAnd(ctx, fe_AnswerAutozoom);
  case 4:
    *event = ME_NONE;
    if (enter) {
      QMX_Status s = Dismiss();
      const int32_t d = ctx->dialog.id;
      if (ctx->status == FE_ST_DIALOG && (d == 52 || d == 7 || d == 8 || d == 77)) {
        *event = ME_CLEAR;
      } else {
        ctx->prevRouteEditState = ctx->routeEditState;
        ctx->routeEditState = 12;
        *event = ME_ROUTE_EDIT;
      }
      return s;
    }
    return ClrRelease(ctx);
  case 5:
  case 10:
  case 11:
    *event = id == 10 ? ME_LEAVE : ME_NONE;
    if (clrRelease) return ClrRelease(ctx);
    if (!enter) return QMX_SUCCESS;
    if (id == 5) return DismissAnd(ctx, fe_AnswerDeleteRoute);
    if (id == 10) return DismissAnd(ctx, fe_AnswerDeleteAllMarkers);
    ResetTrip(ctx->constDB);
    return Dismiss();
  case 6:
  case 7: {
    *event = ME_NONE;
    if (!enter) return QMX_SUCCESS;
    if (ctx->dialog.id == FE_DLG_GOTO_TRACK) *event = ME_CLEAR;
    const QMX_Status s = Dismiss();
    if (qmx_IsFatal(s)) return s;
    // From the track-info menu or the track menu: the track or all go.
    return fe_ProcessDeleteTrack(ctx);
  }
  case 8:
    *event = ME_NONE;
    if (clrRelease) return ClrRelease(ctx);
    if (!enter) return QMX_SUCCESS;
    if (ctx->dialog.id == FE_DLG_GOTO_MARK) {
      *event = ME_CLEAR;
    } else {
      ctx->prevRouteEditState = ctx->routeEditState;
      ctx->routeEditState = 13;
      *event = ME_ROUTE_EDIT;
    }
    return Dismiss();
  case 9: *event = ME_SELECT; return enter ? Dismiss() : QMX_SUCCESS;
  case 12:
  case 38:
    *event = ME_NONE;
    if (!press) return QMX_SUCCESS;
    if (id == 38 && key->index == KI_ENTER) StoreTrueWind(ctx);
    if (id == 12 && key->index == KI_ENTER) return DismissAnd(ctx, fe_AnswerOverwrite);
    return Dismiss();
  case 44:
    *event = ME_NONE;
    if (enter && (ctx->dialog.id == FE_DLG_RECALL_ROUTE || ctx->dialog.id == FE_DLG_RECALL_TRACK ||
                  ctx->dialog.id == FE_DLG_RECALL_MARKS))
      return DismissAnd(ctx, fe_AnswerDeleteFile);
    // The file chosen in a delete list goes from the card.
    if (enter && ctx->dialog.id >= FE_DLG_DELETE_ROUTE_FILE && ctx->dialog.id <= FE_DLG_DELETE_MARKS_FILE)
      return DismissAnd(ctx, fd_DeleteMetaFile);
    return QMX_SUCCESS;
  case 45:
  case 46:
  case 47: *event = ME_NONE; return enter ? DismissAnd(ctx, fe_AnswerRecallOver) : QMX_SUCCESS;
  case 99: {
    *event = ME_NONE;
    if (!enter) return QMX_SUCCESS;
    QMX_Status s = Dismiss();
    if (qmx_IsFatal(s)) return s;
    // Returns only when the other program could not be started.
    s = fe_ExitQNB(ctx);
    if (qmx_IsFatal(s)) return s;
    return fe_ShutdownDisplay(ctx);
  }
  case 58: {
    *event = ME_NONE;
    if (!enter) return QMX_SUCCESS;
    QMX_Status s = Dismiss();
    if (qmx_IsFatal(s)) return s;
    // The power key held: handed to the shutdown key processor once a
    // tick for as long as it takes it, as a press already held long
    // enough to open the countdown.
    const uint32_t held = Qmx_Retrieve_Clock() - (FE_SHUTDOWN_HOLD_TICKS + 1);
    const FeKeyEvent power = {KI_PWR, 1, static_cast<int32_t>(held), 1};
    int32_t unused = ME_NONE;
    while ((s = wm_SHUTDOWN_KeyProcess(&power, ctx, &unused)) == QMX_SUCCESS) Qmx_Sleep(1);
    return qmx_IsFatal(s) ? s : QMX_SUCCESS;
  }
  // Aerial photos against chart rotation and the safety contour: the
  // display settings answer every key.
  case 62: *event = ME_NONE; return mm_HandleChartRotOn(key, ctx);
  case 63: *event = ME_NONE; return mm_HandleSafetyContOn(key, ctx);
  case 64: *event = ME_NONE; return mm_HandleAPOnChartRotOn(key, ctx);
  case 65: *event = ME_NONE; return mm_HandleAPOnSafetyContOn(key, ctx);
  case 66: *event = ME_NONE; return mm_HandleAPOnBothOn(key, ctx);
  case 76:
  case 77:
  case 78:
    *event = ME_NONE;
    if (enter || (release && key->index == KI_GOTO)) return Dismiss();
    return QMX_SUCCESS;
  default: *event = ME_NONE; return press ? Dismiss() : QMX_SUCCESS;
  }
}

QMX_Status fe_KeyCodingForExitWarning(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  const AlarmDescrRow *row = fe_GetAlarmRow(AlarmDescr.shown);
  if (row == nullptr || row->state != FE_ALARM_SHOWN || row->id == FE_ALARM_NONE) return FE_NOT_MINE;
  const bool press = key->state == 1;
  if (press && key->index == KI_CLR) ctx->key2Pressed = 1;
  switch (row->id) {
  case FE_ALARM_NO_FIX:
  case FE_ALARM_NO_WIND:
  case FE_ALARM_NO_DEPTH:
  case FE_ALARM_UNKNOWN_DATUM:
  case FE_ALARM_XTE:
  case FE_ALARM_ANCHOR:
    if (!press || !ClosesSourceAlarm(key->index)) return FE_NOT_MINE;
    break;
  case FE_ALARM_FF_RESTORE:
  case FE_ALARM_FF_SIMULATION: {
    // The fishfinder's questions: ENT confirms, PAGE, CLR and GOTO
    // decline (another key only closes the restore question).
    if (!press) return FE_NOT_MINE;
    *event = ME_NONE;
    fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 0);
    const QMX_Status s = Dismiss();
    if (qmx_IsFatal(s)) return s;
    const bool declines = key->index == KI_PAGE || key->index == KI_CLR || key->index == KI_GOTO;
    const int32_t answer = key->index == KI_ENTER ? 1 : declines ? 0 : -1;
    return row->id == FE_ALARM_FF_RESTORE ? ff_AnswerRestoreQuestion(ctx, answer)
                                          : ff_AnswerSimulationQuestion(ctx, answer);
  }
  default:
    if (!press) return FE_NOT_MINE;
    break;
  }
  *event = ME_NONE;
  fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 0);
  return Dismiss();
}

QMX_Status fe_SUB_KeyCommonCoding(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  QMX_Status st = fe_KeyCodingForModalWarning(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  return fe_KeyCodingForExitWarning(key, ctx, event);
}
