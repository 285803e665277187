// ENTER on the questions of the message window, sent as a keypad key through
// the key coders and the machine of the status: what each answer does to the
// route, the marks and the card's files.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/alarms/fe_message_window.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "shell/controller/fe_status_machines.h"
#include "shell/ui/fe_event_coding.h"
#include "userdata/cardfiles/tests/cat_world.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/routes/ri_route_info.h"
#include "userdata/routes/rt_share.h"
#include "userdata/ud_menu_services.h"

namespace {

const std::string kRoutesDir = kRoutes;

class ModalAnswers : public ::testing::Test {
 protected:
  // The world, made inside the test's own IPC namespace.
  void Start()
  {
    world.emplace();
    s = &*world;
    fe_InitializeKeyboardInfo(&s->ctx->keys);
    ASSERT_EQ(QMX_SUCCESS, fe_CreateMessageWindow());
    ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(s->ctx));
  }

  // A keypad key pressed and released, each coded and run by the machine of
  // the status, then the alarm manager's pass, as the front-end task does.
  void Key(uint8_t code)
  {
    Half(code);
    Half(static_cast<uint8_t>(code | KC_RELEASED));
  }
  void Half(uint8_t code)
  {
    FeKbdMsg m = {1, code, 0, {0, 0}};
    s->ctx->event = fe_EventCoding(FE_QUEUE_KBD, &m, s->ctx);
    ASSERT_EQ(QMX_SUCCESS, PLMOD_ProcessEvent(s->ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_AlarmManager(s->ctx));
  }
  // The question on screen, as the alarm manager puts it there.
  void Ask(int32_t id)
  {
    if (!fe_IsAlarmRaised(id)) {
      ASSERT_EQ(QMX_SUCCESS, fe_SetAlarmToShow(id));
    }
    ASSERT_EQ(QMX_SUCCESS, fe_AlarmManager(s->ctx));
    ASSERT_EQ(id, fe_GetShownModalWarning());
  }
  // GOTO over the plan status, the bar moved to item, down: its strip.
  void InMenu(int32_t item)
  {
    s->ctx->status = FE_ST_PLAN;
    fe_SelectMenuItem(s->ctx, item);
    Key(KC_GOTO);
    ASSERT_EQ(FE_DLG_MENU_BAR, s->ctx->dialog.id);
    Key(KC_DOWN);
    ASSERT_EQ(FE_DLG_RTM_MENU, s->ctx->dialog.id);
  }
  // The route stored from the Route strip's Save All cell under the name
  // proposed (the route emptied), the menu closed.
  void Store(const char *name)
  {
    InMenu(MM_ITEM_ROUTE);
    Key(KC_ENTER);
    ASSERT_EQ(FE_DLG_STORE_ROUTE, s->ctx->dialog.id);
    ASSERT_EQ(std::string(name), std::string(fd_GetCatalogueView().name, 8));
    Key(KC_ENTER);
    ASSERT_EQ(FE_DLG_RTM_MENU, s->ctx->dialog.id) << "back on the strip";
    // CLR closes "Route Saved !", CLR again the menu.
    ASSERT_EQ(23, AlarmDescr.shown);
    Key(KC_CLR);
    Key(KC_CLR);
    ASSERT_EQ(FE_ST_PLAN, s->ctx->status);
  }
  // The Route strip's Recall cell, down into its list, down to name.
  void OpenRecallOn(const char *name)
  {
    InMenu(MM_ITEM_ROUTE);
    Key(KC_LEFT);
    Key(KC_DOWN);
    ASSERT_EQ(FE_DLG_RECALL_ROUTE, s->ctx->dialog.id);
    const int32_t row = CatalogueWorld::RowOf(name);
    ASSERT_GE(row, 0);
    for (int i = 0; i < 10 && fd_GetCatalogueView().row < row; ++i) Key(KC_DOWN);
    ASSERT_EQ(row, fd_GetCatalogueView().row);
  }
  int64_t FileSize(const char *name) const
  {
    const std::string path = s->tree.path(kRoutesDir + "/" + name);
    return std::filesystem::exists(path) ? (int64_t)std::filesystem::file_size(path) : -1;
  }
  static int32_t Marks()
  {
    int32_t count = 0, home = 0;
    EXPECT_EQ(QMX_SUCCESS, mk_CountMarkers(&count, &home));
    return count;
  }

  std::optional<CatalogueWorld> world;
  CatalogueWorld *s = nullptr;
};

#define START()                 \
  do {                          \
    RUN_IN_OWN_IPC_NAMESPACE(); \
    Start();                    \
  } while (0)

// A route file holds 48 bytes a point after a header of 36.
constexpr int64_t RouteFile(int64_t points) { return 48 * points + 36; }

}  // namespace

