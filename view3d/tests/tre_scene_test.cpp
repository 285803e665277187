// A small scene through the whole rasteriser, written as a picture for a
// look by eye: a textured and shaded floor, a Gouraud-shaded and a flat
// triangle standing on it, a line and a billboard.
#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "view3d/tests/tre_fixture.h"

namespace {

constexpr int32_t kW = 160, kH = 120;

TEST_F(TreLib, SceneHasEveryPrimitiveInDepthOrder)
{
  ASSERT_EQ(1, Tre_SetFrameBufferDim(kW, kH));
  const TreVec3 eye = {0, 0, 0};
  Tre_SetCameraPosition(&eye);
  Tre_SetCameraNearPlane(100);
  Tre_SetFOV(60.0f);
  Tre_SetBkgColor(Tre_RgbToColor(150, 200, 240));
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  Tre_SetRenderMode(TRE_RENDER_FILL);
  Tre_SetAmbientLight(0.4f);
  const TreVec3 light = {-200, -362, -300};
  Tre_SetLightDirection(&light);

  // Floor: an 8 x 8 checker, textured and shaded.
  uint16_t checker[64];
  for (int32_t i = 0; i < 64; i++)
    checker[i] = ((i % 8) + (i / 8)) % 2 ? Tre_RgbToColor(230, 220, 180) : Tre_RgbToColor(60, 120, 60);
  TreTexture floorTexture = {8, 8, 3, 3, checker, nullptr};
  Tre_SetTexture(&floorTexture);
  const TreVec3 floor[] = {{-1500, -300, -600}, {1500, -300, -600}, {1500, -300, -4000}, {-1500, -300, -4000}};
  const TreVec3 up[] = {{0, 512, 0}, {0, 512, 0}, {0, 512, 0}, {0, 512, 0}};
  const TreTexCoord floorUv[] = {{0, 0xFFFF}, {0xFFFF, 0xFFFF}, {0xFFFF, 0}, {0, 0}};
  const int32_t quad[] = {0, 1, 2, 0, 2, 3};
  Tre_EnableTexture();
  Tre_EnableShading();
  ASSERT_EQ(1, Tre_DrawTriangles(floor, 4, floorUv, up, quad, 6));

  // A Gouraud-shaded triangle and a flat one, standing on the floor.
  Tre_DisableTexture();
  Tre_SetColor(Tre_RgbToColor(220, 60, 40));
  const TreVec3 sail[] = {{-1100, -300, -2000}, {-300, -300, -2000}, {-700, 500, -2300}};
  const TreVec3 sailNormals[] = {{-362, 0, 362}, {362, 0, 362}, {0, 362, 362}};
  const int32_t tri[] = {0, 1, 2};
  ASSERT_EQ(1, Tre_DrawTriangles(sail, 3, nullptr, sailNormals, tri, 3));
  Tre_DisableShading();
  Tre_SetColor(Tre_RgbToColor(40, 60, 200));
  const TreVec3 fin[] = {{200, -300, -2600}, {900, -300, -1800}, {500, 300, -2200}};
  ASSERT_EQ(1, Tre_DrawTriangles(fin, 3, nullptr, nullptr, tri, 3));

  // A line from near the camera to far behind the triangles.
  Tre_SetColor(Tre_RgbToColor(255, 255, 0));
  const TreVec3 line[] = {{-600, -250, -700}, {1000, 200, -3800}};
  ASSERT_NE(0, Tre_Draw3DLine2_Solid(line));

  // A billboard: a white disc with a key-coloured surround.
  uint16_t disc[64];
  for (int32_t i = 0; i < 64; i++) {
    const int32_t dx = 2 * (i % 8) - 7, dy = 2 * (i / 8) - 7;
    disc[i] = dx * dx + dy * dy <= 49 ? 0xFFFF : 0;
  }
  TreTexture sprite = {8, 8, 3, 3, disc, nullptr};
  Tre_SetTexture(&sprite);
  ASSERT_EQ(1, Tre_DrawBillBoardWithTrasp(-700, 600, -2300, 0, 0, 0));

  EXPECT_TRUE(tl_png_Write(
      test_PicturePath("tre_scene.png").c_str(), kW, kH,
      [](int32_t x, int32_t y) { return gFrameBuffer.pixels[y * kW + x]; }, 3));

  // In depth order: the line's far end hides behind the blue triangle.
  int32_t xy[2];
  const TreVec3 finMiddle = {500, -100, -2200};
  Tre_GetScreenCoord(&finMiddle, xy);
  EXPECT_EQ(Tre_RgbToColor(40, 60, 200), gFrameBuffer.pixels[xy[1] * kW + xy[0]]);
  const TreVec3 lineQuarter = {-200, -137, -1475};
  Tre_GetScreenCoord(&lineQuarter, xy);
  bool yellow = false;
  for (int32_t dy = -1; dy <= 1; dy++)
    for (int32_t dx = -1; dx <= 1; dx++)
      yellow |= gFrameBuffer.pixels[(xy[1] + dy) * kW + xy[0] + dx] == Tre_RgbToColor(255, 255, 0);
  EXPECT_TRUE(yellow);
  const TreVec3 top = {-700, 600, -2300};
  Tre_GetScreenCoord(&top, xy);
  EXPECT_EQ(0xFFFF, gFrameBuffer.pixels[xy[1] * kW + xy[0]]);
}

}  // namespace
