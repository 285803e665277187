// The route-sharing file: the bytes written for an empty route and for a
// planned one (read back by an independent reader of the byte table), a
// received file applied with its target, the sender's own file without the
// "Updating from network" alarm, nothing sent back after an apply, a table
// of malformed files refused with route, flash and target unchanged, a
// write failure that keeps the change to publish, and a local change
// uploaded to the server on a worker while the loop goes on.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <functional>
#include <thread>
#include <string>

#include "frontend/alarms/fe_alarms.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/pages/wm_runway.h"
#include "network/vkld/tests/vkl_own_net.h"
#include "network/vkld/tests/vkl_peer_ftp.h"
#include "network/vkld/vkl_client.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_ipc.h"
#include "userdata/backup/bk_flash.h"
#include "userdata/backup/bk_task.h"
#include "userdata/routes/rt_share.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/routes/tests/rt_route_world.h"

namespace {

// The independent reader and writer of the byte table.
std::string Script()
{
  const char *python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  return std::string(python) + " -S '" PLOTTER_SOURCE_DIR "/userdata/tests/data/route_share_file.py'";
}

// The plotter under test in a network of its own (its address on eth0, the
// range in its configuration file), with the daemon's database made here:
// this plotter and another one present, nothing received.
class ShareWorld {
 public:
  explicit ShareWorld(const char *address = "192.168.1.20") : ctx(w.ctx)
  {
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(SHUT_MGT, "SHUT_MGT"));
    sys_FlashCutAfter(-1, 0);
    EXPECT_EQ(QMX_SUCCESS, sys_FlashInit());
    ctx->status = FE_ST_NAVIGATION;
    tree.write("/home/vkl/FTP/ROUTES/TEMP/.keep", "");
    EXPECT_EQ(0u, vklIpAddrWriteToFlash(VKL_PLOTTER_ADDR_RANGE, Ip("192.168.1.1"), Ip("192.168.1.254")));
    EXPECT_EQ(0u, vklIpAddrWriteToFlash(VKL_PLOTTER_IP_ADDR, Ip("192.168.1.20"), 0));
    EXPECT_EQ(0u, vklShMemInit());
    EXPECT_EQ(0u, vklAPISemInit());
    db = gpstrAPIPlotterDB;
    vklDbReset(db, Ip("192.168.1.1"), Ip("192.168.1.254"), Ip("192.168.1.20"));
    for (int i = 0; i < 2; ++i) {
      db->strNeighbourList[i].strPlotter.u32OwnerIPAddress = Ip(i == 0 ? "192.168.1.10" : "192.168.1.20");
      db->strNeighbourList[i].eConnected = CONNECTED;
    }
    Address(address);
    // Backups done: the writer does not wait for them.
    EXPECT_EQ(QMX_SUCCESS, Set_Event(RTM_MGT, 7));
    // Started: the file published.
    EXPECT_EQ(QMX_SUCCESS, fe_SetSyncRouteFile(ctx));
    fe_SetRouteUnChanged();
  }
  ~ShareWorld() { vklShmClose(); }
  static uint32_t Ip(const char *dotted)
  {
    in_addr a{};
    inet_pton(AF_INET, dotted, &a);
    return a.s_addr;
  }
  // The address of this plotter's interface.
  static void Address(const char *address)
  {
    EXPECT_EQ(0,
              std::system((std::string("ip addr flush dev eth0 && ip addr add ") + address + "/24 dev eth0").c_str()));
  }
  // The other plotter leaves: this one is alone.
  void Leave() const { db->strNeighbourList[0].eConnected = NOTCONNECTED; }
  // The backups asked for so far, written by the backup task.
  static void Backup()
  {
    BackupCyclic cyclic = {0, 0, 0};
    int32_t leave = 0;
    ASSERT_EQ(QMX_SUCCESS, bk_TaskPass(&cyclic, 0, &leave));
    ASSERT_EQ(QMX_SUCCESS, Set_Event(RTM_MGT, 7));
  }
  std::string File() const { return tree.read(RT_SHARE_PATH); }
  // The independent reader's text of a file of the tree.
  std::string Read(const std::string &board) const
  {
    std::string out;
    FILE *p = ::popen((Script() + " read '" + tree.path(board) + "'").c_str(), "r");
    char line[4096];
    while (p != nullptr && std::fgets(line, sizeof line, p) != nullptr) out += line;
    if (p != nullptr) ::pclose(p);
    return out;
  }
  // A file received by the daemon, offered to the next exchange step.
  void Deliver(const std::string &bytes) const
  {
    tree.write("/home/vkl/FTP/ROUTES/RUT_TX.TRF", bytes);
    std::strcpy(db->au8LastAlignFile, "/home/vkl/FTP/ROUTES/RUT_TX.TRF");
  }
  std::string Blocks() const
  {
    std::string all;
    for (int n = 1; n <= SYS_FLASH_BLOCKS; ++n) all += tree.read("/mnt/NAND/Backup_block_" + std::to_string(n));
    return all;
  }

