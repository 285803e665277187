// The front end's chart contexts: one map context, one map directory and one
// text-resource context for each chart level (0 the charts and the base map,
// 1 their ".pp" companions, 2 their ".krm" companions).
#pragma once

#include <cstdint>

#include "chart/ch2_mapdir.h"
#include "chart/ch2_text.h"
#include "chart/ctk2r_context.h"

extern MapContext KT2MapContext, PPMapContext, KRMMapContext;
extern MapDirectory KT2MapDirectory, PPMapDirectory, KRMMapDirectory;
extern ResourceContext KT2ResourceContext, PPResourceContext, KRMResourceContext;

// The level's objects; a level outside 0-2 leaves the out pointer unchanged.
// Always success.
QMX_Status fe_GetMapContext(MapContext **map, int32_t level);
QMX_Status fe_GetMapDirectory(MapDirectory **dir, int32_t level);
QMX_Status fe_GetResourceContext(ResourceContext **rc, int32_t level);

// Initialises the contexts of the three levels for width x height; with
// flag 0 level 0 keeps its view and a companion level is initialised only
// when its directory holds maps (or an earlier level was initialised).
QMX_Status cdt_Init(int32_t width, int32_t height, int32_t flag);
// Empties the level's map directory.
QMX_Status cdt_initMapdir(int32_t level);
// Loads the maps of an open chart into the directory of level id / 50;
// success when the chart is not open.
QMX_Status cdt_loadMapDir(int32_t chart);
