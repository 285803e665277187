// World-space lines and billboards, with their clipping and depth tests.
#include <vector>

#include "view3d/tests/tre_fixture.h"

namespace {

constexpr int32_t kW = 48, kH = 36, kNear = 100;
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;

class TreLines : public TreLib {
 protected:
  void SetUp() override
  {
    TreLib::SetUp();
    ASSERT_EQ(1, Tre_SetFrameBufferDim(kW, kH));
    const TreVec3 origin = {0, 0, 0};
    Tre_SetCameraPosition(&origin);
    Tre_SetCameraNearPlane(kNear);
    Tre_SetFOV(60.0f);
    Tre_SetBkgColor(0);
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  }
  uint16_t &Pixel(int32_t x, int32_t y) { return gFrameBuffer.pixels[y * kW + x]; }
  uint32_t &Depth(int32_t x, int32_t y) { return gZBuffer[y * kW + x]; }
  int32_t Drawn()
  {
    int32_t n = 0;
    for (int32_t i = 0; i < kW * kH; i++) n += gFrameBuffer.pixels[i] != 0;
    return n;
  }
};

TEST_F(TreLines, NearPlaneClipOfASegment)
{
  const struct {
    const char *what;
    TreVec3 a, b;
    int32_t kept;
    TreVec3 first, second;  // z of first -kNear: the crossing
  } cases[] = {
      {"both behind", {0, 0, -50}, {10, 0, -99}, 0, {}, {}},
      {"second on the plane", {0, 0, -50}, {64, 32, -kNear}, 1, {0, 0, -kNear}, {64, 32, -kNear}},
      {"both in front, nearer first", {0, 0, -900}, {5, 5, -300}, 1, {5, 5, -300}, {0, 0, -900}},
      {"first in front", {100, 0, -1100}, {0, 0, 0}, 1, {0, 0, -kNear}, {100, 0, -1100}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TreVec3 a = c.a, b = c.b;
    ASSERT_EQ(c.kept, Tre_Clip3DLine(&a, &b));
    if (!c.kept) continue;
    EXPECT_EQ(c.first.z, a.z);
    EXPECT_EQ(c.second, b);
    if (c.first.z == -kNear && c.a.z != c.b.z) {
      // On the segment: x and y follow z.
      const TreVec3 &from = c.b.z == c.second.z ? c.b : c.a;
      const TreVec3 &to = c.b.z == c.second.z ? c.a : c.b;
      EXPECT_NEAR(from.x + (to.x - from.x) * double(-kNear - from.z) / (to.z - from.z), a.x, 2);
    } else {
      EXPECT_EQ(c.first, a);
    }
  }
}

TEST_F(TreLines, ScreenClipOfASegment)
{
  const struct {
    TreVec3 p, q;
    int32_t kept, px, qx, pSteps;
  } cases[] = {
      {{kW - 1, 3, -500}, {kW + 9, 9, -500}, 0, 0, 0, 0},  // only the last column
      {{-9, 3, -500}, {0, 9, -500}, 0, 0, 0, 0},           // only the first column
      {{0, 3, -500}, {5, 9, -500}, 1, 0, 5, 0},
      {{-1, 3, -500}, {1, 9, -500}, 1, 0, 1, 1},
      {{-30, 3, -500}, {kW + 40, 9, -500}, 1, 0, kW - 1, -1},
  };
  for (const auto &c : cases) {
    TreVec3 p = c.p, q = c.q;
    int64_t frac[2];
    int32_t steps[2];
    ASSERT_EQ(c.kept, Tre_Line3DClip_X(&p, &q, frac, steps)) << c.p.x;
    if (!c.kept) continue;
    EXPECT_EQ(c.px, p.x);
    EXPECT_EQ(c.qx, q.x);
    if (c.pSteps >= 0) {
      EXPECT_EQ(c.pSteps, steps[0]);
    }
    // Each moved end lies at frac / 2^steps of the way along the segment.
    if (steps[0]) {
      EXPECT_NEAR(c.p.x + (c.q.x - c.p.x) * double(frac[0]) / (1ll << steps[0]), p.x, 2);
    }
  }
}

TEST_F(TreLines, DepthIsPerspectiveEveryChunkAndLinearAtTheEnd)
{
  const TreVec3 a = {2, 5, -1000}, b = {22, 5, -3000};
  Tre_SetColor(kRed);
  ASSERT_NE(0, Tre_LineDraw_ZBuff_Solid(&a, &b));
  auto perspective = [](int64_t v) { return int64_t{1000} * 3000 / (3000 - v * 2000 / 20) * 3; };
  EXPECT_EQ(3000u, Depth(2, 5));
  EXPECT_EQ(perspective(8), Depth(10, 5));
  EXPECT_EQ(perspective(16), Depth(18, 5));
  EXPECT_EQ(9000u, Depth(22, 5));
  // The last four pixels step linearly from pixel 16 to the end value.
  const int64_t step = (9000 - perspective(16)) / 4;
  for (int32_t i = 17; i < 20; i++) EXPECT_NEAR(perspective(16) + step * (i - 16), Depth(2 + i, 5), 2);
  for (int32_t x = 2; x <= 22; x++) EXPECT_EQ(kRed, Pixel(x, 5));
  // The same line again changes nothing: the depth test is strict.
  Tre_SetColor(kGreen);
  Tre_LineDraw_ZBuff_Solid(&a, &b);
  for (int32_t x = 2; x <= 22; x++) EXPECT_EQ(kRed, Pixel(x, 5));
}

TEST_F(TreLines, WorldLinesInEachDrawer)
{
  // A horizontal world line in front of the camera, and one wholly behind.
  const TreVec3 line[2] = {{-300, -100, -1000}, {300, -100, -1000}};
  const TreVec3 behind[2] = {{-300, 0, 500}, {300, 0, 600}};
  Tre_SetColor(kBlue);
  EXPECT_EQ(0, Tre_Draw3DLine_Solid(behind));
  EXPECT_EQ(0, Drawn());
  ASSERT_NE(0, Tre_Draw3DLine_Solid(line));
  int32_t xy[2];
  Tre_GetScreenCoord(&line[0], xy);
  const int32_t row = xy[1];
  EXPECT_EQ(kBlue, Pixel(kW / 2, row));
  EXPECT_NEAR(3000, Depth(kW / 2, row), 12);  // Q9 rotation: z within a few units
  const int32_t one = Drawn();
  // Two pixels thick: the row above as well.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  ASSERT_NE(0, Tre_Draw3DLine2_Solid(line));
  EXPECT_EQ(kBlue, Pixel(kW / 2, row - 1));
  EXPECT_EQ(2 * one, Drawn());
  // Blended: half-way to white, depth unchanged; hidden behind nearer depth.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  Pixel(kW / 2, row) = kBlue;
  Depth(kW / 2 + 1, row) = 100;
  ASSERT_NE(0, Tre_Draw3DLine(line));
  EXPECT_EQ((15 << 11) | (31 << 5) | 31, Pixel(kW / 2, row));
  EXPECT_EQ(0, Pixel(kW / 2 + 1, row));
  EXPECT_EQ(0xFFFFFFFFu, Depth(kW / 2, row));
  // A line reaching far past the screen is clipped to it.
  const TreVec3 wide[2] = {{-90000, -100, -1000}, {90000, -100, -1000}};
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  ASSERT_NE(0, Tre_Draw3DLine_Solid(wide));
  EXPECT_EQ(kW, Drawn());
}

class TreBillboards : public TreLines {
 protected:
  void SetUp() override
  {
    TreLines::SetUp();
    // 4 x 4: red with a key-coloured (0) corner texel, all opaque in the mask.
    for (int32_t i = 0; i < 16; i++) texels_[i] = kRed;
    texels_[0] = 0;
    texture_ = {4, 4, 2, 2, texels_, nullptr};
    Tre_SetTexture(&texture_);
  }
  uint16_t texels_[32 * 32];
  TreTexture texture_;
};

TEST_F(TreBillboards, UnscaledSpritesWithKeyAndDepth)
{
  EXPECT_EQ(0, Tre_DrawBillBoardWithTrasp(0, 0, 50, 0, 0, 0));  // behind the camera
  EXPECT_EQ(0, Drawn());
  // Sprite centred on screen: 4 x 4 less the key texel, at 3 x depth.
  ASSERT_EQ(1, Tre_DrawBillBoardWithTrasp(0, 0, -1000, 0, 0, 0));
  EXPECT_EQ(15, Drawn());
  EXPECT_EQ(0, Pixel(kW / 2 - 2, kH / 2 - 2));
  EXPECT_NEAR(3000, Depth(kW / 2 - 1, kH / 2 - 2), 12);
  // The same depth: the later sprite wins.
  texels_[5] = kGreen;
  ASSERT_EQ(1, Tre_DrawBillBoardWithTrasp(0, 0, -1000, 0, 0, 0));
  EXPECT_EQ(kGreen, Pixel(kW / 2 - 1, kH / 2 - 1));
  // Farther: hidden.
  texels_[5] = kBlue;
  ASSERT_EQ(1, Tre_DrawBillBoardWithTrasp(0, 0, -2000, 0, 0, 0));
  EXPECT_EQ(kGreen, Pixel(kW / 2 - 1, kH / 2 - 1));
  // Offsets: just beyond the left border (left + w = 0) is still reported,
  // nothing drawn; the last column is never reached.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  EXPECT_EQ(1, Tre_DrawBillBoardWithTrasp(0, 0, -1000, 0, -kW / 2 - 2, 0));
  EXPECT_EQ(0, Drawn());
  EXPECT_EQ(0, Tre_DrawBillBoardWithTrasp(0, 0, -1000, 0, -kW / 2 - 3, 0));
  EXPECT_EQ(1, Tre_DrawBillBoardWithTrasp(0, 0, -1000, 0, kW / 2 - 1, kH / 2 - 1));
  EXPECT_EQ(3, Drawn());                    // 2 x 2 of the 4 x 4 less the key, short of the last column and row
  EXPECT_EQ(kBlue, Pixel(kW - 2, kH - 2));  // texel (1, 1)
  EXPECT_EQ(0, Pixel(kW - 1, kH - 2));
  // A point far to the side whose screen x lies 65536 columns past the
  // screen is not drawn at a wrapped place.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  int32_t xy[2] = {0, 0};
  int32_t x = 0;
  for (; x < 10000000; x += 7) {
    const TreVec3 p = {x, 0, -kNear - 1};
    Tre_GetScreenCoord(&p, xy);
    if (xy[0] - 2 >= 65536 + 4 && xy[0] - 2 < 65536 + kW - 8) break;
  }
  ASSERT_LT(x, 10000000);
  EXPECT_EQ(0, Tre_DrawBillBoardWithTrasp(x, 0, -kNear - 1, 0, 0, 0));
  EXPECT_EQ(0, Drawn());
}

TEST_F(TreBillboards, ScaledSprites)
{
  // 32 x 32 texture, texel value = column + 32 x row (never the key 0xFFFF).
  for (int32_t i = 0; i < 32 * 32; i++) texels_[i] = static_cast<uint16_t>(i + 1);
  texture_ = {32, 32, 5, 5, texels_, nullptr};
  EXPECT_EQ(0, Tre_DrawBillBoard(0, 0, -1000, 8.01f, 0, 0));
  EXPECT_EQ(0, Tre_DrawBillBoard(0, 0, -1000, 0.0009f, 0, 0));
  EXPECT_EQ(1, Tre_DrawBillBoard(0, 0, -1000, 8.0f, 0, 0));
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  ASSERT_EQ(1, Tre_DrawBillBoard(0, 0, -1000, 0.5f, 0, 0));
  EXPECT_EQ(16 * 16, Drawn());
  const int32_t left = kW / 2 - 8, top = kH / 2 - 8;
  for (int32_t r = 0; r < 16; r++)
    for (int32_t c = 0; c < 16; c++) ASSERT_EQ(2 * c + 64 * r + 1, Pixel(left + c, top + r));
  // Without a mask the depth test is strict: the same sprite again is kept
  // out; the key colour is transparent in the keyed form.
  texels_[0] = 0xFFFF;
  ASSERT_EQ(1, Tre_DrawBillBoard(0, 0, -1000, 0.5f, 0, 0));
  EXPECT_EQ(1, Pixel(left, top));
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  ASSERT_EQ(1, Tre_DrawBillBoardScaledWithTrasp(0, 0, -1000, 0xFFFF, 0.5f, 0, 0));
  EXPECT_EQ(0, Pixel(left, top));
  EXPECT_EQ(3, Pixel(left + 1, top));
  // With a mask: transparent where it is 0, equal depth passes.
  uint8_t mask[32 * 32];
  for (int32_t i = 0; i < 32 * 32; i++) mask[i] = (i % 32) < 16;
  texture_.mask = mask;
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  ASSERT_EQ(1, Tre_DrawBillBoardScaledWithTrasp(0, 0, -1000, 0, 0.5f, 0, 0));
  EXPECT_EQ(8 * 16, Drawn());
  texels_[2] = kBlue;
  ASSERT_EQ(1, Tre_DrawBillBoard(0, 0, -1000, 0.5f, 0, 0));
  EXPECT_EQ(kBlue, Pixel(left + 1, top));
}

}  // namespace
