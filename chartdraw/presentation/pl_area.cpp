// Area symbolisation: styles of area features and the drawing of area layers.
#include "chartdraw/presentation/pl_area.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "chart/records/ch2_text.h"
#include "chart/records/ch2_vector.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/plu_utils.h"

namespace {

// Turns the area features of one chart layer into fill and outline styles and draws them through a
// polygon filler. plt_DrawAreaLayer reads features one by one, has pl_ProcessAreaData work out a
// style from the layer group's default and the feature's class and attributes, then feeds the
// placed polygons to a RingFiller. Fills are drawn before the outlines, which wait in
// plPolygonLineData meanwhile. AreaData can change at run time, and the outline store and the
// vector batch are shared statics, so two layers must not be drawn at the same time.
enum : uint8_t {
  kBRIDGE = 17,
  kDRGARE = 46,
  kFSHFAC = 59,
  kLNDRGN = 77,
  kOBSTRN = 96,
  kPONTON = 105,
  kRESARE = 120,
  kSBDARE = 126,
  kSLCONS = 131,
  kSPLARE = 137,
  kTSEZNE = 146,
};
enum : uint16_t {
  kCATACH = 7,
  kCATFIF = 24,
  kCATLND = 37,
  kCATMPA = 40,
  kCATOBS = 42,
  kCATREA = 52,
  kINFORM = 98,
  kNATSUR = 108,
  kRESTRN = 120,
};
// Colours are 16-bit with 5 bits red, 6 green and 5 blue: 0xF81F has every red and blue bit set
// and no green.
constexpr uint16_t kMagenta = 0xF81F, kRed = 0xF800, kWhite = 0xFFFF, kBlack = 0x0000;

}  // namespace

// Per layer group: kind, BorderData index, AreaData index.
const AreaDrawEntry AreaDrawData[64] = {
    {1, -1, -1}, {1, -1, -1}, {3, 0, -1},  {2, 1, 0},   {1, -1, -1}, {4, -1, 1},  {3, 2, -1},  {1, -1, -1},
    {4, -1, 2},  {4, -1, 3},  {4, -1, 4},  {4, -1, 5},  {3, 3, -1},  {1, -1, -1}, {4, -1, 6},  {4, -1, 7},
    {4, -1, 8},  {4, -1, 9},  {4, -1, 10}, {1, -1, -1}, {3, 4, -1},  {3, 5, -1},  {1, -1, -1}, {3, 6, -1},
    {3, 7, -1},  {3, 8, -1},  {4, -1, 11}, {1, -1, -1}, {1, -1, -1}, {3, 9, -1},  {1, -1, -1}, {3, 10, -1},
    {3, 11, -1}, {4, -1, 12}, {4, -1, 13}, {1, -1, -1}, {3, 12, -1}, {3, 13, -1}, {1, -1, -1}, {2, 14, 16},
    {3, 15, -1}, {4, -1, 14}, {3, 16, -1}, {4, -1, 15}, {3, 17, -1}, {3, 18, -1}, {1, -1, -1}, {1, -1, -1},
    {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1},
    {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1}, {1, -1, -1},
};

// Not const: plt_SetAreaLayerColor rewrites entry 7. AreaDrawData refers to these entries by
// position, so inserting or reordering rows changes the look of other layers.
AreaDataEntry AreaData[17] = {
    {0xF81F, 3, 0, {}},  {0x0000, 1, 99, {}}, {0x8412, 1, 99, {}}, {0xFFFF, 1, 99, {}}, {0xF81F, 1, 0, {}},
    {0xF81F, 1, 0, {}},  {0x001F, 1, 99, {}}, {0x0860, 1, 99, {}}, {0x8412, 1, 0, {}},  {0xF81F, 1, 99, {}},
    {0xF81F, 1, 0, {}},  {0x8412, 1, 99, {}}, {0x8412, 1, 99, {}}, {0x8412, 1, 99, {}}, {0x07E0, 1, 99, {}},
    {0x001F, 1, 99, {}}, {0xFFFF, 1, 99, {}},
};

