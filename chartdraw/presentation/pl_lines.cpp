// Line symbolisation.
#include "chartdraw/presentation/pl_lines.h"

#include <cmath>

#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_vector.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/plu_utils.h"

namespace {

enum : uint8_t {
  kCBLOHD = 25,
  kCBLSUB = 26,
  kCONVYR = 30,
  kDEPARE = 41,
  kDEPCNT = 42,
  kNAVLNE = 95,
  kPIPOHD = 103,
  kPONTON = 105,
  kRECTRC = 119,
  kSLCONS = 131,
  kROAEDG = 208,
};
enum : uint16_t { kCATTRK = 65, kVALDCO = 138, kCATROA = 158 };

// plt_DrawLineLayer returns on this pattern before it reads a feature, so the colour and pen given
// here never reach a stroke.
constexpr LineDrawEntry kNone = {0xF800, PL_NO_LINES, 1};

}  // namespace

// By layer group (layer code >> 2).
LineDrawEntry LineDrawData[PL_LINE_GROUPS] = {
    kNone,          kNone,          {0xF81F, 0, 1}, {0x07E0, 0, 1},                              // 0-3
    kNone,          {0x0000, 0, 1}, {0xF800, 4, 1}, {0xF800, 0, 1},                              // 4-7
    {0x8412, 0, 1}, {0x8412, 0, 1}, {0xF81F, 0, 1}, {0xF81F, 3, 1},                              // 8-11
    {0xF800, 4, 1}, kNone,          {0x0041, 0, 1}, {0x0000, 0, 1},                              // 12-15
    {0x8412, 0, 1}, {0xF81F, 0, 1}, {0xF81F, 0, 1}, kNone,                                       // 16-19
    {0xF800, 0, 1}, {0x0000, 2, 1}, {0x0000, 0, 1}, {0x0000, 2, 1},                              // 20-23
    {0x0000, 0, 1}, {0x0000, 4, 1}, {0x8412, 0, 1}, {0x0000, 4, 1},                              // 24-27
    {0xDEDB, 0, 1}, {0xF800, 0, 1}, {0x0000, 0, 1}, {0x0000, 2, 1},                              // 28-31
    {0xF81F, 0, 1}, {0x8412, 0, 1}, {0x8412, 0, 1}, kNone,                                       // 32-35
    {0xF81F, 0, 1}, {0xF81F, 0, 1}, {0x0000, 0, 1}, {0x0000, 4, 1},                              // 36-39
    {0x0000, 0, 1}, {0x07E0, 0, 1}, {0xF800, 0, 1}, {0x001F, 0, 1},                              // 40-43
    {0x0000, 4, 1}, kNone,          kNone,          kNone,                                       // 44-47
    kNone,          kNone,          kNone,          kNone,          kNone, kNone, kNone, kNone,  // 48-55
    kNone,          kNone,          kNone,          kNone,          kNone, kNone, kNone, kNone,  // 56-63
};

