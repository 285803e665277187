// Aerial photos under the chart: the photos of the chart's companion index
// that cover the view are read from the card's photo folder, scaled into
// the chart area one per step; photos outside the view are passed over and
// an unreadable photo is reported without ending the steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/tests/card_fixture.h"
#include "chart/tests/chart_view_fixture.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/task/drch_photo.h"
#include "chart/slots/cdt_context.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/task/drch_state.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_objinfo_settings.h"
#include "gui/graphics/gr_context.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/transform/itl_image.h"
#include "imaging/tests/jpg_test_streams.h"

namespace {

constexpr const char *kPhotoDir = "/mnt/CF/OSTRANDI/CHARTS/TOPDOWN";

class DrchPhoto : public CardTest {
 protected:
  void SetUp() override
  {
    CardTest::SetUp();
    static const int32_t sides[] = {256, 128, 64, 32}, slots[] = {14, 16, 32, 64};
    ASSERT_EQ(iitInitToolkit(0x300000, 4, sides, slots), 0);
    iitSetInterpolationMethod(0);
    // The chart area as drawn without turn or large symbols, whatever an
    // earlier test of this program left.
    gr_ResetRotationContext(&drch_ChRotContext);
    plt_SetOldEyes(PL_LARGE_SYMBOLS_OFF);
    std::filesystem::create_directories(tree_.path(kPhotoDir));
    words_.assign(512 * 256, 0);
    gr_InitGC(&gc_, 512, 512, words_.data());
  }

  void TearDown() override
  {
    iitShutdown();
    CardTest::TearDown();
  }

  // The chart with its photo index, and a view of 512 x 512 metres, one
  // metre a pixel, on chart 1.
  void OpenChart(const std::vector<apwriter::Photo> &photos)
  {
    WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
    apwriter::Index ix;
    for (const auto &p : photos) ix.tree.push_back(apwriter::PhotoNode(p));
    WriteBytes("HARBOUR.ap", apwriter::BuildIndex(ix));
    ASSERT_EQ(cha_OpenChartFile("HARBOUR", 0), QMX_SUCCESS);
    ASSERT_EQ(cha_IsChartLoaded(201), 1);
    MapHeader h{};
    h.chart = 1;
    h.x2 = h.y2 = 512;
    h.width = h.height = 512;
    chartview::SetView(&CurrentMapContext2[0], h, 0, 0, 0, 512, 512, 10);
    CurrentMapContext2[0].range = 0.25;  // nautical miles: zoom level 1 of the photos' 0..20
  }