const BorderDataEntry BorderData[19] = {
    {0xF81F, 0, 0, 1, {}}, {0x07E0, 4, 0, 1, {}}, {0xF800, 15, 0, 1, {}}, {0x0000, 4, 0, 1, {}}, {0xF800, 4, 0, 1, {}},
    {0x0000, 2, 0, 1, {}}, {0x0000, 2, 0, 1, {}}, {0x0000, 4, 0, 1, {}},  {0x0000, 4, 0, 1, {}}, {0xF800, 4, 0, 1, {}},
    {0x0000, 2, 0, 1, {}}, {0xF81F, 4, 0, 1, {}}, {0xF81F, 4, 0, 1, {}},  {0xF81F, 0, 0, 1, {}}, {0x0000, 4, 0, 1, {}},
    {0x0000, 4, 0, 1, {}}, {0xF800, 4, 0, 1, {}}, {0x0000, 4, 0, 1, {}},  {0xF81F, 4, 0, 1, {}},
};

// Polyline k takes the words from start[k] up to start[k + 1], as x, y pairs. The contents belong
// to one feature and are reset for the next.
PlPolygonLineData plPolygonLineData;

namespace {

// Read from the table on each call, so bridges, pontoons and shoreline constructions follow a land
// colour set later.
uint16_t LandColour() { return static_cast<uint16_t>(AreaData[7].colour); }
bool Given(int32_t depth) { return depth < PL_DEPTH_NONE; }

// Fills are drawn in the order they are added, so a later one lies over the earlier ones.
void AddFill(AreaStyle *s, uint16_t colour, uint8_t type, uint8_t index)
{
  if (s->fillCount >= PL_AREA_STYLES) return;  // more than ten are dropped
  s->fill[s->fillCount++] = {colour, type, index};
}

// Replaces whatever outline the layer group gave; the style is left with exactly one, of pen size
// 1.
void SetOutline(AreaStyle *s, uint16_t colour, uint8_t pattern)
{
  s->outlineCount = 1;
  s->outline[0] = {colour, pattern, 1, 0, 0};
}

// The values of an attribute: its list (first 15), or its single value.
// 0: absent or without a value; a fatal status of the reader in *status.
int Values(MapContext *map, FeatureInfo *f, uint16_t code, uint32_t out[15], QMX_Status *status)
{
  AttributeInfo a;
  *status = ch2_GetSpecificAttribute(map, f, &a, code);
  // An absent attribute also ends here with 0, its status left in *status. Callers therefore test
  // qmx_IsFatal and not for success, or a feature without the attribute would stop the layer.
  if (*status != QMX_SUCCESS) return 0;
  if (a.kind == CH2_KIND_ENUM_LIST) {
    const int n = a.value < 15 ? static_cast<int>(a.value) : 15;
    for (int i = 0; i < n; ++i) out[i] = a.content.bytes[i];
    return n;
  }
  // A real value loses its fraction: 2.9 becomes 2.
  out[0] = a.kind == CH2_KIND_REAL ? static_cast<uint32_t>(a.real) : a.value;
  return 1;
}

// Appends a type-3 magenta fill for each listed value with a pattern.
QMX_Status CategoryFills(MapContext *map, FeatureInfo *f, uint16_t code, AreaStyle *s, const uint8_t (*table)[2],
                         int rows)
{
  uint32_t v[15];
  QMX_Status status;
  const int n = Values(map, f, code, v, &status);
  if (qmx_IsFatal(status)) return status;
  // Each listed value adds its own fill, so two values with the same pattern add it twice: CATREA
  // 4 and 5 both give pattern 9 and use two of the ten places.
  for (int i = 0; i < n; ++i)
    for (int r = 0; r < rows; ++r)
      if (v[i] == table[r][0]) AddFill(s, kMagenta, 3, table[r][1]);
  return QMX_SUCCESS;
}

// The chart-unit step of a display-unit safety contour, x 10.
int32_t SafetyInChartUnit(int32_t step, const AreaParams *p)
{
  // The factor of ten comes after the conversion, so the result is a whole number of chart units
  // in tenths, comparable with minDepth.
  int32_t v = step;
  pl_ConvertDepthValue(&v, p->chartUnit, p->displayUnit);
  return v * 10;
}

// Fill 0 of a depth band (layer 38).
void DepthColour(const AreaParams *p, FeatureInfo *f, AreaStyle *s, int32_t photoDrawn)
{
  const int32_t d1 = p->minDepth, d2 = p->maxDepth;
  uint16_t colour = s->fill[0].colour;
  // A band whose deepest limit is zero or less dries, whatever the safety contour is. With no
  // contour set, every other band keeps its default colour.
  if (d2 <= 0) {
    colour = drch_DryingColour();
  } else if (p->safetyContour != 0) {
    int32_t safety = p->safetyContour * 10;
    if (Given(d1)) safety = SafetyInChartUnit(p->safetyContour, p);
    // The shallow limit decides: a band counts as deep only if all of it lies at or beyond the
    // contour. An unknown limit or a band starting at 0 is taken as shallow; the rest are graded
    // by depth.
    if (Given(d1) && d1 >= safety) {
      // deep water keeps the default
    } else if (!Given(d1) || !Given(d2) || d1 == 0) {
      colour = drch_ShallowColour();
    } else {
      // Tenths become whole units, then whole metres. On a chart in feet, minDepth 330 gives 33
      // feet, and 33 / 3.28 is cut to 10 metres.
      double m = std::trunc(d1 / 10.0);
      if (p->chartUnit == 3)
        m = std::trunc(m / 3.280839895);
      else if (p->chartUnit == 4)
        m = std::trunc(m / 0.54701999);
      colour = pl_GetDepthAreaColor(static_cast<int32_t>(m));
    }
  }
  if (s->fillCount == 0) s->fillCount = 1;
  s->fill[0].colour = colour;
  // White is tested after the colour is chosen, so this covers the default deep-water colour too.
  // Without a photo the fill is dropped; otherwise the dark scheme turns it black.
  if (colour == kWhite) {
    if (p->photoMode == 1)
      s->fillCount = 0;
    else if (p->displayMode == 2)
      s->fill[0].colour = kBlack;
  }
  // With a photo under the land, shallow bands are left open over it.
  if (photoDrawn == 1 && p->photoMode == 2 && f->objectClass != kDRGARE) {
    // Caps in tenths of the display unit: 5 metres, 18 feet, 2 fathoms. A contour of 10 metres
    // gives 100, cut to 50, so on a metre chart a band from 3 metres (30) is left open and one
    // from 5 metres (50) stays filled.
    static const int32_t kCap[3] = {50, 180, 20};
    const int32_t unit = (p->displayUnit >= 1 && p->displayUnit <= 3) ? p->displayUnit - 1 : 0;
    int32_t limit = p->safetyContour * 10;
    if (limit > kCap[unit]) limit = kCap[unit];
    if (d2 <= 0) {
      s->fillCount = 0;
    } else if (limit != 0) {
      if (Given(d1)) limit = SafetyInChartUnit(limit / 10, p);
      // Only a band with both limits given and its shallow one at or beyond the limit keeps its
      // fill; an unknown depth counts as shallow.
      if (!(Given(d1) && Given(d2) && d1 >= limit)) s->fillCount = 0;
    }
  }
}

// The text of an INFORM value: held in the value, or a text of the chart
// by its identifier (in the chart's first language). Empty when the text
// cannot be read.
std::string InformText(const MapContext *map, const AttributeInfo &a)
{
  if (a.kind == CH2_KIND_STRING) return reinterpret_cast<const char *>(a.content.bytes);
  if (a.kind != CH2_KIND_TEXT_ID) return {};
  // Static, but loaded again on each call, so the languages belong to the chart of this map and
  // not to the one asked before.
  static ResourceContext rc;
  uint32_t count = 0;
  if (ch2_LoadLanguageDirectory(map->header.chart, &rc, &count) != QMX_SUCCESS || count == 0) return {};
  char text[256];
  uint32_t length = sizeof text - 1;
  if (GetResourceTextFromLanguage(map->header.chart, a.value, &rc.languages[0], text, &length) != QMX_SUCCESS)
    return {};
  // The string is built from the reported length, held to 255 so that it cannot run past the
  // buffer.
  return std::string(text, length < sizeof text ? length : sizeof text - 1);
}

}  // namespace

