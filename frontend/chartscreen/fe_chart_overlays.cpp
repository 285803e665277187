// The staged drawing of a chart picture: the chart request to the drawing
// task, then the overlays stage by stage (ports, tide and current icons,
// map outlines, AIS, go-to-nearest icons, north arrow, ship and cursor,
// route, marks, tracks), yielding to the front-end queues between stages;
// the merged picture shown at the end.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chart/maps/ch2_convert.h"
#include "chart/records/ch2_layer.h"
#include "chart/ports/sx_context.h"
#include "chart/ports/sx_sites.h"
#include "chartdraw/task/drch_chartarea.h"
#include "chartdraw/task/drch_request.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/task/drch_tides.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_locks.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/format/fe_time.h"
#include "frontend/task/fe_route_fields.h"
#include "gui/gui.h"
#include "gui/widgets/wdg_simple.h"
#include "kernel/kernel.h"
#include "kernel/utilities/ut_calendar.h"
#include "frontend/fe_upcalls.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"

namespace {

// Raised only around the DrawPorts call in Walk, where it makes DrawPorts also collect port names
// for the pop-up. Walk clears it before testing the status, so a failed draw cannot leave it
// raised.
int32_t bPortsFlag = 0;

// kClosestPorts caps the codes asked for; the array in DrawPorts has one element more, for the
// count.
enum : int32_t { kClosestPorts = 50, kSitePixels = 0xDEDB };

// Leaves the enclosing function on a fatal status and drops any other, so it fits only where a
// non-fatal result need not be told apart. The do/while makes it one statement, usable after an
// unbraced if.
#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// One suspend of the walk: true when it must end (fatal status in *st, or
// an event that needs the state machine in *event).
bool Suspend(FrontEndDB *ctx, int32_t *event, QMX_Status *st)
{
  *st = fe_SUB_DrawSuspend(event, ctx, 0);
  // Callers return *st in both cases. When an event ends the walk that status is not fatal, so
  // cdt_DrawAll has to look at *event as well.
  return qmx_IsFatal(*st) || *event != ME_NONE;
}

// Setting 2 selects the large icons here; the same value also turns the dynamic contours off in
// BuildRequest.
bool Large(const FrontEndDB *ctx) { return fe_PCONST_GetOldEyes(ctx->constDB) == 2; }

QMX_Status SetTransparency(int32_t on) { return fe_SetChartAreaTransparency(&ChartLayoutWin, on, kSitePixels); }

QMX_Status SetMode(int32_t mode) { return fe_SetChartAreaMode(&ChartLayoutWin, mode); }

// The site bitmaps: the port icon rebuilt from its template with colour 5
// replaced by colour 13, in the large or the normal size.
QMX_Status PrepareBitmap(const FrontEndDB *ctx, BitmapBytes *bitmap, int32_t *half)
{
  // half is the offset from the icon's drawing position to the point where DrawPorts starts the
  // arrow.
  const bool large = Large(ctx);
  *bitmap = {(uint8_t)(large ? 16 : 15), 0, 1, 1};
  *half = large ? 17 : 10;
  return QMX_SUCCESS;
}

// Draws icons for the ports nearest the ship or cursor and records them in drawnPorts. Ship and
// cursor are taken off before the drawing and put back after it, so they end up on top of the
// icons.
QMX_Status DrawPorts(FrontEndDB *ctx)
{
  // Reset before the range test, so a view that shows no ports also leaves no ports recorded from
  // the picture before.
  ctx->drawnPorts.count = 0;
  const double range = fe_RoundActualRange(ctx->nav.range);
  if (ctx->portsWithFlags != 1 || range > fe_GetMaxSiteRange(ctx)) return QMX_SUCCESS;
  FE_TRY(REDRAW_CancelShipAndCursor(ctx));
  SerrindexContext *sx = &ctx->sxDraw;
  sx_SetFilterQualifier(sx, sx->qualifier);
  BitmapBytes bitmap;
  int32_t half = 10;
  FE_TRY(PrepareBitmap(ctx, &bitmap, &half));
  FE_TRY(SetMode(GR_MODE_COPY));
  FE_TRY(SetTransparency(1));

  // The ship is the centre of the search while navigating, in a dialog not opened from planning,
  // and in FE_ST_MOB unless fixState is 6; otherwise the cursor is. The centre decides which ports
  // make the limited list.
  const bool atShip = ctx->status == FE_ST_NAVIGATION ||
                      (ctx->status == FE_ST_DIALOG && ctx->prevStatus != FE_ST_PLAN) ||
                      (ctx->status == FE_ST_MOB && ctx->fixState != 6);
  const int32_t sx0 = atShip ? ctx->ship.x : ctx->cursor.x, sy0 = atShip ? ctx->ship.y : ctx->cursor.y;
  // A site code list: the count, then the codes nearest first.
  int32_t codes[1 + kClosestPorts] = {};
  QMX_Status st = sx_SmartGetClosestPortCodes(sx, sx0, sy0, codes, kClosestPorts);
  if (qmx_IsFatal(st)) return st;
  // The count is taken only on plain success and between 1 and kClosestPorts; anything else
  // becomes 0, so the loop cannot read past the array.
  const int32_t count = st == QMX_SUCCESS && codes[0] > 0 && codes[0] <= kClosestPorts ? codes[0] : 0;
  const int32_t selected =
      fe_GNSearchOpen(ctx) && ctx->gn.kind == 0x7FFF && ctx->gn.selected >= 0 ? ctx->gn.selected : -1;
  for (int32_t i = 1; st == QMX_SUCCESS && i <= count; ++i) {
    const int32_t code = codes[i];
    uint16_t flag = 0;
    if (qmx_IsFatal(st = sx_GetPortFlag(sx, code, &flag))) return st;
    const int32_t c = flag & 0x1F;
    // The low five flag bits give the range limit as a power of two: 4 gives 1, 7 gives 8, 1 gives
    // 0.125, and 0 gives no range at all. FE_RANGE_EPS keeps rounding from hiding a port whose
    // limit equals the present range.
    const double shownBelow = (c == 0 ? 0.0 : std::ldexp(1.0, c - 4)) + FE_RANGE_EPS;
    if (!(shownBelow > range)) break;
    MeterPos port{}, icon{};
    if (qmx_IsFatal(st = sx_GetPortCoord(sx, code, &port.x, &port.y))) return st;
    if (qmx_IsFatal(st = sx_GetPortIconCoord(sx, code, &icon.x, &icon.y))) return st;
    GrPoint pp, ip;
    int32_t inPort = 0, inIcon = 0;
    FE_TRY(fe_ConvMeterToRelPixel(&port, &pp, &inPort));
    FE_TRY(fe_ConvMeterToRelPixel(&icon, &ip, &inIcon));
    if (!inPort && !inIcon) break;
    // The port selected in an open search gets no icon or arrow here, but is still recorded below
    // and its name still collected.
    if (code != selected) {
      // An arrow is needed only where the icon stands away from its port; it runs from the icon
      // position plus half to the port itself.
      if (pp.x != ip.x || pp.y != ip.y) {
        ArrowRecord arrow = {ip.x + half, ip.y + half, pp.x, pp.y, 4, 4, 1};
        FE_TRY(fe_DrawArrowOnChartArea(&ChartLayoutWin, &scrfull, 0xF81F, &arrow));
      }
      FE_TRY(fe_DrawBitmapOnChartArea(&ChartLayoutWin, &scrfull, &bitmap, ip.x, ip.y));
    }
    FeDrawnPorts &d = ctx->drawnPorts;
    d.entry[d.count] = {code, ip.x, ip.y};
    if (bPortsFlag) {
      // The name for the port-name pop-up over the icon.
      char name[50] = {};
      const QMX_Status named = sx_GetPortName(sx, code, name, static_cast<int32_t>(sizeof name));
      if (qmx_IsFatal(named)) return named;
      FE_TRY(Ports_PopUpWinCollect(ip.x, ip.y, name));
    }
    // Tested right after the entry is stored, so the next write can never fall outside the
    // FE_DRAWN_PORTS entries.
    if (++d.count >= FE_DRAWN_PORTS) break;
    st = QMX_SUCCESS;
  }
  FE_TRY(SetTransparency(0));
  return REDRAW_PlaceShipAndCursor(ctx);
}

// Tide and current lists kept only in range.
bool KeepStations(const FrontEndDB *ctx)
{
  // Both limits must hold, the site range and 8.0, along with the same portsWithFlags setting that
  // DrawPorts needs. Walk empties the tide and current lists when this is false.
  const double range = ctx->nav.range;
  return ctx->portsWithFlags == 1 && range <= fe_GetMaxSiteRange(ctx) && range <= 8.0;
}

// The DRAWCH request of the present view and settings.
void BuildRequest(FrontEndDB *ctx, char command, DrwMessage *m)
{
  // Clears the whole message first, so fields not set below travel as zero.
  std::memset(m, 0, sizeof *m);
  m->type = 1;
  DrwData &d = m->data;
  const ConstDB *db = ctx->constDB;
  d.command = (uint8_t)command;
  drch_PutDouble(&d.zoomRange, wkCdtViewCtx.range);
  d.viewX = wkCdtViewCtx.points[0].x;
  d.viewY = wkCdtViewCtx.points[0].y;
  // The rotation state is copied byte for byte, so its size must match exactly. The assert catches
  // a changed size but not fields that merely swapped places.
  static_assert(sizeof(RotInfoRec) == DRCH_ROT_STATE_BYTES, "rotation state layout");
  std::memcpy(d.rotState, &RotInfo, sizeof RotInfo);
  DrchDouble angle;
  drch_PutDouble(&angle, RotInfo.angle);
  // Overwrites the raw angle just copied with the form drch_PutDouble makes, as for the other
  // doubles of the request.
  std::memcpy(d.rotState + DRCH_ROT_ANGLE_OFFSET, &angle, sizeof angle);
  // The context may be smaller than its field; the bytes left over stay zero from the memset
  // above.
  static_assert(sizeof(RotContext) <= DRCH_ROT_CONTEXT_BYTES, "rotation context fits the request");
  std::memcpy(d.rotContext, &ChRotContext, sizeof ChRotContext);
  d.depthUnit = (uint8_t)fe_PCONST_GetDepthUnit(db);
  d.depthContour = ctx->depthContour;
  d.safetyContour = fe_PCONST_GetSafetyContour(db);
  d.displayMode = (uint8_t)fe_PCONST_GetDispMode(db);
  d.presentation = (uint8_t)fe_PCONST_GetPresentationINT(db);
  d.lightSectors = (int32_t)fe_PCONST_GetLightSectors(db);
  d.chartDetail = (uint8_t)ctx->chartDetail;
  d.largeSymbols = (int32_t)fe_PCONST_GetOldEyes(db);
  const int32_t page = ctx->navWinId;
  // These four pages, and the large symbols, send dynamicContours as 0 whatever the user's setting
  // is.
  const bool noContours = page == FE_PAGE_3D || page == FE_PAGE_FISHFINDER || page == FE_PAGE_SPLIT_2D3D ||
                          page == FE_PAGE_SPLIT_3DFF || d.largeSymbols == 2;
  d.dynamicContours = noContours ? 0 : (uint8_t)fe_PCONST_GetDepthContOnFly(db);
  for (int32_t i = 0; i < DRCH_USER_GROUPS; ++i) d.userGroups[i] = fe_PCONST_GetCDUserTick(db, i);
  drch_PutDouble(&d.maxRotRange, fe_PROTMODE_GetMaxRange(fe_PCONST_GetRotModePtr(ctx->constDB)));
  d.photoMode = fe_SUB_DrawPhotoMode(fe_PCONST_GetAerialPhotos(db), ctx->fullChartDisplay);
  d.letterL = 'L';
  double date = ctx->utcDate, time = ctx->utcTime;
  // The offset travels as signed HHMMSS, as the tide engine takes it: a
  // half-hour offset moves the stations' instant by its half hour too.
  int32_t offset = 0;
  if (fe_PCONST_GetTimeMode(db) == 2) {
    offset = (int32_t)cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET);
    double localDate = date, localTime = time;
    // Date and time are taken over together and only on success, so the request never carries one
    // converted and the other not.
    if (TD_CalcLocalTimeAndDate(date, time, offset, &localDate, &localTime) == QMX_SUCCESS) {
      date = localDate;
      time = localTime;
    }
  }
  fe_SUB_DrawDateTime(ctx->fixState, date, time, &d.date, &d.time);
  d.timeOffset = offset;
}