  TestTree tree;
  RouteWorld w;
  FrontEndDB *ctx;
  PLOTTERDB *db = nullptr;
};

std::string Le32(uint32_t v) { return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)}; }

}  // namespace

TEST(RouteShareFile, EmptyAndPlannedRoutesAreWrittenByteForByte)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  ASSERT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, RT_SHARE_PATH));
  EXPECT_EQ(Le32(21) + std::string("\0\xC0\xA8\x01\x14", 5) + std::string("\0\1\0\0\0\0\1\1\0\0\0\0", 12), s.File());
  EXPECT_EQ("length=21 address=192.168.1.20 record=0/1/0 record=1/1/0\n", s.Read(RT_SHARE_PATH));

  // Start and two waypoints, the second point the target. An upload that
  // has the empty route's file open meanwhile reads it whole: the new
  // file replaces it, never rewrites it.
  const std::string before = s.File();
  const int uploading = ::open(s.tree.path(RT_SHARE_PATH).c_str(), O_RDONLY);
  ASSERT_GE(uploading, 0);
  s.w.Plan({{10000, 0}, {20000, 5000}});
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(s.ctx, 1, 2));
  ShareWorld::Backup();
  ASSERT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, RT_SHARE_PATH));
  char old[64] = {};
  EXPECT_EQ((ssize_t)before.size(), ::read(uploading, old, sizeof old));
  ::close(uploading);
  EXPECT_EQ(before, std::string(old, before.size()));
  EXPECT_FALSE(s.tree.exists(std::string(RT_SHARE_PATH) + ".new"));
  const std::string file = s.File();
  ASSERT_EQ(4u + 5 + (6 + 36 + 3 * 48) + 6, file.size());
  EXPECT_EQ(Le32(36 + 3 * 48), file.substr(11, 4));
  EXPECT_EQ(
      "length=201 address=192.168.1.20 record=0/2/180 points=3 target=2 follow=2 "
      "xy=0,0;10000,0;20000,5000 record=1/1/0\n",
      s.Read(RT_SHARE_PATH));
  EXPECT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, nullptr));
}