// Blends from the shallow colour to the light depth colour on a logarithmic scale, so the colour
// changes fastest in shallow water. Up to 1 metre gives the shallow colour, which also keeps zero
// and negative depths out of the logarithm; from 20 metres on the light colour is reached. At 5
// metres t is ln 5 / ln 20, about 0.54.
uint16_t pl_GetDepthAreaColor(int32_t metres)
{
  const uint16_t cyan = drch_ShallowColour(), light = drch_LightDepthColour();
  if (metres <= 1) return cyan;
  double t = std::log(static_cast<double>(metres)) / std::log(20.0);
  if (t > 1.0) t = 1.0;
  // Each channel is blended by itself, since arithmetic on the packed value would carry bits from
  // one colour into the next.
  auto channel = [&](int shift, int bits) {
    const int32_t mask = (1 << bits) - 1;
    const int32_t a = (cyan >> shift) & mask, b = (light >> shift) & mask;
    return static_cast<uint16_t>(((a + static_cast<int32_t>(t * (b - a))) & mask) << shift);
  };
  return channel(11, 5) | channel(5, 6) | channel(0, 5);
}

// Only layer code 62 (land) can be changed; other codes are ignored and still return success.
// Entry 7 also feeds LandColour, so the change reaches other layers.
QMX_Status plt_SetAreaLayerColor(uint8_t layerCode, uint16_t colour)
{
  if (layerCode == 62) AreaData[7].colour = colour;
  return QMX_SUCCESS;
}

