// Rotation, the general transformation and scaling with rotation.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/transform/itl_image.h"
#include "imaging/tests/itl_fixture.h"

namespace {

constexpr uint16_t kOld = 0xBEEF;

class ItlRotate : public ::testing::Test {
 protected:
  void SetUp() override { itlInit(); }
  // A 4 x 3 source of distinct words x + 10 y + 1.
  TestImage Source() const
  {
    std::vector<uint16_t> px;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) px.push_back((uint16_t)(x + 10 * y + 1));
    return TestImage::Words(4, 3, px);
  }
  // The destination expected when dst(col, row) takes source pixel
  // map(col, row) wherever that lies within cols x rows of the source.
  template <class Map>
  std::vector<uint16_t> Expected(const TestImage &src, int w, int h, int cols, int rows, Map map) const
  {
    std::vector<uint16_t> v;
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        const auto [x, y] = map(col, row);
        v.push_back(x >= 0 && x < cols && y >= 0 && y < rows ? src.At16(x, y) : kOld);
      }
    }
    return v;
  }
};

// At 0 degrees with the centres (1, 1) and (2, 2) the destination is the
// source moved by one pixel; pixels with no source keep their value, and
// bilinear sampling stops one column and row short of the source's edge.
TEST_F(ItlRotate, ZeroDegreesReproducesTheSource)
{
  const TestImage src = Source();
  const auto shift = [](int col, int row) { return std::pair{col - 1, row - 1}; };
  struct {
    int32_t method;
    int cols, rows;
  } cases[] = {{ITL_NEAREST, 4, 3}, {ITL_BILINEAR, 3, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.method);
    TestImage dst(6, 5, 2);
    dst.Fill16(kOld);
    EXPECT_EQ(itlRotateImage(&src.im, &dst.im, 1, 1, 2, 2, 0.0f, c.method), 1);
    EXPECT_EQ(dst.Words16(), Expected(src, 6, 5, c.cols, c.rows, shift));
  }
}

// At 90 degrees cos rounds to 0 and sin to 1: destination offset (u, v)
// reads source offset (-v, u).
TEST_F(ItlRotate, NinetyDegrees)
{
  const TestImage src = Source();
  TestImage dst(5, 6, 2);
  dst.Fill16(kOld);
  EXPECT_EQ(itlRotateImage(&src.im, &dst.im, 1, 1, 2, 2, 90.0f, ITL_NEAREST), 1);
  EXPECT_EQ(dst.Words16(), Expected(src, 5, 6, 4, 3, [](int col, int row) {
              return std::pair{1 - (row - 2), 1 + (col - 2)};
            }));
}

// The transformation accepts one column and row less than the source has,
// also when sampling the nearest pixel.
TEST_F(ItlRotate, IdentityTransformationStopsShortOfTheLastColumnAndRow)
{
  const TestImage src = Source();
  const float identity[4] = {1, 0, 0, 1};
  for (int32_t method : {ITL_NEAREST, ITL_BILINEAR}) {
    SCOPED_TRACE(method);
    TestImage dst(4, 3, 2);
    dst.Fill16(kOld);
    EXPECT_EQ(itlTransformImage(&src.im, &dst.im, 0, 0, 0, 0, identity, method), 1);
    EXPECT_EQ(dst.Words16(), Expected(src, 4, 3, 3, 2, [](int col, int row) { return std::pair{col, row}; }));
  }
}

// Scale 2 at 0 degrees: m = 0.5, so offset u reads (u + 1) / 2 rounded
// down: columns 0, 1, 1, 2, 2, ...
TEST_F(ItlRotate, ScaleRotateEnlarges)
{
  const TestImage src = TestImage::Rgb(4, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  TestImage dst(6, 1, 3);
  EXPECT_EQ(itlScaleRotateImage(&src.im, &dst.im, 0, 0, 0, 0, 2.0f, 2.0f, 0.0f, ITL_NEAREST), 1);
  EXPECT_EQ(dst.bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 8, 9, 7, 8, 9, 0, 0, 0}));
}

}  // namespace