TEST_F(ModalAnswers, DeleteRouteEmptiesTheRouteInEveryStatus)
{
  START();
  struct Case {
    const char *name;
    int32_t status;
  } cases[] = {{"plan", FE_ST_PLAN}, {"navigation", FE_ST_NAVIGATION}, {"route strip", FE_ST_DIALOG}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    s->ctx->status = FE_ST_PLAN;
    s->w.Plan({{10000, 0}, {20000, 5000}});
    ASSERT_EQ(3u, RouteWorld::Points().size());
    s->ctx->routeEditState = 1;
    s->ctx->status = c.status;
    if (c.status == FE_ST_DIALOG) {
      // Delete All, the strip's last cell.
      InMenu(MM_ITEM_ROUTE);
      Key(KC_RIGHT);
      Key(KC_ENTER);
    }
    s->ctx->autoZoom = 1;
    CurrRteDel = 0;
    Ask(5);
    ASSERT_EQ(QMX_SUCCESS, fe_SetAlarmToShow(FE_ALARM_XTE));
    Key(KC_ENTER);
    EXPECT_EQ(0u, RouteWorld::Points().size());
    EXPECT_EQ(1, fe_IsRouteChanged());
    EXPECT_FALSE(fe_IsAlarmRaised(FE_ALARM_XTE));
    EXPECT_EQ(FE_ALARM_NONE, fe_GetShownModalWarning());
    EXPECT_EQ(c.status == FE_ST_PLAN ? 1 : 0, CurrRteDel);
    EXPECT_EQ(c.status == FE_ST_PLAN ? 1 : 0, s->ctx->autoZoom);
    EXPECT_NE(FE_ST_DIALOG, s->ctx->status) << "no menu left open";
  }
}

// In navigation CLR asks at once; letting it go is not the answer.
TEST_F(ModalAnswers, TheClrThatAsksDeleteRouteLeavesItOnScreen)
{
  START();
  s->w.Plan({{10000, 0}, {20000, 5000}});
  s->ctx->routeEditState = 1;
  s->ctx->status = FE_ST_NAVIGATION;
  Half(KC_CLR);
  ASSERT_EQ(5, fe_GetShownModalWarning());
  Half(KC_CLR | KC_RELEASED);
  EXPECT_EQ(5, fe_GetShownModalWarning());
  Key(KC_ENTER);
  EXPECT_EQ(0u, RouteWorld::Points().size());
  // A CLR that did not ask answers "no".
  s->w.Plan({{10000, 0}});
  s->ctx->routeEditState = 1;
  Ask(5);
  Half(KC_CLR | KC_RELEASED);
  EXPECT_EQ(FE_ALARM_NONE, fe_GetShownModalWarning());
  EXPECT_EQ(2u, RouteWorld::Points().size());
}

