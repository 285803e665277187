// Display pages: the list offered by situation and its enable rules, the
// highlight moves of the selection grid, the PAGE key's target, opening
// pages with their fall-backs, the fix bar and the 3D window's size.
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/settings/fe_constdb.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "shell/ui/fe_selection_window.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "shell/ui/fe_view3d_page.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "frontend/task/tests/fe_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/tasks/qmx_queue.h"
#include "menus/pages/wm_satellites.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/ui/fe_fixbar.h"
#include "view3d/i3d_view.h"
#include "view3d/interface/main3d.h"
#include "menus/pick/mm_pick_hint.h"
#include "view3d/state/i3d_state.h"

namespace {

std::vector<int32_t> Pages()
{
  std::vector<int32_t> v;
  const FeSelectionInfo *s = fe_GetSelectionInfo();
  for (int32_t i = 0; i < s->count; ++i) v.push_back(s->item[i].page);
  return v;
}

std::string Enabled()
{
  std::string out;
  const FeSelectionInfo *s = fe_GetSelectionInfo();
  for (int32_t i = 0; i < s->count; ++i) out += s->item[i].enabled == 1 ? '1' : '0';
  return out;
}

}  // namespace

// The display and the toolkit for the tests that open windows.
class PageScreen : public FeScreen {};

// The fix bar made, the navigation page's first data page shown, input from
// the receiver and a fix: the bar is closed.
static void StartWithAFix(FrontEndDB *ctx)
{
  fe_StatusBarInit(ctx);
  ctx->navWinId = 1;
  ctx->route.secondDataPage = 1;
  ctx->inputStatus = 2;
  ctx->fixState = 4;
}

TEST(PageList, ThePagesOfEachSituationAndTheirEnableRules)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  const struct {
    int32_t ff, premium;
    std::vector<int32_t> pages;
  } lists[] = {
      {1, 1, {21, 38, 25, 26, 20, 37, 29, 28, 13, 23, 39, 22, 40}},
      {1, 0, {21, 38, 25, 26, 20, 22, 29, 13, 23, 40}},
      {0, 1, {21, 22, 25, 26, 20, 37, 13, 28, 23, 40}},
      {0, 0, {21, 23, 25, 26, 20, 22, 13, 40}},
  };
  for (const auto &l : lists) {
    fe_SUB_BuildSelectionList(l.ff, l.premium);
    EXPECT_EQ(Pages(), l.pages) << l.ff << l.premium;
  }

  // Enable rules over the 13-page list: 21 38 25 26 20 37 29 28 13 23 39 22 40.
  cdb_SetU32(w.db, CDB_FISHFINDER + FFDB_DEPTH_SOURCE, 0);
  const struct {
    int32_t fix, wind, depth, ff, premium;
    const char *enabled;
    int32_t first;  // Navigation, or route planning without a fix
  } rules[] = {
      {4, 2, 2, 1, 1, "1111111111111", 21},
      {6, 2, 2, 1, 1, "1100011101111", 3},   // no fix: no runway, tide, sailing, depth graph
      {5, 1, 1, 1, 1, "1100011101111", 21},  // a fix of state 5 is not "a fix" for runway and tide
      {4, 1, 2, 0, 0, "1011000011011", 21},  // no wind, no fishfinder, no premium chart
  };
  for (const auto &r : rules) {
    fe_SUB_BuildSelectionList(1, 1);
    w.ctx.fixState = r.fix;
    w.ctx.windStatus = r.wind;
    w.ctx.depthStatus = r.depth;
    fe_SUB_UpdateSelectionInfo(&w.ctx, r.ff, r.premium);
    EXPECT_EQ(Enabled(), r.enabled) << "fix " << r.fix;
    EXPECT_EQ(fe_GetSelectionInfo()->item[0].page, r.first);
    w.ctx.fixState = 4;
    fe_SUB_UpdateSelectionInfo(&w.ctx, r.ff, r.premium);
    EXPECT_EQ(fe_GetSelectionInfo()->item[0].page, 21) << "Navigation again with a fix";
  }
  // The depth graph follows the fishfinder when it is the depth source.
  cdb_SetU32(w.db, CDB_FISHFINDER + FFDB_DEPTH_SOURCE, 1);
  w.ctx.depthStatus = 1;
  fe_SUB_UpdateSelectionInfo(&w.ctx, 1, 1);
  EXPECT_EQ(fe_GetSelectionInfo()->item[8].enabled, 1);
  fe_SUB_UpdateSelectionInfo(&w.ctx, 0, 1);
  EXPECT_EQ(fe_GetSelectionInfo()->item[8].enabled, 0);
  cdb_SetU32(w.db, CDB_FISHFINDER + FFDB_DEPTH_SOURCE, 2);
  w.ctx.depthStatus = 2;
  fe_SUB_UpdateSelectionInfo(&w.ctx, 1, 1);
  EXPECT_EQ(fe_GetSelectionInfo()->item[8].enabled, 0) << "no other depth source shows it";
}