TEST(RouteShareFile, ReceivedRouteReplacesOursWithItsTargetAndIsNotSentBack)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  // The sender's file, made here under the other plotter's address.
  s.Address("192.168.1.10");
  s.w.Plan({{10000, 0}, {20000, 5000}, {30000, 5000}});
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(s.ctx, 1, 2));
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(s.ctx, 1, 2));
  ShareWorld::Backup();
  ASSERT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, RT_SHARE_PATH));
  const std::string sent = s.File();
  const auto planned = s.w.Points();

  struct Case {
    const char *from;
    bool alarm;
  };
  for (const Case c : {Case{"192.168.1.10", true}, Case{"192.168.1.20", false}}) {
    SCOPED_TRACE(c.from);
    // Our own route: something else, no target.
    s.Address("192.168.1.20");
    ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(s.ctx, 2, 1, nullptr));
    s.w.Plan({{-5000, -5000}});
    ShareWorld::Backup();
    fe_SetRouteUnChanged();
    fe_RemAlarm(48);
    std::string bytes = sent;
    if (!c.alarm) bytes.replace(5, 4, std::string("\xC0\xA8\x01\x14", 4));
    s.Deliver(bytes);
    ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
    EXPECT_EQ(planned, s.w.Points());
    EXPECT_EQ(3, s.w.TargetIndex());
    EXPECT_EQ(2, s.ctx->followMode);
    EXPECT_EQ(c.alarm, fe_IsAlarmRaised(48));
    EXPECT_EQ(0, fe_IsRouteChanged());
    // Our own copy: the length of what follows the length word.
    EXPECT_EQ(Le32((uint32_t)bytes.size() - 4) + bytes.substr(4), s.File());
    // The next pass sends nothing back.
    ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
    EXPECT_EQ('\0', s.db->au8UpdateSyncFileName[0]);
  }
}

// The daemon, as server, counts the uploads that reached no plotter: each
// time the count grows the user is told once, on the next pass.
TEST(RouteShareFile, AnUploadThatReachedNoPlotterIsToldOnScreen)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  struct Step {
    int missedMore;  // uploads missed since the last pass; -1: the daemon started again
    bool told;
  } steps[] = {{0, false}, {1, true}, {0, false}, {2, true}, {-1, false}, {1, true}};
  for (const Step &step : steps) {
    SCOPED_TRACE(step.missedMore);
    fe_RemAlarm(FE_ALARM_ROUTE_NOT_SENT);
    if (step.missedMore < 0) std::memset(reinterpret_cast<uint8_t *>(s.db) + VKL_DB_MISSED_OFFSET, 0, 4);
    for (int i = 0; i < step.missedMore; ++i) vklDbCountMissedUpload(s.db);
    ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
    EXPECT_EQ(step.told, fe_IsAlarmRaised(FE_ALARM_ROUTE_NOT_SENT));
  }
}

TEST(RouteShareFile, ALocalChangeIsUploadedWithoutHoldingTheLoop)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  s.db->u32ServerIPAddress = ShareWorld::Ip("192.168.1.20");
  s.w.Plan({{10000, 0}, {20000, 5000}});
  ShareWorld::Backup();

  struct Case {
    PeerFtp::Mode server;
    int32_t changedAfter;  // RouteChanged once the result is taken
  };
  for (const Case c : {Case{PeerFtp::kSilent, 1}, Case{PeerFtp::kStore, 0}}) {
    SCOPED_TRACE(c.server);
    PeerFtp ftp("192.168.1.20", 21, s.tree.path("/home/vkl/FTP/ROUTES/TEMP"), c.server);
    // The daemon's part: the upload packet clears the acknowledgement flag.
    std::thread daemon([&s] {
      const int fd = socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(5001);
      a.sin_addr.s_addr = ShareWorld::Ip("192.168.1.20");
      bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
      pollfd p{fd, POLLIN, 0};
      char packet[1024];
      if (poll(&p, 1, 4000) > 0 && recv(fd, packet, sizeof packet, 0) == 16 && packet[0] == 4)
        s.db->bUpdateSyncInitFlg = 0;
      close(fd);
    });
    fe_SetRouteChanged();
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500)) << "the loop never waits";
    EXPECT_EQ(0, fe_IsRouteChanged());
    EXPECT_EQ(0, fe_RouteUpdateWait(15000));
    daemon.join();
    ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));  // takes the result
    EXPECT_EQ(c.changedAfter, fe_IsRouteChanged());
    if (c.server == PeerFtp::kStore) {
      EXPECT_EQ(s.File(), s.tree.read("/home/vkl/FTP/ROUTES/TEMP/RUT_TX.TRF"));
    }
  }
}

