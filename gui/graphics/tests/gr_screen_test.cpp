/*
 * Compares screen copies, frame-buffer copies and rotations with results worked out one pixel at a
 * time. Most tests build small pictures, run one operation and then check the pixels outside the
 * target area as well as those inside it. Two ways of counting lines meet here: at() and
 * gf_PutPixelColour() count rows from the top, while atXY() and gr_CopyScreen() count them from
 * the bottom, so many expectations convert with height - 1 - y. The frame buffer given to
 * Smartcpy_SetFrameBuffer() is state shared between tests, so a test that sets one takes it away
 * again at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <sys/mman.h>
#include <unistd.h>

#include "gui/graphics/tests/gr_test_util.h"
#include "kernel/utilities/smartcpy.h"

namespace {

// Random content makes a pixel that lands in the wrong place show up, as neighbours almost surely
// differ. The fixed seed gives the same picture on every run, so a failure can be repeated.
void FillRandom(TestPicture &p, unsigned seed)
{
  std::mt19937 rng(seed);
  for (uint32_t &w : p.words) w = rng();
}

// The expected result for one pixel: p is what the destination held, c what the source brings.
// GR_MODE_COPY takes the default branch, where p plays no part.
uint16_t Combine(uint8_t mode, uint16_t p, uint16_t c)
{
  switch (mode) {
  case GR_MODE_AND: return p & c;
  case GR_MODE_OR: return p | c;
  case GR_MODE_XOR: return p ^ c;
  default: return c;
  }
}

}  // namespace

TEST(GrCopyScreen, WordWiseCopyMatchesPixelByPixelInEveryModeAndAlignment)
{
  const uint8_t modes[] = {GR_MODE_COPY, GR_MODE_AND, GR_MODE_OR, GR_MODE_XOR};
  for (uint8_t mode : modes) {
    // Two pixels share a 32-bit word, so an even and an odd start on each side give all four
    // pairings of source and destination halves. Widths 1 and 2 may hold no whole word; 7 and 8
    // end on different halves for the same start.
    for (int32_t sx : {2, 3}) {
      for (int32_t dx : {4, 5}) {
        for (int32_t w : {1, 2, 7, 8}) {
          TestPicture src(21, 9), dst(19, 11);
          FillRandom(src, 1 + sx + w);
          FillRandom(dst, 7 + dx);
          TestPicture before = dst;
          // The copied context still points at the words of dst. Without this line, before would
          // show the picture after the copy and the comparison would prove nothing.
          before.gc.pixels = before.words.data();
          gr_SetGMode(&dst.gc, mode);
          ASSERT_EQ(QMX_SUCCESS, gr_CopyScreen(&src.gc, sx, 1, w, 5, &dst.gc, dx, 2));
          for (int32_t y = 0; y < 11; ++y)
            for (int32_t x = 0; x < 19; ++x) {
              bool inside = x >= dx && x < dx + w && y >= 2 && y < 7;
              uint16_t want =
                  inside ? Combine(mode, before.atXY(x, y), src.atXY(x - dx + sx, y - 2 + 1)) : before.atXY(x, y);
              ASSERT_EQ(want, dst.atXY(x, y))
                  << "mode " << int(mode) << " sx " << sx << " dx " << dx << " w " << w << " at " << x << "," << y;
            }
        }
      }
    }
  }
}

TEST(GrCopyScreen, WideCopiesMoveWholeWordsAndKeepTheEdgesInEveryAlignment)
{
  for (int32_t sx : {2, 3}) {
    for (int32_t dx : {4, 5}) {
      // Wide enough for a run of whole words between the edges: from column 2, 30 pixels are
      // exactly 15 words, while from column 3 the same width has half a word at each end.
      for (int32_t w : {30, 31}) {
        TestPicture src(41, 6), dst(43, 6);
        FillRandom(src, 3 + sx + w);
        FillRandom(dst, 9 + dx);
        TestPicture before = dst;
        before.gc.pixels = before.words.data();
        ASSERT_EQ(QMX_SUCCESS, gr_CopyScreen(&src.gc, sx, 1, w, 4, &dst.gc, dx, 1));
        for (int32_t y = 0; y < 6; ++y)
          for (int32_t x = 0; x < 43; ++x) {
            bool inside = x >= dx && x < dx + w && y >= 1 && y < 5;
            ASSERT_EQ(inside ? src.atXY(x - dx + sx, y) : before.atXY(x, y), dst.atXY(x, y))
                << "sx " << sx << " dx " << dx << " w " << w << " at " << x << "," << y;
          }
      }
    }
  }
}

TEST(GrCopyScreen, RectangleIsCutByBothClips)
{
  TestPicture src(10, 4), dst(10, 4);
  for (int32_t x = 0; x < 10; ++x) gf_PutPixelColour(&src.gc, x, 3, static_cast<uint16_t>(x + 1));
  gr_SetClipArea(&dst.gc, 5, 0, 5, 4);
  // Starts 3 columns left of the destination clip: source columns 3.. land
  // from column 5 on.
  EXPECT_EQ(GR_CLIPPED, gr_CopyScreen(&src.gc, 0, 0, 6, 1, &dst.gc, 2, 0));
  // Unclipped, the copy would cover columns 2 to 7; the clip leaves 5 to 7. Column 5 must show
  // source column 3, which has colour 4: 5 - 2 + 1.
  for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(x >= 5 && x < 8 ? x - 2 + 1 : 0, dst.atXY(x, 0)) << x;

  // Wholly above the destination clip: nothing copied.
  gr_SetClipArea(&dst.gc, 0, 0, 10, 2);
  TestPicture empty(10, 4);
  EXPECT_EQ(GR_CLIPPED, gr_CopyScreen(&src.gc, 0, 0, 3, 1, &empty.gc, 0, 4));
  EXPECT_EQ(40, empty.count(0));

  // A display context is refused as the source of a copy.
  src.gc.isDisplay = 1;
  EXPECT_EQ(GR_ERR_DISPLAY, gr_CopyScreen(&src.gc, 0, 0, 3, 1, &dst.gc, 0, 0));
}

TEST(GrCopyScreen, DisplayTargetGoesToTheFrameBuffer)
{
  // The filler 0x5555 is not among the source colours, so any pixel written outside the rectangle
  // is noticed.
  std::vector<uint16_t> fb(8 * 6, 0x5555);
  Smartcpy_SetFrameBuffer(fb.data(), 8, 6, 16);
  TestPicture src(5, 4), screen(8, 6);
  gr_SetVideoGraphMode(&screen.gc);
  gr_SetGMode(&screen.gc, GR_MODE_XOR);  // plays no part for the display
  // Writing to row 3 - y puts the colour on logical line y; its high byte then names the line and
  // its low byte the column.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) gf_PutPixelColour(&src.gc, x, 3 - y, static_cast<uint16_t>(0x100 * y + x));
  // Source columns 1-3 of lines 1-2 to the display's logical (2, 3).
  EXPECT_EQ(QMX_SUCCESS, gr_CopyScreen(&src.gc, 1, 1, 3, 2, &screen.gc, 2, 3));
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t x = 0; x < 8; ++x) {
      int32_t y = 5 - row;
      bool inside = x >= 2 && x <= 4 && y >= 3 && y <= 4;
      uint16_t want = inside ? static_cast<uint16_t>(0x100 * (y - 2) + (x - 1)) : 0x5555;
      EXPECT_EQ(want, fb[row * 8 + x]) << x << "," << row;
    }
  EXPECT_EQ(8 * 6, screen.count(0));  // its own buffer plays no part
  gr_ResetVideoGraphMode(&screen.gc);
  EXPECT_EQ(0u, screen.gc.isDisplay);
  // The vector dies with this test, so the shared setting must not go on pointing at it.
  Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
}

TEST(Smartcpy, CopyKeepsInsideTheFrameBuffer)
{
  // The 4 pixels past the 4 x 3 frame are guards: the second row of the copy would land there if
  // rows were not cut at the bottom.
  std::vector<uint16_t> fb(4 * 3 + 4, 0);
  Smartcpy_SetFrameBuffer(fb.data(), 4, 3, 16);
  uint16_t src[2 * 6];
  for (int i = 0; i < 12; ++i) src[i] = static_cast<uint16_t>(i + 1);
  // The first four numbers are the source corners, both inclusive, and 12 is the source row length
  // in bytes, 6 pixels of 2 bytes. Of the first row only the pixels 1 and 2 fit, in columns 2 and
  // 3.
  SmartcpyArea a = {0, 0, 5, 1, 12, src, 2, 2};  // 6 wide, 2 rows, from (2, 2)
  _Smartcpy_Copy(&a);
  EXPECT_EQ((std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}), fb);

  // Rows of the device may be longer than the visible width.
  std::vector<uint16_t> wide(6 * 3, 0);
  // The last argument is the row length in bytes: 12 bytes are 6 pixels, of which 4 are visible.
  // Rows 1 and 2 thus start at indexes 6 and 12, where the expected 2, 3 and 8, 9 stand.
  Smartcpy_SetFrameBuffer(wide.data(), 4, 3, 16, 12);
  SmartcpyArea b = {1, 0, 2, 1, 12, src, 0, 1};
  _Smartcpy_Copy(&b);
  EXPECT_EQ((std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 8, 9, 0, 0, 0, 0}), wide);
  Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
  _Smartcpy_Copy(&a);  // nothing mapped: nothing written
}

TEST(GrRotation, AngleIsNormalisedIntoQuadrantAndResidual)
{
  struct Case {
    double in, stored;
    int32_t quadrant;
    double residual;
  };
  // The stored angle lies above -180 and up to 180 degrees. Quadrants 1, 2, 3 and 4 stand for
  // turns of 0, 90, 180 and -90 degrees, and the residual is what remains: 170 is 180 - 10.
  // Halfway cases go to the higher turn, so 45 becomes 90 - 45, and -135 becomes -90 - 45.
  const Case cases[] = {{370, 10, 1, 10},   {-190, 170, 3, -10},  {180, 180, 3, 0}, {45, 45, 2, -45},
                        {-45, -45, 1, -45}, {-135, -135, 4, -45}, {720, 0, 1, 0}};
  RotContext rot;
  gr_ResetRotationContext(&rot);
  for (const Case &c : cases) {
    gr_SetRotationAngle(&rot, c.in);
    // The context keeps radians; the factor turns them back into degrees.
    EXPECT_NEAR(c.stored, rot.angle * 57.29577951, 1e-6) << c.in;
    EXPECT_EQ(c.quadrant, rot.quadrant) << c.in;
    EXPECT_NEAR(c.residual, rot.residual * 57.29577951, 1e-6) << c.in;
  }
  gr_SetRotationAreaDestOrg(&rot, 5, 6);
  // Setting an angle leaves the destination origin alone, whereas the step below, which brings 30
  // degrees back to 0, leaves it at (0, 0).
  gr_SetRotationAngle(&rot, 30);
  EXPECT_EQ(5, rot.dstOrgX);
  gr_StepRotationAngle(&rot, -30);
  EXPECT_EQ(0, rot.dstOrgX);
  EXPECT_EQ(0, rot.dstOrgY);
}

TEST(GrRotation, PointsTurnAndTurnBack)
{
  RotContext rot;
  gr_ResetRotationContext(&rot);
  gr_SetCenterOfRotation(&rot, 40, 30);
  for (double a = -179; a <= 180; a += 17) {
    gr_SetRotationAngle(&rot, a);
    // A shift by this origin in only one of the two directions would exceed the one pixel allowed
    // below for rounding to whole coordinates.
    gr_SetRotationAreaDestOrg(&rot, 3, -2);
    for (int32_t x : {-50, 0, 7, 93})
      for (int32_t y : {-20, 0, 11, 64}) {
        int32_t rx, ry, bx, by;
        gr_RotatePointFromCenter(&rot, x, y, &rx, &ry);
        gr_PutStraightPointToCenter(&rot, rx, ry, &bx, &by);
        EXPECT_LE(std::abs(bx - x), 1) << a << " " << x << "," << y;
        EXPECT_LE(std::abs(by - y), 1) << a << " " << x << "," << y;
      }
  }
  gr_SetRotationAngle(&rot, 90);
  int32_t rx, ry;
  // The centre (40, 30) and the origin (3, -2) are still set, yet (10, 0) becomes exactly (0, 10):
  // this call turns about (0, 0).
  gr_RotatePoint(&rot, 10, 0, &rx, &ry);  // a positive angle turns counter-clockwise
  EXPECT_EQ(0, rx);
  EXPECT_EQ(10, ry);
}

TEST(GrRotation, ZeroTurnShiftsByTheDestinationOrigin)
{
  TestPicture src(6, 5), dst(6, 5);
  for (int32_t r = 0; r < 5; ++r)
    for (int32_t c = 0; c < 6; ++c) gf_PutPixelColour(&src.gc, c, r, static_cast<uint16_t>(1 + c + 10 * r));
  RotContext rot;
  gr_ResetRotationContext(&rot);
  gr_SetRotationAreaSource(&rot, &src.gc);
  gr_SetCenterOfRotation(&rot, 2, 2);
  gr_SetRotationAreaDestOrg(&rot, 1, 2);
  gr_SetGMode(&dst.gc, GR_MODE_XOR);  // the rotation replaces pixels whatever the mode
  EXPECT_EQ(QMX_SUCCESS, gr_RotateScreen(&dst.gc, &rot));
  for (int32_t r = 0; r < 5; ++r)
    for (int32_t c = 0; c < 6; ++c) {
      // The origin moves the picture 1 column right and 2 rows up. Destination column 1 of row 0
      // shows source column 0 of row 2, colour 21; column 0 and the rows from 3 down have no
      // source and stay black.
      int32_t sc = c - 1, sr = r + 2;
      uint16_t want = (sc >= 0 && sr < 5) ? static_cast<uint16_t>(1 + sc + 10 * sr) : 0;
      EXPECT_EQ(want, dst.at(c, r)) << c << "," << r;
    }
}

TEST(GrRotation, QuarterTurnOfABlockIsTheTurnedBlockWithoutHoles)
{
  // A 5 x 3 block turned 90 degrees about its centre becomes 3 x 5.
  TestPicture src(11, 11), dst(11, 11);
  gr_SetColor(&src.gc, 0xFFFF);
  for (int32_t r = 4; r <= 6; ++r) gf_HorLine(&src.gc, 3, r, 5);
  RotContext rot;
  gr_ResetRotationContext(&rot);
  gr_SetRotationAreaSource(&rot, &src.gc);
  gr_SetCenterOfRotation(&rot, 5, 5);
  gr_SetRotationAngle(&rot, 90);
  gr_RotateScreen(&dst.gc, &rot);
  Rows want(11, "...........");
  // Columns 3 to 7 and rows 4 to 6 about (5, 5) become columns 4 to 6 and rows 3 to 7.
  for (int r = 3; r <= 7; ++r) want[r] = "....###....";
  EXPECT_EQ(want, dst.text());

  // Transparent target colour: source pixels of that colour are skipped.
  TestPicture keep(11, 11, 0x1234);
  // Colour 0 is everything around the block, so only the block's 15 pixels may replace the 0x1234
  // already there.
  gr_SetTranspAttr(&keep.gc, 1, 0);
  gr_RotateScreen(&keep.gc, &rot);
  EXPECT_EQ(15, keep.count(0xFFFF));
  EXPECT_EQ(121 - 15, keep.count(0x1234));

  TestPicture screen(11, 11);
  gr_SetVideoGraphMode(&screen.gc);
  screen.gc.pixels = nullptr;  // as the display context is set up
  EXPECT_EQ(GR_ERR_DISPLAY, gr_RotateScreen(&screen.gc, &rot));
}

TEST(GrCopyScreen, DisplayGetsOnlyThePixelsThatChange)
{
  // A frame buffer in pages of its own, made read-only: copying the picture
  // it already shows must write nothing, and a changed pixel only its run.
  const long page = sysconf(_SC_PAGESIZE);
  // A row takes 128 bytes, so this height fills exactly two pages, and protecting one page
  // protects half of the rows.
  const int32_t width = 64, height = static_cast<int32_t>(2 * page / (64 * 2));
  // mprotect() works on whole pages, which a vector's storage would not be aligned to. The mapping
  // starts as zeros, so the first copy has a picture to write.
  void *mem = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(MAP_FAILED, mem);
  uint16_t *fb = static_cast<uint16_t *>(mem);
  TestPicture src(width, height), screen(width, height);
  FillRandom(src, 11);
  Smartcpy_SetFrameBuffer(fb, width, height, 16);
  gr_SetVideoGraphMode(&screen.gc);
  ASSERT_EQ(QMX_SUCCESS, gr_CopyScreen(&src.gc, 0, 0, width, height, &screen.gc, 0, 0));
  // From here even storing an unchanged value would stop the program with a fault.
  ASSERT_EQ(0, mprotect(mem, 2 * page, PROT_READ));
  EXPECT_EQ(QMX_SUCCESS, gr_CopyScreen(&src.gc, 0, 0, width, height, &screen.gc, 0, 0));  // no fault
  ASSERT_EQ(0, mprotect(mem, 2 * page, PROT_READ | PROT_WRITE));
  // One pixel changed in the second page: the first stays read-only.
  gf_PutPixelColour(&src.gc, 7, height - 1, static_cast<uint16_t>(src.at(7, height - 1) ^ 0x1234));
  // The changed pixel is in the last row, hence in the second page.
  ASSERT_EQ(0, mprotect(mem, page, PROT_READ));
  EXPECT_EQ(QMX_SUCCESS, gr_CopyScreen(&src.gc, 0, 0, width, height, &screen.gc, 0, 0));
  for (int32_t row = 0; row < height; ++row)
    for (int32_t x = 0; x < width; ++x) ASSERT_EQ(src.at(x, row), fb[row * width + x]) << x << "," << row;
  ASSERT_EQ(0, mprotect(mem, page, PROT_READ | PROT_WRITE));
  gr_ResetVideoGraphMode(&screen.gc);
  // Taken away before munmap(), as the shared setting would otherwise point at memory that is
  // gone.
  Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
  munmap(mem, 2 * page);
}
