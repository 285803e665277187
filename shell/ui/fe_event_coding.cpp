// Event coding: queue and UI status choose the coder that
// turns a message into a MotorEvent.
#include "frontend/task/fe_types.h"
#include "shell/ui/fe_event_coding.h"
#include "frontend/status/fe_coding.h"

#include <cmath>
#include <cstring>

#include "backend/engine/be_engine.h"
#include "backend/testmodes/dc_simul.h"
#include "chartdraw/task/drch_tides.h"
#include "fishfinder/ff_page.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_screen.h"
#include "shell/ui/fe_shutdown.h"
#include "kernel/kernel.h"
#include "menus/mm_services.h"
#include "menus/pages/wm_runway.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/ui/fe_keycoders.h"
#include "shell/ui/fe_manual_steering.h"

namespace {

// ---- KBD -----------------------------------------------------------------------

QMX_Status KeyCoding(const FeKbdMsg *msg, FrontEndDB *ctx, int32_t *event)
{
  // The key is offered to one handler after another, and the first that answers success or a fatal
  // error ends the search. The coder of the current status comes last, so the shutdown, backlight,
  // cdt_GOI and manual mode handlers can take a key in whatever status the front end is.
  FeKeyEvent key{};
  QMX_Status st = fe_PrepareKeyEventForDecoding(msg, &ctx->keys, ctx->status, &key);
  // The event is not written on this path. It keeps the ME_NONE that fe_EventCoding set before the
  // call.
  if (st != QMX_SUCCESS) return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;  // unknown key: event 1

  st = wm_SHUTDOWN_KeyProcess(&key, ctx, event);
  if (st == FE_NOT_MINE) st = wm_LCDSET_KeyProcess(&key, msg->direction, ctx, event);
  // A level key (cursor up/down, encoder) with the backlight window closed
  // answers "nothing to do": the key belongs to the others.
  if (st == FE_NOT_MINE || st == FE_NOTHING_TO_DO) st = cdt_GOI_KeyProcess(&key, ctx, event);
  if (st == FE_NOT_MINE) st = fe_ManualModeCoding(&key, msg, ctx, event);
  // Other answers, such as FE_NOT_MINE or a "nothing to do" that is not fatal, let the key go on
  // to the status coder.
  if (qmx_IsFatal(st) || st == QMX_SUCCESS) return st;

  // Indexed by the status number, so the order must follow the FE_ST values. The first two
  // statuses have no coder and their keys are dropped.
  static const FeKeyCoder kCoders[FE_ST_CALIBRATION + 1] = {nullptr,
                                                            nullptr,
                                                            fe_KeyCodOnEntryStatus,
                                                            fe_KeyCodOnShutDownStatus,
                                                            fe_KeyCodOnStartupStatus,
                                                            fe_KeyCodOnDemoStatus,
                                                            fe_KeyCodOnTutorialStatus,
                                                            fe_KeyCodOnPlanStatus,
                                                            fe_KeyCodOnNavStatus,
                                                            fe_KeyCodOnDialogStatus,
                                                            fe_KeyCodOnMobStatus,
                                                            fe_KeyCodOnCalibStatus};
  // The range is tested before the table is read; a status outside it drops the key just as a null
  // entry does.
  if (ctx->status < 0 || ctx->status > FE_ST_CALIBRATION || kCoders[ctx->status] == nullptr) {
    *event = ME_NONE;
    return QMX_SUCCESS;
  }
  st = kCoders[ctx->status](&key, msg, ctx, event);
  // A key that nobody claims is normal, so FE_NOT_MINE becomes success and does not reach
  // Handle_Error.
  return st == FE_NOT_MINE ? (QMX_Status)QMX_SUCCESS : st;
}

// ---- ANSWER ----------------------------------------------------------------------

// Handlers in the order of the kinds; the MWD wind and the flow have none.
const FeBeDataHandler kHandlers[BE_KIND_COUNT] = {
    fe_FixDataManagement,            // BE_KIND_FIX
    fe_SignalQualDataManagement,     // BE_KIND_SIGNAL_QUALITY
    fe_SatellitesDataManagement,     // BE_KIND_SATELLITES
    fe_SensorDataManagement,         // BE_KIND_SENSOR
    fe_TimeDataManagement,           // BE_KIND_TIME
    fe_VHW_DataManagement,           // BE_KIND_VHW
    fe_UsualNavDataManagement,       // BE_KIND_USUAL_NAV
    fe_SpecialNavDataManagement,     // BE_KIND_SPECIAL_NAV
    nullptr,                         // BE_KIND_MWD_WIND
    fe_WindDataManagement,           // BE_KIND_TRUE_REL_WIND
    nullptr,                         // BE_KIND_FLOW
    fe_SpecialSensorDataManagement,  // BE_KIND_SENSOR_BOX
    fe_BarometerLogDataManagement,   // BE_KIND_BAROMETRIC_LOG
    fe_TargetDataManagement,         // BE_KIND_AIS
};

// The kinds each coder accepts, as bits of the kind number.
constexpr uint32_t Bits(std::initializer_list<BackEndDataKind> kinds)
{
  uint32_t b = 0;
  // One bit for each kind number, so the 32-bit mask has room for kind numbers 0 to 31.
  for (BackEndDataKind k : kinds) b |= 1u << k;
  return b;
}
// With the kinds numbered in the order of kHandlers, fix is 0, satellites 2 and time 4, which
// gives 1 + 4 + 16 = 0x15.
constexpr uint32_t kShutdownKinds = Bits({BE_KIND_FIX, BE_KIND_SATELLITES, BE_KIND_TIME});
constexpr uint32_t kStartupKinds =
    Bits({BE_KIND_FIX, BE_KIND_SIGNAL_QUALITY, BE_KIND_SATELLITES, BE_KIND_TIME, BE_KIND_AIS});
constexpr uint32_t kPlanKinds =
    Bits({BE_KIND_FIX, BE_KIND_SIGNAL_QUALITY, BE_KIND_SATELLITES, BE_KIND_SENSOR, BE_KIND_TIME, BE_KIND_VHW,
          BE_KIND_TRUE_REL_WIND, BE_KIND_SENSOR_BOX, BE_KIND_BAROMETRIC_LOG, BE_KIND_AIS});
// The plan kinds plus the two navigation kinds, usual and special.
constexpr uint32_t kNavKinds = Bits({BE_KIND_FIX, BE_KIND_SIGNAL_QUALITY, BE_KIND_SATELLITES, BE_KIND_SENSOR,
                                     BE_KIND_TIME, BE_KIND_VHW, BE_KIND_USUAL_NAV, BE_KIND_SPECIAL_NAV,
                                     BE_KIND_TRUE_REL_WIND, BE_KIND_SENSOR_BOX, BE_KIND_BAROMETRIC_LOG, BE_KIND_AIS});
constexpr uint32_t kDialogKinds = kNavKinds;
constexpr uint32_t kMobKinds = Bits({BE_KIND_FIX, BE_KIND_TIME, BE_KIND_USUAL_NAV, BE_KIND_SPECIAL_NAV});

QMX_Status BeData(uint32_t accepted, const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  *event = ME_NONE;
  // The bound comes first because the kind is then used as a shift count and as a table index.
  // Example: a sensor message (kind 3) at shutdown gives 0x15 >> 3 = 2, whose lowest bit is 0, so
  // it is dropped. The null test covers a kind that has no handler even if a mask should accept
  // it.
  if (m->kind >= BE_KIND_COUNT || (accepted >> m->kind & 1) == 0 || kHandlers[m->kind] == nullptr) {
    return QMX_SUCCESS;
  }
  return kHandlers[m->kind](m, ctx, event);
}

QMX_Status AnswerCoding(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  // Several statuses share a coder: entry and demo use the startup one, calibration the plan one.
  // A status not listed here drops the data.
  switch (ctx->status) {
  case FE_ST_ENTRY:
  case FE_ST_STARTUP:
  case FE_ST_DEMO: return fe_BeDataCodOnStartupStatus(m, ctx, event);
  case FE_ST_SHUTDOWN: return fe_BeDataCodOnShutDownStatus(m, ctx, event);
  case FE_ST_PLAN:
  case FE_ST_CALIBRATION: return fe_BeDataCodOnPlanStatus(m, ctx, event);
  case FE_ST_NAVIGATION: return fe_BeDataCodOnNavStatus(m, ctx, event);
  case FE_ST_DIALOG: return fe_BeDataCodOnDialogStatus(m, ctx, event);
  case FE_ST_MOB: return fe_BeDataCodOnMobStatus(m, ctx, event);
  default: *event = ME_NONE; return QMX_SUCCESS;
  }
}

// ---- MERGE -----------------------------------------------------------------------

QMX_Status MergeCoding(const MergeNotice *notice, FrontEndDB *ctx, int32_t *event)
{
  // TCL_SEM guards the public station lists while they are read and emptied. Each path below gives
  // it back exactly once; a new early return has to do the same.
  QMX_Status st = Obtain_Semaphore(TCL_SEM, -1);
  if (qmx_IsFatal(st)) return st;
  if (PublicTideStations.count != 0 || PublicCurrStations.count != 0) {
    bool drawn = true;
    // The icons are drawn with the old lists before these are overwritten, and again further down
    // with the new ones. If this first drawing fails fatally, the public lists are not taken over
    // and their counts stay as they are.
    if (feTideInfoList.count != 0 || feCurrInfoList.count != 0) {
      st = Display_Dynamic_T_C(ctx);
      if (qmx_IsFatal(st)) {
        Release_Semaphore(TCL_SEM);
        drawn = false;
      }
    }
    if (drawn) {
      int32_t tides = PublicTideStations.count, currents = PublicCurrStations.count;
      // A count outside 0 to DRCH_MAX_STATIONS is taken as 0, so it can't make the memcpy below
      // run past the lists. A count of -1, for example, copies nothing.
      if (tides < 0 || tides > DRCH_MAX_STATIONS) tides = 0;
      if (currents < 0 || currents > DRCH_MAX_STATIONS) currents = 0;
      feTideInfoList.count = tides;
      feCurrInfoList.count = currents;
      // Zero counts mark the stations as taken, so the next notice does not copy them again. The
      // entries themselves are still intact for the copy below, as the semaphore is still held.
      PublicTideStations.count = 0;
      PublicCurrStations.count = 0;
      std::memcpy(feTideInfoList.entry, PublicTideStations.entry, sizeof feTideInfoList.entry[0] * (size_t)tides);
      std::memcpy(feCurrInfoList.entry, PublicCurrStations.entry, sizeof feCurrInfoList.entry[0] * (size_t)currents);
      // The copies are complete, so the semaphore is given back before the second drawing.
      Release_Semaphore(TCL_SEM);
      if (tides != 0 || currents != 0) {
        // Records the fix state at the time the new stations are drawn.
        TC_FixStat = ctx->fixState;
        st = Display_Dynamic_T_C(ctx);
      }
    }
  } else {
    Release_Semaphore(TCL_SEM);
  }
  *event = ME_NONE;
  if (!REDRAW_IsLandDrawn()) REDRAW_SetLandDrawn(1);
  // A 'U' notice requests the merge in any case and clears the lock refresh flag. Any other notice
  // requests it only while that flag is clear; with the flag set, the notice leaves no request
  // behind.
  if (notice->payload[0] == 'U') {
    fe_SetMergeRequired(1);
    REDRAW_SetLockRefreshFlag(0);
  } else if (!REDRAW_GetLockRefreshFlag()) {
    fe_SetMergeRequired(1);
  }
  // A fatal drawing error is reported only now, so it does not keep the merge request above from
  // being made.
  return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
}

}  // namespace