// Gives the group's default, not the colour of a particular feature. 0 stands for a group without
// a fill as well as for black, so the result alone does not tell them apart.
uint16_t plt_GetAreaLayerColor(uint8_t layerCode)
{
  const AreaDrawEntry &e = AreaDrawData[(layerCode >> 2) & 0x3F];
  return e.area >= 0 ? static_cast<uint16_t>(AreaData[e.area].colour) : 0;
}

// Appends to the fills already in the style. A caller that wants the restriction patterns alone
// must set fillCount to 0 first, as layer 82 does. Values without a case add nothing, and an
// absent attribute is no error.
QMX_Status pl_ProcessRestrnAttr(MapContext *map, FeatureInfo *feature, AreaStyle *style)
{
  uint32_t v[15];
  QMX_Status status;
  const int n = Values(map, feature, kRESTRN, v, &status);
  if (qmx_IsFatal(status)) return status;
  for (int i = 0; i < n; ++i) {
    switch (v[i]) {
    case 1: AddFill(style, kMagenta, 3, 3); break;
    case 3: AddFill(style, kMagenta, 3, 6); break;
    case 11: AddFill(style, kMagenta, 3, 4); break;
    case 7: AddFill(style, kRed, 3, 5); break;
    default: break;
    }
  }
  return QMX_SUCCESS;
}

// The depth limits come from the layer and not from the feature; plt_DrawAreaLayer calls this
// again after each feature it reads.
void pl_BuildAreaParams(const LayerInfo *layer, const PltConstDB *settings, AreaParams *params)
{
  params->layerCode = layer->code;
  params->minDepth = layer->valueA;
  params->maxDepth = layer->valueB;
  params->chartUnit = layer->unit;
  params->photoMode = settings->photoMode;
  params->safetyContour = settings->safetyContour;
  params->displayUnit = settings->depthUnit;
  params->displayMode = settings->displayMode;
}