// CLR on a leg of the route information asks "Delete WP?" at once; letting
// it go is not the answer, ENTER removes that leg's point.
TEST_F(ModalAnswers, TheClrThatAsksInRouteInformationLeavesItOnScreen)
{
  START();
  s->w.Plan({{10000, 0}, {20000, 5000}, {30000, 0}});
  s->ctx->status = FE_ST_DIALOG;
  ASSERT_EQ(QMX_SUCCESS, fd_DrawRouteInfo(s->ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_rtInfo_SetFocus(s->ctx));
  ASSERT_EQ(FE_DLG_ROUTE_INFO, s->ctx->dialog.id);
  const auto before = RouteWorld::Points();
  Half(KC_CLR);
  ASSERT_EQ(4, fe_GetShownModalWarning());
  Half(KC_CLR | KC_RELEASED);
  EXPECT_EQ(4, fe_GetShownModalWarning()) << "the release of the CLR that asked";
  EXPECT_EQ(before, RouteWorld::Points());
  Key(KC_ENTER);
  EXPECT_EQ(FE_ALARM_NONE, fe_GetShownModalWarning());
  EXPECT_EQ(before.size() - 1, RouteWorld::Points().size());
}

TEST_F(ModalAnswers, DeleteAllMarkersEmptiesTheMarks)
{
  START();
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(s->ctx, 10000, 0));
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(s->ctx, 20000, 0));
  ASSERT_EQ(2, Marks());
  // Delete All, the Marker strip's last cell.
  InMenu(MM_ITEM_MARKER);
  Key(KC_RIGHT);
  Key(KC_ENTER);
  Ask(10);
  Key(KC_ENTER);
  EXPECT_EQ(0, Marks());
}

TEST_F(ModalAnswers, AutozoomSwitchesAutomaticZoomOn)
{
  START();
  s->w.Plan({{10000, 0}});
  s->ctx->status = FE_ST_NAVIGATION;
  s->ctx->autoZoom = 0;
  s->ctx->autoZoomQuestion = 1;
  Ask(3);
  Key(KC_ENTER);
  EXPECT_EQ(1, s->ctx->autoZoom);
  EXPECT_EQ(0, s->ctx->autoZoomQuestion);
}

// A name the card holds asks "Overwrite?"; ENTER stores the route over it.
TEST_F(ModalAnswers, OverwriteStoresOverTheFile)
{
  START();
  s->w.Plan({{10000, 0}});
  Store("ROUTE001");
  ASSERT_EQ(RouteFile(2), FileSize("ROUTE001.rut"));

  s->w.Plan({{10000, 0}, {20000, 5000}});
  InMenu(MM_ITEM_ROUTE);
  Key(KC_ENTER);
  // "ROUTE002" proposed: the last digit taken down to "ROUTE001".
  for (int i = 0; i < 7; ++i) Key(KC_RIGHT);
  Key(KC_DOWN);
  ASSERT_EQ("ROUTE001", std::string(fd_GetCatalogueView().name, 8));
  Key(KC_ENTER);
  EXPECT_EQ(RouteFile(2), FileSize("ROUTE001.rut")) << "nothing stored before the answer";
  Ask(12);
  Key(KC_ENTER);
  EXPECT_EQ(RouteFile(3), FileSize("ROUTE001.rut"));
  EXPECT_EQ(0u, RouteWorld::Points().size());
  EXPECT_TRUE(fe_IsAlarmRaised(23));
}

// CLR on a file of the recall list asks "Delete File?"; ENTER deletes it.
TEST_F(ModalAnswers, DeleteFileDeletesTheSelectedFile)
{
  START();
  s->w.Plan({{10000, 0}});
  Store("ROUTE001");
  s->w.Plan({{10000, 0}, {20000, 5000}});
  Store("ROUTE002");
  OpenRecallOn("ROUTE001");
  Key(KC_CLR);
  Ask(44);
  Key(KC_ENTER);
  EXPECT_EQ(-1, FileSize("ROUTE001.rut"));
  EXPECT_EQ(RouteFile(3), FileSize("ROUTE002.rut"));
  EXPECT_NE(FE_ST_DIALOG, s->ctx->status) << "the menu is closed";
}

