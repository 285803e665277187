// The manual cursor of the plan status: an XOR cross-hair over the chart
// area moved by the cursor keys, its pixel turned back into a chart
// position, kept inside the chart's latitude limits, with the chart sliding
// under it; the latitude and longitude windows beside it; and the return
// from the plan status to the navigation status.
#include "frontend/chartscreen/fe_cursor.h"

#include <algorithm>

#include "chart/maps/ch2_convert.h"
#include "chart/slots/cdt_context.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_overlay_draw.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/fe_try.h"
#include "kernel/navmaths/nv_position.h"
#include "frontend/fe_upcalls.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"

ToolkitWindow LatitudeWindow;
ToolkitWindow LongitudeWindow;
int32_t glCoordsWinStatus = 0;
int32_t SearchEnable = 0;
int32_t Abbrv_CursorCounter = 0;
int32_t CursorDirX = 1, CursorDirY = 1;

namespace {

// The windows' paper and ink: black on white, white on black in the night
// display mode like the data column beside the chart.
uint16_t gPaper = 0xFFFF, gInk = 0x0000;
enum : int32_t { kWinW = FE_COORDS_WIN_W, kWinH = FE_COORDS_WIN_H, kCursorSlot = 32 };

uint32_t latPixels[kWinW * kWinH / 2], lonPixels[kWinW * kWinH / 2];
WinInit WindowInit(int32_t x, int32_t y)
{
  return WinInit{x, y, kWinW, kWinH, 2, 0, 0, 0, 0, 0, 0, {gPaper, gPaper, gPaper, gInk, gInk, gInk, gInk, gInk}};
}
UpdFieldInitRecord Field(uint8_t format)
{
  // The 9 x 15 font: twelve characters ("008°51.962'E") fill the box.
  UpdFieldInitRecord r{};
  r.head = {3, 1, kWinW - 6, 15, 0, gInk, gPaper};
  r.font = FE_FONT_9X15;
  r.word1 = 0x101;
  r.format = format;
  return r;
}
WinInit kLatInit = WindowInit(284, 0), kLonInit = WindowInit(0, 217);
UpdFieldInitRecord kLatField = Field(5), kLonField = Field(6);
WidgetHandle latHandle, lonHandle;
UpdFieldObject latObject, lonObject;
const WindowInfo LatitudeInfo = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    latPixels,
    &kLatInit,
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &kLatField},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &latHandle},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &latObject}};
const WindowInfo LongitudeInfo = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    lonPixels,
    &kLonInit,
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &kLonField},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &lonHandle},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &lonObject}};
bool gWindowsMade = false;
// Where the windows were placed last: the next place is worked out from it.
GrPoint gLatPos = {284, 0}, gLonPos = {0, 217};

QMX_Status MakeWindows(void)
{
  if (gWindowsMade) return QMX_SUCCESS;
  LatitudeWindow = ToolkitWindow{};
  LongitudeWindow = ToolkitWindow{};
  FE_TRY(
      wtk_ProcessEvent(&LatitudeWindow, ToolkitEvent::Init, const_cast<WindowInfo *>(&LatitudeInfo), nullptr, nullptr));
  FE_TRY(wtk_ProcessEvent(&LongitudeWindow, ToolkitEvent::Init, const_cast<WindowInfo *>(&LongitudeInfo), nullptr,
                          nullptr));
  gWindowsMade = true;
  return QMX_SUCCESS;
}

uint16_t CursorColour(const FrontEndDB *ctx) { return fe_PCONST_GetManCursColor(ctx->constDB); }