// Works in three steps: the layer group's defaults, the rules for the exact layer code, then the
// kind worked out from what is left. The rules only edit counts and entries, and an entry beyond
// its count is not drawn. Fatal reader statuses are passed on; the others leave the defaults or
// the fills gathered so far.
QMX_Status pl_ProcessAreaData(MapContext *map, FeatureInfo *feature, const AreaParams *params, AreaStyle *style,
                              int32_t photoDrawn)
{
  std::memset(style, 0, sizeof *style);
  // The group is the layer code without its two lowest bits: code 14 gives row 3, {2, 1, 0}, so
  // outline BorderData[1] and fill AreaData[0].
  const AreaDrawEntry &e = AreaDrawData[(params->layerCode >> 2) & 0x3F];
  if (e.border >= 0) {
    const BorderDataEntry &b = BorderData[e.border];
    style->outlineCount = 1;
    style->outline[0] = {b.colour, b.linePattern, b.penSize, 0, 0};
  }
  if (e.area >= 0) {
    const AreaDataEntry &a = AreaData[e.area];
    style->fillCount = 1;
    style->fill[0] = {static_cast<uint16_t>(a.colour), a.patternType, a.patternIndex};
  }
  style->kind = e.kind;
  const bool dark = params->displayMode == 2;
  const uint8_t cls = feature->objectClass;
  uint32_t v[15];
  QMX_Status status = QMX_SUCCESS;
  AttributeInfo a;

  // The whole code is compared here, so codes 36 to 39 share the defaults of row 9 but only 38 is
  // coloured by depth.
  switch (params->layerCode) {
  case 14: {
    // SPLARE gives up the default fill for pattern 10; other classes keep it beneath their
    // restriction and category patterns.
    if (cls == kSPLARE) {
      style->fillCount = 0;
      AddFill(style, kMagenta, 3, 10);
      status = pl_ProcessRestrnAttr(map, feature, style);
      if (qmx_IsFatal(status)) return status;
    } else {
      status = pl_ProcessRestrnAttr(map, feature, style);
      if (qmx_IsFatal(status)) return status;
      static const uint8_t kCatach[][2] = {{1, 0}, {4, 7}, {5, 1}, {6, 2}};
      status = CategoryFills(map, feature, kCATACH, style, kCatach, 4);
      if (qmx_IsFatal(status)) return status;
    }
    break;
  }
  case 34:
    if (cls == kBRIDGE) {
      SetOutline(style, kBlack, 0);
      style->fillCount = 0;
      AddFill(style, LandColour(), 1, 99);
    }
    break;
  case 38:
    // plt_DrawAreaLayer removes this outline again, so it only reaches other callers of
    // pl_ProcessAreaData.
    if (cls == kDRGARE) SetOutline(style, kBlack, 4);
    DepthColour(params, feature, style, photoDrawn);
    break;
  case 50:
    if (cls == kFSHFAC) {
      const int n = Values(map, feature, kCATFIF, v, &status);
      if (qmx_IsFatal(status)) return status;
      if (n > 0 && v[0] == 2) {
        style->fillCount = 0;
        AddFill(style, kBlack, 4, 0);
        SetOutline(style, kBlack, 4);
      }
    }
    // Comes after the class rule so that its black pattern also turns white in the dark scheme.
    // For a feature without a fill the write has no effect, as fillCount stays 0.
    if (dark) style->fill[0].colour = kWhite;
    break;
  case 62:
    // LNDRGN is left with neither outline nor fill, and so is skipped in drawing, unless its first
    // CATLND value is 11.
    if (cls == kLNDRGN) {
      style->outlineCount = style->fillCount = 0;
      const int n = Values(map, feature, kCATLND, v, &status);
      if (qmx_IsFatal(status)) return status;
      if (n > 0 && v[0] == 11) AddFill(style, 0x07E0, 1, 99);
    }
    break;
  case 82: {
    style->fillCount = 0;
    status = pl_ProcessRestrnAttr(map, feature, style);
    if (qmx_IsFatal(status)) return status;
    static const uint8_t kCatmpa[][2] = {{3, 11}, {4, 7}, {5, 8}};
    status = CategoryFills(map, feature, kCATMPA, style, kCatmpa, 3);
    if (qmx_IsFatal(status)) return status;
    break;
  }
  case 86:
    if (cls == kSBDARE) {
      // Only the first listed NATSUR value picks the colour. Three patterns are then laid over
      // each other, the middle one carrying it.
      const int n = Values(map, feature, kNATSUR, v, &status);
      if (qmx_IsFatal(status)) return status;
      if (n > 0) {
        static const uint16_t kSeabed[][2] = {{1, 0x07E0}, {4, 0xFFE0}, {6, 0xF800}, {9, 0x8400}};
        // 0 means no match, which works because no colour in the table is 0.
        uint16_t middle = 0;
        for (const auto &row : kSeabed)
          if (v[0] == row[0]) middle = row[1];
        if (middle) {
          style->outlineCount = 0;
          style->fillCount = 0;
          AddFill(style, 0xFFE0, 1, 9);
          AddFill(style, middle, 1, 10);
          AddFill(style, kWhite, 1, 11);
        } else {
          style->fillCount = 0;  // the group's outline only
        }
      }
    }
    break;
  case 94:
    if (cls == kOBSTRN) {
      const int n = Values(map, feature, kCATOBS, v, &status);
      if (qmx_IsFatal(status)) return status;
      if (n > 0 && v[0] == 6) {
        status = ch2_GetSpecificAttribute(map, feature, &a, kINFORM);
        if (qmx_IsFatal(status)) return status;
        if (status == QMX_SUCCESS) {
          const std::string text = InformText(map, a);
          int index = -1;
          // The whole text must match, in all capitals or all small letters; "Flooded Timber"
          // keeps the layer's default outline.
          if (text == "SUBMERGED TIMBER" || text == "submerged timber") index = 2;
          if (text == "FLOODED TIMBER" || text == "flooded timber") index = 1;
          if (index >= 0) {
            style->fillCount = 0;
            AddFill(style, kBlack, 4, static_cast<uint8_t>(index));
            SetOutline(style, kBlack, 2);
          }
        }
      }
    }
    break;
  case 106:
    if (cls == kPONTON) style->fill[0].colour = LandColour();
    break;
  case 118:
    if (cls == kRESARE) {
      status = pl_ProcessRestrnAttr(map, feature, style);
      if (qmx_IsFatal(status)) return status;
      static const uint8_t kCatrea[][2] = {{4, 9}, {5, 9}, {6, 9}, {7, 9}, {22, 9}, {23, 9}, {9, 7}, {14, 8}};
      status = CategoryFills(map, feature, kCATREA, style, kCatrea, 8);
      if (qmx_IsFatal(status)) return status;
    }
    break;
  case 138:
    if (cls == kSLCONS) style->fill[0].colour = LandColour();
    break;
  case 150:
    if (cls == kTSEZNE) {
      style->outlineCount = 0;
      style->fillCount = 0;
      AddFill(style, kMagenta, 1, 5);
    }
    break;
  case 158:
    // The white default stays only with a photo over land; in the other photo modes the area is
    // reduced to its outline.
    if (style->fill[0].colour == kWhite && params->photoMode != 2) style->fillCount = 0;
    if (dark) style->fill[0].colour = kBlack;
    break;
  default: break;
  }

  // Worked out afresh because the rules above may have added or removed outlines and fills since
  // the table's kind was read.
  style->kind = style->outlineCount && style->fillCount ? PL_AREA_FILL_OUTLINE
                : style->outlineCount                   ? PL_AREA_OUTLINE
                : style->fillCount                      ? PL_AREA_FILL
                                                        : PL_AREA_NOTHING;
  // Done last so that it catches the black outlines set by the class rules as well as those from
  // BorderData.
  if (dark)
    for (int i = 0; i < style->outlineCount; ++i)
      if (style->outline[i].colour == kBlack) style->outline[i].colour = kWhite;
  return QMX_SUCCESS;
}