// Turns one queue message into an event. The queue number alone decides the type the message is
// cast to, so the caller must pass the queue the message really came from. The FFMERGE and 3DMERGE
// queues give a fixed event and their message is not read.
int32_t fe_EventCoding(int32_t queue, const void *message, FrontEndDB *ctx)
{
  int32_t event = ME_NONE;
  QMX_Status st = QMX_SUCCESS;
  switch (queue) {
  case FE_QUEUE_ALARM: st = fe_AlarmCoding(static_cast<const AlarmMsg *>(message), ctx, &event); break;
  case FE_QUEUE_KBD: st = KeyCoding(static_cast<const FeKbdMsg *>(message), ctx, &event); break;
  case FE_QUEUE_ANSWER: st = AnswerCoding(static_cast<const BackEndDataMsg *>(message), ctx, &event); break;
  case FE_QUEUE_MERGE: st = MergeCoding(static_cast<const MergeNotice *>(message), ctx, &event); break;
  case FE_QUEUE_FFMERGE: event = ME_FF_UPDATED; break;
  case FE_QUEUE_3DMERGE: event = ME_3D_UPDATED; break;
  default: event = ME_NONE; break;
  }
  // An error does not cancel the event: after Handle_Error the caller still gets whatever the
  // coder stored, or ME_NONE if it stored nothing.
  Handle_Error(st);
  return event;
}

