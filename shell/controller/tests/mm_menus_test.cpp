// The menus on the front end's context and a display in memory: the dialog
// dispatch behind the dialog-status machine, the menu bar, the setup menu
// with its pages and frames, and the mark and track sub-menus.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/task/tests/fe_png.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/pick/mm_pick.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_submenus.h"
#include "shell/controller/fe_status_machines.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_side_tables.h"
#include "userdata/memory/rtm_track.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "userdata/windows/palette_pads.h"
#include "userdata/tracks/tk_density.h"
#include "userdata/tracks/tk_info_menu.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/tk_windows.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_menu_services.h"
#include "userdata/menu/ud_rtm_menu.h"

namespace {

constexpr int32_t W = 480, H = 234;

class Menus : public StatusFixture {
 protected:
  static inline std::vector<uint16_t> fb;
  // The marks page: a formatted store whose line count the tests set.
  alignas(8) uint8_t marksBuffer[1024]{};
  RTMPage &marks = *reinterpret_cast<RTMPage *>(marksBuffer);
  alignas(8) uint8_t tracksBuffer[1024]{};
  QMX_Page savedMarks{}, savedTracks{}, savedSide{};
  static inline std::vector<uint8_t> side;  // the tracks' side tables

  void Start()
  {
    Begin();
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(&ctx));
    // The screen's background, which a closed window uncovers.
    ASSERT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(&ctx));
    savedMarks = QMX_Pages_Table[QMX_PAGE_MARKS];
    ASSERT_EQ(QMX_SUCCESS, rtm_InitPage(&marks, sizeof marksBuffer));
    ASSERT_EQ(QMX_SUCCESS, rtm_InitLine(&marks, RTM_KIND_MARKERS));
    QMX_Pages_Table[QMX_PAGE_MARKS] = QMX_Page{nullptr, marksBuffer, sizeof marksBuffer, 0};
    RTMPage *tracks = reinterpret_cast<RTMPage *>(tracksBuffer);
    ASSERT_EQ(QMX_SUCCESS, rtm_InitPage(tracks, sizeof tracksBuffer));
    ASSERT_EQ(QMX_SUCCESS, rtm_InitLine(tracks, RTM_KIND_TRACK));
    ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_InitTrack(tracks));
    savedTracks = QMX_Pages_Table[QMX_PAGE_TRACKS];
    QMX_Pages_Table[QMX_PAGE_TRACKS] = QMX_Page{nullptr, tracksBuffer, sizeof tracksBuffer, 0};
    side.assign(sizeof(ExtraPage), 0);
    savedSide = QMX_Pages_Table[QMX_PAGE_SIDE_TABLES];
    QMX_Pages_Table[QMX_PAGE_SIDE_TABLES] = QMX_Page{nullptr, side.data(), static_cast<int32_t>(side.size()), 0};
    ctx.status = FE_ST_PLAN;
    ctx.prevStatus = FE_ST_STARTUP;
    ctx.fixState = 4;
  }
  void TearDown() override
  {
    QMX_Pages_Table[QMX_PAGE_MARKS] = savedMarks;
    QMX_Pages_Table[QMX_PAGE_TRACKS] = savedTracks;
    QMX_Pages_Table[QMX_PAGE_SIDE_TABLES] = savedSide;
  }

  // Tracks of two points each, 2 km apart, with their names, moving
  // times, lengths and start times in the side tables.
  void MakeTracks(int32_t count)
  {
    RTMPage *page = reinterpret_cast<RTMPage *>(tracksBuffer);
    ExtraPage *x = reinterpret_cast<ExtraPage *>(side.data());
    for (int32_t k = 0; k < count; ++k) {
      int32_t index = 0;
      ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_StartTracking(page, 2000 * k, 0, nullptr, nullptr, nullptr, &index, nullptr,
                                                    nullptr, nullptr, nullptr));
      x->points[index].time = 1797000000u + 3600u * static_cast<uint32_t>(k);
      ASSERT_EQ(QMX_SUCCESS,
                rtm_TRAK_AppendPoint(page, 2000 * k + 500, 500, &index, nullptr, nullptr, nullptr, nullptr));
      ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_BreakTracking(page));
      std::snprintf(x->tracks[k].name, sizeof x->tracks[k].name, "TRK%05u", static_cast<unsigned>(k + 1) % 100000u);
      x->tracks[k].segment[0] = k == 1 ? 3600u + 5 * 60 + 3 : 429u * static_cast<uint32_t>(k + 1);
      x->tracks[k].segment[1] = 38u * static_cast<uint32_t>(k + 1);
    }
    x->pointCount = static_cast<uint32_t>(2 * count);
    ASSERT_EQ(QMX_SUCCESS, fe_InitTrackCount(&ctx));
  }

  // The bar opened on `item` as the plan status opens it.
  void OpenMenu(int32_t item)
  {
    fe_SelectMenuItem(&ctx, item);
    ctx.dialog.id = FE_DLG_MENU_BAR;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenDialogMenu(&ctx, 1));
    ctx.prevStatus = ctx.status;
    ctx.status = FE_ST_DIALOG;
  }
  QMX_Status Event(int32_t event, int32_t move = 0)
  {
    if (move) ctx.dialog.moveDir = move;
    return MOTOR_ProcessOnDialogStatus(event, &ctx);
  }
  QMX_Status Move(int32_t move) { return Event(move == 1 || move == 3 ? ME_OPTION_UP : ME_OPTION_DOWN, move); }

  static const uint16_t *Fb() { return fb.data(); }
  static uint16_t Pixel(int32_t x, int32_t top) { return Fb()[top * W + x]; }
  static int32_t Count(int32_t x, int32_t top, int32_t w, int32_t h, uint16_t colour)
  {
    int32_t n = 0;
    for (int32_t r = top; r < top + h; ++r)
      for (int32_t c = x; c < x + w; ++c) n += Pixel(c, r) == colour;
    return n;
  }
  static void Save(const std::string &name)
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(Fb(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
};

#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Start()

// Every dialog id gets ENTER, exit and a cursor event through the
// dialog-status machine: the front end keeps its own list of the events it
// handles itself, every other event reaches the dispatcher.
TEST_F(Menus, TheDialogStatusHandsEveryOtherEventToTheDispatch)
{
  START();
  const struct {
    int32_t event, kind;
  } kinds[] = {{ME_SELECT, MM_EVENT_ENTER}, {ME_LEAVE, MM_EVENT_EXIT}, {ME_OPTION_DOWN, MM_EVENT_CURSOR}};
  for (int32_t id = 1; id <= MM_DLG_LAST; ++id) {
    for (const auto &k : kinds) {
      // ENTER on a store list writes to the flash and the card, which this
      // fixture has not got; the card catalogue's own tests store there.
      if (k.event == ME_SELECT && (id == 12 || id == FE_DLG_STORE_TRACKS || id == FE_DLG_STORE_MARKS)) continue;
      ctx.status = FE_ST_DIALOG;
      ctx.prevStatus = FE_ST_PLAN;
      ctx.dialog.id = id;
      ctx.dialog.subState = 0;
      ctx.dialog.moveDir = 2;
      mm_ClearLastDialogHandler();
      const QMX_Status st = MOTOR_ProcessOnDialogStatus(k.event, &ctx);
      EXPECT_FALSE(qmx_IsFatal(st)) << id << " event " << k.event << std::hex << " status " << st;
      const bool reached = mm_LastDialogHandler() != nullptr;
      EXPECT_EQ(reached, !mm_FrontEndOwnsEvent(k.kind, id, 0)) << id << " event " << k.event;
    }
  }
  // A few rows by name, the dispatcher's own cases among them.
  const struct {
    int32_t id, kind;
    const char *handler;
  } rows[] = {
      {1, MM_EVENT_ENTER, "gm_MARK_Confirm"},
      {1, MM_EVENT_EXIT, "inline"},
      {3, MM_EVENT_EXIT, "fe_CloseDialogMenu"},
      {14, MM_EVENT_EXIT, "fd_StoreCatLeaveEvent"},
      {18, MM_EVENT_CURSOR, "mm_SetupMenuMove"},
      {23, MM_EVENT_EXIT, "default"},
      {36, MM_EVENT_ENTER, "none"},
      {75, MM_EVENT_CURSOR, "mm_SetupSubWinMoveOptEvent"},
      {81, MM_EVENT_CURSOR, "fe_MenuMoveEvent"},
      {94, MM_EVENT_EXIT, "mm_Submark2WinLeave"},
      {98, MM_EVENT_CURSOR, "mm_SubTrack2Move"},
      {106, MM_EVENT_CURSOR, "none"},
      {146, MM_EVENT_ENTER, "ff_SetngNoiseWinMovOptEvent"},
      {149, MM_EVENT_EXIT, "ff_DepthRangeLimitsWinLeaveOptEvent"},
      {174, MM_EVENT_EXIT, "default"},
      {177, MM_EVENT_CURSOR, "fe_moveListTar"},
  };
  for (const auto &r : rows) {
    ctx.status = FE_ST_DIALOG;
    ctx.prevStatus = FE_ST_PLAN;
    ctx.dialog.id = r.id;
    ctx.dialog.moveDir = 2;
    mm_ClearLastDialogHandler();
    if (r.kind == MM_EVENT_ENTER)
      fe_MenuProcessSelectEvent(&ctx);
    else if (r.kind == MM_EVENT_EXIT)
      fe_MenuProcessLeaveEvent(&ctx);
    else
      fe_MenuProcessMoveOptEvent(&ctx, ME_OPTION_DOWN);
    ASSERT_NE(mm_LastDialogHandler(), nullptr) << r.id;
    EXPECT_STREQ(mm_LastDialogHandler(), r.handler) << r.id;
  }
}

// From every dialog, with the menu open, exits one level at a time reach
// dialog 0 and the status the menu was opened from.
TEST_F(Menus, RepeatedExitsReachDialogZeroFromEveryId)
{
  START();
  for (int32_t id = 1; id <= MM_DLG_LAST; ++id) {
    // The first-start pop-ups (72, 73) are never opened from the menu bar:
    // their exits lead to each other and to the start (the fishfinder's
    // tests).
    if (id == 72 || id == 73) continue;
    // The fishfinder menu's tabs and their windows, its depth-limit and
    // version windows open only under its own bar or over the fishfinder
    // page; its tests walk them there.
    if ((id >= 134 && id <= 163) || id == 69 || id == 71) continue;
    ctx.status = FE_ST_PLAN;
    OpenMenu(MM_ITEM_WIN);
    ctx.dialog.id = id;
    ctx.dialog.subState = FE_DLG_MENU_BAR;
    int32_t exits = 0;
    while (ctx.dialog.id != 0 && exits < 6) {
      ASSERT_FALSE(qmx_IsFatal(fe_MenuProcessLeaveEvent(&ctx))) << id;
      ++exits;
    }
    EXPECT_EQ(ctx.dialog.id, 0) << id;
    EXPECT_EQ(ctx.status, FE_ST_PLAN) << id;
    EXPECT_EQ(ctx.prevStatus, FE_ST_DIALOG) << id;
    EXPECT_FALSE(mm_IsMenuBarOpen()) << id;
  }
}

// The bar meets the windows its items open under it: no row between them
// shows what lies below (the chart, here a colour the menus never use).
TEST_F(Menus, TheBarMeetsTheWindowsOfItsItems)
{
  START();
  constexpr uint16_t kBelow = 0x1234;
  for (int32_t item : {MM_ITEM_WIN, MM_ITEM_TRACK, MM_ITEM_ROUTE, MM_ITEM_MARKER}) {
    std::fill(fb.begin(), fb.end(), kBelow);
    OpenMenu(item);
    Save("menu-bar-item-" + std::to_string(item) + ".png");
    EXPECT_EQ(Count(0, 0, W, 20, kBelow), 0) << "the bar's rows and the next under item " << item;
    Event(ME_LEAVE);
    ASSERT_FALSE(mm_IsMenuBarOpen());
  }
}

TEST_F(Menus, MenuFamilyAndTheCardNameTest)
{
  START();
  for (int32_t id : {0, 19, 23, 28, 29, 36, 49, 57, 73, 87, 91, 106, 115, 169, 179})
    EXPECT_EQ(fe_IsMenuDialog(id), 0) << id;
  for (int32_t id : {1, 18, 54, 81, 93, 98, 120, 170, 178}) EXPECT_EQ(fe_IsMenuDialog(id), 1) << id;
  FrontEndDB *fe = fe_GetFrontendDB();
  fe->dialog.subState = 45;
  EXPECT_EQ(fe_IsMenuDialog(MM_DLG_PALETTE), 0) << "the palette opened from the track information";
  fe->dialog.subState = 94;
  EXPECT_EQ(fe_IsMenuDialog(MM_DLG_PALETTE), 1);

  CFFileInfoArray.count = 2;
  std::strcpy(CFFileInfoArray.entry[0].name, "ROUTE001");
  std::strcpy(CFFileInfoArray.entry[1].name, "MARKS");
  EXPECT_EQ(mm_CardNameExists("ROUTE001X"), 1) << "only the first eight characters count";
  EXPECT_EQ(mm_CardNameExists("ROUTE002"), 0);
  EXPECT_EQ(mm_CardNameExists("MARKS"), 1);
  EXPECT_EQ(mm_CardNameExists("MARK"), 0);
  CFFileInfoArray.count = 0;
}

// Recall of marks asks first when marks are in memory (alarm 47), and the
// marks page is given back either way.
TEST_F(Menus, RecallOfMarksAsksWithMarksInMemory)
{
  START();
  ctx.status = FE_ST_DIALOG;
  ctx.prevStatus = FE_ST_PLAN;
  ctx.dialog.id = 17;
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  QMX_Pages_Table[QMX_PAGE_MARKS].mutex = &lock;
  marks.line.count = 3;
  EXPECT_EQ(QMX_SUCCESS, fe_MenuProcessSelectEvent(&ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(47));
  EXPECT_EQ(pthread_mutex_trylock(&lock), 0) << "the marks page is given back";
  pthread_mutex_unlock(&lock);
  fe_ResetAlarmTable();
  marks.line.count = 0;
  EXPECT_EQ(QMX_SUCCESS, fe_MenuProcessSelectEvent(&ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(47));
  EXPECT_EQ(pthread_mutex_trylock(&lock), 0);
  pthread_mutex_unlock(&lock);
  QMX_Pages_Table[QMX_PAGE_MARKS].mutex = nullptr;
}

TEST_F(Menus, TheBarWrapsAndDrawsItsFocusFrame)
{
  START();
  OpenMenu(MM_ITEM_LATLON);
  EXPECT_EQ(fe_GetMenuItem(), MM_ITEM_LATLON);
  // The open item's box is filled, its frame red while the bar has the focus.
  EXPECT_EQ(Pixel(2, 9), MM_BAR_TEXT);
  EXPECT_GT(Count(0, 0, 36, 18, MM_FOCUS_RED), 60);
  EXPECT_EQ(Pixel(60, 1), MM_BAR_BACK);
  Save("menu-bar.png");
  Move(3);
  EXPECT_EQ(fe_GetMenuItem(), MM_ITEM_RANGE_BEARING) << "left of L/L is R&B";
  EXPECT_GT(Count(435, 0, 36, 18, MM_FOCUS_RED), 60);
  EXPECT_EQ(Count(0, 0, 36, 18, MM_FOCUS_RED), 0);
  Save("menu-bar-wrapped.png");
  Move(4);
  EXPECT_EQ(fe_GetMenuItem(), MM_ITEM_LATLON);
  Move(1);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR) << "up on the bar does nothing";
  ctx.dialog.mode = MM_ITEM_MESSAGE;
  Move(2);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR) << "down into L/L showing only the message";
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, 0);
  EXPECT_EQ(ctx.status, FE_ST_PLAN);
  EXPECT_EQ(fe_GetMenuItem(), MM_ITEM_LATLON) << "the item is kept after closing";
}

