// The ship symbol and its heading vector: picture steps, vector ends
// (against a plain-Python computation), and the XOR erase that gives back
// every pixel of the chart layout window, for every symbol.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <tuple>
#include <vector>

#include "frontend/chartscreen/fe_ship.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "frontend/task/tests/fe_python_oracle.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/routes/rt_route.h"

namespace {

std::vector<uint32_t> Layout()
{
  const GrContext *gc = &ChartAreaGC;
  return std::vector<uint32_t>(gc->pixels, gc->pixels + gc->rows * gc->pitch);
}

TEST(ShipSymbol, PictureStepsOf22AndAHalfDegrees)
{
  for (auto [course, picture] :
       {std::pair{11.2, 0}, {11.3, 1}, {354.0, 0}, {0.0, 0}, {90.0, 4}, {348.7, 15}, {-10.0, 0}, {-12.0, 15}}) {
    EXPECT_EQ(picture, fe_ShipPictureIndex(course)) << course;
  }
}

TEST(ShipSymbol, HeadingVectorEndsAtTheAreaEdge)
{
  const double courses[] = {0.0, 90.0, 180.0, 270.0, 30.0, 135.0, 215.0, 260.0, 300.0};
  std::ostringstream script;
  script << "import math\n"
            "for a in [";
  for (double c : courses) script << c << ",";
  script << "]:\n"
            "  v = 90 - a if a <= 90 else 360 - (a - 90)\n"
            "  x, y = 300, 1023 - 200\n"
            "  if v in (90, 270): ex, ey = x, (0 if v == 90 else 1023)\n"
            "  elif v in (0, 180): ex, ey = (1023 if v == 0 else 0), y\n"
            "  else:\n"
            "    t = math.tan(v * 3.141592654 / 180)\n"
            "    fx = 1023 if (v < 90 or v > 270) else 0\n"
            "    fy = y - (fx - x) * t\n"
            "    if fy < 0 or fy > 1023:\n"
            "      fy = 0 if fy < 0 else 1023\n"
            "      fx = x + (y - fy) / t\n"
            "    ex, ey = int(fx), int(fy)\n"
            "  print(ex, 1023 - ey)\n";
  const auto lines = fe_PythonLines(script.str());
  if (lines.size() != std::size(courses)) GTEST_SKIP() << "no python3";
  for (size_t i = 0; i < std::size(courses); ++i) {
    DrawLineRecord r[5];
    fe_SUB_HeadingVectorLines(courses[i], 300, 200, r);
    int32_t ex = 0, ey = 0;
    std::istringstream(lines[i]) >> ex >> ey;
    EXPECT_EQ(ex, r[0].x + r[0].dx) << courses[i];
    EXPECT_EQ(ey, r[0].y + r[0].dy) << courses[i];
    // The side rays are parallel, one and two pixels away.
    const bool horizontal = r[1].y == r[0].y;
    EXPECT_EQ(horizontal ? 299 : 300, r[1].x) << courses[i];
    EXPECT_EQ(horizontal ? 302 : 300, r[4].x) << courses[i];
  }
  DrawLineRecord r[5];
  fe_SUB_HeadingVectorLines(90.0, 10, 20, r);  // east: horizontal to x 1023
  EXPECT_EQ(1023, r[0].x + r[0].dx);
  EXPECT_EQ(0, r[0].dy);
  fe_SUB_HeadingVectorLines(0.0, 10, 20, r);  // north: vertical to the top row (y grows upwards)
  EXPECT_EQ(1023, r[0].y + r[0].dy);
  EXPECT_EQ(0, r[0].dx);
}

TEST(ShipSymbol, DrawnAndErasedExactlyForEverySymbol)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->fixState = 4;
  ctx->live.cogValid = 1;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 64.0));
  ChartWorld::Requests();
  ASSERT_EQ(18, REDRAW_GetStatus());
  ASSERT_EQ(2, fe_GetShipWord()) << "the overlay walk placed the ship";
  ASSERT_EQ(QMX_SUCCESS, fe_CancelShipCursor(ctx));
  const std::vector<uint32_t> bare = Layout();

  // icon, large display, first course, course after the symbol was drawn
  const std::tuple<uint8_t, uint32_t, double, double> cases[] = {
      {0, 1, 11.2, 200.0},  {0, 2, 215.0, 260.0}, {1, 1, 45.0, 90.0}, {1, 2, 0.0, 10.0},
      {2, 1, 100.0, 300.0}, {3, 1, 11.3, 180.0},  {3, 2, 333.0, 12.0}};
  for (const auto &[icon, size, course, later] : cases) {
    fe_PCONST_SetShipIcon(w.db, icon);
    fe_PCONST_SetOldEyes(w.db, size);
    ctx->live.cog = course;
    ASSERT_EQ(QMX_SUCCESS, fe_PlaceShipCursor(ctx));
    EXPECT_EQ(2, fe_GetShipWord());
    EXPECT_EQ(2, fe_GetHeadingVectorWord());
    EXPECT_NE(bare, Layout()) << "icon " << (int)icon;
    // The course changes while drawn: the erase uses what was drawn.
    ctx->live.cog = later;
    ASSERT_EQ(QMX_SUCCESS, fe_CancelShipCursor(ctx));
    EXPECT_EQ(1, fe_GetShipWord());
    EXPECT_EQ(bare, Layout()) << "icon " << (int)icon << " size " << size;
    // Erasing twice draws nothing the second time.
    ASSERT_EQ(QMX_SUCCESS, fe_CancelShipCursor(ctx));
    EXPECT_EQ(bare, Layout());
  }
  fe_PCONST_SetOldEyes(w.db, 1);

  // Before stage 12 nothing is drawn; an unknown symbol is fatal.
  REDRAW_SetStatus(5);
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceShipCursor(ctx));
  EXPECT_EQ(1, fe_GetShipWord());
  EXPECT_EQ(bare, Layout());
  REDRAW_SetStatus(18);
  fe_PCONST_SetShipIcon(w.db, 4);
  EXPECT_EQ(0x04000012u, fe_PlaceShipCursor(ctx));
  EXPECT_EQ(1, fe_GetShipWord());
  ipc_EndRun();
}

