// The anchor watch: radius choices, the drift test after 1030 ticks, one
// alarm per anchoring, re-anchoring, and anchoring without a 3D fix.
#include <gtest/gtest.h>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "kernel/tasks/qmx.h"
#include "userdata/tracks/trk_track.h"

namespace {

// The tests move a ship due north of its anchor and advance a test clock by hand, so distance and
// elapsed ticks are both exact inputs. One degree is taken as 111136.2 m, which makes 31 m about
// 0.000279 degrees of latitude. Each test anchors first, because the drift is measured from the
// anchor position stored in the context.
constexpr double kMetresPerDegree = 1852.27 * 60.0;

class AnchorWatch : public ::testing::Test {
 protected:
  void SetUp() override
  {
    qmx_TestClockEnable(5000);
    fe_ResetAlarmTable();
    ctx.ship.latitude = 43.5;
    ctx.ship.longitude = 7.0;
    ctx.fixState = 4;
    ctx.nav.last[BE_KIND_SIGNAL_QUALITY].signalQuality.fixMode = '3';
  }
  void TearDown() override { qmx_TestClockDisable(); }
  // The ship `metres` north of the anchor.
  void Drift(double metres) { ctx.ship.latitude = ctx.anchorLatitude + metres / kMetresPerDegree; }

  FrontEndDB ctx{};
};

}  // namespace

TEST_F(AnchorWatch, ADriftPastTheRadiusRaisesTheAlarmOnceAfterTheSettlingTime)
{
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_SetDistance(&ctx, 2, 1));
  EXPECT_EQ(30, ctx.anchorRadius);
  EXPECT_DOUBLE_EQ(43.5, ctx.anchorLatitude);
  // One metre inside the 30 m radius; the 31 m case below is one metre outside, so the pair
  // brackets the limit.
  Drift(29);
  qmx_TestClockAdvance(1031);
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_PeriodicCheck(&ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(60)) << "29 m";
  Drift(31);
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_PeriodicCheck(&ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(60)) << "31 m";
  EXPECT_EQ(1, ctx.anchorAlarmRaised);
  // Withdrawn by hand: the watch does not raise it again for this anchoring.
  fe_RemAlarm(60);
  // The ship is still 31 m off, but anchorAlarmRaised stays 1 after the alarm is withdrawn, and
  // the check returns before measuring.
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_PeriodicCheck(&ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(60));
}

TEST_F(AnchorWatch, NothingBeforeTheSettlingTimeAndReanchoringRestartsIt)
{
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_SetDistance(&ctx, 1, 1));
  EXPECT_EQ(15, ctx.anchorRadius);
  Drift(40);
  qmx_TestClockAdvance(1030);
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_PeriodicCheck(&ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(60)) << "1030 ticks are not yet past";
  // The 1031st tick is the first on which the distance is looked at; the ship has been 40 m away
  // all along.
  qmx_TestClockAdvance(1);
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_PeriodicCheck(&ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(60));
  // The alarm answered: anchored at the drifted position, checked again
  // 1030 ticks later.
  const double drifted = ctx.ship.latitude;
  fe_RemAlarm(60);
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_AsgNewPosition(&ctx));
  EXPECT_DOUBLE_EQ(drifted, ctx.anchorLatitude);
  EXPECT_EQ(0, ctx.anchorAlarmRaised);
  EXPECT_FALSE(fe_IsAlarmRaised(60));
  // Counted from the new anchor, 20 m is outside the 15 m radius still in force from choice 1.
  Drift(20);
  qmx_TestClockAdvance(1031);
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_PeriodicCheck(&ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(60));
}

TEST_F(AnchorWatch, ChoicesSetTheRadiusOffKeepsTheAnchorAndNo3DFixWarns)
{
  const struct {
    int32_t choice;
    uint8_t radius;
  } cases[] = {{3, 50}, {7, 50}, {0, 0}};
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_SetDistance(&ctx, 2, 1));
  // Moved away from the anchor so that an unwanted re-anchoring would show as 44.0 instead of
  // 43.5.
  ctx.ship.latitude = 44.0;
  // The order matters: choice 7 is out of range and must keep the 50 left by the case before it.
  // Choice 0 asks for re-anchoring as well, yet the anchor must stay.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.choice);
    ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_SetDistance(&ctx, c.choice, c.choice == 0 ? 1 : 0));
    EXPECT_EQ(c.radius, ctx.anchorRadius);
    EXPECT_DOUBLE_EQ(43.5, ctx.anchorLatitude);
  }
  // Only the fix mode changes; fixState is still 4, so the mode alone brings up alarm 71.
  ctx.nav.last[BE_KIND_SIGNAL_QUALITY].signalQuality.fixMode = '2';
  ASSERT_EQ(QMX_SUCCESS, fe_AnchorInfo_SetDistance(&ctx, 1, 1));
  EXPECT_DOUBLE_EQ(44.0, ctx.anchorLatitude) << "the position is taken all the same";
  EXPECT_TRUE(fe_IsAlarmRaised(71));
}