// Sets up the chart area's context for one outline; the caller draws and then calls plu_ResetWL.
// Without a context it does nothing and reports success.
QMX_Status pl_PrepareWLForDrawingLines(const OutlineStyle *outline)
{
  GrContext *gc = plu_GetChartAreaGC();
  if (!gc) return QMX_SUCCESS;
  plu_PrepareWLForDrawing(gc, outline->mode, outline->penSize, outline->colour, 0, outline->linePattern);
  if (outline->linePattern == 0) gr_SetPatternStatus(gc, 0);
  return QMX_SUCCESS;
}

namespace {

// The edges of one feature's rings go into the fill in chunks: a ring whose
// edges would pass the filler's limit is closed by a chord to its first
// point, scan-converted, and continued from that chord. The even-odd
// rule counts every chord twice, so the chunks make up the ring exactly.
struct RingFiller {
  // Both are borrowed from the caller. A null box means the fill is not limited to the feature's
  // box.
  PolyFillContext *pf;
  const PolyFillBox *box;
  // The first point of the open ring and the last one handed to the filler; valid only while open
  // is true.
  GrPoint first{}, last{};
  bool open = false;

  QMX_Status Edge(GrPoint a, GrPoint b)
  {
    const GrPoint e[2] = {a, b};
    return gr_PolyFillAddVertices(pf, e, 2);
  }

  // The order matters: the chord must close the chunk before it is converted, and go in again,
  // reversed, after the restart, so that the next chunk holds the same chord and the two cancel.
  QMX_Status Flush()
  {
    if (open) Edge(last, first);
    gr_PolyFillProcess(pf);
    gr_PolyFillStart(pf, box, 0);
    if (open) Edge(first, last);
    return QMX_SUCCESS;
  }

  QMX_Status Add(const GrPoint *p, int32_t n)
  {
    while (n > 0) {
      // Room for two more edges is needed before going on. The four edges held back leave space
      // for the joining and closing edges, which are added without a check of their own.
      if (GR_POLYFILL_EDGES_MAX - 4 - pf->edgeCount < 2) Flush();
      if (!open) {
        first = last = p[0];
        open = true;
      } else if (p[0].x != last.x || p[0].y != last.y) {
        // Bridges a gap when a batch does not start where the previous one ended, so the ring
        // stays connected.
        Edge(last, p[0]);
      }
      const int32_t room = GR_POLYFILL_EDGES_MAX - 4 - pf->edgeCount;
      const int32_t take = n < room ? n : room;
      if (take >= 2) {
        const QMX_Status s = gr_PolyFillAddVertices(pf, p, take);
        if (qmx_IsFatal(s)) return s;
      }
      last = p[take - 1];
      // Steps to the last point taken, not past it, so the next chunk starts there and no edge is
      // lost. With 10 points and room for 6, points 0 to 5 go in, and 5 points, beginning with
      // point 5, remain.
      p += take - 1;
      n -= take - 1;
      // Also ends the loop for a batch of a single point, where nothing is stepped over.
      if (n == 1) break;  // the last point is already the ring's end
    }
    return QMX_SUCCESS;
  }