// While a route is planned from the ship (no point yet), the band from the
// ship to the cursor moves with the ship: the erase that goes before a
// cursor move takes all of it away (the band once stayed at the ship's old
// place and left dotted trails across the chart).
TEST(ShipSymbol, ThePlanningBandFromTheShipMovesWithIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->fixState = 4;
  ctx->live.cogValid = 1;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 4.0));
  ChartWorld::Requests();
  ASSERT_EQ(18, REDRAW_GetStatus());
  ASSERT_EQ(FE_ST_PLAN, ctx->status);
  ASSERT_EQ(0, rt_PointCount());
  ASSERT_EQ(QMX_SUCCESS, fe_CancelShipCursor(ctx));
  const std::vector<uint32_t> bare = Layout();

  ctx->routeEditState = 2;
  ctx->cursor.screenX = ctx->ship.screenX - 150;
  ctx->cursor.screenY = ctx->ship.screenY - 60;
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceShipCursor(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRouteEditGraphic(ctx));
  const int32_t x0 = ctx->ship.screenX, y0 = ctx->ship.screenY;
  // A few hundred metres north-east: the ship's pixel moves.
  ctx->ship.x += 700;
  ctx->ship.y += 300;
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateShipCursor(ctx));
  ASSERT_EQ(2, fe_GetShipWord());
  ASSERT_TRUE(ctx->ship.screenX != x0 || ctx->ship.screenY != y0);
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRouteEditGraphic(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_CancelShipCursor(ctx));
  EXPECT_EQ(bare, Layout()) << "nothing of the band is left";
  ipc_EndRun();
}

// A fix that leaves the ship where and as it was drawn changes no pixel
// and asks for no merge of the overlays with the chart; a ship that moves
// does, so the move reaches the screen at the next refresh.
TEST(ShipSymbol, OnlyAShipThatMovesAsksForAMerge)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->fixState = 4;
  ctx->live.cogValid = 1;
  ctx->live.cog = 30.0;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 64.0));
  ChartWorld::Requests();
  ASSERT_EQ(18, REDRAW_GetStatus());
  ASSERT_EQ(QMX_SUCCESS, fe_SUB_UpdShipInNavStatus(ctx, 0));
  ASSERT_EQ(2, fe_GetShipWord());
  const std::vector<uint32_t> drawn = Layout();

  fe_SetMergeRequired(0);
  ASSERT_EQ(QMX_SUCCESS, fe_SUB_UpdShipInNavStatus(ctx, 0));
  EXPECT_EQ(drawn, Layout());
  EXPECT_EQ(0, fe_GetMergeRequired()) << "the same ship again";
  fe_SetMergeRequired(1);
  ASSERT_EQ(QMX_SUCCESS, fe_SUB_UpdShipInNavStatus(ctx, 0));
  EXPECT_EQ(1, fe_GetMergeRequired()) << "a merge asked before stays asked";

  fe_SetMergeRequired(0);
  ctx->live.cog = 120.0;
  ASSERT_EQ(QMX_SUCCESS, fe_SUB_UpdShipInNavStatus(ctx, 0));
  EXPECT_NE(drawn, Layout());
  EXPECT_EQ(1, fe_GetMergeRequired()) << "a new course";

  fe_SetMergeRequired(0);
  const int32_t x0 = ctx->ship.screenX, y0 = ctx->ship.screenY;
  const std::vector<uint32_t> turned = Layout();
  ctx->ship.x += 3000;
  ctx->ship.y += 2000;
  ASSERT_EQ(QMX_SUCCESS, fe_SUB_UpdShipInNavStatus(ctx, 0));
  ASSERT_EQ(2, fe_GetShipWord());
  ASSERT_TRUE(ctx->ship.screenX != x0 || ctx->ship.screenY != y0);
  EXPECT_NE(turned, Layout());
  EXPECT_EQ(1, fe_GetMergeRequired()) << "a new place";
  ipc_EndRun();
}

}  // namespace
