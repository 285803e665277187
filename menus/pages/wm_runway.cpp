// The runway page: the leg to the target as a road in perspective, the
// target's marker, the ship shifted by the cross-track error with the
// direction to steer, and the navigation numbers beside it.
#include "menus/pages/wm_runway.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/api/tcw_window_desc.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "userdata/marks/mk_marks.h"

namespace {

// Draws the runway page into RnwayWD: an animated road with the target's marker and the ship, a
// name bar, a steering arrow and seven numbers. wm_OpenRunway creates the window, puts it in its
// empty state through wm_InitRunway, sets Open and fills it with wm_UpdateRunway before showing
// it. Each later update either writes live values and repaints the road, or raises the no-target
// alarm once and resets the page. The road frame covers whatever was drawn before, so icons and
// range marks must follow it. Open, AlarmShown, Change and RnBitmapIdx carry the state between
// calls.
constexpr uint16_t kBack = 0xF72F, kBlack = 0x0000, kBarBack = 0x000E, kWhite = 0xFFFF;
constexpr double kDegPerRad = 57.29577951308;
constexpr int32_t kAlarmNoTarget = 57;
constexpr int32_t kFrameBytes = 25868;  // one 229 x 223 road frame, 116 bytes a row
constexpr int32_t kShipWidth = 24;
// Positions in RnwayWD's list of drawing areas; the order there must match.
enum { kRoad = 0, kBar = 1, kArrow = 2 };
// Positions in RnwayWD's list of value fields. They must stay without gaps, since ShowNoTarget
// walks from kDistance to kSteer.
enum { kDistance = 0, kTtg = 1, kBearing = 2, kXtd = 3, kLimit = 4, kCog = 5, kSteer = 6 };

constexpr TcwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return TcwItem{x, y, w, h, font, id, 0, 0, 0, kBlack, -1};
}
constexpr TcwItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format, int32_t width = 3)
{
  return TcwItem{x, y, w, h, font, format, width, 0, 0, kBlack, -1};
}
// A black frame, its border on the rectangle's outer pixels.
constexpr TcwItem Frame(int32_t x, int32_t y, int32_t w, int32_t h) { return TcwItem{x, y, w, h}; }

}  // namespace

TcaWindow RnwayWD(
    {0,
     0,
     480,
     234,
     kBack,
     {L(234, 101, 40, 16, 4, 95), L(396, 176, 10, 12, 2, 712), L(305, 64, 14, 20, 5, 712), L(234, 43, 30, 16, 4, 713),
      L(363, 43, 30, 16, 4, 713), L(399, 43, 30, 16, 4, 548), L(400, 101, 60, 16, 4, 714), L(242, 197, 110, 16, 4, 700),
      L(358, 197, 110, 16, 4, 551), L(242, 153, 110, 16, 4, 382)},
     {L(406, 176, 30, 16, 4, 52), L(281, 135, 10, 16, 4, 13), L(335, 135, 10, 16, 4, 36), L(290, 178, 30, 16, 4, 16),
      L(270, 43, 30, 16, 4, 16), L(435, 43, 30, 16, 4, 16)},
     {},
     {TcwItem{1, 4, 230, 230, 0, 0, 0, 0, 0, kWhite, kBlack},
      TcwItem{230, 217, 249, 16, 0, 0, 0, 0, 0, kWhite, kBarBack}, TcwItem{369, 101, 25, 18}},
     {},
     {},
     // Five frames: the road, distance and bearing, time, course
     // and steering, cross-track error and limit.
     {Frame(0, 0, 232, 234), Frame(231, 170, 249, 47), Frame(231, 117, 249, 54), Frame(231, 59, 249, 59),
      Frame(231, 0, 249, 60)},
     // The cross-track error to the hundredth below 10 NM: the
     // ship stands 104 pixels off the road's middle at the
     // limit, 0.1 NM the least, so a tenth read 0.0 with the
     // ship well off the leg.
     {F(242, 176, 48, 19, 5, 3), F(234, 118, 100, 33, 7, 11), F(358, 176, 40, 16, 4, 4), F(248, 1, 100, 33, 7, 3, 4),
      F(379, 1, 56, 19, 5, 3), F(248, 62, 56, 19, 5, 10), F(379, 62, 56, 19, 5, 10)},
     {}});

