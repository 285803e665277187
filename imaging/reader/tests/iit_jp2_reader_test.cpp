#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/reader/iit_jp2_reader.h"
#include "imaging/reader/iit_reader.h"
#include "imaging/tests/jp2_fixture.h"
#include "tools/common/tl_png.h"

namespace {

using jp2_test::Spec;

// An RGB565 picture to draw into.
struct Picture {
  std::vector<uint16_t> pixels;
  itlImage image;
  Picture(int w, int h) : pixels(static_cast<size_t>(w * h), 0)
  {
    image = {reinterpret_cast<uint8_t *>(pixels.data()), w, h, 2, w * h * 2};
  }
  int Red(int x, int y) const { return (pixels[static_cast<size_t>(y * image.width + x)] >> 11) * 255 / 31; }
  int Green(int x, int y) const { return ((pixels[static_cast<size_t>(y * image.width + x)] >> 5) & 63) * 255 / 63; }
  void Save(const char *name) const
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    tl_png_Write((std::string(PLOTTER_TEST_PICTURES "/") + name).c_str(), image.width, image.height,
                 [this](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * image.width + x)]; }, 2);
  }
  int Blue(int x, int y) const { return (pixels[static_cast<size_t>(y * image.width + x)] & 31) * 255 / 31; }
};

class Jp2Reader : public jp2_test::ToolkitTest {
 protected:
  // The number of cache slots holding tiles of path.
  static int Cached(const std::string &path)
  {
    int n = 0;
    for (int32_t c = 0; c < gTileCacheArrCount; ++c)
      for (int32_t s = 0; s < gTileCacheArr[c].slotCount; ++s) n += path == gTileCacheArr[c].slots[s].name;
    return n;
  }
  // The smooth pattern drawn from src into dst: each destination pixel
  // near the colour of the source pixel it maps to (the resampling and
  // RGB565 cost a few steps).
  static void ExpectSmooth(const Picture &p, const Spec &spec, const itlRect &src, const itlRect &dst)
  {
    for (int y = std::max(0, dst.y) + 2; y < std::min(p.image.height, dst.y + dst.height) - 2; y += 5)
      for (int x = std::max(0, dst.x) + 2; x < std::min(p.image.width, dst.x + dst.width) - 2; x += 5) {
        const int sx = src.x + (x - dst.x) * src.width / dst.width;
        const int sy = src.y + (y - dst.y) * src.height / dst.height;
        const int red = jp2_test::Sample(spec, sx, sy, 0);
        ASSERT_NEAR(red, p.Red(x, y), 16) << x << "," << y;
        if (spec.components == 3) {
          ASSERT_NEAR(jp2_test::Sample(spec, sx, sy, 1), p.Green(x, y), 16) << x << "," << y;
          ASSERT_NEAR(128, p.Blue(x, y), 16);
        } else {
          ASSERT_NEAR(red, p.Green(x, y), 16) << "grey is drawn grey";
          ASSERT_NEAR(red, p.Blue(x, y), 16) << "grey is drawn grey";
        }
      }
  }
  // Reads through copies of the rectangles, which the reader clips.
  static int32_t Read(const std::string &path, Picture *p, itlRect src, itlRect dst)
  {
    return ReadJP2Image(path.c_str(), &p->image, &src, &dst);
  }
};

TEST_F(Jp2Reader, ReductionChoice)
{
  struct Case {
    int dw, dh, factor;
  } cases[] = {
      {50, 50, 2}, {33, 33, 2}, {30, 30, 4}, {70, 70, 1}, {30, 70, 1}, {200, 200, 1}, {50, 200, 1}, {6, 5, 16},
  };
  const itlRect src = {0, 0, 100, 100};
  for (const Case &c : cases) {
    const itlRect dst = {0, 0, c.dw, c.dh};
    iitScaleInfo scale;
    iitChooseScale(&src, &dst, 30, &scale);
    EXPECT_EQ(c.factor, scale.factor) << c.dw << " x " << c.dh;
    EXPECT_EQ(c.factor, 1 << scale.level);
  }
}