TEST_F(Menus, FramesAtTheirPrintedPlacesAndErasedInColourZero)
{
  START();
  EXPECT_EQ(mm_HilightFrameY(0, 0), 96);
  EXPECT_EQ(mm_HilightFrameY(0, 5), 1);
  EXPECT_EQ(mm_HilightFrameY(1, 10), 1);
  EXPECT_EQ(mm_HilightFrameY(33, 2), -35);
  EXPECT_EQ(mm_MENU_DrawHilightBorder(31, 0, 1), MM_NOT_A_PAGE);
  EXPECT_EQ(mm_MENU_DrawHilightBorder(63, 0, 1), MM_NOT_A_PAGE);
  ASSERT_EQ(QMX_SUCCESS, mm_ShowSetupMenu(-1, 0));
  // The setup menu: lower-left corner (42, 99), 125 x 117, so its top row
  // is screen row 18; item 0's frame spans logical y 96-113.
  const int32_t top = H - 99 - 117;
  auto row = [&](int32_t logicalY) { return top + 116 - logicalY; };
  ASSERT_EQ(QMX_SUCCESS, mm_MENU_DrawHilightBorder(0, 0, 1));
  for (int32_t y : {96, 97, 112, 113}) EXPECT_EQ(Pixel(42 + 60, row(y)), MM_FOCUS_RED) << y;
  EXPECT_EQ(Pixel(42, row(105)), MM_FOCUS_RED);
  EXPECT_EQ(Pixel(42 + 123, row(105)), MM_FOCUS_RED);
  EXPECT_NE(Pixel(42 + 60, row(95)), MM_FOCUS_RED);
  ASSERT_EQ(QMX_SUCCESS, mm_MENU_DrawHilightBorder(0, 5, 1));
  EXPECT_EQ(Pixel(42 + 60, row(1)), MM_FOCUS_RED);
  const int32_t red = Count(42, top, 125, 117, MM_FOCUS_RED);
  ASSERT_EQ(QMX_SUCCESS, mm_MENU_DrawHilightBorder(0, 0, 0));
  ASSERT_EQ(QMX_SUCCESS, mm_MENU_DrawHilightBorder(0, 5, 0));
  EXPECT_EQ(Count(42, top, 125, 117, MM_FOCUS_RED), 0);
  for (int32_t y : {1, 2, 17, 18, 96, 97, 112, 113}) EXPECT_EQ(Pixel(42 + 60, row(y)), 0x0000) << y;
  EXPECT_GT(red, 4 * 120);
}

