// The guide's port list: the main port and its secondary ports, five rows a
// page, ENTER going to the chosen port.
#include <algorithm>
#include <cstring>

#include "chart/ports/sx_sites.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "menus/menubar/mm_display_setup.h"
#include "portguide/guide/krm_draw.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_upcalls.h"
#include "userdata/routes/mk_goto.h"
#include "userdata/routes/rt_route.h"

// Holds the guide's ports as one flat list of codes in KrmSubPorts, with a 1-based page and a
// 0-based selected index, and draws the page in gList with a scroll bar in gBar. krm_GetPortCodes
// has to fill the list before krm_OpenKRMIIIPort makes the windows. Moves then change the index
// and load another page when it crosses a page edge. Running off either end gives the focus back
// to the guide's menu.
SubPortsInfo KrmSubPorts;

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kRed = 0xF800;
constexpr int32_t kFont = 13, kNameMax = 22;
constexpr int32_t kAlarmAlreadyIn = 61;
KrmWindow gList, gBar;

// Rounds up, so 11 ports at five a page give 15 / 5 = 3 pages.
int32_t Pages(void) { return (KrmSubPorts.count + KRM_LIST_ROWS - 1) / KRM_LIST_ROWS; }

// The scroll bar: a thumb of 5 rows of the list's height at the page's position.
QMX_Status DrawBar(int32_t position)
{
  const SubPortsInfo &s = KrmSubPorts;
  // krm_OpenKRMIIIPort makes the bar only for a list longer than one page, so a shorter list
  // counts as success here.
  if (s.count <= KRM_LIST_ROWS || !gBar.w.made) return QMX_SUCCESS;
  KRM_TRY(krm_WinFill(&gBar, 0, 0, gBar.width, gBar.height, kWhite));
  KRM_TRY(krm_WinFrame(&gBar, 0, 0, gBar.width, gBar.height, kBlack));
  const int32_t track = gBar.height - 2;
  // The thumb never gets smaller than 6. With a height of 100 and 20 ports, the track is 98 and
  // the thumb 98 * 5 / 20 = 24.
  const int32_t thumb = std::max(6, track * KRM_LIST_ROWS / s.count);
  const int32_t top = (track - thumb) * position / std::max(1, s.count - KRM_LIST_ROWS);
  // y grows upwards, so top is subtracted: in that example position 0 puts the thumb at y 75, and
  // the last position, 15, at y 1.
  KRM_TRY(krm_WinFill(&gBar, 2, 1 + track - top - thumb, gBar.width - 4, thumb, kBlack));
  return krm_WinRefresh(&gBar);
}

QMX_Status DrawRow(FrontEndDB *ctx, int32_t index, bool highlight)
{
  const SubPortsInfo &s = KrmSubPorts;
  if (index < 0 || index >= s.count) return QMX_SUCCESS;
  const int32_t row = index % KRM_LIST_ROWS;
  // Index 0 is the main port and starts further left than its secondary ports. Rows go down from y
  // 75 to y 7 in steps of 17.
  const int32_t x = index == 0 ? 5 : 14, y = 75 - 17 * row;
  char raw[KRM_PORT_NAME] = {}, name[KRM_PORT_NAME];
  KRM_TRY(sx_GetPortName(&fe_CtxPortDb(ctx)->sxDraw, s.codes[index], raw, sizeof raw));
  raw[sizeof raw - 1] = '\0';
  fe_ConverttoLowerString(raw, name, kNameMax + 1);
  KRM_TRY(krm_WinFill(&gList, x - 2, y - 1, 202, 17, highlight ? kBlack : kWhite));
  // A plain row paints its frame white too, which wipes the red frame left by an earlier
  // highlight.
  KRM_TRY(krm_WinFrame(&gList, x - 3, y - 2, 204, 19, highlight ? kRed : kWhite));
  KRM_TRY(krm_WinPrint(&gList, kFont, x, y, name, highlight ? kWhite : kBlack));
  return krm_WinRefresh(&gList);
}

QMX_Status PrintPage(FrontEndDB *ctx)
{
  const SubPortsInfo &s = KrmSubPorts;
  KRM_TRY(krm_WinFill(&gList, 0, 0, gList.width, gList.height, kWhite));
  const int32_t first = (s.page - 1) * KRM_LIST_ROWS;
  for (int32_t i = first; i < std::min(first + KRM_LIST_ROWS, s.count); ++i) KRM_TRY(DrawRow(ctx, i, false));
  return krm_WinRefresh(&gList);
}

