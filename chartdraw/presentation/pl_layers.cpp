// The layer drawing framework.
#include "chartdraw/presentation/pl_layers.h"

#include <cmath>
#include <cstring>

#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_vector.h"
#include "chartdraw/fonts/fnt_fonts.h"
#include "chartdraw/presentation/pl_area.h"
#include "chartdraw/presentation/pl_lines.h"
#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/presentation/plu_utils.h"
#include "gui/graphics/gr_text.h"

// Draws a map one layer per call: plt_DrawLayer reads the next layer, and either pauses before it,
// skips it or hands it to the area, line or point drawing. plt_InitWL comes first, as it sets the
// window, fonts and area patterns. plt_SetLayerOnOff chooses the layers and the group switches,
// and pl_ProcessUserChartDetail uses those switches to judge single features. PlLayerProgress
// carries the read position and pause flags between calls, so a layer held back by a pause is read
// again. plt_DrawDrgArea is a separate pass with its own layer record.
int32_t pltChartDetails = PL_DETAIL_FULL;
int32_t StdGroupOn[PL_GROUPS] = {0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0};
// The switches in force; at start they differ from StdGroupOn in group 4 only.
int32_t pltGroupOn[PL_GROUPS] = {0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0};
// The entries must fill PL_BASIC_LAYERS: a shorter list would be padded with zeros and switch on
// layer 0.
const uint8_t pltBasicLayers[PL_BASIC_LAYERS] = {13,  14,  16,  25,  26,  32,  33,  34,  48,  49,  50,  61,  62,
                                                 80,  82,  88,  89,  90,  92,  93,  94,  96,  97,  98,  100, 101,
                                                 102, 117, 118, 124, 144, 145, 146, 148, 149, 150, 176, 178, 181,
                                                 182, 37,  38,  168, 170, 157, 158, 136, 137, 138, 104, 105, 106};
FontDescriptor pltFontDesc[6];
// Start values, which plt_InitWL replaces as each font is registered.
int32_t iFont06x09Idx = 16, iFont06x11Idx = 17, iFont09x15Idx = 18, iFont12x17Idx = 19, iFont12x21Idx = 20,
        iFont18x29Idx = 21;

namespace {

// Object classes and attributes the chart-detail groups test.
enum : uint8_t {
  kACHARE = 1,
  kADMARE = 3,
  kBRIDGE = 17,
  kCANALS = 22,
  kCBLSUB = 26,
  kCOALNE = 29,
  kDEPCNT = 42,
  kDRGARE = 46,
  kFAIRWY = 52,
  kFLODOC = 54,
  kHULKES = 66,
  kMARCUL = 92,
  kNAVLNE = 95,
  kOBSTRN = 96,
  kPONTON = 105,
  kPYLONS = 108,
  kRCRTCL = 115,
  kRIVERS = 122,
  kUWTROC = 154,
  kWRECKS = 159,
  kKRMIIO = 214,
};
enum : uint16_t { kRESTRN = 120, kVALDCO = 138, kVALSOU = 143, kCATSER = 204 };

LayerInfo plLayer;     // the layer being drawn
// Kept apart from plLayer so that the dredged-area pass does not overwrite the layer plt_DrawLayer
// is working on.
LayerInfo plDrgLayer;  // the layer of the dredged-area pass

bool In(uint8_t code, int a, int b) { return code >= a && code <= b; }

PlLayerPosition Position(const MapContext *map) { return {map->cursor.position, map->layerCursor, map->layerNumber}; }

// The three values belong together; restoring only some would leave the reader between two layers.
void SetPosition(MapContext *map, const PlLayerPosition &p)
{
  map->cursor.position = p.cursor;
  map->layerCursor = p.layerAddress;
  map->layerNumber = p.layerNumber;
}

// The values of an enumerated or list attribute (at most 15).
int Values(const AttributeInfo &a, uint32_t out[15])
{
  // For a list, value holds the number of entries and the content bytes hold the entries; a list
  // of 20 yields its first 15.
  if (a.kind == CH2_KIND_ENUM_LIST) {
    const int n = a.value < 15 ? static_cast<int>(a.value) : 15;
    for (int i = 0; i < n; ++i) out[i] = a.content.bytes[i];
    return n;
  }
  if (a.kind == CH2_KIND_REAL) {
    // The fraction is dropped, so 3.7 counts as 3.
    out[0] = static_cast<uint32_t>(a.real);
    return 1;
  }
  out[0] = a.value;
  return 1;
}

}  // namespace

