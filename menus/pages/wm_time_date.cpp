// The general-information window's date and time: the fix's, in the user's
// time reference.
#include "menus/pages/wm_time_date.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frontend/format/fe_time.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/utilities/ut_calendar.h"

double feDateValue = 0.0, feTimeValue = 0.0;

namespace {

// The month's short name (January the language string 16), cut to three
// letters; empty when the language has none.
void MonthName(int32_t month, char name[4])
{
  name[0] = '\0';
  const uint8_t *text = cl_GetLangString(16 + month - 1);
  if (text == nullptr) return;
  const int32_t length = std::min<int32_t>(cl_LangStringLen(text), 3);
  std::memcpy(name, text + 1, static_cast<size_t>(length));
  name[length] = '\0';
}

// The fix's date and time in the user's time reference, the date as it is.
void FixTimeDate(FrontEndDB *frontEnd, double *date, double *time)
{
  const FeCtxNav *nav = fe_CtxNav(frontEnd);
  const FeCtxHeader *hdr = fe_CtxHeader(frontEnd);
  double d = nav->utcDate, t = nav->utcTime;
  if (fe_PCONST_GetTimeMode(hdr->constDB) == 2) {
    double ld = d, lt = t;
    const double offset = cdb_GetDouble(hdr->constDB, CDB_LOCAL_TIME_OFFSET);
    if (TD_CalcLocalTimeAndDate(d, t, offset, &ld, &lt) == QMX_SUCCESS) {
      d = ld;
      t = lt;
    }
  }
  *date = d;
  *time = t;
}

}  // namespace

QMX_Status wm_FETimeDate(FrontEndDB *frontEnd, double *date, double *time)
{
  double d = 0.0, t = 0.0;
  FixTimeDate(frontEnd, &d, &t);
  int32_t whole = 0;
  if (ut_ftodate(d, &whole) != 1 || whole % 100 < 2 || whole % 100 > 37) d = 0.0;
  *date = d;
  *time = t;
  return QMX_SUCCESS;
}

void wm_GeneralInfoDateText(FrontEndDB *frontEnd, char *text, int32_t size)
{
  if (size <= 0) return;
  text[0] = '\0';
  if (fe_CtxFix(frontEnd)->inputStatus == 3) {
    std::snprintf(text, size, "-- --- --");
    return;
  }
  double fix = 0.0, time = 0.0;
  FixTimeDate(frontEnd, &fix, &time);
  int32_t d = 0;
  if (fix == 0.0 || ut_ftodate(fix, &d) != 1 || ut_dateisvalid(d) != 0)
    if (feDateValue == 0.0 || ut_ftodate(feDateValue, &d) != 1) return;
  const int32_t month = d / 100 % 100;
  char name[8] = "";
  if (month >= 1 && month <= 12) MonthName(month, name);
  std::snprintf(text, size, "%d%s%s %02d", d / 10000, d / 10000 < 10 ? "  " : " ", name, d % 100);
}
