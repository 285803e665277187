/*
 * Exercises the drawing context: its initial layout, single pixels and runs, the setters, the pen,
 * the clip and the pixel ratio. Each test builds its own TestPicture, works on its gc and then
 * compares context fields, raw words or pixels. Logical y counts upward from the bottom while
 * buffer rows count downward, so many expected rows are height - 1 - y. The pixel ratio lives in
 * globals shared by all contexts, which is why the last test ends by setting it back to 1:1.
 */
#include <gtest/gtest.h>

#include "gui/graphics/tests/gr_test_util.h"

TEST(GrContext, InitSetsLayoutClipAndDefaults)
{
  TestPicture p(7, 3);
  // The pitch counts 32-bit words of two pixels each, so 7 pixels round up to 4 words and 3 rows
  // take 48 bytes.
  EXPECT_EQ(4, p.gc.pitch);
  EXPECT_EQ(3 * 4 * 4, p.gc.bufferBytes);
  EXPECT_EQ(0, p.gc.clipX0);
  EXPECT_EQ(6, p.gc.clipX1);
  EXPECT_EQ(2, p.gc.clipRow1);
  EXPECT_EQ(0xFFFF, p.gc.colour);
  EXPECT_EQ(1, p.gc.penSize);
  EXPECT_EQ(1, p.gc.fontZoomX);
}

TEST(GrContext, OddWidthNeverWritesTheSpareHalfOfTheLastWord)
{
  TestPicture p(7, 2, 0x1234);
  gf_HorLine(&p.gc, 0, 1, 7);
  EXPECT_EQ(0x12341234u, p.words[3]);      // row 0 untouched
  EXPECT_EQ(0x1234FFFFu, p.words[4 + 3]);  // row 1: column 6 drawn, spare half kept
}

TEST(GrContext, DrawingModesCombineColourWithPixel)
{
  struct Case {
    uint8_t mode;
    uint16_t want;
  };
  const Case cases[] = {
      {GR_MODE_COPY, 0x0FF0}, {GR_MODE_AND, 0x0F00}, {GR_MODE_OR, 0xFFF0}, {GR_MODE_XOR, 0xF0F0}, {5, 0xFF00}};
  for (const Case &c : cases) {
    TestPicture p(4, 1, 0xFF00);
    gr_SetColor(&p.gc, 0x0FF0);
    gr_SetGMode(&p.gc, c.mode);
    gf_PutPixel(&p.gc, 1, 0);
    // A run of length -1 covers just its start column, so the run code is held to the same result
    // as the single pixel. Mode 5 leaves the pixel as it was.
    gf_HorLine(&p.gc, 3, 0, -1);
    EXPECT_EQ(c.want, p.at(1, 0)) << int(c.mode);
    EXPECT_EQ(c.want, p.at(3, 0)) << int(c.mode);
    EXPECT_EQ(0xFF00, p.at(0, 0));
  }
}

TEST(GrContext, SpansAndRunsCoverExactlyTheirPixels)
{
  TestPicture p(9, 5);
  gf_HorLine(&p.gc, 1, 0, 6);    // columns 1-6
  gf_HorLine(&p.gc, 5, 1, -4);   // columns 2-5
  gf_VertLine(&p.gc, 8, 1, 2);   // rows 1-2
  gf_VertLine(&p.gc, 0, 4, -2);  // rows 3-4
  EXPECT_EQ((Rows{".######..", "..####..#", "........#", "#........", "#........"}), p.text());
}

TEST(GrContext, SettersReportConflictsAndRefuseBadValues)
{
  TestPicture p(4, 4);
  gr_SetDrawingTool(&p.gc, GR_TOOL_BRUSH);
  // A conflict is only reported; the new mode is stored all the same. The refused values further
  // down leave the old setting in place.
  EXPECT_EQ(GR_XOR_WITH_BRUSH, gr_SetGMode(&p.gc, GR_MODE_XOR));
  EXPECT_EQ(GR_MODE_XOR, p.gc.gMode);
  gr_SetDrawingTool(&p.gc, GR_TOOL_PEN);
  EXPECT_EQ(GR_BRUSH_WITH_XOR, gr_SetDrawingTool(&p.gc, GR_TOOL_BRUSH));
  EXPECT_EQ(GR_TOOL_BRUSH, p.gc.drawingTool);

  gr_SetPixelSize(&p.gc, 3);
  EXPECT_EQ(GR_ERR_PEN_SIZE, gr_SetPixelSize(&p.gc, 0));
  EXPECT_EQ(3, p.gc.penSize);
  EXPECT_EQ(GR_ERR_FONT_SLOT, gr_SetFontType(&p.gc, 70));
  EXPECT_EQ(GR_ERR_DIRECTION, gr_SetPrintingDirection(&p.gc, 360));
  EXPECT_EQ(0u, p.gc.printDirection);
  EXPECT_EQ(GR_ERR_BITMAP_SLOT, gr_SetBmpColorDepth(100, 4));
}

