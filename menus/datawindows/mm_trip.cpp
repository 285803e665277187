// The trip log (total and trip distance, average and maximum speed, the
// time under way, kept in the settings' trip block) and the trip window.
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/chartscreen/fe_screen.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/datawindows/mm_datawin_internal.h"

namespace {

// Derives a trip log from the current speed and clock and shows it in a window. Each call of
// fe_CalcsTripData starts a run, ends it when the boat is too slow, or brings time, average speed
// and distance up to date. Its state between calls lives in the settings database, so nothing is
// remembered here. wm_OpenTripData opens the window and fills it through wm_UpdateTripData, which
// reads those same entries and changes none of them.
constexpr double kMaxTripNm = 9999.0;
constexpr int32_t kDay = 86400;

int32_t Secs(int32_t hhmmss) { return ut_timeofstosecs(hhmmss); }

}  // namespace

QMX_Status fe_CalcsTripData(FrontEndDB *ctx)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  if (!db) return QMX_SUCCESS;
  int32_t clock = 0, date = 0;
  const int32_t timeValid = mdw_UtcTime(ctx, &clock, &date);
  int32_t sogValid = 0;
  const double sog = mdw_Sog(ctx, &sogValid);
  if (cdb_GetI32(db, CDB_TRIP_RUNNING) != 1 && timeValid) {
    // A new run: the previous run's time joins the earlier runs, and the
    // day count starts again.
    const int32_t accumulated = ut_addtimeofs(cdb_GetI32(db, CDB_TRIP_TIME), cdb_GetI32(db, CDB_TRIP_LEG_TIME));
    cdb_SetI32(db, CDB_TRIP_TIME, accumulated);
    cdb_SetI32(db, CDB_TRIP_LEG_TIME, 0);
    cdb_SetI32(db, CDB_TRIP_LAST_SAMPLE, clock);
    cdb_SetI32(db, CDB_TRIP_RUNNING, 1);
    cdb_SetI32(db, CDB_TRIP_ROLLBACKS, 0);
    cdb_SetI32(db, CDB_TRIP_ROLLBACK_SEEN, 0);
    if (cdb_GetI32(db, CDB_TRIP_SAMPLES) == 0) {
      cdb_SetI32(db, CDB_TRIP_SAMPLES, 1);
      cdb_SetDouble(db, CDB_TRIP_AVG_SPEED, sog);
    }
  }
  if (cdb_GetI32(db, CDB_TRIP_RUNNING) != 1) return QMX_SUCCESS;
  // The ended run's time stays in CDB_TRIP_LEG_TIME until the next start adds it to CDB_TRIP_TIME.
  // While the boat is slow and the time valid, each call starts and ends a run, so the start clock
  // keeps moving up and idle time is not counted.
  if (!sogValid || sog < 1.0) {
    cdb_SetI32(db, CDB_TRIP_RUNNING, 0);
    return QMX_SUCCESS;
  }
  // This entry is written only when a run starts, so it holds the run's starting clock.
  const int32_t start = cdb_GetI32(db, CDB_TRIP_LAST_SAMPLE);
  if (timeValid && clock != start) {
    const int32_t difference = Secs(clock) - Secs(start);
    int32_t days = cdb_GetI32(db, CDB_TRIP_ROLLBACKS);
    // A negative difference means midnight has passed, and the flag lets it count once. From
    // 23:00:00 to 01:00:00 is 3600 - 82800 = -79200, and one day added gives 7200 seconds.
    if (difference < 0 && cdb_GetI32(db, CDB_TRIP_ROLLBACK_SEEN) == 0) {
      cdb_SetI32(db, CDB_TRIP_ROLLBACK_SEEN, 1);
      cdb_SetI32(db, CDB_TRIP_ROLLBACKS, ++days);
    } else if (difference > 0) {
      cdb_SetI32(db, CDB_TRIP_ROLLBACK_SEEN, 0);
    }
    const int32_t elapsed = difference + days * kDay;
    cdb_SetI32(db, CDB_TRIP_LEG_TIME, ut_secstotimeofs(elapsed));
    int32_t count = cdb_GetI32(db, CDB_TRIP_SAMPLES);
    if (count < 1) count = 1;
    // Running mean over all runs: with average 6, count 3 and speed 9 it is (6 * 2 + 9) / 3 = 7.
    const double average = (cdb_GetDouble(db, CDB_TRIP_AVG_SPEED) * (count - 1) + sog) / count;
    cdb_SetDouble(db, CDB_TRIP_AVG_SPEED, average);
    cdb_SetI32(db, CDB_TRIP_SAMPLES, count + 1);
    const double previous = cdb_GetDouble(db, CDB_TRIP_DISTANCE);
    // The distance is worked out afresh from average and time, so the total takes only the change
    // since the previous value.
    double trip = average * (Secs(cdb_GetI32(db, CDB_TRIP_TIME)) + elapsed) / 3600.0;
    double total = cdb_GetDouble(db, CDB_TRIP_TOTAL) + trip - previous;
    if (trip > kMaxTripNm) trip -= kMaxTripNm;
    if (total > kMaxTripNm) total -= kMaxTripNm;
    cdb_SetDouble(db, CDB_TRIP_DISTANCE, trip);
    cdb_SetDouble(db, CDB_TRIP_TOTAL, total);
  }
  if (sog > cdb_GetDouble(db, CDB_TRIP_MAX_SPEED)) cdb_SetDouble(db, CDB_TRIP_MAX_SPEED, sog);
  return QMX_SUCCESS;
}