// The cursor's picture in a mode, in colour a XOR b at the cursor pixel
// (x, y), drawn in the chart area's current mode: the pointer (mode 1),
// with a small plus left of it while a point is inserted on a leg
// (2), with a small four-pointed cross there while a point is moved (3).
QMX_Status DrawCursorPicture(ToolkitWindow *window, int32_t x, int32_t y, int32_t mode, uint16_t a, uint16_t b)
{
  fe_FilterBitmapWithColorValue(Bitmap_32x32 + 512, Bitmap_32x32_16, 32 * 32, a, b);
  const uint16_t ink = (uint16_t)(a ^ b);
  auto put = [ink](int32_t col, int32_t row) {
    Bitmap_32x32_16[2 * (row * 32 + col)] = (uint8_t)(ink >> 8);
    Bitmap_32x32_16[2 * (row * 32 + col) + 1] = (uint8_t)ink;
  };
  constexpr int32_t kCol = 4, kRow = 6;  // the glyph's centre, left of the pointer
  if (mode == 2 || mode == 3) {
    for (int32_t d = -4; d <= 4; ++d) {
      for (int32_t w = -1; w <= 0; ++w) {
        put(kCol + d, kRow + w);
        put(kCol + w, kRow + d);
      }
    }
  }
  if (mode == 3) {
    // Arrow heads at the four ends.
    for (int32_t d = 1; d <= 2; ++d) {
      for (int32_t w = -d; w <= d - 1; ++w) {
        put(kCol - 5 + d, kRow + w);
        put(kCol + 4 - d, kRow + w);
        put(kCol + w, kRow - 5 + d);
        put(kCol + w, kRow + 4 - d);
      }
    }
  }
  FE_TRY(fe_SetChartAreaTransparency(window, 1, 0x0000));
  const BitmapBytes bitmap = {kCursorSlot, 0, 1, 1};
  FE_TRY(fe_DrawBitmapOnChartArea(window, &scrfull, &bitmap, x - 9, y - 2));
  return fe_SetChartAreaTransparency(window, 0, 0x0000);
}
uint16_t SeaColour(const FrontEndDB *ctx) { return fe_PCONST_GetSeaColor(ctx->constDB); }

bool CursorShownStatus(int32_t status)
{
  return status == FE_ST_PLAN || status == FE_ST_MOB || status == FE_ST_CALIBRATION;
}

}  // namespace

QMX_Status fe_DrawManualCursor(FrontEndDB *ctx, const GrPoint *pixel, ToolkitWindow *window, uint16_t a, uint16_t b)
{
  if (pixel != nullptr) {
    ctx->cursor.screenX = pixel->x;
    ctx->cursor.screenY = pixel->y;
  }
  // A position far off the chart saturates to the end of the pixel range;
  // held to a range the line arithmetic below cannot overflow (the drawing
  // clips it to the chart area as before).
  constexpr int32_t kFar = 1 << 20;
  const int32_t x = std::clamp(ctx->cursor.screenX, -kFar, kFar);
  const int32_t y = std::clamp(ctx->cursor.screenY, -kFar, kFar);
  int32_t x0, y0, w, h;
  fe_GetMergedChartAreaRect(&x0, &y0, &w, &h);
  const LinetypeRecord solid = {0, 1, 1};
  FE_TRY(fe_SetChartAreaLinetype(window, &solid));
  FE_TRY(fe_SetChartAreaColour(window, WDA_DRAW, (uint16_t)(a ^ b)));
  FE_TRY(fe_SetChartAreaMode(window, GR_MODE_XOR));
  const DrawLineRecord lines[4] = {
      {1, y, x - 10, 0}, {x + 23, y, w - x - 23, 0}, {x, 1, 0, y - 3}, {x, y + 30, 0, h - y - 30}};
  for (const DrawLineRecord &l : lines) FE_TRY(fe_DrawLineOnChartArea(window, &l));
  FE_TRY(DrawCursorPicture(window, x, y, ctx->route.cursorBitmap, a, b));
  return fe_SetChartAreaMode(window, GR_MODE_COPY);
}

QMX_Status fe_SUB_ChangeCursorBitmap(FrontEndDB *ctx, ToolkitWindow *window, int32_t n)
{
  const int32_t old = ctx->route.cursorBitmap;
  ctx->route.cursorBitmap = n;
  // Only a cursor on the chart's picture is redrawn.
  if (n == old || ctx->manualCursor != 2 || REDRAW_GetStatus() < 13 || !fe_ChartWindowsReady()) return QMX_SUCCESS;
  const uint16_t a = CursorColour(ctx), b = SeaColour(ctx);
  FE_TRY(fe_SetChartAreaMode(window, GR_MODE_XOR));
  FE_TRY(DrawCursorPicture(window, ctx->cursor.screenX, ctx->cursor.screenY, old, a, b));
  FE_TRY(DrawCursorPicture(window, ctx->cursor.screenX, ctx->cursor.screenY, n, a, b));
  return fe_SetChartAreaMode(window, GR_MODE_COPY);
}

int32_t fe_SUB_BackToValidCursPos(double latitude, GrPoint *pixel)
{
  int32_t x0, y0, w, h;
  fe_GetMergedChartAreaRect(&x0, &y0, &w, &h);
  if (latitude > 75.0 && pixel->y > h - 1) {
    pixel->y = h - 1;
    return 1;
  }
  if (latitude < -60.0 && pixel->y < 0) {
    pixel->y = 0;
    return 1;
  }
  return 0;
}

