// The own ship on the chart: the symbol chosen in the settings, turned to
// the course in 16 steps, and the heading vector to the edge of the chart
// area, both drawn in XOR mode on the chart layout window so that drawing
// the stored picture again erases it exactly. A new fix moves the ship; in
// navigation status the view follows it.
#include "frontend/chartscreen/fe_ship.h"

#include <cmath>
#include <cstring>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_overlay_draw.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/chartscreen/fe_wind.h"
#include "gui/api/wn_api.h"
#include "frontend/task/fe_try.h"
#include "frontend/fe_upcalls.h"
#include "frontend/hooks/fe_hooks.h"

int32_t WindDisplay = 1;

namespace {

namespace TE = ToolkitEvent;

constexpr QMX_Status kBadIcon = 0x04000012u;
constexpr double kPi = 3.141592654;
constexpr int32_t kEdge = 1023;
enum : int32_t { kPixels = 24 * 24, kPictureBytes = 288, kWorkSlot = 29 };

// Pivots of the 16 turned pictures of icon 3.
const int32_t kPivot[16][2] = {{6, 10}, {7, 15}, {9, 17}, {10, 19}, {10, 18}, {9, 17}, {9, 15}, {7, 14},
                               {6, 15}, {5, 15}, {7, 14}, {9, 16},  {11, 18}, {7, 19}, {8, 16}, {5, 14}};

struct ShipState {
  int32_t shipWord = 1;  // 1 not drawn, 2 drawn
  int32_t vectorWord = 1;
  DrawLineRecord vector[5] = {};
  int32_t vectorLines = 3;
  int32_t posX = 0, posY = 0;   // where the symbol was drawn
  int32_t icon = 0, index = 0;  // what was drawn
};
ShipState gShip;

bool Large(const FrontEndDB *ctx) { return fe_PCONST_GetOldEyes(ctx->constDB) == 2; }

// Both drawn, at the same pixel, with the same picture and vector lines.
bool SameShipDrawn(const ShipState &a, const ShipState &b)
{
  return a.shipWord == 2 && b.shipWord == 2 && a.vectorWord == 2 && b.vectorWord == 2 && a.posX == b.posX &&
         a.posY == b.posY && a.icon == b.icon && a.index == b.index && a.vectorLines == b.vectorLines &&
         std::memcmp(a.vector, b.vector, sizeof a.vector) == 0;
}

QMX_Status Send(ToolkitWindow *w, int32_t cls, int32_t number, int32_t event, void *in)
{
  if (!fe_ChartWindowsReady()) return QMX_SUCCESS;
  return WN_Send(w, cls, number, event, in, &scrfull);
}

// The symbol in its widget: lines and circles for icon 1, else the picture
// expanded into the 16-bit work bitmap.
QMX_Status DrawSymbol(const FrontEndDB *ctx, ToolkitWindow *w, int32_t cls, int32_t number, int32_t icon, int32_t index,
                      int32_t x, int32_t y, bool opaque)
{
  const uint16_t ship = fe_PCONST_GetShipCursColor(ctx->constDB);
  const uint16_t sea = fe_PCONST_GetSeaColor(ctx->constDB);
  const uint16_t colour = opaque ? ship : (uint16_t)(ship ^ sea);
  const bool large = Large(ctx);
  int32_t mode = opaque ? GR_MODE_COPY : GR_MODE_XOR;
  FE_TRY(Send(w, cls, number, TE::SetGMode, &mode));
  if (icon == 1) {
    ColorRecord c = {WDA_DRAW, colour};
    FE_TRY(Send(w, cls, number, TE::SetColor, &c));
    LinetypeRecord solid = {0, 1, 1};
    FE_TRY(Send(w, cls, number, TE::SetLinetype, &solid));
    DrawLineRecord lines[2] = {{x, y - 20, 0, 40}, {x - 20, y, 40, 0}};
    for (DrawLineRecord &l : lines) FE_TRY(Send(w, cls, number, TE::DrawLine, &l));
    for (int32_t r : {15, 14, 13, 16, 12}) {
      if ((r == 16 || r == 12) && !large) continue;
      CircleRecord circle = {x, y, r};
      FE_TRY(Send(w, cls, number, TE::DrawCircle, &circle));
    }
    fe_SetMergeRequired(1);
    return QMX_SUCCESS;
  }
  const uint8_t *picture = icon == 0 ? Bitmap_24x24Tr + index * kPictureBytes : Bitmap_24x24CS + index * kPictureBytes;
  // Pixel value 0 is the pictures' background: it stays 0, the colour the
  // drawing leaves out. The red parts take the ship colour; in XOR mode every
  // colour is XOR-ed with the sea colour so that it shows as itself on the sea.
  if (opaque) {
    COL_ChangeBitmapColorValue(picture, Bitmap_24x24_16, kPixels, ship, 9);
  } else {
    COL_XORBitmapColorValue(picture, Bitmap_24x24_16, kPixels, sea, 0x0000);
    COL_Change16BitmapColorValue(Bitmap_24x24_16, Bitmap_24x24_16, kPixels, colour, (uint16_t)(0xF800 ^ sea));
  }
  int32_t ax = 12, ay = 12, zoom = 1;
  if (icon == 0) {
    ax = ay = large ? 22 : 11;
    zoom = large ? 2 : 1;
  } else if (icon == 3) {
    zoom = large ? 2 : 1;
    ax = kPivot[index - 14][0] * zoom;
    ay = kPivot[index - 14][1] * zoom;
  }
  TranspRecord on = {1, 0x0000};
  FE_TRY(Send(w, cls, number, TE::SetTransp, &on));
  PointRecord at = {x - ax, y - ay};
  FE_TRY(Send(w, cls, number, TE::SetCurPos, &at));
  BitmapBytes bitmap = {kWorkSlot, 0, (uint8_t)zoom, (uint8_t)zoom};
  const QMX_Status st = Send(w, cls, number, TE::DrawGBitmap, &bitmap);
  TranspRecord off = {0, 0x0000};
  FE_TRY(Send(w, cls, number, TE::SetTransp, &off));
  fe_SetMergeRequired(1);
  return st;
}

QMX_Status DrawVector(FrontEndDB *ctx)
{
  const uint16_t colour = (uint16_t)(fe_PCONST_GetShipCursColor(ctx->constDB) ^ fe_PCONST_GetSeaColor(ctx->constDB));
  return fe_SUB_DrawHeadingVector(&ChartLayoutWin, gShip.vector, colour, 0, gShip.vectorLines == 5 ? 2 : 1);
}

}  // namespace