// Starts a new picture: builds the request, clears the station lists, stage and land flag of the
// old one, sets the map layers, then sends. A full queue is not an error to the caller; only fatal
// statuses are passed on.
QMX_Status SendRequest(FrontEndDB *ctx, char command)
{
  DrwMessage m;
  BuildRequest(ctx, command, &m);
  feTideInfoList.count = 0;
  feCurrInfoList.count = 0;
  REDRAW_SetStatus(0);
  // Kept for a request that is not taken. Without it the land flag would stay 0, and both the
  // cursor wait in Walk and the final refresh in cdt_DrawAll depend on that flag.
  const int32_t landBefore = REDRAW_IsLandDrawn();
  REDRAW_SetLandDrawn(0);

  MapContext *maps[3];
  for (int32_t level = 0; level < 3; ++level) fe_GetMapContext(&maps[level], level);
  int32_t groups[DRCH_USER_GROUPS];
  for (int32_t i = 0; i < DRCH_USER_GROUPS; ++i) groups[i] = fe_PCONST_GetCDUserTick(ctx->constDB, i);
  {
    // The drawing task may still be taking these for the picture before.
    FeDrawLock lock;
    FE_TRY(plt_SetLayerOnOff(maps[0], ctx->chartDetail, groups));
    // Levels 1 and 2 have their masks cleared and then one layer each switched on, 184 and 188.
    // The first element is only a filler so that level can be the index; level 0 got its layers
    // from plt_SetLayerOnOff.
    const uint8_t only[3] = {0, 184, 188};
    for (int32_t level = 1; level < 3; ++level) {
      std::memset(maps[level]->layerMask, 0, sizeof maps[level]->layerMask);
      ch2_SetLayerOn(maps[level], only[level]);
    }
  }

  // The old status is read and cleared under one hold of the semaphore, so no other holder can
  // change it between the two steps.
  FE_TRY(Obtain_Semaphore(PCAS_FL, -1));
  const uint8_t publicBefore = drch_GetPublicChartAreaStatus();
  drch_SetPublicChartAreaStatus(0);
  FE_TRY(Release_Semaphore(PCAS_FL));

  // The notices still waiting belong to the old picture. They are dropped
  // before the request goes out: a drawing task quick enough to answer at
  // once must not lose the notices of the new picture.
  uint8_t old[QMX_MESSAGE_MAX];
  while (FEQ_ReceivedAndFlush_From_Queue(FE_QUEUE_MERGE, old) == QMX_SUCCESS) {}
  QMX_Status sent = Send_To_Queue(QMX_QUEUE_DRAWCH, &m, 0);
  if (qmx_IsFatal(sent)) return sent;
  if (sent != QMX_SUCCESS) {
    // The request was not taken (queue full): the old picture stays, so
    // the walk goes on over it and can show it.
    REDRAW_SetLandDrawn(landBefore);
    FE_TRY(Obtain_Semaphore(PCAS_FL, -1));
    drch_SetPublicChartAreaStatus(publicBefore);
    FE_TRY(Release_Semaphore(PCAS_FL));
  }
  return QMX_SUCCESS;
}