// Setup from the bar: into the menu, over every page, into a page, along its
// rows, into a value window and back, out to the bar and to the chart.
TEST_F(Menus, SetupWalksItsPagesAndFocusLevels)
{
  START();
  OpenMenu(MM_ITEM_SETUP);
  Move(2);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_SETUP_MENU);
  EXPECT_EQ(Pixel(39, 9), MM_BAR_TEXT) << "Setup stays filled while the focus is in its window";
  EXPECT_EQ(Count(36, 0, 63, 18, MM_FOCUS_RED), 0);
  const char *pictures[] = {"setup-2d.png",    "setup-3d.png",    "setup-navigation.png",
                            "setup-units.png", "setup-other.png", "setup-ais.png"};
  for (int32_t page = 0; page < MM_SETUP_PAGES; ++page) {
    Save(pictures[page]);
    Move(2);
  }
  EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR) << "down on AIS goes back to the bar";
  EXPECT_GT(Count(36, 0, 63, 18, MM_FOCUS_RED), 60) << "with Setup's frame red";

  Move(2);  // into the setup menu, on "2D Display"
  Event(ME_SELECT);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_DISPLAY_PAGE);
  for (int32_t i = 0; i < 12; ++i) Move(2);
  EXPECT_EQ(setupItem, 10) << "the last row stops the highlight";
  for (int32_t i = 0; i < 9; ++i) Move(1);
  Move(4);  // into "Safety Depth"
  EXPECT_EQ(ctx.dialog.id, 103);
  EXPECT_EQ(ctx.dialog.subState, FE_DLG_DISPLAY_PAGE);
  Save("setup-value-window.png");
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_DISPLAY_PAGE);
  EXPECT_EQ(ctx.dialog.subState, 103);

  // One chart redraw for a changed look, however often the flag is handed.
  ctx.redrawRequest = 0;
  redrawFlag = 1;
  Move(3);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_SETUP_MENU);
  EXPECT_EQ(ctx.redrawRequest, 0x10);
  EXPECT_EQ(setupItem, 0);
  ctx.redrawRequest = 0;
  Event(ME_SELECT);
  Move(3);
  EXPECT_EQ(ctx.redrawRequest, 0) << "nothing changed the second time";

  ctx.dialog.id = 75;
  ctx.dialog.moveDir = 2;
  EXPECT_EQ(fe_MenuProcessMoveOptEvent(&ctx, ME_OPTION_DOWN), MM_NOT_A_PAGE) << "an id that names no page is a warning";
  ctx.dialog.id = MM_DLG_SETUP_MENU;
  ctx.dialog.moveDir = 5;
  EXPECT_EQ(fe_MenuProcessMoveOptEvent(&ctx, ME_OPTION_DOWN), MM_UNKNOWN_MOVE);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_SETUP_MENU) << "an unknown move changes nothing";
  Move(1);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR);
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, 0);
  EXPECT_EQ(ctx.status, FE_ST_PLAN);
  Save("chart-after-exit.png");
}