QMX_Status fe_ViewPixelToGeoCoord(int32_t x, int32_t y, MeterPos *metres, DegrPos *degrees)
{
  const GrPoint p = {x, y};
  GrPoint straight = p;
  FE_TRY(fe_ManagePointOnChartArea(&p, 0, &straight));
  const PixelPos relative = {straight.x, straight.y};
  PixelPos absolute{};
  ch2_AbsolutePixels(&KT2MapContext, &relative, &absolute);
  QMX_Status st = ch2_PixelToMeter(&KT2MapContext, &absolute, metres);
  if (qmx_IsFatal(st) || st != QMX_SUCCESS) return st;
  if (degrees != nullptr) st = nv_MeterToDegr(metres, degrees);
  return st;
}

QMX_Status fe_CreateManualCursor(FrontEndDB *ctx)
{
  if (ctx->manualCursor != 1) return QMX_SUCCESS;
  const MeterPos at = {ctx->cursor.x, ctx->cursor.y};
  GrPoint pixel = {ctx->cursor.screenX, ctx->cursor.screenY};
  QMX_Status st = fe_SUB_MeterToRelPixel(&at, &pixel);
  if (qmx_IsFatal(st)) return st;
  if (fe_SUB_BackToValidCursPos(ctx->cursor.latitude, &pixel)) {
    MeterPos m{};
    DegrPos d{};
    if (fe_ViewPixelToGeoCoord(pixel.x, pixel.y, &m, &d) == QMX_SUCCESS) {
      ctx->cursor.x = m.x;
      ctx->cursor.y = m.y;
      ctx->cursor.latitude = d.latitude;
      ctx->cursor.longitude = d.longitude;
    }
  }
  FE_TRY(fe_DrawManualCursor(ctx, &pixel, &ChartLayoutWin, CursorColour(ctx), SeaColour(ctx)));
  ctx->manualCursor = 2;
  return fe_EnableCoordsWindows(ctx);
}

QMX_Status fe_PlaceManualCursor(FrontEndDB *ctx)
{
  if (ctx->manualCursor != 1) return QMX_SUCCESS;
  FE_TRY(fe_DrawManualCursor(ctx, nullptr, &ChartLayoutWin, CursorColour(ctx), SeaColour(ctx)));
  ctx->manualCursor = 2;
  return QMX_SUCCESS;
}

QMX_Status fe_DisableManualCursor(FrontEndDB *ctx)
{
  FE_TRY(fe_RemoveCoordsWindows());
  if (ctx->manualCursor != 2) return QMX_SUCCESS;
  FE_TRY(fe_DrawManualCursor(ctx, nullptr, &ChartLayoutWin, CursorColour(ctx), SeaColour(ctx)));
  ctx->manualCursor = 1;
  return QMX_SUCCESS;
}

QMX_Status fe_RemoveManualCursor(FrontEndDB *ctx) { return fe_DisableManualCursor(ctx); }

// The cursor to the start position of the settings record (the last fix),
// with the chart brought under it when it lies outside the view.
QMX_Status fe_MoveCursorToStartPosition(FrontEndDB *ctx)
{
  const MeterPos start = fe_PCONST_GetStartPos(ctx->constDB);
  ctx->cursor.x = start.x;
  ctx->cursor.y = start.y;
  DegrPos d{};
  if (nv_MeterToDegr(&start, &d) == QMX_SUCCESS) {
    ctx->cursor.latitude = d.latitude;
    ctx->cursor.longitude = d.longitude;
  }
  GrPoint pixel{};
  int32_t inside = 0;
  if (fe_ConvMeterToRelPixel(&start, &pixel, &inside) == QMX_SUCCESS && inside) {
    ctx->cursor.screenX = pixel.x;
    ctx->cursor.screenY = pixel.y;
    return QMX_SUCCESS;
  }
  if (ctx->redrawRequest != 0) return QMX_SUCCESS;
  const QMX_Status st = fe_PanScrollRequest(ctx, 4, 0);
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}

void fe_SUB_CursorDirectionWords(int32_t code, int32_t *xWord, int32_t *yWord, int32_t *dx, int32_t *dy)
{
  static const int32_t kTable[10][4] = {{0, 0, 0, 0}, {0, 0, 0, 0},  {1, 2, 0, 1},   {1, 3, 0, -1}, {4, 1, -1, 0},
                                        {5, 1, 1, 0}, {4, 2, -1, 1}, {4, 3, -1, -1}, {5, 2, 1, 1},  {5, 3, 1, -1}};
  *dx = *dy = 0;
  if (code < 2 || code > 9) return;
  *xWord = kTable[code][0];
  *yWord = kTable[code][1];
  *dx = kTable[code][2];
  *dy = kTable[code][3];
}