// A page whose source a feature answers to be in fault is not offered; the
// model asks without naming the feature.
TEST(PageList, APageInFaultIsLeftOutOfTheSelectionList)
{
  static bool fault = false;
  fe_HookSetAside();
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_PAGE_IN_FAULT, [](FrontEndDB *, int32_t page, void *answer) -> QMX_Status {
              if (page == FE_PAGE_FISHFINDER && fault) *static_cast<int32_t *>(answer) = 1;
              return QMX_SUCCESS;
            }));
  const auto offered = [] {
    EXPECT_EQ(QMX_SUCCESS, fe_InitSelectionInfo(&FrontEndDBase));
    const std::vector<int32_t> pages = Pages();
    return std::find(pages.begin(), pages.end(), FE_PAGE_FISHFINDER) != pages.end();
  };
  fault = false;
  EXPECT_TRUE(offered());
  fault = true;
  EXPECT_FALSE(offered());
  fe_HookRestore();
  // The list as the program's own answers make it, for the tests after.
  EXPECT_EQ(QMX_SUCCESS, fe_InitSelectionInfo(&FrontEndDBase));
}

TEST(PageList, HighlightMovesOverTheGrid)
{
  fe_SUB_BuildSelectionList(1, 1);  // 13 pages: rows of 6, 6 and 1
  FeSelectionInfo *s = fe_GetSelectionInfo();
  for (int32_t i = 0; i < s->count; ++i) s->item[i].enabled = 1;

  const struct {
    int32_t move, row, col;
    int32_t toMenu, row2, col2;
  } moves[] = {
      {2, 1, 0, 0, 2, 0}, {2, 1, 3, 0, 2, 0}, {2, 1, 5, 0, 2, 0},  // down to the barometer alone
      {2, 2, 0, 1, 2, 0},                                          // down from the last row: menu bar
      {1, 0, 4, 1, 0, 4},                                          // up from row 0: menu bar
      {1, 2, 0, 0, 1, 0},                                          // up from the barometer
      {3, 0, 0, 0, 0, 5}, {4, 0, 5, 0, 0, 0},                      // left and right wrap in a full row
      {3, 2, 0, 0, 2, 0}, {4, 2, 0, 0, 2, 0},                      // a row of one cell stays
  };
  for (const auto &m : moves) {
    int32_t row = m.row, col = m.col;
    EXPECT_EQ(fe_SUB_SelectionMove(m.move, &row, &col), m.toMenu) << m.move << " " << m.row << m.col;
    if (!m.toMenu) {
      EXPECT_EQ(row, m.row2) << m.move << " " << m.row << m.col;
      EXPECT_EQ(col, m.col2) << m.move << " " << m.row << m.col;
    }
  }

  // A last row of 2: left from column 0 wraps to the second cell.
  fe_SUB_BuildSelectionList(1, 0);  // 10 pages: 6 and 4
  s->count = 8;                     // rows of 6 and 2
  for (int32_t i = 0; i < s->count; ++i) s->item[i].enabled = 1;
  int32_t row = 1, col = 0;
  fe_SUB_SelectionMove(3, &row, &col);
  EXPECT_EQ(col, 1);

  // Disabled cells are skipped: the nearest enabled cell of the row, the
  // left one unless the right one is strictly nearer; empty rows passed.
  fe_SUB_BuildSelectionList(1, 1);
  const char *pattern =
      "111111"
      "010010"
      "1";
  for (int32_t i = 0; i < s->count; ++i) s->item[i].enabled = pattern[i] == '1';
  const struct {
    int32_t move, row, col, row2, col2;
  } skips[] = {
      {2, 0, 2, 1, 1},  // column 2 off: 1 and 4 around it, 1 is nearer
      {2, 0, 3, 1, 4},  // column 3 off: 4 strictly nearer than 1
      {2, 0, 0, 1, 1},  // column 0 off: only right of it
      {4, 1, 1, 1, 4},  // right skips 2 and 3
      {4, 1, 4, 1, 1},  // right from 4 wraps past 5 and 0 to 1
      {3, 1, 1, 1, 4},  // left from 1: none left of it, from the row's end
  };
  for (const auto &m : skips) {
    int32_t r = m.row, c = m.col;
    EXPECT_EQ(fe_SUB_SelectionMove(m.move, &r, &c), 0);
    EXPECT_EQ(r, m.row2) << m.move << " " << m.row << m.col;
    EXPECT_EQ(c, m.col2) << m.move << " " << m.row << m.col;
  }
  const char *emptyMiddle =
      "111111"
      "000000"
      "1";
  for (int32_t i = 0; i < s->count; ++i) s->item[i].enabled = emptyMiddle[i] == '1';
  row = 0, col = 3;
  EXPECT_EQ(fe_SUB_SelectionMove(2, &row, &col), 0);
  EXPECT_EQ(row, 2) << "a row with no enabled cell is passed over";
  EXPECT_EQ(fe_SUB_SelectionMove(1, &row, &col), 0);
  EXPECT_EQ(row, 0);
}