QMX_Status plt_InitWL(PlChartArea *window, int32_t windowType, void *screen, int32_t firstFontSlot, int32_t displayType)
{
  plChartLayoutWin = window;
  plChartWinType = windowType;
  plscrfull = screen;
  plLcdType = displayType;
  int32_t (*const fonts[6])(FontDescriptor *) = {fnt_INIT_Ostrandis06x09,       fnt_INIT_Ostrandis06x11,
                                                 fnt_INIT_Ostrandis09x15,       fnt_INIT_Ostrandis12x17_OldEy,
                                                 fnt_INIT_Ostrandis12x21_OldEy, fnt_INIT_Ostrandis18x29_OldEy};
  // Runs parallel to fonts: entry i receives the slot of font i, so both arrays must keep the same
  // order.
  int32_t *const slots[6] = {&iFont06x09Idx, &iFont06x11Idx, &iFont09x15Idx,
                             &iFont12x17Idx, &iFont12x21Idx, &iFont18x29Idx};
  for (int i = 0; i < 6; ++i) {
    fonts[i](&pltFontDesc[i]);
    // The index variable is set only after the font is accepted; on a fatal status it keeps its
    // former value, and the later fonts are not registered.
    const QMX_Status status = gr_AddFont(&pltFontDesc[i], firstFontSlot + i);
    if (qmx_IsFatal(status)) return status;
    *slots[i] = firstFontSlot + i;
  }
  for (int32_t slot = 50; slot <= 69; ++slot) gr_SetBmpColorDepth(slot, 4);
  return pl_RegisterAreaPatterns();
}

QMX_Status plt_SetLayerOnOff(MapContext *map, int32_t mode, const int32_t userGroups[PL_GROUPS])
{
  pltChartDetails = mode;
  // Full detail leaves the switches alone, because pl_ProcessUserChartDetail does not read them
  // then. userGroups is read only for a mode that is neither full nor basic.
  if (mode != PL_DETAIL_FULL)
    std::memcpy(pltGroupOn, mode == PL_DETAIL_BASIC ? StdGroupOn : userGroups, sizeof pltGroupOn);
  // Basic detail restricts whole layers. A user selection keeps all layers on and leaves the
  // choice to the test of each feature.
  if (mode == PL_DETAIL_BASIC) {
    ch2_SetAllLayersOff(map);
    for (uint8_t code : pltBasicLayers) ch2_SetLayerOn(map, code);
  } else {
    ch2_SetAllLayersOn(map);
  }
  return QMX_SUCCESS;
}

// Changes the standard set only; pltGroupOn takes it over at the next plt_SetLayerOnOff with basic
// detail. Group 4 decides on contours of depth 0.
void pl_SetDryingLinesOn(void) { StdGroupOn[4] = 1; }

uint32_t pl_AreaFeatureFilter(const MapContext *map)
{
  // With zmax 3, a zoomShift of 2 filters by view alone, and 3 adds the zoom filter.
  return map->zoomShift >= map->header.zmax ? (CH2_FILTER_VIEW | CH2_FILTER_ZOOM) : CH2_FILTER_VIEW;
}

void plt_InitLayerProgress(const MapContext *map, PlLayerProgress *progress)
{
  progress->lastCode = 0;
  // The first layer call reads from the map's first layer record.
  progress->before = {map->cursor.position, map->header.firstLayer, 0};
  // Starts out equal to before, so it holds a usable position even if the pause after layer 62
  // never comes.
  progress->afterLand = progress->before;
  progress->linesStarted = progress->landDone = progress->photoPoint = 0;
}

