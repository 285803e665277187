// The demo tour: from the warning window the plotter shows its charts by
// itself, going from place to place and zooming in step by step; any key or
// a card change ends it and the warning window comes back.
#include "shell/controller/fe_demo.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "chart/slots/cdt_context.h"
#include "chart/card/cfa_card.h"
#include "chart/maps/ctk2r_context.h"
#include "chart/slots/ctk2r_view.h"
#include "chart/ports/sx_sites.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/format/fe_format.h"
#include "frontend/task/fe_locks.h"
#include "frontend/settings/fe_main.h"
#include "frontend/fe_services.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/pages/fe_warning_window.h"
#include "gui/gui.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/tasks/qmx.h"
#include "portguide/grid/pg_services_grid.h"

namespace {

constexpr QMX_Status kCardIn = 0x18000121u, kCardOut = 0x18000122u;
constexpr QMX_Status kViewKept1 = 0x10008106u, kViewKept2 = 0x10008107u, kViewEnd = 0x10008109u;
constexpr int32_t kTextDemo = 720;
constexpr uint32_t kServiceTicks = 51;
constexpr int32_t kNameCodes = 8;
constexpr uint32_t kShowTicks = 150;  // 1.5 s

FeDemo gDemo = {1, nullptr, 2, 0, -1, 0, 0, 0};

// The banner "DEMO" at the top left.
uint32_t bannerPixels[106 * 32 / 2];
const WinInit kBannerInit = {4, 234 - 36, 106, 32, 0, 0,
                             0, 0,        0,   0,  0, {0xF800, 0xF800, 0xF800, 0xFFFF, 0xF800, 0xF800, 0xF800, 0xF800}};
DrawAreaInitRecord bannerArea = {{0, 0, 106, 32, 0, 0xF800, 0xFFFF}, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xFFFF};
WidgetHandle bannerHandle;
DrawAreaObject bannerObject;
const WindowInfo kBannerInfo = {
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    bannerPixels,
    &kBannerInit,
    {nullptr, nullptr, nullptr, &bannerArea},
    {nullptr, nullptr, nullptr, &bannerHandle},
    {nullptr, nullptr, nullptr, &bannerObject},
};
bool gBannerMade = false;

QMX_Status ShowBanner()
{
  if (!gBannerMade) {
    wnDemo = ToolkitWindow{};
    QMX_Status st = WN_WinCreate(&wnDemo, &kBannerInfo);
    if (qmx_IsFatal(st)) return st;
    gBannerMade = true;
  }
  QMX_Status st = WN_DAClearAll(&wnDemo, 0, &scrfull);
  if (qmx_IsFatal(st)) return st;
  char text[16] = "";
  const uint8_t *s = cl_GetLangString(kTextDemo);
  if (s != nullptr) {
    const size_t n = s[0] < 15 ? s[0] : 15;
    std::memcpy(text, s + 1, n);
    text[n] = '\0';
  }
  const FontRecord font = {5, 1, 1, 0};
  const int32_t width = (int32_t)std::strlen(text) * gr_GetFontWidth(5);
  const PointRecord at = {(106 - width) / 2, 8};
  if (qmx_IsFatal(st = WN_DAPrintString(&wnDemo, 0, &font, &at, text, &scrfull))) return st;
  if (wnDemo.core.state >= WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  return WN_WinOpen(&wnDemo, -1, -1, &scrfull);
}

QMX_Status HideBanner()
{
  if (!gBannerMade || wnDemo.core.state < WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  return WN_WinClose(&wnDemo, -1, -1, &scrfull);
}

void CursorTo(FrontEndDB *ctx, const MeterPos &p)
{
  ctx->cursor.x = p.x;
  ctx->cursor.y = p.y;
  DegrPos d{};
  if (nv_MeterToDegr(&p, &d) == QMX_SUCCESS) {
    ctx->cursor.latitude = d.latitude;
    ctx->cursor.longitude = d.longitude;
  }
}

}  // namespace

ToolkitWindow wnDemo;
int32_t gPortIdx = 0;
char GPortName[100];
int32_t OpenPortServFlag = 0;
uint32_t TimeCount = 0;

QMX_Status fe_SUB_ClosePortService(void)
{
  if (!OpenPortServFlag) return QMX_SUCCESS;
  OpenPortServFlag = 0;
  QMX_Status st = pg_ShowSubServices(0);
  if (qmx_IsFatal(st)) return st;
  return pg_ShowGrid(0);
}

int32_t fe_SUB_DemoNextPort(FrontEndDB *ctx, MeterPos *target)
{
  // Every port of the merged list at most once: a name the port database
  // does not know is passed over.
  for (int32_t tries = 0; tries < IndxBuff.count; ++tries) {
    if (fe_Chk_PortIdx(gPortIdx)) gPortIdx = 0;
    const int32_t index = gPortIdx++;
    fe_GetPortName(index, GPortName);
    if (qmx_IsFatal(fe_LoadChartFileName(ctx, index, 1))) return 0;
    int32_t list[1 + kNameCodes] = {};
    SxNameRange range{};
    const QMX_Status st = sx_GetPortCodesByName(&ctx->sxDraw, GPortName, 0, &range, 1, list, kNameCodes);
    if (qmx_IsFatal(st) || list[0] <= 0) continue;
    // The first site of that very name (a longer name may share its
    // beginning); several sites of one name: the first.
    for (int32_t k = 1; k <= list[0] && k <= kNameCodes; ++k) {
      char name[FE_PORT_NAME_BYTES] = "";
      if (sx_GetPortName(&ctx->sxDraw, list[k], name, sizeof name) != QMX_SUCCESS) continue;
      if (strcasecmp(name, GPortName) != 0) continue;
      if (sx_GetPortIconCoord(&ctx->sxDraw, list[k], &target->x, &target->y) != QMX_SUCCESS) continue;
      return list[k];
    }
  }
  return 0;
}

FeDemo *fe_GetDemo(void) { return &gDemo; }

bool fe_DemoStepDue(uint32_t now)
{
  FeDemo &d = gDemo;
  if (OpenPortServFlag) return (int32_t)(now - TimeCount) >= 0;
  const bool shown = REDRAW_IsLandDrawn() && !REDRAW_IsPending() && !fe_GetMergeRequired();
  if (!shown) {
    d.shownClock = 0;
    return false;
  }
  if (d.shownClock == 0) d.shownClock = now == 0 ? 1 : now;
  return now - d.shownClock >= kShowTicks;
}

uint32_t fe_DemoReceiveWait(uint32_t now, uint32_t wait)
{
  if (!OpenPortServFlag) return wait;
  const int32_t left = (int32_t)(TimeCount - now);
  return left < 1 ? 1 : (uint32_t)left < wait ? (uint32_t)left : wait;
}

double fe_SUB_DemoEntryRange(const MapHeader *map)
{
  // The range at which the map is shown: the scale code of its reference
  // length at zoom 0, as the view choice counts it.
  if (!(map->lengthAtZero > 0.0)) return 4096.0;
  const int32_t scale = (int32_t)std::lround(std::log2(map->lengthAtZero)) + 3;
  const double range = fe_ScaleCodeRange(scale < -2 ? -2 : scale > 15 ? 15 : scale);
  return fe_RoundActualRange(range);
}

bool fe_SUB_DemoPlaces(int32_t mode, int32_t entries, int32_t ports, int32_t *first, int32_t *last)
{
  *first = mode == 2 ? 0 : 2;
  *last = mode == 2 ? ports : entries - 1;
  return *last > 2;
}

int32_t fe_SUB_DemoNextPlace(FeDemo *demo)
{
  const int32_t places = demo->last - demo->first + 1;
  if (demo->dir == nullptr || places < 1) return -1;
  double limit = 4.0;
  int32_t index = demo->current;
  for (;;) {
    for (int32_t n = 0; n < places; ++n) {
      index = index < demo->first || index >= demo->last ? demo->first : index + 1;
      if (limit < 2.0) demo->wide = 0;
      if (fe_SUB_DemoEntryRange(&demo->dir->map[index]) <= limit) {
        demo->current = index;
        return index;
      }
    }
    limit *= 2.0;
    if (limit > 4096.0) {
      demo->current = index;
      return index;
    }
  }
}

QMX_Status fe_DemoInit(FrontEndDB *ctx)
{
  FeDemo &d = gDemo;
  // A card put in or taken out while the warning window was up: the tour
  // goes over the card that is in now.
  int32_t state = 0, changed = 0;
  QMX_Status card = cfa_CheckStatus(0, &state);
  if (qmx_IsFatal(card)) return card;
  if (qmx_IsFatal(card = fe_TakeCardChange(ctx, card, state, &changed))) return card;
  MapDirectory *dir = nullptr;
  fe_GetMapDirectory(&dir, 0);
  d.dir = dir;
  // With the card's port databases the tour goes over the ports of the
  // merged port index; without them over the charts.
  gPortIdx = 0;
  OpenPortServFlag = 0;
  d.mode = ctx->portDbPresent == 2 && IndxBuff.count > 0 ? 2 : 1;
  d.current = -1;
  if (!fe_SUB_DemoPlaces(d.mode, dir != nullptr ? dir->count : 0, IndxBuff.count, &d.first, &d.last))
    return QMX_SUCCESS;  // no place to go: no tour
  ctx->prevStatus = ctx->status;
  ctx->status = FE_ST_DEMO;
  ctx->demoFlag = 1;
  QMX_Status st = fe_CloseMainWarningWindow(ctx);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = fe_OpenChartLayoutWindow(ctx))) return st;
  if (qmx_IsFatal(st = ShowBanner())) return st;
  if (qmx_IsFatal(st = fe_DisableAutoZoom(ctx))) return st;
  d.stepClock = Qmx_Retrieve_Clock();
  d.shownClock = 0;
  return fe_SUB_GlobalView(ctx);
}

