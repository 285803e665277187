// Line symbolisation: the strokes of one line feature, from the default of
// its layer group and the rules of its object class and attributes (depth
// contours filtered by the depth-contour setting), and the drawing of the
// line layers of a map into the chart area.
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"
#include "chart/maps/ctk2r_context.h"
#include "chartdraw/presentation/pl_area.h"
#include "chartdraw/presentation/plt_constdb.h"

enum : int32_t { PL_LINE_STROKES = 10, PL_LINE_GROUPS = 64 };
enum : uint8_t { PL_NO_LINES = 8 };  // group pattern: the group has no lines

// The strokes of one feature, drawn in order (the second on top).
struct LineStyle {
  uint8_t count;  // 0: nothing to draw
  OutlineStyle stroke[PL_LINE_STROKES];
};

struct LineParams {
  uint8_t layerCode;
  int32_t photoMode;     // 1 none, 2 over land, 3 everywhere
  uint8_t depthContour;  // display depth units; 255 every contour
  int32_t depthUnit;     // display: 1 metres, 2 feet, 3 fathoms
  int32_t displayMode;   // 2 the dark scheme
};

struct LineDrawEntry {
  uint16_t colour;
  uint8_t pattern;  // PL_NO_LINES: the group has no lines
  int32_t pen;
};
extern LineDrawEntry LineDrawData[PL_LINE_GROUPS];

// The style of one line feature. A fatal status of the attribute reader is
// returned, otherwise success.
QMX_Status pl_ProcessLineData(MapContext *map, FeatureInfo *feature, const LineParams *params, LineStyle *style);
// All features of the current line layer. Success at once for a group
// without lines; 0x10008111 at the normal end; or the first fatal status.
QMX_Status plt_DrawLineLayer(const PltConstDB *settings, MapContext *map, LayerInfo *layer);
// Code 56 only: the colour of the lake group (the scheme's cyan). Success.
QMX_Status plt_SetLineLayerColor(uint8_t layerCode, uint16_t colour);