// Stages 1 to 18 from where the walk stopped.
QMX_Status Walk(FrontEndDB *ctx, int32_t *event)
{
  // A numbered stage runs only while the redraw status is below its number, and the status is
  // raised before the stage draws. A walk cut short by an event therefore goes on at the next call
  // without repeating stages already begun.
  QMX_Status st = QMX_SUCCESS;
  *event = ME_NONE;
  // With the cursor moving, nothing is drawn until the land is there. The wait is -1 here, where
  // Suspend passes 0, and further cursor moves are swallowed so that they do not end it.
  if (REDRAW_GetCursorMoving() == 1) {
    while (!REDRAW_IsLandDrawn()) {
      st = fe_SUB_DrawSuspend(event, ctx, -1);
      if (qmx_IsFatal(st)) return st;
      if (*event == ME_CURSOR_MOVED) *event = ME_NONE;
      if (*event != ME_NONE) return QMX_SUCCESS;
    }
    REDRAW_SetLockRefreshFlag(0);
    FE_TRY(REDRAW_PlaceShipAndCursor(ctx));
    if (Suspend(ctx, event, &st)) return st;
  }

  // Set when one of the stages 5 to 7 ran with the database present, so the walk yields once for
  // all of them, and not at all when resumed beyond them.
  bool anything = false;
  const bool database = ctx->portDbPresent == 2;
  if (REDRAW_GetStatus() < 5 && database) {
    REDRAW_SetStatus(5);
    bPortsFlag = 1;
    st = DrawPorts(ctx);
    bPortsFlag = 0;
    if (qmx_IsFatal(st)) return st;
    anything = true;
  }
  bPortsFlag = 0;
  // No stage number guards this hook: it runs on every walk that gets here with a station in
  // either list.
  if (feTideInfoList.count != 0 || feCurrInfoList.count != 0) FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_ICONS, ctx, 0));

  if (ctx->fullChartDisplay == 2) {
    if (REDRAW_GetStatus() < 6 && database) {
      REDRAW_SetStatus(6);
      if (!KeepStations(ctx)) feTideInfoList.count = 0;
      anything = true;
    }
    if (REDRAW_GetStatus() < 7 && database) {
      REDRAW_SetStatus(7);
      if (!KeepStations(ctx)) feCurrInfoList.count = 0;
      anything = true;
    }
  } else if (ctx->fullChartDisplay == 1 && REDRAW_GetStatus() < 7) {
    // Nothing is drawn for this display, but the stage must still pass 6, because
    // fe_GNDrawServiceIcons does nothing up to that number.
    REDRAW_SetStatus(7);
  }
  if (anything && Suspend(ctx, event, &st)) return st;

  // Drawn once per request: outlineMode drops to 1 and outlinesDrawn goes to 1, so a resumed walk
  // skips this. The status of the drawing goes to Handle_Error and does not end the walk.
  if (ctx->outlineMode == 2 && ctx->outlinesDrawn == 0) {
    FE_TRY(REDRAW_CancelShipAndCursor(ctx));
    Handle_Error(cdt_DrawMapContours());
    ctx->outlinesDrawn = 1;
    ctx->outlineMode = 1;
    FE_TRY(REDRAW_PlaceShipAndCursor(ctx));
    int32_t shown = 0;
    FE_TRY(fe_SUB_DrawCursor(ctx, &shown));
    if (shown == 1) FE_TRY(fe_EnableCoordsWindows(ctx));
  }
  // This hook and the nearest icons carry no stage number of their own and are run again on each
  // walk.
  FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_TARGETS, ctx, 0));
  FE_TRY(fe_GNDrawServiceIcons(ctx));

  if (REDRAW_GetStatus() < 12) {
    REDRAW_SetStatus(12);
    FE_TRY(fe_PlaceNorthArrow(ctx));
    FE_TRY(REDRAW_PlaceShipAndCursor(ctx));
    int32_t shown = 0;
    FE_TRY(fe_SUB_DrawCursor(ctx, &shown));
    if (shown == 1) FE_TRY(fe_EnableCoordsWindows(ctx));
    if (ctx->status != FE_ST_DEMO) FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_BEARINGS, ctx, 0));
  }
  // The demo stops here without lines, points, cursor search or trails. *event is ME_NONE at this
  // point, so cdt_DrawAll still finishes and shows the picture.
  if (ctx->status == FE_ST_DEMO) return QMX_SUCCESS;

  if (REDRAW_GetStatus() < 13) {
    // The yield comes before the status is raised. If an event ends the walk here, the stage still
    // counts as not done and the next walk draws it; the stages below follow the same order.
    if (Suspend(ctx, event, &st)) return st;
    REDRAW_SetStatus(13);
    FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_LINES, ctx, 0));
  }
  if (REDRAW_GetStatus() < 14) {
    if (Suspend(ctx, event, &st)) return st;
    REDRAW_SetStatus(14);
    FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_POINTS, ctx, 0));
  }
  // The search under the cursor: arg 1 with the port database present.
  if (ctx->status == FE_ST_PLAN && Suspend(ctx, event, &st)) return st;
  // Run on each completed walk, whatever the stage; in planning the queues get a turn first.
  FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_CURSOR, ctx, database ? 1 : 0));
  if (REDRAW_GetStatus() < 18) {
    if (Suspend(ctx, event, &st)) return st;
    REDRAW_SetStatus(18);
    FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_TRAILS, ctx, 0));
  }
  return QMX_SUCCESS;
}