TEST(PageList, ThePageKeyAndTheRecentSelection)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  fe_SUB_BuildSelectionList(0, 0);  // 21 23 25 26 20 22 13 40
  w.ctx.fixState = 4;
  w.ctx.windStatus = 2;
  fe_SUB_UpdateSelectionInfo(&w.ctx, 0, 0);
  fe_SUB_ResetRecentSelectionInfo(w.db, 0, 0);
  fe_InitRecentSelectionInfo(w.db);  // recent: the satellites page (index 1)

  const struct {
    int32_t fix, recentIndex, from, to;
  } keys[] = {
      {4, 1, 23, 21},                 // from the satellites page, recent satellites: the base page
      {4, 1, 21, 23},                 // from the base page: the satellites page again
      {4, 5, 21, 22},                 // the recent trip page
      {4, 0, 21, 23},                 // the recent page is the base page itself
      {4, 2, 25, 21}, {6, 2, 2, 23},  // without a fix the base page is 2; tide info is off then
      {6, 5, 21, 2},
  };
  for (const auto &k : keys) {
    w.ctx.fixState = k.fix;
    fe_SUB_UpdateSelectionInfo(&w.ctx, 0, 0);
    fe_SUB_RecordRecentSelection(w.db, k.recentIndex);
    EXPECT_EQ(fe_SUB_RecentSelectionTarget(&w.ctx, k.from), k.to) << k.from << " recent " << k.recentIndex;
  }

  // A change of the fishfinder or premium-chart state resets the recent
  // entry to the satellites page of the list.
  fe_SUB_RecordRecentSelection(w.db, 5);
  fe_SUB_ResetRecentSelectionInfo(w.db, 0, 0);
  EXPECT_EQ(cdb_GetU32(w.db, CDB_PAGE23_POSITION), 5u) << "no change, no reset";
  fe_SUB_BuildSelectionList(0, 1);  // 21 22 25 26 20 37 13 28 23 40
  fe_SUB_ResetRecentSelectionInfo(w.db, 0, 1);
  EXPECT_EQ(cdb_GetU32(w.db, CDB_PAGE23_POSITION), 8u);
  EXPECT_EQ(cdb_GetU32(w.db, CDB_RECENT_ONE), 1u);
}

TEST_F(PageScreen, FallBacksLockAndRecords)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  const auto fresh = [&] {
    ctx.navWinId = 1;
    ctx.returnWinId = 1;
    ctx.route.secondDataPage = 1;
    ctx.splitWinId[0] = ctx.splitWinId[1] = 1;
    ctx.activeHalf = 0;
    ctx.pageOpenLock = 0;
    ctx.fixState = 4;
    ctx.windStatus = 2;
    for (int32_t p = 20; p <= 29; ++p) fe_PCONST_SetWindowStatus(w.db, p, 1);
  };
  const struct {
    const char *what;
    int32_t page;
    std::vector<int32_t> off;
    int32_t start3D, wind, fix;
    int32_t shown;
  } cases[] = {
      {"trip on", 22, {}, 0, 2, 4, 22},
      {"22-26 off, 3D on", 22, {22, 23, 24, 25, 26}, 0, 2, 4, 28},
      {"sailing without wind", 20, {}, 0, 1, 4, 21},
      {"sailing without a fix", 20, {}, 0, 2, 6, 21},
      {"tide info off", 25, {25}, 0, 2, 4, 26},
      {"depth graph", 13, {}, 0, 2, 4, 13},
      {"barometer", 40, {}, 0, 2, 4, 40},
  };
  for (const auto &c : cases) {
    fresh();
    for (int32_t p : c.off) fe_PCONST_SetWindowStatus(w.db, p, 2);
    ctx.windStatus = c.wind;
    ctx.fixState = c.fix;
    EXPECT_EQ(fe_OpenNavPage(&ctx, c.page), QMX_SUCCESS) << c.what;
    EXPECT_EQ(ctx.navWinId, c.shown) << c.what;
    fe_CloseNavPage(&ctx, 1);
    EXPECT_EQ(ctx.navWinId, 1) << c.what;
    EXPECT_EQ(ctx.returnWinId, c.shown) << c.what;
  }

  // The page of an unknown id is refused and nothing is recorded.
  fresh();
  EXPECT_EQ(fe_OpenNavPage(&ctx, 99), 0x04000012u);
  EXPECT_EQ(ctx.navWinId, 1);

  // Navigation while the 3D view has the keys: the standard window.
  fresh();
  ctx.splitWinId[0] = FE_PAGE_3D;
  EXPECT_EQ(fe_OpenNavPage(&ctx, 21), QMX_SUCCESS);
  EXPECT_EQ(ctx.navWinId, FE_PAGE_STANDARD);
  fe_CloseNavPage(&ctx, 1);

  // With the lock set nothing opens and nothing changes.
  fresh();
  ctx.navWinId = 22;
  ctx.pageOpenLock = 1;
  EXPECT_EQ(fe_OpenNavPage(&ctx, 23), QMX_SUCCESS);
  EXPECT_EQ(ctx.navWinId, 22);
  EXPECT_EQ(ctx.returnWinId, 1);

  // Closing with no page shown: the previous page becomes 1.
  fresh();
  ctx.returnWinId = 22;
  EXPECT_EQ(fe_CloseNavPage(&ctx, 1), QMX_SUCCESS);
  EXPECT_EQ(ctx.returnWinId, 1);

  // Opening over a shown page keeps it as the previous one; inside the 2D
  // half of a split screen the page is the second data page.
  fresh();
  fe_OpenNavPage(&ctx, 22);
  fe_OpenNavPage(&ctx, 23);
  EXPECT_EQ(ctx.returnWinId, 22);
  ctx.splitWinId[0] = FE_PAGE_2D;
  ctx.splitWinId[1] = FE_PAGE_3D;
  fe_OpenNavPage(&ctx, 21);
  EXPECT_EQ(ctx.navWinId, 23);
  EXPECT_EQ(ctx.route.secondDataPage, 21);
}