// Man overboard has its own, narrower coder; the other statuses listed share the general one. In a
// status not listed, such as shutdown, the alarm is dropped.
QMX_Status fe_AlarmCoding(const AlarmMsg *message, FrontEndDB *ctx, int32_t *event)
{
  switch (ctx->status) {
  case FE_ST_MOB: return fe_AlarmCodOnMobStatus(message, ctx, event);
  case FE_ST_WELCOME:
  case FE_ST_ENTRY:
  case FE_ST_STARTUP:
  case FE_ST_DEMO:
  case FE_ST_PLAN:
  case FE_ST_NAVIGATION:
  case FE_ST_DIALOG:
  case FE_ST_CALIBRATION: return fe_AlarmCodingManagement(message, ctx, event);
  default: *event = ME_NONE; return QMX_SUCCESS;
  }
}

// Records a source as 3 (alarm on) or 2 and shows or removes its alarm; an alarm id of 0 means
// status only. Example: code 0x1003 with state 1 sets sourceStatus[2] to 3 and shows alarm 53, and
// with any other state sets it to 2 and removes 53.
static QMX_Status SourceAlarm(FrontEndDB *ctx, int index, bool on, int32_t alarm, int32_t *event)
{
  ctx->sourceStatus[index] = on ? 3 : 2;
  *event = ME_NONE;
  if (alarm == 0) return QMX_SUCCESS;
  return on ? fe_SetAlarmToShow(alarm) : fe_RemAlarm(alarm);
}

