// Polygon fills and the triangle entry point, on small frame buffers.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "view3d/tests/tre_fixture.h"

// Points are written {x, y, z} where the rest does not matter.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

constexpr int32_t kW = 48, kH = 36;
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;

class TreFill : public TreLib {
 protected:
  void SetUp() override
  {
    TreLib::SetUp();
    ASSERT_EQ(1, Tre_SetFrameBufferDim(kW, kH));
    Tre_SetBkgColor(0);
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  }
  uint16_t Pixel(int32_t x, int32_t y) const { return gFrameBuffer.pixels[y * gFrameBuffer.width + x]; }
  uint32_t Depth(int32_t x, int32_t y) const { return gZBuffer[y * gFrameBuffer.width + x]; }
  // A filled screen-space triangle of flat colour.
  void Fill(const std::vector<TreEdgePoint> &corners, uint16_t color)
  {
    std::vector<TreEdgePoint> shaded = corners;
    for (auto &c : shaded) c.shade = TRE_FULL_SHADE;
    const TreQuadIdx q = TreProjectedPolygon(shaded);
    Tre_SetColor(color);
    Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
  }
};

// Signed distance of (x, y) from the edge a-b, positive on the side of c.
double EdgeDistance(const TreEdgePoint &a, const TreEdgePoint &b, const TreEdgePoint &c, double x, double y)
{
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double side = ex * (c.y - a.y) - ey * (c.x - a.x);
  const double d = (ex * (y - a.y) - ey * (x - a.x)) / std::hypot(ex, ey);
  return side < 0 ? -d : d;
}

