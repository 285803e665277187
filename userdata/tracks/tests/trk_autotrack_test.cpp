// The automatic track: when a slot is taken, the full ring, a jump, its
// flash backup, a ring restored with bad indexes, and the conversion into
// a user track.
#include <gtest/gtest.h>

#include "frontend/settings/fe_colours.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/tracks/tests/trk_test_world.h"

namespace {

// Sends made-up fixes through the tracking step and then reads the ring's slots, count and indexes
// directly from the automatic track page. The test clock is separate from the seconds given to a
// fix, so the backup delay can pass without hundreds of further fixes. MakeAuto must run before
// any step, since it builds the world, opens the standard window and empties the ring.
class AutoTrack : public ::testing::Test, public TrackWorld {
 protected:
  void MakeAuto()
  {
    Make();
    // Without the standard window open no slot is taken, and the counts below would stay 0.
    ctx.stdWinDisplay = 1;
    qmx_TestClockEnable(1000);
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeAutoTrackPage());
    Backups();
  }
  void TearDown() override { qmx_TestClockDisable(); }
  // One fix through the tracking step.
  void Step(int32_t x, int32_t y, int32_t seconds, double cog = 90.0, double sog = 6.0)
  {
    Fix(x, y, seconds, sog, cog);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
  }
  static uint32_t Count() { return Auto()->count; }
};

}  // namespace

TEST_F(AutoTrack, SteadyCourseTakesASlotEveryTenthOfAMile)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeAuto();
  // 6 knots east, one fix a second for ten minutes.
  for (int32_t s = 0; s <= 600; ++s) Step(static_cast<int32_t>(s * 3.0867), 0, s);
  // Sixty fixes cover 185.2 m, just about a tenth of a mile, so a slot falls due after 60 or 61
  // fixes. Over 600 seconds that makes ten or nine gaps, plus the slot of the first fix.
  ASSERT_GE(Count(), 10u);
  ASSERT_LE(Count(), 11u);
  for (uint32_t i = 1; i < Count(); ++i) {
    const int32_t dx = Auto()->slots[i].x - Auto()->slots[i - 1].x;
    EXPECT_GT(dx, 185) << "slot " << i;
    EXPECT_LT(dx, 192) << "slot " << i;
  }
  EXPECT_EQ(6u, Auto()->slots[1].value[0]);
  EXPECT_EQ(90u, Auto()->slots[1].value[1]);
  EXPECT_TRUE(Backups().empty());
  // The flash copy is asked for once 92700 ticks have passed.
  qmx_TestClockAdvance(TK_AUTO_BACKUP_TICKS + 1);
  // The request is made by the tracking step, so one more fix is needed after the clock has moved.
  Step(static_cast<int32_t>(601 * 3.0867), 0, 601);
  EXPECT_EQ(std::vector<uint32_t>{FE_BKP_AUTO_TRACK}, Backups());
}

TEST_F(AutoTrack, ATurnOfMoreThanTenDegreesTakesASlotAfterAHundredthOfAMile)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeAuto();
  struct Case {
    double from, to;  // courses
    bool taken;
  };
  // Courses are compared as plain numbers: 355 to 5 is a turn of 350.
  const Case cases[] = {{90, 105, true}, {90, 95, false}, {355, 5, true}, {10, 0, false}};
  // The last case turns by exactly ten degrees, which is not yet enough for a slot.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.from);
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeAutoTrackPage());
    Step(0, 0, 0, c.from);
    // 28 m lies between a hundredth of a mile (18.5 m) and a tenth (185 m), so only the turn can
    // cause the second slot.
    Step(28, 0, 10, c.to);  // 0.015 NM on
    EXPECT_EQ(c.taken ? 2u : 1u, Count());
  }
}

