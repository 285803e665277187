// The range window group along the bottom of the chart: the range window,
// the over-zoom label and the datum-unknown window, opened and closed
// together as the pages change the chart area.
//
//   fe_DisplayRangeOVZ(nullptr, 1);     // a page made the chart area smaller
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

extern int32_t RangeWinOpen;  // 1 while the range window group is open
extern int32_t DatumFlag;     // 1 while the datum-unknown window is shown

// 1 when chart 1 is loaded and its horizontal datum is not the plotter's
// (the datum is unknown), 0 otherwise; a fatal status of the chart read as
// is.
int32_t IsHorDatumKnown(void);
// 1 when the base map (chart 0) is loaded, with its horizontal datum in
// *datumFlag; 0 and datum 0 otherwise.
int32_t fe_ChartPresent(int32_t *datumFlag);
QMX_Status fe_OpenDatumUnknownWindow(FrontEndDB *ctx, int32_t show);
// The x of the range window: 15 (26 large) + 72 with the datum window +
// 100 with the sailing wind windows + 3 on the split screen.
int32_t fe_RangeWindowX(const FrontEndDB *ctx);
QMX_Status fe_DisplayRangeOVZ(ToolkitWindow *window, int32_t open);
int32_t fe_GetRangeWinFlag(void);
// 1 while the range window is open, with the y of its place.
int32_t mm_RangeWindowY(int32_t *y);
int32_t IsDatumUnknownWindowOpened(void);