namespace {

// Matches whole layer codes, not groups: 37 falls in group 9 (37 >> 2), but 36 of the same group
// keeps its table colour in the dark scheme.
bool DarkWhite(uint8_t code)
{
  switch (code) {
  case 37:
  case 61:
  case 85:
  case 93:
  case 97:
  case 101:
  case 137:
  case 157:
  case 161: return true;
  default: return false;
  }
}

void Stroke(LineStyle *style, uint16_t colour, uint8_t pattern, int32_t pen)
{
  // Strokes beyond the array's 10 places are dropped without a status. The count must be zeroed
  // before the first call, as pl_ProcessLineData does.
  if (style->count >= PL_LINE_STROKES) return;
  style->stroke[style->count++] = {colour, pattern, static_cast<uint8_t>(pen), 0, 0};
}

// An enumerated value; 0 when absent. Fatal statuses are passed back.
QMX_Status Enum(MapContext *map, FeatureInfo *feature, uint16_t code, uint32_t *value)
{
  AttributeInfo a;
  // For a list, a.value is tested as its length and the first byte is the result, so an empty list
  // gives 0 just like an absent attribute.
  const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, code);
  *value = s == QMX_SUCCESS ? (a.kind == CH2_KIND_ENUM_LIST ? (a.value ? a.content.bytes[0] : 0) : a.value) : 0;
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// VALDCO in metres, feet or fathoms as the chart stores it.
QMX_Status DepthContour(MapContext *map, FeatureInfo *feature, const LineParams *p, LineStyle *style)
{
  AttributeInfo a;
  const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, kVALDCO);
  if (qmx_IsFatal(s)) return s;
  // Without a VALDCO the feature gets no stroke but still counts as a success, so the layer loop
  // simply moves on.
  if (s != QMX_SUCCESS) return QMX_SUCCESS;
  const double value = a.kind == CH2_KIND_REAL ? a.real : static_cast<double>(a.value);
  if (p->depthContour != 255) {
    int32_t setting = p->depthContour;
    const int32_t unit =
        a.unit == CH2_UNIT_FEET || a.unit == CH2_UNIT_FATHOMS ? int32_t{a.unit} : int32_t{CH2_UNIT_METRES};
    // The setting is in display units and the contour in the chart's, so the setting is converted
    // in place before the two are compared. A unit other than feet or fathoms counts as metres.
    pl_ConvertDepthValue(&setting, unit, p->depthUnit);
    // The contour is rounded to a whole number first: with a setting of 10, 10.4 becomes 10 and is
    // drawn, while 10.5 becomes 11 and is left out.
    if (static_cast<int64_t>(value + 0.5) > setting) return QMX_SUCCESS;
  }
  const uint16_t colour = p->displayMode == 2 ? 0xFFFF : p->photoMode == 3 ? 0xE380 : 0x8412;
  Stroke(style, colour, 0, 1);
  return QMX_SUCCESS;
}

}  // namespace

// Object class rules come first; the layer group's table entry serves only classes without one. A
// fatal status can come back with strokes already in the style, so test the status before using
// them.
QMX_Status pl_ProcessLineData(MapContext *map, FeatureInfo *feature, const LineParams *params, LineStyle *style)
{
  // plt_DrawLineLayer passes an uninitialised style, and Stroke appends at this count.
  style->count = 0;
  uint32_t v = 0;
  QMX_Status s = QMX_SUCCESS;
  switch (feature->objectClass) {
  case kCBLOHD:
  case kCONVYR: Stroke(style, 0xF800, 0, 1); break;
  case kCBLSUB: Stroke(style, 0xF800, 15, 1); break;
  case kDEPARE:
  case kDEPCNT: return DepthContour(map, feature, params, style);
  case kNAVLNE: Stroke(style, 0x0000, 3, 1); break;
  case kPIPOHD: Stroke(style, params->displayMode == 2 ? 0xFFFF : 0x0000, 0, 1); break;
  case kPONTON:
  case kSLCONS: Stroke(style, plt_GetAreaLayerColor(62), 0, 1); break;
  case kRECTRC:
    s = Enum(map, feature, kCATTRK, &v);
    // An absent CATTRK reads as 0 and so takes pattern 4, like every value but 1.
    Stroke(style, 0x0000, v == 1 ? 0 : 4, 1);
    break;
  case kROAEDG:
    s = Enum(map, feature, kCATROA, &v);
    switch (v) {
    // The larger pen goes first; in the reverse order it would cover the pen 1 stroke.
    case 1: Stroke(style, 0x000E, 0, 3), Stroke(style, 0xFFFF, 0, 1); break;
    case 2: Stroke(style, 0xF800, 0, 3), Stroke(style, 0xFFE0, 0, 1); break;
    case 3: Stroke(style, 0x0000, 0, 2), Stroke(style, 0xF800, 0, 1); break;
    case 5: Stroke(style, 0x0000, 0, 2), Stroke(style, 0xFFFF, 0, 1); break;
    default: Stroke(style, 0x0000, 0, 1); break;
    }
    break;
  default: {
    const LineDrawEntry &e = LineDrawData[plu_GetIndex(params->layerCode)];
    if (e.pattern == PL_NO_LINES) break;
    const uint16_t colour = params->displayMode == 2 && DarkWhite(params->layerCode) ? 0xFFFF : e.colour;
    Stroke(style, colour, e.pattern, e.pen);
    break;
  }
  }
  return s;
}

