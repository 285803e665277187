// The over-zoom label beside the range window: "OVZ" while the chart is
// shown beyond its compiled scale, " Z+" while a closer range is still
// available, blank otherwise; recomputed after every view change and
// refreshed on the passes of the front-end loop.
#include "chart/slots/cdt_context.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/chartscreen/fe_screen.h"
#include "kernel/tasks/qmx.h"
#include "menus/mm_chart_view.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_overzoom.h"
#include "menus/datawindows/mm_range_windows.h"
#include "menus/mm_services.h"

int32_t OverZoomStatus = 1;

namespace {

enum : int32_t { kOvz = 172, kZoomIn = 28, kBlank = 83, kBlinkTicks = 103 };

struct OvzState {
  int32_t on;
  int32_t previous;
  int32_t nextRange;
  uint32_t clock;
  int32_t shown;
};
OvzState OvzStatus = {0, 0, 0, 0, 0};
int32_t gLabel = kBlank;
int32_t gPlaced = 0;  // the label's place is known (the range window is open)

bool RotationOn(FrontEndDB *ctx)
{
  return fe_PROTMODE_GetRotationOn(fe_PCONST_GetRotModePtr(fe_CtxHeader(ctx)->constDB)) == 2;
}

}  // namespace

int32_t mm_OverZoomLabel(void) { return gLabel; }

void mm_SetOverZoomFlags(int32_t on, int32_t nextRange)
{
  OvzStatus.on = on;
  OvzStatus.nextRange = nextRange;
}

QMX_Status mm_ChangeOvzLabel(int32_t id)
{
  gLabel = id;
  if (!OvzmDataWD.created) return QMX_SUCCESS;
  MDW_TRY(WN_LLSetLangCode(&OvzmDataWD.win, 0, id, &scrfull));
  if (id != kBlank && OvzStatus.shown) return mdw_Open(&OvzmDataWD);
  return mdw_Close(&OvzmDataWD);
}

QMX_Status mm_SetOverZoomStatus(FrontEndDB *ctx)
{
  int32_t next = 0;
  MDW_TRY(IsNextRangeAvailable(ctx, &next));
  OvzStatus.nextRange = next;
  MapContext *map = nullptr;
  MDW_TRY(fe_GetMapContext(&map, 0));
  MapHeader header{};
  MDW_TRY(fe_GetMapIndexAtDevicePoint(ctx, &header));
  int32_t overzoomed = 0;
  MDW_TRY(IsNextOvzAvailable(&overzoomed));
  const bool sameMap = map && header.chart == map->header.chart && header.index == map->header.index;
  OvzStatus.on = overzoomed == 1 && next != 1 && !sameMap ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status mm_OverZoomBlinking(FrontEndDB *)
{
  const uint32_t now = Qmx_Retrieve_Clock();
  QMX_Status st = QMX_SUCCESS;
  if (OvzStatus.on == 1) {
    if (OvzStatus.previous == 0) {
      st = mm_ChangeOvzLabel(kOvz);
      OvzStatus.clock = now;
    } else if (now - OvzStatus.clock > kBlinkTicks) {
      OvzStatus.clock = now;
    }
  } else {
    const int32_t id = OvzStatus.nextRange == 1 ? kZoomIn : kBlank;
    if (id != gLabel) st = mm_ChangeOvzLabel(id);
  }
  OvzStatus.previous = OvzStatus.on;
  return st;
}

QMX_Status mm_OverZoomRefresh(FrontEndDB *)
{
  int32_t overzoomed = 0;
  MDW_TRY(IsNextOvzAvailable(&overzoomed));
  if (overzoomed == 1) OvzStatus.clock = Qmx_Retrieve_Clock();
  return mm_ChangeOvzLabel(overzoomed == 1 ? kOvz : kBlank);
}

QMX_Status wm_OpenOverZoomLabel(int32_t x, int32_t y)
{
  // x is 15 pixels left of the range window; the label ends where that
  // window begins, in the row where that window is, as the range window's
  // refresh places it (the label once opened at the row asked for, the top
  // of the screen, until the range was drawn again).
  x -= MM_OVZ_WIN_W - 15;
  if (RangeDataWD.open) {
    int32_t rangeX = 0;
    MDW_TRY(WN_WinGetPos(&RangeDataWD.win, &rangeX, &y, &scrfull));
  }
  OvzmDataWD.x = x > 0 ? x : 0;
  OvzmDataWD.y = y;
  gPlaced = 1;
  return mdw_Create(&OvzmDataWD);
}

QMX_Status wm_CloseOverZoomLabel(void)
{
  gPlaced = 0;
  return mdw_Close(&OvzmDataWD);
}

QMX_Status mm_OverZoomWindow(int32_t on)
{
  if (on == 1 && !OvzStatus.shown && fe_GetRangeWinFlag()) {
    MDW_TRY(mdw_Create(&OvzmDataWD));
    const uint32_t unit = fe_PCONST_GetDepthUnit(fe_GetConstDB());
    MDW_TRY(WN_LLSetLangCode(&OvzmDataWD.win, 1, unit == 2 ? 51 : unit == 3 ? 52 : 50, &scrfull));
    OvzStatus.shown = 1;
    return mm_ChangeOvzLabel(gLabel);
  }
  if (on == 0 && OvzStatus.shown) {
    OvzStatus.shown = 0;
    return mdw_Close(&OvzmDataWD);
  }
  return QMX_SUCCESS;
}

int32_t Is_CurosrUnderRangeZWin(FrontEndDB *ctx, int32_t x, int32_t y, int32_t chartCoordinates)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  if (fe_CtxRouteEdit(ctx)->routeEditState == 4) return 0;
  const int32_t h = RangeDataWD.h, w = RangeDataWD.w;
  int32_t c = 234 - h;
  if (RotationOn(ctx)) c -= 36;
  if (chartCoordinates) {
    int32_t ox = 0, oy = 0, cw = 0, ch = 0;
    fe_GetMergedChartArea(&ox, &oy, &cw, &ch);
    if (y - oy < c - (fix->fixState == 4 || fix->fixState == 5 ? 234 : 254)) return 0;
    x -= ox;
  } else if (y + 17 < c) {
    return 0;
  }
  int32_t e = w + 15;
  if (fe_PCONST_GetOldEyes(fe_CtxHeader(ctx)->constDB) == 2) e += 11;
  if (IsDatumUnknownWindowOpened()) e += 68;
  if (e <= 35 && RotationOn(ctx)) e = 36;
  return e >= x ? 1 : 0;
}