// Prints a tide or current value beside its icon: below 10 with one
// decimal, else without.
QMX_Status PrintValue(int32_t x, int32_t y, double value)
{
  char text[16];
  double shown = std::fabs(value);
  // The rounded value decides the format, so 9.94 prints as 9.9, while 9.96 rounds to 10.0 and
  // prints as 10 instead of 10.0. The sign is dropped before: -0.4 prints as 0.4.
  if (std::round(shown * 10.0) / 10.0 < 10.0)
    std::snprintf(text, sizeof text, "%.1f", shown);
  else
    std::snprintf(text, sizeof text, "%.0f", shown);
  FE_TRY(fe_SetChartAreaColour(&ChartLayoutWin, WDA_DRAW, 0xFFFF));
  FontRecord font = {0, 1, 1, 0};
  return fe_PrintStringOnChartArea(&ChartLayoutWin, &scrfull, x, y, &font, text);
}

bool ValuesShown(const FrontEndDB *ctx)
{
  // Values need a date whose last two digits lie from 2 to 37, the same window as in
  // fe_SUB_DrawDateTime, and a range of at most 1.0. An open search or fixState 6 hides them,
  // leaving the icons alone.
  int32_t date = 0;
  const bool dateOk = ut_ftodate(ctx->utcDate, &date) == 1 && date % 100 >= 2 && date % 100 <= 37;
  return dateOk && ctx->nav.range <= 1.0 && !fe_GNSearchOpen(ctx) && ctx->fixState != 6;
}