  void WritePhotoFile(const std::string &name, const std::vector<uint8_t> &bytes)
  {
    FILE *f = std::fopen(tree_.path(std::string(kPhotoDir) + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  uint16_t Pixel(int32_t x, int32_t row) const
  {
    const uint32_t w = words_[static_cast<size_t>(row) * 256 + x / 2];
    return static_cast<uint16_t>(x & 1 ? w >> 16 : w);
  }

  QMX_Status Step(int32_t first) { return drch_DrawAerialPhotoForCurrentView(0, &CurrentMapContext2[0], &gc_, first); }

  std::vector<uint32_t> words_;
  GrContext gc_{};
};

apwriter::Photo Photo(const std::string &name, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t w, uint32_t h)
{
  apwriter::Photo p;
  p.name = name;
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
  p.width = w;
  p.height = h;
  return p;
}

// Near a colour of the JPEG's test pattern (its quadrants are plain).
bool Near(uint16_t pixel, int r, int g, int b)
{
  const int pr = (pixel >> 11) << 3, pg = ((pixel >> 5) & 63) << 2, pb = (pixel & 31) << 3;
  return std::abs(pr - r) <= 24 && std::abs(pg - g) <= 24 && std::abs(pb - b) <= 24;
}

}  // namespace

TEST_F(DrchPhoto, ThePhotoOfTheViewIsDrawnScaledIntoItsPlace)
{
  // 200 x 200 pixels over the metres 100..300 each way: the photo's north
  // edge (its top row) lies at chart row 511 - 300.
  OpenChart({Photo("harbour.jpg", 100, 100, 300, 300, 200, 200)});
  WritePhotoFile("harbour.jpg", jpg_test::Encode(200, 200, 3));
  ASSERT_EQ(Step(1), QMX_SUCCESS);
  // The pattern's quadrants: red top-left, green top-right, blue bottom-left,
  // yellow bottom-right.
  EXPECT_TRUE(Near(Pixel(150, 260), 220, 30, 30)) << std::hex << Pixel(150, 260);
  EXPECT_TRUE(Near(Pixel(250, 260), 30, 200, 40)) << std::hex << Pixel(250, 260);
  EXPECT_TRUE(Near(Pixel(150, 360), 40, 50, 210)) << std::hex << Pixel(150, 360);
  EXPECT_TRUE(Near(Pixel(250, 360), 230, 220, 60)) << std::hex << Pixel(250, 360);
  // Nothing outside the photo's place.
  for (int32_t x : {95, 305}) EXPECT_EQ(Pixel(x, 300), 0) << x;
  for (int32_t row : {205, 417}) EXPECT_EQ(Pixel(200, row), 0) << row;
  // One photo: the next step finds none left.
  EXPECT_EQ(Step(0), DRCH_NO_PHOTO);
}

TEST_F(DrchPhoto, AnUnreadablePhotoIsReportedAndTheNextOneStillDrawn)
{
  // Listed last first: the broken file, then the good one; a photo off the
  // view is not listed at all.
  OpenChart({Photo("good.jpg", 0, 0, 100, 100, 100, 100), Photo("broken.jpg", 0, 0, 200, 200, 100, 100),
             Photo("beside.jpg", 600, 0, 800, 200, 100, 100)});
  WritePhotoFile("good.jpg", jpg_test::Encode(100, 100, 3));
  WritePhotoFile("broken.jpg", std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'h', 'o', 't', 'o'});
  WritePhotoFile("beside.jpg", jpg_test::Encode(100, 100, 3));
  EXPECT_EQ(Step(1), DRCH_PHOTO_UNREADABLE);
  for (uint32_t w : words_) ASSERT_EQ(w, 0u);
  EXPECT_EQ(Step(0), QMX_SUCCESS);
  EXPECT_TRUE(Near(Pixel(20, 500), 40, 50, 210)) << std::hex << Pixel(20, 500);
  EXPECT_EQ(Step(0), DRCH_NO_PHOTO);
}

TEST_F(DrchPhoto, NoCompanionNoPhotos)
{
  WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
  ASSERT_EQ(cha_OpenChartFile("HARBOUR", 0), QMX_SUCCESS);
  MapHeader h{};
  h.chart = 1;
  h.x2 = h.y2 = 512;
  h.width = h.height = 512;
  chartview::SetView(&CurrentMapContext2[0], h, 0, 0, 0, 512, 512, 10);
  static TopDownSearchState state;
  static TopDownPhotoList list;
  EXPECT_EQ(drch_CheckAerialPhotoForCurrentView(&state, &list, &CurrentMapContext2[0], 1), DRCH_NO_PHOTO);
  EXPECT_EQ(Step(1), DRCH_NO_PHOTO);
}

TEST_F(DrchPhoto, TheObjectLegendsKnowWhetherAPhotoLiesUnderTheView)
{
  OpenChart({Photo("harbour.jpg", 100, 100, 300, 300, 200, 200)});
  WritePhotoFile("harbour.jpg", jpg_test::Encode(200, 200, 3));
  MapContext *map = nullptr;
  ASSERT_EQ(fe_GetMapContext(&map, 0), QMX_SUCCESS);
  const MapContext saved = *map;
  *map = CurrentMapContext2[0];
  static ConstDB db;
  ConstDB *savedDB = FrontEndDBase.constDB;
  FrontEndDBase.constDB = &db;
  const int32_t savedDisplay = FrontEndDBase.fullChartDisplay;
  FrontEndDBase.fullChartDisplay = 2;
  struct {
    void (*set)(ConstDB *);
    int32_t viewX, photoMode;
  } cases[] = {
      {fe_PCONST_AerialPhotosFULL, 0, 3},     // photos everywhere, one under the view
      {fe_PCONST_AerialPhotosLAND, 0, 2},     // photos over land
      {fe_PCONST_AerialPhotosOFF, 0, 1},      // photos off
      {fe_PCONST_AerialPhotosFULL, 4096, 1},  // on, but none under the view
  };
  for (const auto &c : cases) {
    c.set(&db);
    *map = CurrentMapContext2[0];
    map->metresWest += c.viewX;
    map->metresEast += c.viewX;
    PLTKLayerInfo info{};
    fe_xp_FillPLTKLayerInfo(&info);
    EXPECT_EQ(info.photoMode, c.photoMode) << c.viewX << " " << c.photoMode;
  }
  FrontEndDBase.fullChartDisplay = savedDisplay;
  FrontEndDBase.constDB = savedDB;
  *map = saved;
}

TEST(DrchPhotoGeometry, RectanglesAndPhotoPixels)
{
  DrchChartRect a{0, 0, 100, 100}, b{50, 60, 200, 200}, out{};
  EXPECT_EQ(drch_IntersectOfRectangles(&a, &b, &out), 1);
  EXPECT_EQ(out.x1, 50);
  EXPECT_EQ(out.y1, 60);
  EXPECT_EQ(out.x2, 100);
  EXPECT_EQ(out.y2, 100);
  const DrchChartRect c{101, 0, 200, 100};
  EXPECT_EQ(drch_IntersectOfRectangles(&a, &c, &out), 0);

  TopDownPhotoInfo photo{};
  photo.x1 = 1000, photo.y1 = 0, photo.x2 = 2000, photo.y2 = 500;
  photo.width = 100, photo.height = 50;
  GrPoint p{};
  drch_ImageMeterToPixel(&photo, 1500, 250, &p);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 25);
  // Across the date line: from 20,000,000 east over to -19,000,000.
  photo.x1 = 20000000, photo.x2 = -19000000;
  photo.width = 1076600;
  drch_ImageMeterToPixel(&photo, -20000000, 0, &p);
  EXPECT_EQ(p.x, 76600);

  itlRect r{};
  drch_SetItlRect(&r, 512, 512, -5, 10, 100, 20);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 491);
  EXPECT_EQ(r.width, 106);
  EXPECT_EQ(r.height, 11);
}