namespace {

// Set once the no-target alarm is raised, so that updates do not raise it again; closing the page
// clears it, and wm_RunwayWndSetAlarmFlag can set it either way.
int32_t AlarmShown = 0;
// Alternates between 0 and 1 so that each road frame is drawn twice before RnBitmapIdx moves on.
int32_t Change = 0;
// Runs from 0 to 5; frame 6 is working room for the recoloured copy.
uint8_t RnBitmapIdx = 0;
// Gates wm_UpdateRunway and wm_CloseRunway: while it is 0 both succeed without touching the
// window.
int32_t Open = 0;

ToolkitWindow *Win() { return &RnwayWD.win; }

uint32_t DistUnit(const FrontEndDB *ctx) { return fe_GetCurrentDistUnit(ctx); }

// Gives 0.0 when the limit is not switched on (state 2) or there is no settings database;
// wm_RunwayShipX takes 0.0 as no limit.
double XtdLimit(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (!hdr->constDB) return 0.0;
  CDBXTDLimit *b = fe_PCONST_GetXTDLimPtr(hdr->constDB);
  return fe_PXTDLMT_GetXTDLimOnOff(b) == 2 ? fe_PXTDLMT_GetXTDLimValue(b) : 0.0;
}

// 1 without a target, 2 with a target, fix state 4 or 5 and a valid range, 3 with a target but one
// of these lacking. The callers show live values only for 2.
int32_t TargetState(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  if (!fe_CtxFollow(ctx)->route.RouteTarget) return 1;
  return (fix->fixState == 4 || fix->fixState == 5) && fe_CtxNav(ctx)->live.rngValid ? 2 : 3;
}

// Call with the route locked. The status goes out through st so that the caller can unlock before
// acting on a failure; a fatal one gives 0 points, and so does a missing page.
int16_t PointCount(QMX_Status *st)
{
  RTMPage *page = mdw_RoutePage();
  int16_t count = 0;
  *st = page ? rtm_GetCountOfLine(page, &count) : QMX_SUCCESS;
  return qmx_IsFatal(*st) ? 0 : count;
}

QMX_Status PrintInRoad(const FontRecord &font, PointRecord at, const char *text)
{
  return WN_DAPrintString(Win(), kRoad, &font, &at, text, &scrfull);
}

// The range marks along the road.
QMX_Status RangeMarks(FrontEndDB *ctx)
{
  const uint32_t unit = DistUnit(ctx);
  const char *const nm[3] = {"1NM", "2NM", "3NM"}, *const mi[3] = {"1Mi", "2Mi", "3Mi"},
                    *const km[3] = {"2Km", "4Km", "6Km"};
  // One set of places serves all units because wm_RunwayMarkerY spreads 8 km, but 4 NM or miles,
  // over the road: 2 km and 1 NM both stand a quarter of the way along.
  const char *const *texts = unit == 3 ? mi : unit == 4 ? km : nm;
  const PointRecord at[3] = {{198, 53}, {20, 107}, {147, 171}};
  ToolkitWindow *w = Win();
  const ColorRecord white{10, kWhite};
  const TranspRecord on{1, 0}, off{0, 0};
  MDW_TRY(WN_DASetGMode(w, kRoad, GR_MODE_COPY, &scrfull));
  MDW_TRY(WN_DASetColor(w, kRoad, &white, &scrfull));
  MDW_TRY(WN_DASetTransparency(w, kRoad, &on));
  const FontRecord font{4, 1, 1, 0};
  for (int32_t i = 0; i < 3; ++i) {
    MDW_TRY(PrintInRoad(font, at[i], texts[i]));
    const DrawLineRecord under{at[i].x, at[i].y - 1, 27, 0};
    MDW_TRY(WN_DADrawLine(w, kRoad, &under, &scrfull));
  }
  return WN_DASetTransparency(w, kRoad, &off);
}

QMX_Status ShowNoTarget(void)
{
  ToolkitWindow *w = Win();
  for (int32_t f = kDistance; f <= kSteer; ++f) MDW_TRY(WN_UFBadValue(w, f, &scrfull));
  // Language labels 1 and 2 stand beside the bearing and the course, the same two that
  // wm_UpdateRunway passes to mdw_ShowBearing.
  MDW_TRY(WN_LLSetLangCode(w, 1, 83, &scrfull));
  MDW_TRY(WN_LLSetLangCode(w, 2, 83, &scrfull));
  MDW_TRY(WN_DAClearAll(w, kArrow, &scrfull));
  MDW_TRY(WN_DAClearAll(w, kBar, &scrfull));
  const uint8_t *s = cl_GetLangString(359);
  char text[40] = "";
  // A missing string gives an empty text, and a long one is cut at 39 bytes to leave room for the
  // terminator. The text itself starts after the string's first byte.
  const size_t len = s ? std::min<size_t>(cl_LangStringLen(s), sizeof text - 1) : 0;
  if (len) std::memcpy(text, s + 1, len);
  text[len] = '\0';
  const TranspRecord on{1, 0}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, kBar, &on));
  const FontRecord font{4, 1, 1, 0};
  // Centred in the 249-pixel bar at 9 pixels a character: 20 characters start at (249 - 180) / 2 =
  // 34. From 28 characters on, the start is left of the bar.
  const PointRecord at{(249 - 9 * static_cast<int32_t>(len)) / 2, 0};
  MDW_TRY(WN_DAPrintString(w, kBar, &font, &at, text, &scrfull));
  return WN_DASetTransparency(w, kBar, &off);
}

}  // namespace

