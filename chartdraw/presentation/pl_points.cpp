// Point symbolisation.
#include "chartdraw/presentation/pl_points.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/records/ch2_attr.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/presentation/pl_icons.h"
#include "chartdraw/presentation/pl_lights.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/pl_point_rules.h"
#include "chartdraw/presentation/pl_soundings.h"
#include "chartdraw/presentation/plu_utils.h"
#include "gui/graphics/gr_text.h"

// Draws the features of a point layer and also answers symbol queries without drawing.
// plt_DrawPointLayer copies the settings into the globals below, then takes each feature through
// filtering, positioning, symbol choice, icon and label; soundings are printed directly instead.
// The symbol comes from ApplyRule, or from PointDrawData by layer group when the layer has no
// rule. pl_GetPointData runs the same rules under a mutex and returns the symbol to its caller.
// Both paths write the same globals, and the rules read them, so they must be set before a rule
// runs and must not change during it.
int32_t Presentation = 2;
int32_t LightSectorOn = 1;
// Holds 1 or 2; the writers here reduce other settings to 1. Value 2 selects the large icon sets
// and fonts.
int32_t OldEyesOn = 1;
int32_t DisplayMode = 1;
// In radians; pl_PanoramicIcon converts it to degrees.
double RotAngle = 0.0;
// Set for each feature from the layer's valueB; pl_DrawAnnotation picks category icons only when
// it is 208.
int32_t Catann = 0;

// By layer group (layer code >> 2).
const PointDrawEntry PointDrawData[PL_POINT_GROUPS] = {
    {0, 0},  {0, 0},  {0, 0},  {1, 0},  {1, 10}, {1, 2},  {0, 0},  {1, 8},   // 0-7
    {1, 9},  {0, 0},  {0, 0},  {0, 0},  {1, 16}, {1, 10}, {0, 0},  {1, 20},  // 8-15
    {1, 21}, {1, 22}, {1, 10}, {0, 0},  {1, 18}, {1, 37}, {1, 17}, {1, 0},   // 16-23
    {1, 32}, {0, 0},  {1, 10}, {0, 0},  {1, 10}, {0, 0},  {0, 0},  {1, 1},   // 24-31
    {1, 38}, {1, 10}, {1, 27}, {0, 0},  {1, 49}, {1, 25}, {1, 10}, {0, 0},   // 32-39
    {1, 8},  {1, 10}, {1, 19}, {1, 12}, {0, 0},  {0, 0},  {0, 0},  {0, 0},   // 40-47
    {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},   // 48-55
    {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},   // 56-63
};

