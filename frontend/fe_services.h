// What the subsystems below the front end use of it: the chart files and
// card code, and the chart drawing with its object information (the
// kernel's task loader has the task entries of task/fe_tasks.h). Those
// subsystems include this header and no other of the front end; it includes
// nothing of the front end or above.
//
// A few entries are declared here and again in the front end's wider
// headers (fe_alarms.h, fe_main.h, fe_screen.h, fe_status.h, fe_context.h);
// the files that define them include this header too, so the compiler holds
// both to one form.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "chart/maps/cdt_view_request.h"
#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_line.h"
#include "gui/toolkit/wtk_core.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/tasks/qmx_status.h"
#include "kernel/utilities/ut_double.h"

struct FrontEndDB;

// The view request and the chart-screen pieces the chart context glue draws
// on (chartscreen/fe_view_request.h): the front end's view code fills
// wkCdtViewCtx (its kind is the chart's, chart/maps/cdt_view_request.h)
// before every cdt_SelectMap (chart/maps/cdt_context.h); the map outlines
// are drawn into ChartAreaGC, the 1024 x 1024 context on which the chart
// screen's overlays are drawn.

extern ViewRequest wkCdtViewCtx;

// The chart layout window, on whose chart area the overlays are drawn (it
// is built by the front end's chart screen and never shown itself).
extern ToolkitWindow ChartLayoutWin;

enum : int32_t { FE_CHART_AREA_SIZE = 1024 };
extern GrContext ChartAreaGC;
extern uint32_t ChartAreaVS[FE_CHART_AREA_SIZE * FE_CHART_AREA_SIZE / 2];

// Turns a list of chart-area points to the chart's rotation and display
// scale in place (direction 1: straight chart to the rotated picture).
QMX_Status fe_ManageVectorialData(GrPoint *points, int32_t count, int32_t direction);

// The window the chart and its overlays are merged into for the screen, and
// a view range rounded as the range window shows it (chartscreen/fe_screen.h).
extern ToolkitWindow MergedChAreaWD;
double fe_RoundActualRange(double range);

// The locks the chart drawing shares with the front end (task/fe_locks.h).

// Serialises every presentation call between the drawing task and the front
// end.
extern pthread_mutex_t pltkFEDrchMutex;
// Guards the background-sharing state of the split screen.
extern pthread_mutex_t gSplitMutex;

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

// The depth unit of the settings record: 1 metres, 2 feet, 3 fathoms
// (task/fe_main.h).
uint32_t fe_GetDepthUnitsFromConstDB(void);

// The front end's context record (task/fe_context.h), passed on untouched,
// and the return to the plan status from a window of the object information
// (status/fe_status.h).
extern FrontEndDB FrontEndDBase;
QMX_Status MOTOR_PLAN_StwEvent(FrontEndDB *ctx);

// Raises an alarm of the front end's table by its id (alarms/fe_alarms.h).
QMX_Status fe_SetAlarmToShow(int32_t id);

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
