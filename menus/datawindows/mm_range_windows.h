// The range window, its large-font form, the over-zoom label and the
// datum-unknown window that sit along the bottom of the chart, and the
// sailing page's true-wind windows' state, as the chart screen opens and
// closes them.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx.h"

// Width of the datum-unknown window ("Datum:Unknown" in the 6 x 11 font)
// and of the over-zoom label ("OVZ" or the depth unit in three 4-pixel
// cells of the small font). Left of the range window sit the label, then
// the datum window: the label fills the 15 pixels the range window always
// leaves it (a wider label at the screen's edge covered the scale bar's
// first columns), and the range window moves right by MM_DATUM_GAP, the
// datum window's width, while the datum is unknown. With the large display
// the "EV" mark (two 7-pixel cells of the small font and a blank column)
// sits between the label and the range window, which moves right by its
// width.
enum : int32_t {
  MM_DATUM_WIN_W = 80,
  MM_OVZ_WIN_W = 15,
  MM_DATUM_GAP = MM_DATUM_WIN_W + MM_OVZ_WIN_W - 15,
  MM_EV_WIN_W = 15,
};
// The range window's left edge on a chart screen without other windows at
// its left: past the over-zoom label, and the "EV" mark with the large
// display.
constexpr int32_t MmRangeLeft(bool large) { return 15 + (large ? MM_EV_WIN_W : 0); }

// large 1: the large-font range window.
QMX_Status wm_OpenRangeWindow(int32_t x, int32_t y, int32_t large);
QMX_Status wm_CloseRangeWindow(int32_t large);
QMX_Status wm_OpenOverZoomLabel(int32_t x, int32_t y);
QMX_Status wm_CloseOverZoomLabel(void);
QMX_Status mm_OverZoomWindow(int32_t on);
QMX_Status wm_RefreshRange(FrontEndDB *ctx, int32_t mode);
QMX_Status wm_ShowDatumUnknownWindow(int32_t show);
// 1 while the sailing page's true-wind windows are open.
int32_t wm_SLWIND_IsOpen(void);