namespace {

// Full layer codes, not group numbers: the group is the code divided by 4, so 84 belongs to entry
// 21 of PointDrawData.
enum : uint8_t { kCodeAnnotation = 16, kCodeSeabed = 84, kCodeSoundings = 140 };
enum : uint16_t { kDSPCNT = 164 };
constexpr QMX_Status kLockFailure = 0x0400001D;

uint16_t plTextColour = 0;  // the text colour of the current layer

// May be null. The drawing helpers then return success without output, so symbols are still chosen
// and collected.
GrContext *Gc() { return plu_GetChartAreaGC(); }

void ClearSymbol(PointSymbol *s)
{
  s->iconSet = PL_NO_ICON;
  s->iconIndex = PL_NO_ICON;
  s->zoomX = s->zoomY = 1;
  // Ending the string at its first byte is enough, since the label is only read as a C string.
  s->label[0] = '\0';
  s->pivotX = s->pivotY = 0;
}

// Text colour of annotations, soundings and seabed labels.
uint16_t LayerTextColour(const PltConstDB *settings)
{
  // Display mode 2 takes precedence over the photo colour.
  if (settings->displayMode == 2) return 0xFFFF;
  if (settings->photoMode == 3 && settings->photoDrawn == 1) return 0xE380;
  return 0x0000;
}

QMX_Status Position(const FeatureInfo *feature, GrPoint *out)
{
  // Feature pixels are converted before drawing; pl_GetPointData skips this and passes them on
  // unconverted.
  const GrPoint in = {feature->pixelX, feature->pixelY};
  return pl_ManagePointOnChartArea(&in, 1, out, 0);
}

QMX_Status SetTextColour(uint16_t colour)
{
  GrContext *gc = Gc();
  return gc ? gr_SetColor(gc, colour) : QMX_SUCCESS;
}

// The ink of an icon as pl_DrawIcon draws it at (x, y) with its pivot;
// false when it has none.
bool DrawnInk(int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, uint8_t set, uint8_t index, PlBox *ink)
{
  int32_t x0, y0, x1, y1;
  if (!pl_GetIconInk(set, index, &x0, &y0, &x1, &y1)) return false;
  // The same origin as the pen position in pl_DrawIcon. If one changes, the other must follow, or
  // labels will be kept clear of the wrong area.
  const int32_t left = x - pivotX, bottom = y - pivotY;
  *ink = {left + x0, bottom + y0, left + x1, bottom + y1};
  return true;
}

// Annotation placement by the feature's display-control entry.
QMX_Status DrawAnnotation(MapContext *map, FeatureInfo *feature, const GrPoint &at, const PointSymbol &symbol,
                          const PltConstDB *settings)
{
  const bool large = OldEyesOn == 2;
  AttributeInfo a;
  bool haveEntry = false;
  DisplayControlEntry entry{};
  QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, kDSPCNT);
  if (qmx_IsFatal(s)) return s;
  if (s == QMX_SUCCESS && a.kind == CH2_KIND_DISPLAY) {
    // One entry per zoom level of the feature's range, its coarsest first.
    const int32_t k = map->chartZoomLevel - static_cast<int32_t>(feature->lowZoom);
    const int32_t count = static_cast<int32_t>(a.value);
    // Zooms outside the covered range have no entry. Example: chart zoom 9 with lowZoom 7 gives k
    // = 2, which needs a count of at least 3.
    if (k >= 0 && k < count && k < CH2_DISPLAY_ENTRIES) {
      entry = a.content.entries[k];
      haveEntry = true;
    }
  }
  // The first byte packs the alignment in its low four bits and a text-off flag in the next: 0x14
  // means alignment 4 with the text off.
  const int32_t alignment = haveEntry ? (entry.first & 0x0F) : 0;
  // Without an entry the text is suppressed, but the icon is still drawn, with no offset.
  const bool textOff = !haveEntry || (entry.first & 0x10) != 0;
  const int32_t sizeClass = haveEntry ? ((entry.word >> 9) & 0x1F) : 0;
  // The offsets are signed bytes, so the cast is needed: 0xFE means -2, not 254.
  const int32_t dx = haveEntry ? static_cast<int8_t>(entry.g) : 0;
  const int32_t dy = haveEntry ? static_cast<int8_t>(entry.h) : 0;
  const int32_t labelLength = static_cast<int32_t>(std::strlen(symbol.label));

