// The front end's pieces that the shell hands to the tables of calls up of
// the chart and the chart drawing (shell/startup/sh_upcalls.cpp) and that no
// wider header of the front end declares: the chart screen's view request,
// layout window and chart area, the scheme colours, the chart code and the
// port databases. Nothing below the front end includes it; it includes
// nothing of the front end or above.
#pragma once

#include <cstdint>

#include "chart/slots/cdt_view_request.h"
#include "gui/graphics/gr_context.h"
#include "gui/toolkit/wtk_core.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_double.h"

struct FrontEndDB;

// The view request and the chart-screen pieces the chart context glue draws
// on (chartscreen/fe_view_request.h): the front end's view code fills
// wkCdtViewCtx (its kind is the chart's, chart/slots/cdt_view_request.h)
// before every cdt_SelectMap (chart/slots/cdt_context.h); the map outlines
// are drawn into ChartAreaGC, the 1024 x 1024 context on which the chart
// screen's overlays are drawn.

extern ViewRequest wkCdtViewCtx;

// The chart layout window, on whose chart area the overlays are drawn (it
// is built by the front end's chart screen and never shown itself).
extern ToolkitWindow ChartLayoutWin;

enum : int32_t { FE_CHART_AREA_SIZE = 1024 };
extern GrContext ChartAreaGC;
extern uint32_t ChartAreaVS[FE_CHART_AREA_SIZE * FE_CHART_AREA_SIZE / 2];

// The scheme colours of the chart (settings/fe_scheme.h): land (brown),
// drying areas (green), shallow water (cyan) and the lightest depth band
// (light cyan), RGB565, chosen by the display mode.

extern uint16_t Brown_color;
extern uint16_t Green_color;
extern uint16_t Cyan_color;
extern uint16_t LightCyan_color;

uint16_t __getbrown(void);
uint16_t __getgreen(void);
uint16_t __getcyan(void);
uint16_t __getlightcyan(void);

// The chart code: the text is copied (at most 20 characters) as the current
// chart code, "PLANI" with no chart open, "CHART" with charts. Always
// success.
QMX_Status fe_SetChartCode(const char *text);
const char *fe_GetChartCode(void);

// Sets up the port databases of a loaded chart in the front end's two
// contexts (the ".sx2" companion, id mod 50 + 150, when it holds one, else
// the database inside the chart file), counts its sites, appends its port
// names to the merged index while that is being built and adds its services
// to the goto-nearest list; chart -1 gives "no port database"
// (chartscreen/fe_portdb.cpp).
QMX_Status fe_InitSerrindex(FrontEndDB *fe, int32_t chart);
// The chart whose port database the context uses, -1 for none.
int32_t fe_GetSerrindexChart(const FrontEndDB *fe);
