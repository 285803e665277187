// The port services grid and the sub-services box above its selected icon.
#include "portguide/grid/pg_services_grid.h"

#include <algorithm>
#include <cstring>

#include "chart/ports/sx_context.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "menus/mm_status_services.h"
#include "portguide/krm_status_services.h"
#include "userdata/windows/mk_window.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_menu_services.h"

// Builds and shows a port's principal services as a grid of icons at the bottom of the screen,
// with a box above it listing the sub-services of the selected icon. pg_SetSiteServices reads the
// service tree into PgGrid and draws the plain icons into a hidden window; fe_SetSubPortServices
// later fills the box from that same tree. The two pg_Show functions put the finished windows on
// screen, so building has to come first. A key either moves the selection, which redraws two icons
// and rebuilds the box, or leaves the grid for the chart.
#define PG_TRY(expr)                        \
  do {                                      \
    const QMX_Status pg_st_ = (expr);       \
    if (qmx_IsFatal(pg_st_)) return pg_st_; \
  } while (0)

PgServicesGrid PgGrid;

namespace {

constexpr int32_t kScreenW = 480, kScreenH = 234;
constexpr int32_t kAreaX = 3, kAreaY = 4;
constexpr int32_t kMaxRows = (PG_GRID_SERVICES + PG_GRID_COLUMNS - 1) / PG_GRID_COLUMNS;
// With 40 services in columns of 7 the grid has at most 6 rows, so the tallest window is 26 + 33 *
// 5 + 8 = 199 pixels.
constexpr int32_t kMaxWindowH = 26 + PG_GRID_PITCH_Y * (kMaxRows - 1) + 8;
constexpr int32_t kFontSub = 11, kLine = 13;
constexpr int32_t kAlarmNoService = 26;
constexpr uint16_t kWhite = 0xFFFF, kDark = 0x000E;

MkDrawWindow gGrid, gBox;
// One buffer for the icon being drawn; the next DrawIcon overwrites it.
SxIcon gIcon;

QMX_Status Fill(MkDrawWindow *w, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  PG_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(&w->win, 0, &r, &scrfull);
}

// A database icon, 1 bit a pixel in rows of 3 bytes, bottom row first.
QMX_Status DrawIcon(int32_t i, bool selected)
{
  PgServicesGrid &g = PgGrid;
  // An index outside the current services, or a window not yet made, draws nothing and still
  // counts as success, so callers need no check of their own.
  if (i < 0 || i >= g.count || !gGrid.made) return QMX_SUCCESS;
  int32_t x = 0, y = 0;
  pg_IconPosition(i, &x, &y);
  x += kAreaX;
  y += kAreaY;
  // A selected icon swaps its colours: the ink turns white on a coloured paper. The paper is
  // filled first, which also wipes the icon's previous state.
  const uint16_t paper = selected ? fe_GetColorvalue(0) : kWhite, ink = selected ? kWhite : kDark;
  PG_TRY(Fill(&gGrid, x, y, 24, 24, paper));
  const FrontEndDB *ctx = fe_GetFrontendDB();
  // A service without a readable icon keeps its blank square; the remaining icons are still drawn.
  if (sx_GetIcon(&fe_CtxPortDb(ctx)->sxDraw, g.kind[i], g.code[i], &gIcon) != QMX_SUCCESS) return QMX_SUCCESS;
  ColorRecord c = {WDA_DRAW, ink};
  PG_TRY(WN_DASetColor(&gGrid.win, 0, &c, &scrfull));
  for (int32_t row = 0; row < 24; ++row) {
    int32_t run = -1;
    // Neighbouring set pixels are drawn as one rectangle: a row starting with byte 0xF0 gives a
    // single bar 4 wide. The loop runs on to column 24, which always counts as clear, so a run
    // touching the right edge is closed too.
    for (int32_t col = 0; col <= 24; ++col) {
      const int32_t byte = row * 3 + col / 8;
      // Bytes beyond the icon's stored length read as clear pixels, so a short icon is never read
      // past its end.
      const bool on = col < 24 && byte < gIcon.count && (gIcon.bytes[byte] & (0x80 >> (col % 8))) != 0;
      if (on && run < 0) run = col;
      if (!on && run >= 0) {
        const RectRecord r = {x + run, y + row, col - run, 1};
        PG_TRY(WN_DADrawRectangle(&gGrid.win, 0, &r, &scrfull));
        run = -1;
      }
    }
  }
  return QMX_SUCCESS;
}

QMX_Status Show(MkDrawWindow *w, int32_t show, int32_t x, int32_t yFromTop, int32_t height)
{
  if (show) {
    // For a one-row grid the y from the top is 200 and the height 34, giving 234 - 200 - 34 = 0,
    // the screen's lower edge.
    const int32_t y = kScreenH - yFromTop - height;  // the toolkit places by the lower-left corner
    // A window already open is moved instead of opened a second time.
    if (w->shown)
      PG_TRY(WN_WinSetPos(&w->win, x, y, &scrfull));
    else
      PG_TRY(WN_WinOpen(&w->win, x, y, &scrfull));
    w->shown = 1;
    return WN_WinRefresh(&w->win, 1, &scrfull);
  }
  // Hiding a hidden window does nothing, so callers may hide without asking first.
  if (!w->shown) return QMX_SUCCESS;
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

QMX_Status Resize(MkDrawWindow *w, int32_t width, int32_t height)
{
  // The window and its drawing area must get the same size, so both are set here.
  PG_TRY(WN_WinSetDimension(&w->win, width, height, &scrfull));
  const int32_t size[2] = {width, height};
  return WN_DASetDim(&w->win, 0, size, &scrfull);
}

}  // namespace

void pg_GridGeometry(int32_t services, int32_t *rows, int32_t *windowY, int32_t *windowH, int32_t *areaH)
{
  // Eight services take (8 + 6) / 7 = 2 rows, an area 59 high, a window 67 high and a top edge at
  // 167. A count of 0 is treated as one row.
  const int32_t n = std::clamp(services, 1, PG_GRID_SERVICES);
  *rows = (n + PG_GRID_COLUMNS - 1) / PG_GRID_COLUMNS;
  // One row: 26 pixels; every further row 33 more (the 2- and 3-row grids
  // are 59 and 92 high, and the same spacing goes on up to 6 rows).
  *areaH = 26 + PG_GRID_PITCH_Y * (*rows - 1);
  *windowH = *areaH + 8;
  *windowY = kScreenH - *windowH;
}

void pg_IconPosition(int32_t i, int32_t *x, int32_t *y)
{
  const PgServicesGrid &g = PgGrid;
  // Service 0 stands top left, and y grows upward, so earlier rows get the larger y. With two
  // rows, service 0 is at (0, 34) and service 8 at (25, 1).
  const int32_t row = i / PG_GRID_COLUMNS, column = i % PG_GRID_COLUMNS;
  *x = column * PG_GRID_PITCH_X;
  *y = 1 + PG_GRID_PITCH_Y * (std::max(g.rows, 1) - 1 - row);
}

QMX_Status pg_SetSiteServices(FrontEndDB *ctx, int32_t site)
{
  PgServicesGrid &g = PgGrid;
  // Both windows are hidden before the data changes, and the counts are zeroed, so each early
  // return below leaves an empty, hidden grid.
  PG_TRY(pg_ShowSubServices(0));
  PG_TRY(pg_ShowGrid(0));
  g.count = 0;
  g.selected = 0;
  g.subCount = 0;
  if (site <= 0) return PG_NO_SERVICE;
  QMX_Status st = sx_GetPortSXServices(&fe_CtxPortDb(ctx)->sxDraw, site, g.tree, PG_GRID_NODES);
  PG_TRY(st);
  // A full list is accepted: the nodes that fitted into the tree are used.
  if (st == SX_NO_SERVICES || (st != QMX_SUCCESS && st != SX_LIST_FULL)) return PG_NO_SERVICE;
  // The pairs (kind, code) after their count; a port with more than 40
  // principal services shows its first 40.
  int32_t list[1 + 2 * PG_GRID_SERVICES];
  st = sx_GetPortPrincipalServices(&g.tree[0], list, PG_GRID_SERVICES);
  PG_TRY(st);
  if (st != QMX_SUCCESS && st != SX_LIST_FULL) return SX_NO_SUBSERVICES;
  const int32_t n = std::clamp(list[0], 0, PG_GRID_SERVICES);
  if (n == 0) return SX_NO_SUBSERVICES;
  g.count = n;
  for (int32_t k = 0; k < n; ++k) {
    // list[0] is the count, so pair k starts at 1 + 2 * k.
    g.kind[k] = list[1 + 2 * k];
    g.code[k] = list[2 + 2 * k];
  }
  pg_GridGeometry(n, &g.rows, &g.windowY, &g.windowH, &g.areaH);
  // The window is made at the size of the tallest grid, then set to the size this port needs.
  PG_TRY(mk_MakeDrawWindow(&gGrid, kScreenW, kMaxWindowH));
  PG_TRY(Resize(&gGrid, kScreenW, g.windowH));
  PG_TRY(Fill(&gGrid, 0, 0, kScreenW, g.windowH, kWhite));
  for (int32_t k = 0; k < n; ++k) PG_TRY(DrawIcon(k, false));
  return QMX_SUCCESS;
}

QMX_Status fe_SetPortServices(FrontEndDB *ctx)
{
  const FeDrawnPorts &p = fe_CtxScreen(ctx)->drawnPorts;
  const int32_t i = fe_CtxRouteEdit(ctx)->pickedPort;
  // A pick outside the drawn ports becomes site 0, which pg_SetSiteServices answers with
  // PG_NO_SERVICE after hiding the old grid.
  const int32_t site = i >= 0 && i < p.count && i < FE_DRAWN_PORTS ? p.entry[i].code : 0;
  return pg_SetSiteServices(ctx, site);
}

QMX_Status fe_SelectPortServ(FrontEndDB *, int32_t selected)
{
  PG_TRY(DrawIcon(PgGrid.selected, selected != 0));
  return gGrid.shown ? WN_WinRefresh(&gGrid.win, 1, &scrfull) : QMX_SUCCESS;
}

QMX_Status fe_SetSubPortServices(FrontEndDB *)
{
  PgServicesGrid &g = PgGrid;
  g.subCount = 0;
  if (g.selected < 0 || g.selected >= g.count) return PG_NO_SERVICE;
  int32_t list[1 + 2 * PG_GRID_SUBSERVICES];
  const QMX_Status st =
      sx_GetPortSubServices(&g.tree[0], g.kind[g.selected], g.code[g.selected], list, PG_GRID_SUBSERVICES);
  PG_TRY(st);
  if (st != QMX_SUCCESS && st != SX_LIST_FULL) return PG_NO_SERVICE;
  // At most 20 names; the box fits between the grid and the top of the
  // screen, with as many names as it holds.
  const int32_t room = std::min((g.windowY - 10) / kLine, PG_GRID_SUBSERVICES);
  // The room depends on the grid's height: above one row, (200 - 10) / 13 = 14 names fit; above
  // six rows, (35 - 10) / 13 = 1.
  const int32_t n = std::clamp(std::min(list[0], room), 0, PG_GRID_SUBSERVICES);
  if (n <= 0) return PG_NO_SERVICE;
  const FrontEndDB *ctx = fe_GetFrontendDB();
  int32_t longest = 0;
  for (int32_t k = 0; k < n; ++k) {
    // The status of sx_GetToken is not tested; a lookup that writes nothing leaves an empty line
    // in the box.
    g.sub[k][0] = '\0';
    sx_GetToken(&fe_CtxPortDb(ctx)->sxDraw, list[1 + 2 * k], list[2 + 2 * k], g.sub[k], PG_GRID_NAME);
    g.sub[k][PG_GRID_NAME - 1] = '\0';
    longest = std::max(longest, static_cast<int32_t>(std::strlen(g.sub[k])));
  }
  g.subCount = n;
  // Six pixels a character plus margins: a longest name of 12 characters gives a box 88 wide, and
  // three names make it 49 high.
  g.boxW = std::min(6 * longest + 16, kScreenW);
  g.boxH = std::min(kLine * n + 10, 200);
  g.boxY = g.windowY - g.boxH;
  const int32_t column = g.selected % PG_GRID_COLUMNS;
  // The box starts at the selected icon's column and is pushed left where it would pass the right
  // edge of the screen.
  g.boxX = column * PG_GRID_PITCH_X + (column > 0 ? 1 : 0);
  g.boxX = std::max(std::min(g.boxX, kScreenW - g.boxW), 0);

  PG_TRY(mk_MakeDrawWindow(&gBox, kScreenW, kScreenH));
  PG_TRY(Resize(&gBox, g.boxW, g.boxH));
  // The whole box is filled dark and a smaller white area laid over it, which leaves the dark
  // frame.
  PG_TRY(Fill(&gBox, 0, 0, g.boxW, g.boxH, kDark));
  const int32_t areaW = g.boxW == kScreenW ? 472 : g.boxW - 8;
  const int32_t areaH = g.boxH == 200 ? 192 : kLine * n + 2;
  PG_TRY(Fill(&gBox, 3, 5, areaW, areaH, kWhite));
  ColorRecord c = {WDA_DRAW, 0x0000};
  PG_TRY(WN_DASetColor(&gBox.win, 0, &c, &scrfull));
  // Names run from the top down: with three of them the area is 41 high and they print at y 33, 20
  // and 7.
  for (int32_t k = 0; k < n; ++k)
    PG_TRY(mk_PrintOnDrawWindow(&gBox, kFontSub, 3 + 4, 5 + areaH - kLine - kLine * k, g.sub[k]));
  return QMX_SUCCESS;
}

QMX_Status pg_ShowGrid(int32_t show)
{
  const PgServicesGrid &g = PgGrid;
  PG_TRY(Show(&gGrid, show && gGrid.made, 0, g.windowY, g.windowH));
  PgGrid.gridShown = gGrid.shown;
  return QMX_SUCCESS;
}

QMX_Status pg_ShowSubServices(int32_t show)
{
  const PgServicesGrid &g = PgGrid;
  // An empty box is never shown, even when the caller asks for it.
  PG_TRY(Show(&gBox, show && gBox.made && g.subCount > 0, g.boxX, g.boxY, g.boxH));
  PgGrid.boxShown = gBox.shown;
  return QMX_SUCCESS;
}

QMX_Status fe_OpenPortServWindow(FrontEndDB *ctx)
{
  PgServicesGrid &g = PgGrid;
  g.selected = 0;
  // The picked port's name box and hint go: a grid of a row or two leaves
  // the chart above it in sight, where the box stayed over the grid's port.
  PG_TRY(fe_CloseSpotWindow(ctx));
  // The first icon is drawn selected before the grid appears, since pg_SetSiteServices left it
  // plain.
  PG_TRY(DrawIcon(0, true));
  PG_TRY(pg_ShowGrid(1));
  // A first service without sub-services shows the grid without box.
  const QMX_Status sub = fe_SetSubPortServices(ctx);
  // Only a fatal status stops here; a missing sub-service list goes on to the last line, which
  // then keeps the box hidden.
  PG_TRY(sub);
  PG_TRY(fe_DisableCoordsWindows(ctx));
  PG_TRY(fe_CloseCurrentPlanWindow(ctx, 1));
  PG_TRY(fe_ShuttleRescaling(ctx, 0, 0, 0, 0));
  return pg_ShowSubServices(sub == QMX_SUCCESS);
}

QMX_Status fe_OpenPortServices(FrontEndDB *ctx)
{
  const QMX_Status st = fe_SetPortServices(ctx);
  PG_TRY(st);
  if (st != QMX_SUCCESS) {
    // No service: the alarm, and the chart stays.
    fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
    return fe_SetAlarmToShow(kAlarmNoService);
  }
  return fe_OpenPortServWindow(ctx);
}

QMX_Status fe_PortServMoveOptEvent(FrontEndDB *ctx, int32_t)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  PgServicesGrid &g = PgGrid;
  const int32_t move = wins->dialog.moveDir;
  // With a single service every key leaves the grid, and with a single row up and down do, as they
  // have nowhere to go.
  if (g.count <= 1 || (g.count <= PG_GRID_COLUMNS && (move == 1 || move == 2)))
    return fe_ProcessLeavePortServEvent(ctx);
  int32_t next = g.selected;
  switch (move) {
  case 1: next = g.selected - PG_GRID_COLUMNS; break;
  case 2: next = g.selected + PG_GRID_COLUMNS; break;
  // Left and right run on across row ends: 6 goes to 7, the start of the next row.
  case 3: next = g.selected - 1; break;
  case 4: next = g.selected + 1; break;
  default: return QMX_SUCCESS;
  }
  // A move that leaves the grid's icons keeps the selection.
  if (next < 0 || next >= g.count) return QMX_SUCCESS;
  PG_TRY(DrawIcon(g.selected, false));
  g.selected = next;
  wins->dialog.subState = next;
  // The box is hidden before fe_SetSubPortServices changes its size, position and names.
  PG_TRY(pg_ShowSubServices(0));
  const QMX_Status sub = fe_SetSubPortServices(ctx);
  PG_TRY(sub);
  PG_TRY(DrawIcon(g.selected, true));
  // DrawIcon only paints into the window; this refresh brings both changed icons to the screen.
  PG_TRY(WN_WinRefresh(&gGrid.win, 1, &scrfull));
  return pg_ShowSubServices(sub == QMX_SUCCESS);
}

QMX_Status fe_ProcessLeavePortServEvent(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // The header and dialog return to the plan before the windows close, so a fatal status further
  // down still leaves the program out of the dialog.
  hdr->event = 1;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  hdr->status = FE_ST_PLAN;
  hdr->prevStatus = FE_ST_DIALOG;
  PG_TRY(pg_ShowSubServices(0));
  PG_TRY(pg_ShowGrid(0));
  PG_TRY(fe_ChooseWhichWindowToSwap(ctx));
  PG_TRY(fe_ShuttleCentering(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY));
  return fe_EnableCoordsWindows(ctx);
}