  uint16_t colour = LayerTextColour(settings);
  PlBox ink;
  bool inked = false;
  if (symbol.iconIndex != PL_NO_ICON) {
    // Moves the icon according to the label length. A larger pivot draws further left, so five
    // characters in normal size give (3 - 5) * 3 = -6, which is 6 pixels to the right.
    const int32_t shift = (3 - labelLength) * (large ? 5 : 3);
    const int32_t x = at.x + dx, y = at.y + (large ? 2 * dy : dy);
    s = pl_DrawIcon(x, y, symbol.pivotX + shift, symbol.pivotY, symbol.iconSet, symbol.iconIndex);
    if (qmx_IsFatal(s)) return s;
    // Must use the same shifted pivot as the draw call, since the label is moved clear of this
    // box.
    inked = DrawnInk(x, y, symbol.pivotX + shift, symbol.pivotY, symbol.iconSet, symbol.iconIndex, &ink);
    // Icon 10 leaves the text in the layer colour. Icon 40 takes the opposite colour for the
    // display mode, and other icons use 0x0000.
    if (symbol.iconIndex != 10)
      colour = symbol.iconIndex == 40 ? (settings->displayMode == 2 ? 0x0000 : 0xFFFF) : 0x0000;
  }
  if (!textOff && labelLength > 0) {
    int32_t font = large ? iFont12x21Idx : iFont06x11Idx;
    if (sizeClass == 1) font = large ? iFont18x29Idx : iFont09x15Idx;
    const int32_t m = large ? 2 : 1;
    GrPoint p = {at.x + dx * m, at.y + dy * m};
    p = pl_AlignLabel(alignment, p, labelLength, gr_GetFontWidth(font), gr_GetFontHeight(font),
                      gr_GetFontDescender(font));
    // Runs after alignment, so the gap to the icon wins over the requested alignment when the two
    // collide.
    if (inked) p = pl_ClearLabelOfIcon(p, gr_GetFontWidth(font) * labelLength, gr_GetFontHeight(font), ink);
    s = SetTextColour(colour);
    if (qmx_IsFatal(s)) return s;
    s = pl_PrintText(symbol.label, font, &p);
    if (qmx_IsFatal(s)) return s;
  }
  // Puts the colour back so that this annotation's choice does not carry over to later drawing.
  return SetTextColour(0x0000);
}

QMX_Status DrawSounding(const PltConstDB *settings, const LayerInfo *layer, const FeatureInfo *feature,
                        const GrPoint &at)
{
  // Chart and display units have different codings, so both are mapped to the PL_SOUNDING values;
  // anything unlisted counts as metres.
  const uint16_t chartUnit = layer->unit == CH2_UNIT_FEET      ? PL_SOUNDING_FEET
                             : layer->unit == CH2_UNIT_FATHOMS ? PL_SOUNDING_FATHOMS
                                                               : PL_SOUNDING_METRES;
  const uint16_t displayUnit = settings->depthUnit == 2   ? PL_SOUNDING_FEET
                               : settings->depthUnit == 3 ? PL_SOUNDING_FATHOMS
                                                          : PL_SOUNDING_METRES;
  GrContext *gc = Gc();
  if (gc) {
    gr_SetColor(gc, LayerTextColour(settings));
    gr_SetGMode(gc, 0);
  }
  int32_t whole = 0, tenths = 0;
  uint8_t flags = 0;
  ConvertSpotSoundings(feature->depth, chartUnit, displayUnit, &whole, &tenths, &flags);
  // -1 tells PrintSpotSoundings to leave the fraction out; 0 would print a zero.
  const int32_t fraction = (flags & PL_SOUNDING_NO_FRACTION) ? -1 : tenths;
  const QMX_Status s = PrintSpotSoundings(plChartLayoutWin, plscrfull, at.x, at.y, (flags & PL_SOUNDING_DRYING) ? 1 : 0,
                                          whole, fraction, OldEyesOn);
  // Colour and mode are reset before the print status is returned, so a failed print does not
  // leave them changed.
  if (gc) {
    gr_SetColor(gc, 0x0000);
    gr_SetGMode(gc, 0);
  }
  return s;
}

void SetPresentation(const PltConstDB *settings)
{
  Presentation = settings->presentation == 2 ? 2 : 1;
  // Setting 2 turns the sectors on outright, while 3 does so only in display mode 2.
  LightSectorOn = settings->lightSectors == 2 || (settings->lightSectors == 3 && settings->displayMode == 2) ? 2 : 1;
  OldEyesOn = settings->largeSymbols == 2 ? 2 : 1;
  DisplayMode = settings->displayMode;
  // The rotation record is optional; without one the chart counts as unrotated.
  RotAngle = settings->rotation ? settings->rotation->angle : 0.0;
}

