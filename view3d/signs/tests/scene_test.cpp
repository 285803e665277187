// The demonstration card in a 480 x 234 scene, written as pictures for a
// look by eye (build/test-pictures/view3d/): navaid signs, named places,
// the route with its target, and a sheet of every navaid and text picture.
// The terrain is drawn here as a coarse flat-coloured mesh, the sea at its
// surface, so that the signs and the route have their ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/tests/chart_test_util.h"
#include "chartdraw/fonts/fnt_fonts.h"
#include "gui/graphics/gr_context.h"
#include "imaging/terrain/terrain.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "tools/common/tl_terrain_card.h"
#include "view3d/route/r3d_route.h"
#include "view3d/signs/nav_signs.h"
#include "view3d/state/i3d_state.h"
#include "view3d/ut_draw_text.h"

namespace {

// Renders a generated terrain card with the signs or the route on top and writes the frame buffer
// to PNG files, with a few checks on counts and pixels. The card is made once for the suite; each
// test then loads its chart and terrain, starts the raster library and draws the ground before its
// own overlay. Positions on the card are metres from its south-west corner, while the raster
// library takes eighths of a metre with z pointing south. The last test needs no card and lays
// single pictures out on a sheet of its own.
constexpr int32_t kW = 480, kH = 234;
constexpr int32_t kSide = TL_TERRAIN_TILES * TL_TERRAIN_TILE_METRES;  // metres
constexpr int32_t kMesh = 128;                                        // cells a side
constexpr int32_t kShipX = kSide / 2, kShipY = kSide * 5 / 8;         // the simulator's start

std::string Picture(const std::string &name) { return test_PicturePath("../view3d/" + name); }

class SceneTest : public ::testing::Test {
 protected:
  // The card is costly to share any other way than through static members, since the framework
  // makes a new fixture object for each test.
  static void SetUpTestSuite()
  {
    tree_ = new TestTree;
    std::string error;
    ASSERT_TRUE(tl_terrain_Genoa(PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2", &card_, &error)) << error;
    ASSERT_TRUE(tl_terrain_Write(tree_->root(), card_, &error)) << error;
  }
  static void TearDownTestSuite()
  {
    delete tree_;
    tree_ = nullptr;
  }

  void SetUp() override
  {
    const std::string charts = "/mnt/CF/OSTRANDI/CHARTS/";
    std::ifstream in(tree_->path(charts + "GENOA.kt2"), std::ios::binary);
    LoadAsBaseMap({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    // The directory is global and outlives a test, so it is emptied before loading; otherwise the
    // count of one map below could include entries from before.
    ch2_ClearMapDirectory(&KT2MapDirectory);
    int32_t maps = 0;
    ASSERT_EQ(QMX_SUCCESS, ch2_LoadMapDirectory(0, &KT2MapDirectory, &maps));
    ASSERT_EQ(1, dam::InitDamLib(0x300000, nullptr, 4000, 4096, nullptr));
    ASSERT_NE(0, dam::OpenDataset((charts + "GENOA.dds").c_str()));
    dam::SetDataPath((charts + "3D/").c_str());
    // With all 64 tiles resident, the terrain can answer each sign's height at once, which Signs
    // relies on when it expects no pending heights.
    for (int32_t t = 0; t < 64; ++t) ASSERT_EQ(1, dam::LoadTile(t));
    fnt_INIT_Ostrandis07x13(&font_);
    FontsRack[UT_TEXT_FIRST_SLOT + 1] = &font_;
    gDatasetType = 0;
    // The library and the frame buffer size must be set before DrawGround, which already draws
    // into the buffer.
    ASSERT_EQ(1, Tre_LibInit(1, kW, kH, 32, 64, 96));
    ASSERT_EQ(1, Tre_SetFrameBufferDim(kW, kH));
    DrawGround();
  }
  void TearDown() override
  {
    Tre_LibShutDown();
    // The font is a member of the fixture and dies with it, so the rack must not keep its address.
    FontsRack[UT_TEXT_FIRST_SLOT + 1] = nullptr;
    dam::ShutDownDamLib();
    ch2_ClearMapDirectory(&KT2MapDirectory);
  }

  // Takes grid posts, not metres, with rows running along x; both must lie in 0 to TL_TERRAIN_SIDE
  // - 1.
  static float Height(int32_t x, int32_t y) { return card_.heights[static_cast<size_t>(x + y * TL_TERRAIN_SIDE)]; }

  // The camera 5 km south of the start, 700 m up, looking north at the
  // coast;
  // the terrain as flat-coloured cells, the sea at its surface.
  void DrawGround()
  {
    // The eye stands 5000 m south of the start and the target 2000 m north of it at height 0, so
    // the view runs 7000 m ahead and slightly down.
    const TreVec3 eye = {kShipX * 8, 700 * 8, -(kShipY - 5000) * 8};
    const TreVec3 target = {kShipX * 8, 0, -(kShipY + 2000) * 8};
    eye_ = eye;
    Tre_SetCameraPosition(&eye);
    Tre_CameraPointAt(&target);
    Tre_SetCameraNearPlane(400);
    Tre_SetFOV(60.0f);
    Tre_SetBkgColor(Tre_RgbToColor(170, 205, 240));
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    Tre_SetRenderMode(TRE_RENDER_FILL);
    Tre_DisableTexture();
    Tre_DisableShading();
    // A side of TL_TERRAIN_SIDE posts has one interval fewer, which is what the cells share out.
    // The far corner of the last cell is then at most the last post, and Height stays in its
    // array.
    const int32_t step = (TL_TERRAIN_SIDE - 1) / kMesh;
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int32_t quad[] = {0, 1, 2, 0, 2, 3};
    for (int32_t j = 0; j < kMesh; ++j)
      for (int32_t i = 0; i < kMesh; ++i) {
        const int32_t gx = i * step, gy = j * step;
        TreVec3 v[4];
        const int32_t corner[4][2] = {{gx, gy}, {gx + step, gy}, {gx + step, gy + step}, {gx, gy + step}};
        float sum = 0, light = 0;
        for (int k = 0; k < 4; ++k) {
          // The raw height goes into the sum, while the vertex is held at 0 or above. The sea is
          // thus drawn flat, yet its cells still average below zero and get the sea colour. Land
          // is raised by half: 400 m becomes 400 * 8 * 1.5 = 4800 eighths.
          const float h = Height(corner[k][0], corner[k][1]);
          sum += h;
          v[k] = {corner[k][0] * TL_TERRAIN_STEP * 8, static_cast<int32_t>(std::max(h, 0.0f) * 8 * 1.5f),
                  -corner[k][1] * TL_TERRAIN_STEP * 8};
        }
        // Light comes from the south-east to north-west height difference: a north-west post 100 m
        // higher gives the full 1.0, one 120 m lower the floor of 0.45, and level ground 0.75.
        light = std::clamp(0.75f + (Height(gx, gy + step) - Height(gx + step, gy)) / 400.0f, 0.45f, 1.0f);
        const float h = sum / 4;
        uint16_t colour;
        if (h <= 0)
          colour = Tre_RgbToColor(40, 90, 170);
        else if (h < 400)
          colour = Tre_RgbToColor(static_cast<uint8_t>(90 * light), static_cast<uint8_t>(150 * light),
                                  static_cast<uint8_t>(70 * light));
        else
          colour = Tre_RgbToColor(static_cast<uint8_t>(175 * light), static_cast<uint8_t>(155 * light),
                                  static_cast<uint8_t>(100 * light));
        Tre_SetColor(colour);
        Tre_DrawTriangles(v, 4, nullptr, nullptr, quad, 6);
      }
  }

  // The signs of a mode round the camera's target, drawn over a cleared
  // depth buffer as the renderer does.
  int32_t Signs(int32_t mode)
  {
    // EXPECT is used here because the ASSERT macros return without a value and so do not fit a
    // method that returns a count.
    EXPECT_EQ(0, InitNavSigns(1024, 3.2f));  // the configuration's annotation range
    SetNavSignsOrigin(card_.originX, card_.originY);
    SetVisibleNavSigns(mode);
    // The check point and bounds are relative to the card's origin set above, so the resident
    // terrain runs from 0 to kSide on both axes.
    const int32_t cx = kShipX, cy = kShipY;
    EXPECT_EQ(0, CheckForUpdates(cx, cy, kSide, 0, 0, kSide));
    EXPECT_EQ(0, gSignsMgr.pendingHeights);
    // Clearing only the depth keeps the ground's pixels but stops hills from hiding the signs.
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
    DrawNavSigns();
    return gSignsMgr.inUse;
  }

  void Write(const std::string &name)
  {
    EXPECT_TRUE(tl_png_Write(Picture(name).c_str(), kW, kH,
                             [](int32_t x, int32_t y) { return gFrameBuffer.pixels[y * kW + x]; }));
  }

  static TestTree *tree_;
  static TlTerrainCard card_;
  FontDescriptor font_{};
  TreVec3 eye_{};
};

TestTree *SceneTest::tree_ = nullptr;
TlTerrainCard SceneTest::card_;

TEST_F(SceneTest, NavaidSigns)
{
  const int32_t navaids = Signs(1);
  EXPECT_GT(navaids, 3);

  for (const SignTile &t : gSignsMgr.tiles)
    for (int32_t k = 0; k < t.count; ++k) {
      if (t.billboard[k] != nullptr) {
        EXPECT_EQ(UT_CLASS_NAVAID, gSignsMgr.table[t.index[k]].cls);
      }
    }
  Write("signs-navaids.png");
}

TEST_F(SceneTest, NavaidAndNameSigns)
{
  const int32_t navaids = Signs(1);
  // The first pass has painted its signs into the pixels, so the scene is drawn afresh before the
  // second; otherwise the picture would show both.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
  DrawGround();
  EXPECT_GT(Signs(3), navaids);
  Write("signs-names.png");
}

TEST_F(SceneTest, RouteWithItsTarget)
{
  ASSERT_EQ(0, R3DInit());
  R3DSetBounds(kSide, -kSide, 0, 0);
  // Five legs at sea in front of the camera, from the south.
  const int32_t c = kShipX, n = kShipY - 3800;
  const int32_t metres[6][2] = {{c - 700, n - 1000}, {c + 500, n},        {c - 400, n + 900},
                                {c + 700, n + 1800}, {c - 300, n + 2700}, {c + 900, n + 3600}};
  TreVec3 points[6];
  for (int i = 0; i < 6; ++i) points[i] = {metres[i][0] * 8, 0, -metres[i][1] * 8};
  R3DSetRoute(points, 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(1, gRoute3D.legVisible[i]) << i;
  R3DSetStatus(R3D_STATUS_TARGET);
  // Points count from 0, so 3 is the fourth one, the same that is projected below.
  R3DSetTarget(3);
  Tre_ClearBuffer(TRE_CLEAR_DEPTH);
  R3DDrawRoute(1);
  Write("route-target.png");
  // The target's frame is on the screen at its point.
  int32_t xy[2];
  Tre_GetScreenCoord(&points[3], xy);
  ASSERT_TRUE(xy[0] > 8 && xy[0] < kW - 8 && xy[1] > 30 && xy[1] < kH);
  int32_t framed = 0;
  for (int32_t dy = -40; dy <= 0; ++dy)
    for (int32_t dx = -8; dx <= 8; ++dx) {
      const int32_t x = xy[0] + dx, y = xy[1] + dy;
      // The box is 17 x 41 pixels, from the point upwards. A point at row 31 passes the check
      // above, yet its box begins at row -9, so each pixel is tested before it is read.
      if (x >= 0 && y >= 0 && x < kW && y < kH) framed += gFrameBuffer.pixels[y * kW + x] == 0x001F;
    }
  EXPECT_GT(framed, 30);
}

// Every navaid icon of the five tables and a few text pictures, on a sheet.
TEST(SignPictures, Sheet)
{
  static FontDescriptor font;
  fnt_INIT_Ostrandis07x13(&font);
  FontsRack[UT_TEXT_FIRST_SLOT + 1] = &font;
  const struct {
    int32_t table, count;
  } tables[] = {{53, 179}, {57, 14}, {60, 156}, {64, 12}, {65, 6}};
  constexpr int32_t kCell = 40, kColumns = 12, kSheetW = kCell * kColumns;
  int32_t cells = 0;
  for (const auto &t : tables) cells += t.count;
  const char *texts[] = {"MONTE ALTO", "GOLFO", "CAPO", "Porto \xE8 \x01", "AB"};
  // Rounded up to whole rows: the counts add up to 367, giving (367 + 11) / 12 = 31 rows, and the
  // texts start at 31 * 40 = 1240.
  const int32_t rows = (cells + kColumns - 1) / kColumns, textTop = rows * kCell;
  const int32_t kSheetH = textTop + 20 * static_cast<int32_t>(std::size(texts));
  std::vector<uint16_t> sheet(static_cast<size_t>(kSheetW) * kSheetH, 0x8410);
  int32_t cell = 0, drawn = 0;
  uint16_t picture[SIGN_PICTURE_PIXELS];
  // Copies the shared picture buffer, so it must run before the next picture is drawn. Pixels of
  // the transparent colour are copied too, and what passes the right or lower edge is cut.
  auto put = [&](int32_t x0, int32_t y0, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (x0 + x < kSheetW && y0 + y < kSheetH)
          sheet[static_cast<size_t>((y0 + y) * kSheetW + x0 + x)] = picture[y * w + x];
  };
  for (const auto &t : tables)
    for (int32_t i = 0; i < t.count; ++i, ++cell) {
      // Zeroed for each icon, so that one left without a size is not counted as drawn with the
      // size of the icon before.
      int32_t w = 0, h = 0;
      ut_DrawNavaid(t.table, i, 0xBDD7, picture, SIGN_PICTURE_PIXELS, &w, &h);
      drawn += w > 0 && h > 0;
      put((cell % kColumns) * kCell + 2, (cell / kColumns) * kCell + 1, w, h);
    }
  EXPECT_EQ(cells, drawn);
  for (size_t k = 0; k < std::size(texts); ++k) {
    int32_t w = 0, h = 0;
    ut_DrawText(texts[k], 1, 0xFFF4, 0, picture, SIGN_PICTURE_PIXELS, &w, &h);
    EXPECT_GT(w, 0);
    put(4, textTop + 20 * static_cast<int32_t>(k) + 3, w, h);
  }
  FontsRack[UT_TEXT_FIRST_SLOT + 1] = nullptr;
  EXPECT_TRUE(tl_png_Write(Picture("signs-sheet.png").c_str(), kSheetW, kSheetH,
                           [&](int32_t x, int32_t y) { return sheet[static_cast<size_t>(y * kSheetW + x)]; }));
}

}  // namespace