// Each overload sets the pointer of its own station type and leaves the other null, which tells
// the answering side which kind of station is asked about.
QMX_Status StationIcon(FrontEndDB *ctx, TideStationInfo *s, BitmapBytes *b)
{
  FeStationIcon answer = {s, nullptr, b};
  return fe_Ask(FE_ASK_STATION_ICON, ctx, 0, &answer);
}
QMX_Status StationIcon(FrontEndDB *ctx, CurrStationInfo *s, BitmapBytes *b)
{
  FeStationIcon answer = {nullptr, s, b};
  return fe_Ask(FE_ASK_STATION_ICON, ctx, 0, &answer);
}

// Shared by the tide and current icons. kind is matched against the search kind, dx and dy place
// the text beside the icon, and value yields the number already converted to the user's unit.
template <typename List, typename ValueOf>
QMX_Status DrawStations(FrontEndDB *ctx, List &list, int32_t kind, int32_t dx, int32_t dy, ValueOf value)
{
  // Ports and nearest icons are drawn in copy mode, but these in XOR: drawing the same icon again
  // at the same place takes it off.
  FE_TRY(SetMode(GR_MODE_XOR));
  FE_TRY(SetTransparency(1));
  const bool search = fe_GNSearchOpen(ctx);
  // Bounded by the array size as well as the count, so a count that is too large cannot lead
  // outside the list.
  for (int32_t i = 0; i < list.count && i < DRCH_MAX_STATIONS; ++i) {
    const auto &s = list.entry[i];
    int32_t draw = 1;
    // With a search open, stations appear only if it found something, and the selected station of
    // this kind is left out.
    if (search) draw = ctx->gn.count > 0 && !(ctx->gn.kind == kind && i == ctx->gn.selected) ? 1 : 0;
    if (!draw) continue;
    // The hook gets a pointer to this copy, so nothing it changes reaches the list; position and
    // value below come from the list entry.
    auto station = s;
    BitmapBytes bitmap;
    FE_TRY(StationIcon(ctx, &station, &bitmap));
    FE_TRY(fe_DrawBitmapOnChartArea(&ChartLayoutWin, &scrfull, &bitmap, s.x, s.y));
    // A station evaluated with its trend has a value; one without (no data,
    // or not evaluated) has none to print.
    const bool valued = s.status == DRCH_TC_RISING || s.status == DRCH_TC_FALLING;
    if (valued && ValuesShown(ctx)) FE_TRY(PrintValue(s.x + dx, s.y + dy, value(s)));
  }
  return SetTransparency(0);
}

}  // namespace

