// Drawing TPG files through the image reader: the reduction and cache
// chosen by the scale, tiles served from the cache, tiles without data.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "imaging/reader/iit_reader.h"
#include "imaging/reader/iit_readers.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/tests/jpg_test_streams.h"
#include "imaging/tests/tpg_test_files.h"

namespace {

constexpr uint16_t kUntouched = 0x1234;

// The toolkit as the front end creates it, for each test.
class TpgReaderTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    const int32_t sides[] = {256, 128, 64, 32}, slots[] = {14, 16, 32, 64};
    ASSERT_EQ(iitInitToolkit(0x300000, 4, sides, slots), 0);
    iitSetInterpolationMethod(ITL_BILINEAR);
  }
  void TearDown() override { iitShutdown(); }
  jpg_test::TempFolder folder_;
};

struct Screen {
  std::vector<uint16_t> pixels;
  itlImage image;
  Screen(int w, int h) : pixels((size_t)w * h, kUntouched)
  {
    image = {(uint8_t *)pixels.data(), w, h, 2, (int32_t)(pixels.size() * 2)};
  }
  uint16_t At(int x, int y) const { return pixels[(size_t)y * image.width + x]; }
};

// Writes the screen as a PNG under the test pictures, to look at.
void SavePicture(const Screen &screen, const std::string &name)
{
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  std::string path = std::string(PLOTTER_TEST_PICTURES) + "/" + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, (png_uint_32)screen.image.width, (png_uint_32)screen.image.height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row((size_t)screen.image.width * 3);
  for (int y = 0; y < screen.image.height; y++) {
    for (int x = 0; x < screen.image.width; x++) {
      uint16_t p = screen.At(x, y);
      row[(size_t)x * 3] = (uint8_t)((p >> 11) << 3);
      row[(size_t)x * 3 + 1] = (uint8_t)(((p >> 5) & 63) << 2);
      row[(size_t)x * 3 + 2] = (uint8_t)((p & 31) << 3);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  fclose(f);
}

// Pixels of a whole image drawn into the screen that sample the pattern
// away from its block edges and differ from it in RGB565; the count of
// pixels checked comes back in *checked.
int WrongPixels(const Screen &screen, int width, int height, int *checked)
{
  float sx = (float)width / (float)screen.image.width, sy = (float)height / (float)screen.image.height;
  float margin = 1.5f * std::max(sx, sy) + 3.0f;
  int wrong = 0;
  *checked = 0;
  for (int j = 0; j < screen.image.height; j++)
    for (int i = 0; i < screen.image.width; i++) {
      float x = ((float)i + 0.5f) * sx, y = ((float)j + 0.5f) * sy;
      float dx = std::fmod(x, 64.0f), dy = std::fmod(y, 64.0f);
      if (std::min(dx, 64 - dx) < margin || std::min(dy, 64 - dy) < margin) continue;
      uint8_t want[3];
      tpg_test::PatternPixel((int)x, (int)y, want);
      uint16_t got = screen.At(i, j);
      ++*checked;
      if (std::abs((got >> 11) - (want[0] >> 3)) > 2 || std::abs(((got >> 5) & 63) - (want[1] >> 2)) > 4 ||
          std::abs((got & 31) - (want[2] >> 3)) > 2) {
        if (wrong++ < 3)
          ADD_FAILURE() << "pixel " << i << "," << j << " is " << std::hex << got << " for image point " << std::dec
                        << x << "," << y;
      }
    }
  return wrong;
}

// Tiles of the file held by the cache of that side.
int CachedTiles(int side, const std::string &path)
{
  int n = 0;
  for (int32_t c = 0; c < gTileCacheArrCount; c++) {
    const TileCache &cache = gTileCacheArr[c];
    if (cache.tileSide != side) continue;
    for (int32_t s = 0; s < cache.slotCount; s++) n += path == cache.slots[s].name;
  }
  return n;
}

TEST_F(TpgReaderTest, WholeImageIsDrawnAtTheReductionItsScaleCallsFor)
{
  struct Case {
    int tileSide, width, height;  // the screen
    int cacheSide, tiles;         // cache used and tiles it holds afterwards; 0: none
  } cases[] = {
      {256, 700, 490, 256, 12},  // ratio 0.7: full size
      {256, 500, 350, 128, 12},  // 0.5: 1/2
      {256, 250, 175, 64, 12},   // 0.25: 1/4
      {256, 60, 42, 32, 12},     // 0.06: 1/8, the decoder's limit; the rest by resampling
      {512, 1000, 700, 0, 0},    // full size, and no cache of 512-pixel tiles
  };
  int n = 0;
  for (const Case &c : cases) {
    tpg_test::Recipe recipe;
    recipe.tileSide = c.tileSide;
    std::string path = folder_.Write("whole" + std::to_string(n++) + ".tpg", tpg_test::Build(recipe));
    Screen screen(c.width, c.height);
    itlRect src = {0, 0, 1000, 700}, dst = {0, 0, c.width, c.height};
    ASSERT_EQ(ReadTpgImage(path.c_str(), &screen.image, &src, &dst), 0);
    SavePicture(screen, "tpg_whole_" + std::to_string(c.tileSide) + "_" + std::to_string(c.width) + ".png");
    int checked;
    EXPECT_EQ(WrongPixels(screen, 1000, 700, &checked), 0) << c.width << "x" << c.height;
    EXPECT_GT(checked, 0) << c.width << "x" << c.height;
    for (int side : {256, 128, 64, 32})
      EXPECT_EQ(CachedTiles(side, path), side == c.cacheSide ? c.tiles : 0) << c.width << " " << side;
  }
}

TEST_F(TpgReaderTest, SecondReadComesFromTheCache)
{
  tpg_test::Recipe recipe;
  std::string path = folder_.Write("cached.tpg", tpg_test::Build(recipe));
  itlRect src = {100, 50, 600, 400}, dst = {10, 10, 300, 200};
  Screen first(320, 220);
  ASSERT_EQ(ReadTpgImage(path.c_str(), &first.image, &src, &dst), 0);
  EXPECT_EQ(CachedTiles(128, path), 6);

  // The same file with no data in any tile: whatever the second read
  // shows can only come from the cache.
  recipe.hasData = [](int, int) { return false; };
  folder_.Write("cached.tpg", tpg_test::Build(recipe));
  Screen second(320, 220);
  ASSERT_EQ(iitReadImage(path.c_str(), &second.image, &src, &dst), 0);
  EXPECT_EQ(first.pixels, second.pixels);
  EXPECT_EQ(second.At(0, 0), kUntouched);
  EXPECT_NE(second.At(100, 100), kUntouched);
}

TEST_F(TpgReaderTest, TilesWithoutDataAreSkipped)
{
  tpg_test::Recipe recipe;
  recipe.hasData = [](int column, int row) { return (column + row) % 2 == 0; };
  struct Case {
    int tileSide, scale;
  } cases[] = {{256, 2}, {512, 1}};  // through the 128-pixel cache, and without a cache
  for (const Case &c : cases) {
    int tileSide = c.tileSide;
    recipe.tileSide = tileSide;
    std::string path = folder_.Write("holes" + std::to_string(tileSide) + ".tpg", tpg_test::Build(recipe));
    Screen screen(1000 / c.scale, 700 / c.scale);
    itlRect src = {0, 0, 1000, 700}, dst = {0, 0, 1000 / c.scale, 700 / c.scale};
    ASSERT_EQ(ReadTpgImage(path.c_str(), &screen.image, &src, &dst), 0);
    SavePicture(screen, "tpg_holes_" + std::to_string(tileSide) + ".png");
    for (int j = 0; j < screen.image.height; j += 7)
      for (int i = 0; i < screen.image.width; i += 7) {
        int x = i * c.scale, y = j * c.scale;
        // Away from the tile edges, where resampling blends neighbours.
        if (x % tileSide < 4 || x % tileSide > tileSide - 4 || y % tileSide < 4 || y % tileSide > tileSide - 4)
          continue;
        bool hole = (x / tileSide + y / tileSide) % 2 != 0;
        ASSERT_EQ(screen.At(i, j) == kUntouched, hole) << tileSide << ": " << i << "," << j;
      }
    if (tileSide == 256) {
      EXPECT_EQ(CachedTiles(128, path), 6);
    }
  }
}

TEST_F(TpgReaderTest, FailuresEndTheRead)
{
  using tpg_test::Put32;
  tpg_test::Layout layout;
  tpg_test::Recipe recipe;
  recipe.shared = tpg_test::Shared::kNone;
  std::vector<uint8_t> file = tpg_test::Build(recipe, &layout);
  // Tile (1, 0) holds a stream of another size than its entry says.
  Put32(file, layout.EntryOffset(1, 0) + 8, 200);
  std::string corrupt = folder_.Write("corrupt.tpg", file);
  itlRect src = {0, 0, 1000, 700};
  Screen screen(1000, 700);
  struct Case {
    std::string path;
    itlRect dst;
    int32_t result;
  } cases[] = {
      {folder_.Path("missing.tpg"), {0, 0, 500, 350}, -2},
      {folder_.Write("junk.tpg", std::vector<uint8_t>(100, 7)), {0, 0, 500, 350}, -2},
      {corrupt, {0, 0, 500, 350}, -11},   // through the 128-pixel cache
      {corrupt, {0, 0, 1000, 700}, -11},  // through the 256-pixel cache
  };
  for (const Case &c : cases) {
    itlRect dst = c.dst;
    EXPECT_EQ(ReadTpgImage(c.path.c_str(), &screen.image, &src, &dst), c.result) << c.path;
  }
  // Without a cache of its side the failure is the uncached reader's.
  iitShutdown();
  const int32_t sides[] = {128}, slots[] = {4};
  ASSERT_EQ(iitInitToolkit(0x300000, 1, sides, slots), 0);
  itlRect dst = {0, 0, 1000, 700};
  EXPECT_EQ(ReadTpgImage(corrupt.c_str(), &screen.image, &src, &dst), -128);

  iitImageInfo info;
  EXPECT_EQ(ReadTpgInfo(corrupt.c_str(), &info), 0);
  EXPECT_EQ(info.width, 1000);
  EXPECT_EQ(info.height, 700);
  EXPECT_EQ(info.components, 3);
  EXPECT_EQ(ReadTpgInfo(folder_.Path("missing.tpg").c_str(), &info), -11);
}

}  // namespace