QMX_Status fe_SUB_CheckExit(FrontEndDB *ctx)
{
  int32_t state = 0;
  const QMX_Status card = cfa_CheckStatus(0, &state);
  int32_t event = ME_NONE;
  if ((card == kCardIn && state == 2) || card == kCardOut) {
    // The tour ends on the change, which is taken in as at the start: the
    // charts of a card that went are dropped, those of a card that came are
    // loaded, so the next tour finds them.
    int32_t changed = 0;
    const QMX_Status st = fe_TakeCardChange(ctx, card, state, &changed);
    if (qmx_IsFatal(st)) return st;
    event = ME_NEW_CHART;
  } else {
    const QMX_Status st = fe_SUB_DrawSuspend(&event, ctx, 0);
    if (qmx_IsFatal(st)) return st;
  }
  if (event != ME_NONE && event != ME_ALARM && event != ME_NEW_DATA && event != ME_FIX_STATUS) event = ME_LEAVE;
  ctx->event = event;
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_GlobalView(FrontEndDB *ctx)
{
  FeDemo &d = gDemo;
  d.wide = 1;
  if (d.mode == 2) {
    MeterPos target{};
    const int32_t code = fe_SUB_DemoNextPort(ctx, &target);
    if (code == 0) return QMX_SUCCESS;
    d.current = code;
    CursorTo(ctx, target);
    QMX_Status st = fe_SUB_CheckExit(ctx);
    if (qmx_IsFatal(st) || ctx->event == ME_LEAVE) return st;
    return fe_ZoomUpDownRequest(ctx, 4, 512.0);
  }
  const int32_t index = fe_SUB_DemoNextPlace(&d);
  if (index < 0) return QMX_SUCCESS;
  const MapHeader &m = d.dir->map[index];
  const MeterPos a = {m.x1, m.y1}, b = {m.x2, m.y2};
  MeterPos middle{};
  if (nv_MiddleMMPosition(&a, &b, &middle) != QMX_SUCCESS) middle = {(m.x1 + m.x2) / 2, (m.y1 + m.y2) / 2};
  CursorTo(ctx, middle);
  QMX_Status st = fe_SUB_CheckExit(ctx);
  if (qmx_IsFatal(st) || ctx->event == ME_LEAVE) return st;
  return fe_ZoomUpDownRequest(ctx, 4, 512.0);
}

QMX_Status fe_ProcessDemoEvent(FrontEndDB *ctx)
{
  FeDemo &d = gDemo;
  ctx->event = ME_NONE;
  if (OpenPortServFlag) {
    // The grid is shown: every 51 ticks the next service, after the last
    // the next port. A late step moves on by one service only, and the
    // service it selects is shown its full time.
    QMX_Status st = QMX_SUCCESS;
    const uint32_t now = Qmx_Retrieve_Clock();
    if ((int32_t)(now - TimeCount) >= 0) {
      TimeCount += kServiceTicks;
      if ((int32_t)(now - TimeCount) >= 0) TimeCount = now + kServiceTicks;
      if (PgGrid.selected < PgGrid.count - 1) {
        if (qmx_IsFatal(st = fe_SelectPortServ(ctx, 0))) return st;
        ++PgGrid.selected;
        if (qmx_IsFatal(st = fe_SelectPortServ(ctx, 1))) return st;
        if (qmx_IsFatal(st = pg_ShowSubServices(0))) return st;
        const QMX_Status sub = fe_SetSubPortServices(ctx);
        if (qmx_IsFatal(sub)) return sub;
        st = pg_ShowSubServices(sub == QMX_SUCCESS);
      } else {
        if (qmx_IsFatal(st = fe_SUB_ClosePortService())) return st;
        st = fe_SUB_GlobalView(ctx);
      }
    }
    if (!qmx_IsFatal(st) && ctx->event != ME_LEAVE) st = fe_SUB_CheckExit(ctx);
    d.stepClock = Qmx_Retrieve_Clock();
    return ctx->event == ME_LEAVE ? QMX_SUCCESS : st;
  }
  // Every step's chart stays on the screen for a moment: new data, alarms
  // and idle passes come far more often than the drawing ends.
  if (!fe_DemoStepDue(Qmx_Retrieve_Clock())) return QMX_SUCCESS;
  const double before = ctx->nav.range;
  const double range = before > 1.0 / 32 ? before / 2.0 : before;
  char command = 'A';
  QMX_Status view = fe_FindNewView(ctx, 4, range, 0, 0, &command);
  if (qmx_IsFatal(view)) return view;
  // A choice that could only keep the range or go back to a wider map
  // (no more detailed map under the place) is the end of the zoom: without
  // it the tour would go round between the same ranges at one place.
  double chosen = range;
  if (view == QMX_SUCCESS && ctk2r_GetViewRange(&KT2MapContext, &chosen) == QMX_SUCCESS &&
      fe_RoundActualRange(chosen) >= before - 0.0005)
    view = kViewEnd;
  QMX_Status st = fe_SUB_CheckExit(ctx);
  if (qmx_IsFatal(st)) return st;
  if (ctx->event != ME_LEAVE) {
    if (view == QMX_SUCCESS || view == kViewKept1 || view == kViewKept2) {
      double shown = range;
      if (ctk2r_GetViewRange(&KT2MapContext, &shown) == QMX_SUCCESS) ctx->nav.range = fe_RoundActualRange(shown);
      if (ctx->nav.range < 2.0) d.wide = 0;
      st = fe_Redraw(ctx, 4, command, 1);
    } else {
      d.wide = 0;
      if (REDRAW_IsPending()) {
        int32_t event = ME_NONE;
        st = cdt_DrawAll(ctx, &event, 0, command);
        if (event != ME_NONE)
          ctx->event = event == ME_ALARM || event == ME_NEW_DATA || event == ME_FIX_STATUS ? ctx->event : ME_LEAVE;
      }
    }
    if (!qmx_IsFatal(st) && ctx->event != ME_LEAVE && view == kViewEnd) {
      // The zoom has reached its end: in the port tour the port's services
      // grid, walked service by service; else (or without services) the
      // next place.
      bool shown = false;
      if (d.mode == 2 && d.current > 0) {
        const QMX_Status grid = pg_SetSiteServices(ctx, d.current);
        if (qmx_IsFatal(grid)) return grid;
        if (grid == QMX_SUCCESS) {
          PgGrid.selected = 0;
          const QMX_Status sub = fe_SetSubPortServices(ctx);
          if (qmx_IsFatal(sub)) return sub;
          if (qmx_IsFatal(st = fe_SelectPortServ(ctx, 1))) return st;
          if (qmx_IsFatal(st = pg_ShowGrid(1))) return st;
          if (qmx_IsFatal(st = fe_SUB_CheckExit(ctx))) return st;
          if (ctx->event != ME_LEAVE && qmx_IsFatal(st = pg_ShowSubServices(sub == QMX_SUCCESS))) return st;
          OpenPortServFlag = 1;
          TimeCount = Qmx_Retrieve_Clock() + kServiceTicks;
          shown = true;
        }
      }
      if (!shown) {
        d.stepClock = Qmx_Retrieve_Clock();
        st = fe_SUB_GlobalView(ctx);
      }
    }
  }
  d.stepClock = Qmx_Retrieve_Clock();
  d.shownClock = 0;
  return ctx->event == ME_LEAVE ? QMX_SUCCESS : st;
}

QMX_Status fe_ProcessDemoExit(FrontEndDB *ctx)
{
  QMX_Status st = HideBanner();
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = fe_RemoveManualCursor(ctx))) return st;
  if (qmx_IsFatal(st = fe_SUB_ClosePortService())) return st;
  if (qmx_IsFatal(st = fe_ClearChartLayoutWin(&scrfull, fe_GetTransparentColor()))) return st;
  // The view at range 4096 around the place shown last, on the base map
  // and on the companion charts of the chart chosen there when they are
  // loaded (a companion context left at the tour's last place would be
  // drawn over the wide view).
  const MeterPos at = {ctx->cursor.x, ctx->cursor.y};
  {
    ViewRequest &r = wkCdtViewCtx;
    r = ViewRequest{};
    r.points[0] = at;
    r.count = 1;
    r.overZoom = fe_GetOverZoomReq(ctx);
    r.centreMode = 3;
    r.range = 4096.0;
    r.selector = 1;
    int32_t ampFailed = 0, autoFailed = 0, kind = 0;
    FeDrawLock lock;
    st = cdt_SelectMap(&r, &ampFailed, &autoFailed, &kind);
    // No map at all for the place: the view stays as it was.
    if (qmx_IsFatal(st) && st != CH2_ERR_NO_MAP) return st;
  }
  CursorTo(ctx, at);
  if (qmx_IsFatal(st = fe_Init_RedrawStatus())) return st;
  ctx->nav.range = 4096.0;
  if (qmx_IsFatal(st = fe_CloseChartLayoutWin(&scrfull))) return st;
  fe_SetPreviousPage(ctx, FE_PAGE_AFTER_WELCOME);
  return fe_OpenMainWarningWindow(ctx);
}