QMX_Status plt_DrawLayer(MapContext *map, void *resources, const PltConstDB *settings, int first, PlLayerStep *step,
                         PlLayerProgress *progress)
{
  step->pause = 0;
  if (first) progress->before = {map->cursor.position, map->header.firstLayer, 0};
  const QMX_Status read = ch2_GetLayer(map, &plLayer, first);
  if (qmx_IsFatal(read)) return read;
  // Any other status that is not success means the layers are exhausted.
  if (read != QMX_SUCCESS) return CH2_NO_MORE_LAYERS;
  const uint8_t code = plLayer.code;
  const uint8_t type = ch2_GetLayerTypeFromLayerCode(code);

  // Pause points: the drawing task shows the picture so far there and may
  // put aerial photos and depth contours under what follows.
  auto pauseBefore = [&](uint8_t recorded) {
    // The recorded type also keeps the pause from repeating: once it says line, the same line
    // layer passes the test when it is read again.
    step->recordedType = recorded;
    step->pause = 1;
    SetPosition(map, progress->before);  // the next call reads this layer again
    return QMX_SUCCESS;
  };
  if (settings->photoMode == 2) {
    // Pauses once, at the first layer after code 62; landDone lets that layer through on the next
    // call. Clearing photoPoint allows a pause after code 38 again.
    if (code != 62 && progress->lastCode == 62 && !progress->landDone) {
      progress->landDone = 1;
      progress->photoPoint = 0;
      progress->afterLand = Position(map);
      return pauseBefore(type);
    }
    // lastCode is still 38 when the layer is read again, so photoPoint is what prevents an endless
    // pause.
    if (code != 38 && progress->lastCode == 38 && !progress->photoPoint) {
      progress->photoPoint = 1;
      return pauseBefore(type);
    }
    if (type == CH2_PRIM_LINE && step->recordedType != CH2_PRIM_LINE) {
      progress->linesStarted = 1;
      return pauseBefore(CH2_PRIM_LINE);
    }
    progress->lastCode = code;
  } else if (type == CH2_PRIM_LINE && step->recordedType != CH2_PRIM_LINE) {
    progress->photoPoint = 1;
    return pauseBefore(CH2_PRIM_LINE);
  }
  // Moved on only after the pause tests, because pauseBefore needs the position ahead of the layer
  // it puts back.
  progress->before = Position(map);

  // Codes 52-55 and 76-79 are passed over here even when their layers are on.
  if (In(code, 52, 55) || In(code, 76, 79) || !ch2_IsLayerOn(map, code)) {
    // Recording the type matters for the line pause: after a skipped area or point layer, the next
    // line layer pauses again.
    step->recordedType = type;
    progress->lastCode = code;
    progress->before = Position(map);
    return QMX_SUCCESS;
  }
  switch (type) {
  case CH2_PRIM_AREA: return plt_DrawAreaLayer(settings, map, &plLayer, &step->dredged);
  case CH2_PRIM_LINE: return plt_DrawLineLayer(settings, map, &plLayer);
  case CH2_PRIM_POINT:
    return plt_DrawPointLayer(settings, map, static_cast<const ResourceContext *>(resources), &plLayer);
  default: return QMX_SUCCESS;
  }
}