QMX_Status LoadPage(FrontEndDB *ctx)
{
  SubPortsInfo &s = KrmSubPorts;
  // Callers step the page by one without a check and rely on this wrap: 0 becomes the last page,
  // one past the last becomes 1.
  if (s.page == 0) s.page = Pages();
  if (s.page > Pages()) s.page = 1;
  KRM_TRY(PrintPage(ctx));
  // The position counts rows and stops at the last full view. With 12 ports, page 3 starts at row
  // 10 but is held at 7, which puts the thumb exactly at the end.
  return DrawBar(std::max(0, std::min((s.page - 1) * KRM_LIST_ROWS, s.count - KRM_LIST_ROWS)));
}

}  // namespace

QMX_Status krm_GetPortCodes(FrontEndDB *ctx)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  SubPortsInfo &s = KrmSubPorts;
  KrmPortInfo port{};
  krm_GetPortInfo(&port);
  s = SubPortsInfo{};
  s.page = 1;
  int32_t main = 0;
  const QMX_Status st = sx_GetMainPort(&portDb->sxDraw, port.code, &main);
  KRM_TRY(st);
  // Without a main port in the database, the guide's own port heads the list, so the list has at
  // least one entry.
  s.codes[0] = st == QMX_SUCCESS && main > 0 ? main : port.code;
  s.count = 1;
  static int32_t list[KRM_LIST_PORTS];
  // Word 0 takes the number of codes and the codes follow it, hence the room of KRM_LIST_PORTS - 1
  // passed below and the clamp on the count.
  list[0] = 0;
  SxNameRange range{};
  const QMX_Status sec =
      sx_GetSecondaryPortCodesByMainPortCode(&portDb->sxDraw, s.codes[0], &range, 1, list, KRM_LIST_PORTS - 1);
  KRM_TRY(sec);
  if (sec == QMX_SUCCESS || sec == 0x10010010u) {
    const int32_t n = std::clamp(list[0], 0, KRM_LIST_PORTS - 1);
    for (int32_t k = 0; k < n; ++k)
      if (list[1 + k] > 0) s.codes[s.count++] = list[1 + k];  // a code 0 is no port
  }
  return QMX_SUCCESS;
}

QMX_Status krm_OpenKRMIIIPort(FrontEndDB *ctx)
{
  SubPortsInfo &s = KrmSubPorts;
  s.page = 1;
  s.selected = 0;
  KRM_TRY(krm_WinMake(&gList, 4, 94, 230, 100));
  KRM_TRY(PrintPage(ctx));
  KRM_TRY(krm_WinShow(&gList, 1));
  if (s.count > KRM_LIST_ROWS) {
    KRM_TRY(krm_WinMake(&gBar, 230, 94, 15, 100));
    KRM_TRY(DrawBar(0));
    KRM_TRY(krm_WinShow(&gBar, 1));
  }
  return QMX_SUCCESS;
}

QMX_Status krm_CloseKRMIIIPorts(void)
{
  KRM_TRY(krm_WinShow(&gBar, 0));
  return krm_WinShow(&gList, 0);
}

QMX_Status krm_KRMIIIPortProcessEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  SubPortsInfo &s = KrmSubPorts;
  wins->dialog.id = FE_DLG_GUIDE_PORTS;
  // Direction 1 enters from below, so the last port is selected and its page loaded. Other
  // directions keep the current index, which opening and leaving set to 0.
  if (wins->dialog.moveDir == 1) {
    s.selected = s.count - 1;
    if (s.count > KRM_LIST_ROWS) {
      s.page = Pages();
      KRM_TRY(LoadPage(ctx));
    }
  }
  return DrawRow(ctx, s.selected, true);
}

