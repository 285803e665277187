// The chart's tide and current icons: the picture chosen for each station
// and the refresh request sent to the drawing task.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdraw/task/drch_request.h"
#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_screen.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "tides/icons/tca_icons.h"
#include "tools/common/tl_png.h"

namespace {

TEST(TcaIcons, BandsAndSectors)
{
  struct Band {
    double h, lo, hi;
    int32_t want;
  } bands[] = {{1.0, 1.0, 3.0, 0}, {3.0, 1.0, 3.0, 3}, {2.0, 1.0, 3.0, 2}, {1.49, 1.0, 3.0, 0},
               {0.5, 1.0, 3.0, 0}, {3.5, 1.0, 3.0, 3}, {2.0, 2.0, 2.0, 1}};
  for (const Band &b : bands) EXPECT_EQ(tca_TideBand(b.h, b.lo, b.hi), b.want) << b.h << " " << b.lo;
  struct Sector {
    double a;
    int32_t want;
  } sectors[] = {{0.0, 0}, {348.75, 0}, {348.74, 15}, {11.24, 0}, {11.25, 1}, {180.0, 8}, {360.0, 0}, {-11.25, 0}};
  for (const Sector &s : sectors) EXPECT_EQ(tca_CurrentSector(s.a), s.want) << s.a;
}

struct Settings {
  ConstDB db{};
  Settings(uint32_t large)
  {
    fe_PCONST_SetOldEyes(&db, large);
    fe_PCONST_SetSeaColor(&db, 0x07FF);
    fe_PCONST_SetTimeMode(&db, 1);
  }
};

// The 16-bit buffer holds the expected picture made ready for the sea.
void ExpectReady(const uint8_t *buffer, const uint8_t *source, int32_t bytes)
{
  std::vector<uint8_t> want(bytes * 4);
  COL_XORBitmapColorValue(source, want.data(), bytes * 2, 0x07FF, 0xDEDB);
  EXPECT_EQ(std::memcmp(buffer, want.data(), want.size()), 0);
}

TEST(TcaIcons, DynamicPicturesOfStates2And3Only)
{
  Settings s(1), large(2);
  TideStationInfo t{};
  drch_PutDouble(&t.lowest, 1.0);
  drch_PutDouble(&t.highest, 3.0);
  drch_PutDouble(&t.heightNow, 1.0);
  BitmapBytes icon{};
  for (int32_t state : {0, 1}) {
    t.status = state;
    EXPECT_EQ(fe_SelectTideIcon(&s.db, &t, 0.5, 0, &icon), 0x140000A4u) << state;
  }
  // Rising at the lowest water: picture 0; falling half-way: picture 6.
  t.status = DRCH_TC_RISING;
  ASSERT_EQ(fe_SelectTideIcon(&s.db, &t, 0.5, 0, &icon), QMX_SUCCESS);
  EXPECT_EQ(icon.type, TCA_TIDE_ICON);
  EXPECT_EQ(icon.index, 0);
  ExpectReady(Bitmap_26x17_16, TcTideIcon_26x17, 272);
  t.status = DRCH_TC_FALLING;
  drch_PutDouble(&t.heightNow, 2.0);
  ASSERT_EQ(fe_SelectTideIcon(&large.db, &t, 0.5, 1, &icon), QMX_SUCCESS);
  EXPECT_EQ(icon.type, TCA_TIDE_ICON_LARGE);
  ExpectReady(Bitmap_52X34_16, TcTideIcon_52x34 + 6 * 952, 952);

  // A weakening stream to 348.75 degrees on an unturned chart: sector 0,
  // picture 16; to 348.74: sector 15, picture 31.
  CurrStationInfo c{};
  c.status = DRCH_TC_FALLING;
  drch_PutDouble(&c.direction, 348.75);
  ASSERT_EQ(fe_SelectCurrentIcon(&s.db, &c, 0.5, 0, &icon), QMX_SUCCESS);
  EXPECT_EQ(icon.type, TCA_CURRENT_ICON);
  ExpectReady(Bitmap_50x50_16, TcCurrentIcon_50x50 + 16 * 1400, 1400);
  drch_PutDouble(&c.direction, 348.74);
  ASSERT_EQ(fe_SelectCurrentIcon(&large.db, &c, 0.5, 1, &icon), QMX_SUCCESS);
  EXPECT_EQ(icon.type, TCA_CURRENT_ICON_LARGE);
  ExpectReady(Bitmap_98x98_16, TcCurrentIcon_98x98 + 31 * 5096, 5096);
  c.status = DRCH_TC_NOT_EVALUATED;
  EXPECT_EQ(fe_SelectCurrentIcon(&s.db, &c, 0.5, 0, &icon), 0x140000A4u);
}

// The front end with a fix on 15 June 2019 at 10:07:30 and one tide and
// one current station in its lists.
struct FrontEnd {
  Settings settings{1};
  FrontEnd()
  {
    FrontEndDBase = FrontEndDB{};
    FrontEndDBase.constDB = &settings.db;
    FrontEndDBase.fixState = 4;
    FrontEndDBase.utcDate = 150619;
    FrontEndDBase.utcTime = 100730;
    FrontEndDBase.nav.range = 0.5;
    FrontEndDBase.gn.searchFrom = 1;
    TC_FixStat = 4;
    feTideInfoList.count = 1;
    feTideInfoList.entry[0] = TideStationInfo{};
    feTideInfoList.entry[0].siteCode = 7;
    feTideInfoList.entry[0].status = DRCH_TC_RISING;
    drch_PutDouble(&feTideInfoList.entry[0].lowest, 1.0);
    drch_PutDouble(&feTideInfoList.entry[0].highest, 3.0);
    drch_PutDouble(&feTideInfoList.entry[0].heightNow, 2.9);
    feCurrInfoList.count = 1;
    feCurrInfoList.entry[0] = CurrStationInfo{};
    feCurrInfoList.entry[0].siteCode = 9;
    feCurrInfoList.entry[0].status = DRCH_TC_RISING;
    drch_PutDouble(&feCurrInfoList.entry[0].direction, 90.0);
  }
};

TEST(TcaIcons, PlainOrDynamicByRangeFixAndDate)
{
  FrontEnd fe;
  struct Case {
    const char *what;
    double range;
    int32_t fix;
    double date;
    int32_t search;
    uint8_t tide, current;
  } cases[] = {
      {"dynamic", 1.0, 4, 150619, 1, TCA_TIDE_ICON, TCA_CURRENT_ICON},
      {"range 1.5", 1.5, 4, 150619, 1, TCA_PLAIN_ICON, TCA_PLAIN_ICON},
      {"no fix", 0.5, 6, 150619, 1, TCA_PLAIN_ICON, TCA_PLAIN_ICON},
      {"year 2040", 0.5, 4, 150640, 1, TCA_PLAIN_ICON, TCA_PLAIN_ICON},
      {"go-to-nearest shown", 0.5, 4, 150619, FE_ST_NAVIGATION, TCA_PLAIN_ICON, TCA_PLAIN_ICON},
  };
  for (const Case &k : cases) {
    FrontEndDBase.nav.range = k.range;
    TC_FixStat = k.fix;
    FrontEndDBase.utcDate = k.date;
    FrontEndDBase.gn.searchFrom = k.search;
    TideStationInfo t{};
    t.siteCode = 7;
    CurrStationInfo c{};
    c.siteCode = 9;
    BitmapBytes a{}, b{};
    EXPECT_EQ(fe_GetDynamicTideInfo(&FrontEndDBase, &t, &a), QMX_SUCCESS);
    EXPECT_EQ(fe_GetDynamicCurrentInfo(&FrontEndDBase, &c, &b), QMX_SUCCESS);
    EXPECT_EQ(a.type, k.tide) << k.what;
    EXPECT_EQ(b.type, k.current) << k.what;
    // The station's values come from the list entry of its code.
    EXPECT_EQ(t.status, DRCH_TC_RISING);
    EXPECT_EQ(drch_GetDouble(c.direction), 90.0);
  }
  // A rising tide near the highest water shows band 3 (picture 3).
  FrontEndDBase.nav.range = 0.5;
  TC_FixStat = 4;
  FrontEndDBase.utcDate = 150619;
  FrontEndDBase.gn.searchFrom = 1;
  TideStationInfo t{};
  t.siteCode = 7;
  BitmapBytes icon{};
  fe_GetDynamicTideInfo(&FrontEndDBase, &t, &icon);
  ExpectReady(Bitmap_26x17_16, TcTideIcon_26x17 + 3 * 272, 272);
  // A station not in the list keeps its record and the plain icon.
  TideStationInfo unknown{};
  unknown.siteCode = 8;
  fe_GetDynamicTideInfo(&FrontEndDBase, &unknown, &icon);
  EXPECT_EQ(icon.type, TCA_PLAIN_ICON);
  EXPECT_EQ(unknown.status, DRCH_TC_NOT_EVALUATED);
  ExpectReady(Bitmap_18x18_16, TcPlainIcon_18x18, 216);
}

TEST(TcaIcons, RefreshAtTheNextQuarterHourThenEvery92700Ticks)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5));
  FrontEnd fe;
  fe_PCONST_SetTimeMode(&fe.settings.db, 2);
  cdb_SetDouble(&fe.settings.db, CDB_LOCAL_TIME_OFFSET, -33000.0);

  // 10:07:30: 450 s to 10:15:00, 46350 ticks.
  uint32_t before = Qmx_Retrieve_Clock();
  ASSERT_EQ(fe_SetTideCurrentCyclicTime(), QMX_SUCCESS);
  uint32_t after = Qmx_Retrieve_Clock();
  EXPECT_GE(TideCurrentLastCalTime, before + 46350);
  EXPECT_LE(TideCurrentLastCalTime, after + 46350);

  DrwMessage m{};
  // Not yet due: nothing.
  ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(&FrontEndDBase), QMX_SUCCESS);
  EXPECT_NE(Receive_From_Queue(QMX_QUEUE_DRAWCH, &m, 0), QMX_SUCCESS);

  // Due: an 'R' with the range and the local date, time and offset.
  TideCurrentLastCalTime = Qmx_Retrieve_Clock() - 1;
  before = Qmx_Retrieve_Clock();
  ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(&FrontEndDBase), QMX_SUCCESS);
  after = Qmx_Retrieve_Clock();
  ASSERT_EQ(Receive_From_Queue(QMX_QUEUE_DRAWCH, &m, 0), QMX_SUCCESS);
  EXPECT_EQ(m.data.command, DRCH_CMD_REFRESH_TC);
  EXPECT_EQ(drch_GetDouble(m.data.zoomRange), 0.5);
  EXPECT_EQ(m.data.date, 150619);
  EXPECT_EQ(m.data.time, 63730);
  EXPECT_EQ(m.data.timeOffset, -33000);
  EXPECT_GE(TideCurrentLastCalTime, before + 92700);
  EXPECT_LE(TideCurrentLastCalTime, after + 92700);

  // Without a fix, or with a fix date in 2040, nothing is sent; the 2040
  // date still moves the refresh on.
  TideCurrentLastCalTime = Qmx_Retrieve_Clock() - 1;
  FrontEndDBase.fixState = 6;
  ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(&FrontEndDBase), QMX_SUCCESS);
  EXPECT_LT((int32_t)(TideCurrentLastCalTime - Qmx_Retrieve_Clock()), 0);
  FrontEndDBase.fixState = 4;
  FrontEndDBase.utcDate = 150640;
  ASSERT_EQ(fe_CheckTCCyclicInfoCaliculations(&FrontEndDBase), QMX_SUCCESS);
  EXPECT_GT((int32_t)(TideCurrentLastCalTime - Qmx_Retrieve_Clock()), 92000);
  EXPECT_NE(Receive_From_Queue(QMX_QUEUE_DRAWCH, &m, 0), QMX_SUCCESS);
  ipc_EndRun();
}

}  // namespace

