// Area symbolisation: the style of every area feature (fills and outline)
// from its layer group's default and the rules on its class and attributes,
// depth areas coloured from the safety contour, and the drawing of the area
// layers: polygons filled through the chart area's mask and outlined on top.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_layer.h"
#include "chartdraw/presentation/plt_constdb.h"

enum : int32_t { PL_AREA_NOTHING = 1, PL_AREA_FILL_OUTLINE = 2, PL_AREA_OUTLINE = 3, PL_AREA_FILL = 4 };
enum { PL_AREA_STYLES = 10 };

#pragma pack(push, 1)
struct OutlineStyle {
  uint16_t colour;
  uint8_t linePattern;  // 8x8 line pattern index, 0 solid
  uint8_t penSize;
  uint8_t mode;  // drawing mode, 0 copy
  uint8_t pad;
};
struct FillStyle {
  uint16_t colour;
  uint8_t patternType;   // 1 16x16, 2 16x20, 3 105x105, 4 64x64
  uint8_t patternIndex;  // 99 solid
};
#pragma pack(pop)
static_assert(sizeof(OutlineStyle) == 6 && sizeof(FillStyle) == 4, "style entries");

struct AreaStyle {
  int32_t kind;  // PL_AREA_*
  uint8_t outlineCount;
  uint8_t pad0;
  OutlineStyle outline[PL_AREA_STYLES];
  uint8_t fillCount;
  uint8_t pad1;
  FillStyle fill[PL_AREA_STYLES];
};
static_assert(sizeof(AreaStyle) == 108, "AreaStyle is 108 bytes");
static_assert(offsetof(AreaStyle, outline) == 6 && offsetof(AreaStyle, fillCount) == 66 &&
                  offsetof(AreaStyle, fill) == 68,
              "AreaStyle layout");

enum : int32_t { PL_DEPTH_NONE = 0x7FFFFFFE };  // depths from here on are not given

struct AreaParams {
  uint8_t layerCode;
  int32_t minDepth, maxDepth;  // tenths of the chart unit
  uint8_t chartUnit;           // 2 metres, 3 feet, 4 fathoms
  int32_t photoMode;           // 1 none, 2 over land, 3 everywhere
  uint8_t safetyContour;       // display units, 0 none
  int32_t displayUnit;         // 1 metres, 2 feet, 3 fathoms
  int32_t displayMode;         // 2 the dark scheme
};

struct AreaDrawEntry {
  int32_t kind;
  int32_t border;  // BorderData index or -1
  int32_t area;    // AreaData index or -1
};
struct AreaDataEntry {
  uint32_t colour;
  uint8_t patternType, patternIndex;
  uint8_t pad[2];
};
struct BorderDataEntry {
  uint16_t colour;
  uint8_t linePattern;
  uint8_t pad0;
  uint8_t penSize;
  uint8_t pad1[3];
};

extern const AreaDrawEntry AreaDrawData[64];
extern AreaDataEntry AreaData[17];
extern const BorderDataEntry BorderData[19];

// The outline store of the feature being drawn.
enum { PL_OUTLINE_POLYLINES = 12000, PL_OUTLINE_WORDS = 24000 };
struct PlPolygonLineData {
  int32_t count;
  int32_t start[PL_OUTLINE_POLYLINES + 1];
  int32_t words[PL_OUTLINE_WORDS];
};
extern PlPolygonLineData plPolygonLineData;

QMX_Status pl_ProcessAreaData(MapContext *map, FeatureInfo *feature, const AreaParams *params, AreaStyle *style,
                              int32_t photoDrawn);
// Draws the features of the current area layer. 0x10008111 at the normal
// end, 0x80000000 when the group draws nothing, or the first fatal status.
QMX_Status plt_DrawAreaLayer(const PltConstDB *settings, MapContext *map, LayerInfo *layer, int32_t *dredged);
QMX_Status plt_SetAreaLayerColor(uint8_t layerCode, uint16_t colour);
// Fills the whole extent of the map's map (its map-directory rectangle) as
// it lies in the map's view with the colour, turned and doubled like the
// chart; what was drawn there before is covered.
QMX_Status plt_ClearMapExtent(const MapContext *map, const PltConstDB *settings, uint16_t colour);
uint16_t plt_GetAreaLayerColor(uint8_t layerCode);
uint16_t pl_GetDepthAreaColor(int32_t metres);
QMX_Status pl_ProcessRestrnAttr(MapContext *map, FeatureInfo *feature, AreaStyle *style);
QMX_Status pl_PrepareWLForDrawingLines(const OutlineStyle *outline);

// The parameters of a feature of `layer` drawn with `settings`.
void pl_BuildAreaParams(const LayerInfo *layer, const PltConstDB *settings, AreaParams *params);

// Area fill patterns (pattern slots 1-4) and their registration.
QMX_Status pl_RegisterAreaPatterns(void);