QMX_Status krm_KRMIIIPortMoveOptEvent(FrontEndDB *ctx)
{
  SubPortsInfo &s = KrmSubPorts;
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  const int32_t old = s.selected;
  const int32_t oldRow = old % KRM_LIST_ROWS;
  const int32_t pages = Pages();
  switch (move) {
  case 1:
  case 2: {
    s.selected += move == 1 ? -1 : 1;
    // The remainder keeps the sign in C++, so index -1 gives row -1 and not row 4.
    const int32_t newRow = s.selected % KRM_LIST_ROWS;  // -1 above the first
    // Moving up from index 5 to 4 goes from row 0 to row 4 and so back one page. Testing the old
    // row keeps a plain step from row 3 to 4 on its page.
    if ((newRow == -1 && s.page > 1) || (newRow == 4 && oldRow == 0 && pages >= 2 && move == 1)) {
      --s.page;
      KRM_TRY(LoadPage(ctx));
    } else if (oldRow == 4 && newRow == 0 && pages >= 2 && s.selected < s.count) {
      // Index 4 to 5 turns to page 2. A step past the last port loads nothing here and ends in the
      // leave call below.
      ++s.page;
      KRM_TRY(LoadPage(ctx));
    }
    break;
  }
  case 5:
  case 6:
    if (s.count <= KRM_LIST_ROWS) return QMX_SUCCESS;
    s.page += move == 5 ? 1 : -1;
    // LoadPage may wrap the page, so the index is worked out only afterwards: with three pages,
    // going on from page 3 gives page 1 and index 0.
    KRM_TRY(LoadPage(ctx));
    s.selected = (s.page - 1) * KRM_LIST_ROWS;
    break;
  default: return QMX_SUCCESS;
  }
  if (s.selected < 0 || s.selected >= s.count) return krm_KRMIIIPortProcessLeave(ctx, move);
  // A row on the page still shown is redrawn plain; a new page was drawn plain.
  const int32_t first = (s.page - 1) * KRM_LIST_ROWS;
  if (old != s.selected && old >= first && old < first + KRM_LIST_ROWS) KRM_TRY(DrawRow(ctx, old, false));
  return DrawRow(ctx, s.selected, true);
}

QMX_Status krm_KRMIIIPortProcessLeave(FrontEndDB *ctx, int32_t move)
{
  SubPortsInfo &s = KrmSubPorts;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GUIDE_MENU;
  // The old page is kept for the test below, since the reset makes the next entry from above start
  // at the first port. Printing the page again also removes the highlight.
  const int32_t shownPage = s.page;
  s.page = 1;
  s.selected = 0;
  // Leaving upwards from page 1 finds the thumb already at the top, so the bar needs no redraw in
  // that case.
  if (s.count > KRM_LIST_ROWS && (move == 2 || shownPage != 1)) {
    KRM_TRY(PrintPage(ctx));
    KRM_TRY(DrawBar(0));
  } else {
    KRM_TRY(PrintPage(ctx));
  }
  return fe_KRMIIISetMenuItem(krm_GetMenuLocation(), 1, 1);
}

QMX_Status krm_GotoKRMIIIPort(FrontEndDB *ctx)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  SubPortsInfo &s = KrmSubPorts;
  if (s.selected < 0 || s.selected >= s.count) return QMX_SUCCESS;
  KrmPortInfo port{};
  krm_GetPortInfo(&port);
  const int32_t code = s.codes[s.selected];
  // The guide stays open when the chosen port is the one it already shows.
  if (code == port.code) return fe_SetAlarmToShow(kAlarmAlreadyIn);
  GotoTargetPoint target{};
  char name[10] = {};
  KRM_TRY(sx_GetPortName(&portDb->sxDraw, code, name, sizeof name));
  std::memcpy(target.name, name, 8);
  target.name[8] = '\0';
  KRM_TRY(sx_GetPortCoord(&portDb->sxDraw, code, &target.x, &target.y));
  // Closing resets the selection, so code, name and position are fetched first. A failed lookup
  // also returns before the guide is closed.
  KRM_TRY(krm_CloseKRMIIIMenu(ctx));
  hdr->status = FE_ST_DIALOG;
  hdr->prevStatus = FE_ST_PLAN;
  return fe_GotoSelectedPoint(ctx, GOTO_KIND_PORT, &target);
}

QMX_Status krm_CloseKRMIIIMenu(FrontEndDB *ctx)
{
  KrmSubPorts.selected = 0;
  KrmSubPorts.page = 1;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GUIDE_MENU;
  return krm_LeaveGuide(ctx);
}
