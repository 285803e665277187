// The rasteriser's state, frame buffer, clearing, textures and pixel queries.
#include <cstdlib>
#include <vector>

#include "view3d/tests/tre_fixture.h"

// Checks the rasteriser's global state: the defaults after start-up, the drawing size and its
// focal length, clearing, texture records, and the way from a pixel back to a world point. Fixture
// tests begin with a fresh Tre_LibInit at 480 x 234 and end in Tre_LibShutDown, so changes to the
// shared gTreLibState, gFrameBuffer and gZBuffer stay within one test; the plain tests make those
// calls themselves. Many expectations read the globals directly, so a change of internal scale or
// row layout shows up here too.
TEST_F(TreLib, StartsWithTheDefaultsAndIdleSpans)
{
  EXPECT_EQ(0xFFFF, Tre_GetColor());
  EXPECT_EQ(0xF000, Tre_GetBkgColor());
  EXPECT_EQ(nullptr, Tre_GetTexture());
  EXPECT_EQ(2, Tre_GetShadingStatus());
  EXPECT_EQ(0, Tre_GetTextureStatus());
  // Ambient is held in 1/262144 and diffuse is the remainder in 1/512: 0.2 x 262144 = 52428.8
  // gives 52429, and 0.8 x 512 = 409.6 gives 410.
  EXPECT_EQ(52429, gTreLibState.ambient);
  EXPECT_EQ(410, gTreLibState.diffuse);
  TreVec3 light;
  Tre_GetLightDirection(&light);
  EXPECT_EQ(-296, light.x);
  EXPECT_EQ(-296, light.z);
  EXPECT_EQ(8, gTreLibState.lineChunk);
  EXPECT_EQ(3, gTreLibState.lineChunkLog2);

  EXPECT_EQ(kTreWidth, gFrameBuffer.width);
  EXPECT_EQ(kTreHeight, gFrameBuffer.height);
  EXPECT_NE(nullptr, Tre_GetFrameBufferPtr());
  // Idle means an empty range, first beyond last and left beyond right, so a minimum or maximum
  // taken with any on-screen pixel replaces the idle value.
  EXPECT_EQ(kTreHeight, gFrameBuffer.firstRow);
  EXPECT_EQ(-1, gFrameBuffer.lastRow);
  for (int32_t row = 0; row < kTreHeight; row++) {
    ASSERT_EQ(kTreWidth, gFrameBuffer.leftX[row]);
    ASSERT_EQ(-1, gFrameBuffer.rightX[row]);
  }
  EXPECT_EQ(0, gVertexCount);
  EXPECT_EQ(0, gQuadIdxCount);
  // Sixty degrees over 117 half-rows.
  EXPECT_EQ(202, gTreCamera.focal);
}

// Runs without the fixture, whose own Tre_LibInit would already have succeeded. The shutdown at
// the end follows two refused starts, so it has to cope with a library that was not set up.
TEST(TreLibInit, RefusesNegativeCapacities)
{
  EXPECT_EQ(0, Tre_LibInit(1, 480, 234, 10, -1, 30));
  EXPECT_EQ(0, Tre_LibInit(0, -480, 234, 10, 10, 30));
  Tre_LibShutDown();
}

TEST_F(TreLib, SettersStoreAndConvert)
{
  Tre_SetAmbientLight(0.5f);
  EXPECT_EQ(131072, gTreLibState.ambient);
  EXPECT_EQ(256, gTreLibState.diffuse);
  EXPECT_FLOAT_EQ(0.5f, Tre_GetAmbientLight());

  Tre_EnableTexture();
  Tre_DisableShading();
  EXPECT_EQ(1, Tre_GetTextureStatus());
  EXPECT_EQ(0, Tre_GetShadingStatus());
  Tre_SetRenderMode(3);
  // A state reset brings back the mode flags (2: shading on, texture off) but leaves the render
  // mode as the caller set it.
  Tre_LibStateInit();
  EXPECT_EQ(3, gTreLibState.renderMode);
  EXPECT_EQ(2, gTreLibState.modeFlags);

  const struct {
    uint8_t r, g, b;
    uint16_t colour;
  } colours[] = {{255, 255, 255, 0xFFFF}, {255, 0, 0, 0xF800}, {0, 255, 0, 0x07E0},
                 {0, 0, 255, 0x001F},     {7, 3, 7, 0x0000},   {0x08, 0x04, 0xE8, 0x083D}};
  // Channels lose their low bits instead of rounding: (7, 3, 7) becomes 0, and (0x08, 0x04, 0xE8)
  // becomes 1, 1, 29, packed as 0x083D.
  for (const auto &c : colours) EXPECT_EQ(c.colour, Tre_RgbToColor(c.r, c.g, c.b));
}