  void CloseRing()
  {
    if (open && (last.x != first.x || last.y != first.y)) Edge(last, first);
    open = false;
    if (pf->edgeCount > 0) gr_PolyFillProcess(pf);
  }
};

}  // namespace

// Loops until ch2_GetFeature returns something other than success, and that status is the result,
// the normal end included. Each feature is styled, read in batches, filled and outlined before the
// next is read. *dredged is only ever set to 1 here, so the caller must clear it beforehand.
QMX_Status plt_DrawAreaLayer(const PltConstDB *settings, MapContext *map, LayerInfo *layer, int32_t *dredged)
{
  GrContext *gc = plu_GetChartAreaGC();
  const AreaDrawEntry &entry = AreaDrawData[plu_GetIndex(layer->code)];
  if (entry.kind == PL_AREA_NOTHING || !gc) return QMX_SUCCESS;
  const int32_t scale = settings->largeSymbols == PL_LARGE_SYMBOLS_ON ? 2 : 1;
  const uint32_t filter = pl_AreaFeatureFilter(map);
  PolyFillContext *pf = settings->polyFill;
  const RotContext *rot = settings->rotation;
  const bool straight = !rot || std::fabs(rot->angle) <= 0.01;
  // Word 0 holds the number of coordinate words, and the x, y pairs follow it.
  static int32_t batch[1 + CH2_BATCH_WORDS];
  PlPolygonLineData &store = plPolygonLineData;
  FeatureInfo feature;
  for (;;) {
    QMX_Status status = ch2_GetFeature(map, layer, &feature, filter);
    if (status != QMX_SUCCESS) return status;
    if (settings->chartDetail != PL_DETAIL_FULL) {
      int32_t visible = 1;
      status = pl_ProcessUserChartDetail(map, &feature, layer->code, &visible);
      if (qmx_IsFatal(status)) return status;
      if (!visible) continue;
    }
    AreaParams params;
    pl_BuildAreaParams(layer, settings, &params);
    AreaStyle style;
    status = pl_ProcessAreaData(map, &feature, &params, &style, settings->photoDrawn);
    if (qmx_IsFatal(status)) return status;
    if (style.kind == PL_AREA_NOTHING) continue;
    if (feature.objectClass == kDRGARE) {
      *dredged = 1;
      style.outlineCount = 0;  // drawn by the dredged-area pass
      if (style.kind == PL_AREA_OUTLINE) continue;
      style.kind = PL_AREA_FILL;
    }
    const bool fill = style.kind != PL_AREA_OUTLINE && pf;
    int32_t bx1 = feature.boxX1, by1 = feature.boxY1, bx2 = feature.boxX2, by2 = feature.boxY2;
    pl_PlaceBox(&bx1, &by1, &bx2, &by2);
    PolyFillBox box = {bx1 * scale, by1 * scale, bx2 * scale, by2 * scale};
    // Placing can turn an axis round, so the corners are put back in ascending order.
    if (box.x0 > box.x1) std::swap(box.x0, box.x1);
    if (box.y0 > box.y1) std::swap(box.y0, box.y1);
    // The box has upright sides and describes the unturned feature, so on a turned chart it would
    // cut parts off and is left out.
    RingFiller filler{pf, straight ? &box : nullptr};
    if (fill) gr_PolyFillStart(pf, filler.box, 1);
    store.count = 0;
    store.start[0] = 0;
    VectorState v{};
    for (int guard = 0; guard < 10000000; ++guard) {
      const QMX_Status read = ch2_GetVector(map, layer, &feature, &v, batch);
      if (qmx_IsFatal(read)) return read;
      const int32_t n = batch[0] / 2;
      if (n > 0) {
        // Changes the batch in place, so it must run once, before the points are filled, stored or
        // drawn.
        pl_ManageVectorialData(rot, batch + 1, n, 1);
        // With no fill to come, the lines can be drawn at once and need no storing.
        if (style.kind == PL_AREA_OUTLINE) {
          if (!v.noOutline)
            for (int i = 0; i < style.outlineCount; ++i) {
              pl_PrepareWLForDrawingLines(&style.outline[i]);
              status = plu_DrawLineBuffer(batch, nullptr);
              plu_ResetWL(gc);
              if (qmx_IsFatal(status)) return status;
            }
        } else {
          status = filler.Add(reinterpret_cast<const GrPoint *>(batch + 1), n);
          if (qmx_IsFatal(status)) return status;
          const int32_t words = batch[0];
          // A polyline that no longer fits the store is filled but not outlined. Parts marked
          // noOutline still go to the filler, since the ring needs them to close.
          if (style.kind == PL_AREA_FILL_OUTLINE && !v.noOutline && n >= 2 && store.count < PL_OUTLINE_POLYLINES &&
              store.start[store.count] + words <= PL_OUTLINE_WORDS - 1) {
            std::memcpy(store.words + store.start[store.count], batch + 1, words * sizeof(int32_t));
            store.start[store.count + 1] = store.start[store.count] + words;
            ++store.count;
          }
        }
      }
      if (read == QMX_SUCCESS && fill) filler.CloseRing();  // a ring is complete
      // A final batch can carry points, so the end is tested only after they are used.
      if (layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
    }
    if (fill) {
      // Closes a ring the reader left open; without an open ring no edge is added.
      filler.CloseRing();
      // The polygon is converted once and drawn once per fill, each with its own colour and
      // pattern.
      for (int i = 0; i < style.fillCount; ++i) {
        const FillStyle &f = style.fill[i];
        plu_PrepareWLForDrawing(gc, 0, 1, f.colour, f.patternType, f.patternIndex);
        status = gr_PolyFillDraw(pf, gc, f.colour);
        plu_ResetWL(gc);
        if (qmx_IsFatal(status)) return status;
      }
    }
    // Waits until all the fills are down, as they would otherwise cover the inner half of the
    // lines.
    if (style.kind == PL_AREA_FILL_OUTLINE) {
      for (int i = 0; i < style.outlineCount; ++i) {
        pl_PrepareWLForDrawingLines(&style.outline[i]);
        for (int32_t k = 0; k < store.count; ++k) {
          const int32_t *p = store.words + store.start[k];
          const int32_t n = (store.start[k + 1] - store.start[k]) / 2;
          status = gr_SetAbsPenPos(gc, p[0], p[1]);
          if (qmx_IsFatal(status)) return status;
          for (int32_t j = 1; j < n; ++j) {
            status = gr_DrawAbsLine(gc, p[2 * j], p[2 * j + 1]);
            if (qmx_IsFatal(status)) return status;
          }
        }
        plu_ResetWL(gc);
      }
    }
  }
}

// Works out the map rectangle's corners in the view and fills them as one ring. With no context,
// no filler or an empty map it draws nothing and returns success.
QMX_Status plt_ClearMapExtent(const MapContext *map, const PltConstDB *settings, uint16_t colour)
{
  GrContext *gc = plu_GetChartAreaGC();
  PolyFillContext *pf = settings->polyFill;
  const MapHeader &h = map->header;
  if (!gc || !pf || h.width <= 0 || h.height <= 0) return QMX_SUCCESS;
  // The map spans absolute map pixels 0..width by 0..height; its vectors
  // are placed from the stored-unit origin of the view.
  const double step = std::ldexp(1.0, map->zoomShift);
  // The stored origin counts steps of 2^14 map pixels. With an origin of 1 and zoomShift 4, map
  // edge 0 lands at (0 - 16384) / 16 = -1024.
  const double ox = std::ldexp(static_cast<double>(map->storedOriginX), 14);
  const double oy = std::ldexp(static_cast<double>(map->storedOriginY), 14);
  // Kept a little beyond the largest chart area: the rectangle stays the same
  // on the area, and its corners stay within the fill's arithmetic.
  constexpr double kLimit = 4096;
  auto at = [&](double v, double origin) {
    return static_cast<int32_t>(std::lround(std::clamp((v - origin) / step, -kLimit, kLimit)));
  };
  const int32_t x1 = at(0, ox), y1 = at(0, oy), x2 = at(h.width, ox), y2 = at(h.height, oy);
  // The first corner is repeated to close the ring, hence five points in ten words.
  int32_t ring[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
  QMX_Status status = pl_ManageVectorialData(settings->rotation, ring, 5, 1);
  if (qmx_IsFatal(status)) return status;
  // No box is given, since the rectangle may have been turned.
  status = gr_PolyFillStart(pf, nullptr, 1);
  if (qmx_IsFatal(status)) return status;
  status = gr_PolyFillAddVertices(pf, reinterpret_cast<const GrPoint *>(ring), 5);
  if (qmx_IsFatal(status)) return status;
  if (gr_PolyFillProcess(pf) == GR_POLYFILL_EMPTY) return QMX_SUCCESS;
  plu_PrepareWLForDrawing(gc, 0, 1, colour, 0, 0);
  status = gr_PolyFillDraw(pf, gc, colour);
  plu_ResetWL(gc);
  return status;
}