void fe_SetFullChartDisplay(int32_t word) { FrontEndDBase.fullChartDisplay = word; }
// The field holds the opposite sense: on stores 0, off stores 1.
void fe_SetDynamicTCIcons(int32_t on) { FrontEndDBase.tcIconsHidden = on ? 0 : 1; }

// Gives the request its date and time. With fixState 6, or a date that fails to convert or ends in
// digits outside 2 to 37, it gives 10240 and 0; 10240 ends in 40, so no accepted date can equal
// it.
void fe_SUB_DrawDateTime(int32_t fixState, double date, double time, int32_t *outDate, int32_t *outTime)
{
  int32_t d = 0, t = 0;
  if (fixState == 6 || ut_ftodate(date, &d) != 1 || d % 100 < 2 || d % 100 > 37) {
    *outDate = 10240;
    *outTime = 0;
    return;
  }
  // A bad time alone does not discard the date; it is sent as 0 with the date kept.
  if (ut_ftotime(time, &t) != 1) t = 0;
  *outDate = d;
  *outTime = t;
}

// Full display 1 or setting 2 gives 1. The other settings are shifted by two, so 0 becomes 2 and 1
// becomes 3, and neither can collide with that 1.
int32_t fe_SUB_DrawPhotoMode(uint32_t setting, int32_t fullChartDisplay)
{
  if (fullChartDisplay == 1 || setting == 2) return 1;
  return (int32_t)setting + 2;
}

// Draws or continues one picture. With send 1 a new request goes out and the walk starts from
// stage 0; without it the walk goes on where it stopped, unless command 'N' sets the stage back to
// 0. The picture is shown only once the walk has reached its end.
QMX_Status cdt_DrawAll(FrontEndDB *ctx, int32_t *event, int32_t send, char command)
{
  MapContext *map = nullptr;
  FE_TRY(fe_GetMapContext(&map, 0));
  if (command == 'Z') command = 'A';
  REDRAW_SetPending();
  if (send == 1) {
    FE_TRY(SendRequest(ctx, command));
  } else if (command == 'N') {
    REDRAW_SetStatus(0);
  }
  // An event already waiting when the walk starts is kept for the loop.
  const int32_t waiting = *event;
  QMX_Status st = Walk(ctx, event);
  if (qmx_IsFatal(st)) return st;
  // The walk was cut short: the redraw stays pending and nothing is shown. The caller handles the
  // event and can call again to continue.
  if (*event != ME_NONE) return st;
  *event = waiting;

  REDRAW_SetFinished();
  ctx->boundaryRedraw = 0;
  // If the refresh is locked or the land is not drawn yet, both change flags stay set, so a later
  // call can still show the picture.
  if ((fe_GetChartLayoutChanged() || fe_GetMergeRequired()) && !REDRAW_IsRefreshLocked() && REDRAW_IsLandDrawn()) {
    FE_TRY(fe_RefreshChartLayoutWin(1));
    fe_ClearChartLayoutChanged();
    fe_SetMergeRequired(0);
  }
  return fe_HookRun(FE_HOOK_PICTURE_DONE, ctx, 0);
}

