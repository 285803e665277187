// An independent check of the terrain drawing: the refined terrain of one
// frame drawn flat by the rasteriser and by Mesa's off-screen OpenGL with
// the same camera, projection and near plane must cover the same pixels
// and show the same skyline, but within 2 pixels of an edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "view3d/render/renderer.h"
#include "view3d/render/tests/render_fixture.h"
#include "view3d/state/i3d_state.h"
#include "view3d/tiles/tile_res_mgr.h"

#ifdef PLOTTER_HAVE_OSMESA
#include <GL/gl.h>
#include <GL/osmesa.h>
#endif

namespace {

// Both masks hold kW * kH bytes, row by row from the top, 1 where terrain covers the pixel.
constexpr int32_t kW = I3D_FB_WIDTH, kH = I3D_FB_HEIGHT;

// Positions are in eighths of a metre with y up and north at negative z. Angles count 8192 to a
// full turn, so pitch 8192 - 250 looks about 11 degrees down and yaw 2048 looks east.
struct Camera {
  TreVec3 position;
  int32_t pitch, yaw;
};

// Refines the two tiles of a written dataset for the camera into the
// refiner's half.
void RefineFor(const Camera &cam)
{
  Tre_SetCameraPosition(&cam.position);
  Tre_SetCameraRotation(cam.pitch, cam.yaw);
  TreVec3 dir;
  Tre_GetViewDirection(&dir);
  // The terrain library takes east, north, up, hence x, -z, y here and for the direction below.
  // Both cameras must be set alike, or the refinement would suit another view than the one drawn.
  dam::SetCameraPos_Fix(cam.position.x, -cam.position.z, cam.position.y);
  dam::SetCameraViewDirection(static_cast<float>(dir.x), static_cast<float>(-dir.z), static_cast<float>(dir.y));
  std::vector<int32_t> keys;
  // A key holds the tile in its low 16 bits and the sub-tile above them: sub-tile 3 of tile 1 is
  // 0x30001.
  for (int32_t tile = 0; tile < 2; ++tile)
    for (int32_t sub = 0; sub < 4; ++sub) keys.push_back(tile | sub << 16);
  Refiner_DoRefine(keys.data(), static_cast<int32_t>(keys.size()), gRefinerGeoDataPtr);
}

std::vector<uint8_t> RasteriserMask()
{
  // Black behind and plain white terrain, without texture or shading, let any nonzero pixel count
  // as covered.
  Tre_SetBkgColor(0);
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  Tre_DisableTexture();
  Tre_DisableShading();
  Tre_SetColor(0xFFFF);
  Tre_SetRenderMode(TRE_RENDER_FILL);
  const GeoDataBuffer &b = *gRefinerGeoDataPtr;
  for (int32_t i = 0; i < b.itemCount; ++i)
    Tre_DrawTriangles(b.items[i].vertices, b.items[i].vertexCount, nullptr, nullptr, b.items[i].indices,
                      b.items[i].indexCount);
  std::vector<uint8_t> mask(kW * kH);
  const uint16_t *p = Tre_GetFrameBufferPtr();
  for (int32_t i = 0; i < kW * kH; ++i) mask[static_cast<size_t>(i)] = p[i] != 0;
  return mask;
}

#ifdef PLOTTER_HAVE_OSMESA
// Draws the same refined half as RasteriserMask with the camera RefineFor left in gTreCamera, so
// it must run before the next refinement.
std::vector<uint8_t> MesaMask()
{
  std::vector<uint8_t> rgba(kW * kH * 4);
  OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  EXPECT_NE(nullptr, ctx);
  // The empty mask differs in size from the rasteriser's, which ends the test before any pixel is
  // compared.
  if (ctx == nullptr) return {};
  EXPECT_TRUE(OSMesaMakeCurrent(ctx, rgba.data(), GL_UNSIGNED_BYTE, kW, kH));
  glViewport(0, 0, kW, kH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The rasteriser's projection: pixel x = w/2 + f x / d, its near plane.
  const double f = gTreCamera.focal, n = -gTreCamera.nearPlane;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The frame's half width of kW / 2 pixels at distance f shrinks by n / f on the near plane, so a
  // point with f x / d = kW / 2 falls on the right edge. The near distance must be positive here,
  // hence the changed sign of nearPlane.
  glFrustum(-(kW / 2) * n / f, (kW / 2) * n / f, -(kH / 2) * n / f, (kH / 2) * n / f, n, 1e8);
  // Camera space = rot x (p - position).
  const int32_t *r = gTreCamera.rot;
  const TreVec3 &c = gTreCamera.position;
  GLdouble m[16] = {0};
  for (int32_t row = 0; row < 3; ++row) {
    // OpenGL keeps matrices by columns, so row and column change places. The rotation is fixed
    // point with 512 for 1.0.
    for (int32_t col = 0; col < 3; ++col) m[col * 4 + row] = r[row * 3 + col] / 512.0;
    // The fourth column is minus the rotated camera position, which brings the camera itself to
    // the origin.
    m[12 + row] = -(r[row * 3] * double(c.x) + r[row * 3 + 1] * double(c.y) + r[row * 3 + 2] * double(c.z)) / 512.0;
  }
  m[15] = 1.0;
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(m);
  // Drops triangles that appear clockwise. The depth test stays off: with everything in one white,
  // the drawing order cannot change the mask.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  const GeoDataBuffer &b = *gRefinerGeoDataPtr;
  for (int32_t i = 0; i < b.itemCount; ++i)
    for (int32_t k = 0; k < b.items[i].indexCount; ++k) {
      const TreVec3 &v = b.items[i].vertices[b.items[i].indices[k]];
      glVertex3d(v.x, v.y, v.z);
    }
  glEnd();
  // The drawing must have reached rgba before the context goes and the pixels are read.
  glFinish();
  OSMesaDestroyContext(ctx);
  std::vector<uint8_t> mask(kW * kH);
  for (int32_t y = 0; y < kH; ++y)  // OpenGL's rows count from the bottom
    for (int32_t x = 0; x < kW; ++x)
      mask[static_cast<size_t>(y * kW + x)] = rgba[static_cast<size_t>(((kH - 1 - y) * kW + x) * 4)] > 127;
  return mask;
}
#endif

// Whether the 5 x 5 square round (x, y) holds both covered and empty pixels.
bool NearEdge(const std::vector<uint8_t> &m, int32_t x, int32_t y)
{
  bool covered = false, empty = false;
  for (int32_t dy = -2; dy <= 2; ++dy)
    for (int32_t dx = -2; dx <= 2; ++dx) {
      // Places beyond the frame repeat its border pixel, so the frame's border alone does not
      // count as an edge.
      const int32_t xx = std::clamp(x + dx, 0, kW - 1), yy = std::clamp(y + dy, 0, kH - 1);
      (m[static_cast<size_t>(yy * kW + xx)] ? covered : empty) = true;
    }
  return covered && empty;
}

// The topmost covered row of column x, or kH when the column is empty.
int32_t Skyline(const std::vector<uint8_t> &m, int32_t x)
{
  for (int32_t y = 0; y < kH; ++y)
    if (m[static_cast<size_t>(y * kW + x)]) return y;
  return kH;
}

class MesaCheck : public ::testing::Test {
 protected:
  std::string root;
  void SetUp() override
  {
    // mkdtemp writes the name it chose over the X's, so this must be a writable array.
    char pattern[] = "/tmp/mesa-check-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root + "/mnt/CF/3D");
    // Set before the dataset is opened: the paths from /mnt/CF on are looked up under this folder.
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    ASSERT_EQ(1, dam::InitDamLib(65536, nullptr, 1024, 4096, nullptr));
    // Two tiles side by side, 2048 m wide, with 129 heights a side: one every 16 m.
    tw::WriteDataset(root + "/mnt/CF/3D", "hills", RenderHillyDataset(2, 1, 2048.0, 129, 500000.0, 4000000.0));
    ASSERT_NE(0, dam::OpenDataset("/mnt/CF/3D/hills.dds"));
    ASSERT_EQ(1, dam::LoadTile(0));
    ASSERT_EQ(1, dam::LoadTile(1));
    static const char *const kNames[] = {"RES1", "RES2", "RES3", "RES4", ""};
    TileResMgr_Init(8192, 1, "/mnt/CF/3D/Topdown", "g1", 0, 5, kNames, 0);
    ASSERT_EQ(0, TileResMgr_SetupResParam(8192, TileResMgr_Threshold(8192), 3));
    ASSERT_EQ(0, GeoBuffer_Init(gTileResMgr.listCapacity));
    ASSERT_EQ(0, RendererInit());
    dam::SetFieldOfViewParams(40.0f * kW / kH, 44.0f, kW);
    dam::SetScreenError(1.0f);
    dam::SetVerticalExageration(3.0f);
  }
  void TearDown() override
  {
    // Taken down in the reverse order of SetUp, the terrain library last.
    RendererShutDown();
    GeoBuffer_Release();
    TileResMgr_ReleaseTables();
    dam::ShutDownDamLib();
    unsetenv("PLOTTER_ROOT");
    std::filesystem::remove_all(root);
  }
};

TEST_F(MesaCheck, FlatTerrainAgreesWithOpenGl)
{
#ifndef PLOTTER_HAVE_OSMESA
  GTEST_SKIP() << "built without the off-screen OpenGL library";
#else
  // From the west looking east over the hills, and from above the middle
  // looking north-east and down.
  const Camera cameras[] = {{{-500 * 8, 250 * 8, -1000 * 8}, 8192 - 250, 2048},
                            {{2048 * 8, 900 * 8, -300 * 8}, 8192 - 700, 1024}};
  int32_t shot = 0;
  for (const Camera &cam : cameras) {
    SCOPED_TRACE(shot);
    RefineFor(cam);
    // Over 1000 triangles; two nearly empty pictures would agree without proving anything.
    ASSERT_GT(gRefinerGeoDataPtr->indexCount, 3000);
    const std::vector<uint8_t> ours = RasteriserMask(), mesa = MesaMask();
    ASSERT_EQ(ours.size(), mesa.size());
    int32_t covered = 0, apart = 0;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const size_t i = static_cast<size_t>(y * kW + x);
        covered += ours[i];
        // A pixel counts only when its 5 x 5 square is uniform in both masks. Differences narrower
        // than that, such as a seam or a shifted outline, are left to the tolerance.
        if (ours[i] != mesa[i] && !NearEdge(ours, x, y) && !NearEdge(mesa, x, y)) apart++;
      }
    EXPECT_GT(covered, kW * kH / 10);
    EXPECT_EQ(0, apart);
    int32_t worst = 0;  // over the columns where both show terrain
    // Columns where one mask is empty are passed over here; the count of pixels apart covers them.
    for (int32_t x = 0; x < kW; ++x)
      if (Skyline(ours, x) < kH && Skyline(mesa, x) < kH)
        worst = std::max(worst, std::abs(Skyline(ours, x) - Skyline(mesa, x)));
    EXPECT_LE(worst, 2);
    // The rasteriser's mask lies above Mesa's. White is covered in both, red only in the mask
    // shown, blue only in the other.
    tl_png_Write(test_PicturePath("../view3d/mesa-check-" + std::to_string(shot) + ".png").c_str(), kW, 2 * kH,
                 [&](int32_t x, int32_t y) -> uint16_t {
                   const std::vector<uint8_t> &m = y < kH ? ours : mesa;
                   const size_t i = static_cast<size_t>((y % kH) * kW + x);
                   const bool other = y < kH ? mesa[i] : ours[i];
                   return m[i] ? (other ? 0xFFFF : 0xF800) : (other ? 0x001F : 0);
                 });
    shot++;
  }
#endif
}

}  // namespace
