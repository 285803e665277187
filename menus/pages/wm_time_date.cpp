// The general-information window's date and time: the fix's, in the user's
// time reference.
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/format/fe_time.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/pages/wm_general_info.h"

QMX_Status wm_FETimeDate(FrontEndDB *frontEnd, double *date, double *time)
{
  double d = frontEnd->utcDate, t = frontEnd->utcTime;
  if (fe_PCONST_GetTimeMode(frontEnd->constDB) == 2) {
    double ld = d, lt = t;
    const double offset = cdb_GetDouble(frontEnd->constDB, CDB_LOCAL_TIME_OFFSET);
    if (TD_CalcLocalTimeAndDate(d, t, offset, &ld, &lt) == QMX_SUCCESS) {
      d = ld;
      t = lt;
    }
  }
  int32_t whole = 0;
  if (ut_ftodate(d, &whole) != 1 || whole % 100 < 2 || whole % 100 > 37) d = 0.0;
  *date = d;
  *time = t;
  return QMX_SUCCESS;
}