// The rule of a layer; false when the layer has none of its own. Navaid
// members go to the group store of `caller`.
bool ApplyRule(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, uint8_t code, PointSymbol *symbol,
               const GrPoint &at, int32_t caller, QMX_Status *status)
{
  int32_t pivot[2] = {0, 0};
  switch (code) {
  case 16: *status = pl_DrawAnnotation(map, rc, feature, symbol, pivot); break;
  case 28: *status = pl_DrawControlPoint(map, feature, symbol, pivot); break;
  case 32: *status = pl_DrawCulturalFeatures(map, feature, symbol, pivot); break;
  case 48: *status = pl_DrawFisharea(map, feature, symbol, pivot); break;
  case 64: *status = pl_DrawLandmark(map, feature, symbol, pivot); break;
  case 84: *status = pl_DrawNatureofSeabed(map, feature, symbol, pivot); break;
  // Returns at once because the navaid rule gets the symbol and position itself; the local pivot
  // is not filled and must not be copied over it.
  case 88: *status = pl_ProcessNavaidMember(map, feature, symbol, caller, &at); return true;
  case 92: *status = pl_DrawObstructions(map, feature, symbol, pivot); break;
  case 104: *status = pl_DrawPorts(map, feature, symbol, pivot); break;
  case 124: *status = pl_DrawRocks(map, feature, symbol, pivot); break;
  case 128: *status = pl_DrawServices(map, feature, symbol, pivot); break;
  case 136: *status = pl_DrawShoreline(map, feature, symbol, pivot); break;
  case 148:
    *status = pl_DrawTrackRoute(map, rc, feature, symbol, pivot);
    // An external query must not touch the drawing context, so the label colour is set only for
    // the other callers.
    if (caller != PL_GROUP_EXTERNAL) SetTextColour(0x0000);
    break;
  case 176: *status = pl_DrawWrecks(map, feature, symbol, pivot); break;
  case 184: {
    // Photos are collected only while drawing or for object information; a query for symbol data
    // leaves the collection alone.
    if (caller != PL_GROUP_EXTERNAL) {
      *status = pl_CollectPhotoInfo(map, rc, feature, at.x, at.y);
      // True means that a rule handled the layer. Returning false here would let
      // pl_ProcessPointLayer overwrite the fatal status with that of the general bitmap.
      if (qmx_IsFatal(*status)) return true;
    }
    *status = pl_DrawPP(map, feature, symbol, pivot);
    break;
  }
  case 188: *status = pl_DrawPortServices(map, feature, symbol, pivot); break;
  default: return false;
  }
  // The pivot is meaningful only with an icon; otherwise the symbol keeps the one it had.
  if (symbol->iconIndex != PL_NO_ICON) {
    symbol->pivotX = pivot[0];
    symbol->pivotY = pivot[1];
  }
  return true;
}

}  // namespace