TEST(GrContext, PatternSelectionResetsPhaseAndZoom)
{
  TestPicture p(4, 4);
  gr_SetPatternType(&p.gc, 0);
  gr_SetPatternIndex(&p.gc, 3);
  // A pattern takes 8 bytes, so index 3 starts at byte 24.
  EXPECT_EQ(pattern8x8 + 24, p.gc.pattern);
  gr_SetPatternZoom(&p.gc, 2, 3);
  p.gc.patByte = 5;
  p.gc.patZoomCount = 1;
  gr_SetPatternZoom(&p.gc, 4, 4);
  EXPECT_EQ(5, p.gc.patByte);  // zoom keeps the phase, restarts its counters
  EXPECT_EQ(0, p.gc.patZoomCount);
  gr_SetPatternStatus(&p.gc, 1);
  EXPECT_EQ(0, p.gc.patByte);
}

TEST(GrContext, PenMovesOutsideTheClipAndSaysSo)
{
  TestPicture p(10, 10);
  int32_t pos[2];
  EXPECT_EQ(GR_CLIPPED, gr_SetAbsPenPos(&p.gc, -3, 2));
  EXPECT_EQ(-3, p.gc.penX);
  // Logical y = 2 in a picture of height 10 is row 10 - 1 - 2 = 7.
  EXPECT_EQ(7, p.gc.penRow);
  EXPECT_EQ(QMX_SUCCESS, gr_SetRelPenPos(&p.gc, 4, 1));
  gr_GetLogicPosition(&p.gc, pos);
  EXPECT_EQ(1, pos[0]);
  EXPECT_EQ(3, pos[1]);

  p.gc.isDisplay = 1;
  EXPECT_EQ(GR_ERR_DISPLAY, gr_SetAbsPenPos(&p.gc, 0, 0));
  EXPECT_EQ(1, p.gc.penX);
}

TEST(GrContext, ClipAreaIsKeptInsideTheBuffer)
{
  TestPicture p(30, 20);
  EXPECT_EQ(GR_CLIPPED, gr_SetClipArea(&p.gc, -5, 0, 20, 10));
  EXPECT_EQ(0, p.gc.clipX0);
  EXPECT_EQ(14, p.gc.clipX1);
  EXPECT_EQ(10, p.gc.clipRow0);
  EXPECT_EQ(19, p.gc.clipRow1);
  EXPECT_EQ(QMX_SUCCESS, gr_SetClipArea(&p.gc, 2, 3, 4, 5));
  EXPECT_EQ(12, p.gc.clipRow0);
  EXPECT_EQ(16, p.gc.clipRow1);
}

TEST(GrContext, PixelRatioGivesTypeAndShift)
{
  struct Case {
    uint32_t a, b;
    QMX_Status status;
    int32_t type, shift;
  };
  const Case cases[] = {
      {321, 370, QMX_SUCCESS, 1, 3}, {370, 321, QMX_SUCCESS, 2, 3}, {100, 101, QMX_SUCCESS, 1, 7},
      {1, 2, QMX_SUCCESS, 1, 1},     {5, 5, QMX_SUCCESS, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.status, gr_SetPixelRatio(c.a, c.b));
    EXPECT_EQ(c.type, gPixelType.load()) << c.a << ":" << c.b;
    EXPECT_EQ(c.shift, gPixelRatio.load()) << c.a << ":" << c.b;
  }
  EXPECT_EQ(GR_ERR_RATIO_A, gr_SetPixelRatio(0, 3));
  EXPECT_EQ(GR_ERR_RATIO_B, gr_SetPixelRatio(3, 0));

  gr_SetPixelRatio(321, 370);
  int32_t dx = -9, dy = -9;
  gr_CorrectAspect(&dx, &dy);
  EXPECT_EQ(-9, dx);
  // The results fit v - (v >> 3) with a shift that rounds down: -9 >> 3 is -2, which gives -7,
  // while 9 >> 3 is 1, which gives 8. Type 1 changes dy only.
  EXPECT_EQ(-7, dy);
  dy = 9;
  gr_CorrectAspect(&dx, &dy);
  EXPECT_EQ(8, dy);
  gr_SetPixelRatio(1, 1);
}