TEST(RouteShareFile, FollowStateOneOrAClearedRouteLeaveNoTarget)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  s.w.Plan({{10000, 0}, {20000, 5000}});
  ShareWorld::Backup();
  ASSERT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, RT_SHARE_PATH));
  std::string file = s.File();
  file[15 + 12] = 2;  // target index 2 ...
  file[15 + 14] = 1;  // ... but follow state 1
  s.Deliver(file);
  fe_SetRouteUnChanged();
  ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
  EXPECT_EQ(3u, s.w.Points().size());
  EXPECT_EQ(-1, s.w.TargetIndex());
  EXPECT_EQ(1, s.ctx->followMode);

  // A clear route record and a bearing line from the sender; the runway
  // page's "No Target" warning may be raised again.
  wm_RunwayWndSetAlarmFlag(1);
  s.Deliver(Le32(33) + std::string("\0\xC0\xA8\x01\x0A", 5) + std::string("\0\1\0\0\0\0\1\2\x0C\0\0\0", 12) +
            Le32(1000) + Le32(2000) + Le32(45));
  ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
  EXPECT_EQ(0u, s.w.Points().size());
  EXPECT_EQ(0, wm_RunwayAlarmShown());
  // The sender's line is followed here from its own origin.
  EXPECT_EQ(EBL_SHOWN, ManRoutes[1].state);
  EXPECT_EQ((std::array<int32_t, 2>{1000, 2000}), (std::array<int32_t, 2>{ManRoutes[1].originX, ManRoutes[1].originY}));
  EXPECT_DOUBLE_EQ(45.0, en_EBL_GetBod(1));
  // Written back as this plotter's followed line: type 1, data, the bearing
  // in whole degrees, truncated.
  ManRoutes[1].bearing = 45.9;
  ASSERT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, RT_SHARE_PATH));
  file = s.File();
  ASSERT_GE(file.size(), 18u);
  const std::string ebl = file.substr(file.size() - 18);
  EXPECT_EQ(std::string("\1\2\x0C\0\0\0", 6), ebl.substr(0, 6));
  EXPECT_EQ(Le32(45), ebl.substr(14));
}

TEST(RouteShareFile, MalformedFilesAreRefusedWithRouteFlashAndTargetUnchanged)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  s.w.Plan({{10000, 0}, {20000, 5000}});
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(s.ctx, 1, 2));
  ShareWorld::Backup();
  ASSERT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, RT_SHARE_PATH));
  const std::string good = s.tree.path("/good.trf");
  s.tree.write("/good.trf", s.File());
  fe_SetRouteUnChanged();
  RouteWorld::Backups();
  const auto points = s.w.Points();
  const std::string blocks = s.Blocks();
  for (const char *c : {"beyond", "clear-with-data", "truncated", "garbage", "short-point"}) {
    SCOPED_TRACE(c);
    const std::string bad = s.tree.path(std::string("/") + c + ".trf");
    ASSERT_EQ(0, std::system((Script() + " bad " + c + " '" + good + "' '" + bad + "'").c_str()));
    s.Deliver(s.tree.read(std::string("/") + c + ".trf"));
    // A file shorter than its length word is refused before it is read.
    const bool cut = std::string(c) == "truncated";
    EXPECT_EQ(cut ? (QMX_Status)QMX_SUCCESS : RT_SHARE_BAD_RECORD, fe_RouteTransferManagement(s.ctx));
    EXPECT_EQ('\0', s.db->au8LastAlignFile[0]) << "consumed";
    EXPECT_EQ(points, s.w.Points());
    EXPECT_EQ(2, s.w.TargetIndex());
    EXPECT_EQ(0, fe_IsRouteChanged());
    EXPECT_FALSE(fe_IsAlarmRaised(48));
    ShareWorld::Backup();
    EXPECT_EQ(blocks, s.Blocks());
    EXPECT_EQ(0, RouteWorld::Backups());
  }
}