TEST_F(Menus, MarkSubMenuLevels)
{
  START();
  marks.line.count = 0;
  OpenMenu(MM_ITEM_MARKER);
  // The mark sub-menu opens from its list level.
  ctx.dialog.id = MM_DLG_MARK_LIST_LEVEL;
  ASSERT_EQ(QMX_SUCCESS, fe_ShowSubMarkWindow(&ctx, 1));
  Event(ME_SELECT);
  EXPECT_TRUE(fe_IsAlarmRaised(74)) << "no marks";
  EXPECT_EQ(ctx.dialog.id, MM_DLG_MARK_LIST_LEVEL);
  fe_ResetAlarmTable();

  marks.line.count = 2;
  Move(4);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_MARK_OPTIONS);
  EXPECT_EQ(ctx.dialog.word4, 0);
  Move(1);  // wraps to the last option of row 1
  int32_t e = -1;
  mm_SUBW_GetElem(&Marker2WD, 1, &e);
  EXPECT_EQ(ctx.dialog.word4, 1);
  EXPECT_EQ(e, 2);
  Move(2);  // from the last option back to row 0
  EXPECT_EQ(ctx.dialog.word4, 0);
  Move(2);
  mm_SUBW_GetElem(&Marker2WD, 1, &e);
  EXPECT_EQ(e, 0);
  Save("marker-submenu.png");
  Move(4);  // "Save All" without a card
  EXPECT_TRUE(fe_IsAlarmRaised(34));
  EXPECT_EQ(ctx.dialog.id, MM_DLG_MARK_OPTIONS);
  Move(2);  // "Delete All"
  marks.line.count = 0;
  ctx.dialog.subState = 0;
  fe_ResetAlarmTable();
  Event(ME_SELECT);
  EXPECT_FALSE(fe_IsAlarmRaised(10));
  EXPECT_EQ(ctx.dialog.subState, MM_DLG_MARK_OPTIONS);
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, 0) << "no mark left: the whole menu closes";
  EXPECT_EQ(ctx.status, FE_ST_PLAN);
}

TEST_F(Menus, TrackSubMenuLevels)
{
  START();
  TrackCount = 0;
  OpenMenu(MM_ITEM_TRACK);
  // The track menu's first level on "Current", its sub-menu beside it.
  ctx.dialog.id = MM_DLG_TRACK_MENU;
  ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD, 1));
  ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD1, 1));
  ASSERT_EQ(QMX_SUCCESS, mm_SUBW_SetElem(&TrackMenuWD, 0, 1));
  Event(ME_SELECT);  // "Current" without any track
  EXPECT_TRUE(fe_IsAlarmRaised(FE_ALARM_NO_TRACK));
  EXPECT_EQ(ctx.dialog.id, MM_DLG_TRACK_MENU);
  TrackCount = 1;
  Event(ME_SELECT);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_TRACK_OPTIONS);
  Move(1);  // wraps to "Track Density"
  int32_t e = -1;
  mm_SUBW_GetElem(&TrackMenuWD1, 1, &e);
  EXPECT_EQ(e, 3);
  Save("track-submenu.png");
  Move(2);
  EXPECT_EQ(ctx.dialog.word4, 0);
  Move(2);
  Move(3);  // "Save All" without a card
  EXPECT_TRUE(fe_IsAlarmRaised(34));
  EXPECT_EQ(ctx.dialog.id, MM_DLG_TRACK_OPTIONS);
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_TRACK_MENU);
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, 0);
  TrackCount = 0;
}