QMX_Status fe_ProcessCursorMovEvent(FrontEndDB *ctx)
{
  if (++Abbrv_CursorCounter >= 11) {
    Abbrv_CursorCounter = 0;
    FE_TRY(fe_ClosePopUpWindows(ctx));
  }
  Plan_Info[PLAN_INFO_RUNNING] = 0;
  ctx->event = ME_NONE;
  SearchEnable = 1;
  const int32_t code = ctx->cursorDir;
  if (code == 1) {
    REDRAW_SetCursorMoving(0);
    // The coordinate windows first: the windows of the item picked (the
    // hint line, the spot windows) are placed clear of them.
    FE_TRY(fe_ActivateCoordsWindows(ctx));
    if (ctx->status == FE_ST_PLAN)
      FE_TRY(fe_Upcall(&FeUpcalls::searchItems, ctx, ctx->cursor.screenX, ctx->cursor.screenY));
    if (ctx->status == FE_ST_PLAN) return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGES_UPDATE, 0);
    return fe_HookRun(FE_HOOK_CURSOR_STOPPED, ctx, 0);
  }
  REDRAW_SetCursorMoving(1);
  int32_t dx = 0, dy = 0;
  fe_SUB_CursorDirectionWords(code, &CursorDirX, &CursorDirY, &dx, &dy);
  // Without a fix the depth graph gives way to the plan window.
  if (ctx->fixState == 6 && ctx->navWinId == FE_PAGE_DEPTH_GRAPH)
    FE_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGE_SWAP, 0));
  FE_TRY(fe_RemoveCoordsWindows());
  if (ctx->manualCursor != 2) return QMX_SUCCESS;
  FE_TRY(fe_DrawManualCursor(ctx, nullptr, &ChartLayoutWin, CursorColour(ctx), SeaColour(ctx)));
  // The rubber band goes with the cursor (drawn again: erased).
  const bool band = ctx->status == FE_ST_PLAN && ctx->routeEditState == 2;
  if (band) FE_TRY(fe_HookRun(FE_HOOK_CURSOR_BAND, ctx, 0));
  if (!REDRAW_IsPending() && REDRAW_GetStatus() <= 12) REDRAW_SetStatus(13);

  const int32_t step = ctx->cursorStep > 0 ? ctx->cursorStep : 1;
  GrPoint pixel = {ctx->cursor.screenX + dx * step, ctx->cursor.screenY + dy * step};
  MeterPos m{};
  DegrPos d{};
  QMX_Status st = fe_ViewPixelToGeoCoord(pixel.x, pixel.y, &m, &d);
  if (qmx_IsFatal(st)) return st;
  if (fe_SUB_BackToValidCursPos(d.latitude, &pixel)) {
    st = fe_ViewPixelToGeoCoord(pixel.x, pixel.y, &m, &d);
    if (qmx_IsFatal(st)) return st;
  }
  if (st == QMX_SUCCESS) {
    ctx->cursor.x = m.x;
    ctx->cursor.y = m.y;
    ctx->cursor.latitude = d.latitude;
    ctx->cursor.longitude = d.longitude;
  }
  FE_TRY(fe_DrawManualCursor(ctx, &pixel, &ChartLayoutWin, CursorColour(ctx), SeaColour(ctx)));
  // The point being inserted or moved follows the cursor; the band is
  // drawn to its new end.
  if (ctx->status == FE_ST_PLAN) FE_TRY(fe_HookRun(FE_HOOK_CURSOR_MOVED, ctx, 0));
  if (band) FE_TRY(fe_HookRun(FE_HOOK_CURSOR_BAND, ctx, 0));
  // A cursor under the range window is not left there: the centring point
  // off the picture makes the view move to it.
  int32_t centreY = ctx->cursor.screenY;
  if (ctx->nav.range != 4096.0 &&
      fe_Upcall(&FeUpcalls::cursorUnderRangeWindow, ctx, ctx->cursor.screenX, ctx->cursor.screenY, 1))
    centreY = -1;
  FE_TRY(fe_HookRun(FE_HOOK_VIEW_CHANGED, ctx, 0));
  // A fast move leaves the item picked behind.
  if (ctx->status == FE_ST_PLAN && step > 1) FE_TRY(fe_HookRun(FE_HOOK_CURSOR_JUMPED, ctx, 0));

  FE_TRY(fe_CancelNorthArrow(ctx));
  const QMX_Status slid = fe_ShuttleCentering(ctx, ctx->cursor.screenX, centreY);
  if (qmx_IsFatal(slid)) return slid;
  if (slid == FE_VIEW_OUTSIDE) FE_TRY(fe_PanScrollRequest(ctx, 4, 0));
  return fe_PlaceNorthArrow(ctx);
}