GrPoint pl_AlignLabel(int32_t alignment, GrPoint at, int32_t chars, int32_t w, int32_t h, int32_t d)
{
  const int32_t width = w * chars;
  // Middle of the part of the character cell above the descender, so centred text does not look
  // too low.
  const int32_t middle = d + (h - d) / 2;
  static const int8_t kRow[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  // Four bits can hold 12 to 15, which have no table entry; the position then stays unchanged.
  if (alignment < 0 || alignment > 11) return at;
  // The alignment is row * 3 + column. Rows put the top, middle, bottom or baseline of the text at
  // the point; columns its left edge, centre or right edge. Example: alignment 4, point (100, 50),
  // 5 characters, w 6, h 11, d 2: width 30, middle 6, start (85, 44).
  const int32_t dy[4] = {-h, -middle, 0, -d};
  const int32_t dx[3] = {0, -width / 2, -width};
  return {at.x + dx[alignment % 3], at.y + dy[kRow[alignment]]};
}

GrPoint pl_ClearLabelOfIcon(GrPoint start, int32_t width, int32_t height, const PlBox &ink)
{
  constexpr int32_t kGap = 2;  // one blank column between ink and text
  // Boxes include their last pixel, hence the - 1.
  const PlBox label = {start.x, start.y, start.x + width - 1, start.y + height - 1};
  const bool clear = label.x1 <= ink.x0 - kGap || label.x0 >= ink.x1 + kGap || label.y1 < ink.y0 || label.y0 > ink.y1;
  if (clear || width <= 0) return start;
  // Moves sideways only, away from the icon's centre; equal centres go right. Example: ink 10 to
  // 20, width 12. A label at 15 starts at 22 instead, and one at 0 moves to -3, ending at 8 with
  // column 9 blank.
  if (ink.x0 + ink.x1 > label.x0 + label.x1) return {ink.x0 - kGap - width + 1, start.y};
  return {ink.x1 + kGap, start.y};
}

QMX_Status pl_DrawIcon(int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, uint8_t set, uint8_t index)
{
  GrContext *gc = Gc();
  if (gc == nullptr) return QMX_SUCCESS;
  gr_SetAbsPenPos(gc, x - pivotX, y - pivotY);
  gr_SetBitmapZoom(gc, 1, 1);
  const QMX_Status s = gr_PrintBitmapWithType(gc, set, index);
  // Being clipped is normal at the chart edge and must not stop the layer.
  return s == GR_CLIPPED ? QMX_SUCCESS : s;
}

QMX_Status pl_PrintText(const char *text, int32_t font, const GrPoint *position)
{
  GrContext *gc = Gc();
  if (gc == nullptr) return QMX_SUCCESS;
  gr_SetAbsPenPos(gc, position->x, position->y);
  QMX_Status s = gr_SetFontType(gc, font);
  if (qmx_IsFatal(s)) return s;
  gr_SetFontZoom(gc, 1, 1);
  s = gr_PrintString(gc, text);
  return s == GR_CLIPPED ? QMX_SUCCESS : s;
}

QMX_Status PrintSpotSoundings(PlChartArea *window, void *, int32_t x, int32_t y, int32_t underline, int32_t whole,
                              int32_t fraction, int32_t large)
{
  GrContext *gc = window ? window->gc : nullptr;
  if (gc == nullptr) return QMX_SUCCESS;
  const int32_t font = large == 2 ? iFont12x21Idx : iFont06x11Idx;
  const int32_t w = gr_GetFontWidth(font);
  // Height above the descender, since the layout is made for digits.
  const int32_t h = gr_GetFontHeight(font) - gr_GetFontDescender(font);
  PlSoundingLayout l;
  pl_LayOutSounding(x, y, whole, fraction, w, h, &l);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", whole);
  // The layout was measured with this font, so the same one must be selected before the digits are
  // printed.
  QMX_Status s = gr_SetFontType(gc, font);
  if (qmx_IsFatal(s)) return s;
  gr_SetFontZoom(gc, 1, 1);
  gr_SetAbsPenPos(gc, l.startX, l.startY);
  s = gr_PrintString(gc, digits);
  if (qmx_IsFatal(s)) return s;
  if (underline == 1) {
    // One pixel below the digits, so that the underscore marks the sounding as drying.
    gr_SetAbsPenPos(gc, l.startX, l.startY - 1);
    s = gr_PrintString(gc, "_");
    if (qmx_IsFatal(s)) return s;
  }
  if (fraction >= 0) {
    char f[16];
    // The fraction has its own position and a smaller font; no decimal point is printed.
    std::snprintf(f, sizeof f, "%d", fraction);
    gr_SetAbsPenPos(gc, l.fractionX, l.fractionY);
    s = gr_SetFontType(gc, large == 2 ? iFont12x17Idx : iFont06x09Idx);
    if (qmx_IsFatal(s)) return s;
    s = gr_PrintString(gc, f);
  }
  return s == GR_CLIPPED ? QMX_SUCCESS : s;
}

QMX_Status pl_ProcessGeneralBitmaps(MapContext *, FeatureInfo *, const PointDrawEntry *entry, PointSymbol *symbol,
                                    int32_t pivot[2])
{
  symbol->iconSet = OldEyesOn == 2 ? PL_SET_POINT_LARGE : PL_SET_POINT;
  symbol->zoomX = symbol->zoomY = 1;
  // Groups with kind 0 have no symbol of their own, which is a normal result and not a failure.
  if (entry == nullptr || entry->kind != 1) {
    symbol->iconIndex = PL_NO_ICON;
    return QMX_SUCCESS;
  }
  symbol->iconIndex = static_cast<uint8_t>(entry->icon);
  pl_GetIconPivot(symbol->iconSet, entry->icon, &pivot[0], &pivot[1]);
  symbol->pivotX = pivot[0];
  symbol->pivotY = pivot[1];
  return QMX_SUCCESS;
}

QMX_Status pl_ProcessPointLayer(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, uint8_t layerCode,
                                int32_t objectInfo, PointSymbol *symbol)
{
  symbol->label[0] = '\0';
  if (objectInfo) {
    // Object information uses normal-size symbols. This overwrites the shared setting, which stays
    // at 1 until it is next set.
    OldEyesOn = 1;
    Pivot_Table_Point = Pivot_Table_Point_ObjInfo;
  } else {
    Pivot_Table_Point = Pivot_Table_Point_PLTK;
  }
  GrPoint at;
  QMX_Status s = Position(feature, &at);
  if (qmx_IsFatal(s)) return s;
  // Done for every feature that gets here, whatever its layer, and before the rule.
  s = pl_CollectNavaidsAbbrInfo(map, rc, feature, at.x, at.y);
  if (qmx_IsFatal(s)) return s;
  // Only layers without a rule reach the table, so for a layer that has one a change to its table
  // entry has no effect here.
  if (!ApplyRule(map, rc, feature, layerCode, symbol, at, objectInfo ? PL_GROUP_OBJINFO : PL_GROUP_DRAWING, &s)) {
    int32_t pivot[2] = {0, 0};
    s = pl_ProcessGeneralBitmaps(map, feature, &PointDrawData[plu_GetIndex(layerCode)], symbol, pivot);
  }
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

QMX_Status pl_GetPointData(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, uint8_t layerCode,
                           int32_t sizeMode, int32_t objectInfo, PointSymbol *symbol, int32_t presentation,
                           int32_t lightSectors, int32_t displayMode)
{
  // Cleared before the lock is tried, so even a lock failure leaves a symbol without icon or
  // label.
  ClearSymbol(symbol);
  // The presentation state is shared with the drawing task and the object
  // information: write and read it only under their lock.
  if (pthread_mutex_lock(&pltkFEDrchMutex) != 0) return kLockFailure;
  Presentation = presentation;
  LightSectorOn = lightSectors;
  DisplayMode = displayMode;
  OldEyesOn = sizeMode == 2 ? 2 : 1;
  Pivot_Table_Point = objectInfo ? Pivot_Table_Point_ObjInfo : Pivot_Table_Point_PLTK;
  const GrPoint at = {feature->pixelX, feature->pixelY};
  QMX_Status s = QMX_SUCCESS;
  // The result is ignored on purpose of the status alone: a layer without a rule leaves the
  // cleared symbol and success, with no general bitmap as a fallback.
  ApplyRule(map, rc, feature, layerCode, symbol, at, PL_GROUP_EXTERNAL, &s);
  // The only unlock, so no return may be added between the lock and this line.
  pthread_mutex_unlock(&pltkFEDrchMutex);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

QMX_Status plt_DrawPointLayer(const PltConstDB *settings, MapContext *map, const ResourceContext *rc, LayerInfo *layer)
{
  // Must come first: the text colour aside, symbol size and rules below depend on these globals.
  // No lock is taken here, so the caller has to hold the one that guards them.
  SetPresentation(settings);
  GrContext *gc = Gc();
  plTextColour = LayerTextColour(settings);
  if (gc) {
    if (layer->code == kCodeAnnotation || layer->code == kCodeSoundings || layer->code == kCodeSeabed)
      gr_SetColor(gc, plTextColour);
    gr_SetGMode(gc, 0);
    gr_SetTranspAttr(gc, 1, 0xDEDB);
  }
  // Emptied once per layer, before the first feature, so that groups of an earlier drawing do not
  // mix with the new ones.
  pl_ClearGroupStores(PL_GROUP_DRAWING);
  // Registers the tables only when the point set does not yet refer to its icon table, so later
  // layers skip the work.
  if (BitmapInfo[PL_SET_POINT].data != Icon_Table_Point) {
    const QMX_Status r = pl_RegisterIconTables();
    if (qmx_IsFatal(r)) return r;
  }
  pl_SetIconScheme(settings->displayMode);
  const uint32_t filter = pl_AreaFeatureFilter(map);
  const bool large = OldEyesOn == 2;
  FeatureInfo feature;
  // Static, so calls must not overlap; it is cleared for each feature before use.
  static PointSymbol symbol;
  for (;;) {
    QMX_Status s = ch2_GetFeature(map, layer, &feature, filter);
    if (s == CH2_END_OF_LAYER) return QMX_SUCCESS;
    // Any status other than success ends the layer, even a non-fatal one; only the end of the
    // layer counts as a normal finish.
    if (s != QMX_SUCCESS) return s;
    if (pltChartDetails != PL_DETAIL_FULL) {
      int32_t visible = 1;
      s = pl_ProcessUserChartDetail(map, &feature, layer->code, &visible);
      if (qmx_IsFatal(s)) return s;
      // Hidden features are dropped before positioning, so they are not collected for navaids or
      // photos either.
      if (!visible) continue;
    }
    GrPoint at;
    s = Position(&feature, &at);
    if (qmx_IsFatal(s)) return s;
    // Has to precede pl_ProcessPointLayer, because the annotation rule reads it.
    Catann = layer->valueB;
    if (layer->code == kCodeSoundings) {
      s = DrawSounding(settings, layer, &feature, at);
      if (qmx_IsFatal(s)) return s;
      continue;
    }
    ClearSymbol(&symbol);
    s = pl_ProcessPointLayer(map, rc, &feature, layer->code, 0, &symbol);
    if (qmx_IsFatal(s)) return s;
    // Annotations carry their own offsets, alignment and font size, so the common placement below
    // does not apply to them.
    if (layer->code == kCodeAnnotation) {
      s = DrawAnnotation(map, &feature, at, symbol, settings);
      if (qmx_IsFatal(s)) return s;
      continue;
    }
    PlBox ink;
    bool inked = false;
    if (symbol.iconIndex != PL_NO_ICON) {
      s = pl_DrawIcon(at.x, at.y, symbol.pivotX, symbol.pivotY, symbol.iconSet, symbol.iconIndex);
      if (qmx_IsFatal(s)) return s;
      // Stays false for an icon without ink, and the label then keeps its place.
      inked = DrawnInk(at.x, at.y, symbol.pivotX, symbol.pivotY, symbol.iconSet, symbol.iconIndex, &ink);
    }
    if (symbol.label[0] != '\0') {
      // The label starts at the position, beside its icon.
      const int32_t font = large ? iFont12x21Idx : iFont06x11Idx;
      GrPoint p = at;
      if (inked)
        p = pl_ClearLabelOfIcon(p, gr_GetFontWidth(font) * static_cast<int32_t>(std::strlen(symbol.label)),
                                gr_GetFontHeight(font), ink);
      s = pl_PrintText(symbol.label, font, &p);
      if (qmx_IsFatal(s)) return s;
    }
  }
}