// ---- Geometry ---------------------------------------------------------------------------------

int32_t wm_FindIntersectionPoint(const RunwayLine *a, const RunwayLine *b, RunwayPoint *point)
{
  const double x1 = a->x1, y1 = a->y1, x2 = a->x2, y2 = a->y2;
  const double x3 = b->x1, y3 = b->y1, x4 = b->x2, y4 = b->y2;
  const double d = (x2 - x1) * (y4 - y3) - (x4 - x3) * (y2 - y1);
  // Parallel lines return 0 and leave point unwritten, so callers preset it.
  if (d == 0) return 0;
  // t is the place along line a, 0 at its first point and 1 at its second. It is not limited to
  // that range, so the crossing may lie beyond either segment; the coordinates lose their
  // fraction.
  const double t = ((x4 - x3) * (y1 - y3) - (x1 - x3) * (y4 - y3)) / d;
  point->x = static_cast<int32_t>(x1 + (x2 - x1) * t);
  point->y = static_cast<int32_t>(y1 + (y2 - y1) * t);
  return 1;
}

// Returns the ship's left edge; a positive error moves it left. For width 24, c is 102, so an
// error of 0.25 with a limit of 0.5 gives 102 + 2 - 52 = 52. The error is held within the limit,
// which keeps the result between 0 and 208, the same ends used when there is no limit.
int32_t wm_RunwayShipX(double xte, double limit, int32_t width)
{
  const int32_t c = (229 - width) / 2;
  if (limit != 0.0) {
    const double e = xte > limit ? limit : (xte < -limit ? -limit : xte);
    return c + 2 - static_cast<int32_t>(104.0 / limit * e);
  }
  // Without a limit the ship stands at the side it is off the track, and at
  // the centre while it is on it.
  if (xte > 0) return c - 102;
  if (xte < 0) return c + 106;
  return c + 2;
}

