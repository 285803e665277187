// Photos larger than the load buffer: only the region asked is decoded, at
// the decoder's scale that suits the destination, and the result is the
// one a whole decode at that scale would give.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "imaging/reader/iit_jpg_reader.h"
#include "imaging/reader/iit_reader.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/jpeg/jpg_glue.h"
#include "imaging/tests/itl_fixture.h"
#include "imaging/reader/tests/jpeg_fixture.h"

namespace {

class LargeJpg : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_EQ(InitializeIIToolkit(), QMX_SUCCESS);
    iitSetInterpolationMethod(ITL_NEAREST);
  }
  void TearDown() override { ShutdownIIT(); }

  // The whole file decoded at 1/den into a buffer of its own, as a 24-bit
  // image (grey spread into colour).
  struct Decoded {
    std::vector<uint8_t> px;
    itlImage im{};
  };
  static Decoded Whole(const std::string &path, int den)
  {
    JpegImageDesc d = {};
    EXPECT_EQ(JpegGetFileInfo(path.c_str(), &d), 1);
    const int w = (d.width + den - 1) / den, h = (d.height + den - 1) / den, c = d.components;
    std::vector<uint8_t> raw((size_t)w * h * c);
    d.output = raw.data();
    d.outputSize = (uint32_t)raw.size();
    EXPECT_EQ(JpegFileDecompressScale(path.c_str(), &d, 1, den), 1);
    Decoded out;
    out.px.resize((size_t)w * h * 3);
    for (size_t i = 0; i < (size_t)w * h; ++i)
      for (int k = 0; k < 3; ++k) out.px[i * 3 + k] = raw[i * c + (c == 3 ? k : 0)];
    out.im = itlImage{out.px.data(), w, h, 3, (int32_t)out.px.size()};
    return out;
  }
  // What the reader must draw: srcRect (in pixels at 1/den) of the whole
  // decode copied into a w x h image.
  static TestImage Expected(const Decoded &d, itlRect s, int w, int h)
  {
    TestImage out(w, h, 2);
    itlRect dst = {0, 0, w, h};
    itlCopyImage(&d.im, &out.im, &s, &dst, ITL_NEAREST);
    return out;
  }
  static int32_t Read(const std::string &path, TestImage &dst, itlRect s, itlRect d)
  {
    return iitReadImage(path.c_str(), &dst.im, &s, &d);
  }

  JpegFolder folder_;
};

TEST_F(LargeJpg, RegionsAtFullSizeAndScaledMatchAWholeDecode)
{
  // 2400 x 1800 x 3 bytes is more than the 3 MB load buffer.
  for (int components : {3, 1}) {
    SCOPED_TRACE(components);
    const std::string path = folder_.Write("aerial.jpg", 2400, 1800, components);
    // 1:1, a region in the middle.
    const Decoded full = Whole(path, 1);
    TestImage one(480, 234, 2);
    ASSERT_EQ(Read(path, one, {1000, 700, 480, 234}, {0, 0, 480, 234}), 0);
    EXPECT_EQ(one.bytes, Expected(full, {1000, 700, 480, 234}, 480, 234).bytes);
    // The whole photo into 240 x 180: 1/8 (300 x 225) still gives a
    // decoded pixel per pixel.
    TestImage small(240, 180, 2);
    ASSERT_EQ(Read(path, small, {0, 0, 2400, 1800}, {0, 0, 240, 180}), 0);
    EXPECT_EQ(small.bytes, Expected(Whole(path, 8), {0, 0, 300, 225}, 240, 180).bytes);
    // Half of it into 480 x 234: 1/2 of the region (600 x 450).
    TestImage half(480, 234, 2);
    ASSERT_EQ(Read(path, half, {1200, 900, 1200, 900}, {0, 0, 480, 234}), 0);
    EXPECT_EQ(half.bytes, Expected(Whole(path, 2), {600, 450, 600, 450}, 480, 234).bytes);
  }
}

TEST_F(LargeJpg, TooLargeEvenAtTheSmallestScaleIsRefusedWithItsReason)
{
  const std::string path = folder_.Write("wide.jpg", 2400, 1800);
  const int32_t size = gIITLoadBufferSize;
  // A buffer that holds 1/4 of the photo but not a 1:1 region of 480 x 234.
  gIITLoadBufferSize = 300 * 225 * 3 * 4 + 1200 * 3;
  TestImage dst(480, 234, 2);
  EXPECT_EQ(Read(path, dst, {0, 0, 2400, 1800}, {0, 0, 480, 234}), 0);
  // Only 1/8 of the region fits: it is still drawn, coarser.
  EXPECT_EQ(Read(path, dst, {0, 0, 480, 234}, {0, 0, 480, 234}), 0);
  gIITLoadBufferSize = 2000;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read(path, dst, {0, 0, 2400, 1800}, {0, 0, 480, 234}), IIT_ERR_BUFFER);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("even at 1/8"), std::string::npos) << log;
  gIITLoadBufferSize = size;
}

}  // namespace