// ---- Pictures for a look by eye --------------------------------------------------------------

namespace {

constexpr uint16_t kSea = 0xAEDF;

// A sea-coloured canvas on which icons are drawn as the chart draws them:
// exclusive-or, the grey 0xDEDB transparent.
struct Canvas {
  int32_t width, height;
  std::vector<uint16_t> pixels;
  Canvas(int32_t w, int32_t h) : width(w), height(h), pixels((size_t)(w * h), kSea) {}
  // buffer: 16-bit pixels high byte first, rows bottom first, `pitch`
  // pixels a row.
  void Draw(const uint8_t *buffer, int32_t w, int32_t h, int32_t pitch, int32_t x0, int32_t y0)
  {
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c) {
        const int32_t i = (h - 1 - r) * pitch + c;
        const uint16_t p = (uint16_t)(buffer[2 * i] << 8 | buffer[2 * i + 1]);
        if (p == 0xDEDB || x0 + c >= width || y0 + r >= height) continue;
        pixels[(size_t)((y0 + r) * width + x0 + c)] ^= p;
      }
  }
  void Save(const char *name) const
  {
    const std::string dir = std::string(PLOTTER_TEST_PICTURES);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(tl_png_Write((dir + "/" + name).c_str(), width, height,
                             [&](int32_t x, int32_t y) { return pixels[(size_t)(y * width + x)]; }));
  }
};