// Returns the marker's height on the road, with distances beyond the scale held at the far end,
// 211. For example, 2 NM gives 2 * 211 / 4 = 105 without its fraction.
int32_t wm_RunwayMarkerY(double rangeNm, uint32_t distanceUnit)
{
  double r = rangeNm, s = 4.0;
  if (distanceUnit == 3)
    r = nv_NMilesTMiles(rangeNm, 0);
  else if (distanceUnit == 4) {
    r = nv_NMilesKilometers(rangeNm, 0);
    s = 8.0;
  }
  if (r > s) r = s;
  return static_cast<int32_t>(r * 211.0 / s);
}

void wm_RunwayDirectionLines(int32_t x, double q, DrawLineRecord out[3])
{
  while (q > 180.0) q -= 360.0;
  while (q < -180.0) q += 360.0;
  // Turns q, clockwise from straight ahead, into u, counter-clockwise from the x axis, in the
  // range 0 up to 360: 0 becomes 90, 90 becomes 0, -90 becomes 180 and 180 becomes 270. y grows
  // away from the ship.
  const double u = q <= 90.0 ? 90.0 - q : 450.0 - q;
  // Three starts next to each other across the direction make the line three pixels thick: side by
  // side in x for steep directions, stacked in y for flat ones.
  PointRecord s[3];
  if (u > 45 && u < 135)
    s[0] = {x - 1, 2}, s[1] = {x + 1, 2}, s[2] = {x, 2};
  else if (u > 225 && u < 315)
    s[0] = {x + 1, 2}, s[1] = {x - 1, 2}, s[2] = {x, 2};
  else if (u <= 45 || u >= 315)
    s[0] = {x, 3}, s[1] = {x, 1}, s[2] = {x, 2};
  else
    s[0] = {x, 1}, s[1] = {x, 3}, s[2] = {x, 2};
  PointRecord p;
  if ((u > 45 && u < 90) || (u > 270 && u < 315))
    p = {x + 1, 2};
  else if ((u >= 90 && u < 135) || (u >= 225 && u <= 270))
    p = {x - 1, 2};
  else if (u <= 45 || (u >= 135 && u < 180))
    p = {x, 3};
  else
    p = {x, 1};
  // The direction is now the line y = t * x + b through p. The four exact right angles are handled
  // apart, because t is then zero or far too large to use.
  const double t = std::tan(u / kDegPerRad), b = p.y - t * p.x;
  double bx = 0, by = 0;
  if (u == 90)
    bx = p.x, by = 229;
  else if (u == 270)
    bx = p.x, by = 0;
  else if (u == 0 || u == 360)
    bx = 229, by = p.y;
  else if (u == 180)
    bx = 0, by = p.y;
  else if (u < 90) {
    bx = (229 - b) / t, by = 229;
    if (bx > 229) bx = 229, by = 230 * t - 1 + b;
  } else if (u < 180) {
    bx = (229 - b) / t, by = 229;
    if (bx < 0) bx = 0, by = b;
  } else if (u < 270) {
    bx = -b / t, by = 0;
    if (bx < 0) bx = 0, by = b;
  } else {
    bx = -b / t, by = 0;
    if (bx > 229) bx = 229, by = 230 * t - 1 + b;
  }
  RunwayPoint e{static_cast<int32_t>(bx), static_cast<int32_t>(by)};
  // Directions ahead of the ship can meet the road's edges, two lines that join at (99, 223); the
  // end moves to the crossing with the edge on its side. If there is no crossing, the end stays as
  // it was.
  if (u > 0 && u < 180 && u != 90) {
    const RunwayLine line{s[0].x, s[0].y, e.x, e.y};
    const RunwayLine right{227, 0, 99, 223}, left{7, 0, 99, 223};
    RunwayPoint cross = e;
    if (e.x >= 99 ? wm_FindIntersectionPoint(&line, &right, &cross) : wm_FindIntersectionPoint(&line, &left, &cross))
      e = cross;
  }
  const double ex = e.x - p.x, ey = e.y - p.y;
  // All three lines get the same offset, scaled to about 40 pixels however far the end lies. With
  // q 0 and x 114 the end is (113, 229) from p (113, 2), so n is 227 and the offset is 0, 40. An
  // end on p itself gives a zero offset instead of a division by zero.
  const int32_t n = static_cast<int32_t>(std::sqrt(ex * ex + ey * ey));
  const int32_t dx = n ? static_cast<int32_t>(40 * ex / n) : 0, dy = n ? static_cast<int32_t>(40 * ey / n) : 0;
  for (int32_t i = 0; i < 3; ++i) out[i] = DrawLineRecord{s[i].x, s[i].y, dx, dy};
}