// ---- Coordinate windows ------------------------------------------------------------

void fe_SetCoordsWindowsPosition(FrontEndDB *ctx, GrPoint *lat, GrPoint *lon, ToolkitWindow **lift)
{
  int32_t x0, y0, aw, ah, sx, sy, sw, sh;
  fe_GetMergedChartAreaRect(&x0, &y0, &aw, &ah);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  (void)aw, (void)sw, (void)sh;
  const int32_t g = x0 + ctx->cursor.screenX - sx, f = y0 + ctx->cursor.screenY - sy;
  // The highest place is against the top of the screen (y counts from the
  // bottom), or under the fix bar while it is shown, which would cover it.
  const int32_t top = std::min(217, y0 + ah - kWinH) - (ctx->fixBarShown == 1 ? 20 : 0);
  if (CursorDirX == 4)
    lat->x = g < 283 ? 284 : x0;
  else if (CursorDirX == 5)
    lat->x = g < 118 ? 284 : x0;
  lat->y = y0 + 8 >= f ? y0 : f < top + 9 ? f - 8 : top;
  if (CursorDirY == 2)
    lon->y = y0 + 25 < f ? y0 : top;
  else if (CursorDirY == 3)
    lon->y = f < top - 8 ? top : y0;
  else
    lon->y = lon->y == y0 ? y0 : top;
  // The alarm messages open against the top of the screen across its
  // middle: a longitude window there would vanish under them.
  const bool message = AlarmDescr.pending > 0 || AlarmDescr.shown != FE_ALARM_NONE;
  if (message && lon->y == top && lon->x + kWinW > 112 && lon->x < 368) lon->y = y0;
  lon->x = g < 59 ? x0 : g < 342 ? g - 58 : 284;

  // An information window open over the chart (a track point's): the
  // latitude window moves clear of it where it can, else it is lifted over
  // the two.
  ToolkitWindow *track = nullptr;
  if (qmx_IsFatal(fe_Ask(FE_ASK_WINDOW_TO_CLEAR, ctx, 0, &track))) track = nullptr;
  if (lift != nullptr) *lift = nullptr;
  if (track != nullptr) {
    int32_t tx = 0, ty = 0, tw = 0, th = 0;
    WN_WinGetPos(track, &tx, &ty, &scrfull);
    WN_WinGetDimension(track, &tw, &th, &scrfull);
    bool kept = false;
    if (lat->x == x0) {
      if (x0 + 116 >= tx) {
        kept = std::max(g, tx + tw) >= 284;
        if (!kept) lat->x = 284;
      }
    } else if (tx + tw >= lat->x) {
      kept = std::min(g, tx) < 117;
      if (!kept) lat->x = x0;
    }
    if (lon->y != y0 && lon->y < ty + th)
      lon->y = y0;
    else if (lon->y == y0 && ty < y0 + 17)
      lon->y = top;
    if (kept && lift != nullptr) *lift = track;
  }

  // Nothing under the range window in the corner: lower, clear of the
  // north arrow when the chart turns (and of the fix bar).
  const bool turning = fe_PROTMODE_GetRotationOn(fe_PCONST_GetRotModePtr(ctx->constDB)) == 2;
  for (GrPoint *p : {lat, lon})
    if (fe_Upcall(&FeUpcalls::cursorUnderRangeWindow, ctx, p->x, p->y, 0)) p->y = std::min(turning ? 167 : 203, top);
}

