// The ship's date and time in the user's time mode, and the over-zoom wish.
#include "frontend/settings/fe_constdb.h"
#include "frontend/format/fe_format.h"
#include "frontend/format/fe_time.h"
#include "frontend/task/fe_context.h"

// Derives the ship's date and time from the context's UTC pair, and the over-zoom wish from
// settings and status. UTC is written out first, so both outputs are set even when no local time
// applies.
int32_t fe_LocalDateTime(FrontEndDB *frontEnd, double *date, double *time)
{
  *date = frontEnd->utcDate;
  *time = frontEnd->utcTime;
  if (fe_PCONST_GetTimeMode(frontEnd->constDB) != 2) return 0;
  const double offset = cdb_GetDouble(frontEnd->constDB, CDB_LOCAL_TIME_OFFSET);
  TD_CalcLocalTimeAndDate(frontEnd->utcDate, frontEnd->utcTime, offset, date, time);
  // A UTC date within 0.0005 of zero counts as unset and reports no change.
  if (*date != frontEnd->utcDate && (frontEnd->utcDate > 0.0005 || frontEnd->utcDate < -0.0005)) {
    frontEnd->dateChanged = 1;
    return 1;
  }
  return 0;
}

int32_t fe_GetOverZoomReq(const FrontEndDB *frontEnd)
{
  return fe_PCONST_GetOverzoomOn(frontEnd->constDB) == 2 || frontEnd->status == FE_ST_MOB ? 1 : 0;
}