// Handles one layer per call and strokes only the outlines of its kDRGARE features. A layer that
// is not an area layer returns success at once; *endFlag is written only when no further layer can
// be read.
QMX_Status plt_DrawDrgArea(MapContext *map, const PltConstDB *settings, int first, int32_t *endFlag)
{
  GrContext *gc = plu_GetChartAreaGC();
  const QMX_Status read = ch2_GetLayer(map, &plDrgLayer, first);
  if (read != QMX_SUCCESS) {
    *endFlag = 1;
    return qmx_IsFatal(read) ? read : CH2_NO_MORE_LAYERS;
  }
  if (ch2_GetLayerTypeFromLayerCode(plDrgLayer.code) != CH2_PRIM_AREA) return QMX_SUCCESS;
  const uint32_t filter = pl_AreaFeatureFilter(map);
  FeatureInfo feature;
  // Static, so the buffer takes no stack, but two calls must not overlap. Word 0 is the count, and
  // the coordinates follow it.
  static int32_t batch[1 + CH2_BATCH_WORDS];
  for (;;) {
    QMX_Status status = ch2_GetFeature(map, &plDrgLayer, &feature, filter);
    // This is also the normal way out: the status that ends the feature list goes back to the
    // caller with *endFlag untouched.
    if (status != QMX_SUCCESS) return status;
    if (feature.objectClass != kDRGARE) continue;
    AreaParams params;
    pl_BuildAreaParams(&plDrgLayer, settings, &params);
    AreaStyle style;
    status = pl_ProcessAreaData(map, &feature, &params, &style, settings->photoDrawn);
    if (qmx_IsFatal(status)) return status;
    // Starts empty for each feature and carries the reader's progress from one batch to the next.
    VectorState v{};
    // The guard bounds the loop should the reader never report an end.
    for (int guard = 0; guard < 1000000; ++guard) {
      status = ch2_GetVector(map, &plDrgLayer, &feature, &v, batch);
      if (qmx_IsFatal(status)) return status;
      // The count is in words, two to a point: 10 words are 5 points.
      const int32_t n = batch[0] / 2;
      if (n > 0) {
        // Transforms the batch in place, so it must run once per batch and before the loop that
        // may stroke the same points several times.
        pl_ManageVectorialData(settings->rotation, batch + 1, n, 1);
        if (!v.noOutline && gc)
          for (int i = 0; i < style.outlineCount; ++i) {
            pl_PrepareWLForDrawingLines(&style.outline[i]);
            status = plu_DrawLineBuffer(batch, nullptr);
            // Reset before the status test, so a failed stroke does not leave its line settings in
            // the context.
            plu_ResetWL(gc);
            if (qmx_IsFatal(status)) return status;
          }
      }
      if (plDrgLayer.iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
    }
  }
}

// The layer code is tested first and the first matching branch wins, so the order of the branches
// matters. Object classes at the end of the chain count only for codes no earlier range has taken:
// a kWRECKS object in layer 97 follows group 1 whatever its depth. On a fatal status *visible is
// not written.
QMX_Status pl_ProcessUserChartDetail(MapContext *map, FeatureInfo *feature, uint8_t layerCode, int32_t *visible)
{
  if (pltChartDetails == PL_DETAIL_FULL) {
    *visible = 1;
    return QMX_SUCCESS;
  }
  const int32_t *g = pltGroupOn;
  const uint8_t c = layerCode, cls = feature->objectClass;
  // Group 24 is the fallback, also inside branches that assign a value for certain classes only.
  int32_t v = g[24];
  AttributeInfo a;
  uint32_t values[15];
  if (c == 16 || In(c, 136, 138)) {
    v = 1;
  } else if (c == 140) {
    v = g[0];
  } else if (In(c, 96, 98) || In(c, 144, 146)) {
    v = g[1];
  } else if (In(c, 173, 174)) {
    if (cls == kRIVERS || cls == kCANALS) v = g[2];
  } else if (In(c, 181, 182)) {
    v = g[3];
  } else if (In(c, 148, 150)) {
    v = cls == kFAIRWY ? g[3] : cls == kRCRTCL ? g[10] : cls == kNAVLNE ? g[24] : g[9];
  } else if (In(c, 37, 38)) {
    v = 1;
    if (cls == kDEPCNT) {
      // A contour without a readable kVALDCO is hidden, whatever the status. Depth 0 follows group
      // 4; any other depth, such as 5.0, stays visible.
      const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, kVALDCO);
      if (s != QMX_SUCCESS)
        v = 0;
      else if (a.kind == CH2_KIND_REAL && a.real == 0.0)
        v = g[4];
    }
  } else if (In(c, 60, 62)) {
    v = cls == kCOALNE ? g[5] : 1;
  } else if (In(c, 100, 102)) {
    v = g[6];
  } else if (In(c, 25, 26)) {
    v = cls == kCBLSUB ? g[23] : g[6];
  } else if (In(c, 32, 34)) {
    if (cls == kBRIDGE || cls == kPYLONS) v = g[6];
  } else if (In(c, 88, 90)) {
    v = g[7];
  } else if (c == 20 || c == 22) {
    v = g[11];
  } else if (In(c, 12, 14)) {
    // Group 13 by default; a kACHARE object whose kRESTRN values include 1 goes to group 14, so a
    // list of 3 and 1 does.
    v = g[13];
    if (cls == kACHARE) {
      const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, kRESTRN);
      if (qmx_IsFatal(s)) return s;
      if (s == QMX_SUCCESS) {
        const int n = Values(a, values);
        for (int i = 0; i < n; ++i)
          if (values[i] == 1) v = g[14];
      }
    }
  } else if (c == 117 || c == 118 || c == 157 || c == 158 || c == 168 || c == 170) {
    v = g[15];
  } else if (c == 80 || c == 82) {
    v = g[17];
  } else if (In(c, 9, 10)) {
    if (cls == kADMARE) v = g[18];
  } else if (In(c, 84, 86)) {
    v = g[19];
  } else if (In(c, 64, 66)) {
    v = g[20];
  } else if (cls == kFLODOC || cls == kHULKES || cls == kPONTON) {
    v = 1;
  } else if (cls == kMARCUL || cls == kOBSTRN || cls == kUWTROC || cls == kWRECKS) {
    // Without a readable sounding the object stays with group 24.
    const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, kVALSOU);
    if (qmx_IsFatal(s)) return s;
    if (s == QMX_SUCCESS) {
      // The depth may be stored as a real or an integer; both are compared as doubles.
      const double depth = a.kind == CH2_KIND_REAL ? a.real : static_cast<double>(a.value);
      // The limit is inclusive: 50.0 follows group 1, 50.1 stays with group 24.
      if (depth <= 50.0) v = g[1];
    }
  } else if (cls == kKRMIIO) {
    // Without a readable service category the object stays with group 24.
    const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, kCATSER);
    if (qmx_IsFatal(s)) return s;
    if (s == QMX_SUCCESS) {
      static const uint32_t kServices[] = {1, 2, 3, 8, 9, 10, 11, 13, 21, 22, 25, 26, 41, 53};
      const int n = Values(a, values);
      // The last matching value decides: the list 1, 23 ends with group 22, while 23, 1 ends with
      // group 21. Values matching neither test change nothing.
      for (int i = 0; i < n; ++i) {
        for (uint32_t k : kServices)
          if (values[i] == k) v = g[21];
        if (values[i] == 23 || values[i] == 24) v = g[22];
      }
    }
  }
  *visible = v;
  return QMX_SUCCESS;
}