// Long PAGE in a 2D/3D split screen in navigation: the keys go to the 3D
// half (the 2D half's data page closed, the 3D data window shown instead) and back
// (the navigation page again, the 3D data window removed).
TEST_F(PageScreen, LongPageSwitchesTheKeysBetweenTheHalves)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  ctx.status = FE_ST_NAVIGATION;
  ctx.fixState = 4;
  ctx.navWinId = 1;
  ctx.route.secondDataPage = 1;
  ctx.splitWinId[0] = FE_PAGE_2D;
  ctx.splitWinId[1] = FE_PAGE_3D;
  ctx.activeHalf = 0;
  ASSERT_EQ(fe_OpenNavPage(&ctx, FE_PAGE_NAVIGATION), QMX_SUCCESS);
  ASSERT_EQ(ctx.route.secondDataPage, FE_PAGE_NAVIGATION);

  int32_t shown = -1, kind = -1;
  ASSERT_FALSE(qmx_IsFatal(wm_SwitchSplitWindow(&ctx)));
  EXPECT_EQ(ctx.activeHalf, 1);
  EXPECT_EQ(ctx.route.secondDataPage, FE_PAGE_3D) << "the 3D data window in place of the navigation page";
  wm_Get3DDataWindow(&shown, &kind);
  EXPECT_EQ(shown, 1);

  ASSERT_FALSE(qmx_IsFatal(wm_SwitchSplitWindow(&ctx)));
  EXPECT_EQ(ctx.activeHalf, 0);
  EXPECT_EQ(ctx.route.secondDataPage, FE_PAGE_NAVIGATION);
  wm_Get3DDataWindow(&shown, &kind);
  EXPECT_EQ(shown, 0);
  fe_CloseNavPage(&ctx, 0);
}

TEST(PageOpening, TheFixBarWidthFollowsThePage)
{
  FrontEndDB ctx{};
  ctx.status = FE_ST_NAVIGATION;
  const struct {
    int32_t page, second, status, width;
  } rows[] = {
      {21, 1, FE_ST_NAVIGATION, 400},  {20, 1, FE_ST_NAVIGATION, 400}, {29, 1, FE_ST_NAVIGATION, 400},
      {22, 1, FE_ST_NAVIGATION, 380},  {23, 1, FE_ST_NAVIGATION, 480}, {13, 1, FE_ST_NAVIGATION, 480},
      {28, 1, FE_ST_NAVIGATION, 400},  {28, 1, FE_ST_PLAN, 480},       {1, 21, FE_ST_NAVIGATION, 400},
      {22, 28, FE_ST_NAVIGATION, 400}, {1, 4, FE_ST_NAVIGATION, 480},
  };
  for (const auto &r : rows) {
    ctx.navWinId = r.page;
    ctx.route.secondDataPage = r.second;
    ctx.status = r.status;
    EXPECT_EQ(fe_FixBarWidth(&ctx), r.width) << r.page << " " << r.second;
  }
}

