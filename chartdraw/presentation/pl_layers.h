// The layer drawing framework: binds the presentation to its chart area
// and registers the chart fonts and fill patterns; sets a map's layer mask
// from the chart-detail mode; draws one layer per call with the pause
// points of the drawing task; draws the outlines of dredged areas in a last
// pass; and decides whether the chart-detail groups in force show an object.
//
// Module-wide state, not re-entrant: callers hold the presentation lock.
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"
#include "chart/maps/ctk2r_context.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/plt_constdb.h"
#include "gui/graphics/gr_context.h"

enum : int32_t { PL_DETAIL_BASIC = 1, PL_DETAIL_FULL = 2, PL_DETAIL_USER = 3 };
enum { PL_GROUPS = 25, PL_BASIC_LAYERS = 52 };

// Where the layer walk of a map stands: before a layer is read.
struct PlLayerPosition {
  uint32_t cursor;        // the record cursor's position
  uint32_t layerAddress;  // the address of the next layer record
  uint16_t layerNumber;
};

// Progress of one chart level through its layers (one per fast-zoom slot).
struct PlLayerProgress {
  uint8_t lastCode;           // the last layer handled
  PlLayerPosition before;     // before the current layer
  PlLayerPosition afterLand;  // just after the land-area layer
  int32_t linesStarted;
  int32_t landDone;
  int32_t photoPoint;
};

// What a layer step hands back to the drawing task.
struct PlLayerStep {
  uint8_t recordedType;  // primitive of the pause or the skipped layer; 0 at a new picture
  int32_t pause;         // 1: show the picture so far before the next step
  int32_t dredged;       // 1: an area layer held dredged areas
};

extern int32_t pltChartDetails;
extern int32_t StdGroupOn[PL_GROUPS];
extern int32_t pltGroupOn[PL_GROUPS];
extern const uint8_t pltBasicLayers[PL_BASIC_LAYERS];
extern FontDescriptor pltFontDesc[6];
extern int32_t iFont06x09Idx, iFont06x11Idx, iFont09x15Idx, iFont12x17Idx, iFont12x21Idx, iFont18x29Idx;

// Binds the presentation to the chart area and registers the six chart fonts
// from firstFontSlot on and the area fill patterns (pattern slots 1-4).
QMX_Status plt_InitWL(PlChartArea *window, int32_t windowType, void *screen, int32_t firstFontSlot,
                      int32_t displayType);
// Mode 1 basic: the standard groups and only the 52 basic layers on; mode 2
// full: all layers on; other modes: the user's groups, all layers on.
QMX_Status plt_SetLayerOnOff(MapContext *map, int32_t mode, const int32_t userGroups[PL_GROUPS]);
void pl_SetDryingLinesOn(void);

// The progress record at the start of a level.
void plt_InitLayerProgress(const MapContext *map, PlLayerProgress *progress);
// The next layer of the map (the first with first != 0): a pause, a skip or
// a drawn layer. 0x10008110 when the map has no further layer.
QMX_Status plt_DrawLayer(MapContext *map, void *resources, const PltConstDB *settings, int first, PlLayerStep *step,
                         PlLayerProgress *progress);
// The next layer for the dredged-area outlines; at the end *endFlag = 1 and
// 0x10008110.
QMX_Status plt_DrawDrgArea(MapContext *map, const PltConstDB *settings, int first, int32_t *endFlag);
// *visible = 1 show, 0 hide (or a group's flag).
QMX_Status pl_ProcessUserChartDetail(MapContext *map, FeatureInfo *feature, uint8_t layerCode, int32_t *visible);

// The feature filter of the chart reader for area drawing: view, plus the
// zoom range once the map is shown at or beyond its coarsest zoom.
uint32_t pl_AreaFeatureFilter(const MapContext *map);
