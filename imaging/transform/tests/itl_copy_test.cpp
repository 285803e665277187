// Copies between images: the weights, plain, nearest and bilinear copies,
// and the depth pairs that copy nothing.
#include <gtest/gtest.h>

#include <array>

#include "imaging/transform/itl_image.h"
#include "imaging/tests/itl_fixture.h"

namespace {

class ItlCopy : public ::testing::Test {
 protected:
  void SetUp() override { itlInit(); }
};

TEST_F(ItlCopy, WeightsOfEveryEntryAddUpTo32)
{
  const auto weights = [](int fx, int fy) {
    const uint32_t w = gBiLin[fy * 8 + fx];
    return std::array<uint32_t, 4>{w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF, w >> 24};
  };
  EXPECT_EQ(weights(1, 0), (std::array<uint32_t, 4>{28, 4, 0, 0}));
  EXPECT_EQ(weights(1, 1), (std::array<uint32_t, 4>{25, 3, 3, 1}));
  EXPECT_EQ(weights(3, 3), (std::array<uint32_t, 4>{13, 7, 7, 5}));
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(gLT[i] + gRT[i] + gLB[i] + gRB[i], 32u) << i;
    EXPECT_EQ(gBiLin[i], gLT[i] | gRT[i] << 8 | gLB[i] << 16 | gRB[i] << 24) << i;
  }
}

TEST_F(ItlCopy, NullRectanglesOfEqualSizeCopyPlainConvertingWhateverTheMethod)
{
  const TestImage src = TestImage::Rgb(2, 1, {0xFF, 0x80, 0x07, 0x08, 0x04, 0xF8});
  for (int32_t method : {ITL_NEAREST, ITL_BILINEAR}) {
    TestImage dst(2, 1, 2);
    EXPECT_EQ(itlCopyImage(&src.im, &dst.im, nullptr, nullptr, method), 1);
    // Truncation, no rounding.
    EXPECT_EQ(dst.Words16(), (std::vector<uint16_t>{Rgb565(31, 32, 0), Rgb565(1, 1, 31)}));
  }
}

// A plain copy asked of rectangles of different sizes samples the nearest
// pixel instead of running past the destination rectangle.
TEST_F(ItlCopy, NearestDownscaleTakesEverySecondPixelAndLeavesTheRectanglesAlone)
{
  const TestImage src = TestImage::Words(6, 1, {10, 11, 12, 13, 14, 15});
  for (int32_t method : {ITL_NEAREST, ITL_PLAIN}) {
    TestImage dst(5, 1, 2);
    dst.Fill16(7);
    itlRect s{0, 0, 6, 1}, d{1, 0, 3, 1};
    EXPECT_EQ(itlCopyImage(&src.im, &dst.im, &s, &d, method), 1);
    EXPECT_EQ(dst.Words16(), (std::vector<uint16_t>{7, 10, 12, 14, 7}));
    EXPECT_EQ((std::array{s.x, s.y, s.width, s.height}), (std::array{0, 0, 6, 1}));
    EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{1, 0, 3, 1}));
  }
}

// A 2 x 2 image doubled: steps of half a pixel, so weights of (4, 0), (0, 4)
// and (4, 4) eighths; the last source column and row give their own pixel.
TEST_F(ItlCopy, BilinearUpscaleOf2x2)
{
  const uint16_t red = Rgb565(31, 0, 0), blue = Rgb565(0, 0, 31), green = Rgb565(0, 63, 0);
  const TestImage src = TestImage::Words(2, 2, {red, blue, green, 0});
  TestImage dst(4, 4, 2);
  EXPECT_EQ(itlCopyImage(&src.im, &dst.im, nullptr, nullptr, ITL_BILINEAR), 1);
  const uint16_t rb = Rgb565(15, 0, 15), rg = Rgb565(15, 31, 0), all = Rgb565(7, 15, 7), g2 = Rgb565(0, 31, 0);
  EXPECT_EQ(dst.Words16(), (std::vector<uint16_t>{red, rb, blue, blue,                          //
                                                  rg, all, Rgb565(0, 0, 15), Rgb565(0, 0, 15),  //
                                                  green, g2, 0, 0,                              //
                                                  green, g2, 0, 0}));
}

TEST_F(ItlCopy, BilinearFrom24BitsAtAnEighth)
{
  // 2 pixels to 16: a step of 1/8, weights (8 - fx) x 4 and fx x 4 (and the
  // parity term) for fx = 0..7, then the last column alone.
  const TestImage src = TestImage::Rgb(2, 1, {0, 0, 0, 248, 252, 248});
  TestImage d24(16, 1, 3), d16(16, 1, 2);
  EXPECT_EQ(itlCopyImage(&src.im, &d24.im, nullptr, nullptr, ITL_BILINEAR), 1);
  EXPECT_EQ(itlCopyImage(&src.im, &d16.im, nullptr, nullptr, ITL_BILINEAR), 1);
  for (int j = 0; j < 16; ++j) {
    SCOPED_TRACE(j);
    const uint32_t rt = j < 8 ? gRT[j] : 32;  // the right neighbour's weight
    EXPECT_EQ(d24.bytes[(size_t)j * 3], 248 * rt >> 5);
    EXPECT_EQ(d24.bytes[(size_t)j * 3 + 1], 252 * rt >> 5);
    EXPECT_EQ(d24.bytes[(size_t)j * 3 + 2], 248 * rt >> 5);
    EXPECT_EQ(d16.At16(j, 0), Rgb565(31 * rt >> 5, 63 * rt >> 5, 31 * rt >> 5));
  }
}

// No 16 to 24 bit variant, no method beyond the three: nothing is touched.
TEST_F(ItlCopy, DepthPairsAndMethodsWithoutVariantCopyNothing)
{
  const TestImage s16 = TestImage::Words(2, 2, {1, 2, 3, 4});
  const TestImage s24 = TestImage::Rgb(2, 2, std::vector<uint8_t>(12, 9));
  const float identity[4] = {1, 0, 0, 1};
  struct Case {
    const char *what;
    const TestImage &src;
    int32_t dstBpp, method;
  } cases[] = {{"16 to 24", s16, 3, ITL_BILINEAR},
               {"16 to 24 nearest", s16, 3, ITL_NEAREST},
               {"24 to 32", s24, 4, ITL_NEAREST},
               {"unknown method", s24, 2, 5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TestImage dst(4, 4, c.dstBpp);
    std::fill(dst.bytes.begin(), dst.bytes.end(), 0x5A);
    const std::vector<uint8_t> before = dst.bytes;
    EXPECT_EQ(itlCopyImage(&c.src.im, &dst.im, nullptr, nullptr, c.method), 0);
    EXPECT_EQ(itlRotateImage(&c.src.im, &dst.im, 1, 1, 1, 1, 0.0f, c.method), 0);
    EXPECT_EQ(itlTransformImage(&c.src.im, &dst.im, 1, 1, 1, 1, identity, c.method), 0);
    EXPECT_EQ(dst.bytes, before);
  }
}

TEST_F(ItlCopy, EmptyRectanglesCopyNothing)
{
  const TestImage src = TestImage::Words(2, 2, {1, 2, 3, 4});
  TestImage dst(2, 2, 2);
  for (itlRect d : {itlRect{0, 0, 0, 2}, itlRect{0, 0, 2, -1}, itlRect{5, 5, 2, 2}}) {
    EXPECT_EQ(itlCopyImage(&src.im, &dst.im, nullptr, &d, ITL_NEAREST), 0);
    EXPECT_EQ(dst.Words16(), (std::vector<uint16_t>{0, 0, 0, 0}));
  }
}

}  // namespace