QMX_Status plt_SetLineLayerColor(uint8_t layerCode, uint16_t colour)
{
  // Code 56 is group 14 (56 >> 2). The table is shared, so the colour holds for all later drawing
  // of that group.
  if (layerCode == 56) LineDrawData[14].colour = colour;
  return QMX_SUCCESS;
}

QMX_Status plt_DrawLineLayer(const PltConstDB *settings, MapContext *map, LayerInfo *layer)
{
  // This test precedes the object class rules, so in such a group even a class with its own rule
  // is not drawn.
  if (LineDrawData[plu_GetIndex(layer->code)].pattern == PL_NO_LINES) return QMX_SUCCESS;
  const int32_t scale = settings->largeSymbols == PL_LARGE_SYMBOLS_ON ? 2 : 1;
  const LineParams params = {layer->code, settings->photoMode, settings->depthContour, settings->depthUnit,
                             settings->displayMode};
  const uint32_t filter = pl_AreaFeatureFilter(map);
  // The feature's box is upright and bounds the line only while the chart is unrotated; beyond an
  // angle of 0.01 the lines are drawn without a clip.
  const bool straight = settings->rotation == nullptr || std::fabs(settings->rotation->angle) <= 0.01;
  GrContext *gc = plu_GetChartAreaGC();
  // Word 0 holds the number of coordinate words and the x, y pairs follow, hence n = batch[0] / 2
  // below. One static buffer serves all calls, so they must not overlap.
  static int32_t batch[1 + CH2_BATCH_WORDS];
  FeatureInfo feature;
  for (;;) {
    QMX_Status s = ch2_GetFeature(map, layer, &feature, filter);
    if (s != QMX_SUCCESS) return s;
    LineStyle style;
    s = pl_ProcessLineData(map, &feature, &params, &style);
    if (qmx_IsFatal(s)) return s;
    if (pltChartDetails != PL_DETAIL_FULL) {
      int32_t visible = 1;
      s = pl_ProcessUserChartDetail(map, &feature, layer->code, &visible);
      if (qmx_IsFatal(s)) return s;
      if (!visible) continue;
    }
    // Without a graphics context the loop still reads every feature, so the caller gets the usual
    // end status.
    if (style.count == 0 || gc == nullptr) continue;
    int32_t bx1 = feature.boxX1, by1 = feature.boxY1, bx2 = feature.boxX2, by2 = feature.boxY2;
    pl_PlaceBox(&bx1, &by1, &bx2, &by2);
    const PluRect box = {bx1 * scale, by1 * scale, bx2 * scale, by2 * scale};
    const PluRect *clip = straight ? &box : nullptr;
    // The read position starts afresh for each feature and is carried from batch to batch.
    VectorState v{};
    // The bound ends a feature whose vectors never report completion; the outer loop then takes
    // the next one.
    for (int guard = 0; guard < 1000000; ++guard) {
      s = ch2_GetVector(map, layer, &feature, &v, batch);
      if (qmx_IsFatal(s)) return s;
      const int32_t n = batch[0] / 2;
      if (n > 0) {
        // The coordinates are changed in place, so this must run once per batch, before the
        // strokes that share them.
        pl_ManageVectorialData(settings->rotation, batch + 1, n, 1);
        for (int i = 0; i < style.count; ++i) {
          pl_PrepareWLForDrawingLines(&style.stroke[i]);
          const QMX_Status d = plu_DrawLineBuffer(batch, clip);
          // The reset comes before the status test, so a fatal draw also leaves the context
          // restored.
          plu_ResetWL(gc);
          if (qmx_IsFatal(d)) return d;
        }
      }
      if (layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
    }
  }
}