static QMX_Status XteAlarm(const AlarmMsg *message, FrontEndDB *ctx, int32_t *event)
{
  *event = ME_NONE;
  // The end of the alarm is handled before the settings and the status are looked at, so alarm 56
  // can be removed even where it could not be shown.
  if (message->state != 1) return fe_RemAlarm(56);
  const ConstDB *db = ctx->constDB;
  if (db == nullptr) return QMX_SUCCESS;
  CDBXTDLimit *xtd = fe_PCONST_GetXTDLimPtr(const_cast<ConstDB *>(db));
  // The alarm needs the limit setting at 2 or stdWinMode at 1, and in addition a status from plan
  // to calibration.
  bool allowed = fe_PXTDLMT_GetXTDLimOnOff(xtd) == 2 || ctx->stdWinMode == 1;
  bool statusOk = ctx->status >= FE_ST_PLAN && ctx->status <= FE_ST_CALIBRATION;
  QMX_Status st = QMX_SUCCESS;
  if (allowed && statusOk) {
    st = fe_SetAlarmToShow(56);
    if (qmx_IsFatal(st)) return st;
  }
  // The limit is read even when the alarm was not shown, because the runway page below does not
  // depend on that.
  double limit = fe_PXTDLMT_GetXTDLimValue(xtd);
  if (ctx->navWinId == FE_PAGE_RUNWAY && ctx->nav.xte < limit) {
    st = wm_RunwayShowXtdLimit(ctx, limit);
  }
  return st;
}

