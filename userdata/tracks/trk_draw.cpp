// Track drawing on the chart window: XOR legs of at least 8 pixels, the
// begin ring and the begin tail at the oldest end, and the rubber band from
// the last kept point to the ship. Drawing a figure twice erases it.
#include <cmath>
#include <cstring>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "gui/gui.h"
#include "userdata/tracks/trk_internal.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_view.h"

// DrawLeg gets this as its colour from the leg and tail steps. Code that draws another track's
// segment in between has to save and restore it.
uint16_t TkCurrentColour = 0xF800;

namespace {

namespace TE = ToolkitEvent;

#define TK_TRY(call)                \
  do {                              \
    const QMX_Status s_ = (call);   \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

constexpr int32_t kXorMode = 24;
// Far ends of legs are pulled into this range around the chart area.
constexpr int32_t kPixelBound = 4096;

// Legs are drawn in colour XOR gSea, so over sea pixels the result is sea ^ (colour ^ sea) =
// colour. Each drawing entry point refreshes it before it calls DrawLeg or DrawBeginIcon.
uint16_t gSea = 0;

QMX_Status Send(int32_t event, void *in) { return wtk_ProcessEvent(&ChartLayoutWin, event, in, nullptr, &scrfull); }

QMX_Status OnArea(void) { return WN_SetFocus(&ChartLayoutWin, FOCUS_WIDGET, WidgetClass::ChartArea, 0); }

// True for a move shorter than 8 pixels. (5, 6) gives 25 + 36 = 61 and is small, (6, 6) gives 72
// and is not. The two range tests come first and keep the squares from overflowing on far points.
bool Small(int32_t dx, int32_t dy) { return std::abs(dx) <= 7 && std::abs(dy) <= 7 && dx * dx + dy * dy < 64; }

// Moves (x1, y1) along the leg towards (x0, y0) into the bounded range.
void PullIntoRange(int32_t x0, int32_t y0, int32_t *x1, int32_t *y1)
{
  const auto inside = [](int64_t v) { return v >= -kPixelBound && v <= kPixelBound; };
  // Acts only on a leg that starts inside the range and ends outside it; a leg starting outside is
  // left as it is.
  if (!inside(x0) || !inside(y0) || (inside(*x1) && inside(*y1))) return;
  // t is the smallest fraction of the leg at which a bound is reached, so both coordinates shrink
  // together and the direction stays. From (96, 0) to (8096, 100), t = (4096 - 96) / 8000 = 0.5
  // and the end becomes (4096, 50).
  double t = 1.0;
  const double dx = *x1 - x0, dy = *y1 - y0;
  if (dx > 0 && *x1 > kPixelBound) t = std::min(t, (kPixelBound - x0) / dx);
  if (dx < 0 && *x1 < -kPixelBound) t = std::min(t, (-kPixelBound - x0) / dx);
  if (dy > 0 && *y1 > kPixelBound) t = std::min(t, (kPixelBound - y0) / dy);
  if (dy < 0 && *y1 < -kPixelBound) t = std::min(t, (-kPixelBound - y0) / dy);
  *x1 = x0 + static_cast<int32_t>(dx * t);
  *y1 = y0 + static_cast<int32_t>(dy * t);
}

// One two-pixel-wide leg in XOR, in colour (XOR the sea colour).
QMX_Status DrawLeg(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, int32_t pattern)
{
  PullIntoRange(x0, y0, &x1, &y1);
  // A leg without length draws nothing; beyond this point dx and dy are not both zero.
  if (x0 == x1 && y0 == y1) return QMX_SUCCESS;
  const int32_t dx = x1 - x0, dy = y1 - y0;
  // The vertical case is taken apart to avoid dividing by zero. The angle is then rounded to a
  // multiple of 45: dx = 10, dy = 7 gives about 35 degrees, which becomes 45. It serves only to
  // place the second line.
  double a = dx == 0 ? (dy > 0 ? 90.0 : -90.0) : std::atan(static_cast<double>(dy) / dx) * 180.0 / M_PI;
  a = std::floor(a / 45.0 + 0.5) * 45.0;
  TK_TRY(OnArea());
  ColorRecord c = {WDA_DRAW, static_cast<uint16_t>(colour ^ gSea)};
  TK_TRY(Send(TE::SetColor, &c));
  LinetypeRecord type = {static_cast<uint8_t>(pattern), 1, 1};
  TK_TRY(Send(TE::SetLinetype, &type));
  int32_t mode = kXorMode, on = 1, off = 0;
  TK_TRY(Send(TE::SetGMode, &mode));
  TK_TRY(Send(TE::UsePttrnFlag, &on));
  // The record takes the start and the extent of the line, not its end point, so shifting line.x
  // or line.y moves the whole line.
  DrawLineRecord line = {x0, y0, dx, dy};
  TK_TRY(Send(TE::DrawLine, &line));
  // The second pixel of width is a copy of the line moved by one pixel: down for 0 and 45 degrees,
  // left for a vertical leg, up for -45.
  if (a == 0.0 || a == 45.0)
    ++line.y;
  else if (a == 90.0 || a == -90.0)
    --line.x;
  else
    --line.y;
  TK_TRY(Send(TE::DrawLine, &line));
  // The pattern flag is switched off again so that later lines in this window are not drawn with
  // the leg's pattern.
  return Send(TE::UsePttrnFlag, &off);
}

// The begin ring, 15 pixels across, centred on a pixel.
QMX_Status DrawBeginIcon(int32_t x, int32_t y, uint16_t colour)
{
  // The shared ring bitmap is recoloured into a 256-pixel buffer (16 x 16) before each drawing,
  // because the track colour and the sea colour can both have changed.
  fe_FilterBitmapWithColorValue(Bitmap_16x16CS, Bitmap_16x16_16, 256, colour, gSea);
  TK_TRY(OnArea());
  TranspRecord transp = {1, (colour == 0 || gSea == 0xFFFF) ? static_cast<uint16_t>(0) : gSea};
  TK_TRY(Send(TE::SetTransp, &transp));
  int32_t mode = kXorMode;
  TK_TRY(Send(TE::SetGMode, &mode));
  // Seven pixels on each side of the centre: a ring at (100, 50) starts at (93, 43) and ends at
  // (107, 57).
  PointRecord pos = {x - 7, y - 7};
  TK_TRY(Send(TE::SetCurPos, &pos));
  BitmapBytes bitmap = {30, 0, 1, 1};
  TK_TRY(Send(TE::DrawGBitmap, &bitmap));
  // Transparency is a setting of the widget and would otherwise stay on for the next bitmap.
  TranspRecord none = {0, 0};
  return Send(TE::SetTransp, &none);
}

QMX_Status Pixel(const MeterPos *position, int32_t *x, int32_t *y) { return fe_TrackToPixel(position, x, y); }

// Draws a segment from its start: the ring, then every point decimated.
QMX_Status DrawSegment(FrontEndDB *ctx, int32_t segment)
{
  // The scan keeps its place in cursor, step and count between calls; zeros make the first call
  // deliver the segment's start point.
  uint32_t cursor = 0;
  int32_t step = 0;
  int16_t count = 0;
  MeterPos p;
  QMX_Status st = rtm_TRAK_ScanTrackSegment(tk_Page(), segment, &cursor, &step, &count, &p);
  // A segment that yields no first point is skipped without an error, so the tracks after it are
  // still drawn.
  if (st != QMX_SUCCESS) return qmx_IsFatal(st) ? st : QMX_SUCCESS;
  // The ring also sets the leg anchor, so it must come before the first leg. For segment 0 it
  // places the begin tail as well.
  TK_TRY(tk_DisplayBeginIcon(ctx, &p, segment == 0 ? 1 : 0));
  while ((st = rtm_TRAK_ScanTrackSegment(tk_Page(), segment, &cursor, &step, &count, &p)) == QMX_SUCCESS)
    TK_TRY(tk_DisplayLeg(ctx, &p, 1));
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_TrackToPixel(const MeterPos *position, int32_t *x, int32_t *y)
{
  // Both outputs are written whatever the status, so callers must test the status before they use
  // the pixel.
  GrPoint p = {0, 0};
  const QMX_Status st = fe_SUB_MeterToRelPixel(position, &p);
  *x = p.x;
  *y = p.y;
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}

// The drawing entry points return success when this is false: recording goes on while the chart is
// not ready, and its legs appear with the next fe_DisplayTrack.
bool tk_CanDraw(void) { return REDRAW_GetStatus() > 17 && fe_ChartWindowsReady(); }

QMX_Status tk_SetSegmentColor(int32_t segment)
{
  int16_t props = 0;
  // A negative segment, as with an empty store, keeps props at 0 and takes the colour belonging to
  // that value.
  if (segment >= 0) TK_TRY(rtm_TKSD_GetPenDownProps(tk_Page(), segment, &props));
  uint16_t colour = fe_GetColorvalue(fe_GetColorIndexOfProperties(static_cast<uint16_t>(props)));
  if (fd_GetColorpadId(colour) == PALETTE_NOT_FOUND) colour = fe_GetColorvalue(TK_FALLBACK_COLOUR);
  TkCurrentColour = colour;
  return QMX_SUCCESS;
}

// Entry for legs whose ends and colour the caller supplies. It refreshes gSea, on which DrawLeg
// depends, and leaves the anchors of the recorded track alone.
QMX_Status fe_Draw_AutoTrackLeg(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, int32_t pattern)
{
  if (!tk_CanDraw()) return QMX_SUCCESS;
  gSea = tk_SeaColour(fe_GetFrontendDB());
  return DrawLeg(x0, y0, x1, y1, colour, pattern);
}

// Marks (x, y) as the place of the begin ring: the anchor of the next tail leg to erase and the
// last tail point seen, with no movement gathered yet.
void fe_AutoTrk_InitBeginTail(FrontEndDB *ctx, int32_t x, int32_t y)
{
  FeTrackDraw &d = fe_CtxView(ctx)->trackDraw;
  d.tailAnchorX = d.tailLastX = x;
  d.tailAnchorY = d.tailLastY = y;
  d.tailRemX = d.tailRemY = 0;
}

QMX_Status tk_DisplayBeginIcon(FrontEndDB *ctx, const MeterPos *position, int32_t firstTrack)
{
  if (!tk_CanDraw()) return QMX_SUCCESS;
  gSea = tk_SeaColour(ctx);
  int32_t x, y;
  TK_TRY(Pixel(position, &x, &y));
  TK_TRY(DrawBeginIcon(x, y, TkCurrentColour));
  FeTrackDraw &d = fe_CtxView(ctx)->trackDraw;
  // anchor is the end of what has been drawn, last is the latest point seen, rem is the movement
  // since the anchor that was too short to draw.
  d.anchorX = d.lastX = x;
  d.anchorY = d.lastY = y;
  d.remX = d.remY = 0;
  if (firstTrack) fe_AutoTrk_InitBeginTail(ctx, x, y);
  return QMX_SUCCESS;
}

QMX_Status tk_DisplayLeg(FrontEndDB *ctx, const MeterPos *position, int32_t kind)
{
  if (!tk_CanDraw()) return QMX_SUCCESS;
  gSea = tk_SeaColour(ctx);
  int32_t x, y;
  TK_TRY(Pixel(position, &x, &y));
  FeTrackDraw &d = fe_CtxView(ctx)->trackDraw;
  // Short moves add up until they reach 8 pixels. From anchor (100, 100), a point at (104, 100)
  // leaves rem = (4, 0) and draws nothing; the next at (109, 102) makes rem = (9, 2), draws one
  // leg to (109, 102) and moves the anchor there.
  if (kind == 1) {
    d.remX += x - d.lastX;
    d.remY += y - d.lastY;
    d.lastX = x;
    d.lastY = y;
    if (Small(d.remX, d.remY)) return QMX_SUCCESS;
    TK_TRY(DrawLeg(d.anchorX, d.anchorY, d.anchorX + d.remX, d.anchorY + d.remY, TkCurrentColour, 4));
    d.anchorX = x;
    d.anchorY = y;
    d.remX = d.remY = 0;
    return QMX_SUCCESS;
  }
  const int32_t dx = x - d.anchorX, dy = y - d.anchorY;
  // Kinds 0 and 2 draw straight from the anchor, however short the leg. Kind 2, the rubber band,
  // then leaves the anchor where it was, so the same call can erase the line later.
  TK_TRY(DrawLeg(d.anchorX, d.anchorY, x, y, TkCurrentColour, Small(dx, dy) ? 0 : 4));
  if (kind == 0) {
    d.anchorX = d.lastX = x;
    d.anchorY = d.lastY = y;
    d.remX = d.remY = 0;
  }
  return QMX_SUCCESS;
}

// Moves the begin ring along the oldest track as its points are dropped. It gathers short moves by
// the same 8-pixel rule as tk_DisplayLeg with kind 1, because XOR erases a leg only if the very
// same leg is drawn again.
QMX_Status tk_CutBeginTail(FrontEndDB *ctx, const MeterPos *position, int32_t segmentDropped)
{
  if (!tk_CanDraw()) return QMX_SUCCESS;
  gSea = tk_SeaColour(ctx);
  int32_t x, y;
  TK_TRY(Pixel(position, &x, &y));
  FeTrackDraw &d = fe_CtxView(ctx)->trackDraw;
  d.tailRemX += x - d.tailLastX;
  d.tailRemY += y - d.tailLastY;
  d.tailLastX = x;
  d.tailLastY = y;
  if (Small(d.tailRemX, d.tailRemY)) return QMX_SUCCESS;
  // After a dropped segment the next point belongs to another track. No leg was drawn across that
  // gap, so drawing one here would add a line instead of erasing it.
  if (!segmentDropped) {
    TK_TRY(DrawBeginIcon(d.tailAnchorX, d.tailAnchorY, TkCurrentColour));
    TK_TRY(DrawLeg(d.tailAnchorX, d.tailAnchorY, x, y, TkCurrentColour, 4));
  }
  TK_TRY(DrawBeginIcon(x, y, TkCurrentColour));
  fe_AutoTrk_InitBeginTail(ctx, x, y);
  return QMX_SUCCESS;
}

QMX_Status tk_HandleGraphics(FrontEndDB *ctx, QMX_Status outcome, int32_t count1, const MeterPos *new1, int32_t count2,
                             const MeterPos *dropped2)
{
  if (outcome == RTM_DROPPED_POINTS || outcome == RTM_DROPPED_SEGMENT) {
    // The tail must be erased in the oldest track's colour while the new legs need the current
    // one, so the colour is kept and put back afterwards.
    const uint16_t current = TkCurrentColour;
    TK_TRY(tk_SetSegmentColor(0));
    const int32_t listed = count2 < RTM_DRAWN_MAX ? count2 : RTM_DRAWN_MAX;
    for (int32_t i = 1; i < listed; ++i) TK_TRY(tk_CutBeginTail(ctx, &dropped2[i], 0));
    MeterPos first;
    // The store has already dropped the points, so its first point is now the new beginning and
    // the last step of the tail.
    if (rtm_TKSD_GetPenDownPos(tk_Page(), 0, &first) == QMX_SUCCESS)
      TK_TRY(tk_CutBeginTail(ctx, &first, outcome == RTM_DROPPED_SEGMENT ? 1 : 0));
    TkCurrentColour = current;
  } else if (outcome != QMX_SUCCESS) {
    // Filtered, candidate and too-far outcomes stored no point, so there is no leg to draw.
    return QMX_SUCCESS;
  }
  // new1 holds RTM_DRAWN_MAX entries, and the count may not lead past them.
  const int32_t drawn = count1 < RTM_DRAWN_MAX ? count1 : RTM_DRAWN_MAX;
  for (int32_t i = 0; i < drawn; ++i) TK_TRY(tk_DisplayLeg(ctx, &new1[i], 1));
  return QMX_SUCCESS;
}

// bandState 2 means a band is on the chart, 1 that none is. Action 2 replaces the band, any other
// action just removes it. Callers remove it before they add legs, since a moved anchor would make
// the erasing line differ from the drawn one.
QMX_Status fe_DrawTrackRubberBand(FrontEndDB *ctx, int32_t action)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeTrackDraw &d = fe_CtxView(ctx)->trackDraw;
  if (!tk_CanDraw()) {
    d.bandState = 1;
    return QMX_SUCCESS;
  }
  if (d.bandState == 2) {
    // The band is erased to its remembered end; the ship may have moved since it was drawn.
    const MeterPos end = {d.bandX, d.bandY};
    TK_TRY(tk_DisplayLeg(ctx, &end, 2));
  }
  if (action != 2) {
    d.bandState = 1;
    return QMX_SUCCESS;
  }
  d.bandX = ptrs->ship.x;
  d.bandY = ptrs->ship.y;
  const MeterPos ship = {d.bandX, d.bandY};
  TK_TRY(tk_DisplayLeg(ctx, &ship, 2));
  d.bandState = 2;
  return QMX_SUCCESS;
}

// Forgets the band without drawing, for a chart on which its line no longer stands. Drawing it
// again there would leave a line behind.
void fe_DisableTrackRubberBand(FrontEndDB *ctx) { fe_CtxView(ctx)->trackDraw.bandState = 1; }

QMX_Status fe_InitializeTrackVolatile(FrontEndDB *ctx)
{
  FeCtxView *view = fe_CtxView(ctx);
  FeTrackDraw &d = view->trackDraw;
  d = FeTrackDraw{};
  d.bandState = 1;
  d.bandX = d.bandY = RTM_NO_POSITION;
  view->trackRedraw = 0;
  return QMX_SUCCESS;
}

QMX_Status tk_DrawCompletedTracks(FrontEndDB *ctx)
{
  if (TrackCount < 1 || !tk_CanDraw()) return QMX_SUCCESS;
  TK_TRY(tk_Lock());
  // Starting at 1 makes a failed query count the last track as completed.
  int32_t frozen = 1;
  rtm_TKSD_IsSegmentFrozen(tk_Page(), TrackCount - 1, &frozen);
  const bool tracking = fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) == 2 && frozen == 0;
  // With three tracks and the last one open while recording, tracks 0 and 1 are drawn; otherwise
  // all three.
  const int32_t completed = tracking ? TrackCount - 1 : TrackCount;
  QMX_Status st = QMX_SUCCESS;
  // The status is kept in st instead of returning at once, so that the lock is released on each
  // way out.
  for (int32_t k = 0; k < completed && !qmx_IsFatal(st); ++k) {
    st = tk_SetSegmentColor(k);
    if (!qmx_IsFatal(st)) st = DrawSegment(ctx, k);
  }
  tk_Unlock();
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}

QMX_Status fe_DisplayTrack(FrontEndDB *ctx)
{
  if (TrackCount < 1 || !tk_CanDraw()) return QMX_SUCCESS;
  // The overlay redraw starts from a clear chart window: no band is drawn.
  fe_DisableTrackRubberBand(ctx);
  QMX_Status st = tk_Lock();
  if (st != QMX_SUCCESS) return st;
  int32_t frozen = 1;
  rtm_TKSD_IsSegmentFrozen(tk_Page(), TrackCount - 1, &frozen);
  const bool tracking = fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) == 2 && frozen == 0;
  const int32_t current = TrackCount - 1;
  // The open track is left out by tk_DrawCompletedTracks, so it is drawn here. That call takes the
  // page lock again, which the recursive lock permits.
  if (tracking) {
    st = tk_SetSegmentColor(current);
    if (!qmx_IsFatal(st)) st = DrawSegment(ctx, current);
  }
  const uint16_t currentColour = TkCurrentColour;
  if (!qmx_IsFatal(st)) st = tk_DrawCompletedTracks(ctx);
  if (tracking && !qmx_IsFatal(st)) {
    // Drawing the completed tracks changed both the colour and the leg anchor. Both go back to the
    // current track before the band and the next legs use them.
    TkCurrentColour = currentColour;
    MeterPos last;
    if (rtm_TKSD_GetLastTrkPointPos(tk_Page(), current, &last) == QMX_SUCCESS) {
      int32_t x, y;
      st = Pixel(&last, &x, &y);
      FeTrackDraw &d = fe_CtxView(ctx)->trackDraw;
      d.anchorX = d.lastX = x;
      d.anchorY = d.lastY = y;
      d.remX = d.remY = 0;
    }
    // The band starts where the next leg will, so that erasing it later
    // draws exactly the same line again.
    if (!qmx_IsFatal(st)) st = fe_DrawTrackRubberBand(ctx, 2);
  }
  tk_Unlock();
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}
