// The range window group along the bottom of the chart: the range window
// (two with the large display), the over-zoom label and the datum-unknown
// window, opened and closed together as the pages change the chart area.
#include "menus/datawindows/mm_range_group.h"
#include "menus/datawindows/mm_datawin_internal.h"

#include "chart/files/ch2_record.h"
#include "chart/slots/cha_files.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "frontend/task/fe_try.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_range_windows.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"

// Keeps two flags, one for the group and one for the datum-unknown window, so that repeated open
// or close requests do nothing. Opening places the range window first, because the over-zoom label
// takes its row from it, and looks at the datum last. The datum check reads chart 1 and also
// shifts the range window's x.
int32_t RangeWinOpen = 0;
int32_t DatumFlag = 0;

namespace {

constexpr int32_t kWorkDatum = 2;

bool Large(const FrontEndDB *ctx) { return fe_PCONST_GetOldEyes(fe_CtxHeader(ctx)->constDB) == 2; }

// Datum code of a loaded chart: 1 and the code, or 0 when it is not loaded.
QMX_Status ChartDatum(int32_t chart, int32_t *loaded, int32_t *datum)
{
  *loaded = 0;
  *datum = 0;
  if (cha_IsChartLoaded(chart) != 1) return QMX_SUCCESS;
  ChartInfo info{};
  const QMX_Status st = ch2_ChartInfo(chart, &info);
  if (qmx_IsFatal(st)) return st;
  // A read that fails without being fatal counts as a chart that is not loaded.
  if (st != QMX_SUCCESS) return QMX_SUCCESS;
  *loaded = 1;
  *datum = info.horizontalDatum;
  return QMX_SUCCESS;
}

}  // namespace

int32_t IsHorDatumKnown(void)
{
  int32_t loaded = 0, datum = 0;
  const QMX_Status st = ChartDatum(1, &loaded, &datum);
  // The result can be a status besides 0 and 1, so callers compare with 1 and do not test for
  // non-zero.
  if (qmx_IsFatal(st)) return (int32_t)st;
  return loaded == 1 && datum != kWorkDatum ? 1 : 0;
}

int32_t fe_ChartPresent(int32_t *datumFlag)
{
  int32_t loaded = 0, datum = 0;
  // The status is dropped: after a failed read both values are still 0, which reads as no base
  // map.
  ChartDatum(0, &loaded, &datum);
  *datumFlag = datum;
  return loaded;
}

int32_t fe_GetRangeWinFlag(void) { return RangeWinOpen; }

int32_t mm_RangeWindowY(int32_t *y)
{
  int32_t x = 0;
  // *y is not written while the group is closed.
  if (RangeWinOpen == 0 || qmx_IsFatal(WN_WinGetPos(&RangeDataWD.win, &x, y, &scrfull))) return 0;
  return 1;
}
int32_t IsDatumUnknownWindowOpened(void) { return DatumFlag; }

QMX_Status fe_OpenDatumUnknownWindow(FrontEndDB *ctx, int32_t show)
{
  const int32_t unknown = IsHorDatumKnown();
  if (unknown != 0 && unknown != 1) return (QMX_Status)unknown;
  if (unknown == 1 && show == 1 && DatumFlag == 0) {
    // This refresh is what opens the datum window and moves the range window aside for it.
    FE_TRY(wm_RefreshRange(ctx, 1));
    FE_TRY(wm_ShowDatumUnknownWindow(1));
    DatumFlag = 1;
  } else if (DatumFlag == 1 && (unknown == 0 || show == 0)) {
    FE_TRY(wm_ShowDatumUnknownWindow(0));
    // With the window gone, the refresh moves the range window back over the gap. It does nothing
    // once the range window is closed.
    FE_TRY(wm_RefreshRange(ctx, 1));
    DatumFlag = 0;
  }
  return QMX_SUCCESS;
}

int32_t fe_RangeWindowX(const FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t page =
      wins->activeHalf >= 0 && wins->activeHalf <= 1 ? wins->splitWinId[wins->activeHalf] : FE_PAGE_NONE;
  // With normal font, an unknown datum and the split screen this gives 15 + 72 + 3 = 90.
  return MmRangeLeft(Large(ctx)) + (IsHorDatumKnown() == 1 ? MM_DATUM_GAP : 0) + (wm_SLWIND_IsOpen() ? 100 : 0) +
         (page == FE_PAGE_2D ? 3 : 0);
}

QMX_Status fe_DisplayRangeOVZ(ToolkitWindow *, int32_t open)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (open == 1 && RangeWinOpen == 0) {
    const int32_t page =
        wins->activeHalf >= 0 && wins->activeHalf <= 1 ? wins->splitWinId[wins->activeHalf] : FE_PAGE_NONE;
    int32_t x = fe_RangeWindowX(ctx);
    const int32_t y = page == FE_PAGE_2D ? 217 : 220;
    // The range window works out its own place, so x and y here matter only to the over-zoom
    // label.
    FE_TRY(wm_OpenRangeWindow(x, y, 0));
    if (Large(ctx)) {
      x -= MM_EV_WIN_W;
      FE_TRY(wm_OpenRangeWindow(x, y, 1));
    }
    FE_TRY(wm_OpenOverZoomLabel(x - 15, y));
    // Set before mm_OverZoomWindow, which shows the label only while this flag is 1.
    RangeWinOpen = 1;
    FE_TRY(mm_OverZoomWindow(1));
    return fe_OpenDatumUnknownWindow(ctx, 1);
  }
  if (open == 0 && RangeWinOpen == 1) {
    // Must come before the datum window is closed: with the range window still open, the refresh
    // in that call would open the datum window again while the datum is unknown.
    FE_TRY(wm_CloseRangeWindow(0));
    FE_TRY(fe_OpenDatumUnknownWindow(ctx, 0));
    if (Large(ctx)) FE_TRY(wm_CloseRangeWindow(1));
    RangeWinOpen = 0;
    FE_TRY(wm_CloseOverZoomLabel());
    return mm_OverZoomWindow(0);
  }
  return QMX_SUCCESS;
}
