// Rectangles and clipping with scale.
#include <gtest/gtest.h>

#include <array>

#include "imaging/transform/itl_image.h"

namespace {

// Checks the rectangle arithmetic without any pixels. Each row of the table gives image sizes, the
// rectangles as passed and the expected outcome, and one loop runs itlCheckRects over them; a
// second test covers itlRectIntersect. A new clipping case needs only a new row, with s2 and d2
// left empty where the result is 0.
struct ClipCase {
  const char *what;
  int32_t sw, sh, dw, dh;  // image sizes
  itlRect s, d;            // as passed
  int32_t result;
  itlRect s2, d2;  // after clipping (when result is 1)
};

// In the 151-pixel case the source follows at ratio 100/200, and 75.5 becomes 76. In the 8192 case
// 10000 << 18 exceeds a signed 32-bit integer, so a narrower ratio would miss 480 x 20 = 9600. In
// the last case 10 remaining columns at 1/1000 round to 0, which counts as empty.
const ClipCase kClipCases[] = {
    {"inside, nothing changes",
     200,
     100,
     100,
     100,
     {10, 20, 50, 40},
     {5, 5, 25, 20},
     1,
     {10, 20, 50, 40},
     {5, 5, 25, 20}},
    {"source left of the image, 2:1: 10 source and 5 destination columns go",
     200,
     10,
     100,
     100,
     {-10, 0, 100, 10},
     {0, 0, 50, 5},
     1,
     {0, 0, 90, 10},
     {5, 0, 45, 5}},
    {"source past the right edge, 1:2",
     200,
     10,
     400,
     100,
     {150, 0, 100, 10},
     {0, 0, 200, 20},
     1,
     {150, 0, 50, 10},
     {0, 0, 100, 20}},
    {"source above the image", 10, 50, 100, 100, {0, -4, 10, 20}, {0, 0, 10, 40}, 1, {0, 0, 10, 16}, {0, 8, 10, 32}},
    {"destination past the image, source shrinks rounded half up",
     100,
     100,
     151,
     151,
     {0, 0, 100, 100},
     {0, 0, 200, 200},
     1,
     {0, 0, 76, 76},
     {0, 0, 151, 151}},
    {"destination left of and above the image",
     100,
     100,
     100,
     100,
     {0, 0, 40, 40},
     {-20, -10, 80, 80},
     1,
     {10, 5, 30, 35},
     {0, 0, 60, 70}},
    {"sides of 8192 pixels and more",
     10000,
     10000,
     480,
     234,
     {0, 0, 10000, 10000},
     {0, 0, 500, 500},
     1,
     {0, 0, 9600, 4680},
     {0, 0, 480, 234}},
    {"zero source width", 10, 10, 10, 10, {0, 0, 0, 5}, {0, 0, 5, 5}, 0, {}, {}},
    {"negative destination height", 10, 10, 10, 10, {0, 0, 5, 5}, {0, 0, 5, -1}, 0, {}, {}},
    {"source wholly right of the image", 10, 10, 10, 10, {12, 0, 5, 5}, {0, 0, 5, 5}, 0, {}, {}},
    {"destination wholly below the image", 10, 10, 10, 10, {0, 0, 5, 5}, {0, 10, 5, 5}, 0, {}, {}},
    {"what is left of the source scales to nothing", 10, 1, 10, 10, {0, 0, 1000, 1}, {0, 0, 1, 1}, 0, {}, {}},
};

TEST(ItlCheckRects, ClipsSourceThenDestinationWithScale)
{
  for (const ClipCase &c : kClipCases) {
    SCOPED_TRACE(c.what);
    // Null pixels are enough, because clipping reads only the images' width and height.
    const itlImage src{nullptr, c.sw, c.sh, 2, 0}, dst{nullptr, c.dw, c.dh, 2, 0};
    itlRect s = c.s, d = c.d;
    ASSERT_EQ(itlCheckRects(&src, &dst, &s, &d), c.result);
    // itlCheckRects writes both rectangles back even when it returns 0, possibly half clipped, so
    // their values are not compared.
    if (c.result == 0) continue;
    EXPECT_EQ((std::array{s.x, s.y, s.width, s.height}), (std::array{c.s2.x, c.s2.y, c.s2.width, c.s2.height}));
    EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{c.d2.x, c.d2.y, c.d2.width, c.d2.height}));
  }
}

TEST(ItlRectIntersect, OverlapOrNothing)
{
  itlRect a, b, out;
  itlSetRect(&a, 0, 0, 10, 10);
  EXPECT_EQ(itlRectIntersect(&a, itlSetRect(&b, 5, 3, 10, 4), &out), 1);
  EXPECT_EQ((std::array{out.x, out.y, out.width, out.height}), (std::array{5, 3, 5, 4}));
  // Touching edges share no pixel.
  EXPECT_EQ(itlRectIntersect(&a, itlSetRect(&b, 10, 0, 5, 5), &out), 0);
  // The output is written for an empty overlap too: min(10, 15) - 10 = 0.
  EXPECT_EQ(out.width, 0);
  EXPECT_EQ(itlRectIntersect(&a, itlSetRect(&b, 0, -5, 5, 5), &out), 0);
}

}  // namespace
