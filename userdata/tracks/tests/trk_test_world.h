// A front-end context with the track, side-table and automatic-track pages
// formatted empty, the backup kernel objects and a factory settings record,
// for the track and anchor tests (already in their own IPC namespace).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/settings/fe_main.h"
#include "kernel/kernel.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/tracks/trk_track.h"

class TrackWorld {
 public:
  void Make()
  {
    MakeBackupObjects();
    if (::testing::Test::HasFatalFailure()) return;
    std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
    ASSERT_EQ(QMX_SUCCESS, fd_InitConstantMemory(&ctx));
    db = ctx.constDB;
    fe_InitializeTkPntInfo();
    ASSERT_EQ(QMX_SUCCESS, fe_InitTrackCount(&ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeTrackVolatile(&ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeAutoTrackPage());
    // Distance mode, every point a few metres on is kept.
    CDBTracking *t = fe_PCONST_GetTrackingDataPtr(db);
    fe_TRACK_SetDISTTrackingMode(t);
    fe_TRACK_SetDistTracking(t, 0.001);
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeTrack(&ctx));
    ctx.fixState = 4;
    Fix(0, 0);
  }

  // A fix at (x, y) Mercator metres, `seconds` after 14 Dec 2026 10:00:00
  // UTC, with speed, course and, when given (>= 0), depth.
  void Fix(int32_t x, int32_t y, int32_t seconds = 0, double sog = 5.0, double cog = 90.0, double depth = -1.0)
  {
    ctx.ship.x = x;
    ctx.ship.y = y;
    FixBody &f = ctx.nav.last[BE_KIND_FIX].fix;
    ctx.nav.lastValid[BE_KIND_FIX] = 1;
    f.sog = sog;
    f.cog = cog;
    f.sogFlag = f.cogFlag = 1;
    TimeBody &t = ctx.nav.last[BE_KIND_TIME].time;
    ctx.nav.lastValid[BE_KIND_TIME] = 1;
    t.dateFlag = t.utcTimeFlag = 1;
    const int32_t s = 10 * 3600 + seconds;
    ctx.utcDate = 141226;
    ctx.utcTime = (s / 3600) * 10000 + (s / 60 % 60) * 100 + s % 60;
    SensorBody &b = ctx.nav.last[BE_KIND_SENSOR].sensor;
    ctx.nav.lastValid[BE_KIND_SENSOR] = 1;
    b.depthTransFlag = depth >= 0 ? 1 : 0;
    b.depthTrans = depth;
  }

  // The backup requests sent so far, oldest first (the queue emptied).
  static std::vector<uint32_t> Backups()
  {
    std::vector<uint32_t> v;
    BackupRequest r;
    while (Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0) == QMX_SUCCESS) v.push_back(r.kind);
    return v;
  }

  static uint32_t Status(const ConstDB *db) { return fe_PCONST_GetTrackStat(db); }

  TestTree tree;
  FrontEndDB ctx{};
  ConstDB *db = nullptr;
};