// Drawn whole into a smaller picture, a tiled file is read tile by tile at
// half size through the 32-pixel cache; drawn again it comes from the cache
// even when the file has changed meanwhile.
TEST_F(Jp2Reader, TiledFileThroughTheCache)
{
  for (int components : {3, 1}) {
    SCOPED_TRACE(components);
    Spec spec = {256, 256, components, 8, 64, true};
    spec.smooth = true;
    const std::string path = File(components == 3 ? "colour.jp2" : "grey.jp2", spec);
    const itlRect src = {0, 0, 256, 256}, dst = {0, 0, 100, 100};
    Picture first(100, 100);
    ASSERT_EQ(0, Read(path, &first, src, dst));
    ExpectSmooth(first, spec, src, dst);
    first.Save(components == 3 ? "jp2-tiled-colour.png" : "jp2-tiled-grey.png");
    TileCache *cache = iitCacheBySide(32);
    for (int ty = 0; ty < 128; ty += 32)
      for (int tx = 0; tx < 128; tx += 32)
        EXPECT_NE(nullptr, iitCacheFind(cache, path.c_str(), tx, ty)) << tx << "," << ty;
    EXPECT_EQ(16, Cached(path));

    Spec other = spec;
    other.smooth = false;
    File(components == 3 ? "colour.jp2" : "grey.jp2", other);
    Picture second(100, 100);
    ASSERT_EQ(0, Read(path, &second, src, dst));
    EXPECT_EQ(first.pixels, second.pixels);
  }
}

TEST_F(Jp2Reader, UntiledFileReadAsOneRegion)
{
  Spec spec = {300, 200, 3, 8, 0, false};
  spec.smooth = true;
  const std::string path = File("untiled.j2k", spec);
  const itlRect src = {0, 0, 300, 200}, dst = {10, 5, 140, 90};
  Picture p(160, 100);
  ASSERT_EQ(0, Read(path, &p, src, dst));
  ExpectSmooth(p, spec, src, dst);
  EXPECT_EQ(0, Cached(path));
  EXPECT_EQ(0, p.pixels[0]) << "outside the destination nothing is drawn";
}

// The destination is clipped first; the tiles left of the clipped source
// are not decoded.
TEST_F(Jp2Reader, DestinationPartlyOutsideThePicture)
{
  Spec spec = {256, 256, 3, 8, 64, true};
  spec.smooth = true;
  const std::string path = File("clip.jp2", spec);
  const itlRect src = {0, 0, 256, 256}, dst = {-40, -30, 100, 100};
  Picture p(80, 60);
  ASSERT_EQ(0, Read(path, &p, src, dst));
  ExpectSmooth(p, spec, src, dst);
  TileCache *cache = iitCacheBySide(32);
  EXPECT_EQ(nullptr, iitCacheFind(cache, path.c_str(), 0, 32));
  EXPECT_NE(nullptr, iitCacheFind(cache, path.c_str(), 64, 64));
  EXPECT_NE(nullptr, iitCacheFind(cache, path.c_str(), 32, 32));
}

// The decoder reads the file from the end of the load buffer on every
// region, so decoded samples must fit in the room before it.
TEST_F(Jp2Reader, RegionMustFitBesideTheFile)
{
  const std::string path = File("room.j2k", {120, 100, 3, 8, 0, false});
  const int32_t file = static_cast<int32_t>(bytes_.size()), region = 120 * 100 * 3;
  const itlRect src = {0, 0, 120, 100}, dst = {0, 0, 120, 100};
  Picture p(120, 100);
  ASSERT_EQ(0, Toolkit(file + region - 1));
  EXPECT_EQ(-17, Read(path, &p, src, dst));
  ASSERT_EQ(0, Toolkit(file + region));
  EXPECT_EQ(0, Read(path, &p, src, dst));
}

// Through the image reader's entry points, by the file's extension.
TEST_F(Jp2Reader, EntryPoints)
{
  Spec spec = {96, 64, 3, 8, 32, true};
  spec.smooth = true;
  const std::string photo = File("photo.G2", spec);
  const std::string deep = File("deep.jp2", {64, 64, 3, 16, 0, true});
  const std::string missing = dir_.Path("missing.jp2");
  const itlRect src = {0, 0, 96, 64}, dst = {0, 0, 48, 32};

  iitImageInfo info = {};
  ASSERT_EQ(0, iitGetImageInfo(photo.c_str(), &info));
  EXPECT_EQ(96, info.width);
  EXPECT_EQ(64, info.height);
  EXPECT_EQ(3, info.components);
  Picture p(48, 32);
  ASSERT_EQ(0, iitReadImage(photo.c_str(), &p.image, &src, &dst));
  ExpectSmooth(p, spec, src, dst);

  EXPECT_EQ(IIT_ERR_DECODE, iitGetImageInfo(deep.c_str(), &info));
  EXPECT_EQ(IIT_ERR_TYPE, iitReadImage(deep.c_str(), &p.image, &src, &dst));
  EXPECT_EQ(IIT_ERR_OPEN, iitGetImageInfo(missing.c_str(), &info));
  EXPECT_EQ(IIT_ERR_TYPE, iitReadImage(missing.c_str(), &p.image, &src, &dst));
  EXPECT_EQ(nullptr, gLwHandle);
}

}  // namespace
