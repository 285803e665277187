// The texts of the track-point window: its variant by the data recorded,
// the units and the local time of the settings.
#include <gtest/gtest.h>

#include <string>

#include "frontend/settings/fe_constdb.h"
#include "gui/gui.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/tracks/tests/trk_test_world.h"
#include "userdata/tracks/tk_windows.h"

namespace {

class TrackWindows : public ::testing::Test, public TrackWorld {
 protected:
  void Start()
  {
    Make();
    cl_Reset();
    cl_AddLanguage(EnglishTable, WTK_LANG_STRINGS);
    cl_SetLanguage(0);
    cl_SetCodePointer(CodeTable, WTK_CODE_STRINGS);
  }
  static TrackPointInfo Point(uint32_t depth, int16_t temperature, uint16_t windDirection, uint16_t windSpeed)
  {
    TrackPointInfo p{};
    p.time = 1797000000u;  // 11 Dec 2026 14:40:00 UTC
    p.depth = depth;
    p.waterTemperature = static_cast<uint16_t>(temperature);
    p.windDirection = windDirection;
    p.windSpeed = windSpeed;
    p.course = 215;
    p.speed = 12;
    return p;
  }
};

}  // namespace

TEST_F(TrackWindows, VariantFollowsTheRecordedData)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  const uint16_t none = TK_NO_VALUE;
  const struct {
    TrackPointInfo point;
    int32_t variant;
  } cases[] = {
      {Point(1234, 1500, 90, 10), 0},
      {Point(1234, TK_NO_TEMPERATURE, 90, none), 0},  // wind direction without speed
      {Point(TK_NO_DEPTH, 1500, none, none), 1},
      {Point(TK_NO_DEPTH, TK_NO_TEMPERATURE, none, 7), 2},
      {Point(TK_NO_DEPTH, TK_NO_TEMPERATURE, none, none), 3},
  };
  for (const auto &c : cases) {
    TkPointTexts t;
    ASSERT_EQ(QMX_SUCCESS, tk_TrackPointTexts(c.point, db, &t));
    EXPECT_EQ(c.variant, t.variant) << t.depth << " " << t.temperature << " " << t.windSpeed;
  }
  TkPointTexts t;
  ASSERT_EQ(QMX_SUCCESS, tk_TrackPointTexts(cases[1].point, db, &t));
  EXPECT_STREQ("---", t.windSpeed);
  EXPECT_STREQ("---", t.temperature);
}

TEST_F(TrackWindows, UnitsLocalTimeAndMissingTime)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  TkPointTexts t;
  // 12.34 m in feet.
  fe_PCONST_SetDepthUnit(db, 2);
  fe_PCONST_SetTempUnit(db, 1);
  ASSERT_EQ(QMX_SUCCESS, tk_TrackPointTexts(Point(1234, 2000, TK_NO_VALUE, TK_NO_VALUE), db, &t));
  EXPECT_STREQ("40.49", t.depth);
  EXPECT_STREQ("ft", t.depthUnit);
  EXPECT_STREQ("68.0", t.temperature);
  EXPECT_STREQ("F", t.temperatureUnit);
  EXPECT_STREQ("14:40:00", t.time);
  EXPECT_STREQ("11/12/26", t.date);
  // 23:30 UTC shown one hour later is the next day.
  fe_PCONST_SetTimeMode(db, 2);
  cdb_SetDouble(db, CDB_LOCAL_TIME_OFFSET, 10000.0);
  TrackPointInfo late = Point(TK_NO_DEPTH, TK_NO_TEMPERATURE, TK_NO_VALUE, TK_NO_VALUE);
  late.time = 1797000000u + 8 * 3600u + 50 * 60u;  // 23:30:00
  ASSERT_EQ(QMX_SUCCESS, tk_TrackPointTexts(late, db, &t));
  EXPECT_STREQ("00:30:00", t.time);
  EXPECT_STREQ("12/12/26", t.date);
  // Without a fix time.
  late.time = TK_NO_TIME;
  ASSERT_EQ(QMX_SUCCESS, tk_TrackPointTexts(late, db, &t));
  EXPECT_STREQ("--:--:--", t.time);
  EXPECT_STREQ("--/--/--", t.date);
  // A depth unit it does not know.
  fe_PCONST_SetDepthUnit(db, 7);
  EXPECT_EQ(0x04000012u, tk_TrackPointTexts(late, db, &t));
}

// An automatic-track slot as a track point: counted from the oldest slot
// round the ring, a missing speed shown as none, nothing past the points.
TEST_F(TrackWindows, AutomaticTrackSlotAsPoint)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  AutoTrackPage *ring = static_cast<AutoTrackPage *>(QMX_Pages_Table[QMX_PAGE_AUTO_TRACK].data);
  ASSERT_NE(nullptr, ring);
  ring->oldest = RTM_AUTO_TRACK_SLOTS - 2;
  ring->newest = 0;
  ring->count = 3;
  AutoTrackSlot &s = ring->slots[0];
  s.date = 141226.0;
  s.time = 103000.0;
  s.value[0] = 0xFFFF;  // speed
  s.value[1] = 215;     // course
  TrackPointInfo p{};
  ASSERT_EQ(QMX_SUCCESS, tk_AutoTrackPoint(2, &p));
  EXPECT_EQ(TK_NO_VALUE, p.speed);
  EXPECT_EQ(215, p.course);
  TkPointTexts t;
  ASSERT_EQ(QMX_SUCCESS, tk_TrackPointTexts(p, db, &t));
  EXPECT_EQ(3, t.variant);
  EXPECT_STREQ("10:30:00", t.time);
  EXPECT_STREQ("14/12/26", t.date);
  EXPECT_STREQ("---", t.speed);
  // A slot without a date has no time.
  ASSERT_EQ(QMX_SUCCESS, tk_AutoTrackPoint(0, &p));
  EXPECT_EQ(TK_NO_TIME, p.time);
  EXPECT_EQ(QMX_NOTHING, tk_AutoTrackPoint(3, &p));
  EXPECT_EQ(QMX_NOTHING, tk_AutoTrackPoint(-1, &p));
}

// Course and wind direction as the data windows show angles: true, or
// magnetic through the variation of the settings (east positive), marked.
TEST_F(TrackWindows, AnglesFollowTheAngleModeAndTheVariation)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  const struct {
    uint32_t mode;
    double variation;
    uint16_t course, wind;
    const char *courseText, *windText;
  } cases[] = {
      {2, 10.0, 215, 90, "215\xB0T", "090\xB0T"},
      {1, 10.0, 215, 5, "205\xB0M", "355\xB0M"},    // east: magnetic is less, round through north
      {1, -12.5, 355, 90, "008\xB0M", "103\xB0M"},  // west, half a degree rounded
      {1, 0.0, 359, TK_NO_VALUE, "359\xB0M", "---"},
      {7, 0.0, 215, 90, "---", "---"},  // no angle mode known
  };
  for (const auto &c : cases) {
    fe_PCONST_SetAngleMode(db, c.mode);
    fe_PCONST_SetMagVar(db, c.variation);
    TrackPointInfo p = Point(TK_NO_DEPTH, TK_NO_TEMPERATURE, c.wind, 7);
    p.course = c.course;
    TkPointTexts t;
    ASSERT_EQ(QMX_SUCCESS, tk_TrackPointTexts(p, db, &t));
    EXPECT_STREQ(c.courseText, t.course) << c.mode << " " << c.variation;
    EXPECT_STREQ(c.windText, t.windDirection) << c.mode << " " << c.variation;
  }
}
