// Point symbolisation: the icon and label of every point feature, the
// drawing of the point layers of a map into the chart area (icons with
// their pivots, labels, annotation texts placed by their display control,
// spot soundings), and the symbol of one feature for the object information
// and for callers outside the drawing task.
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"
#include "chart/records/ch2_text.h"
#include "chart/maps/ctk2r_context.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/plt_constdb.h"

enum : int32_t { PL_POINT_GROUPS = 64, PL_LABEL_BYTES = 1024 };

// The symbol of one feature.
struct PointSymbol {
  uint8_t iconSet;             // bitmap slot of the icon set
  uint8_t iconIndex;           // 255: no icon
  uint8_t zoomX, zoomY;        // 1
  char label[PL_LABEL_BYTES];  // empty: no label
  int32_t pivotX, pivotY;      // the icon's anchor from its lower-left corner
};
static_assert(sizeof(PointSymbol) == 1036, "point symbol");

// The default symbol of a layer group without a rule of its own.
struct PointDrawEntry {
  int32_t kind;  // 0 no symbol, 1 symbol
  int32_t icon;  // point-set icon
};
extern const PointDrawEntry PointDrawData[PL_POINT_GROUPS];

// Presentation state, set at every point layer and by pl_GetPointData.
extern int32_t Presentation;   // 1 US, 2 international
extern int32_t LightSectorOn;  // 2 drawn
extern int32_t OldEyesOn;      // 2 large-symbol mode
extern int32_t DisplayMode;    // 2 the dark scheme
extern double RotAngle;        // radians
extern int32_t Catann;         // annotation category of the current layer

QMX_Status plt_DrawPointLayer(const PltConstDB *settings, MapContext *map, const ResourceContext *rc, LayerInfo *layer);
QMX_Status pl_ProcessPointLayer(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, uint8_t layerCode,
                                int32_t objectInfo, PointSymbol *symbol);
// The symbol of one feature for callers outside the drawing task (the 3D
// view): no position, no drawing, navaid groups in their own store, lights
// by the light rules only; layers without a rule of their own get no icon.
// Sets the presentation state from the last three arguments, so it takes
// pltkFEDrchMutex itself: never call it with that lock held (the lock's
// failure, 0x0400001D, is answered then).
QMX_Status pl_GetPointData(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, uint8_t layerCode,
                           int32_t sizeMode, int32_t objectInfo, PointSymbol *symbol, int32_t presentation,
                           int32_t lightSectors, int32_t displayMode);
QMX_Status pl_ProcessGeneralBitmaps(MapContext *map, FeatureInfo *feature, const PointDrawEntry *entry,
                                    PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawIcon(int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, uint8_t set, uint8_t index);
QMX_Status pl_PrintText(const char *text, int32_t font, const GrPoint *position);
// Prints a sounding centred on (x, y) into the chart area: the whole part,
// "_" under it with `underline` 1, the fraction (-1 none) smaller and lower;
// the large fonts with `large` 2.
QMX_Status PrintSpotSoundings(PlChartArea *window, void *screen, int32_t x, int32_t y, int32_t underline, int32_t whole,
                              int32_t fraction, int32_t large);

// A rectangle of the chart area, corners included (y upward).
struct PlBox {
  int32_t x0, y0, x1, y1;
};

// Where a label of `width` x `height` pixels that would start (lower-left
// corner) at `start` goes so that it stays clear of the ink of its own
// object's icon: unchanged when it already is; else moved along its line
// to the side of the icon where the label's middle lies (to the right when
// the middles meet), two pixels from the ink.
GrPoint pl_ClearLabelOfIcon(GrPoint start, int32_t width, int32_t height, const PlBox &ink);

// Where a label of `chars` characters in a font of width w, height h and
// descender d starts for alignment 0-11, from the point (x, y); other
// alignments leave the point.
GrPoint pl_AlignLabel(int32_t alignment, GrPoint at, int32_t chars, int32_t w, int32_t h, int32_t d);