// Picks the shorter turn: a correction of 270 clockwise becomes 90 with arrow 3, while 90 stays 90
// with arrow 4. The margin over 180 keeps a half turn with a little rounding noise on arrow 4.
double wm_RunwaySteering(double correction, int32_t *arrow)
{
  if (correction > 180.0005) {
    *arrow = 3;
    return 360.0 - correction;
  }
  *arrow = 4;
  return correction;
}

// ---- Drawing ----------------------------------------------------------------------------------

QMX_Status wm_RunwayBMPUpdate(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  ToolkitWindow *w = Win();
  MDW_TRY(WN_DASetGMode(w, kRoad, GR_MODE_COPY, &scrfull));
  uint8_t index = RnBitmapIdx;
  // The frame is recoloured into place 6 at each call, so the six road frames keep their own
  // colours for the other display modes. The count is in pixels, two to a byte, hence kFrameBytes
  // * 2.
  if (hdr->constDB && fe_PCONST_GetDispMode(hdr->constDB) == 2) {
    COL_ChangeBitmapColor(Bitmap_229x223 + RnBitmapIdx * kFrameBytes, Bitmap_229x223 + 6 * kFrameBytes, kFrameBytes * 2,
                          0, 15);
    index = 6;
  }
  // Starting at -1, the 229 columns cover -1 to 227, which leaves columns 228 and 229 for the
  // clearing below.
  const PointRecord at{-1, 0};
  const BitmapBytes frame{12, index, 1, 1};
  // The frame leaves the area's last two columns: a ship drawn at the edge
  // of the road reaches into them and is cleared here with the rest.
  const RectRecord right{228, 0, 2, 230};
  MDW_TRY(WN_DAClearArea(w, kRoad, &right, &scrfull));
  MDW_TRY(WN_DADrawBitmap(w, kRoad, &at, &frame, &scrfull));
  // Moves on after drawing, so the first call after wm_InitRunway's reset shows frame 0.
  if (Change == 1) {
    Change = 0;
    RnBitmapIdx = static_cast<uint8_t>((RnBitmapIdx + 1) % 6);
  } else {
    Change = 1;
  }
  return QMX_SUCCESS;
}

