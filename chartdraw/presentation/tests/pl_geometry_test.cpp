// Chart-area geometry and drawing utilities: large-symbol scaling, the
// chart-area size with its rotation, rotation of points and polylines, the
// drawing attributes, polyline buffers and contour depths between units.
#include <gtest/gtest.h>

#include <vector>

#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/plu_utils.h"

namespace {

// Sets up a 512 by 512 chart area with room to grow to 1024 by 1024, binds the presentation to it,
// and checks scaling, resizing, rotation and line drawing on it. Each test starts from a zeroed
// picture in normal symbol mode, so pixels that are not zero are the ones it drew. The contour
// depth test needs no chart area and runs without the fixture.
struct ChartAreaFixture : ::testing::Test {
  // Two 16-bit pixels share a word, so this holds 1024 by 1024 pixels and the large size needs no
  // new memory.
  std::vector<uint32_t> pixels = std::vector<uint32_t>(1024 * 512);
  std::vector<uint32_t> mask = std::vector<uint32_t>(1024 * 32);
  GrContext gc{};
  RotContext rot{};
  PolyFillContext *pf = new PolyFillContext;
  PlChartArea area{};

  void SetUp() override
  {
    gr_InitGC(&gc, 512, 512, pixels.data());
    gr_ResetRotationContext(&rot);
    area = {&gc, 512, 512};
    // Must come before the sizing call below, which reaches the area through this pointer.
    plChartLayoutWin = &area;
    PlReOeData d = {&rot, pf, mask.data(), 512, 512, 1024, 1024, PL_LARGE_SYMBOLS_OFF, 2};
    plt_initPlReOeData(&d);
    plt_setChartAreaDim(PL_LARGE_SYMBOLS_OFF, 1);
  }
  void TearDown() override
  {
    // The pointer is global and would otherwise outlive the area it points to.
    plChartLayoutWin = nullptr;
    delete pf;
  }
  // Counts over the context's current size, so a resize changes the range searched.
  int Lit() const
  {
    int n = 0;
    for (int32_t r = 0; r < gc.height; ++r)
      for (int32_t c = 0; c < gc.width; ++c) n += gf_GetPixel(&gc, c, r) != 0;
    return n;
  }
};

TEST_F(ChartAreaFixture, LargeSymbolScalingDoublesAndHalvesOnlyInLargeMode)
{
  GrPoint p = {-3, 7};
  plt_OldEyesPointOnChartArea(&p);
  plt_ReverseOldEyesPointOnChartArea(&p);
  EXPECT_EQ(-3, p.x);
  EXPECT_EQ(7, p.y);
  plt_SetOldEyes(PL_LARGE_SYMBOLS_ON);
  EXPECT_EQ(PL_LARGE_SYMBOLS_ON, plt_GetOldEyes());
  // Halving drops the odd unit, so doubling does not restore it: -3 becomes -1 and then -2.
  plt_ReverseOldEyesPointOnChartArea(&p);
  EXPECT_EQ(-1, p.x);  // toward zero
  EXPECT_EQ(3, p.y);
  plt_OldEyesPointOnChartArea(&p);
  EXPECT_EQ(-2, p.x);
  int32_t line[4] = {1, 2, -5, 6};
  // The count is in points, so 2 covers all four values.
  plt_OldEyesVectorialData(line, 2);
  EXPECT_EQ((std::vector<int32_t>{2, 4, -10, 12}), std::vector<int32_t>(line, line + 4));
}

TEST_F(ChartAreaFixture, ChartAreaSizeMovesTheRotationWithIt)
{
  rot.dstOrgX = -3;
  rot.dstOrgY = 10;
  // The last argument 0 leaves the graphics context alone; the area and the rotation still take
  // the new size.
  plt_setChartAreaDim(PL_LARGE_SYMBOLS_ON, 0);
  EXPECT_EQ(-6, rot.dstOrgX);
  EXPECT_EQ(20, rot.dstOrgY);
  EXPECT_EQ(512, rot.centreX);
  EXPECT_EQ(1023, rot.areaW1);
  EXPECT_EQ(1024, area.width);
  EXPECT_EQ(512, gc.width);  // the context changes only when initialised
  // An odd negative origin shows the rounding on the way back: -3 halves to -1, where rounding
  // down would give -2.
  rot.dstOrgX = -3;
  plt_setChartAreaDim(PL_LARGE_SYMBOLS_OFF, 0);
  EXPECT_EQ(-1, rot.dstOrgX);
  EXPECT_EQ(10, rot.dstOrgY);
  EXPECT_EQ(256, rot.centreY);
  // With 1 as the last argument the context and the fill mask follow to 1024 as well.
  plt_setChartAreaDim(PL_LARGE_SYMBOLS_ON, 1);
  EXPECT_EQ(1024, gc.width);
  EXPECT_EQ(1024, pf->maskHeight);
}

TEST_F(ChartAreaFixture, RotationBelowOneDegreeLeavesPolylinesAlone)
{
  gr_SetRotationAngle(&rot, 0.5);
  int32_t line[4] = {356, 256, 100, 100};
  pl_RotateVectorialData(&rot, line, 2, 1);
  EXPECT_EQ((std::vector<int32_t>{356, 256, 100, 100}), std::vector<int32_t>(line, line + 4));

  gr_SetRotationAngle(&rot, 90.0);
  // The point lies 100 to the right of the centre (256, 256), so the quarter turn puts it 100
  // above, at (256, 356).
  pl_RotateVectorialData(&rot, line, 2, 1);
  EXPECT_EQ(256, line[0]);  // a quarter turn about the middle, counter-clockwise
  EXPECT_EQ(356, line[1]);
  GrPoint back, p = {line[0], line[1]};
  // Direction 0 undoes the turn made with direction 1.
  pl_RotatePointOnChartArea(&p, 0, &back);
  EXPECT_EQ(356, back.x);
  EXPECT_EQ(256, back.y);
}

TEST_F(ChartAreaFixture, LargeModeRotatesAtTheNormalSizeAndThenDoubles)
{
  plt_SetOldEyes(PL_LARGE_SYMBOLS_ON);
  plt_setChartAreaDim(PL_LARGE_SYMBOLS_ON, 1);
  gr_SetRotationAngle(&rot, 90.0);
  GrPoint p = {356, 256}, out;
  // The turn is made about the normal centre 256, giving (256, 356), and only then doubled to
  // (512, 712). Turning about the large centre 512 would land elsewhere.
  pl_ManagePointOnChartArea(&p, 1, &out, 1);
  EXPECT_EQ(512, out.x);
  EXPECT_EQ(712, out.y);
  EXPECT_EQ(512, rot.centreX);  // the large size is back
  int32_t line[2] = {356, 256};
  pl_ManageVectorialData(&rot, line, 1, 1);
  EXPECT_EQ(512, line[0]);
  EXPECT_EQ(712, line[1]);
  plt_SetOldEyes(PL_LARGE_SYMBOLS_OFF);
}

TEST_F(ChartAreaFixture, DrawingAttributesAndLineBuffers)
{
  plu_PrepareWLForDrawing(&gc, 0, 2, 0xF800, 0, 99);
  EXPECT_EQ(GR_TOOL_BRUSH, gc.drawingTool);
  EXPECT_EQ(0, gc.patternStatus);
  plu_PrepareWLForDrawing(&gc, 0, 1, 0xF800, 0, 4);
  EXPECT_EQ(GR_TOOL_PEN, gc.drawingTool);
  EXPECT_EQ(1, gc.patternStatus);
  EXPECT_EQ(4, gc.patternIndex);
  plu_PrepareWLForDrawing(&gc, 0, 1, 0xF800, 0, 0);
  EXPECT_EQ(0, gc.patternStatus);

  // Two coordinate words make a single point, which is no line, so nothing may be lit.
  const int32_t one[] = {2, 10, 10};
  EXPECT_EQ(QMX_SUCCESS, plu_DrawLineBuffer(one, nullptr));
  EXPECT_EQ(0, Lit());
  const int32_t two[] = {6, 10, 10, 100, 10, 100, 60};
  // The rectangle encloses the polyline and lies within the picture, which leads to the unclipped
  // way of drawing.
  const PluRect inside = {10, 10, 100, 60};
  EXPECT_EQ(QMX_SUCCESS, plu_DrawLineBuffer(two, &inside));
  // The two legs cover 91 and 51 pixels and share the corner, 141 in all; the bound leaves a
  // little room.
  EXPECT_GE(Lit(), 138);
  EXPECT_EQ(0xF800, gf_GetPixel(&gc, 50, gr_RowOf(&gc, 10)));
  // A dashed line through the pen: fewer pixels than the solid one.
  std::fill(pixels.begin(), pixels.end(), 0);
  plu_PrepareWLForDrawing(&gc, 0, 1, 0x001F, 0, 4);
  const int32_t dashed[] = {4, 10, 200, 300, 200};
  EXPECT_FALSE(qmx_IsFatal(plu_DrawLineBuffer(dashed, nullptr)));
  EXPECT_GT(Lit(), 50);
  // A solid line from 10 to 300 would light 291 pixels, so staying under 280 proves there are
  // gaps.
  EXPECT_LT(Lit(), 280);
  EXPECT_EQ(0, gc.patternStatus);  // switched off at the end
  plu_ResetWL(&gc);
  EXPECT_EQ(GR_MODE_XOR, gc.gMode);
}

TEST(ContourDepths, StepsMapAcrossUnits)
{
  struct Case {
    int32_t value, to, from, expected;
  };
  // The same number names different units on the two sides: in {60, 2, 2, 20} the source 2 is feet
  // and the target 2 is metres.
  const Case cases[] = {
      {10, 3, 1, 30},  // 10 m = 30 ft
      {5, 2, 3, 10},   // 5 fathoms = 10 m
      {5, 3, 1, 18},  {2, 4, 1, 1}, {60, 2, 2, 20},
      {20, 4, 1, 10}, {5, 2, 9, 5},  // an unknown source unit reads the metre row
      {18, 7, 2, 18},                // an unknown target unit keeps the value
      {7, 3, 1, 23},                 // not a step: converted by the unit factors
  };
  for (const Case &c : cases) {
    // The conversion overwrites its argument, so a copy keeps the case's value for the failure
    // message.
    int32_t v = c.value;
    EXPECT_EQ(QMX_SUCCESS, pl_ConvertDepthValue(&v, c.to, c.from));
    EXPECT_EQ(c.expected, v) << c.value << " " << c.from << "->" << c.to;
  }
}

}  // namespace