// Takes at most one message from the front-end queues and turns it into an event. Events dealt
// with here are reset to ME_NONE so the walk goes on; one left in *event ends it.
QMX_Status fe_SUB_DrawSuspend(int32_t *event, FrontEndDB *ctx, int32_t wait)
{
  *event = ME_NONE;
  FE_TRY(KQ_CleanZoomKeyPressed());
  // One buffer serves all calls, so a nested call overwrites it. That does no harm as long as the
  // message is not used after codeEvent has returned.
  static uint8_t message[QMX_MESSAGE_MAX];
  int queue = 0;
  QMX_Status st = Frontend_Queues_Receive(&queue, message, wait);
  if (qmx_IsFatal(st)) return st;
  // A non-fatal status other than success means no message was taken, and *event stays ME_NONE.
  if (st != QMX_SUCCESS) return QMX_SUCCESS;
  *event = fe_Upcall(&FeUpcalls::codeEvent, queue, message, ctx);
  switch (*event) {
  case ME_ALARM: *event = ME_NONE; return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_ALARM_EVENT, 0);
  case ME_NEW_DATA: *event = ME_NONE; break;
  case ME_ROUTE_EDIT:
    // In these two edit states the edit is given up and the event consumed. In any other state the
    // event stays set and ends the walk.
    if (ctx->routeEditState == 7 || ctx->routeEditState == 8) {
      FE_TRY(fe_HookRun(FE_HOOK_EDIT_ABANDONED, ctx, 0));
      int32_t reopened = 0;
      FE_TRY(fe_JumpToNavStatus(ctx, &reopened));
      // Still planning (no fix): the chart alone, or the chart half of the
      // split screen, gets its plan window back.
      const int32_t half = ctx->activeHalf == 0 || ctx->activeHalf == 1 ? ctx->splitWinId[ctx->activeHalf] : 0;
      if (ctx->status != FE_ST_NAVIGATION && (ctx->navWinId == FE_PAGE_NONE || half == FE_PAGE_2D))
        FE_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGE_CURRENT, FE_PAGE_PLANNING_BASE));
      *event = ME_NONE;
    }
    break;
  case ME_RANGE:
    // A range event is dropped once the zoom key is released; otherwise it ends the walk.
    if (KQ_IsZoomKeyReleased()) *event = ME_NONE;
    break;
  // The picture is shown now: the 3D view draws its next frame only once
  // this one is shown, so a notice dropped here would stop it for good, and
  // a fishfinder picture would wait for the engine's next one. A window
  // that is not shown is no reason to end the walk.
  case ME_FF_UPDATED:
  case ME_3D_UPDATED: {
    const QMX_Status st =
        fe_Upcall(&FeUpcalls::request, ctx, *event == ME_FF_UPDATED ? FE_REQ_FF_FRAME : FE_REQ_3D_FRAME, 0);
    *event = ME_NONE;
    return qmx_IsFatal(st) ? st : QMX_SUCCESS;
  }
  default: break;
  }
  return QMX_SUCCESS;
}

// Only decides whether the manual cursor is wanted and draws nothing. It is off while navigating,
// in a dialog over navigation, including a dialog within a dialog whose search began there, and in
// FE_ST_MOB with fixState 4 or 5.
QMX_Status fe_SUB_DrawCursor(FrontEndDB *ctx, int32_t *shown)
{
  int32_t on = 1;
  switch (ctx->status) {
  case FE_ST_NAVIGATION: on = 0; break;
  case FE_ST_DIALOG:
    if (ctx->prevStatus == FE_ST_NAVIGATION ||
        (ctx->prevStatus == FE_ST_DIALOG && ctx->gn.searchFrom == FE_ST_NAVIGATION))
      on = 0;
    break;
  case FE_ST_MOB:
    if (ctx->fixState == 4 || ctx->fixState == 5) on = 0;
    break;
  default: break;
  }
  *shown = on;
  return QMX_SUCCESS;
}

// Counterpart of REDRAW_CancelShipAndCursor: code that draws on the chart area cancels first and
// places afterwards. In the demo only the manual cursor can be placed, never the ship.
QMX_Status REDRAW_PlaceShipAndCursor(FrontEndDB *ctx)
{
  int32_t cursor = 0;
  FE_TRY(fe_SUB_DrawCursor(ctx, &cursor));
  if (cursor == 1) {
    if (REDRAW_GetStatus() == 0) REDRAW_SetStatus(1);
    FE_TRY(fe_CreateManualCursor(ctx));
  }
  if (ctx->status == FE_ST_DEMO) return QMX_SUCCESS;
  FE_TRY(fe_HookRun(FE_HOOK_SHIP_PLACED, ctx, 0));
  return fe_PlaceShipCursor(ctx);
}

QMX_Status REDRAW_CancelShipAndCursor(FrontEndDB *ctx)
{
  FE_TRY(fe_RemoveManualCursor(ctx));
  FE_TRY(fe_HookRun(FE_HOOK_SHIP_CANCELLED, ctx, 0));
  return fe_CancelShipCursor(ctx);
}

// Goes from meters to absolute pixels, then to pixels relative to the map, then to the chart area.
// A non-fatal conversion status is returned after *pixel has been written, so the caller must test
// for plain success before using it.
QMX_Status fe_SUB_MeterToRelPixel(const MeterPos *point, GrPoint *pixel)
{
  PixelPos abs, rel;
  QMX_Status st = ch2_MeterToPixel(&KT2MapContext, point, &abs);
  if (qmx_IsFatal(st)) return st;
  ch2_RelativePixels(&KT2MapContext, &abs, &rel);
  GrPoint p = {rel.x, rel.y};
  FE_TRY(fe_ManagePointOnChartArea(&p, 1, pixel));
  return st;
}

