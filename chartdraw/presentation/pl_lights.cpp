// Navaid groups, lights and light sectors.
#include "chartdraw/presentation/pl_lights.h"

#include <cmath>

#include "chart/records/ch2_attr.h"
#include "chartdraw/presentation/pl_attr_text.h"
#include "chartdraw/presentation/pl_icons.h"
#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/presentation/plu_utils.h"

// Gathers the members of a navaid group one call at a time, picks an icon for each and draws the
// light sectors when the group closes. pl_ProcessNavaidMember chooses the caller's store pair,
// sends lights down one path and other classes down another, and empties the pair after the
// closing member. The stores live between calls, so members of two groups must not be mixed under
// one caller. A light's icon depends on the navaids gathered before it, while a sector's radius
// depends on all lights of the group, so sectors wait until the end.
NavaidGroupData wkNGD, gNGD;
LightGroupData wkLGD, gLGD;

namespace {

// The object information's own stores.
NavaidGroupData oiNGD;
LightGroupData oiLGD;

enum : uint16_t {
  kBCNSHP = 1,
  kBOYSHP = 2,
  kCATCAM = 11,
  kCATLIT = 35,
  kCATRAS = 51,
  kCOLOUR = 72,
  kLITVIS = 102,
  kMARSYS = 103,
  kSECTR1 = 122,
  kSECTR2 = 123,
  kTOPSHP = 135,
};
enum : int32_t { kRed = 3, kGreen = 4, kYellow = 6, kWhite = 1 };
enum : uint16_t { kGrey = 0x8412 };

struct Stores {
  NavaidGroupData *navaids;
  LightGroupData *lights;
};

// A caller value other than the external or object information one gets the drawing task's pair.
Stores StoresOf(int32_t caller)
{
  if (caller == PL_GROUP_EXTERNAL) return {&gNGD, &gLGD};
  if (caller == PL_GROUP_OBJINFO) return {&oiNGD, &oiLGD};
  return {&wkNGD, &wkLGD};
}

// Empties the three pairs at program start. Zeroed memory would not do: last = 0 means one member
// is stored, while an empty store needs -1.
struct Init {
  Init()
  {
    for (int32_t c : {PL_GROUP_DRAWING, PL_GROUP_OBJINFO, PL_GROUP_EXTERNAL}) pl_ClearGroupStores(c);
  }
} init;

void Apply(PointSymbol *symbol, const uint8_t r[4])
{
  symbol->iconSet = r[0];
  symbol->iconIndex = r[1];
  symbol->zoomX = r[2];
  symbol->zoomY = r[3];
}

// Keeps an icon inside its set: an index beyond it becomes no icon.
void Choose(uint8_t result[4], uint8_t set, int32_t index, int32_t pivot[2])
{
  // The set is written even when the index is rejected; result[1] and the pivot then stay as they
  // were, so callers must preset result[1] to PL_NO_ICON.
  result[0] = set;
  const PlIconSet *s = pl_GetIconSet(set);
  if (s == nullptr || index < 0 || index >= s->count) return;
  result[1] = static_cast<uint8_t>(index);
  pl_GetIconPivot(set, index, &pivot[0], &pivot[1]);
}

// A single enumerated value, 255 when absent; fatal statuses passed back.
QMX_Status Enum(MapContext *map, FeatureInfo *feature, uint16_t code, int32_t *value)
{
  int32_t count = 0;
  const QMX_Status s = pl_GetAttributeList(map, feature, code, value, 1, &count);
  if (qmx_IsFatal(s)) return s;
  if (count == 0) *value = PL_ABSENT;
  return QMX_SUCCESS;
}

QMX_Status List(MapContext *map, FeatureInfo *feature, uint16_t code, int32_t *values, int32_t *count)
{
  // The capacity serves the light and visibility lists too, as their arrays have the same length
  // as the colour list.
  const QMX_Status s = pl_GetAttributeList(map, feature, code, values, PL_NAVAID_COLOURS, count);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// Tests ranges of class numbers, so it relies on the beacon and buoy classes being numbered
// consecutively. Presentation 1 accepts only the buoys from PL_BOYINB to PL_BOYSPP; otherwise all
// the beacons and buoys in both ranges count.
bool CarriesLight(uint8_t cls, int32_t presentation)
{
  if (presentation == 1) return cls >= PL_BOYINB && cls <= PL_BOYSPP;
  return (cls >= PL_BCNCAR && cls <= PL_BCNSPP) || (cls >= PL_BOYCAR && cls <= PL_BOYSPP);
}

// Returns 16 when a member gathered so far can carry a light, else 0. The result depends on member
// order: a light that comes before its buoy sees 0. An empty store (last = -1) skips the loop.
int32_t Carrier(const NavaidGroupData &g)
{
  for (int32_t i = 0; i <= g.last && i < PL_GROUP_MEMBERS; ++i)
    if (CarriesLight(g.objectClass[i], Presentation)) return 16;
  return 0;
}

QMX_Status GatherNavaid(MapContext *map, FeatureInfo *feature, NavaidGroupData *g, PointSymbol *symbol,
                        int32_t pivot[2])
{
  // A full store ignores the member with success, and the symbol keeps the "no icon" preset by
  // pl_ProcessNavaidMember.
  if (g->last >= PL_GROUP_MEMBERS - 1) return QMX_SUCCESS;
  NavaidEntry e;
  QMX_Status s = List(map, feature, kCOLOUR, e.colour, &e.colourCount);
  const struct {
    uint16_t code;
    int32_t *value;
  } singles[] = {{kCATRAS, &e.catras}, {kTOPSHP, &e.topshp}, {kMARSYS, &e.marsys},
                 {kBOYSHP, &e.boyshp}, {kBCNSHP, &e.bcnshp}, {kCATCAM, &e.catcam}};
  // Each pass first checks the status of the read before it, so a fatal status stops further
  // reads; the check after the loop covers the last one.
  for (const auto &v : singles) {
    if (qmx_IsFatal(s)) return s;
    s = Enum(map, feature, v.code, v.value);
  }
  if (qmx_IsFatal(s)) return s;
  // The store grows only after all reads have succeeded, so a failed member leaves no half-filled
  // entry.
  const int32_t i = ++g->last;
  g->objectClass[i] = feature->objectClass;
  g->entry[i] = e;
  return pl_DrawNavaidGroup(map, symbol, pivot, feature->objectClass, &g->entry[i], symbol->label, Presentation,
                            OldEyesOn);
}

// A sector limit: *limit the value, -1.0 when not given; *flag set when the
// attribute is there, with a value or marked not available.
QMX_Status SectorLimit(MapContext *map, FeatureInfo *feature, uint16_t code, double *limit, int32_t *flag)
{
  *limit = -1.0;
  double v = 0;
  const QMX_Status s = pl_GetAttributeNumber(map, feature, code, &v);
  if (qmx_IsFatal(s)) return s;
  if (s == QMX_SUCCESS) {
    *limit = v;
    *flag = 1;
  } else if (s == CH2_VALUE_NOT_AVAILABLE) {
    *flag = 1;
  }
  return QMX_SUCCESS;
}

// The symbol of a light that carries a sector.
void SectorSymbol(MapContext *map, int32_t carrier, PointSymbol *symbol, int32_t pivot[2])
{
  const bool large = OldEyesOn == 2;
  uint8_t r[4] = {PL_NO_ICON, PL_NO_ICON, 1, 1};
  const uint8_t point = large ? PL_SET_POINT_LARGE : PL_SET_POINT;
  if (Presentation == 1) {
    Choose(r, point, 52, pivot);
  } else if (carrier == 16) {
    Choose(r, point, 53, pivot);
  } else {
    double range = 0.0;
    // When the view range cannot be read, r still holds "no icon" and the light gets no symbol.
    if (ctk2r_GetViewRange(map, &range) == QMX_SUCCESS) {
      if (range <= 2.0)
        Choose(r, large ? PL_SET_NEW_LIGHTS_LARGE : PL_SET_NEW_LIGHTS, 0, pivot);
      else if (large)
        Choose(r, PL_SET_NEW_LIGHTS, 0, pivot);
      else
        Choose(r, PL_SET_SMALL_LIGHTS, 4, pivot);
    }
  }
  Apply(symbol, r);
}

QMX_Status GatherLight(MapContext *map, FeatureInfo *feature, int32_t caller, const Stores &st, PointSymbol *symbol,
                       int32_t pivot[2])
{
  LightGroupData *g = st.lights;
  if (g->last >= PL_GROUP_MEMBERS - 1) return QMX_SUCCESS;
  LightEntry e;
  LightSector sector = {-1.0, -1.0, 0};
  int32_t n = 0;
  QMX_Status s = List(map, feature, kCOLOUR, e.colour, &n);
  if (!qmx_IsFatal(s)) s = List(map, feature, kCATLIT, e.catlit, &n);
  if (!qmx_IsFatal(s)) s = List(map, feature, kLITVIS, e.litvis, &n);
  // External callers skip the limits, so their flag stays 0 and the plain light rule below
  // applies. The same happens for the others when LightSectorOn is not 2.
  if (!qmx_IsFatal(s) && caller != PL_GROUP_EXTERNAL && LightSectorOn == 2) {
    double limit = -1.0;
    s = SectorLimit(map, feature, kSECTR1, &limit, &sector.flag);
    sector.sectr1 = limit;
    // Both limits share one flag, which SectorLimit sets but does not clear: one limit present is
    // enough to mark a sector. The reused limit variable is reset to -1.0 inside the call, so the
    // first value cannot leak into the second.
    if (!qmx_IsFatal(s)) s = SectorLimit(map, feature, kSECTR2, &limit, &sector.flag);
    sector.sectr2 = limit;
  }
  if (qmx_IsFatal(s)) return s;
  const int32_t i = ++g->last;
  g->light[i] = e;
  g->sector[i] = sector;
  // Looks at the navaid store of the same caller, which links the light to the buoy or beacon of
  // its own group.
  const int32_t carrier = Carrier(*st.navaids);
  if (sector.flag != 0) {
    SectorSymbol(map, carrier, symbol, pivot);
    return QMX_SUCCESS;
  }
  return pl_DrawLightGroup(map, symbol, pivot, carrier, &g->light[i], symbol->label, Presentation, OldEyesOn,
                           caller == PL_GROUP_OBJINFO ? 1 : 0);
}

// Colours are RGB565 values. White shares yellow's 0xFFE0, and a colour not listed, including an
// absent one, becomes magenta.
uint16_t SectorColour(int32_t colour)
{
  switch (colour) {
  case kWhite:
  case kYellow: return 0xFFE0;
  case kRed: return 0xF800;
  case kGreen: return 0x07E0;
  default: return 0xF81F;
  }
}

// A set flag alone does not prove that there are values, as a limit marked not available also sets
// it.
bool BothLimits(const LightSector &s) { return s.flag != 0 && s.sectr1 != -1.0 && s.sectr2 != -1.0; }

// Two arcs overlap when an end of one lies strictly inside the other. Both directions are tested
// because a small arc wholly inside a large one contains neither end of the large one. Arcs that
// only touch do not overlap.
bool Overlap(const LightSector &a, const LightSector &b)
{
  return pl_IsAngleInsideArc(b.sectr1, a.sectr1, a.sectr2) || pl_IsAngleInsideArc(b.sectr2, a.sectr1, a.sectr2) ||
         pl_IsAngleInsideArc(a.sectr1, b.sectr1, b.sectr2) || pl_IsAngleInsideArc(a.sectr2, b.sectr1, b.sectr2);
}

// 90 when a larger sector of another light of the group overlaps this one.
int32_t SectorRadius(const LightGroupData &g, int32_t i)
{
  // The sector at i must have both limits. Example: 350 to 20 (size 30) and 10 to 90 (size 80)
  // overlap, since 20 lies inside the second, so the first moves out to radius 90 and the second
  // stays at 60. Overlapping sectors of equal size both stay at 60.
  const LightSector &mine = g.sector[i];
  const double size = pl_ArcSize(mine.sectr1, mine.sectr2);
  for (int32_t j = 0; j <= g.last; ++j) {
    if (j == i || !BothLimits(g.sector[j])) continue;
    if (Overlap(mine, g.sector[j]) && pl_ArcSize(g.sector[j].sectr1, g.sector[j].sectr2) > size)
      return PL_SECTOR_RADIUS_OUTER;
  }
  return PL_SECTOR_RADIUS;
}

}  // namespace

void pl_ClearNavaidGroupData(NavaidGroupData *store)
{
  for (int32_t i = 0; i < PL_GROUP_MEMBERS; ++i) {
    store->objectClass[i] = PL_ABSENT;
    NavaidEntry &e = store->entry[i];
    for (int32_t &c : e.colour) c = PL_ABSENT;
    e.catras = e.topshp = e.marsys = e.boyshp = e.bcnshp = e.catcam = PL_ABSENT;
    e.colourCount = 0;
  }
  store->pad[0] = store->pad[1] = 0;
  store->zero = 0;
  // This value makes the store empty: the next member increments it to 0 and takes the first slot.
  store->last = -1;
}

void pl_ClearLightGroupData(LightGroupData *store)
{
  for (int32_t i = 0; i < PL_GROUP_MEMBERS; ++i) {
    LightEntry &e = store->light[i];
    for (int32_t k = 0; k < PL_NAVAID_COLOURS; ++k) e.colour[k] = e.catlit[k] = e.litvis[k] = PL_ABSENT;
    store->sector[i] = {-1.0, -1.0, 0};
  }
  store->last = -1;
}

void pl_ClearGroupStores(int32_t caller)
{
  const Stores st = StoresOf(caller);
  pl_ClearNavaidGroupData(st.navaids);
  pl_ClearLightGroupData(st.lights);
}

void pl_ProcessLightBitmaps(uint8_t result[4], MapContext *map, int32_t carrier, const LightEntry *light,
                            int32_t pivot[2], int32_t presentation, int32_t sizeMode, int32_t objectInfo)
{
  result[0] = result[1] = PL_NO_ICON;
  result[2] = result[3] = 1;
  // Object information keeps this 3.0 and so counts as not near, whatever the chart's zoom.
  double range = 3.0;
  if (objectInfo != 1 && ctk2r_GetViewRange(map, &range) != QMX_SUCCESS) return;
  const bool near = range <= 2.0, large = sizeMode == 2;
  const uint8_t fixed = large ? PL_SET_LIGHTS_LARGE : PL_SET_LIGHTS;
  const uint8_t byRange =
      large ? (near ? PL_SET_LIGHTS_LARGE : PL_SET_LIGHTS) : (near ? PL_SET_LIGHTS : PL_SET_SMALL_LIGHTS);
  const int32_t colour = light->colour[0];
  // Icon number by the first colour only: red 2, green 3, yellow 4, anything else 1.
  const int32_t v = colour == kRed ? 2 : colour == kGreen ? 3 : colour == kYellow ? 4 : 1;
  const int32_t c = light->catlit[0];
  const bool nearOrLarge = near || large;
  // Flood lights, spotlights and strip lights in both presentations, except
  // on a buoy or beacon of the international presentation.
  if (presentation == 1 || carrier != 16) {
    if (c == 8 || c == 11) return Choose(result, fixed, 0, pivot);
    if (c == 9) return Choose(result, fixed, 9, pivot);
  }
  if (presentation == 1 && carrier == 16) {
    return Choose(result, fixed, colour == kRed ? 11 : colour == kGreen ? 12 : colour == kYellow ? 13 : 10, pivot);
  }
  // The small set, used when neither near nor large, starts one lower. A red light (v = 2) in
  // normal size takes index 2 of PL_SET_LIGHTS at range 1.5, but index 1 of PL_SET_SMALL_LIGHTS at
  // range 5.
  if (presentation == 1 || carrier == 16) return Choose(result, byRange, nearOrLarge ? v : v - 1, pivot);
  uint8_t set;
  if (large)
    set = near ? PL_SET_NEW_LIGHTS_LARGE : PL_SET_NEW_LIGHTS;
  else
    set = near ? PL_SET_NEW_LIGHTS : PL_SET_SMALL_LIGHTS;
  // In the small set these icons sit four places further on: red takes index 6 there, but index 2
  // in the new-lights sets.
  Choose(result, set, nearOrLarge ? v : v + 4, pivot);
}

QMX_Status pl_DrawLightGroup(MapContext *map, PointSymbol *symbol, int32_t pivot[2], int32_t carrier,
                             const LightEntry *light, char *, int32_t presentation, int32_t sizeMode,
                             int32_t objectInfo)
{
  uint8_t r[4];
  pl_ProcessLightBitmaps(r, map, carrier, light, pivot, presentation, sizeMode, objectInfo);
  Apply(symbol, r);
  return QMX_SUCCESS;
}

int32_t pl_IsAngleInsideArc(double angle, double start, double end)
{
  // The arc passes 360, so either side will do: for 350 to 20, both 355 and 5 are inside, while 20
  // and 100 are not. Equal start and end fall to the next line, which then gives 0.
  if (end < start) return angle > start || angle < end ? 1 : 0;
  return start < angle && angle < end ? 1 : 0;
}

double pl_ArcSize(double start, double end)
{
  // For 350 to 20 this gives 380 - 350 = 30. Equal limits give 0, not a full circle.
  if (end < start) end += 360.0;
  return end - start;
}

QMX_Status pl_DrawOrientedBeam(int32_t x, int32_t y, uint16_t colour, int32_t length, int32_t offset, double angle,
                               int32_t dashed, uint8_t linePattern)
{
  GrContext *gc = plu_GetChartAreaGC();
  if (gc == nullptr) return QMX_SUCCESS;
  gr_SetDrawingTool(gc, GR_TOOL_PEN);
  gr_SetColor(gc, colour);
  if (dashed == 1) {
    gr_SetPatternType(gc, 0);
    gr_SetPatternIndex(gc, linePattern);
    gr_SetPatternStatus(gc, 1);
    gr_ResetPattern(gc);
  }
  const double c = std::cos(angle), s = std::sin(angle);
  gr_SetAbsPenPos(gc, x, y);
  // The casts cut towards zero, so a length of 140 at 45 degrees becomes 98 pixels on each axis.
  // Offset and length are cut separately.
  gr_SetRelPenPos(gc, static_cast<int32_t>(c * offset), static_cast<int32_t>(s * offset));
  QMX_Status status = gr_DrawRelLine(gc, static_cast<int32_t>(c * length), static_cast<int32_t>(s * length));
  // Switched off before the status is checked, so a failed line does not leave the pattern on.
  // Tool and colour stay changed for the caller.
  if (dashed == 1) gr_SetPatternStatus(gc, 0);
  return qmx_IsFatal(status) ? status : QMX_SUCCESS;
}

QMX_Status pl_DrawLightSectors(const LightGroupData *g, int32_t x, int32_t y)
{
  GrContext *gc = plu_GetChartAreaGC();
  if (gc == nullptr) return QMX_SUCCESS;
  // The limit lines scale with the chart in large-symbol mode.
  const int32_t scale = OldEyesOn == 2 ? 2 : 1;
  QMX_Status status = QMX_SUCCESS;
  for (int32_t i = 0; i <= g->last && i < PL_GROUP_MEMBERS; ++i) {
    const LightSector &sector = g->sector[i];
    if (sector.flag == 0) continue;
    // Turns the bearing round by 180 degrees, then from clockwise-from-north to
    // anticlockwise-from-east, in radians, and adds the chart rotation. A limit of 90 gives 90 -
    // 270 = -180 degrees, pointing west on an unrotated chart.
    const double a1 = (90.0 - (sector.sectr1 + 180.0)) * M_PI / 180.0 + RotAngle;
    const double a2 = (90.0 - (sector.sectr2 + 180.0)) * M_PI / 180.0 + RotAngle;
    const int32_t vis = g->light[i].litvis[0];
    // Set again for each light because the limit lines of the previous one leave the pen selected.
    gr_SetDrawingTool(gc, GR_TOOL_BRUSH);
    if (vis == 3 || vis == 7 || vis == 8) {
      gr_SetColor(gc, kGrey);
      gr_SetPixelSize(gc, 1);
      gr_SetPatternType(gc, 0);
      gr_SetPatternIndex(gc, 2);
      gr_SetPatternStatus(gc, 1);
      gr_ResetPattern(gc);
    } else {
      gr_SetPixelSize(gc, 2);
      gr_SetPatternStatus(gc, 0);
      gr_SetColor(gc, SectorColour(g->light[i].colour[0]));
    }
    gr_SetAbsPenPos(gc, x, y);
    QMX_Status s;
    if (sector.sectr1 != sector.sectr2 && sector.sectr1 != -1.0 && sector.sectr2 != -1.0) {
      // The second limit goes first because the conversion reverses the direction of turn: limits
      // 40 and 100 become -130 and -190 degrees, so the arc runs from -190 to -130.
      s = gr_DrawArc(gc, 0, 0, a2, a1, SectorRadius(*g, i));
      if (qmx_IsFatal(s)) return s;
      for (double a : {a2, a1}) {
        // The beam sets its own position, tool, colour and pattern, but keeps the pixel size
        // chosen for the arc.
        s = pl_DrawOrientedBeam(x, y, kGrey, PL_LIMIT_LENGTH * scale, PL_LIMIT_OFFSET * scale, a, 1, 4);
        if (qmx_IsFatal(s)) return s;
      }
    } else {
      // Equal limits, or a missing one, give no usable arc, so a ring is drawn as two half
      // circles. The chart rotation makes no difference to a full ring.
      s = gr_DrawArc(gc, 0, 0, 0.0, M_PI, PL_ALL_ROUND_RADIUS);
      if (qmx_IsFatal(s)) return s;
      gr_SetAbsPenPos(gc, x, y);
      s = gr_DrawArc(gc, 0, 0, M_PI, 2 * M_PI, PL_ALL_ROUND_RADIUS);
      if (qmx_IsFatal(s)) return s;
    }
  }
  // Puts back the solid one-pixel pen, as the last light may have left the brush, a wider line or
  // a pattern set.
  gr_SetDrawingTool(gc, GR_TOOL_PEN);
  gr_SetPixelSize(gc, 1);
  gr_SetPatternStatus(gc, 0);
  return status;
}

QMX_Status pl_ProcessNavaidMember(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t caller,
                                  const GrPoint *at)
{
  const Stores st = StoresOf(caller);
  int32_t pivot[2] = {0, 0};
  symbol->iconSet = symbol->iconIndex = PL_NO_ICON;
  symbol->zoomX = symbol->zoomY = 1;
  const QMX_Status s = feature->objectClass == PL_LIGHTS ? GatherLight(map, feature, caller, st, symbol, pivot)
                                                         : GatherNavaid(map, feature, st.navaids, symbol, pivot);
  if (qmx_IsFatal(s)) return s;
  // Without an icon the symbol's pivot is left untouched, so callers must check iconIndex before
  // using it.
  if (symbol->iconIndex != PL_NO_ICON) {
    symbol->pivotX = pivot[0];
    symbol->pivotY = pivot[1];
  }
  if (feature->recordFlag != 0) return QMX_SUCCESS;
  // The group is complete.
  QMX_Status drawn = QMX_SUCCESS;
  // Sectors are drawn once per group, at the closing member's position. A null position skips the
  // drawing, but the stores are still emptied.
  if (caller == PL_GROUP_DRAWING && at != nullptr) drawn = pl_DrawLightSectors(st.lights, at->x, at->y);
  // The drawing status is returned only after this, so a failed drawing cannot carry its members
  // into the next group.
  pl_ClearGroupStores(caller);
  return drawn;
}