TEST_F(PageScreen, TheSelectionWindowGreysWhatCannotBeShown)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  fe_SUB_BuildSelectionList(1, 1);  // 13 pages; here the fishfinder and 3D ones are greyed
  w.ctx.fixState = 4;
  w.ctx.windStatus = 2;
  w.ctx.dialog.id = 81;
  ASSERT_EQ(fe_OpenSelectionWin(&w.ctx), QMX_SUCCESS);
  ASSERT_EQ(fe_ActivateSelectionWin(&w.ctx, 2), QMX_SUCCESS);
  EXPECT_EQ(w.ctx.dialog.id, FE_DLG_SELECTION);
  EXPECT_EQ(SelectionHiLightNdx.index, 0);
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  Save(std::string(PLOTTER_TEST_PICTURES) + "/selection.png");
  // The highlight is the red frame of the first cell; greyed cells draw
  // their icons in greys only, enabled ones in colour.
  EXPECT_GT(Count(10, 234 - 160 - 46, 72, 46, 0xF800), 200);
  const auto colours = [&](int32_t index) {
    const int32_t x = 78 * (index % 6) + 10 + 1, y = 234 - (160 - 64 * (index / 6)) - 46 - 1 + 3;
    int32_t n = 0;
    for (int32_t r = y; r < y + 40; ++r)
      for (int32_t c = x + 3; c < x + 69; ++c) {
        const uint16_t p = Fb(c, r);
        const int32_t red = p >> 11, green = (p >> 5) & 63, blue = p & 31;
        n += !(red * 2 == green || red * 2 + 1 == green) || red != blue;
      }
    return n;
  };
  EXPECT_GT(colours(2), 100) << "runway: enabled";
  EXPECT_EQ(colours(1), 0) << "2D/fishfinder: greyed";
  EXPECT_EQ(colours(7), 0) << "3D: greyed";

  // Down from the first row highlights the cell below; up from row 0 gives
  // the focus back to the menu bar.
  w.ctx.dialog.moveDir = 2;
  ASSERT_EQ(fe_ProcessSelectionWinMoveOptEvent(&w.ctx), QMX_SUCCESS);
  EXPECT_EQ(SelectionHiLightNdx.index, 9)
      << "the fishfinder, 3D and depth graph below are greyed: the nearest enabled cell";
}

// Each page offered has an icon of its own (the satellites and the
// barometer once showed the same dial as the runway's): every two icons,
// drawn in turn at the first cell, differ in many pixels.
TEST_F(PageScreen, EveryPageOfferedHasAnIconOfItsOwn)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  w.ctx.dialog.id = 81;
  ASSERT_EQ(fe_OpenSelectionWin(&w.ctx), QMX_SUCCESS);
  const int32_t pages[] = {21, 22, 26, 13, 25, 23, 20, 37, 38, 39, 29, 28, 40};
  std::vector<std::vector<uint16_t>> icons;
  for (int32_t page : pages) {
    ASSERT_FALSE(qmx_IsFatal(fe_GenericRect_DrawBmp(&SelectionRect, 10, 160, fe_PageIconIndex(page), 0)));
    ASSERT_FALSE(qmx_IsFatal(WN_WinRefresh(&SelectionWinWD, 1, &scrfull)));
    std::vector<uint16_t> icon;
    for (int32_t r = 234 - 160 - 40 - 1; r < 234 - 160 - 1; ++r)
      for (int32_t c = 11; c < 11 + 66; ++c) icon.push_back(Fb(c, r));
    icons.push_back(icon);
  }
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b) {
      int32_t differ = 0;
      for (size_t i = 0; i < icons[a].size(); ++i) differ += icons[a][i] != icons[b][i];
      EXPECT_GT(differ, 200) << "pages " << pages[a] << " and " << pages[b];
    }
}

TEST_F(PageScreen, EveryPageLabelFitsUnderItsCellInEveryLanguage)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  // Every page the lists offer, in every language with a table: the whole
  // label, no wider than the column pitch less a gap in the label font or
  // than the pitch in the small one ("Graph Depth" ran into "Barometer").
  const int32_t pages[] = {13, 20, 21, 22, 23, 25, 26, 28, 29, 37, 38, 39, 40};
  for (int32_t lang = 0; lang < WTK_LANGUAGES; ++lang) {
    if (!LanguageTables[lang]) continue;
    for (const int32_t page : pages) {
      const uint8_t *s = cl_FindString(LanguageTables[lang], WTK_LANG_STRINGS, fe_PageLabelId(page));
      if (!s) continue;
      const std::string text(reinterpret_cast<const char *>(s + 1), s[0]);
      int32_t font = 0;
      const int32_t n = fe_SelectionLabelLayout(text.c_str(), &font);
      EXPECT_EQ(static_cast<int32_t>(text.size()), n) << lang << " " << text;
      EXPECT_LE(n * gr_GetFontWidth(font), font == 3 ? 78 - 4 : 78) << lang << " " << text;
    }
  }
  // The rule itself: a short label keeps the label font, a long one takes
  // the smaller font, one too long even for that is cut to the room.
  int32_t font = 0;
  EXPECT_EQ(fe_SelectionLabelLayout("Trip", &font), 4);
  EXPECT_EQ(font, 3);
  EXPECT_EQ(fe_SelectionLabelLayout("Graph Depth", &font), 11);
  EXPECT_EQ(font, 2);
  EXPECT_EQ(fe_SelectionLabelLayout("A label far too long for any cell", &font), 78 / gr_GetFontWidth(2));
  fe_SUB_BuildSelectionList(0, 0);
  w.ctx.fixState = 4;
  w.ctx.dialog.id = 81;
  ASSERT_EQ(fe_OpenSelectionWin(&w.ctx), QMX_SUCCESS);
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  Save(std::string(PLOTTER_TEST_PICTURES) + "/selection-labels.png");
}

