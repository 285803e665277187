// Track recording: start, stop and pending starts with their backup
// requests, names, totals, the side tables through FIFO drops, and a jump
// of the ship.
#include <gtest/gtest.h>

#include <string>

#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "frontend/status/fe_status.h"
#include "userdata/marks/mk_sort.h"
#include "userdata/tracks/tests/trk_test_world.h"
#include "userdata/tracks/tk_list.h"

namespace {

class TrackRecording : public ::testing::Test, public TrackWorld {};

std::string Name(int32_t k) { return std::string(Extra()->tracks[k].name); }

int32_t Frozen(int32_t segment)
{
  int32_t frozen = -1;
  rtm_TKSD_IsSegmentFrozen(Track(), segment, &frozen);
  return frozen;
}

}  // namespace

TEST_F(TrackRecording, StartStopAndStartAgainNameTheTracksAndAskForTheirBackups)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  EXPECT_EQ(2u, Status(db));
  // The status change asks for a settings backup first.
  EXPECT_EQ((std::vector<uint32_t>{FE_BKP_SETTINGS, FE_BKP_AUTO_TRACK, FE_BKP_TRACK_CYCLE_START, FE_BKP_TRACKS}),
            Backups());
  ASSERT_EQ(1, TrackCount);
  EXPECT_EQ("TRK00001", Name(0));
  // Ten minutes east at about 6 knots, one fix a minute; depth on every
  // fix but the third.
  for (int32_t i = 1; i <= 10; ++i) {
    Fix(i * 185, 0, i * 60, 6.0, 90.0, i == 3 ? -1.0 : 10.0 + i);
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
  }
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  EXPECT_EQ(3u, Status(db));
  EXPECT_EQ((std::vector<uint32_t>{FE_BKP_TRACK_CYCLE_STOP, FE_BKP_SETTINGS}), Backups());
  EXPECT_EQ(1, Frozen(0));
  const TrackInfo &t = Extra()->tracks[0];
  EXPECT_EQ(600u, t.segment[0]) << "moving time, seconds";
  EXPECT_NEAR(100.0, t.segment[1], 2.0) << "length, NM x 100 (1850 m)";
  EXPECT_EQ(600u, t.rate[0]);
  EXPECT_GT(t.rate[1], 550u) << "mean speed";
  EXPECT_LE(t.rate[1], 600u);
  EXPECT_EQ((std::vector<uint32_t>{0, 0, 1850, 0}),
            (std::vector<uint32_t>{t.pointData[0], t.pointData[1], t.pointData[2], t.pointData[3]}))
      << "bounding box";
  // Point records: the start, ten fixes and the point fixed at the stop.
  ASSERT_EQ(12u, Extra()->pointCount);
  EXPECT_EQ(1100u, Extra()->points[1].depth);
  EXPECT_EQ(TK_NO_DEPTH, Extra()->points[3].depth);
  EXPECT_EQ(Extra()->points[0].time + 60, Extra()->points[1].time);
  EXPECT_EQ(6, Extra()->points[5].speed);
  EXPECT_EQ(TK_NO_TEMPERATURE, (int16_t)Extra()->points[5].waterTemperature);

  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  ASSERT_EQ(2, TrackCount);
  EXPECT_EQ("TRK00002", Name(1));
  EXPECT_EQ(0, Frozen(1));
}

TEST_F(TrackRecording, SlowFixesCountAsIdleTime)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  // Five minutes moving, five minutes drifting at 0.2 knot (too little
  // for the filter to keep a point), five moving.
  int32_t x = 0;
  for (int32_t i = 1; i <= 15; ++i) {
    const bool idle = i > 5 && i <= 10;
    x += idle ? 1 : 185;
    Fix(x, 0, i * 60, idle ? 0.2 : 6.0);
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
  }
  const uint32_t moving = Extra()->tracks[0].segment[0];
  EXPECT_LT(moving, 900u);
  EXPECT_GE(moving, 600u);
}

TEST_F(TrackRecording, PendingStartWaitsForTheFixAndCancellingItEndsTheCyclicBackup)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ctx.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  EXPECT_EQ(4u, Status(db));
  EXPECT_EQ((std::vector<uint32_t>{FE_BKP_SETTINGS, FE_BKP_AUTO_TRACK, FE_BKP_TRACK_CYCLE_START, FE_BKP_TRACKS}),
            Backups());
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  EXPECT_EQ(3u, Status(db));
  EXPECT_EQ((std::vector<uint32_t>{FE_BKP_SETTINGS, FE_BKP_TRACK_CYCLE_STOP}), Backups());
  EXPECT_EQ(0, TrackCount);

  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  EXPECT_EQ(4u, Status(db));
  ctx.fixState = 4;
  ASSERT_EQ(QMX_SUCCESS, fe_ActivateTrackPending(&ctx));
  EXPECT_EQ(2u, Status(db));
  EXPECT_EQ(1, TrackCount);
  EXPECT_EQ("TRK00001", Name(0));
}

