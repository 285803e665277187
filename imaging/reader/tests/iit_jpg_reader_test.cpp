// The JPEG region reader: whole-file decodes cut into cached RGB565 tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/reader/iit_jpg_reader.h"
#include "imaging/reader/iit_reader.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/jpeg/jpg_glue.h"
#include "imaging/tests/itl_fixture.h"
#include "imaging/reader/tests/jpeg_fixture.h"

namespace {

constexpr uint16_t kOld = 0xBEEF;

class JpgReader : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_EQ(InitializeIIToolkit(), QMX_SUCCESS);
    ASSERT_EQ(gTileCacheArrCount, 4);
    iitSetInterpolationMethod(ITL_NEAREST);
  }
  void TearDown() override { ShutdownIIT(); }

  // The file decoded by the glue, as the RGB565 words the reader must give
  // for a 1:1 read (grey spread into the three channels).
  static TestImage Reference(const std::string &path)
  {
    JpegImageDesc d = {};
    EXPECT_EQ(JpegGetFileInfo(path.c_str(), &d), 1);
    std::vector<uint8_t> px((size_t)(d.width * d.height * d.components));
    d.output = px.data();
    d.outputSize = (uint32_t)px.size();
    EXPECT_EQ(JpegFileDecompress(path.c_str(), &d), 1);
    TestImage out(d.width, d.height, 2);
    for (int i = 0; i < d.width * d.height; ++i) {
      const uint8_t *p = &px[(size_t)(i * d.components)];
      const uint8_t r = p[0], g = p[d.components == 3 ? 1 : 0], b = p[d.components == 3 ? 2 : 0];
      const uint16_t w = Rgb565(r >> 3, g >> 2, b >> 3);
      std::memcpy(&out.bytes[(size_t)i * 2], &w, 2);
    }
    return out;
  }
  // The part (x, y, w, h) of an RGB565 image.
  static std::vector<uint16_t> Part(const TestImage &im, int x, int y, int w, int h)
  {
    std::vector<uint16_t> v;
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) v.push_back(im.At16(col, row));
    return v;
  }
  static int32_t Read(const std::string &path, TestImage &dst, itlRect s, itlRect d)
  {
    return iitReadImage(path.c_str(), &dst.im, &s, &d);
  }
  static int CachedTiles(const std::string &path)
  {
    int n = 0;
    const TileCache &c = gTileCacheArr[0];
    for (int i = 0; i < c.slotCount; ++i) n += path == c.slots[i].name;
    return n;
  }

  JpegFolder folder_;
};

// 640 x 480 is 3 x 2 tiles of 256 pixels; once cached, a read needs no
// file at all.
TEST_F(JpgReader, FirstReadCachesTheTilesAndLaterReadsNeedNoDecode)
{
  const std::string path = folder_.Write("harbour.jpg", 640, 480);
  const TestImage ref = Reference(path);
  TestImage whole(640, 480, 2);
  ASSERT_EQ(Read(path, whole, {0, 0, 640, 480}, {0, 0, 640, 480}), 0);
  EXPECT_EQ(whole.bytes, ref.bytes);
  EXPECT_EQ(CachedTiles(path), 6);

  std::filesystem::remove(path);
  TestImage part(300, 200, 2);
  ASSERT_EQ(Read(path, part, {200, 150, 300, 200}, {0, 0, 300, 200}), 0);
  EXPECT_EQ(part.Words16(), Part(ref, 200, 150, 300, 200));
  // A rectangle reaching out of the photo draws only the photo's part,
  // never the margins of its edge tiles.
  TestImage edge(100, 50, 2);
  edge.Fill16(kOld);
  ASSERT_EQ(Read(path, edge, {600, 440, 100, 50}, {0, 0, 100, 50}), 0);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      ASSERT_EQ(edge.At16(x, y), x < 40 && y < 40 ? ref.At16(600 + x, 440 + y) : kOld);
    }
  }
}

TEST_F(JpgReader, ScaledReadsFromTheCacheMatchTheDecodingRead)
{
  const std::string path = folder_.Write("scaled.jpg", 640, 480);
  TestImage decoded(320, 240, 2), cached(320, 240, 2);
  ASSERT_EQ(Read(path, decoded, {0, 0, 640, 480}, {0, 0, 320, 240}), 0);
  ASSERT_EQ(Read(path, cached, {0, 0, 640, 480}, {0, 0, 320, 240}), 0);
  EXPECT_EQ(cached.bytes, decoded.bytes);
}