// The "no track" and "no marker" messages of the bar's items go with the
// menu: the chart part of the screen is as it was before the menu opened
// (the data window beside it comes back as the status asks).
TEST_F(Menus, ItemMessagesCloseWithTheMenu)
{
  START();
  TrackCount = 0;
  const auto chart = [] {
    std::vector<uint16_t> v;
    for (int32_t r = 0; r < H; ++r) v.insert(v.end(), fb.begin() + r * W, fb.begin() + r * W + 400);
    return v;
  };
  for (int32_t item : {MM_ITEM_TRACK, MM_ITEM_MARKER}) {
    const std::vector<uint16_t> before = chart();
    OpenMenu(item);
    ASSERT_TRUE(before != chart()) << item;
    for (int i = 0; i < 4 && ctx.dialog.id != 0; ++i) Event(ME_LEAVE);
    ASSERT_EQ(0, ctx.dialog.id) << item;
    EXPECT_TRUE(before == chart()) << item;
  }
}

// The track strip, the track list under it, the density bar and the
// palette of the colour cell, walked with the keys.
TEST_F(Menus, TrackStripListDensityAndPalette)
{
  START();
  MakeTracks(3);
  ASSERT_EQ(3, TrackCount);
  ConstDB *db = ctx.constDB;
  fe_PCONST_SetNrNewestGotoTrack(db, 1);
  fe_PCONST_SetNewestGotoTrack(db, 0, 2);
  fe_PCONST_SetTrackStat(db, 3);
  CDBTracking *tracking = fe_PCONST_GetTrackingDataPtr(db);
  fe_TRACK_SetDISTTrackingMode(tracking);
  fe_TRACK_SetDistTracking(tracking, 1.08);
  fe_PCONST_SetMDistUnit(db, 4);

  OpenMenu(MM_ITEM_TRACK);
  Move(2);
  EXPECT_EQ(FE_DLG_RTM_MENU, ctx.dialog.id);
  EXPECT_EQ(2, CurrentRTMMenu);
  EXPECT_EQ(636, fe_RTMCellLabel(MM_ITEM_TRACK, 2, fe_PCONST_GetTrackStat(db))) << "stopped: Start";
  Save("menu-track.png");

  // Down from Start/Stop: the list's sort bar, then its rows.
  Move(2);
  EXPECT_EQ(FE_DLG_GOTO_TRACK, ctx.dialog.id);
  EXPECT_EQ(0, TrackFocus);
  Move(2);
  EXPECT_EQ(1, TrackFocus);
  EXPECT_EQ(1, Track_Attr.count);
  EXPECT_EQ(4, TrkCount) << "three tracks and one newest entry";
  Save("tracklist.png");
  // The last row leads into the density bar, on the distance shown in km.
  for (int32_t i = 0; i < 4; ++i) Move(2);
  EXPECT_EQ(51, ctx.dialog.id);
  EXPECT_EQ(1, tk_DensityEditState().field);
  EXPECT_EQ(200, tk_DensityEditState().value) << "1.08 NM shown as 2.00 km";
  EXPECT_EQ(1, tk_DensityEditState().help) << "the help line shows while a field is edited";
  Move(4);  // the units digit
  Move(2);  // 1.00 km
  Save("density.png");
  Event(ME_SELECT);
  EXPECT_EQ(FE_DLG_RTM_MENU, ctx.dialog.id);
  EXPECT_EQ(0, tk_DensityEditState().help) << "the help line goes with the editing";
  EXPECT_NEAR(0.54, fe_TRACK_GetDistTracking(tracking), 1e-9) << "1.00 km stored in nautical miles";

  // Right onto the colour cell opens the palette; down gives it the keys.
  Move(4);
  EXPECT_EQ(3, CurrentRTMMenu);
  EXPECT_EQ(1, ColorFlag);
  EXPECT_EQ(FE_DLG_RTM_MENU, ctx.dialog.id);
  Move(2);
  EXPECT_EQ(MM_DLG_PALETTE, ctx.dialog.id);
  const uint16_t before = fe_PCONST_GetDefaultTrackColor(db);
  const int32_t pad = fd_GetColorpadId(before);
  ASSERT_NE(PALETTE_NOT_FOUND, pad);
  EXPECT_EQ(pad, fd_PaletteFramedPad());
  Move(2);
  Save("palette.png");
  Event(ME_SELECT);
  EXPECT_EQ(FE_DLG_RTM_MENU, ctx.dialog.id);
  EXPECT_EQ(Col_16[PaletteConfig[(pad + 1) % PALETTE_PADS]], fe_PCONST_GetDefaultTrackColor(db));
  EXPECT_EQ(0, ColorFlag);

  // Delete All asks first.
  CurrentRTMMenu = 3;
  Move(4);
  Event(ME_SELECT);
  EXPECT_TRUE(fe_IsAlarmRaised(7));
  fe_ResetAlarmTable();
  Event(ME_LEAVE);
  EXPECT_EQ(0, ctx.dialog.id);
}

TEST_F(Menus, PaletteTopPadGivesTheKeysBackUnchanged)
{
  START();
  OpenMenu(MM_ITEM_TRACK);
  Move(2);
  Move(4);  // the colour cell
  ConstDB *db = ctx.constDB;
  fe_PCONST_SetDefaultTrackColor(db, Col_16[PaletteConfig[1]]);
  Move(2);
  ASSERT_EQ(MM_DLG_PALETTE, ctx.dialog.id);
  Move(1);  // pad 0
  Move(1);  // above the first pad: back to the strip
  EXPECT_EQ(FE_DLG_RTM_MENU, ctx.dialog.id);
  EXPECT_EQ(3, CurrentRTMMenu);
  EXPECT_EQ(Col_16[PaletteConfig[1]], fe_PCONST_GetDefaultTrackColor(db));
  Event(ME_LEAVE);
}

