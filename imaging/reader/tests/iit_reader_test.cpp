// The image reader's entry points.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "imaging/reader/iit_reader.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/tests/itl_fixture.h"
#include "imaging/reader/tests/jpeg_fixture.h"

namespace {

// Follows a path to pixels: the extension gives a type, a failed read gives the code of its type
// and entry point, and a JPEG written by the fixture is read both into a caller's image and into a
// newly allocated one. The extension table runs without the toolkit; the other tests run between
// its start and its shutdown.
TEST(IitReader, TypeByExtension)
{
  // The text after the last dot decides, whatever its case, and must match whole: x.tar.Tpg is a
  // TPG, a.jpgx is nothing. A dot in a directory name does not count.
  const struct {
    const char *path;
    int32_t type;
  } cases[] = {
      {"/mnt/CF/photo/PORT.JPG", IIT_TYPE_JPEG},
      {"a.jpeg", IIT_TYPE_JPEG},
      {"a.g1", IIT_TYPE_JPEG},
      {"b.g2", IIT_TYPE_JP2},
      {"b.JP2", IIT_TYPE_JP2},
      {"t.tpg", IIT_TYPE_TPG},
      {"x.tar.Tpg", IIT_TYPE_TPG},
      {"a.png", IIT_TYPE_NONE},
      {"a.", IIT_TYPE_NONE},
      {"noext", IIT_TYPE_NONE},
      {"dir.jpg/file", IIT_TYPE_NONE},
      {"a.jpgx", IIT_TYPE_NONE},
      {"", IIT_TYPE_NONE},
      {nullptr, IIT_TYPE_NONE},
  };
  for (const auto &c : cases) EXPECT_EQ(TypeFromExtension(c.path), c.type) << (c.path ? c.path : "null");
}

class IitEntryPoints : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(InitializeIIToolkit(), QMX_SUCCESS); }
  void TearDown() override { ShutdownIIT(); }
  JpegFolder folder_;
};

TEST_F(IitEntryPoints, NamesOfNoImageTypeAndFilesThatCannotBeRead)
{
  TestImage dst(8, 8, 2);
  const itlRect r{0, 0, 8, 8};
  iitImageInfo info{};
  for (const char *name : {"a.png", "a.", "noext"}) {
    const std::string path = folder_.dir() + "/" + name;
    EXPECT_EQ(iitReadImage(path.c_str(), &dst.im, &r, &r), IIT_ERR_TYPE) << name;
    EXPECT_EQ(iitGetImageInfo(path.c_str(), &info), IIT_ERR_TYPE) << name;
    EXPECT_EQ(iitGetImage(path.c_str(), &r, 8, 8, 2), nullptr) << name;
  }
  // The code for a missing file differs by type and by entry point, hence a column for each call.
  const struct {
    const char *name;
    int32_t read, info;
  } missing[] = {{"m.jpg", IIT_ERR_HEADER, IIT_ERR_OPEN},
                 {"m.jp2", IIT_ERR_TYPE, IIT_ERR_OPEN},
                 {"m.tpg", IIT_ERR_OPEN, IIT_ERR_DECODE}};
  for (const auto &m : missing) {
    const std::string path = folder_.dir() + "/" + m.name;
    EXPECT_EQ(iitReadImage(path.c_str(), &dst.im, &r, &r), m.read) << m.name;
    EXPECT_EQ(iitGetImageInfo(path.c_str(), &info), m.info) << m.name;
    EXPECT_EQ(iitGetImage(path.c_str(), &r, 8, 8, 2), nullptr) << m.name;
  }
  EXPECT_EQ(iitForceFileClose(), 0);
}

TEST_F(IitEntryPoints, JpegInfoAndImage)
{
  const std::string path = folder_.Write("port.JPEG", 120, 90);
  iitImageInfo info{};
  ASSERT_EQ(iitGetImageInfo(path.c_str(), &info), 0);
  EXPECT_EQ((std::array{info.width, info.height, info.components}), (std::array{120, 90, 3}));

  // The reader leaves the caller's rectangles as they were.
  itlRect s{-20, 0, 140, 90}, d{0, 0, 70, 45};
  // Both rectangles overhang: s starts 20 pixels left of the image and d ends 10 past the target.
  // At two to one, image columns 0 to 99 fall on target columns 10 to 59.
  TestImage dst(60, 45, 2);
  EXPECT_EQ(iitReadImage(path.c_str(), &dst.im, &s, &d), 0);
  EXPECT_EQ((std::array{s.x, s.y, s.width, s.height, d.width}), (std::array{-20, 0, 140, 90, 70}));

  const itlRect quarter{60, 45, 60, 45};
  // Two to one across but three to one down, so the axes scale separately. The same read into a
  // caller's image must give identical bytes.
  itlImage *im = iitGetImage(path.c_str(), &quarter, 30, 15, 2);
  ASSERT_NE(im, nullptr);
  EXPECT_EQ((std::array{im->width, im->height, im->bytesPerPixel}), (std::array{30, 15, 2}));
  TestImage same(30, 15, 2);
  const itlRect whole{0, 0, 30, 15};
  ASSERT_EQ(iitReadImage(path.c_str(), &same.im, &quarter, &whole), 0);
  EXPECT_EQ(0, std::memcmp(im->pixels, same.bytes.data(), same.bytes.size()));
  // itlDeallocateImage still takes the image, so itlFree comes last.
  itlDeallocateImage(im);
  itlFree(im);
}

}  // namespace