int32_t fe_ShipPictureIndex(double course) { return (((int32_t)std::floor(course / 22.5 + 0.5)) % 16 + 16) % 16; }

int32_t fe_GetShipWord(void) { return gShip.shipWord; }
int32_t fe_GetHeadingVectorWord(void) { return gShip.vectorWord; }

void fe_SUB_HeadingVectorLines(double course, int32_t x, int32_t y, DrawLineRecord out[5])
{
  const double a = course;
  double v = a <= 90.0 ? 90.0 - a : 360.0 - (a - 90.0);
  v = std::fmod(std::fmod(v, 360.0) + 360.0, 360.0);
  const bool horizontal = (v > 45.0 && v < 135.0) || (v > 225.0 && v < 315.0);
  static const int32_t kOffsets[5] = {0, -1, 1, -2, 2};
  // The rays are worked out with y growing downwards; the chart area's y
  // grows upwards (north is up), so y is mirrored in and out.
  y = kEdge - y;
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t sx = x + (horizontal ? kOffsets[i] : 0), sy = y + (horizontal ? 0 : kOffsets[i]);
    int32_t ex = sx, ey = sy;
    if (v == 90.0) {
      ey = 0;
    } else if (v == 270.0) {
      ey = kEdge;
    } else if (v == 0.0) {
      ex = kEdge;
    } else if (v == 180.0) {
      ex = 0;
    } else {
      const double t = std::tan(v * kPi / 180.0);
      const bool right = v < 90.0 || v > 270.0;
      double fx = right ? kEdge : 0.0;
      double fy = sy - (fx - sx) * t;
      if (fy < 0.0 || fy > kEdge) {
        fy = fy < 0.0 ? 0.0 : (double)kEdge;
        fx = sx + (sy - fy) / t;
      }
      ex = (int32_t)fx;
      ey = (int32_t)fy;
      if (ex < 0) ex = 0;
      if (ex > kEdge) ex = kEdge;
    }
    out[i] = {sx, kEdge - sy, ex - sx, sy - ey};
  }
}