QMX_Status fe_ActivateCoordsWindows(FrontEndDB *ctx)
{
  const int32_t page = ctx->navWinId;
  if (page == FE_WIN_STANDARD || (page >= FE_PAGE_SATELLITES && page <= FE_PAGE_RUNWAY) || page == FE_PAGE_3D ||
      page == FE_PAGE_FISHFINDER || (page >= FE_PAGE_SPLIT_2D3D && page <= FE_PAGE_BAROMETER) || glCoordsWinStatus == 1)
    return QMX_SUCCESS;
  FE_TRY(MakeWindows());
  glCoordsWinStatus = 1;
  ToolkitWindow *lift = nullptr;
  fe_SetCoordsWindowsPosition(ctx, &gLatPos, &gLonPos, &lift);
  UpdValue v{};
  v.d = ctx->cursor.latitude;
  FE_TRY(WN_UFUpdate(&LatitudeWindow, 0, &v, nullptr));
  v.d = ctx->cursor.longitude;
  FE_TRY(WN_UFUpdate(&LongitudeWindow, 0, &v, nullptr));
  // The track-point window stays on top of them.
  if (lift != nullptr) FE_TRY(WN_WinClose(lift, -1, -1, &scrfull));
  FE_TRY(WN_WinOpen(&LatitudeWindow, gLatPos.x, gLatPos.y, &scrfull));
  FE_TRY(WN_WinOpen(&LongitudeWindow, gLonPos.x, gLonPos.y, &scrfull));
  return lift != nullptr ? WN_WinOpen(lift, -1, -1, &scrfull) : QMX_SUCCESS;
}

QMX_Status fe_RefreshCoordsWindows(FrontEndDB *ctx)
{
  if (glCoordsWinStatus != 1) return QMX_SUCCESS;
  fe_SetCoordsWindowsPosition(ctx, &gLatPos, &gLonPos, nullptr);
  FE_TRY(WN_WinSetPos(&LatitudeWindow, gLatPos.x, gLatPos.y, &scrfull));
  return WN_WinSetPos(&LongitudeWindow, gLonPos.x, gLonPos.y, &scrfull);
}

QMX_Status fe_SetCoordsWindowsPalette(uint32_t displayMode)
{
  const uint16_t paper = displayMode == 2 ? 0x0000 : 0xFFFF, ink = displayMode == 2 ? 0xFFFF : 0x0000;
  if (paper == gPaper && ink == gInk) return QMX_SUCCESS;
  gPaper = paper;
  gInk = ink;
  kLatInit = WindowInit(kLatInit.x, kLatInit.y);
  kLonInit = WindowInit(kLonInit.x, kLonInit.y);
  kLatField = Field(5);
  kLonField = Field(6);
  // The windows take their colours when they are made: they are made anew,
  // and windows on the screen are shown again in the new colours.
  const bool shown = glCoordsWinStatus == 1;
  if (shown) FE_TRY(fe_RemoveCoordsWindows());
  gWindowsMade = false;
  return shown ? fe_ActivateCoordsWindows(fe_GetFrontendDB()) : QMX_SUCCESS;
}

QMX_Status fe_RemoveCoordsWindows(void)
{
  if (glCoordsWinStatus != 1) return QMX_SUCCESS;
  glCoordsWinStatus = 0;
  FE_TRY(WN_WinClose(&LatitudeWindow, -1, -1, &scrfull));
  return WN_WinClose(&LongitudeWindow, -1, -1, &scrfull);
}

QMX_Status fe_EnableCoordsWindows(FrontEndDB *ctx)
{
  if (!CursorShownStatus(ctx->status) || REDRAW_GetStatus() < 12 || REDRAW_GetCursorMoving() == 1) return QMX_SUCCESS;
  return fe_ActivateCoordsWindows(ctx);
}

QMX_Status fe_DisableCoordsWindows(FrontEndDB *ctx)
{
  if (!CursorShownStatus(ctx->status) || REDRAW_GetStatus() < 12 || REDRAW_GetCursorMoving() == 1) return QMX_SUCCESS;
  return fe_RemoveCoordsWindows();
}

// ---- Back to the navigation status ----------------------------------------------------

QMX_Status fe_JumpToNavStatus(FrontEndDB *ctx, int32_t *reopened)
{
  *reopened = 0;
  if (ctx->fixState != 4 && ctx->fixState != 5) return QMX_SUCCESS;
  FE_TRY(fe_HookRun(FE_HOOK_NAV_RESUMING, ctx, 0));
  ctx->spotState = 1;
  FE_TRY(fe_EnableAutoZoom(ctx));
  FE_TRY(fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_NAVIGATION));
  if (REDRAW_GetStatus() > 11) FE_TRY(fe_DisableManualCursor(ctx));
  FE_TRY(fe_RemoveCoordsWindows());
  ctx->prevStatus = ctx->status;
  ctx->status = FE_ST_NAVIGATION;
  return fe_UpdateShipCursor(ctx, 1);
}