// A recall over the route in memory asks first; ENTER keeps the route in
// the first backup generation, the one before in the second, and recalls.
TEST_F(ModalAnswers, RecallOverTheRouteKeepsItInTheBackups)
{
  START();
  s->ctx->fixState = 6;  // no go-to-waypoint dialog after a recall
  s->w.Plan({{10000, 0}});
  const auto stored = RouteWorld::Points();
  Store("ROUTE001");

  s->ctx->routeEditState = 2;
  s->w.Plan({{10000, 0}, {20000, 5000}});
  s->ctx->routeEditState = 1;
  OpenRecallOn("ROUTE001");
  Key(KC_ENTER);
  EXPECT_EQ(3u, RouteWorld::Points().size()) << "nothing recalled before the answer";
  Ask(45);
  Key(KC_ENTER);
  EXPECT_EQ(stored, RouteWorld::Points());
  EXPECT_EQ(RouteFile(3), FileSize("RUTBCK01.rut"));
  EXPECT_EQ(-1, FileSize("RUTBCKTP.rut"));

  // Once more: the generations move on.
  OpenRecallOn("ROUTE001");
  Key(KC_ENTER);
  Ask(45);
  Key(KC_ENTER);
  EXPECT_EQ(stored, RouteWorld::Points());
  EXPECT_EQ(RouteFile(2), FileSize("RUTBCK01.rut"));
  EXPECT_EQ(RouteFile(3), FileSize("RUTBCK02.rut"));
}

// With no route in memory nothing is asked: ENTER recalls at once.
TEST_F(ModalAnswers, RecallIntoAnEmptyRouteAsksNothing)
{
  START();
  s->ctx->fixState = 6;  // no go-to-waypoint dialog after a recall
  s->w.Plan({{10000, 0}, {20000, 5000}});
  const auto stored = RouteWorld::Points();
  Store("ROUTE001");
  ASSERT_EQ(0u, RouteWorld::Points().size());
  OpenRecallOn("ROUTE001");
  Key(KC_ENTER);
  EXPECT_EQ(stored, RouteWorld::Points());
  EXPECT_EQ(FE_ALARM_NONE, fe_GetShownModalWarning());
  EXPECT_NE(FE_ST_DIALOG, s->ctx->status) << "the menu is closed";
}

// The Marker strip's Save All cell opens the store dialog over the card's
// mark files, rows close together; ENTER stores the marks and gives the
// keys back to the strip.
TEST_F(ModalAnswers, TheMarkerStripStoresTheMarks)
{
  START();
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(s->ctx, 10000, 0));
  s->tree.write("/mnt/CF/TALVOR/DATA/MARKERS/OLD.mrk", "x");
  InMenu(MM_ITEM_MARKER);
  Key(KC_ENTER);
  ASSERT_EQ(FE_DLG_STORE_MARKS, s->ctx->dialog.id);
  const CatalogueView v = fd_GetCatalogueView();
  EXPECT_EQ(16, v.pitch);
  EXPECT_EQ("OLD", std::string(v.names[0]).substr(0, 3));
  const std::string name(v.name, 8);
  Key(KC_ENTER);
  EXPECT_TRUE(s->tree.exists("/mnt/CF/TALVOR/DATA/MARKERS/" + name + ".mrk")) << name;
  EXPECT_EQ(0, Marks());
  EXPECT_EQ(FE_DLG_RTM_MENU, s->ctx->dialog.id);
}

// CLR in the Marker strip's store dialog: the mark list it closed is shown
// again under the strip, and goes with the menu.
TEST_F(ModalAnswers, ClrInTheMarkStoreShowsTheMarkListAgain)
{
  START();
  ASSERT_EQ(QMX_SUCCESS, fe_AddNewMarker(s->ctx, 10000, 0));
  InMenu(MM_ITEM_MARKER);
  ASSERT_EQ(MM_ITEM_SHOWN, s->ctx->dialog.mode);
  Key(KC_ENTER);
  ASSERT_EQ(FE_DLG_STORE_MARKS, s->ctx->dialog.id);
  EXPECT_NE(MM_ITEM_SHOWN, s->ctx->dialog.mode) << "the store's list takes its place";
  Key(KC_CLR);
  EXPECT_EQ(FE_DLG_RTM_MENU, s->ctx->dialog.id);
  EXPECT_EQ(MM_ITEM_SHOWN, s->ctx->dialog.mode) << "the mark list back under the strip";
  EXPECT_EQ(1, Marks());
  Key(KC_CLR);
  EXPECT_EQ(FE_ST_PLAN, s->ctx->status);
}

