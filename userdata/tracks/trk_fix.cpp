// The pages of the tracks and the fix data a track point takes from the
// front end's context.
#include <cmath>

#include "backend/engine/be_answer.h"
#include "frontend/settings/fe_constdb.h"
#include "kernel/tasks/qmx_page.h"
#include "userdata/tracks/trk_internal.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"

// These three read the page table on each call and take no lock; code that changes the pages
// brackets its work with tk_Lock and tk_Unlock.
RTMPage *tk_Page(void) { return static_cast<RTMPage *>(QMX_Pages_Table[QMX_PAGE_TRACKS].data); }
ExtraPage *tk_Extra(void) { return static_cast<ExtraPage *>(QMX_Pages_Table[QMX_PAGE_SIDE_TABLES].data); }
AutoTrackPage *tk_Auto(void) { return static_cast<AutoTrackPage *>(QMX_Pages_Table[QMX_PAGE_AUTO_TRACK].data); }

// One lock serves the track page and, in the recording and deleting steps, the side tables too, so
// that both change together.
QMX_Status tk_Lock(void) { return qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_TRACKS]); }
void tk_Unlock(void) { qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_TRACKS]); }

// A value is taken only if its record is valid and its own flag is set. Depth, temperature and
// wind otherwise get a marker outside their range; course, speed and variation become 0.0, which
// looks like a real zero.
void tk_ReadFix(const FrontEndDB *ctx, TkFix *fix)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeNavData &n = nav->nav;
  *fix = TkFix{};
  fix->ship = {ptrs->ship.x, ptrs->ship.y};
  fix->date = nav->utcDate;
  fix->time = nav->utcTime;
  const TimeBody &t = n.last[BE_KIND_TIME].time;
  // Date and time are copied in any case; this flag tells whether they may be used.
  fix->timeValid = n.lastValid[BE_KIND_TIME] && t.dateFlag && t.utcTimeFlag ? 1 : 0;
  const FixBody &f = n.last[BE_KIND_FIX].fix;
  const bool haveFix = n.lastValid[BE_KIND_FIX] != 0;
  fix->cog = haveFix && f.cogFlag ? static_cast<double>(f.cog) : 0.0;
  fix->sog = haveFix && f.sogFlag ? static_cast<double>(f.sog) : 0.0;
  fix->variation = haveFix && f.magVarFlag ? static_cast<double>(f.magVar) : 0.0;
  const SensorBody &s = n.last[BE_KIND_SENSOR].sensor;
  const bool haveSensor = n.lastValid[BE_KIND_SENSOR] != 0;
  fix->depth = haveSensor && s.depthTransFlag ? static_cast<double>(s.depthTrans) : -1.0;
  fix->depthValid = haveSensor && s.depthTransFlag ? 2 : 1;
  fix->temperature = haveSensor && s.waterTempFlag ? static_cast<double>(s.waterTemp) : -1000.0;
  fix->temperatureValid = haveSensor && s.waterTempFlag ? 2 : 1;
  const TrueRelWindBody &w = n.last[BE_KIND_TRUE_REL_WIND].trueRelWind;
  const bool haveWind = n.lastValid[BE_KIND_TRUE_REL_WIND] != 0;
  fix->windDirection = haveWind && w.trueDirFlag ? static_cast<double>(w.trueDir) : -1000.0;
  fix->windSpeed = haveWind && w.trueSpeedFlag ? static_cast<double>(w.trueSpeed) : -1.0;
  // One known wind value is enough for 2, so a reader still has to compare direction and speed
  // with their own markers, as AddTrackPointInformation does.
  fix->windValid = haveWind && (w.trueDirFlag || w.trueSpeedFlag) ? 2 : 1;
}

void tk_FixDateTime(const TkFix &fix, RTMDate *date, RTMTime *time)
{
  // The numbers are split into pairs of digits: date 250324 gives 25, 3, 24 and time 134502 gives
  // 13, 45, 2.
  const int32_t d = static_cast<int32_t>(fix.date), t = static_cast<int32_t>(fix.time);
  *date = {static_cast<uint8_t>(d / 10000 % 100), static_cast<uint8_t>(d / 100 % 100), static_cast<uint8_t>(d % 100)};
  *time = {static_cast<uint8_t>(t / 10000 % 100), static_cast<uint8_t>(t / 100 % 100), static_cast<uint8_t>(t % 100)};
}

bool tk_UsableFix(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  return fix->fixState == 4 || fix->fixState == 5;
}

bool tk_StdWinOpen(const FrontEndDB *ctx) { return fe_CtxChart(ctx)->stdWinDisplay == 1; }

uint16_t tk_SeaColour(const FrontEndDB *ctx) { return fe_PCONST_GetSeaColor(fe_CtxHeader(ctx)->constDB); }
