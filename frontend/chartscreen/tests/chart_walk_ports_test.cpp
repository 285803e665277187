// The overlay walk against a written port database (range classes, the 50
// closest ports) and a zoom key arriving while the walk runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "chart/ports/sx_sites.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "shell/ui/fe_event_coding.h"

namespace {

struct PortSpec {
  int32_t dx, dy;  // metres from the cursor
  uint32_t rangeClass;
};

void CodeNext(FrontEndDB *ctx)
{
  uint8_t msg[QMX_MESSAGE_MAX];
  int q = 0;
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&q, msg, 0));
  fe_EventCoding(q, msg, ctx);
}

// The world base map's view at 512 chosen and drawn (the test plays the
// drawing task).
void FirstPicture(ChartWorld &w)
{
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(w.ctx, 4, 512.0));
  ChartWorld::Requests();
  ChartWorld::Notice();
  CodeNext(w.ctx);
  ASSERT_EQ(1, REDRAW_IsLandDrawn());
}

// After the first picture, chart 0 is replaced by a chart holding a port
// database of the given ports around the cursor, and the database is
// selected the way the chart loader selects it.
void DrawnWithPorts(ChartWorld &w, const std::vector<PortSpec> &ports)
{
  FrontEndDB *ctx = w.ctx;
  FirstPicture(w);
  sxwriter::Database db;
  db.languages.push_back({1, "English", {"Ports"}});
  db.modes.push_back({1, 10, {{101, {1, 2}}}});
  db.items = {{101, 1, 0}};
  for (size_t i = 0; i < ports.size(); ++i) {
    sxwriter::Site s;
    s.name = "P" + std::to_string(1000 + i);
    s.x = ctx->cursor.x + ports[i].dx;
    s.y = ctx->cursor.y + ports[i].dy;
    s.word = sxwriter::SiteWord(0, ports[i].rangeClass);
    db.sites.push_back(s);
  }
  uint32_t base = 0;
  LoadAsBaseMap(sxwriter::StoreInChart(sxwriter::Build(db), &base));
  ctx->sxDraw.chart = -1;
  ASSERT_EQ(QMX_SUCCESS, fe_InitSerrindex(ctx, 0));
  ASSERT_EQ(2, ctx->portDbPresent);
  ASSERT_EQ(1, ctx->portsWithFlags);
}

// One walk at the given range; the ports drawn, in order.
std::vector<int32_t> WalkAt(ChartWorld &w, double range)
{
  FrontEndDB *ctx = w.ctx;
  ctx->nav.range = range;
  ctx->event = ME_NONE;
  EXPECT_EQ(QMX_SUCCESS, fe_Redraw(ctx, 4, 'A', 1));
  ChartWorld::Requests();
  std::vector<int32_t> codes;
  for (int32_t i = 0; i < ctx->drawnPorts.count; ++i) codes.push_back(ctx->drawnPorts.entry[i].code);
  return codes;
}

}  // namespace

// The largest site range is the double kept across both words: 2^(10 - 4)
// here. A port of class 3 (shown below 2^-1 + 0.0005) shows at 1/2 and not
// at 1, and the walk stops at it, so the class-10 port behind it is not drawn
// at 1 either.
TEST(ChartWalkPorts, RangeClassDecidesWhereTheWalkStops)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  DrawnWithPorts(w, {{2000, 1000, 3}, {6000, 3000, 10}});
  EXPECT_DOUBLE_EQ(64.0, fe_GetMaxSiteRange(w.ctx));
  struct {
    double range;
    size_t drawn;
  } cases[] = {{0.5, 2}, {1.0, 0}, {0.25, 2}};
  for (const auto &c : cases) EXPECT_EQ(c.drawn, WalkAt(w, c.range).size()) << "range " << c.range;
  // Above the database's largest range nothing is looked at.
  EXPECT_TRUE(WalkAt(w, 128.0).empty());
  ipc_EndRun();
}

// Each drawn port's name goes to the port-name pop-up's list at its icon;
// a new picture starts the list again, so a port no longer drawn is not
// found under its old icon.
TEST(ChartWalkPorts, DrawnPortsNameThePopUpOverTheirIcons)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  DrawnWithPorts(w, {{2000, 1000, 3}, {60000, 30000, 10}});  // icons some 30 pixels apart
  ASSERT_EQ(2u, WalkAt(w, 0.5).size());
  const FeDrawnPorts drawn = w.ctx->drawnPorts;
  const char *names[] = {"P1000", "P1001"};  // nearest first
  for (int32_t i = 0; i < 2; ++i) {
    int32_t found = 0;
    char name[64] = {};
    ASSERT_EQ(QMX_SUCCESS, Ports_PopUPWin_Search(drawn.entry[i].x + 10, drawn.entry[i].y + 10, &found, name));
    EXPECT_EQ(1, found) << i;
    EXPECT_STREQ(names[i], name);
  }
  ASSERT_TRUE(WalkAt(w, 1.0).empty());
  int32_t found = 0;
  char name[64] = {};
  ASSERT_EQ(QMX_SUCCESS, Ports_PopUPWin_Search(drawn.entry[0].x + 10, drawn.entry[0].y + 10, &found, name));
  EXPECT_EQ(0, found);
  ipc_EndRun();
}

// 60 ports all shown: only the 50 closest to the cursor are walked, nearest
// first, whatever order the database lists them in.
TEST(ChartWalkPorts, OnlyTheFiftyClosestPortsCount)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  std::vector<PortSpec> ports;
  for (int32_t k = 60; k >= 1; --k) ports.push_back({700 * k, -400 * k, 12});
  DrawnWithPorts(w, ports);
  const std::vector<int32_t> drawn = WalkAt(w, 4.0);
  ASSERT_EQ(50u, drawn.size());
  SerrindexContext *sx = &w.ctx->sxDraw;
  double last = -1.0;
  std::set<int32_t> distinct;
  for (int32_t code : drawn) {
    int32_t x = 0, y = 0;
    ASSERT_EQ(QMX_SUCCESS, sx_GetPortCoord(sx, code, &x, &y));
    const int32_t k = (x - w.ctx->cursor.x) / 700;
    EXPECT_LE(k, 50) << "a port beyond the 50 closest was drawn";
    const double d = std::hypot(x - w.ctx->cursor.x, y - w.ctx->cursor.y);
    EXPECT_GT(d, last) << "nearest first";
    last = d;
    distinct.insert(code);
  }
  EXPECT_EQ(50u, distinct.size());
  ipc_EndRun();
}

// Between two stages the walk takes one message and ends when it gives an
// event. A zoom key pressed (held, repeating) while the overlays are drawn,
// once land is on the screen, gives the range event with the zoom asked
// for, so the walk ends and the next zoom step is taken at once; its release
// lets the walk go on.
TEST(ChartWalkPorts, AHeldZoomKeyEndsTheWalk)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  FirstPicture(w);
  struct {
    bool release;
    int32_t event;
    int32_t zoomRequest;
  } cases[] = {{false, ME_RANGE, 3}, {true, ME_NONE, 1}};
  for (const auto &c : cases) {
    const char *what = c.release ? "released" : "held";
    ctx->zoomRequest = 1;
    ChartWorld::Key(KC_ZOOM_IN, c.release);
    int32_t event = ME_NONE;
    ASSERT_EQ(QMX_SUCCESS, fe_SUB_DrawSuspend(&event, ctx, 0));
    EXPECT_EQ(c.event, event) << what;
    EXPECT_EQ(c.zoomRequest, ctx->zoomRequest) << what;
  }
  ipc_EndRun();
}