TEST_F(PageScreen, TheFixStatusBarSaysWhyThereIsNoPosition)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  fe_StatusBarInit(&ctx);
  ctx.navWinId = 1;
  ctx.route.secondDataPage = 1;
  const struct {
    int32_t input, fix;
    int32_t shown, message;
  } steps[] = {
      {3, 4, 1, FE_FIXBAR_NO_INPUT},  // no input whatever the fix state
      {2, 6, 1, FE_FIXBAR_NO_FIX},   {2, 1, 1, FE_FIXBAR_NO_FIX},
      {2, 2, 1, FE_FIXBAR_NO_FIX},  // fix state 2 or 3 leaves the bar as it was
      {2, 4, 0, FE_FIXBAR_BLANK},    {2, 3, 0, FE_FIXBAR_BLANK},
      {2, 5, 1, FE_FIXBAR_INVALID},  {2, 2, 1, FE_FIXBAR_INVALID},
  };
  for (const auto &s : steps) {
    ctx.inputStatus = s.input;
    ctx.fixState = s.fix;
    ASSERT_EQ(fe_FixStatusBarUpdate(&ctx), QMX_SUCCESS);
    EXPECT_EQ(ctx.fixBarShown, s.shown) << s.input << " " << s.fix;
    EXPECT_EQ(ctx.fixBarMessage, s.message) << s.input << " " << s.fix;
  }
  EXPECT_TRUE(fe_IsAlarmRaised(52)) << "a bar opened for an invalid fix raises its alarm";

  // The bar across the top of the screen, 480 pixels beside the chart alone.
  ctx.fixState = 6;
  fe_FixStatusBarUpdate(&ctx);
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  Save(std::string(PLOTTER_TEST_PICTURES) + "/fix-bar.png");
  EXPECT_EQ(Count(0, 0, 480, 20, 0xF800) + Count(0, 0, 480, 20, 0xFFFF), 480 * 20);
  EXPECT_GT(Count(0, 0, 480, 20, 0xFFFF), 50) << "its text";

  // Outside the plan, navigation, dialog and calibration statuses, and on
  // the satellites page, nothing is shown.
  ctx.fixState = 4;
  fe_FixStatusBarUpdate(&ctx);
  ctx.status = FE_ST_DEMO;
  ctx.fixState = 6;
  fe_FixStatusBarUpdate(&ctx);
  EXPECT_EQ(ctx.fixBarShown, 0);
  ctx.status = FE_ST_NAVIGATION;
  ctx.navWinId = FE_PAGE_SATELLITES;
  std::fill(fb.begin(), fb.end(), 0x0000);
  fe_FixStatusBarUpdate(&ctx);
  EXPECT_EQ(Count(0, 0, 480, 20, 0xF800), 0) << "never on the satellites page";
}

// The hint of a port picked under the cursor, at the top of the chart, goes
// down with the chart's top when the bar opens and back up when it closes.
TEST_F(PageScreen, ThePortHintMakesRoomForTheFixBar)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  StartWithAFix(&ctx);
  ctx.spotState = 5;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenHlpPortServWindow(&ctx, 2));
  int32_t x = 0, y = 0, width = 0;
  krm_HintRect(&x, &y, &width);
  const int32_t top = y;
  for (const auto &[fix, shown, at] : {std::tuple{6, 1, top - 20}, {4, 0, top}}) {
    ctx.fixState = fix;
    ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(&ctx));
    ASSERT_EQ(shown, ctx.fixBarShown);
    krm_HintRect(&x, &y, &width);
    EXPECT_EQ(at, y) << "bar " << shown;
  }
  ASSERT_EQ(QMX_SUCCESS, fe_CloseHlpPortServWindow(&ctx, 2));
}

