/*
 * Exercises lines in their solid, patterned, brush and wavy forms, along with arcs and arrows. A
 * test usually places the pen, draws, and compares the rows with text in which '#' is 0xFFFF, '.'
 * is 0 and 'o' another value. An unclipped line leaves out its end pixel, so that joined lines do
 * not write the joint twice, and many expected widths follow from that. Pattern tests also depend
 * on the phase kept in the context, which moves on with each pixel drawn or skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gui/graphics/tests/gr_test_util.h"

namespace {

// The columns written on one row.
std::string RowText(const TestPicture &p, int32_t row) { return p.text()[row]; }

}  // namespace

TEST(GrLine, SolidHorizontalLeavesItsEndAndXorTwiceRestores)
{
  TestPicture p(8, 2, 0x1111);
  gr_SetColor(&p.gc, 0xFFFF);
  gr_SetAbsPenPos(&p.gc, 0, 1);
  EXPECT_EQ(QMX_SUCCESS, gr_DrawAbsLine(&p.gc, 5, 1));
  // Columns 0 to 4 are written and column 5, the end, is not, although the pen moves there.
  EXPECT_EQ("#####ooo", RowText(p, 0));
  EXPECT_EQ(5, p.gc.penX);

  TestPicture q(8, 2, 0x1111);
  gr_SetGMode(&q.gc, GR_MODE_XOR);
  for (int i = 0; i < 2; ++i) {
    gr_SetAbsPenPos(&q.gc, 0, 0);
    gr_DrawAbsLine(&q.gc, 7, 0);
  }
  // XOR with the same colour restores a pixel only if both passes write exactly the same ones, so
  // all 16 must be back.
  EXPECT_EQ(16, q.count(0x1111));
}

TEST(GrLine, SlopedLineFollowsBresenhamAndShortLinesWriteTheirStart)
{
  TestPicture p(8, 3);
  gf_DrawSolidLine(&p.gc, 0, 0, 6, 2, 1);
  // Six steps across and two down give runs of 2, 3 and 1 pixels; the end at column 6, row 2 stays
  // empty.
  EXPECT_EQ((Rows{"##......", "..###...", ".....#.."}), p.text());

  for (auto [dx, drow] : {std::pair{1, 1}, {-1, 0}, {0, -1}, {1, -1}}) {
    TestPicture q(5, 5);
    gf_DrawSolidLine(&q.gc, 2, 2, 2 + dx, 2 + drow, 1);
    EXPECT_EQ(1, q.count(0xFFFF));
    EXPECT_EQ(0xFFFF, q.at(2, 2));
  }
}

TEST(GrLine, ClippedDiagonalsWriteTheirBorderAndEndPixels)
{
  TestPicture in(20, 20);
  in.gc.clipX1 = in.gc.clipRow1 = 9;
  EXPECT_EQ(GR_CLIPPED, gf_DrawSolidLine(&in.gc, 5, 5, 15, 15, 1));
  TestPicture out(20, 20);
  out.gc.clipX1 = out.gc.clipRow1 = 9;
  // The same diagonal walked inward: the border pixel 9, where it enters, is left out, but the end
  // pixel 5 is written, unlike on an unclipped line.
  EXPECT_EQ(GR_CLIPPED, gf_DrawSolidLine(&out.gc, 15, 15, 5, 5, 1));
  for (int32_t i = 0; i < 20; ++i) {
    EXPECT_EQ(i >= 5 && i <= 9 ? 0xFFFF : 0, in.at(i, i)) << i;   // up to and including the border
    EXPECT_EQ(i >= 5 && i <= 8 ? 0xFFFF : 0, out.at(i, i)) << i;  // clipped start skipped
  }
  EXPECT_EQ(5, in.count(0xFFFF));
  EXPECT_EQ(4, out.count(0xFFFF));

  // Both ends outside: only the part inside is drawn.
  TestPicture cross(12, 5);
  gr_SetClipArea(&cross.gc, 3, 0, 5, 5);
  // The clip spans columns 3 to 7. The line crosses all of it, so neither end is left out.
  EXPECT_EQ(GR_CLIPPED, gf_DrawSolidLine(&cross.gc, -4, 2, 20, 2, 1));
  EXPECT_EQ("...#####....", RowText(cross, 2));
  // Columns 0 and 1 both lie left of the clip, so this line adds nothing.
  EXPECT_EQ(GR_CLIPPED, gf_DrawSolidLine(&cross.gc, 0, 0, 1, 30, 1));  // beyond one edge
}

TEST(GrLine, LinePatternPhaseDrivesWhichPixelsAreWritten)
{
  TestPicture p(12, 1);
  gr_SetPatternType(&p.gc, 0);
  gr_SetPatternIndex(&p.gc, 1);  // 0xAA: after a reset the first pixel reads bit 1
  gr_SetPatternStatus(&p.gc, 1);
  gr_SetAbsPenPos(&p.gc, 0, 0);
  gr_DrawAbsLine(&p.gc, 11, 0);
  EXPECT_EQ("#.#.#.#.#.#.", RowText(p, 0));

  gr_SetPatternZoom(&p.gc, 2, 1);
  gr_ResetPattern(&p.gc);
  TestPicture z(12, 1);
  // The fields are set directly instead of through the setters, so no reset takes place and the
  // phase keeps its initial value. The row therefore opens with a single blank, and after it each
  // pattern bit lasts two columns.
  z.gc.patternStatus = p.gc.patternStatus;
  z.gc.patternType = 0;
  z.gc.patternIndex = 1;
  z.gc.pattern = p.gc.pattern;
  z.gc.patZoomX = 2;
  gf_DrawPttrnLine(&z.gc, 0, 0, 11, 0, 1);
  EXPECT_EQ(".##..##..##.", RowText(z, 0));

  TestPicture s(4, 4);
  gr_SetPatternType(&s.gc, 0);
  gr_SetPatternIndex(&s.gc, 7);  // 0x80 then zeros
  gr_SetPatternStatus(&s.gc, 1);
  // After the reset the first read is bit 1, so six calls use up bits 1 to 6 of 0x80, all clear.
  // The seventh reaches bit 7 and draws. Skipped pixels still return success.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(QMX_SUCCESS, gr_SetPixel(&s.gc, 1, 1));
  EXPECT_EQ(0, s.count(0xFFFF));
  gr_SetPixel(&s.gc, 1, 1);
  EXPECT_EQ(1, s.count(0xFFFF));
}

TEST(GrLine, BrushDrawsSquaresAlongTheLine)
{
  TestPicture p(30, 20);
  gr_SetDrawingTool(&p.gc, GR_TOOL_BRUSH);
  gr_SetPixelSize(&p.gc, 3);
  p.gc.penX = 10;
  p.gc.penRow = 10;
  EXPECT_EQ(QMX_SUCCESS, gf_DrawAbsLine(&p.gc, 20, 10));
  for (int32_t r = 0; r < 20; ++r)
    for (int32_t x = 0; x < 30; ++x)
      EXPECT_EQ(r >= 8 && r <= 12 && x >= 8 && x <= 21 ? 0xFFFF : 0, p.at(x, r)) << x << "," << r;
  EXPECT_EQ(20, p.gc.penX);

  // A diagonal brush line leaves no gaps: every row of its band is solid.
  TestPicture d(20, 20);
  gr_SetDrawingTool(&d.gc, GR_TOOL_BRUSH);
  gr_SetPixelSize(&d.gc, 2);
  d.gc.penX = d.gc.penRow = 3;
  gf_DrawAbsLine(&d.gc, 10, 10);
  for (int32_t r = 2; r <= 10; ++r) {
    std::string row = RowText(d, r);
    size_t a = row.find('#'), b = row.rfind('#');
    // The part between the first and last drawn pixel must consist of '#' alone.
    EXPECT_EQ(std::string(b - a + 1, '#'), row.substr(a, b - a + 1)) << r;
  }

  TestPicture dot(5, 5);
  gr_SetDrawingTool(&dot.gc, GR_TOOL_BRUSH);
  gr_SetPixelSize(&dot.gc, 2);
  // Size 2 reaches 1 pixel to each side. Around the lower left corner only 2 by 2 of the 3 by 3
  // square lie inside.
  gr_SetPixel(&dot.gc, 0, 0);  // the square is cut at the picture's edge
  EXPECT_EQ((Rows{".....", ".....", ".....", "##...", "##..."}), dot.text());
}

TEST(GrLine, SmartLineIgnoresPenAndRunsFromStartToEnd)
{
  TestPicture p(12, 3);
  p.gc.penX = 7;
  // The line runs from column 10 down to 0 and leaves out 0, its end, hence columns 1 to 10. The
  // pen is neither used nor moved.
  EXPECT_EQ(QMX_SUCCESS, gr_SmartDrawLine(&p.gc, 1, 10, 1, 0, 1));
  EXPECT_EQ(".##########.", RowText(p, 1));
  EXPECT_EQ(7, p.gc.penX);
  EXPECT_EQ(GR_CLIPPED, gr_SmartDrawLine(&p.gc, 1, -5, 0, -1, 2));

  TestPicture c(10, 10);
  gr_SetClipArea(&c.gc, 2, 2, 6, 6);
  // The diagonal, cut to the clip (lines 2-7), walked from its upper end;
  // the last pixel of the walk is left out.
  gr_SmartDrawLine(&c.gc, 1, -10, -10, 20, 20);
  // The walk starts at 7 and stops before 2, which leaves the five pixels 3 to 7.
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(i >= 3 && i <= 7 ? 0xFFFF : 0, c.atXY(i, i)) << i;
  EXPECT_EQ(5, c.count(0xFFFF));
}

TEST(GrLine, WavyLineWavesTwoPixelsAroundItsAxis)
{
  TestPicture p(48, 11);
  gr_SetPatternType(&p.gc, 0);
  // Index 15 with pattern type 0 selects the wavy line.
  gr_SetPatternIndex(&p.gc, 15);
  gr_SetPatternStatus(&p.gc, 1);
  p.gc.penX = 4;
  p.gc.penRow = 5;
  EXPECT_EQ(QMX_SUCCESS, gf_DrawAbsLine(&p.gc, 40, 5));
  std::set<int32_t> rows;
  for (int32_t r = 0; r < 11; ++r)
    if (RowText(p, r).find('#') != std::string::npos) rows.insert(r);
  EXPECT_EQ((std::set<int32_t>{3, 4, 5, 6, 7}), rows);
  EXPECT_EQ(1, p.gc.patternStatus);
  // Crests alternate sides every 4 pixels: period 8.
  const std::string top = RowText(p, 3), bottom = RowText(p, 7);
  // The line starts at column 4, so the crests fall on columns 6, 10 and 14: above, below, then
  // above the axis.
  EXPECT_EQ('#', top[6]);
  EXPECT_EQ('#', bottom[10]);
  EXPECT_EQ('#', top[14]);
}

TEST(GrArc, QuarterArcRunsThroughFiftyOnePointsAndEndsOnTop)
{
  gr_SetPixelRatio(1, 1);
  TestPicture p(30, 30);
  p.gc.penX = 15;
  p.gc.penRow = 15;
  EXPECT_EQ(QMX_SUCCESS, gr_DrawArc(&p.gc, 0, 0, 0.0, M_PI / 2, 10));
  // The pen ends on the arc's last point, 10 rows above the centre, not back at the centre.
  EXPECT_EQ(15, p.gc.penX);
  EXPECT_EQ(5, p.gc.penRow);
  EXPECT_EQ(0xFFFF, p.at(25, 15));
  EXPECT_EQ(0xFFFF, p.at(15, 5));
  for (int32_t r = 0; r < 30; ++r)
    for (int32_t x = 0; x < 30; ++x)
      if (p.at(x, r)) {
        double d = std::hypot(x - 15, r - 15);
        EXPECT_NEAR(10.0, d, 1.0) << x << "," << r;
        // Angles grow counter-clockwise from the right, so a quarter turn stays in the upper right
        // part.
        EXPECT_TRUE(x >= 15 && r <= 15) << x << "," << r;
      }

  TestPicture full(30, 30);
  full.gc.penX = full.gc.penRow = 15;
  // A full turn is therefore not a way to draw a circle; only the start pixel appears.
  gr_DrawArc(&full.gc, 0, 0, 0.0, 2 * M_PI, 10);  // end wraps to just after the start
  EXPECT_EQ(1, full.count(0xFFFF));
  EXPECT_EQ(0xFFFF, full.at(25, 15));
}

TEST(GrArrow, ArgumentsAreCheckedBeforeDrawing)
{
  TestPicture p(20, 20);
  gr_SetAbsPenPos(&p.gc, 2, 2);
  ArrowShape a = {5, 2, 5, 4, 0};  // shaft of 3, head of 5
  EXPECT_EQ(GR_ERR_ARROW_LENGTH, gr_DrawArrow(&p.gc, &a));
  a = {12, 2, 3, 1, 0};
  EXPECT_EQ(GR_ERR_ARROW_WIDTH, gr_DrawArrow(&p.gc, &a));
  a = {12, 2, 3, 4, 3};
  EXPECT_EQ(GR_ERR_ARROW_STYLE, gr_DrawArrow(&p.gc, &a));
  a = {12, 2, 1, 4, 0};
  EXPECT_EQ(GR_ERR_ARROW_LENGTH, gr_DrawArrow(&p.gc, &a));
  // No pixel may be set after the four refusals, which shows that each check comes before the
  // first write.
  EXPECT_EQ(0, p.count(0xFFFF));
}

TEST(GrArrow, OpenAndFilledHeadsPointAtTheEnd)
{
  TestPicture open(16, 9);
  gr_SetAbsPenPos(&open.gc, 1, 4);
  ArrowShape a = {13, 4, 5, 6, 0};
  EXPECT_EQ(QMX_SUCCESS, gr_DrawArrow(&open.gc, &a));
  // The shaft starts at the pen, column 1, and 13 pixels bring the tip to column 13. The open head
  // spreads back to column 9 as two strokes.
  EXPECT_EQ((Rows{"................", ".........#......", "..........#.....", "...........##...", ".#############..",
                  "...........##...", "..........#.....", ".........#......", "................"}),
            open.text());

  TestPicture filled(16, 9);
  gr_SetAbsPenPos(&filled.gc, 1, 4);
  // The shape is otherwise unchanged, so the filled head has the same outline and only the space
  // between its strokes is new.
  a.style = 1;
  EXPECT_EQ(QMX_SUCCESS, gr_DrawArrow(&filled.gc, &a));
  EXPECT_EQ((Rows{"................", ".........#......", ".........##.....", ".........###....", ".#############..",
                  ".........###....", ".........##.....", ".........#......", "................"}),
            filled.text());
}

TEST(GrLine, DisplayContextIsRefused)
{
  TestPicture p(4, 4);
  // The flag is set by hand on an ordinary picture, so a call that drew in spite of it would show
  // in the final count.
  p.gc.isDisplay = 1;
  ArrowShape a = {3, 3, 2, 2, 0};
  EXPECT_EQ(GR_ERR_DISPLAY, gr_SetPixel(&p.gc, 1, 1));
  EXPECT_EQ(GR_ERR_DISPLAY, gr_DrawAbsLine(&p.gc, 3, 3));
  EXPECT_EQ(GR_ERR_DISPLAY, gr_DrawRelLine(&p.gc, 3, 3));
  EXPECT_EQ(GR_ERR_DISPLAY, gr_SmartDrawLine(&p.gc, 1, 0, 0, 3, 3));
  EXPECT_EQ(GR_ERR_DISPLAY, gr_DrawArc(&p.gc, 0, 0, 0, 1, 2));
  EXPECT_EQ(GR_ERR_DISPLAY, gr_DrawArrow(&p.gc, &a));
  EXPECT_EQ(0, p.count(0xFFFF));
}