QMX_Status fe_AlarmCodingManagement(const AlarmMsg *message, FrontEndDB *ctx, int32_t *event)
{
  // Only state 1 counts as a start; any other value is handled as an end.
  bool on = message->state == 1;
  *event = ME_NONE;
  switch (message->code) {
  case 0x1000: return fe_NoInputAlarmManagement(ctx, message->state, event);
  case 0x1001: {
    // When the depth source setting is not 0, or there is no settings record, a starting alarm is
    // passed on as an ended one: sourceStatus[0] becomes 2 and alarm 54 is removed.
    bool depthFromNmea = ctx->constDB != nullptr && cdb_GetU32(ctx->constDB, CDB_FISHFINDER + FFDB_DEPTH_SOURCE) == 0;
    return SourceAlarm(ctx, 0, on && depthFromNmea, 54, event);
  }
  case 0x1002: return SourceAlarm(ctx, 1, on, 0, event);
  case 0x1003: return SourceAlarm(ctx, 2, on, 53, event);
  case 0x1004: return SourceAlarm(ctx, 3, on, 0, event);
  case 0x1005: return fe_AISAlarmManagement(ctx, message->state, event);
  // The state is not looked at: each such message shows an alarm, and the first data word chooses
  // which.
  case DC_ALARM_SCRIPT_REFUSED:
    return fe_SetAlarmToShow(message->data[0] == DC_SCRIPT_UNREADABLE ? FE_ALARM_SCRIPT_UNREADABLE
                                                                      : FE_ALARM_SCRIPT_NO_BLOCK);
  case 0x2000: return fe_BadFixAlarmManagement(ctx, message->state, event);
  case 0x2001: return fe_NoFixAlarmManagement(ctx, message->state, event);
  case 0x2002: return fe_BadDatumAlarmManagement(ctx, message->state, event);
  case 0x4000:
  case 0x4001:
  // The whole message is handed on, since the handler compares the leg in its data words with the
  // current one.
  case 0x4002: return fe_NavAlarmManagement(ctx, message, event);
  case 0x8002: return XteAlarm(message, ctx, event);
  case FF_ALARM_SONAR_LOST:
  case FF_ALARM_RAISE: return ff_EngineAlarmCoding(ctx, message, event);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_AlarmCodOnMobStatus(const AlarmMsg *message, FrontEndDB *ctx, int32_t *event)
{
  *event = ME_NONE;
  // Only the input, fix and waypoint alarms get through in this status. The other codes change
  // neither the context nor the alarms shown.
  switch (message->code) {
  case 0x1000:
  case 0x2000:
  case 0x2001:
  case 0x4000:
  case 0x4001:
  case 0x4002: return fe_AlarmCodingManagement(message, ctx, event);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_BeDataCodOnShutDownStatus(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  return BeData(kShutdownKinds, m, ctx, event);
}

QMX_Status fe_BeDataCodOnStartupStatus(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  QMX_Status st = BeData(kStartupKinds, m, ctx, event);
  // Tested after the handler has run, so a fix state it changes counts at once. The route edit
  // state is touched by fix messages only, though other kinds also pass through here.
  if (m->kind == BE_KIND_FIX && (ctx->fixState == 4 || ctx->fixState == 5)) {
    ctx->prevRouteEditState = ctx->routeEditState;
    ctx->routeEditState = 1;
  }
  return st;
}

QMX_Status fe_BeDataCodOnPlanStatus(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  return BeData(kPlanKinds, m, ctx, event);
}
QMX_Status fe_BeDataCodOnNavStatus(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  return BeData(kNavKinds, m, ctx, event);
}
QMX_Status fe_BeDataCodOnDialogStatus(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  return BeData(kDialogKinds, m, ctx, event);
}
QMX_Status fe_BeDataCodOnMobStatus(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  return BeData(kMobKinds, m, ctx, event);
}

QMX_Status Display_Dynamic_T_C(FrontEndDB *ctx)
{
  // Beyond a range of 8.0, or with the icons hidden, nothing is drawn, the drawn flags keep their
  // values and the result is still success. A range of exactly 8.0 draws.
  if (ctx->nav.range > 8.0 || ctx->tcIconsHidden) return QMX_SUCCESS;
  QMX_Status st = fe_DisplayTideIcons(ctx);
  if (qmx_IsFatal(st)) return st;
  // Each flag is set only after its own drawing went through. If the current icons fail fatally,
  // the tide flag is already 1 while the current flag keeps its old value.
  ctx->tideIconsDrawn = 1;
  st = fe_DisplayCurrIcons(ctx);
  if (qmx_IsFatal(st)) return st;
  ctx->currIconsDrawn = 1;
  st = fe_GNDrawServiceIcons(ctx);
  if (qmx_IsFatal(st)) return st;
  // Only the plan status searches at the cursor position again once the icons are drawn.
  if (ctx->status == FE_ST_PLAN) {
    st = fe_SearchingForItems(ctx, ctx->cursor.screenX, ctx->cursor.screenY);
    if (qmx_IsFatal(st)) return st;
  }
  if (ctx->spotState == 6) {
    st = fe_DrawSpotTCIcons(ctx, 6);
    if (qmx_IsFatal(st)) return st;
  }
  if (ctx->spotState == 7) st = fe_DrawSpotTCIcons(ctx, 7);
  // This may be a status that is not fatal; MergeCoding reports only fatal ones and turns the rest
  // into success.
  return st;
}