// CLR in the store dialog stores nothing and gives the keys back to the
// strip, with the route information the dialog closed open again.
TEST_F(ModalAnswers, ClrLeavesTheStoreDialogForTheStrip)
{
  START();
  s->w.Plan({{10000, 0}});
  InMenu(MM_ITEM_ROUTE);
  ASSERT_EQ(1, RtInfoWinOpen);
  Key(KC_ENTER);
  ASSERT_EQ(FE_DLG_STORE_ROUTE, s->ctx->dialog.id);
  EXPECT_EQ(0, RtInfoWinOpen) << "the store's list takes its place";
  Key(KC_CLR);
  EXPECT_EQ(FE_DLG_RTM_MENU, s->ctx->dialog.id);
  EXPECT_EQ(1, RtInfoWinOpen) << "the route information back under the strip";
  Key(KC_CLR);
  EXPECT_EQ(0, RtInfoWinOpen) << "and closed with the menu";
  EXPECT_EQ(-1, FileSize("ROUTE001.rut"));
  EXPECT_EQ(2u, RouteWorld::Points().size());
}

// Without user tracks the track item shows "No User Track Present !" in the
// list's place; Save All over the automatic track hides that message for
// the store dialog, and leaving the dialog (CLR, or after the store, which
// leaves no user track either) shows it again.
TEST_F(ModalAnswers, TheTrackStoreHidesTheNoTrackMessageWhileItIsOpen)
{
  START();
  // The message's left part, beside the store's list (windows stand on
  // the bottom of the screen: the message is 18 rows high at 178).
  auto band = [this] {
    std::vector<uint16_t> px;
    for (int32_t y = 234 - 178 - 18; y < 234 - 178; ++y)
      px.insert(px.end(), s->fb.begin() + y * kCatW, s->fb.begin() + y * kCatW + 240);
    return px;
  };
  const std::vector<uint16_t> bare = band();
  for (const uint8_t leave : {KC_CLR, KC_ENTER}) {
    SCOPED_TRACE(leave == KC_CLR ? "CLR" : "ENTER");
    AutoTrackPage *ring = Auto();
    ring->slots[0].x = 0;
    ring->slots[1].x = 2000;
    ring->oldest = 0;
    ring->newest = 1;
    ring->count = 2;
    InMenu(MM_ITEM_TRACK);
    ASSERT_EQ(MM_ITEM_MESSAGE, s->ctx->dialog.mode);
    ASSERT_NE(bare, band()) << "the message shown";
    Key(KC_LEFT);  // Start/Stop to Save All
    Key(KC_ENTER);
    ASSERT_EQ(FE_DLG_STORE_TRACKS, s->ctx->dialog.id);
    EXPECT_EQ(bare, band()) << "the message hidden beside the store's list";
    if (leave == KC_CLR) s->Save("track-store-without-user-tracks.png");
    Key(leave);
    if (leave == KC_ENTER) {
      EXPECT_EQ(25, AlarmDescr.shown) << "Group of Tracks Saved!";
      Key(KC_CLR);
    }
    EXPECT_EQ(FE_DLG_RTM_MENU, s->ctx->dialog.id);
    EXPECT_EQ(MM_ITEM_MESSAGE, s->ctx->dialog.mode);
    EXPECT_NE(bare, band()) << "the message back under the strip";
    Key(KC_CLR);
    ASSERT_EQ(FE_ST_PLAN, s->ctx->status);
    EXPECT_EQ(bare, band()) << "and gone with the menu";
  }
}