QMX_Status wm_OpenTripData(FrontEndDB *ctx)
{
  if (TripWD.open) return QMX_SUCCESS;
  MDW_TRY(mdw_Open(&TripWD));
  MDW_TRY(wm_UpdateTripData(ctx, 0));
  MDW_TRY(wm_ShowRangeWindows(ctx, 1));
  return fe_ShuttleRescaling(ctx, 0, 100, 0, 0);
}

QMX_Status wm_CloseTripData(FrontEndDB *ctx)
{
  if (!TripWD.open) return QMX_SUCCESS;
  MDW_TRY(mdw_Close(&TripWD));
  MDW_TRY(wm_ShowRangeWindows(ctx, 0));
  return fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
}

QMX_Status wm_UpdateTripData(FrontEndDB *ctx, int32_t mode)
{
  if (mode != 0 && mode != 1) return WU_UNKNOWN_UNIT;
  const ConstDB *db = fe_CtxHeader(ctx)->constDB;
  if (!db || !TripWD.created) return QMX_SUCCESS;
  ToolkitWindow *w = &TripWD.win;
  const uint32_t unit = fe_GetCurrentDistUnit(ctx);
  const int32_t speedUnit = mdw_SpeedUnit(ctx);
  const int32_t time = ut_addtimeofs(cdb_GetI32(db, CDB_TRIP_TIME), cdb_GetI32(db, CDB_TRIP_LEG_TIME));
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  MDW_TRY(wu_UpdateDistance(cdb_GetDouble(db, CDB_TRIP_TOTAL), unit, 1, w, 0, 4, WU_LABEL_TEXT, 0));
  // The fixed speed of 1.0 keeps the time from being shown as bad when the boat lies still.
  MDW_TRY(wu_UpdateTimeToGo(time, 1.0, w, 1, 0, 1));
  MDW_TRY(wu_UpdateDistance(cdb_GetDouble(db, CDB_TRIP_DISTANCE), unit, 1, w, 2, 3, WU_LABEL_TEXT, 0));
  MDW_TRY(mdw_ShowSpeed(w, 3, 2, cdb_GetDouble(db, CDB_TRIP_AVG_SPEED), speedUnit, 0));
  MDW_TRY(mdw_ShowSpeed(w, 4, 5, cdb_GetDouble(db, CDB_TRIP_MAX_SPEED), speedUnit, 0));
  return WN_WinRefresh(w, 1, &scrfull);
}