QMX_Status fe_SUB_DrawHeadingVector(ToolkitWindow *window, const DrawLineRecord *lines, uint16_t a, uint16_t b,
                                    int32_t displaySize)
{
  FE_TRY(fe_SetChartAreaMode(window, GR_MODE_XOR));
  FE_TRY(fe_SetChartAreaColour(window, WDA_DRAW, (uint16_t)(a ^ b)));
  const LinetypeRecord solid = {0, 1, 1};
  FE_TRY(fe_SetChartAreaLinetype(window, &solid));
  const int32_t count = displaySize == 2 ? 5 : 3;
  for (int32_t i = 0; i < count; ++i) FE_TRY(fe_DrawLineOnChartArea(window, &lines[i]));
  return fe_SetChartAreaMode(window, GR_MODE_COPY);
}

QMX_Status fe_DrawShipCursor(FrontEndDB *ctx, double course, ToolkitWindow *window, int32_t cls, int32_t number,
                             int32_t x, int32_t y, int32_t mode)
{
  int32_t icon = fe_PCONST_GetShipIcon(ctx->constDB), index = 0;
  if (mode == 0) {
    icon = gShip.icon;
    index = gShip.index;
    x = gShip.posX;
    y = gShip.posY;
  } else {
    if (icon > 3) return kBadIcon;
    const int32_t k = fe_ShipPictureIndex(course);
    index = icon == 0 ? k : icon == 2 ? (Large(ctx) ? 30 : 12) : icon == 3 ? 14 + k : 0;
  }
  FE_TRY(DrawSymbol(ctx, window, cls, number, icon, index, x, y, mode == 2));
  if (mode == 1) {
    gShip.icon = icon;
    gShip.index = index;
    gShip.posX = x;
    gShip.posY = y;
  }
  return fe_SetChartAreaMode(window, GR_MODE_COPY);
}

