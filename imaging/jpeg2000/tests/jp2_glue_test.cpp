/*
 * Exercises the JPEG 2000 glue with files generated from a Spec, opening them both through memory
 * and through a file. Most tests share a fixture whose File call writes the encoded image and
 * leaves its bytes in bytes_, so the same data can be decoded from memory, copied elsewhere or
 * lengthened. The open calls set global decoder state that LwGetInfo and LwDecompress then use, so
 * an open has to succeed first and the state must be gone after a close or a failed decode. The
 * raw read callbacks are tested apart, on a ten-byte array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/jpeg2000/jp2_glue.h"
#include "imaging/tests/jp2_fixture.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

using jp2_test::Spec;

class Jp2Glue : public jp2_test::ToolkitTest {
 protected:
  // An ASSERT that fails returns before the test's own close, so both kinds of input are closed
  // here, ahead of the base teardown. Tests that already closed come through here too.
  void TearDown() override
  {
    LwMemClose();
    LwFileClose();
    ToolkitTest::TearDown();
  }
};

TEST_F(Jp2Glue, InfoAndCompatibility)
{
  struct Case {
    const char *what;
    Spec spec;
    LwImageInfo info;
    int compatible;
  } cases[] = {
      {"tiled colour", {512, 512, 3, 8, 128, true}, {512, 512, 3, 8, 0, 20, 16, 128, 128}, 1},
      {"untiled grey", {150, 100, 1, 8, 0, false}, {150, 100, 1, 8, 0, 10, 1, 150, 100}, 1},
      {"16-bit colour", {64, 64, 3, 16, 32, true}, {64, 64, 3, 16, 0, 20, 4, 32, 32}, 0},
      {"signed grey", {40, 40, 1, 8, 0, true, true}, {40, 40, 1, 8, 1, 10, 1, 40, 40}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = File("info.jp2", c.spec);
    using Open = int32_t (*)(const char *);
    using Close = int32_t (*)(void);
    const std::pair<Open, Close> ways[] = {{LwMemOpen, LwMemClose}, {LwFileOpen, LwFileClose}};
    for (const auto &[open, close] : ways) {
      ASSERT_EQ(1, open(path.c_str()));
      LwImageInfo got;
      // The 0xEE fill makes a field that LwGetInfo leaves unset fail the byte comparison with the
      // expected struct.
      std::memset(&got, 0xEE, sizeof got);
      ASSERT_EQ(1, LwGetInfo(&got));
      EXPECT_EQ(0, std::memcmp(&c.info, &got, sizeof got))
          << got.width << " " << got.height << " " << got.components << " " << got.bitsPerSample << " " << got.flag
          << " " << got.colourSpace << " " << got.tileCount << " " << got.tileWidth << " " << got.tileHeight;
      EXPECT_EQ(c.compatible, LwCompatible(&got));
      close();
      EXPECT_EQ(nullptr, gLwHandle);
      EXPECT_EQ(nullptr, gDecompInput);
    }
  }
}

// A card path opens at its place on the host tree.
TEST_F(Jp2Glue, CardPathOnTheHostTree)
{
  TestTree tree;
  // Called for bytes_; the returned path is not needed, since the copy on the tree is what gets
  // opened.
  File("photo.jp2", {32, 32, 1, 8, 0, true});
  tree.write("/mnt/CF/photo.jp2", std::string(bytes_.begin(), bytes_.end()));
  LwImageInfo info;
  for (auto open : {LwMemOpen, LwFileOpen}) {
    ASSERT_EQ(1, open("/mnt/CF/photo.jp2"));
    ASSERT_EQ(1, LwGetInfo(&info));
    EXPECT_EQ(32, info.width);
    LwFileClose();
  }
}

// A region at half size through the image reader's group equals the same
// part of the whole half-size image of the terrain group.
TEST_F(Jp2Glue, RegionAtFactorTwoAgainstTheWholeImage)
{
  const Spec spec = {240, 160, 3, 8, 64, true};
  std::string path = File("region.jp2", spec);

  int32_t w = 0, h = 0;
  ASSERT_EQ(1, Jp2_DecodeImage(bytes_.data(), static_cast<uint32_t>(bytes_.size()), &w, &h));
  EXPECT_EQ(240, w);
  EXPECT_EQ(160, h);
  std::vector<uint8_t> half(120 * 80 * 3);
  ASSERT_EQ(1, Jp2_GetImage(half.data(), 2));
  // Jp2_GetImage ends the decoder itself; no separate close follows.
  EXPECT_EQ(nullptr, gLuraDecompHandle);

  ASSERT_EQ(1, LwMemOpen(path.c_str()));
  // In half-size pixels: x 50 to 109 and y 25 to 64 of 120 x 80. The 64-pixel tiles are 32 wide at
  // this scale, so the region crosses three tile columns and three rows.
  const itlRect region = {50, 25, 60, 40};
  std::vector<uint8_t> pixels(60 * 40 * 3 + 8, 0xCD);
  itlImage image = {pixels.data(), 60, 40, 3, 60 * 40 * 3};
  ASSERT_EQ(1, LwDecompress(&image, &region, 2));
  // The whole image has rows of 120 pixels and the region rows of 60, so region sample 0 is
  // compared with byte (25 * 120 + 50) * 3 = 9150 of half.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60 * 3; ++x)
      ASSERT_EQ(half[static_cast<size_t>(((region.y + y) * 120 + region.x) * 3 + x)],
                pixels[static_cast<size_t>(y * 60 * 3 + x)])
          << x << "," << y;

  // At full size the samples are those written.
  std::vector<uint8_t> full(static_cast<size_t>(spec.width * spec.height * 3));
  itlImage whole = {full.data(), spec.width, spec.height, 3, static_cast<int32_t>(full.size())};
  const itlRect all = {0, 0, spec.width, spec.height};
  ASSERT_EQ(1, LwDecompress(&whole, &all, 1));
  EXPECT_EQ(jp2_test::Sample(spec, 239, 159, 2), full[full.size() - 1]);
  EXPECT_EQ(jp2_test::Sample(spec, 17, 3, 1), full[(3 * 240 + 17) * 3 + 1]);

  // A target too small for the region is refused, not overrun, and the
  // decoder is ended.
  itlImage small = {pixels.data(), 20, 40, 3, 20 * 40 * 3};
  std::fill(pixels.begin(), pixels.end(), 0xCD);
  EXPECT_EQ(0, LwDecompress(&small, &region, 2));
  EXPECT_EQ(nullptr, gLwHandle);
  // The small target holds 2400 bytes; everything after them must keep the 0xCD fill.
  for (size_t i = 20 * 40 * 3; i < pixels.size(); ++i) ASSERT_EQ(0xCD, pixels[i]) << i;
  // The target is large enough this time, but the failed decode ended the decoder, so the file
  // would have to be opened again.
  EXPECT_EQ(0, LwDecompress(&image, &region, 2));
}

TEST(Jp2GlueRead, MemoryReads)
{
  const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Jp2MemInput in = {10, data};
  struct Case {
    unsigned long offset;
    long length;
    long result;
    std::vector<uint8_t> buffer;
  } cases[] = {
      {0, 4, 4, {1, 2, 3, 4}},
      {6, 4, 4, {7, 8, 9, 10}},
      {8, 4, 2, {9, 10, 0, 0}},  // straddles the end: the rest zero-filled
      {10, 4, 0, {0xEE, 0xEE, 0xEE, 0xEE}},
      {12, 4, 0, {0xEE, 0xEE, 0xEE, 0xEE}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.offset);
    for (auto read : {Lw_Decomp_MemRead, Lura_Decomp_Read}) {
      // The fill tells a buffer left untouched, as for reads starting at or past the end, from one
      // padded with zeros.
      std::vector<uint8_t> buffer(4, 0xEE);
      EXPECT_EQ(c.result, read(buffer.data(), c.offset, c.length, &in));
      EXPECT_EQ(c.buffer, buffer);
    }
  }
  uint8_t b[4];
  EXPECT_EQ(0, Lw_Decomp_MemRead(b, 0, 4, nullptr));
  EXPECT_EQ(-3, Lw_Decomp_Write(b, 0, 0, 0, 1, nullptr));
}

TEST_F(Jp2Glue, FileLargerThanTheLoadBufferIsRefused)
{
  std::string path = File("fits.jp2", {64, 48, 1, 8, 0, true});
  const auto size = static_cast<int32_t>(bytes_.size());
  // The load buffer is made exactly as long as the file, so the file must start at the buffer's
  // first byte.
  ASSERT_EQ(0, Toolkit(size));
  ASSERT_EQ(1, LwMemOpen(path.c_str()));
  EXPECT_EQ(gIITLoadBuffer, gDecompMemInput.data);
  EXPECT_EQ(static_cast<uint32_t>(size), gDecompMemInput.length);
  LwImageInfo info;
  EXPECT_EQ(1, LwGetInfo(&info));
  LwMemClose();

  // One extra byte makes the file size + 1 long, just over the buffer.
  bytes_.push_back(0);
  path = dir_.Write("one-more.jp2", bytes_);
  EXPECT_EQ(0, LwMemOpen(path.c_str()));
  EXPECT_EQ(nullptr, gLwHandle);
  EXPECT_EQ(0, LwMemOpen(dir_.Path("missing.jp2").c_str()));
  // After failed opens there is no decoder to ask, so the query fails too.
  EXPECT_EQ(0, LwGetInfo(&info));
}

}  // namespace
