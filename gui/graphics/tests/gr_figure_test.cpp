/*
 * Draws rectangles, borders, circles, seed fills and polygons into small pictures and compares the
 * outcome with text rows, pixel counts or a slower reference drawing. In the text rows '#' is a
 * pixel of 0xFFFF and '.' one of 0, with the top buffer row first, while the drawing calls mostly
 * take logical lines counted from the bottom. XOR mode serves as a probe for pixels written twice.
 * The circle tests set the global pixel ratio themselves, since the shape depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/graphics/tests/gr_test_util.h"
#include "gui/graphics/gr_figure.h"

TEST(GrRectangle, FillsThePartInsideTheClip)
{
  TestPicture p(30, 8);
  // Columns -10 to 9 are asked for and 0 to 9 drawn. The plain rectangle reports success after
  // such a cut, whereas the patterned one below returns GR_CLIPPED for the same area.
  EXPECT_EQ(QMX_SUCCESS, gr_DrawRectangle(&p.gc, -10, 0, 20, 5));
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 30; ++x) EXPECT_EQ(x <= 9 && y <= 4 ? 0xFFFF : 0, p.atXY(x, y)) << x << "," << y;
  EXPECT_EQ(GR_CLIPPED, gr_DrawRectangle(&p.gc, 30, 0, 5, 5));

  TestPicture q(30, 8);
  EXPECT_EQ(GR_CLIPPED, gr_DrawRectWithPttrn(&q.gc, -10, 0, 20, 5));
  // Ten visible columns times five lines.
  EXPECT_EQ(50, q.count(0xFFFF));
}

TEST(GrRectangle, PatternIsAlignedToThePicture)
{
  TestPicture p(10, 4);
  gr_SetPatternType(&p.gc, 0);
  gr_SetPatternIndex(&p.gc, 14);  // 55 AA ...: a checkerboard
  gr_SetPatternStatus(&p.gc, 1);
  gr_DrawRectWithPttrn(&p.gc, 1, 0, 3, 4);
  // The second rectangle starts at column 4, where the first one ended. The checkerboard continues
  // only if the phase comes from the picture's columns and not from each rectangle's own corner.
  gr_DrawRectWithPttrn(&p.gc, 4, 0, 4, 4);  // joins the first without a seam
  EXPECT_EQ((Rows{"..#.#.#...", ".#.#.#.#..", "..#.#.#...", ".#.#.#.#.."}), p.text());
}

TEST(GrRectangle, ClearAreaKeepsColourAndMode)
{
  TestPicture p(6, 3, 0xFFFF);
  gr_SetColor(&p.gc, 0x1234);
  gr_SetGMode(&p.gc, GR_MODE_XOR);
  EXPECT_EQ(QMX_SUCCESS, gr_ClearArea(&p.gc, 1, 1, 3, 1));
  EXPECT_EQ((Rows{"######", "#...##", "######"}), p.text());
  EXPECT_EQ(0x1234, p.gc.colour);
  EXPECT_EQ(GR_MODE_XOR, p.gc.gMode);
  p.gc.isDisplay = 1;
  // On a display context clearing reports success but writes nothing, unlike drawing, which is
  // refused. The count stays at 18 - 3 = 15.
  EXPECT_EQ(QMX_SUCCESS, gr_ClearArea(&p.gc, 0, 0, 6, 3));
  EXPECT_EQ(GR_ERR_DISPLAY, gr_DrawRectangle(&p.gc, 0, 0, 6, 3));
  EXPECT_EQ(15, p.count(0xFFFF));
}

TEST(GrRectangle, WideWritesMatchPixelWrites)
{
  // Spans and rectangles in every mode, on even and odd widths, against the
  // same pixels written one at a time; the high half of an odd width's last
  // word is no pixel and stays as it was.
  const struct {
    uint8_t mode;
    uint16_t colour;
  } cases[] = {{GR_MODE_COPY, 0x0000}, {GR_MODE_COPY, 0xFFFF}, {GR_MODE_COPY, 0x07E0},
               {GR_MODE_AND, 0xF81F},  {GR_MODE_OR, 0x1234},   {GR_MODE_XOR, 0xA5A5}};
  // A fixed seed makes every run use the same areas, so a failing trial can be repeated. The shift
  // drops the low bits, which repeat quickly in a generator of this kind.
  uint32_t seed = 7;
  auto next = [&seed](int32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (const auto &c : cases)
    for (int32_t width : {64, 61, 2, 1}) {
      for (int trial = 0; trial < 30; ++trial) {
        TestPicture fast(width, 6), slow(width, 6);
        // Each word starts with a different value, so a write to the wrong place shows up, and
        // both pictures begin identical.
        for (size_t i = 0; i < fast.words.size(); ++i) fast.words[i] = slow.words[i] = 0x9E3779B9u * (i + 1);
        for (GrContext *gc : {&fast.gc, &slow.gc}) {
          gr_SetColor(gc, c.colour);
          gr_SetGMode(gc, c.mode);
        }
        // The first three trials cover the full width on rows 0, 1 and 2, so the start and end of
        // a row are hit at each width.
        const bool whole = trial < 3;
        // dx and drow are distances to the last column and row, not sizes: next(width - x) is at
        // most width - x - 1, which keeps x + dx inside the picture.
        const int32_t x = whole ? 0 : next(width), dx = whole ? width - 1 : next(width - x);
        const int32_t row = whole ? trial : next(6);
        int32_t drow = next(6 - row);
        if (trial % 2 || whole) {
          gf_DrawRectangle(&fast.gc, x, row, dx, drow);
        } else {
          // The run starts at its right end and goes left over dx + 1 pixels, covering x to x + dx
          // like the reference loop.
          gf_HorLine(&fast.gc, x + dx, row, -(dx + 1));
          drow = 0;
        }
        for (int32_t r = row; r <= row + drow; ++r)
          for (int32_t i = x; i <= x + dx; ++i) gf_PutPixel(&slow.gc, i, r);
        // Whole words are compared, not pixels, so the unused half at the end of an odd row is
        // checked too.
        ASSERT_EQ(slow.words, fast.words) << "mode " << int(c.mode) << " width " << width << " trial " << trial;
      }
    }
}

TEST(GrBorder, FourLinesCoverThePerimeterOnce)
{
  TestPicture p(7, 5);
  gr_SetGMode(&p.gc, GR_MODE_XOR);  // a pixel written twice would vanish
  gr_DrawBorder(&p.gc, 1, 1, 5, 3);
  EXPECT_EQ((Rows{".......", ".#####.", ".#...#.", ".#####.", "......."}), p.text());
  EXPECT_EQ(1, p.gc.penX);
  EXPECT_EQ(3, p.gc.penRow);

  TestPicture one(3, 3);
  gr_DrawBorder(&one.gc, 0, 0, 1, 1);
  EXPECT_EQ(1, one.count(0xFFFF));
  EXPECT_EQ(0xFFFF, one.atXY(0, 0));
  TestPicture x(3, 3);
  gr_SetGMode(&x.gc, GR_MODE_XOR);
  gr_DrawBorder(&x.gc, 0, 0, 1, 1);  // four writes of one pixel
  EXPECT_EQ(0, x.count(0xFFFF));
}

TEST(GrBorder, RoundedCornersAreCutAndJoined)
{
  TestPicture p(10, 8);
  // Only the two corners named by the flags are cut; the other two stay square.
  EXPECT_EQ(QMX_SUCCESS, gr_DrawRoundBorder(&p.gc, 0, 0, 10, 8, GR_CORNER_TOP_LEFT | GR_CORNER_BOTTOM_RIGHT));
  EXPECT_EQ((Rows{"....######", "..##.....#", ".#.......#", ".#.......#", "#.......#.", "#.......#.", "#.....##..",
                  "######...."}),
            p.text());
}

TEST(GrRoundRect, CornersLeaveOutFourTwoOneOne)
{
  TestPicture p(12, 12);
  // The value 15 sets all four corner bits. From the outside inward the rows are shortened by 4,
  // 2, 1 and 1 pixels at each end, then run the full width.
  gr_DrawRoundRectWithPttrn(&p.gc, 1, 1, 10, 10, 15);
  const Rows want = {"............", ".....##.....", "...######...", "..########..", "..########..", ".##########.",
                     ".##########.", "..########..", "..########..", "...######...", ".....##.....", "............"};
  EXPECT_EQ(want, p.text());

  TestPicture q(8, 4);
  gr_SetPatternType(&q.gc, 0);
  gr_SetPatternIndex(&q.gc, 3);  // CC: pixels 3, 4, 7, 8 ... of each row
  gr_SetPatternStatus(&q.gc, 1);
  gr_SetPatternZoom(&q.gc, 1, 1);
  EXPECT_EQ(QMX_SUCCESS, gr_DrawRoundRectWithPttrn(&q.gc, 0, 0, 8, 4, 0));
  EXPECT_EQ((Rows{"..##..##", "..##..##", "..##..##", "..##..##"}), q.text());
  // Columns 6 to 13 pass the right edge at 7, so the cut is reported.
  EXPECT_EQ(GR_CLIPPED, gr_DrawRoundRectWithPttrn(&q.gc, 6, 0, 8, 4, 0));
}

TEST(GrCircle, SmallestCircleAndAspectCorrection)
{
  gr_SetPixelRatio(1, 1);
  TestPicture p(5, 5);
  p.gc.penX = p.gc.penRow = 2;
  EXPECT_EQ(QMX_SUCCESS, gr_DrawCircle(&p.gc, 0, 0, 1));
  EXPECT_EQ((Rows{".....", "..#..", ".#.#.", "..#..", "....."}), p.text());

  // With this ratio the vertical radius shrinks from 8 to 8 - (8 >> 3) = 7 while the horizontal
  // one stays 8. Around the centre at 10 that gives rows 3 to 17 and columns 2 to 18.
  gr_SetPixelRatio(321, 370);
  TestPicture q(21, 21);
  q.gc.penX = q.gc.penRow = 10;
  gr_DrawCircle(&q.gc, 0, 0, 8);
  gr_SetPixelRatio(1, 1);
  int32_t top = 99, bottom = -1, left = 99, right = -1;
  for (int32_t r = 0; r < 21; ++r)
    for (int32_t x = 0; x < 21; ++x)
      if (q.at(x, r)) {
        top = std::min(top, r);
        bottom = std::max(bottom, r);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_EQ(3, top);
  EXPECT_EQ(17, bottom);
  EXPECT_EQ(2, left);
  EXPECT_EQ(18, right);
}

TEST(GrCircle, OutlineIsSymmetricAndRound)
{
  gr_SetPixelRatio(1, 1);
  TestPicture p(31, 31);
  p.gc.penX = 10;
  p.gc.penRow = 20;
  EXPECT_EQ(QMX_SUCCESS, gr_DrawCircle(&p.gc, 5, 5, 11));  // centre (15, 15)
  int n = 0;
  for (int32_t r = 0; r < 31; ++r)
    for (int32_t x = 0; x < 31; ++x) {
      const uint16_t v = p.at(x, r);
      // The centre is 15, so 30 - x mirrors a column and 30 - r a row. Swapping x and r checks the
      // diagonal, and together they cover all eight octants.
      EXPECT_EQ(v, p.at(30 - x, r));
      EXPECT_EQ(v, p.at(x, 30 - r));
      EXPECT_EQ(v, p.at(r, x));
      if (v) {
        ++n;
        EXPECT_NEAR(11.0, std::hypot(x - 15, r - 15), 0.6) << x << "," << r;
      }
    }
  // An empty picture would pass every check in the loop, so the number of pixels is tested as
  // well.
  EXPECT_GT(n, 50);
  TestPicture edge(10, 10);
  edge.gc.penX = edge.gc.penRow = 1;
  EXPECT_EQ(GR_CLIPPED, gr_DrawCircle(&edge.gc, 0, 0, 3));
}

TEST(GrSeedFill, FillsUpToTheOutlineAlsoWhereItNarrows)
{
  // An hourglass outline: the region narrows to one pixel in the middle.
  const Rows outline = {"#########", "#.......#", "##.....##", "###...###", "####.####",
                        "###...###", "##.....##", "#.......#", "#########"};
  TestPicture p(9, 9);
  for (int32_t r = 0; r < 9; ++r)
    for (int32_t x = 0; x < 9; ++x)
      if (outline[r][x] == '#') gf_PutPixel(&p.gc, x, r);
  TestPicture before = p;
  // The copied context still points at p's words. Without this line the second picture would show
  // p's filled pixels.
  before.gc.pixels = before.words.data();
  // Reaching the top half means passing the single open pixel at row 4, column 4.
  EXPECT_EQ(QMX_SUCCESS, gr_FillSeed(&p.gc, 1, 1));  // bottom part, logical line 1
  EXPECT_EQ(Rows(9, "#########"), p.text());

  EXPECT_EQ(QMX_SUCCESS, gr_FillSeed(&before.gc, 0, 0));  // seed on the colour: nothing
  EXPECT_EQ(outline, before.text());
  EXPECT_EQ(GR_CLIPPED, gr_FillSeed(&before.gc, 9, 0));

  // The clip bounds the fill as well.
  TestPicture c(6, 3);
  gr_SetClipArea(&c.gc, 1, 0, 3, 3);
  gr_FillSeed(&c.gc, 2, 1);
  EXPECT_EQ((Rows{".###..", ".###..", ".###.."}), c.text());
}

TEST(GrSeedFill, SafeFillRefusesSeedsBesideTheColourOr00FF)
{
  // The 0x00FF pixel touches the first seed only diagonally, which is enough to refuse it. The
  // second seed is at row 4, column 1, out of its reach, and that fill runs over the 0x00FF pixel
  // too, since only the drawing colour stops it.
  TestPicture p(5, 5);
  gf_PutPixelColour(&p.gc, 3, 1, 0x00FF);
  EXPECT_EQ(QMX_SUCCESS, gr_SafeFillSeed(&p.gc, 2, 2));
  EXPECT_EQ(0, p.count(0xFFFF));
  EXPECT_EQ(QMX_SUCCESS, gr_SafeFillSeed(&p.gc, 1, 0));
  EXPECT_EQ(25, p.count(0xFFFF));  // only the seed's neighbours are looked at
}

TEST(GrSeedFill, TooManyPendingSpansStopsWithAPartialFill)
{
  // Row 1 open, row 0 a comb of 1050 separate openings: scanning row 0 from
  // row 1 pushes more than 999 spans.
  TestPicture p(2100, 2);
  for (int32_t x = 0; x < 2100; x += 2) gf_PutPixel(&p.gc, x, 1);
  EXPECT_EQ(GR_SEED_STACK_FULL, gr_FillSeed(&p.gc, 1, 1));
  const int filled = p.count(0xFFFF);
  // The teeth and half of the open line already make 2100 pixels, so more than that shows the fill
  // really ran, and fewer than 4200 that it stopped early.
  EXPECT_GT(filled, 1050 + 2100 / 2);
  EXPECT_LT(filled, 2 * 2100);
}

TEST(GrPolygon, ScanRowsFillTheShapeAndMeetAtVertices)
{
  Polygon poly;
  gr_PolygonReset(&poly);
  for (GrPoint v : {GrPoint{1, 0}, GrPoint{9, 4}, GrPoint{1, 8}}) gr_PolygonAddVertex(&poly, v);
  TestPicture p(11, 9);
  EXPECT_EQ(QMX_SUCCESS, gr_PolygonDraw(&p.gc, &poly));
  // Lines 0 and 8 hold the turning vertices: a span of length 0 writes
  // their one pixel. Line 4 passes vertex 1 where both edges meet.
  EXPECT_EQ((Rows{".#.........", ".##........", ".####......", ".######....", ".########..", ".######....",
                  ".####......", ".##........", ".#........."}),
            p.text());

  // A notch: its top vertex (3, 3) is a turning point and keeps both
  // crossings; the right end of every span is left out.
  Polygon notch;
  gr_PolygonReset(&notch);
  for (GrPoint v : {GrPoint{0, 0}, GrPoint{6, 0}, GrPoint{6, 6}, GrPoint{3, 3}, GrPoint{0, 6}})
    gr_PolygonAddVertex(&notch, v);
  TestPicture q(8, 7);
  EXPECT_EQ(QMX_SUCCESS, gr_PolygonDraw(&q.gc, &notch));
  EXPECT_EQ((Rows{"#.....#.", "#....#..", "##..##..", "######..", "######..", "######..", "######.."}), q.text());

  // A vertex the outline passes straight through keeps one crossing (two
  // would make the row odd).
  Polygon side;
  gr_PolygonReset(&side);
  for (GrPoint v : {GrPoint{6, 0}, GrPoint{6, 6}, GrPoint{0, 6}, GrPoint{0, 3}, GrPoint{0, 0}})
    gr_PolygonAddVertex(&side, v);
  TestPicture s(8, 7);
  EXPECT_EQ(QMX_SUCCESS, gr_PolygonDraw(&s.gc, &side));
  EXPECT_EQ(Rows(7, "######.."), s.text());
}

TEST(GrPolygon, VertexLimitTranslationAndBorder)
{
  Polygon poly;
  gr_PolygonReset(&poly);
  for (int32_t i = 0; i < 20; ++i) ASSERT_EQ(QMX_SUCCESS, gr_PolygonAddVertex(&poly, {i, i % 3}));
  EXPECT_EQ(GR_ERR_TOO_MANY_VERTICES, gr_PolygonAddVertex(&poly, {50, 50}));
  // The refused vertex (50, 50) must change neither the count nor the bounds.
  EXPECT_EQ(20, poly.count);
  EXPECT_EQ(19, poly.maxX);
  EXPECT_EQ(2, poly.maxY);

  Polygon box, moved;
  gr_PolygonReset(&box);
  for (GrPoint v : {GrPoint{0, 0}, GrPoint{3, 0}, GrPoint{3, 2}, GrPoint{0, 2}}) gr_PolygonAddVertex(&box, v);
  gr_PolygonTranslate(&box, &moved, 1, 1);
  EXPECT_EQ(1, moved.minX);
  EXPECT_EQ(3, moved.maxY);
  TestPicture p(6, 5);
  // A corner shared by two sides and written twice would vanish in this mode, so the closed
  // outline proves each one is written once.
  gr_SetGMode(&p.gc, GR_MODE_XOR);
  EXPECT_EQ(QMX_SUCCESS, gr_PolygonDrawBorder(&p.gc, &moved));
  EXPECT_EQ((Rows{"......", ".####.", ".#..#.", ".####.", "......"}), p.text());
}