// Paints on top of the road, so call it right after wm_RunwayBMPUpdate; on an old frame the
// earlier ship and marker would remain. Without a route page or target it draws nothing and
// succeeds.
QMX_Status wm_DrawallIcons(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxNav *nav = fe_CtxNav(ctx);
  ToolkitWindow *w = Win();
  RTMPage *page = mdw_RoutePage();
  RTMShapePoint *target = fe_CtxFollow(ctx)->route.RouteTarget;
  if (!page || !target) return QMX_SUCCESS;
  MDW_TRY(mdw_LockRoute());
  MeterPos to{}, from{};
  int16_t index = 0;
  RTMShapePoint *prev = nullptr;
  // Copied while the route is locked, because target is not read again after the unlock.
  const uint8_t properties = target->properties;
  // The first fatal status skips the remaining reads but is returned only after the unlock, so
  // that a failed read does not leave the route locked.
  QMX_Status st = rtm_SHPH_GetPosition(page, target, &to);
  if (!qmx_IsFatal(st)) st = rtm_SHPH_GetSequentialIndex(page, target, &index);
  if (!qmx_IsFatal(st)) st = rtm_SHPH_GetPrev(page, target, &prev);
  if (!qmx_IsFatal(st) && prev) st = rtm_SHPH_GetPosition(page, prev, &from);
  MDW_TRY(mdw_UnlockRoute());
  MDW_TRY(st);
  // The first point as target: the leg starts where the route was started.
  if (!prev) from = MeterPos{ptrs->ship.x, ptrs->ship.y};

  // A target that is a mark shows the mark's symbol while marks are shown.
  uint16_t markAttribute = 0;
  int32_t isMark = 0;
  if (properties == 1 && fe_CtxChart(ctx)->markerDisplay == 2) MDW_TRY(mk_FindMarkerAt(&to, &markAttribute, &isMark));

  // The marker at its distance, with the mark's symbol or the target's number.
  COL_ChangeBitmapColor(Bitmap_24x19, Bitmap_24x19R, 228 * 2, 4, 15);
  const TranspRecord on{1, 0}, off{0, 0};
  MDW_TRY(WN_DASetGMode(w, kRoad, GR_MODE_COPY, &scrfull));
  MDW_TRY(WN_DASetTransparency(w, kRoad, &on));
  // x 102 centres the 24-pixel marker on the 229-pixel road.
  const PointRecord markAt{102, wm_RunwayMarkerY(nav->live.rng, DistUnit(ctx))};
  const BitmapBytes marker{8, 0, 1, 1};
  MDW_TRY(WN_DADrawBitmap(w, kRoad, &markAt, &marker, &scrfull));
  // A mark's symbol takes the place of the number; index 0 shows neither.
  if (isMark) {
    mk_MakeSymbol16(markAttribute, 0);  // drawn by copy: the mark's own colour
    const PointRecord symbolAt{markAt.x + 2, markAt.y + 1};
    const BitmapBytes symbol{30, 0, 1, 1};
    MDW_TRY(WN_DADrawBitmap(w, kRoad, &symbolAt, &symbol, &scrfull));
  } else if (index != 0) {
    const ColorRecord white{10, kWhite};
    MDW_TRY(WN_DASetColor(w, kRoad, &white, &scrfull));
    char text[8];
    std::snprintf(text, sizeof text, index < 0 ? "-" : "%d", index);
    // A single digit uses font 4; longer numbers use font 2 and another offset to fit the marker.
    const bool one = index > 0 && index < 10;
    const FontRecord font{one ? 4 : 2, 1, 1, 0};
    const PointRecord at = index < 0 ? PointRecord{markAt.x + 3, markAt.y}
                           : one     ? PointRecord{markAt.x + 6, markAt.y + 1}
                                     : PointRecord{markAt.x + 4, markAt.y + 5};
    MDW_TRY(PrintInRoad(font, at, text));
  }
  MDW_TRY(WN_DASetTransparency(w, kRoad, &off));

  // The ship and the direction to steer.
  const int32_t x = wm_RunwayShipX(nav->nav.xte, XtdLimit(ctx), kShipWidth);
  RangeBearing leg{};
  MDW_TRY(nv_CalcRngBrg(&from, &to, 0.0, &leg));
  DrawLineRecord lines[3];
  // The angle is the bearing to the target against the leg's own bearing, so a ship on its leg
  // gets lines straight up the road. They start at the ship's middle, 12 pixels from x.
  wm_RunwayDirectionLines(x + kShipWidth / 2, nav->live.brg - leg.bearing, lines);
  const ColorRecord red{10, 0xF800};
  MDW_TRY(WN_DASetColor(w, kRoad, &red, &scrfull));
  for (const DrawLineRecord &l : lines) MDW_TRY(WN_DADrawLine(w, kRoad, &l, &scrfull));
  // Drawn last so that the ship covers the start of the direction lines.
  return fe_DrawShipCursor(ctx, 0.0, w, WidgetClass::DrawArea, kRoad, x + kShipWidth / 2, 13, 2);
}