TEST_F(AutoTrack, The601stSlotReplacesTheOldest)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeAuto();
  // Steps of 200 m are longer than a tenth of a mile, so each of the 601 fixes takes a slot.
  for (int32_t i = 0; i <= 600; ++i) Step(200 * i, 0, i);
  EXPECT_EQ(600u, Count());
  EXPECT_EQ(1u, Auto()->oldest);
  EXPECT_EQ(0u, Auto()->newest);
  EXPECT_EQ(200, Auto()->slots[1].x);
  // Fix 600, at 600 x 200 m, has overwritten fix 0 in slot 0; fix 1 in slot 1 is now the oldest.
  EXPECT_EQ(120000, Auto()->slots[0].x);
}

TEST_F(AutoTrack, AJumpOf200KmStartsANewRingAndAsksForABackupAndARedraw)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeAuto();
  for (int32_t i = 0; i < 3; ++i) Step(200 * i, 0, i);
  ASSERT_EQ(3u, Count());
  Step(200000, 0, 4);
  EXPECT_EQ(1u, Count());
  EXPECT_EQ(200000, Auto()->slots[Auto()->newest].x);
  EXPECT_EQ(std::vector<uint32_t>{FE_BKP_AUTO_TRACK}, Backups());
  EXPECT_EQ(1, ctx.trackRedraw);
}

TEST_F(AutoTrack, NothingIsTakenWhileTrackingOrWithTheStandardWindowClosed)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeAuto();
  ctx.stdWinDisplay = 0;
  Step(0, 0, 0);
  EXPECT_EQ(0u, Count());
  ctx.stdWinDisplay = 1;
  fe_PCONST_SetTrackStat(db, 2);
  // Called directly instead of through Step, so the refusal must come from this function itself.
  ASSERT_EQ(QMX_SUCCESS, fe_Acquire_AutoTrackpoint(&ctx));
  EXPECT_EQ(0u, Count());
}

TEST_F(AutoTrack, ARingWithIndexesOutsideItIsTakenAsEmpty)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeAuto();
  Auto()->count = 3;
  // The count of 3 is plausible; the index beyond the 600 slots is what makes the ring unusable.
  Auto()->newest = 5000;
  EXPECT_EQ(0, fe_Check_AutoTrackPresence());
  Step(0, 0, 0);
  // One, not four: the three claimed slots are dropped before the new fix is stored.
  EXPECT_EQ(1u, Count());
  EXPECT_LT(Auto()->newest, 600u);
}

TEST_F(AutoTrack, ARingOfThreeSlotsBecomesOneUserTrack)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeAuto();
  Step(0, 0, 0);
  // Each move of 400 m is long enough for its own slot; the uneven times, 120 and 300 seconds, are
  // checked again in the converted track.
  Step(400, 0, 120);
  Step(800, 0, 300);
  ASSERT_EQ(3u, Count());
  ASSERT_EQ(QMX_SUCCESS, fe_Add_AutoTrackPoints(&ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_InitTrackCount(&ctx));
  ASSERT_EQ(1, TrackCount);
  int16_t n = 0, props = 0;
  rtm_TKSD_GetPenDownCount(Track(), 0, &n);
  rtm_TKSD_GetPenDownProps(Track(), 0, &props);
  // Three points are joined by two legs, and the legs are what is counted.
  EXPECT_EQ(2, n) << "three points";
  EXPECT_EQ(13, fe_GetColorIndexOfProperties(static_cast<uint16_t>(props)));
  const TrackInfo &t = Extra()->tracks[0];
  EXPECT_STREQ("TRK00001", t.name);
  EXPECT_EQ(300u, t.segment[0]) << "moving time: the span of the fixes";
  // 800 m is 0.432 nautical miles, stored as about 43; the tolerance of 1 allows for rounding.
  EXPECT_NEAR(43, t.segment[1], 1) << "length, NM x 100";
  EXPECT_EQ(600u, t.rate[0]);
  EXPECT_EQ(3u, Extra()->pointCount);
  // The points keep the spacing of their fixes, not the time of the conversion.
  EXPECT_EQ(Extra()->points[0].time + 120, Extra()->points[1].time);
}