TEST_F(Menus, RouteAndMarkStripsAnswerEmptyDataWithAlarms)
{
  START();
  OpenMenu(MM_ITEM_ROUTE);
  Move(2);
  EXPECT_EQ(FE_DLG_RTM_MENU, ctx.dialog.id);
  Save("menu-route.png");
  const int32_t routeCells[] = {0, 2, 3};
  for (int32_t cell : routeCells) {
    CurrentRTMMenu = cell;
    Event(ME_SELECT);
    EXPECT_TRUE(fe_IsAlarmRaised(20)) << "route cell " << cell;
    fe_ResetAlarmTable();
  }
  Event(ME_LEAVE);

  marks.line.count = 0;
  ctx.markerDisplay = 2;
  OpenMenu(MM_ITEM_MARKER);
  Move(2);
  EXPECT_EQ(1, CurrentRTMMenu);
  Save("menu-mark.png");
  for (int32_t cell : {1, 2}) {
    CurrentRTMMenu = cell;
    Event(ME_SELECT);
    EXPECT_TRUE(fe_IsAlarmRaised(74)) << "mark cell " << cell;
    fe_ResetAlarmTable();
  }
  ctx.markerDisplay = 1;
  Event(ME_SELECT);
  EXPECT_TRUE(fe_IsAlarmRaised(59));
  fe_ResetAlarmTable();
  // Left on the first cell and right on the last stay there.
  Move(3);
  Move(3);
  EXPECT_EQ(0, CurrentRTMMenu);
  for (int32_t i = 0; i < 4; ++i) Move(4);
  EXPECT_EQ(2, CurrentRTMMenu);
  Event(ME_LEAVE);
}

// The track data window and a track point with depth, temperature and
// wind, beside the cursor.
TEST_F(Menus, TrackDataAndTrackPointWindows)
{
  START();
  MakeTracks(2);
  ExtraPage *x = reinterpret_cast<ExtraPage *>(side.data());
  x->tracks[1].rate[0] = 950;
  x->tracks[1].rate[1] = 610;
  ctx.cursor.screenX = 200;
  ctx.cursor.screenY = 120;
  ASSERT_EQ(QMX_SUCCESS, wm_TRAK_OpenTrackInfo(&ctx, 1));
  EXPECT_EQ(4, TkWinInfo);
  EXPECT_EQ(46, ctx.dialog.id);
  Save("trackdata.png");
  ASSERT_EQ(QMX_SUCCESS, fe_CloseTrackPointInf());
  TrackPointInfo &p = x->points[3];
  p.time = 1797005400u;
  p.depth = 1234;
  p.waterTemperature = 1850;
  p.windDirection = 270;
  p.windSpeed = 14;
  p.course = 215;
  p.speed = 6;
  ctx.spotHandle = 3;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenTrackPointInf(&ctx));
  EXPECT_EQ(0, TkWinInfo);
  ToolkitWindow *w = nullptr;
  ASSERT_EQ(QMX_SUCCESS, fe_GetTrackPointInfWD(&w));
  EXPECT_NE(nullptr, w);
  Save("trackpoint.png");
  ASSERT_EQ(QMX_SUCCESS, fe_CloseTrackPointInf());
  EXPECT_EQ(-1, TkWinInfo);
}

// While tracking the strip shows "Stop"; ENTER on it stops the track,
// leaves the menu, and the next opening shows "Start".
TEST_F(Menus, StartStopFollowsTheTrackStatus)
{
  START();
  MakeTracks(1);
  ConstDB *db = ctx.constDB;
  fe_PCONST_SetTrackStat(db, 2);
  OpenMenu(MM_ITEM_TRACK);
  Move(2);
  ASSERT_EQ(2, CurrentRTMMenu);
  EXPECT_EQ(637, fe_RTMCellLabel(MM_ITEM_TRACK, 2, fe_PCONST_GetTrackStat(db)));
  Event(ME_SELECT);
  EXPECT_EQ(3u, fe_PCONST_GetTrackStat(db));
  EXPECT_EQ(0, ctx.dialog.id);
  OpenMenu(MM_ITEM_TRACK);
  EXPECT_EQ(636, fe_RTMCellLabel(MM_ITEM_TRACK, 2, fe_PCONST_GetTrackStat(db)));
  Event(ME_LEAVE);
}