TEST_F(PageScreen, PagesThatNeedAFixGiveWayToTheSatellitesWhenItGoes)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  const struct {
    const char *what;
    int32_t status, page, dialog;
    int32_t page2, status2, dialog2;
  } cases[] = {
      {"ship information", FE_ST_NAVIGATION, FE_PAGE_SHIP_INFO, 0, FE_PAGE_SATELLITES, FE_ST_NAVIGATION, 0},
      {"general information", FE_ST_NAVIGATION, FE_PAGE_TIDE_INFO, 0, FE_PAGE_SATELLITES, FE_ST_NAVIGATION, 0},
      {"set date over the general information", FE_ST_DIALOG, FE_PAGE_TIDE_INFO, 44, FE_PAGE_SATELLITES,
       FE_ST_NAVIGATION, 0},
      {"cross-track limit over the runway", FE_ST_DIALOG, FE_PAGE_RUNWAY, 78, FE_PAGE_SATELLITES, FE_ST_NAVIGATION, 0},
      {"another dialog over the runway", FE_ST_DIALOG, FE_PAGE_RUNWAY, 5, FE_PAGE_SATELLITES, FE_ST_DIALOG, 5},
      {"satellites", FE_ST_NAVIGATION, FE_PAGE_SATELLITES, 0, FE_PAGE_SATELLITES, FE_ST_NAVIGATION, 0},
      {"navigation", FE_ST_NAVIGATION, FE_PAGE_NAVIGATION, 0, FE_PAGE_NAVIGATION, FE_ST_NAVIGATION, 0},
  };
  for (const auto &c : cases) {
    ctx.navWinId = 1;
    ctx.route.secondDataPage = 1;
    ctx.pageOpenLock = 0;
    ctx.fixState = 4;
    ctx.status = FE_ST_NAVIGATION;
    ctx.dialog.id = 0;
    ASSERT_EQ(fe_OpenNavPage(&ctx, c.page), QMX_SUCCESS) << c.what;
    ASSERT_EQ(ctx.navWinId, c.page) << c.what;
    ctx.status = c.status;
    ctx.prevStatus = FE_ST_PLAN;
    ctx.dialog.id = c.dialog;
    ctx.fixState = 6;
    EXPECT_EQ(fe_SUB_NoFixPageChange(&ctx), QMX_SUCCESS) << c.what;
    EXPECT_EQ(ctx.navWinId, c.page2) << c.what;
    EXPECT_EQ(ctx.status, c.status2) << c.what;
    EXPECT_EQ(ctx.dialog.id, c.dialog2) << c.what;
    EXPECT_EQ(wm_SatellitesWindow()->core.state >= WidgetState::DrawnOnScreen, c.page2 == FE_PAGE_SATELLITES) << c.what;
    ctx.status = FE_ST_NAVIGATION;
    fe_CloseNavPage(&ctx, 1);
  }
}

TEST_F(PageScreen, TheFixBarKeepsTheDialogWindowsItWouldCoverOnTop)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  StartWithAFix(&ctx);
  // A dialog's window across the top of the screen (window positions count
  // from the bottom), and one lower down that the bar does not touch.
  constexpr uint16_t kGreen = 0x07E0, kBlue = 0x001F;
  static uint32_t topPixels[200 * 60 / 2], lowPixels[100 * 40 / 2];
  static const WinInit topInit = {
      100, 234 - 60, 200, 60, 0, 0, 0, 0, 0, 0, 0, {kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen}};
  static const WinInit lowInit = {300, 60, 100, 40, 0, 0,
                                  0,   0,  0,   0,  0, {kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue}};
  static const WindowInfo topInfo = {{}, topPixels, &topInit, {}, {}, {}};
  static const WindowInfo lowInfo = {{}, lowPixels, &lowInit, {}, {}, {}};
  ToolkitWindow top{}, low{};
  ASSERT_EQ(WN_WinCreate(&top, &topInfo), QMX_SUCCESS);
  ASSERT_EQ(WN_WinCreate(&low, &lowInfo), QMX_SUCCESS);
  ASSERT_EQ(WN_WinOpen(&top, -1, -1, &scrfull), QMX_SUCCESS);
  ASSERT_EQ(WN_WinOpen(&low, -1, -1, &scrfull), QMX_SUCCESS);
  ASSERT_EQ(Count(100, 0, 200, 20, kGreen), 200 * 20);

  for (const int32_t status : {FE_ST_DIALOG, FE_ST_PLAN}) {
    ctx.status = status;
    ctx.fixState = 6;
    ASSERT_EQ(fe_FixStatusBarUpdate(&ctx), QMX_SUCCESS);
    ASSERT_EQ(ctx.fixBarShown, 1);
    EXPECT_EQ(Count(0, 0, 100, 20, 0xF800) + Count(0, 0, 100, 20, 0xFFFF), 100 * 20) << "the bar beside it";
    if (status == FE_ST_DIALOG) {
      std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
      Save(std::string(PLOTTER_TEST_PICTURES) + "/fix-bar-dialog.png");
      EXPECT_EQ(Count(100, 0, 200, 20, kGreen), 200 * 20) << "the dialog's window stays on top of the bar";
    } else {
      EXPECT_EQ(Count(100, 0, 200, 20, kGreen), 0) << "outside a dialog nothing is kept above the bar";
    }
    EXPECT_EQ(Count(300, 234 - 100, 100, 40, kBlue), 100 * 40) << "a window below the bar is left alone";
    ctx.fixState = 4;
    ASSERT_EQ(fe_FixStatusBarUpdate(&ctx), QMX_SUCCESS);
    ASSERT_EQ(ctx.fixBarShown, 0);
    // The top window back on top for the next round.
    WN_WinClose(&top, -1, -1, &scrfull);
    ASSERT_EQ(WN_WinOpen(&top, -1, -1, &scrfull), QMX_SUCCESS);
  }
}