// Restarts the animation and puts the page in its empty state. Every number ends up marked bad,
// even with a valid target; wm_UpdateRunway fills them in afterwards.
QMX_Status wm_InitRunway(FrontEndDB *ctx)
{
  Change = 0;
  RnBitmapIdx = 0;
  ToolkitWindow *w = Win();
  MDW_TRY(wm_RunwayBMPUpdate(ctx));
  QMX_Status st = QMX_SUCCESS;
  MDW_TRY(mdw_LockRoute());
  const int16_t count = PointCount(&st);
  MDW_TRY(mdw_UnlockRoute());
  MDW_TRY(st);
  if (count > 0 && TargetState(ctx) == 2) MDW_TRY(wm_DrawallIcons(ctx));
  // These three calls set the unit labels for the current distance unit; ShowNoTarget then marks
  // the fields bad without touching those labels.
  MDW_TRY(wu_UpdateDistance(0.0, DistUnit(ctx), 1, w, kDistance, 3, WU_LABEL_TEXT, 1));
  MDW_TRY(wu_UpdateDistance(0.0, DistUnit(ctx), 1, w, kXtd, 4, WU_LABEL_TEXT, 1));
  MDW_TRY(wu_UpdateDistance(0.0, DistUnit(ctx), 1, w, kLimit, 5, WU_LABEL_TEXT, 1));
  MDW_TRY(ShowNoTarget());
  return RangeMarks(ctx);
}

QMX_Status wm_OpenRunway(FrontEndDB *ctx)
{
  MDW_TRY(tcw_Create(&RnwayWD));
  MDW_TRY(wm_InitRunway(ctx));
  // Must precede wm_UpdateRunway, which otherwise returns at once and leaves the page empty when
  // it is shown.
  Open = 1;
  MDW_TRY(wm_UpdateRunway(ctx));
  return WN_WinOpen(Win(), 0, 0, &scrfull);
}

// Changes only the number; the ship takes its place for a new limit when wm_DrawallIcons next
// runs.
QMX_Status wm_RunwayShowXtdLimit(FrontEndDB *ctx, double limit)
{
  return wu_UpdateDistance(limit, DistUnit(ctx), 1, Win(), kLimit, 5, WU_LABEL_TEXT, 0);
}

QMX_Status wm_CloseRunway(FrontEndDB *)
{
  // Cleared even when the page is not open, so the next opening can raise the alarm again.
  AlarmShown = 0;
  if (!Open) return QMX_SUCCESS;
  Open = 0;
  return WN_WinClose(Win(), -1, -1, &scrfull);
}

// Setting 0 lets the next update without a usable target raise the alarm and reset the page again.
void wm_RunwayWndSetAlarmFlag(int32_t flag) { AlarmShown = flag; }
// Counts the steps of the animation from 0 to 11: frame 3 with Change 1 is step 7.
int32_t wm_RunwayFrame(void) { return RnBitmapIdx * 2 + Change; }
int32_t wm_RunwayAlarmShown(void) { return AlarmShown; }
ToolkitWindow *wm_RunwayWindow(void) { return tcw_Create(&RnwayWD) == QMX_SUCCESS ? Win() : nullptr; }