// A point out of view is no error: the result is success with *inside 0 and the pixel at -1, -1.
// The pixel is usable only when *inside is 1.
QMX_Status fe_ConvMeterToRelPixel(const MeterPos *point, GrPoint *pixel, int32_t *inside)
{
  *inside = 0;
  *pixel = {-1, -1};
  int32_t in = 0;
  QMX_Status st = fe_IsInsideCurrentView(point, &in);
  // Tested before the fatal check, so these two statuses and a missing chart count as out of view
  // and do not end the drawing.
  if (st == CH2_PIXEL_SATURATED || st == 0x10008104u || KT2MapContext.header.chart < 0) return QMX_SUCCESS;
  if (qmx_IsFatal(st)) return st;
  if (in != 1) return QMX_SUCCESS;
  st = fe_SUB_MeterToRelPixel(point, pixel);
  if (qmx_IsFatal(st)) return st;
  if (st != QMX_SUCCESS) {
    *pixel = {-1, -1};
    return QMX_SUCCESS;
  }
  *inside = 1;
  return QMX_SUCCESS;
}

// Draws the places found by an open search. The stage must be past 6, so these icons come after
// the port and station stages.
QMX_Status fe_GNDrawServiceIcons(FrontEndDB *ctx)
{
  if (!fe_GNSearchOpen(ctx) || REDRAW_GetStatus() <= 6) return QMX_SUCCESS;
  FE_TRY(REDRAW_CancelShipAndCursor(ctx));
  FE_TRY(SetMode(GR_MODE_COPY));
  FE_TRY(SetTransparency(1));
  const bool large = Large(ctx);
  BitmapBytes bitmap;
  // Kind 0x7FFF uses the same bitmap numbers as DrawPorts. 0x7FFD and 0x7FFE are the kinds the
  // tide and current icons pass to DrawStations; they share a bitmap number and differ in the
  // second field.
  switch (ctx->gn.kind) {
  case 0x7FFF: bitmap = {(uint8_t)(large ? 16 : 15), 0, 1, 1}; break;
  case 0x7FFD: bitmap = {(uint8_t)(large ? 19 : 17), 0, 1, 1}; break;
  case 0x7FFE: bitmap = {(uint8_t)(large ? 19 : 17), 1, 1, 1}; break;
  default: bitmap = {5, 1, 1, 1}; break;
  }
  for (int32_t i = 0; i < ctx->gn.count && i < FE_GN_FOUND; ++i) {
    const MeterPos p = {ctx->gn.foundX[i], ctx->gn.foundY[i]};
    GrPoint px;
    int32_t inside = 0;
    FE_TRY(fe_ConvMeterToRelPixel(&p, &px, &inside));
    if (inside) FE_TRY(fe_DrawBitmapOnChartArea(&ChartLayoutWin, &scrfull, &bitmap, px.x, px.y));
  }
  FE_TRY(SetTransparency(0));
  FE_TRY(fe_HookRun(FE_HOOK_NEAREST_SHOWN, ctx, 0));
  return REDRAW_PlaceShipAndCursor(ctx);
}

QMX_Status fe_DisplayTideIcons(FrontEndDB *ctx)
{
  const bool large = Large(ctx);
  const uint32_t unit = fe_PCONST_GetDepthUnit(ctx->constDB);
  // A unit outside 1 to 3 is refused before anything is drawn.
  if (unit < 1 || unit > 3) return FE_ERR_CENTRE_MODE;
  // Heights are in metres; unit 2 converts to feet and 3 to fathoms. A height of 2.0 in feet
  // becomes 6.56 and is printed as 6.6.
  const double factor = unit == 2 ? 3.28084 : unit == 3 ? 0.546807 : 1.0;
  return DrawStations(ctx, feTideInfoList, 0x7FFD, large ? 25 : 13, large ? 16 : 8,
                      [factor](const TideStationInfo &s) { return drch_GetDouble(s.heightNow) * factor; });
}

QMX_Status fe_DisplayCurrIcons(FrontEndDB *ctx)
{
  const bool large = Large(ctx);
  const uint32_t unit = fe_PCONST_GetSpeedUnit(ctx->constDB);
  if (unit < 1 || unit > 3) return FE_ERR_CENTRE_MODE;
  // Speeds are in knots; unit 2 converts to miles per hour and 3 to kilometres per hour. A speed
  // of 6 in unit 3 becomes 11.112 and is printed as 11.
  const double factor = unit == 2 ? 1.150779 : unit == 3 ? 1.852 : 1.0;
  return DrawStations(ctx, feCurrInfoList, 0x7FFE, large ? 48 : 25, large ? 48 : 25,
                      [factor](const CurrStationInfo &s) { return drch_GetDouble(s.speed) * factor; });
}