TEST_F(TreLib, DrawingSizeStaysWithinTheMaxima)
{
  const struct {
    int32_t w, h, result;
  } cases[] = {{480, 234, 1}, {481, 234, 0}, {480, 235, 0}, {-1, 100, 0}, {100, -1, 0}, {240, 117, 1}, {0, 0, 1}};
  for (const auto &c : cases) {
    // Restores a known size before each case, so that a refused call can be seen to leave 200 x
    // 100 in place.
    ASSERT_EQ(1, Tre_SetFrameBufferDim(200, 100));
    EXPECT_EQ(c.result, Tre_SetFrameBufferDim(c.w, c.h)) << c.w << " x " << c.h;
    EXPECT_EQ(c.result ? c.w : 200, gFrameBuffer.width);
    EXPECT_EQ(c.result ? c.h : 100, gFrameBuffer.height);
  }
  // The focal length depends on the drawing height, and 117 rows halve to 58, not 58.5. Going back
  // to 234 rows must recompute it from the stored angle, without another Tre_SetFOV.
  ASSERT_EQ(1, Tre_SetFrameBufferDim(480, 117));
  Tre_SetFOV(40.0f);
  EXPECT_EQ(159, gTreCamera.focal);  // 58 / tan 20 degrees
  ASSERT_EQ(1, Tre_SetFrameBufferDim(480, 234));
  EXPECT_EQ(321, gTreCamera.focal);
}

TEST_F(TreLib, ClearingCoversTheDrawingSizeOnly)
{
  const int32_t all = kTreWidth * kTreHeight;
  uint16_t *pixels = Tre_GetFrameBufferPtr();
  std::fill(pixels, pixels + all, 0x1234);
  Tre_ClearBuffer(2);
  EXPECT_EQ(0x1234, pixels[0]);
  // Stored depths are three times the camera depth and Tre_GetZValue divides again, so a cleared
  // 0xFFFFFFFF reads as 1431655765.
  for (int32_t y = 0; y < kTreHeight; y += 13)
    for (int32_t x = 0; x < kTreWidth; x += 7) ASSERT_EQ(1431655765u, Tre_GetZValue(x, y));

  // The kind is not a plain bit mask: -1 has both clear bits set and still leaves the pixels
  // alone.
  for (int32_t kind : {0, 4, -1}) Tre_ClearBuffer(kind);
  EXPECT_EQ(0x1234, pixels[all - 1]);

  ASSERT_EQ(1, Tre_SetFrameBufferDim(100, 50));
  // Zero differs from the cleared value, which makes the end of the cleared range visible. Rows
  // are packed at the drawing width, so 100 x 50 covers exactly the first 5000 entries.
  std::fill(gZBuffer, gZBuffer + all, 0u);
  Tre_SetBkgColor(0x061D);
  Tre_ClearBuffer(3);
  EXPECT_EQ(0x061D, pixels[0]);
  EXPECT_EQ(0x061D, pixels[100 * 50 - 1]);
  EXPECT_EQ(0x1234, pixels[100 * 50]);
  EXPECT_EQ(0xFFFFFFFFu, gZBuffer[100 * 50 - 1]);
  EXPECT_EQ(0u, gZBuffer[100 * 50]);
  gZBuffer[2 * 100 + 5] = 3 * 4000;
  EXPECT_EQ(4000u, Tre_GetZValue(5, 2));
}

TEST(TreLibInit, PixelsAreTheCallersWhenNotOwned)
{
  ASSERT_EQ(1, Tre_LibInit(0, 8, 4, 1, 3, 3));
  EXPECT_EQ(nullptr, Tre_GetFrameBufferPtr());
  Tre_ClearBuffer(3);  // nothing bound yet: only the depths
  EXPECT_EQ(0xFFFFFFFFu, gZBuffer[31]);
  std::vector<uint16_t> mine(8 * 4, 0);
  Tre_BindFrameBuffer(mine.data());
  EXPECT_EQ(mine.data(), Tre_GetFrameBufferPtr());
  Tre_ClearBuffer(1);
  EXPECT_EQ(0xF000, mine[31]);
  Tre_LibShutDown();
  EXPECT_EQ(0xF000, mine[0]);  // not freed by the library

  ASSERT_EQ(1, Tre_LibInit(1, 8, 4, 1, 3, 3));
  uint16_t *own = Tre_GetFrameBufferPtr();
  // With pixels of its own the library ignores the binding; accepting it would lose the buffer it
  // has to free.
  Tre_BindFrameBuffer(mine.data());
  EXPECT_EQ(own, Tre_GetFrameBufferPtr());
  Tre_LibShutDown();
}