TEST_F(TrackRecording, AJumpOf200KmClosesTheTrackAndStartsANewOneKeepingTheOld)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  for (int32_t i = 1; i <= 3; ++i) {
    Fix(i * 100, 0, i);
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
  }
  Fix(200000, 0, 4);
  ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
  ASSERT_EQ(2, TrackCount);
  EXPECT_EQ(1, Frozen(0));
  int16_t n = 0;
  rtm_TKSD_GetPenDownCount(Track(), 0, &n);
  EXPECT_EQ(3, n) << "the old track keeps its points";
  MeterPos start;
  ASSERT_EQ(QMX_SUCCESS, rtm_TKSD_GetPenDownPos(Track(), 1, &start));
  EXPECT_EQ(200000, start.x);
  EXPECT_EQ("TRK00002", Name(1));
  EXPECT_EQ(5u, Extra()->pointCount);
  EXPECT_EQ(2u, Status(db));
}

// Many tracks, more points than the store holds: every drop moves the side
// tables with it. Track t starts at y = 1000 t and fix n lies at x = 10 n
// with depth n cm, so each point says which fix it was.
TEST_F(TrackRecording, FifoDropsKeepPointAndTrackRecordsOnTheirPointsAndTracks)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  int32_t n = 0;
  for (int32_t t = 0; t < 14; ++t) {
    Fix(0, 1000 * t, n);
    ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
    Backups();
    for (int32_t i = 1; i <= 450; ++i) {
      ++n;
      Fix(10 * i, 1000 * t, n, 5.0, 90.0, n / 100.0 + 0.001);
      ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
    }
    ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
    Backups();
  }
  int16_t count = 0;
  rtm_GetCountOfLine(Track(), &count);
  ASSERT_LT(count, 14 * 452) << "the store dropped points";
  ASSERT_EQ(static_cast<uint32_t>(count), Extra()->pointCount);
  ASSERT_LT(TrackCount, 14) << "the store dropped whole tracks";
  for (int32_t k = 0; k < TrackCount; ++k) {
    MeterPos start;
    ASSERT_EQ(QMX_SUCCESS, rtm_TKSD_GetPenDownPos(Track(), k, &start));
    char name[12];
    std::snprintf(name, sizeof name, "TRK%05d", start.y / 1000 + 1);
    EXPECT_EQ(name, Name(k)) << "track " << k;
  }
  // Fix points (not the starts, fixed or stop points) carry their depth.
  int32_t checked = 0;
  for (int32_t i = 0; i < count; ++i) {
    MeterPos p;
    ASSERT_EQ(QMX_SUCCESS, rtm_TKSI_GetTrkPointPos(Track(), i, &p));
    const uint32_t depth = Extra()->points[i].depth;
    if (depth == TK_NO_DEPTH) continue;
    const int32_t track = p.y / 1000;
    const int32_t fix = track * 450 + p.x / 10;
    ASSERT_EQ(static_cast<uint32_t>(fix), depth) << "point " << i;
    ++checked;
  }
  EXPECT_GT(checked, 4000);
}

// Track t starts at y = 1000 t; fix n of it lies at x = 10 n with depth
// 100 t + n cm.
TEST_F(TrackRecording, DeletingATrackMovesTheLaterRecordsDownAndDeletingAllStartsAfresh)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  for (int32_t t = 0; t < 3; ++t) {
    Fix(0, 1000 * t, 0);
    ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
    for (int32_t n = 1; n <= 5; ++n) {
      Fix(10 * n, 1000 * t, n, 5.0, 90.0, (100 * t + n) / 100.0 + 0.001);
      ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
    }
    if (t < 2) {
      ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
    }
  }
  Backups();
  ctx.dialog.id = 45;
  ctx.selectedTrack = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessDeleteTrack(&ctx));
  ASSERT_EQ(2, TrackCount);
  EXPECT_EQ("TRK00001", Name(0));
  EXPECT_EQ("TRK00003", Name(1));
  EXPECT_EQ(std::vector<uint32_t>{FE_BKP_TRACKS}, Backups());
  int16_t count = 0;
  rtm_GetCountOfLine(Track(), &count);
  ASSERT_EQ(static_cast<uint32_t>(count), Extra()->pointCount);
  for (int32_t i = 0; i < count; ++i) {
    MeterPos p;
    ASSERT_EQ(QMX_SUCCESS, rtm_TKSI_GetTrkPointPos(Track(), i, &p));
    const uint32_t depth = Extra()->points[i].depth;
    if (depth != TK_NO_DEPTH) {
      EXPECT_EQ(static_cast<uint32_t>(100 * (p.y / 1000) + p.x / 10), depth) << i;
    }
  }

  // All of them, while recording: a new first track starts at the ship.
  ctx.dialog.id = 82;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessDeleteTrack(&ctx));
  rtm_GetCountOfLine(Track(), &count);
  EXPECT_EQ(1, count);
  EXPECT_EQ(1, TrackCount);
  EXPECT_EQ(1u, Extra()->pointCount);
  EXPECT_EQ("TRK00001", Name(0));
  EXPECT_EQ(1, ctx.trackRedraw);
}