TEST(RouteShareFile, AFailedWriteKeepsTheChangeToPublish)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  // A folder where the file should be: it cannot be opened for writing.
  s.tree.remove(RT_SHARE_PATH);
  ::mkdir(s.tree.path("/home/vkl/FTP").c_str(), 0777);
  ::mkdir(s.tree.path(RT_SHARE_PATH).c_str(), 0777);
  fe_SetRouteUnChanged();
  EXPECT_EQ(RT_SHARE_WRITE_FAILED, fe_SetSyncRouteFile(s.ctx));
  EXPECT_EQ(1, fe_IsRouteChanged());
  s.Leave();
  EXPECT_EQ(RT_SHARE_WRITE_FAILED, fe_RouteTransferManagement(s.ctx));
  EXPECT_EQ(1, fe_IsRouteChanged());
  ::rmdir(s.tree.path(RT_SHARE_PATH).c_str());
  EXPECT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
  EXPECT_EQ(0, fe_IsRouteChanged());
  EXPECT_EQ(21u, s.File().size());
}

// A received route of one point, a route header whose protect byte is 0
// (a stream the backup wrote), and a target beyond the route's end are
// applied; the bad target gives no target.
TEST(RouteShareFile, OnePointRoutesUnprotectedHeadersAndBadTargetsAreApplied)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ShareWorld s;
  s.Address("192.168.1.10");
  s.w.Plan({{10000, 0}, {20000, 5000}});
  ShareWorld::Backup();
  ASSERT_EQ(QMX_SUCCESS, fe_EncodeRouteFile(s.ctx, RT_SHARE_PATH));
  const std::string sent = s.File();
  const auto planned = s.w.Points();
  ASSERT_GE(planned.size(), 2u);
  s.Address("192.168.1.20");

  struct Case {
    const char *name;
    std::function<std::string(std::string)> change;
    size_t points;
  };
  const Case cases[] = {
      {"one point",
       [](std::string f) {
         // One point record, the counts and lengths made to agree.
         const uint32_t points = (uint8_t)f.at(15 + 8);
         const size_t cut = 48 * (points - 1);
         f.erase(15 + 36 + 48, cut);
         f.replace(15 + 8, 1, 1, (char)1);
         f.replace(15 + 12, 1, 1, (char)0);
         f.replace(15 + 14, 1, 1, (char)1);
         const uint32_t n = 36 + 48;
         f.replace(11, 4, Le32(n));
         f.replace(0, 4, Le32((uint32_t)f.size() - 4));
         return f;
       },
       1},
      {"protect 0",
       [](std::string f) {
         f.replace(15 + 3, 1, 1, (char)0);
         return f;
       },
       0},
      {"target beyond the end",
       [](std::string f) {
         f.replace(15 + 12, 1, 1, (char)9);
         f.replace(15 + 14, 1, 1, (char)2);
         return f;
       },
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(s.ctx, 2, 1, nullptr));
    s.w.Plan({{-5000, -5000}});
    ShareWorld::Backup();
    fe_SetRouteUnChanged();
    s.Deliver(c.change(sent));
    ASSERT_EQ(QMX_SUCCESS, fe_RouteTransferManagement(s.ctx));
    const auto got = s.w.Points();
    if (c.points == 1) {
      ASSERT_EQ(1u, got.size());
      EXPECT_EQ(planned[0], got[0]);
      EXPECT_EQ(-1, s.w.TargetIndex());
    } else {
      EXPECT_EQ(planned, got);
    }
    if (std::string(c.name) == "target beyond the end") {
      EXPECT_EQ(-1, s.w.TargetIndex());
      EXPECT_EQ(1, s.ctx->followMode);
    }
    // The route comes back from flash as it was applied.
    ShareWorld::Backup();
    ASSERT_FALSE(qmx_IsFatal(bkm_FlashRestore(1)));
    EXPECT_EQ(got, s.w.Points());
  }
}