TEST_F(TreLib, TextureRecordsRefuseUnusableSides)
{
  const struct {
    uint16_t w, h;
    bool made;
    int32_t widthBits, heightBits;
  } cases[] = {{4096, 4096, true, 12, 12}, {4097, 16, false, 0, 0}, {16, 4097, false, 0, 0},
               {300, 1, true, 8, 0},       {0, 16, false, 0, 0},    {64, 32, true, 6, 5}};
  for (const auto &c : cases) {
    // One texel is enough even for 4096 x 4096, because making a record must not read the texels.
    // After a refusal they still belong to the caller, hence the free below.
    uint16_t *texels = static_cast<uint16_t *>(std::malloc(2));
    TreTexture *t = Tre_CreateTexture(c.w, c.h, texels, nullptr);
    EXPECT_EQ(c.made, t != nullptr) << c.w << " x " << c.h;
    if (!t) {
      std::free(texels);
      continue;
    }
    EXPECT_EQ(c.w, t->width);
    EXPECT_EQ(c.widthBits, t->widthBits);
    EXPECT_EQ(c.heightBits, t->heightBits);
    EXPECT_EQ(nullptr, t->mask);
    Tre_DestroyTexture(t, 1);
  }
  EXPECT_EQ(nullptr, Tre_CreateTexture(16, 16, nullptr, nullptr));
  Tre_DestroyTexture(nullptr, 1);

  // The mask stays with its owner unless asked; the current texture is
  // forgotten with its record.
  uint8_t *mask = static_cast<uint8_t *>(std::malloc(4));
  TreTexture *t = Tre_CreateTexture(2, 2, static_cast<uint16_t *>(std::malloc(8)), mask);
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(mask, t->mask);
  Tre_SetTexture(t);
  EXPECT_EQ(t, Tre_GetTexture());
  Tre_DestroyTexture(t, 0);
  EXPECT_EQ(nullptr, Tre_GetTexture());
  std::free(mask);
}

TEST_F(TreLib, ScreenToWorldChecksThePixelDepthAndSpace)
{
  Tre_SetFOV(40.0f);
  TreVec3 p{};
  EXPECT_EQ(1, Tre_ScreenToWorld(240, 117, 1000, 1, &p));
  EXPECT_EQ((TreVec3{0, 0, -1000}), p);
  // Depth must lie in 0 to 4194303 (2^22 - 1), the pixel inside the drawing size, and the space
  // must be 1 (camera) or 2 (world).
  const struct {
    int32_t x, y, depth, space, result;
  } cases[] = {{240, 117, 4194303, 1, 1}, {240, 117, 4194304, 1, 0}, {240, 117, -1, 1, 0},
               {480, 117, 10, 1, 0},      {-1, 117, 10, 1, 0},       {240, 234, 10, 1, 0},
               {240, 117, 10, 3, 0},      {240, 117, 10, 0, 0},      {0, 0, 10, 2, 1}};
  for (const auto &c : cases)
    EXPECT_EQ(c.result, Tre_ScreenToWorld(c.x, c.y, c.depth, c.space, &p))
        << c.x << "," << c.y << " depth " << c.depth << " space " << c.space;

  // Upper left at depth 321 (the focal length): 240 left and 117 up.
  ASSERT_EQ(1, Tre_ScreenToWorld(0, 0, 321, 1, &p));
  EXPECT_EQ(-240, p.x);
  EXPECT_EQ(117, p.y);
}

TEST_F(TreLib, ScreenToWorldFindsTheWorldPointUnderAPixel)
{
  Tre_SetFOV(40.0f);
  const TreVec3 camera = {5000, 800, -3000};
  Tre_SetCameraPosition(&camera);
  const TreVec3 target = {9000, 100, -6000};
  Tre_CameraPointAt(&target);
  const TreVec3 world[] = {target, {9500, -300, -6500}, {8000, 600, -5500}};
  for (const TreVec3 &w : world) {
    TreVec3 c;
    Tre_WorldToCamera(&w, &c);
    // The camera looks along -z, so this keeps the depth passed on below, -c.z, positive.
    ASSERT_LT(c.z, -400);
    int32_t xy[2];
    Tre_GetScreenCoord(&w, xy);
    TreVec3 back;
    ASSERT_EQ(1, Tre_ScreenToWorld(xy[0], xy[1], -c.z, 2, &back)) << xy[0] << "," << xy[1];
    // Whole pixels at this depth are a few units wide.
    const int32_t tol = -c.z / 321 * 2 + 8;
    // A pixel spans depth / 321 units, 321 being the focal length: at a depth of 5050 the
    // tolerance is 15 x 2 + 8 = 38.
    EXPECT_NEAR(w.x, back.x, tol);
    EXPECT_NEAR(w.y, back.y, tol);
    EXPECT_NEAR(w.z, back.z, tol);
  }
}