QMX_Status wm_UpdateRunway(FrontEndDB *ctx)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  if (!Open) return QMX_SUCCESS;
  ToolkitWindow *w = Win();
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  QMX_Status st = QMX_SUCCESS;
  MDW_TRY(mdw_LockRoute());
  const int16_t count = PointCount(&st);
  MDW_TRY(mdw_UnlockRoute());
  MDW_TRY(st);
  const FeLiveData &v = nav->live;
  if (count > 0 && TargetState(ctx) == 2) {
    MDW_TRY(WN_DAClearAll(w, kBar, &scrfull));
    const FontRecord font{4, 1, 1, 0};
    MDW_TRY(fe_RefreshWptName(w, kBar, &font, fe_CtxFollow(ctx)->route.RouteTarget, PointRecord{92, 0}));
    const TranspRecord on{1, 0x0000}, off{0, 0};
    MDW_TRY(WN_DASetTransparency(w, kBar, &on));
    const PointRecord iconAt{65, -4};
    const BitmapBytes icon{4, 1, 1, 1};
    MDW_TRY(WN_DADrawBitmap(w, kBar, &iconAt, &icon, &scrfull));
    MDW_TRY(WN_DASetTransparency(w, kBar, &off));
    // A range of zero or less is passed as bad rather than shown as an arrival.
    MDW_TRY(wu_UpdateDistance(v.rng, DistUnit(ctx), 1, w, kDistance, 3, WU_LABEL_TEXT, v.rng > 0 ? 0 : 1));
    int32_t sogValid = 0, cogValid = 0, varValid = 0;
    const double sog = mdw_Sog(ctx, &sogValid), cog = mdw_Cog(ctx, &cogValid);
    const double variation = mdw_MagVar(ctx, &varValid);
    if (v.ttgValid && v.ttg > 0) MDW_TRY(wu_UpdateTimeToGo(v.ttg, sogValid ? sog : 0.0, w, kTtg, 1, 2));
    MDW_TRY(mdw_ShowBearing(w, kBearing, 1, v.brg, variation, mdw_AngleMode(ctx), v.brgValid ? 0 : 1));
    MDW_TRY(mdw_ShowBearing(w, kCog, 2, cog, variation, mdw_AngleMode(ctx),
                            fe_CtxFix(ctx)->inputStatus == 3 || !cogValid ? 1 : 0));
    // The correction to steer: the navigation engine's heading to steer is
    // already the turn from the course made good to the target (0-360,
    // clockwise); without it the same turn from the bearing.
    const double correction = v.htsValid ? nv_RoundTo360(v.hts) : nv_RoundTo360(v.brg - cog);
    // With no heading to steer, a bearing of 350 on a course of 10 gives a correction of 340,
    // shown as 20 with arrow 3; the reverse gives 20 with arrow 4.
    int32_t arrow = 4;
    const double steer = wm_RunwaySteering(correction, &arrow);
    MDW_TRY(wu_UpdateValAndLabel(w, kSteer, -1, steer, 0, WU_LABEL_LANG, cogValid ? 0 : 1));
    // Under half a degree, or without a course, the arrow is cleared so that no stale one remains.
    if (cogValid && steer >= 0.5)
      MDW_TRY(mdw_DrawIcon(w, kArrow, PointRecord{0, 0}, BitmapBytes{17, static_cast<uint8_t>(arrow), 1, 1}, 0x0000));
    else
      MDW_TRY(WN_DAClearAll(w, kArrow, &scrfull));
    // The number carries no sign; the side is seen from where the ship stands on the road.
    if (nav->nav.xteValid)
      MDW_TRY(wu_UpdateDistance(std::fabs(nav->nav.xte), DistUnit(ctx), 1, w, kXtd, 4, WU_LABEL_TEXT, 0));
    MDW_TRY(wu_UpdateDistance(XtdLimit(ctx), DistUnit(ctx), 1, w, kLimit, 5, WU_LABEL_TEXT, 0));
    // The road moves only while the ship does. Below 1.0, or without a valid speed, the road,
    // marker and ship stay as last drawn while the numbers still change.
    if (sogValid && sog >= 1.0) {
      MDW_TRY(wm_RunwayBMPUpdate(ctx));
      MDW_TRY(wm_DrawallIcons(ctx));
    }
  } else if (AlarmShown == 0) {
    // Done once per loss: with AlarmShown set, later updates leave the emptied page alone except
    // for the range marks.
    MDW_TRY(fe_SetAlarmToShow(kAlarmNoTarget));
    AlarmShown = 1;
    MDW_TRY(wm_InitRunway(ctx));
  }
  // Repeated at every update, because a road frame drawn above covers the marks.
  MDW_TRY(RangeMarks(ctx));
  return WN_WinRefresh(w, 1, &scrfull);
}