// The track-info menu of a picked track: beside the cursor without a
// highlight, then dialog 45 with the keys; its data window, the name
// editor and the palette each come back to it.
TEST_F(Menus, TrackInfoMenuDataRenameAndColour)
{
  START();
  MakeTracks(2);
  ExtraPage *x = reinterpret_cast<ExtraPage *>(side.data());
  ctx.cursor.screenX = 200;
  ctx.cursor.screenY = 120;
  ctx.spotState = 8;
  ctx.spotHandle = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenSpotWindow(&ctx));
  EXPECT_EQ(1, ctx.selectedTrack);
  EXPECT_EQ(-1, tk_TrackInfoMenuItem());
  // The cursor moves onto track 0's start (the menu stays), then ENTER on
  // the pick: dialog 45 on its first item, for track 0.
  ctx.spotHandle = 0;
  ctx.dialog.id = 45;
  ASSERT_EQ(QMX_SUCCESS, tk_TrackInfoMenuSelectFirst(&ctx));
  EXPECT_EQ(0, ctx.selectedTrack);
  ctx.spotHandle = 1;
  ASSERT_EQ(QMX_SUCCESS, tk_TrackInfoMenuSelectFirst(&ctx));
  EXPECT_EQ(1, ctx.selectedTrack);
  ctx.prevStatus = FE_ST_PLAN;
  ctx.status = FE_ST_DIALOG;
  Event(ME_OPTION_UP);
  EXPECT_EQ(TK_MENU_COLOUR, tk_TrackInfoMenuItem());  // wraps
  Event(ME_OPTION_DOWN);
  Event(ME_OPTION_DOWN);
  EXPECT_EQ(TK_MENU_DATA, tk_TrackInfoMenuItem());
  Save("track-info-menu.png");
  Event(ME_SELECT);
  EXPECT_EQ(46, ctx.dialog.id);
  EXPECT_EQ(4, TkWinInfo);
  Event(ME_LEAVE);
  EXPECT_EQ(45, ctx.dialog.id);
  EXPECT_EQ(8, ctx.spotState);
  EXPECT_EQ(-1, TkWinInfo);

  // Rename: a name in use (the track's own included) is refused.
  auto type = [&](const char *text) {
    static const char kSet[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const char *c = text; *c; ++c) {
      const int32_t steps = static_cast<int32_t>(std::strchr(kSet, *c) - kSet);
      for (int32_t i = 0; i < steps; ++i) Move(1);
      Move(4);
    }
  };
  Event(ME_OPTION_UP);
  Event(ME_SELECT);
  ASSERT_EQ(47, ctx.dialog.id);
  EXPECT_EQ(1, TkClearName);
  type("TRK00001");
  Event(ME_SELECT);
  EXPECT_TRUE(fe_IsAlarmRaised(24));
  EXPECT_EQ(47, ctx.dialog.id);
  EXPECT_STREQ("TRK00002", x->tracks[1].name);
  type("NIGHT");
  Save("track-name.png");
  TkNewValueFlag = 0;
  Event(ME_SELECT);
  EXPECT_STREQ("NIGHT", x->tracks[1].name);
  EXPECT_EQ(1, TkNewValueFlag);
  EXPECT_EQ(45, ctx.dialog.id);
  EXPECT_EQ(8, ctx.spotState);

  // Colour: the palette for this track; leaving it brings the menu back.
  Event(ME_OPTION_UP);
  EXPECT_EQ(TK_MENU_COLOUR, tk_TrackInfoMenuItem());
  Event(ME_SELECT);
  ASSERT_EQ(MM_DLG_PALETTE, ctx.dialog.id);
  EXPECT_EQ(45, ctx.dialog.subState);
  Event(ME_LEAVE);
  EXPECT_EQ(45, ctx.dialog.id);
  EXPECT_EQ(TK_MENU_COLOUR, tk_TrackInfoMenuItem());
  // Leaving the menu ends the pick and returns to the plan status.
  Event(ME_LEAVE);
  EXPECT_EQ(0, ctx.dialog.id);
  EXPECT_EQ(FE_ST_PLAN, ctx.status);
  EXPECT_EQ(-1, tk_TrackInfoMenuItem());
}

// The track sub-menus' windows by the dialog they are opened or closed from.
TEST_F(Menus, TrackSubMenuWindowsFollowTheDialog)
{
  START();
  struct Case {
    int32_t dialog, open, current;
    int32_t shownBefore;  // both windows shown (1) or hidden (0) first
    int32_t first, second, dialogAfter;
  };
  const Case cases[] = {
      {FE_DLG_GOTO_TRACK, 1, 0, 0, 1, 1, MM_DLG_TRACK_OPTIONS},
      {FE_DLG_MENU_BAR, 1, 0, 0, 1, 0, FE_DLG_MENU_BAR},
      {MM_DLG_TRACK_MENU, 1, 0, 0, 0, 1, MM_DLG_TRACK_MENU},
      {MM_DLG_TRACK_OPTIONS, 0, 1, 1, 1, 0, MM_DLG_TRACK_MENU},
      {MM_DLG_TRACK_MENU, 0, 1, 1, 1, 0, MM_DLG_TRACK_MENU},
      {FE_DLG_MENU_BAR, 0, 0, 1, 0, 1, FE_DLG_MENU_BAR},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " open " << c.open);
    ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD, c.shownBefore));
    ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD1, c.shownBefore));
    ctx.dialog.id = c.dialog;
    ctx.dialog.subState = 0;
    CurrentTrackMenu = c.current;
    ASSERT_EQ(QMX_SUCCESS, fe_ShowSubTrackWindow(&ctx, c.open));
    EXPECT_EQ(c.first, TrackMenuWD.shown);
    EXPECT_EQ(c.second, TrackMenuWD1.shown);
    EXPECT_EQ(c.dialogAfter, ctx.dialog.id);
    if (c.dialog == MM_DLG_TRACK_OPTIONS) {
      EXPECT_EQ(MM_DLG_TRACK_OPTIONS, ctx.dialog.subState);
    }
  }
  ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD, 0));
  ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD1, 0));
}

// The track menu's first level: down opens the option level beside it, up
// closes it and goes back to the bar; ENTER on "Stop" toggles tracking.
TEST_F(Menus, TrackMenuFirstLevelAndDeleteAll)
{
  START();
  MakeTracks(1);
  OpenMenu(MM_ITEM_TRACK);
  ctx.dialog.id = MM_DLG_TRACK_MENU;
  ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD, 1));
  Move(2);
  int32_t e = -1;
  mm_SUBW_GetElem(&TrackMenuWD, 0, &e);
  EXPECT_EQ(1, e);
  EXPECT_EQ(1, TrackMenuWD1.shown);
  Move(4);  // into the option level
  ASSERT_EQ(MM_DLG_TRACK_OPTIONS, ctx.dialog.id);
  Move(2);  // row 1 on "Save All"
  Move(2);  // "Delete All"
  Event(ME_SELECT);
  EXPECT_TRUE(fe_IsAlarmRaised(7));
  EXPECT_EQ(MM_DLG_TRACK_OPTIONS, ctx.dialog.subState);
  Event(ME_LEAVE);
  ASSERT_EQ(MM_DLG_TRACK_MENU, ctx.dialog.id);
  Move(1);
  mm_SUBW_GetElem(&TrackMenuWD, 0, &e);
  EXPECT_EQ(0, e);
  EXPECT_EQ(0, TrackMenuWD1.shown);
  fe_PCONST_SetTrackStat(ctx.constDB, 3);
  Event(ME_SELECT);  // "Stop" / start
  EXPECT_EQ(2u, fe_PCONST_GetTrackStat(ctx.constDB));
  EXPECT_EQ(0, ctx.dialog.id);
  OpenMenu(MM_ITEM_TRACK);
  ctx.dialog.id = MM_DLG_TRACK_MENU;
  ASSERT_EQ(QMX_SUCCESS, mm_SUBW_Show(&TrackMenuWD, 1));
  Move(1);
  EXPECT_EQ(FE_DLG_MENU_BAR, ctx.dialog.id);
  EXPECT_EQ(0, TrackMenuWD.shown);
  fe_PCONST_SetTrackStat(ctx.constDB, 3);
}

