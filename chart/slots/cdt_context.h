// The front end's chart contexts: one map context, one map directory and one
// text-resource context for each chart level (0 the charts and the base map,
// 1 their ".pp" companions, 2 their ".krm" companions), the choice of the
// views of the three levels for a view request, and the outlines of the
// level-0 maps drawn on the chart area.
//
// Everything here runs in the front-end task; the drawing task works on
// copies of the nine objects.
#pragma once

#include <cstdint>

#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_text.h"
#include "chart/maps/ctk2r_context.h"
#include "chart/slots/ctk2r_view.h"
#include "chart/slots/cdt_view_request.h"
#include "gui/toolkit/wtk_core.h"

extern MapContext KT2MapContext, PPMapContext, KRMMapContext;
extern MapDirectory KT2MapDirectory, PPMapDirectory, KRMMapDirectory;
extern ResourceContext KT2ResourceContext, PPResourceContext, KRMResourceContext;

// The level's objects; a level outside 0-2 leaves the out pointer unchanged.
// Always success.
QMX_Status fe_GetMapContext(MapContext **map, int32_t level);
QMX_Status fe_GetMapDirectory(MapDirectory **dir, int32_t level);
QMX_Status fe_GetResourceContext(ResourceContext **rc, int32_t level);

// The address of the chart layout window (null without a front end).
// Success.
QMX_Status fe_GetChartLayoutWin(ToolkitWindow **window);

// Initialises the contexts of the three levels for width x height; with
// flag 0 level 0 keeps its view and a companion level is initialised only
// when its directory holds maps (or an earlier level was initialised).
QMX_Status cdt_Init(int32_t width, int32_t height, int32_t flag);
// Empties the level's map directory.
QMX_Status cdt_initMapdir(int32_t level);
// Forgets the texts of the chart slot in whichever level's resource context
// holds them: a file opened later into the same slot loads its own.
void cdt_ForgetTexts(int32_t chart);
// Loads the maps of an open chart into the directory of level id / 50;
// success when the chart is not open.
QMX_Status cdt_loadMapDir(int32_t chart);

// View kinds answered by cdt_SelectMap (the automatic zoom answers the
// number of points it kept instead).
enum : int32_t { CDT_VIEW_PLAIN = 1, CDT_VIEW_AMPLIFIED = 2 };

// Chooses the views of the three levels for the request by its centre mode
// (4 automatic zoom, 6 screen amplifier, others the plain choice); the
// companions follow the chart level 0 chose, and one that cannot show the
// same view is reset so that it is not drawn. *ampFailed := 1 when the
// amplifier had to fall back to the plain choice, *autoFailed := 1 when the
// automatic zoom had to drop points, *viewKind as above. The status of
// level 0's choice.
QMX_Status cdt_SelectMap(ViewRequest *request, int32_t *ampFailed, int32_t *autoFailed, int32_t *viewKind);

// Draws the outlines of the level-0 maps of the current view on the chart
// area (the front end's ChartAreaGC, chart/files/cha_upcalls.h) in colour
// 0x8010; success with nothing drawn when there is no chart area.
QMX_Status cdt_DrawMapContours(void);