// The 3D view's frame reaches the screen on the merge notice: once the
// view has drawn a frame (its notice taken), a pattern put in the frame
// buffer under its lock is what the page shows after the update, at the
// window's place and size, and the view may draw its next frame. The notice
// comes to the state machine, or to a chart walk that takes it between two
// stages (the chart is drawn behind the page): the view draws nothing more
// until its frame is shown, so the walk must not drop it.
TEST_F(PageScreen, The3DFrameReachesTheScreen)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  ctx.navWinId = ctx.returnWinId = 1;
  ctx.route.secondDataPage = 1;
  ctx.splitWinId[0] = ctx.splitWinId[1] = 1;
  ctx.fixState = 4;
  fe_PCONST_SetWindowStatus(w.db, FE_PAGE_3D, 1);
  for (const bool walk : {false, true}) {
    const char *what = walk ? "taken by a chart walk" : "taken by the state machine";
    uint8_t notice[QMX_MESSAGE_MAX];
    ASSERT_EQ(fe_OpenNavPage(&ctx, FE_PAGE_3D), QMX_SUCCESS) << what;
    ASSERT_EQ(ctx.navWinId, FE_PAGE_3D) << what;
    // The view's first frame: it draws no other until the window has shown it.
    for (int32_t i = 0; i < 500 && FEQ_GetNumberOfMessages(QMX_QUEUE_3DMERGE) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(FEQ_GetNumberOfMessages(QMX_QUEUE_3DMERGE), 1u) << what;
    int32_t g[4];
    wm_Get3DGeometry(g);
    ASSERT_GT(g[0], 100);
    ASSERT_GT(g[1], 100);
    auto pattern = [](int32_t x, int32_t y) { return static_cast<uint16_t>((x * 7 + y * 131) | 0x0801); };
    uint16_t *pixels = I3D_LockFramebuffer();
    const int32_t pitch = g3dFrameBuffer.width;
    for (int32_t y = 0; y < g[1]; ++y)
      for (int32_t x = 0; x < g[0]; ++x) pixels[y * pitch + x] = pattern(x, y);
    I3D_UnlockFramebuffer();
    std::fill(fb.begin(), fb.end(), 0x1234);
    FrontEndDB *running = fe_GetFrontendDB();  // the update reads the running front end's pages
    running->navWinId = ctx.navWinId;
    running->splitWinId[0] = running->splitWinId[1] = 1;
    if (walk) {
      running->event = ME_NONE;
      int32_t event = ME_NONE;
      ASSERT_EQ(fe_SUB_DrawSuspend(&event, running, 0), QMX_SUCCESS);
      EXPECT_EQ(event, ME_NONE) << "the walk goes on";
    } else {
      // The main loop takes the notice, then runs the machine on its event.
      ASSERT_EQ(FEQ_ReceiveFromSpecificQueue(QMX_QUEUE_3DMERGE, notice, 0), QMX_SUCCESS);
      running->event = ME_3D_UPDATED;
      ASSERT_EQ(wm_Update3DWindow(), QMX_SUCCESS);
      EXPECT_EQ(running->event, ME_NONE);
    }
    running->navWinId = 1;
    EXPECT_EQ(std::atomic_ref<int32_t>(g3dFrameBuffer.windowUpdated).load(), 1) << what;
    int32_t same = 0;
    for (int32_t y = 0; y < g[1]; ++y)
      for (int32_t x = 0; x < g[0]; ++x) same += Fb(g[2] + x, g[3] + y) == pattern(x, y);
    EXPECT_EQ(same, g[0] * g[1]) << what << ": a " << g[0] << " x " << g[1] << " window at " << g[2] << ", " << g[3];
    fe_CloseNavPage(&ctx, 1);
    // The view stopped: a frame it drew before that is no notice for the
    // next round.
    Main3d_WaitParked();
    FEQ_ReceivedAndFlush_From_Queue(QMX_QUEUE_3DMERGE, notice);
  }
}