// A card recall replaces the track page: the count is taken again and the
// track status follows what was recalled. One page, its states in turn.
TEST_F(TrackRecording, ARecalledPageSetsTheTrackCountAndTheStatus)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  for (int32_t i = 1; i <= 3; ++i) {
    Fix(i * 185, 0, i * 60);
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
  }
  ASSERT_EQ(0, Frozen(0));
  struct Case {
    const char *what;
    uint32_t status;
    int32_t fixState;
    uint32_t statusAfter;
    int16_t tracksAfter;
    int32_t lastFrozen;  // of the last segment after the call
  };
  const Case cases[] = {
      {"stopped with the recalled segment open: it is closed", 3, 4, 3, 1, 1},
      {"waiting, closed segment, no fix: left waiting", 4, 0, 4, 1, 1},
      {"recording, closed segment, a fix: a new track starts", 2, 4, 2, 2, 0},
      {"waiting, open segment, a fix: recording continues it", 4, 5, 2, 2, 0},
      {"never started: nothing changes", 1, 4, 1, 2, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fe_PCONST_SetTrackStat(db, c.status);
    ctx.fixState = c.fixState;
    ctx.trackDraw.bandState = 2;
    TrackCount = 0;  // as the recall left it: the page decides
    ASSERT_EQ(QMX_SUCCESS, fe_ConsistenceTrackStat(&ctx));
    EXPECT_EQ(c.statusAfter, Status(db));
    EXPECT_EQ(c.tracksAfter, TrackCount);
    EXPECT_EQ(c.lastFrozen, Frozen(TrackCount - 1));
    if (c.statusAfter == 2) {
      EXPECT_NE(2, ctx.trackDraw.bandState) << "the recalled chart shows no band";
    }
  }
}

// The store full, the oldest track loses its last point: the open track
// list leaves an order the dropped track may have shaped for the names, its
// newest-goto entries follow the renumbering, and the track data window,
// which may show the dropped track, closes.
TEST_F(TrackRecording, DroppingTheOldestTrackSortsTheOpenListAgainAndClosesTheTrackWindow)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  for (int32_t t = 0; t < 2; ++t) {
    Fix(0, 1000 * t, 0);
    ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
    for (int32_t i = 1; i <= 50; ++i) {
      Fix(10 * i, 1000 * t, i);
      ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
    }
    ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  }
  Fix(0, 2000, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(&ctx));
  ASSERT_EQ(3, TrackCount);
  GotoTrackOpen = 1;
  TrackSort.order = TK_SORT_LENGTH;
  gm_TRACK_NewestClear(&Track_Attr);
  gm_TRACK_NewestPush(&Track_Attr, 0);
  gm_TRACK_NewestPush(&Track_Attr, 2);
  ctx.status = FE_ST_DIALOG;
  ctx.prevStatus = FE_ST_NAVIGATION;
  ctx.dialog.id = 46;
  ctx.selectedTrack = 0;
  for (int32_t i = 1; TrackCount == 3 && i <= 6000; ++i) {
    Fix(10 * i, 2000, i);
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(&ctx));
    if (TrackCount == 3) {
      ASSERT_EQ(TK_SORT_LENGTH, TrackSort.order) << "fix " << i << ": only a dropped track sorts again";
    }
  }
  ASSERT_EQ(2, TrackCount);
  EXPECT_EQ(TK_SORT_NAME, TrackSort.order);
  EXPECT_EQ(0, TrackSort.direction[TK_SORT_NAME]);
  ASSERT_EQ(1, Track_Attr.count);
  EXPECT_EQ(1, Track_Attr.entry[0]) << "track 2 is track 1 now; track 0 is gone";
  EXPECT_EQ(0, ctx.dialog.id);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx.status);
  EXPECT_EQ(-1, ctx.selectedTrack);
}