struct Size {
  uint8_t type;
  uint8_t *buffer;
  int32_t w, h, pitch;
};

Size SizeOf(uint8_t type)
{
  switch (type) {
  case TCA_PLAIN_ICON: return {type, Bitmap_18x18_16, 18, 18, 24};
  case TCA_PLAIN_ICON_LARGE: return {type, Bitmap_30x30_16, 30, 30, 32};
  case TCA_TIDE_ICON: return {type, Bitmap_26x17_16, 26, 17, 32};
  case TCA_TIDE_ICON_LARGE: return {type, Bitmap_52X34_16, 52, 34, 56};
  case TCA_CURRENT_ICON: return {type, Bitmap_50x50_16, 50, 50, 56};
  default: return {type, Bitmap_98x98_16, 98, 98, 104};
  }
}

void DrawIcon(Canvas *c, const BitmapBytes &icon, int32_t x, int32_t y)
{
  const Size s = SizeOf(icon.type);
  c->Draw(s.buffer, s.w, s.h, s.pitch, x, y);
}

}  // namespace

TEST(TcaIcons, PicturesOnTheSea)
{
  FrontEnd fe;
  fe_PCONST_SetSeaColor(&fe.settings.db, kSea);
  TideStationInfo t{};
  t.siteCode = 7;
  CurrStationInfo c{};
  c.siteCode = 9;
  BitmapBytes icon{};

  // Plain: a range above 1.0, normal and large display.
  Canvas plain(120, 50);
  FrontEndDBase.nav.range = 2.0;
  for (uint32_t large : {1u, 2u}) {
    fe_PCONST_SetOldEyes(&fe.settings.db, large);
    fe_GetDynamicTideInfo(&FrontEndDBase, &t, &icon);
    DrawIcon(&plain, icon, large == 1 ? 8 : 60, 10);
    fe_GetDynamicCurrentInfo(&FrontEndDBase, &c, &icon);
    DrawIcon(&plain, icon, large == 1 ? 32 : 92, 10);
  }
  plain.Save("icons-plain.png");

  // Dynamic: every tide picture, every current picture.
  fe_PCONST_SetOldEyes(&fe.settings.db, 1);
  Canvas dynamic(16 * 54 + 8, 2 * 26 + 2 * 54 + 16);
  for (int32_t n = 0; n < 8; ++n) {
    TideStationInfo s{};
    s.status = n < 4 ? DRCH_TC_RISING : DRCH_TC_FALLING;
    drch_PutDouble(&s.lowest, 0.0);
    drch_PutDouble(&s.highest, 4.0);
    drch_PutDouble(&s.heightNow, (n % 4) + 0.5);
    ASSERT_EQ(fe_SelectTideIcon(&fe.settings.db, &s, 0.5, 0, &icon), QMX_SUCCESS);
    DrawIcon(&dynamic, icon, 8 + 34 * n, 6);
  }
  for (int32_t n = 0; n < 32; ++n) {
    CurrStationInfo s{};
    s.status = n < 16 ? DRCH_TC_RISING : DRCH_TC_FALLING;
    drch_PutDouble(&s.direction, (n % 16) * 22.5);
    ASSERT_EQ(fe_SelectCurrentIcon(&fe.settings.db, &s, 0.5, 0, &icon), QMX_SUCCESS);
    DrawIcon(&dynamic, icon, 8 + 54 * (n % 16), 30 + 54 * (n / 16));
  }
  dynamic.Save("icons-dynamic.png");

  // Turned: a stream setting to 45 degrees on an unturned chart and on
  // charts turned by 30 and 90 degrees (the arrow keeps pointing to 45
  // degrees of the true chart).
  Canvas rotated(3 * 60 + 8, 64);
  CurrStationInfo s{};
  s.status = DRCH_TC_RISING;
  drch_PutDouble(&s.direction, 45.0);
  const RotInfoRec saved = RotInfo;
  int32_t x = 8;
  for (double angle : {0.0, 30.0, 90.0}) {
    RotInfo.on = angle != 0.0 ? 1 : 0;
    RotInfo.angle = angle;
    ASSERT_EQ(fe_SelectCurrentIcon(&fe.settings.db, &s, 0.5, 0, &icon), QMX_SUCCESS);
    DrawIcon(&rotated, icon, x, 7);
    x += 60;
  }
  RotInfo = saved;
  rotated.Save("icons-rotated.png");
}