// The route sub-menu: ENTER without a route answers alarm 20; in its
// window up and down run through row 0 and the four options and wrap.
TEST_F(Menus, RouteSubMenuLevels)
{
  START();
  OpenMenu(MM_ITEM_ROUTE);
  ctx.dialog.id = 95;
  ASSERT_EQ(QMX_SUCCESS, fe_ShowSubRouteWindow(&ctx, 1));
  Event(ME_SELECT);
  EXPECT_TRUE(fe_IsAlarmRaised(20));
  EXPECT_EQ(95, ctx.dialog.id);
  ctx.dialog.id = 96;
  CurrentRouteMenu = 0;
  Move(2);
  EXPECT_EQ(1, CurrentRouteMenu);
  int32_t e = -1;
  mm_SUBW_GetElem(&ROUTE1MenuWD, 1, &e);
  EXPECT_EQ(0, e);
  Save("route-submenu.png");
  Move(1);
  Move(1);
  EXPECT_EQ(4, CurrentRouteMenu);  // wrapped onto "Speed"
  Move(2);
  EXPECT_EQ(0, CurrentRouteMenu);
  Event(ME_LEAVE);
  EXPECT_EQ(0, CurrentRouteMenu);
  EXPECT_EQ(0, ROUTE1MenuWD.selected[0]);
  EXPECT_EQ(0, ROUTE1MenuWD.selected[1]);
  ASSERT_EQ(QMX_SUCCESS, fe_ShowSubRouteWindow(&ctx, 0));
}

// In the five languages with their own texts, the menu bar's names fit
// their boxes with a gap between neighbours, the setup pages' names leave
// room for their arrows, and the chart-detail rows end clear of their tick
// boxes (the fonts are of fixed width).
TEST_F(Menus, TextsFitTheirBoxesInEveryLanguage)
{
  START();
  const int32_t bar = gr_GetFontWidth(4), rows = gr_GetFontWidth(13);
  ASSERT_GT(bar, 0);
  ASSERT_GT(rows, 0);
  auto length = [](int32_t language, int32_t id) {
    const uint8_t *s = cl_FindString(LanguageTables[language], WTK_LANG_STRINGS, id);
    return s ? static_cast<int32_t>(s[0]) : 0;
  };
  for (int32_t language = 0; language < 5; ++language) {
    int32_t rightMargin = 4;  // the bar's left edge
    for (int32_t i = 0; i < MM_MENU_ITEMS; ++i) {
      const MmMenuBox &box = MenuStringFull[i];
      const int32_t width = bar * length(language, box.textId);
      EXPECT_LE(width, box.width) << "language " << language << " item " << i;
      const int32_t margin = (box.width - width) / 2;
      EXPECT_GE(rightMargin + margin, 4) << "language " << language << " items " << i - 1 << "/" << i;
      rightMargin = box.width - width - margin;
    }
    // Setup pages: a name ends clear of its row's arrow, or of the
    // window's edge on a row without one (rows 19 pixels apart from the top).
    for (const MmSetupWin *w :
         {&SetupMenuWD, &SetupDisplayWD, &Setup3DWD, &SetupNavgWD, &SetupGeneralWD, &OTHERMenuWD, &AISMenuWD}) {
      const MmWinSpec &spec = w->spec;
      for (int32_t i = 0; i < spec.count; ++i) {
        bool arrow = false;
        for (int32_t l = 0; l < spec.labelCount; ++l) arrow = arrow || spec.labelY[l] == spec.h - 18 - 19 * i;
        const int32_t end = 5 + bar * length(language, spec.ids[i]);
        EXPECT_LE(end, (arrow ? spec.labelX : spec.w) - 3) << "language " << language << " text " << spec.ids[i];
      }
    }
    // Value windows: a translation longer than the English text still fits
    // whole (text from x 3).
    for (const MmSetupWin *w : {&SetupDisplaymodeWD,
                                &SetupDisplaysafetyWD,
                                &SetupDisplaydepthWD,
                                &SetupDisplayContoursOnFlyWD,
                                &SetupDisplayphotoWD,
                                &SetupDisplaychartrotWD,
                                &SetupDisplaychartdetailWD,
                                &SetupDisplayeasyviewWD,
                                &SetupDisplayoverzoomWD,
                                &SetupDisplaypresentationWD,
                                &Setup3DNameWD,
                                &Setup3DNaviodWD,
                                &Setup3DTextureWD,
                                &SetupCalibrationWD,
                                &SetupAnchorAlarmWD,
                                &XTDOnOffWD,
                                &setupgenwindowTimeWD,
                                &setupgenwindowDepthUnitWD,
                                &setupgenwindowTempUnitWD,
                                &setupgenwindowBearingUnitWD,
                                &OTHERGPSMenuWD,
                                &OthersDepthsourcewindowWD,
                                &OthersTempsourcewindowWD,
                                &WelcomeOnOffWD,
                                &AISActWinMenuWD,
                                &AISSetCpaMenuWD,
                                &AISSetTCpaMenuWD}) {
      const MmWinSpec &spec = w->spec;
      const int32_t font = gr_GetFontWidth(spec.font);
      for (int32_t i = 0; i < spec.count; ++i) {
        const int32_t n = length(language, spec.ids[i]);
        if (n <= length(0, spec.ids[i])) continue;
        EXPECT_LE(3 + font * n, spec.w - 1) << "language " << language << " text " << spec.ids[i];
      }
    }
    // Chart-detail rows: text from x 3, tick box at 170 (light sectors at 150).
    const int32_t rowTexts[] = {391, 702, 419, 396, 703, 345, 397, 417, 705, 388, 706, 704, 346};
    for (int32_t r = 0; r < 13; ++r) {
      const int32_t box = r == 5 ? 150 : 170;
      EXPECT_LE(3 + rows * length(language, rowTexts[r]), box - 8) << "language " << language << " row " << r;
    }
  }
}

}  // namespace