TEST_F(JpgReader, PhotoOfMoreTilesThanSlotsIsDrawnButNotCached)
{
  const std::string path = folder_.Write("wide.jpg", 1280, 768);
  for (int pass = 0; pass < 2; ++pass) {
    TestImage dst(128, 77, 2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Read(path, dst, {0, 0, 1280, 768}, {0, 0, 128, 77}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: jpg " + path + " exceeds cache size\n");
    EXPECT_EQ(CachedTiles(path), 0);
    EXPECT_NE(dst.Words16(), std::vector<uint16_t>(128 * 77, 0));
  }
}

TEST_F(JpgReader, FailuresAndWhatTheyLeave)
{
  TestImage dst(64, 64, 2);
  dst.Fill16(kOld);
  EXPECT_EQ(Read(folder_.dir() + "/missing.jpg", dst, {0, 0, 64, 64}, {0, 0, 64, 64}), IIT_ERR_HEADER);
  // Larger than the load buffer (1100 x 1000 x 3 bytes > 3 MB): no longer
  // a failure, only the region asked is decoded (its own test is in
  // iit_jpg_large_test.cpp).
  TestImage big(64, 64, 2);
  EXPECT_EQ(Read(folder_.Write("big.jpg", 1100, 1000), big, {0, 0, 64, 64}, {0, 0, 64, 64}), 0);
  // Nothing of the photo under the destination.
  EXPECT_EQ(Read(folder_.Write("small.jpg", 64, 64), dst, {0, 0, 64, 64}, {64, 0, 64, 64}), 0);
  EXPECT_EQ(dst.Words16(), std::vector<uint16_t>(64 * 64, kOld));
}

TEST_F(JpgReader, TwoPathsNeverShareTiles)
{
  const std::string a = folder_.Write("a.jpg", 300, 200);
  const std::string b = folder_.dir() + "/b.jpg";
  std::filesystem::copy_file(a, b);
  TestImage dst(300, 200, 2);
  ASSERT_EQ(Read(a, dst, {0, 0, 300, 200}, {0, 0, 300, 200}), 0);
  std::filesystem::remove(b);
  EXPECT_EQ(Read(b, dst, {0, 0, 300, 200}, {0, 0, 300, 200}), IIT_ERR_HEADER);
  std::filesystem::copy_file(a, b);
  ASSERT_EQ(Read(b, dst, {0, 0, 300, 200}, {0, 0, 300, 200}), 0);
  EXPECT_EQ(CachedTiles(a), 2);
  EXPECT_EQ(CachedTiles(b), 2);
}

// A grey photo is spread into colour before its tiles are cached, so the
// slots never keep the pixels of the photo read before it.
TEST_F(JpgReader, GreyPhotoIsDrawnAndCachedInGrey)
{
  TestImage dst(256, 256, 2);
  ASSERT_EQ(Read(folder_.Write("colour.jpg", 256, 256), dst, {0, 0, 256, 256}, {0, 0, 256, 256}), 0);
  for (int i = 0; i < gTileCacheArr[0].slotCount - 1; ++i)
    Read(folder_.Write("c" + std::to_string(i) + ".jpg", 256, 256), dst, {0, 0, 256, 256}, {0, 0, 256, 256});
  const std::string grey = folder_.Write("grey.jpg", 256, 256, 1);
  const TestImage ref = Reference(grey);
  TestImage first(256, 256, 2), second(256, 256, 2);
  ASSERT_EQ(Read(grey, first, {0, 0, 256, 256}, {0, 0, 256, 256}), 0);
  ASSERT_EQ(Read(grey, second, {0, 0, 256, 256}, {0, 0, 256, 256}), 0);
  EXPECT_EQ(first.bytes, ref.bytes);
  EXPECT_EQ(second.bytes, ref.bytes);
  EXPECT_EQ(CachedTiles(grey), 1);
}

TEST_F(JpgReader, CacheCheckAndDrawReportMissingTiles)
{
  const std::string path = folder_.Write("check.jpg", 300, 200);
  TestImage dst(300, 200, 2);
  TileCache *cache = &gTileCacheArr[0];
  const itlRect all{0, 0, 300, 200};
  EXPECT_EQ(CheckCacheImages(path.c_str(), &all, cache), 0);
  EXPECT_EQ(CopyImageFromCache(path.c_str(), &dst.im, &all, &all, cache), IIT_ERR_TILE_MISSING);
  ASSERT_EQ(Read(path, dst, all, all), 0);
  EXPECT_EQ(CheckCacheImages(path.c_str(), &all, cache), 1);
  EXPECT_EQ(CopyImageFromCache(path.c_str(), &dst.im, &all, &all, cache), 0);
  const itlRect beyond{0, 0, 600, 200};
  EXPECT_EQ(CheckCacheImages(path.c_str(), &beyond, cache), 0);
}

}  // namespace