QMX_Status fe_PlaceShipCursor(FrontEndDB *ctx)
{
  if (!fe_HasFix(ctx) || REDRAW_GetStatus() < 12) return QMX_SUCCESS;
  int32_t inside = 0;
  FE_TRY(fe_CalcsShipPosition(ctx, &inside));
  if (inside != 1) return QMX_SUCCESS;
  const double course = fe_GetDirectionAngle(fe_GetCOG(ctx));
  const int32_t x = ctx->ship.screenX, y = ctx->ship.screenY;
  if (gShip.vectorWord == 1) {
    fe_SUB_HeadingVectorLines(course, x, y, gShip.vector);
    gShip.vectorLines = Large(ctx) ? 5 : 3;
    FE_TRY(DrawVector(ctx));
    gShip.vectorWord = 2;
  }
  if (ctx->navWinId == FE_PAGE_SAILING && WindDisplay == 1)
    FE_TRY(fe_PlaceWindItems(&WindItems, &ChartLayoutWin, course, x, y));
  if (gShip.shipWord == 1) {
    FE_TRY(fe_DrawShipCursor(ctx, course, &ChartLayoutWin, WidgetClass::ChartArea, 0, x, y, 1));
    gShip.shipWord = 2;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_CancelShipCursor(FrontEndDB *ctx)
{
  if (REDRAW_GetStatus() < 12) return QMX_SUCCESS;
  if (gShip.shipWord == 2) {
    FE_TRY(fe_DrawShipCursor(ctx, 0.0, &ChartLayoutWin, WidgetClass::ChartArea, 0, 0, 0, 0));
    gShip.shipWord = 1;
  }
  if (gShip.vectorWord == 2) {
    FE_TRY(DrawVector(ctx));
    gShip.vectorWord = 1;
  }
  if (ctx->navWinId == FE_PAGE_SAILING && WindDisplay == 1) FE_TRY(fe_RemoveWindItems(&WindItems, &ChartLayoutWin));
  return QMX_SUCCESS;
}

void fe_ForgetShipCursor(void)
{
  gShip.shipWord = 1;
  gShip.vectorWord = 1;
}

QMX_Status fe_SUB_UpdShipInNavStatus(FrontEndDB *ctx, int32_t force)
{
  const int32_t viewMode = fe_GetCurrentNavMode(ctx);
  const int32_t mergeBefore = fe_GetMergeRequired();
  const ShipState before = gShip;
  FE_TRY(fe_CancelShipCursor(ctx));
  FE_TRY(fe_CancelNorthArrow(ctx));
  const QMX_Status centred = fe_CenterViewPoints(ctx, viewMode);
  if (qmx_IsFatal(centred)) return centred;
  const bool pan = centred == FE_VIEW_OUTSIDE || (centred == FE_VIEW_EDGE && (viewMode == 2 || force));
  if (pan) {
    REDRAW_SetLockRefreshFlag(1);
    FE_TRY(fe_PanScrollRequest(ctx, viewMode, centred == FE_VIEW_OUTSIDE ? 1 : 0));
  }
  int32_t changed = 0;
  FE_TRY(fe_SetChartRotStatus(ctx, &changed));
  if (changed) fe_SetChartRotRedraw(1);
  FE_TRY(fe_PlaceNorthArrow(ctx));
  FE_TRY(fe_PlaceShipCursor(ctx));
  // The ship and its vector erased and drawn again where and as they were
  // are the same XOR picture twice: every pixel is as before, so they alone
  // ask for no merge with the chart. The north arrow of a turned chart and
  // the wind items are not compared, so with them the merge stays asked.
  const bool wind = ctx->navWinId == FE_PAGE_SAILING && WindDisplay == 1;
  if (!mergeBefore && !pan && !changed && RotInfo.on != 1 && !wind && SameShipDrawn(before, gShip))
    fe_SetMergeRequired(0);
  // The bearing line and the range marker start at the ship.
  if (ctx->status != FE_ST_NAVIGATION) return QMX_SUCCESS;
  FE_TRY(fe_HookRun(FE_HOOK_SHIP_MOVED, ctx, 0));
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_UpdShipInPlanStatus(FrontEndDB *ctx)
{
  FE_TRY(fe_CancelShipCursor(ctx));
  // While a route is planned from the ship, the band from the ship to the
  // cursor (shown as the cursor moves it) goes with the ship: erased at
  // the old pixel, drawn again from the new one, both from the pixels the
  // context keeps (as the cursor's moves erase and draw it), also while the
  // ship is out of the view.
  const bool band = ctx->routeEditState == 2 && ctx->spotState != 2 && ctx->spotState != 3;
  if (band) FE_TRY(fe_HookRun(FE_HOOK_SHIP_BAND, ctx, 0));
  int32_t inside = 0;
  FE_TRY(fe_CalcsShipPosition(ctx, &inside));
  if (inside == 1) FE_TRY(fe_PlaceShipCursor(ctx));
  return band ? fe_HookRun(FE_HOOK_SHIP_BAND, ctx, 0) : QMX_SUCCESS;
}

QMX_Status fe_UpdateShipCursor(FrontEndDB *ctx, int32_t force)
{
  switch (ctx->status) {
  case FE_ST_PLAN:
  case FE_ST_CALIBRATION: return fe_SUB_UpdShipInPlanStatus(ctx);
  case FE_ST_NAVIGATION: return fe_SUB_UpdShipInNavStatus(ctx, force);
  case FE_ST_DIALOG:
    if (ctx->prevStatus == FE_ST_PLAN || ctx->gn.searchFrom == FE_ST_PLAN) return fe_SUB_UpdShipInPlanStatus(ctx);
    if (ctx->prevStatus == FE_ST_NAVIGATION) return fe_SUB_UpdShipInNavStatus(ctx, force);
    return QMX_SUCCESS;
  case FE_ST_MOB: return fe_SUB_UpdShipInNavStatus(ctx, force);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_UpdateShipCursor(FrontEndDB *ctx) { return fe_UpdateShipCursor(ctx, 0); }
