// The photo opener over real JPEG files: the fitted box, the one-to-one
// region, the remembered information and the failures.
#include "portguide/photoopen/krm_photo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "imaging/reader/tests/jpeg_fixture.h"
#include "imaging/toolkit/iit_toolkit.h"

namespace {

constexpr uint16_t kUntouched = 0xF81F;

class OpenImage : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_EQ(InitializeIIToolkit(), QMX_SUCCESS);
    krm_ForgetImageInfo();
  }
  void TearDown() override { ShutdownIIT(); }

  // Opens path into a width x height buffer filled with kUntouched, under
  // the toolkit's lock; stdout goes to *out.
  QMX_Status Open(const std::string &path, int32_t width, int32_t height, uint8_t mode, itlRect rect,
                  std::string *out = nullptr)
  {
    pixels_.assign((size_t)(width * height), kUntouched);
    width_ = width;
    KrmImageData req = {};
    std::snprintf(req.path, sizeof req.path, "%s", path.c_str());
    req.width = width;
    req.height = height;
    req.mode = mode;
    req.pixels = pixels_.data();
    rect_ = rect;
    info_ = {};
    testing::internal::CaptureStdout();
    EXPECT_EQ(ut_LockIIT(), 0);
    const QMX_Status st = Open_Image(&req, &rect_, &info_);
    ut_UnlockIIT();
    const std::string text = testing::internal::GetCapturedStdout();
    if (out != nullptr) *out = text;
    return st;
  }
  uint16_t At(int x, int y) const { return pixels_[(size_t)(y * width_ + x)]; }

  JpegFolder folder_;
  std::vector<uint16_t> pixels_;
  int32_t width_ = 0;
  itlRect rect_{};
  iitImageInfo info_{};
};

TEST_F(OpenImage, FitModeKeepsTheProportionsAtTheBoxOrigin)
{
  struct Case {
    int photoW, photoH, boxW, boxH, drawnW, drawnH;
  };
  const Case cases[] = {
      {1000, 500, 400, 300, 400, 200},  // wider than the box: height shrinks
      {1000, 500, 400, 200, 400, 200},  // exactly the box's proportions
      {500, 1000, 400, 300, 150, 300},  // taller than the box: width shrinks
      {200, 100, 480, 214, 428, 214},   // smaller photo: enlarged to the box
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.photoW << "x" << c.photoH << " into " << c.boxW << "x" << c.boxH);
    const std::string path =
        folder_.Write("fit" + std::to_string(c.photoW) + "x" + std::to_string(c.photoH) + ".jpg", c.photoW, c.photoH);
    // Twice: decoded, then drawn from the reader's tiles.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      ASSERT_EQ(Open(path, c.boxW, c.boxH, KRM_IMAGE_FIT, {7, 9, 1, 1}), QMX_SUCCESS);
      EXPECT_EQ(info_.width, c.photoW);
      EXPECT_EQ(info_.height, c.photoH);
      EXPECT_EQ(info_.components, 3);
      EXPECT_EQ(rect_.x, 0);
      EXPECT_EQ(rect_.y, 0);
      EXPECT_EQ(rect_.width, c.photoW);
      EXPECT_EQ(rect_.height, c.photoH);
      // Drawn up to the fitted corner (green grows downwards, so the middle
      // rows are never the untouched colour), the rest of the box untouched.
      EXPECT_NE(At(c.drawnW - 1, c.drawnH / 2), kUntouched);
      EXPECT_NE(At(c.drawnW / 2, c.drawnH - 1), kUntouched);
      for (int y = 0; y < c.boxH; ++y)
        for (int x = 0; x < c.boxW; ++x)
          if (x >= c.drawnW || y >= c.drawnH) {
            ASSERT_EQ(At(x, y), kUntouched) << x << "," << y;
          }
    }
  }
}

TEST_F(OpenImage, OtherModesScaleTheRegionIntoTheWholeBox)
{
  const std::string path = folder_.Write("region.jpg", 640, 480);
  ASSERT_EQ(Open(path, 100, 80, KRM_IMAGE_ONE_TO_ONE, {200, 100, 100, 80}), QMX_SUCCESS);
  EXPECT_EQ(rect_.x, 200);
  EXPECT_EQ(rect_.width, 100);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_NE(At(x, y), kUntouched) << x << "," << y;
  // Red grows along x: the region's left column is darker red than its right one.
  EXPECT_LT(At(0, 40) >> 11, At(99, 40) >> 11);
}

TEST_F(OpenImage, TheSamePhotoReadsItsInformationOnce)
{
  const std::string path = folder_.Write("same.jpg", 300, 200);
  std::string out;
  ASSERT_EQ(Open(path, 120, 80, KRM_IMAGE_FIT, {}, &out), QMX_SUCCESS);
  EXPECT_EQ(out.find("using cache imgInfo"), std::string::npos);
  // The file changes under the same name: the remembered information is used.
  folder_.Write("same.jpg", 600, 200);
  ASSERT_EQ(Open(path, 120, 80, KRM_IMAGE_FIT, {}, &out), QMX_SUCCESS);
  EXPECT_NE(out.find("+ Open_Image: using cache imgInfo"), std::string::npos);
  EXPECT_EQ(info_.width, 300);
  EXPECT_EQ(info_.height, 200);
}

TEST_F(OpenImage, UnreadablePhotosFailAndAreForgotten)
{
  const std::string good = folder_.Write("good.jpg", 300, 200);
  const std::string text = folder_.dir() + "/notes.jpg";
  FILE *f = std::fopen(text.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a photo", f);
  std::fclose(f);
  const std::string paths[] = {folder_.dir() + "/missing.jpg", text, good + ".txt"};
  for (const std::string &bad : paths) {
    SCOPED_TRACE(bad);
    ASSERT_EQ(Open(good, 120, 80, KRM_IMAGE_FIT, {}), QMX_SUCCESS);
    std::string out;
    EXPECT_EQ(Open(bad, 120, 80, KRM_IMAGE_FIT, {}, &out), KRM_IMAGE_ERROR);
    EXPECT_NE(out.find("\n\r Image error -"), std::string::npos) << out;
    EXPECT_EQ(At(0, 0), kUntouched);
    // The failed read cleared the remembered photo: the good one is read afresh.
    ASSERT_EQ(Open(good, 120, 80, KRM_IMAGE_FIT, {}, &out), QMX_SUCCESS);
    EXPECT_EQ(out.find("using cache"), std::string::npos);
  }
}

}  // namespace