TEST_F(TreFill, FillMatchesAPointInTriangleTestWithLinearDepth)
{
  const struct {
    const char *what;
    std::vector<TreEdgePoint> corners;
  } cases[] = {
      {"on screen", {{5, 3, -1000}, {40, 12, -2500}, {14, 30, -1800}}},
      {"one row high", {{5, 7, -1000}, {40, 7, -2000}, {20, 7, -1500}}},
      {"thin sliver", {{2, 2, -1000}, {45, 33, -1200}, {44, 33, -1100}}},
      {"past the left edge", {{-30, 5, -1000}, {30, 10, -2000}, {10, 33, -1500}}},
      {"past the right edge", {{20, 3, -1000}, {90, 20, -2000}, {25, 30, -3000}}},
      {"past the top edge", {{10, -40, -3000}, {40, 20, -1000}, {5, 25, -1500}}},
      {"past the bottom edge", {{10, 5, -1000}, {46, 80, -2000}, {0, 60, -1500}}},
      {"over the whole screen", {{-100, -100, -1000}, {200, -50, -1000}, {20, 300, -4000}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    Fill(c.corners, kRed);
    const TreEdgePoint &a = c.corners[0], &b = c.corners[1], &d = c.corners[2];
    // The plane of the camera z over the screen, and how steep it is.
    const double det = double(b.x - a.x) * (d.y - a.y) - double(d.x - a.x) * (b.y - a.y);
    const double gx = det ? ((b.z - a.z) * double(d.y - a.y) - (d.z - a.z) * double(b.y - a.y)) / det : 0;
    const double gy = det ? ((d.z - a.z) * double(b.x - a.x) - (b.z - a.z) * double(d.x - a.x)) / det : 0;
    int32_t drawn = 0;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) {
        const double inside =
            std::min({EdgeDistance(a, b, d, x, y), EdgeDistance(b, d, a, x, y), EdgeDistance(d, a, b, x, y)});
        const bool on = Pixel(x, y) == kRed;
        drawn += on;
        EXPECT_TRUE(on || inside < 1.0) << x << "," << y;
        EXPECT_TRUE(!on || inside >= -1.0) << x << "," << y;
        if (!on || det == 0) continue;
        const double z = a.z + gx * (x - a.x) + gy * (y - a.y);
        // Within four pixels' worth of the slope: border crossings come out
        // of halvings in whole pixels, a few pixels off along long edges.
        EXPECT_NEAR(-3 * z, Depth(x, y), 3 * (4 * (std::abs(gx) + std::abs(gy)) + 2)) << x << "," << y;
      }
    EXPECT_GT(drawn, 0);
    // The row ends are idle again.
    EXPECT_EQ(-1, gFrameBuffer.lastRow);
    for (int32_t y = 0; y < kH; y++) ASSERT_EQ(-1, gFrameBuffer.rightX[y]);
  }
}

TEST_F(TreFill, NearerTriangleWinsInEitherOrderAndTheFirstOfEqualDepths)
{
  const std::vector<TreEdgePoint> near = {{4, 4, -1000}, {40, 8, -1000}, {10, 30, -1000}};
  const std::vector<TreEdgePoint> far = {{2, 2, -2000}, {44, 3, -2000}, {20, 33, -2000}};
  Fill(near, kGreen);
  Fill(far, kBlue);
  EXPECT_EQ(kGreen, Pixel(12, 12));
  EXPECT_EQ(kBlue, Pixel(30, 4));
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  Fill(far, kBlue);
  Fill(near, kGreen);
  EXPECT_EQ(kGreen, Pixel(12, 12));
  EXPECT_EQ(3000u, Depth(12, 12));
  Fill(near, kRed);  // equal depth: not redrawn
  EXPECT_EQ(kGreen, Pixel(12, 12));
}

TEST_F(TreFill, ShadeScalesEachChannel)
{
  const struct {
    uint16_t color;
    int32_t shade;
    uint16_t want;
  } cases[] = {
      {kWhite, TRE_FULL_SHADE, kWhite},
      {0x7BEF, TRE_FULL_SHADE, 0x7BEF},
      {kWhite, 0x20000, (16 << 11) | (32 << 5) | 16},
      {kGreen, 0x10000, 16 << 5},
      {kWhite, 0, 0},
  };
  for (const auto &c : cases) {
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    const TreQuadIdx q =
        TreProjectedPolygon({{4, 4, -900, 0, 0, c.shade}, {30, 6, -900, 0, 0, c.shade}, {8, 30, -900, 0, 0, c.shade}});
    Tre_SetColor(c.color);
    Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
    EXPECT_EQ(c.want, Pixel(10, 10)) << std::hex << c.color << " " << c.shade;
  }
  // Gouraud: the shade runs from the dark to the bright corner.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  const TreQuadIdx q =
      TreProjectedPolygon({{0, 0, -900, 0, 0, 0}, {47, 0, -900, 0, 0, TRE_FULL_SHADE}, {0, 35, -900, 0, 0, 0}});
  Tre_SetColor(kBlue);
  Tre_QuadIdxDrawFill_TxtOff_ShdOn(&q);
  EXPECT_EQ(0, Pixel(0, 0));
  EXPECT_NEAR(31, Pixel(46, 0), 1);
  EXPECT_NEAR(16, Pixel(23, 0), 1);
}

// A 2 x 2 texture: red, green on the first row, blue, white on the second.
class TreTextured : public TreFill {
 protected:
  void SetUp() override
  {
    TreFill::SetUp();
    texture_ = {2, 2, 1, 1, texels_, nullptr};
    Tre_SetTexture(&texture_);
  }
  uint16_t texels_[4] = {kRed, kGreen, kBlue, kWhite};
  TreTexture texture_;
};

TEST_F(TreTextured, TexelsLandInTheirQuartersShadedOrNot)
{
  // A square of two triangles over the whole buffer, u across, v down.
  const std::vector<TreEdgePoint> square = {{0, 0, -900, 0, 0, 0x20000},
                                            {kW - 1, 0, -900, 0xFFFF, 0, 0x20000},
                                            {kW - 1, kH - 1, -900, 0xFFFF, 0xFFFF, 0x20000},
                                            {0, kH - 1, -900, 0, 0xFFFF, 0x20000}};
  for (int32_t shaded = 0; shaded < 2; shaded++) {
    const TreQuadIdx q = TreProjectedPolygon(square);
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    if (shaded)
      Tre_QuadIdxDrawFill_TxtOn_ShdOn(&q);
    else
      Tre_QuadIdxDrawFill_TxtOn_ShdOff(&q);
    EXPECT_EQ(shaded ? 16 << 11 : kRed, Pixel(5, 5));
    EXPECT_EQ(shaded ? 32 << 5 : kGreen, Pixel(kW - 5, 5));
    EXPECT_EQ(shaded ? 16 : kBlue, Pixel(5, kH - 5));
    EXPECT_EQ(shaded ? 0x8410 : kWhite, Pixel(kW - 1, kH - 1));  // the far corner: texel (1, 1)
  }
  // Without a current texture nothing is drawn.
  Tre_SetTexture(nullptr);
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  const TreQuadIdx q = TreProjectedPolygon(square);
  Tre_QuadIdxDrawFill_TxtOn_ShdOff(&q);
  EXPECT_EQ(0xFFFFFFFFu, Depth(5, 5));
}

TEST_F(TreTextured, LongEdgesArePerspectiveCorrectEvery32Rows)
{
  // A tall triangle whose left edge goes from near (top) to far (bottom).
  // Edges under 32 rows are affine; taller ones are split into segments of
  // at most 32 rows, perspective-correct at each segment's first row and
  // affine within it. v crosses the texture's middle (red above, blue
  // below) where that piecewise value crosses 1/2.
  ASSERT_EQ(1, Tre_SetFrameBufferDim(8, 140));
  for (int32_t height : {31, 32, 33, 64, 130}) {
    SCOPED_TRACE(height);
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    const TreQuadIdx q =
        TreProjectedPolygon({{0, 0, -1000, 0, 0}, {0, height, -3000, 0, 0xFFFF}, {7, 0, -1000, 0xFFFF, 0}});
    Tre_QuadIdxDrawFill_TxtOn_ShdOff(&q);
    const int32_t segments = (height + 31) / 32;
    auto boundary = [&](int32_t k) { return k * (height / segments) + std::min(k, height % segments); };
    auto perspective = [](double t) { return t / (3 - 2 * t); };  // depths 1000 to 3000
    for (int32_t y = 0; y <= height; y++) {
      int32_t k = 0;
      while (boundary(k + 1) < y) k++;
      const double y0 = boundary(k), y1 = boundary(k + 1);
      const double v0 = perspective(y0 / height), v1 = perspective(y1 / height);
      const double v = v0 + (v1 - v0) * (y - y0) / (y1 - y0);
      if (std::abs(v - 0.5) < 0.04) continue;
      EXPECT_EQ(v > 0.5 ? kBlue : kRed, Pixel(0, y)) << y;
    }
  }
}

TEST_F(TreFill, DrawTrianglesRunsThePipelineInEachMode)
{
  Tre_SetCameraNearPlane(100);
  Tre_SetFOV(60.0f);
  Tre_DisableShading();
  Tre_DisableTexture();
  Tre_SetFlipTextureCoordY(0);
  // Two triangles facing the camera (counter-clockwise, +y up) at z -1000
  // and one facing away.
  const TreVec3 v[] = {{-400, -300, -1000}, {400, -300, -1000}, {0, 300, -1000}, {-200, 0, -600}};
  const TreVec3 n[] = {{0, 0, 512}, {0, 0, 512}, {0, 0, 512}, {0, 0, 512}};
  const TreTexCoord t[] = {{0, 0xFFFF}, {0xFFFF, 0xFFFF}, {0x8000, 0}, {0, 0}};
  const int32_t idx[] = {0, 1, 2, 0, 3, 1};
  Tre_SetColor(kWhite);
  const struct {
    uint16_t renderMode, flags;
    uint16_t centre;  // the pixel at the centre of the triangle
    bool outline;
  } cases[] = {
      {0, 0, 0, false},
      {TRE_RENDER_FILL, 0, kWhite, false},
      {TRE_RENDER_WIREFRAME, 0, 0, true},
      {TRE_RENDER_FILL | TRE_RENDER_WIREFRAME, 0, kWhite, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.renderMode);
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    Tre_SetRenderMode(c.renderMode);
    Tre_SetColor(c.outline ? kRed : kWhite);
    if (c.renderMode & TRE_RENDER_FILL) Tre_SetColor(kWhite);
    ASSERT_EQ(1, Tre_DrawTriangles(v, 4, t, n, idx, 6));
    EXPECT_EQ(c.centre, Pixel(kW / 2, kH / 2));
    // The bottom edge row of the triangle.
    int32_t xy[2];
    Tre_GetScreenCoord(&v[0], xy);
    bool edgeDrawn = false;
    for (int32_t x = 0; x < kW; x++) edgeDrawn |= Pixel(x, std::min(xy[1], kH - 1)) != 0;
    EXPECT_EQ(c.renderMode != 0, edgeDrawn);
  }
  // Fill then outline: with both, the outline lies over the fill.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  Tre_SetRenderMode(TRE_RENDER_FILL | TRE_RENDER_WIREFRAME);
  Tre_SetColor(kGreen);
  ASSERT_EQ(1, Tre_DrawTriangles(v, 4, t, n, idx, 3));
  int32_t top[2];
  Tre_GetScreenCoord(&v[2], top);
  EXPECT_EQ(kGreen, Pixel(kW / 2, kH / 2));
  EXPECT_EQ(kGreen, Pixel(top[0], top[1]));

  // Shading with an ambient of 0.5: a normal facing away from the light
  // gets half intensity.
  Tre_SetRenderMode(TRE_RENDER_FILL);
  Tre_SetAmbientLight(0.5f);
  const TreVec3 light = {0, 0, 512};  // travelling towards +z: the normals face away
  Tre_SetLightDirection(&light);
  Tre_EnableShading();
  Tre_SetColor(kWhite);
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  ASSERT_EQ(1, Tre_DrawTriangles(v, 4, t, n, idx, 3));
  EXPECT_EQ(0x8410, Pixel(kW / 2, kH / 2));
  // Texture and shading: the 2 x 2 texture, halved.
  uint16_t texels[4] = {kRed, kGreen, kBlue, kWhite};
  TreTexture texture = {2, 2, 1, 1, texels, nullptr};
  Tre_SetTexture(&texture);
  Tre_EnableTexture();
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  ASSERT_EQ(1, Tre_DrawTriangles(v, 4, t, n, idx, 3));
  // Every texel shows, halved, and nothing else.
  std::set<uint16_t> seen;
  for (int32_t i = 0; i < kW * kH; i++) seen.insert(gFrameBuffer.pixels[i]);
  EXPECT_EQ((std::set<uint16_t>{0, 16 << 11, 32 << 5, 16, 0x8410}), seen);
  // Too many vertices or indices: nothing drawn.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  std::vector<TreVec3> many(kTreVertices + 1, v[0]);
  std::vector<int32_t> manyIdx(97, 0);
  EXPECT_EQ(0, Tre_DrawTriangles(many.data(), kTreVertices + 1, nullptr, nullptr, idx, 3));
  EXPECT_EQ(0, Tre_DrawTriangles(v, 4, nullptr, nullptr, manyIdx.data(), 97));
  EXPECT_EQ(0xFFFFFFFFu, Depth(kW / 2, kH / 2));
}

}  // namespace
