// The client interface: the length words of a received route file, the ARP
// table's decision, the sync-file calls against a database of this test's
// own (no daemon), the presence vector, and the address change in a
// network of its own where a fake ping tells whether it ran.
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "network/vkld/tests/vkl_namespace.h"
#include "network/vkld/tests/vkl_own_net.h"
#include "network/vkld/tests/vkl_test_tree.h"
#include "network/vkld/vkl_client.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_ipc.h"

namespace {

std::string Le32(uint32_t v) { return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)}; }

// The database as a running daemon leaves it: made, unlocked.
PLOTTERDB *MakeDb()
{
  EXPECT_EQ(0u, vklShMemInit());
  EXPECT_EQ(0u, vklAPISemInit());
  PLOTTERDB *db = gpstrAPIPlotterDB;
  vklDbReset(db, Ip("192.168.1.1"), Ip("192.168.1.254"), Ip("192.168.1.20"));
  return db;  // stays attached for the test to look at
}

}  // namespace

TEST(VklClient, LengthWordsOfAReceivedFile)
{
  struct Case {
    std::string bytes;
    uint32_t room;
    int32_t want;
  } cases[] = {
      {Le32(5) + "abcde", 100, 5},    // the count of what follows
      {Le32(9) + "abcde", 100, 5},    // the whole file's length
      {Le32(3) + "abcde", 100, 3},    // longer: what the word says
      {Le32(6) + "abcde", 100, -1},   // one byte missing
      {Le32(10) + "abcde", 100, -1},  // beyond both words
      {Le32(0xFFFFFFFF) + "abcde", 100, -1},
      {Le32(0), 100, 0},
      {"abc", 100, -1},            // no word at all
      {Le32(5) + "abcde", 4, -2},  // kept for a larger buffer
      {Le32(9) + "abcde", 5, 5},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.want, vklAlignedLength(reinterpret_cast<const uint8_t *>(c.bytes.data()), c.bytes.size(), c.room))
        << c.bytes.size() << " bytes, room " << c.room;
  }
}

TEST(VklClient, ArpTableDecidesOnWholeAddresses)
{
  const std::string head = "IP address       HW type     Flags       HW address            Mask     Device\n";
  struct Case {
    const char *table;
    const char *address;
    ERRORTYPE want;
  } cases[] = {
      {"192.168.1.10     0x1         0x2         02:aa:bb:cc:dd:ee     *        eth0\n", "192.168.1.1", 0},
      {"192.168.1.10     0x1         0x2         02:aa:bb:cc:dd:ee     *        eth0\n", "192.168.1.10", 45},
      {"192.168.1.10     0x1         0x0         00:00:00:00:00:00     *        eth0\n", "192.168.1.10", 0},
      {"192.168.1.100    0x1         0x2         02:aa:bb:cc:dd:ee     *        eth0\n"
       "192.168.1.10     0x1         0x2         02:aa:bb:cc:dd:ef     *        eth0\n",
       "192.168.1.10", 45},
      {"", "192.168.1.10", 0},
  };
  for (const Case &c : cases) {
    const std::string table = head + c.table;
    EXPECT_EQ(c.want, vklArpTableHolds(table.data(), table.size(), Ip(c.address))) << c.address << "\n" << c.table;
  }
  // The first line is the column titles, never an entry.
  const std::string only = "192.168.1.10     0x1         0x2         02:aa:bb:cc:dd:ee     *        eth0\n";
  EXPECT_EQ(0u, vklArpTableHolds(only.data(), only.size(), Ip("192.168.1.10")));
}

TEST(VklClient, SyncFileCallsWithoutAndWithTheDaemonsDatabase)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ScratchTree tree;
  const char *path = "/home/vkl/FTP/RUT_TX.TRF";
  Spill(tree + path, Le32(9) + std::string("\0\xC0\xA8\x01\x14", 5));
  // No daemon: said once, however many calls find it missing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(VKL_ERROR_INVALID_ADDRESS, SetSyncFile(nullptr));
  EXPECT_EQ(VKL_ERROR_INVALID_ADDRESS, UpdateSyncFile(nullptr));
  const std::string longName = "/home/vkl/FTP/" + std::string(91, 'a');
  ASSERT_EQ(105u, longName.size());
  EXPECT_EQ(VKL_ERROR_INVALID_FILE_NAME, UpdateSyncFile(longName.c_str()));
  EXPECT_EQ(VKL_ERROR_INVALID_FILE_NAME, SetSyncFile(""));
  EXPECT_EQ(VKL_ERROR_INVALID_FILE_NAME, SetSyncFile("/home/vkl/FTP/none"));
  EXPECT_EQ(VKL_ERROR_SEM_INIT_FAIL, UpdateSyncFile(path));
  EXPECT_EQ(VKL_ERROR_SEM_INIT_FAIL, SetSyncFile(path));
  EXPECT_EQ(VKL_INVALID_IP_ADDR, GetServerIPAddress());
  EXPECT_EQ(255, NETUSRID_LocalAddress());
  PRESENCEVECTOR v[3];
  EXPECT_EQ(0, GetPresences(v, 3));
  EXPECT_EQ(0, GetPresences(v, 3));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ("UpdateSyncFile:", said.substr(0, 15)) << said;
  EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
  EXPECT_NE(std::string::npos, said.find("VKL Daemon not initialised")) << said;

  // The daemon comes: said once more.
  testing::internal::CaptureStderr();
  PLOTTERDB *db = MakeDb();
  EXPECT_EQ(0u, SetSyncFile(path));
  EXPECT_STREQ(path, db->au8SyncFileName);
  EXPECT_EQ(20, NETUSRID_LocalAddress());
  said = testing::internal::GetCapturedStderr();
  EXPECT_EQ("SetSyncFile:", said.substr(0, 12)) << said;
  EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
  EXPECT_NE(std::string::npos, said.find("VKL Daemon initialised")) << said;
  // No server elected: the upload step answers 20 and the flag stays down.
  EXPECT_EQ(VKL_ERROR_INVALID_IP_ADDR, UpdateSyncFile(path));
  EXPECT_EQ(VKL_FALSE, +db->bUpdateSyncInitFlg);

  // Presences: connected entries in table order, the rest marked absent.
  for (int i : {2, 5, 7, 9}) {
    db->strNeighbourList[i].strPlotter.u32OwnerIPAddress = Ip("192.168.1.1") + (uint32_t)(i << 24);
    db->strNeighbourList[i].eConnected = CONNECTED;
  }
  v[2].u32IPAddress = 77;
  EXPECT_EQ(0, GetPresences(v, 0));
  EXPECT_EQ(3, GetPresences(v, 3));
  EXPECT_EQ(Ip("192.168.1.3"), +v[0].u32IPAddress);
  EXPECT_EQ(Ip("192.168.1.8"), +v[2].u32IPAddress);
  PRESENCEVECTOR many[6] = {};
  EXPECT_EQ(4, GetPresences(many, 6));
  EXPECT_EQ(+NOTCONNECTED, +many[4].ePresence);
  EXPECT_EQ(+CONNECTED, +many[3].ePresence);

  // Received files: delivered once, kept while too big, refused when short.
  const char *received = "/home/vkl/FTP/ROUTES/RUT_TX.TRF";
  uint8_t buffer[64];
  const std::string body("\0abcd", 5);
  struct Case {
    std::string bytes;
    uint32_t room;
    uint32_t size;
    bool kept;
  } cases[] = {
      {Le32(9) + body, 64, 5, false},
      {Le32(5) + body + "tail", 64, 5, false},
      {Le32(5) + body, 4, 0, true},
      {Le32(40) + body, 64, 0, false},
  };
  for (const Case &c : cases) {
    Spill(tree + received, c.bytes);
    std::strcpy(db->au8LastAlignFile, received);
    uint32_t size = c.room;
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(0u, AlignSyncFile(buffer, &size));
    EXPECT_EQ(c.size, size);
    EXPECT_EQ(c.bytes.substr(4, c.size), std::string(reinterpret_cast<char *>(buffer), size));
    EXPECT_EQ(0x55, buffer[size]) << "nothing beyond what was read";
    EXPECT_EQ(c.kept, db->au8LastAlignFile[0] != '\0');
  }
  // Nothing received, a missing file, a name no board path may have.
  for (const char *name : {"", "/home/vkl/FTP/ROUTES/none", "/home/vkl/FTP/../../etc/passwd"}) {
    std::strcpy(db->au8LastAlignFile, name);
    uint32_t size = sizeof buffer;
    EXPECT_EQ(0u, AlignSyncFile(buffer, &size));
    EXPECT_EQ(0u, size) << name;
  }
  uint32_t size = 10;
  EXPECT_EQ(VKL_ERROR_INVALID_ADDRESS, AlignSyncFile(nullptr, &size));
  EXPECT_EQ(0u, size);
  vklShmClose();
}

TEST(VklClient, CallsKeepTheDatabaseAttachedAndFollowANewSegment)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  PLOTTERDB *db = MakeDb();
  const int first = gs32APIShmID;
  auto attachments = [](int id) {
    shmid_ds info{};
    return shmctl(id, IPC_STAT, &info) == 0 ? (int)info.shm_nattch : -1;
  };
  // The calls of every pass: one attachment of their own, kept between
  // them, and what the daemon writes in between is seen.
  PRESENCEVECTOR v[3];
  for (int pass = 0; pass < 3; ++pass) {
    db->u32ServerIPAddress = Ip("192.168.1.30") + (uint32_t)(pass << 24);
    vklDbCountMissedUpload(db);
    db->strNeighbourList[pass].strPlotter.u32OwnerIPAddress = Ip("192.168.1.40");
    db->strNeighbourList[pass].eConnected = CONNECTED;
    const uint32_t server = db->u32ServerIPAddress;  // a packed field: read it whole
    EXPECT_EQ(server, GetServerIPAddress());
    uint32_t missed = 0;
    EXPECT_EQ(0u, GetMissedUploads(&missed));
    EXPECT_EQ((uint32_t)pass + 1, missed);
    EXPECT_EQ(pass + 1, GetPresences(v, 3));
    EXPECT_EQ(2, attachments(first)) << "the test's and the calls' own";
  }
  // The daemon stops (the segment goes) and a new one is made: the calls
  // leave the old segment and see the new one.
  vklShmClose();
  ASSERT_EQ(0, shmctl(first, IPC_RMID, nullptr));
  EXPECT_EQ(1, attachments(first));
  db = MakeDb();
  ASSERT_NE(first, gs32APIShmID);
  db->u32ServerIPAddress = Ip("192.168.1.50");
  EXPECT_EQ(Ip("192.168.1.50"), GetServerIPAddress());
  EXPECT_EQ(-1, attachments(first)) << "the old segment is freed";
  EXPECT_EQ(2, attachments(gs32APIShmID));
  EXPECT_EQ(0, GetPresences(v, 3));
  vklShmClose();
}

TEST(VklClient, CallsLookTheDaemonUpAgainOnlyWhenASignSaysItChanged)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  // The daemon's side runs in a thread of its own: the calling thread's
  // kept segment and semaphore are its own.
  auto daemonStart = [](const char *own) {
    std::thread([own] {
      ASSERT_EQ(0u, vklShMemInit());
      ASSERT_EQ(0u, vklAPISemInit());
      vklDbReset(gpstrAPIPlotterDB, Ip("192.168.1.1"), Ip("192.168.1.254"), Ip(own));
      vklShmClose();
    }).join();
  };
  auto daemonStop = [] { std::thread([] { vklIPCResourceDestroy(); }).join(); };
  auto replaceSegment = [](const char *own) {
    std::thread([own] {
      ASSERT_EQ(0, shmctl(shmget(VKL_SHMKEY, VKL_DB_SIZE, 0), IPC_RMID, nullptr));
      ASSERT_EQ(0u, vklShMemInit());
      vklDbReset(gpstrAPIPlotterDB, Ip("192.168.1.1"), Ip("192.168.1.254"), Ip(own));
      vklShmClose();
    }).join();
  };
  daemonStart("192.168.1.20");
  EXPECT_EQ(20, NETUSRID_LocalAddress());
  // The same daemon: the calls neither look the segment up by key nor the
  // semaphore, so a segment put under the key behind the daemon's back is
  // not seen while its semaphore works.
  replaceSegment("192.168.1.21");
  EXPECT_EQ(20, NETUSRID_LocalAddress());
  // The daemon stops and a new one starts between two calls: the
  // semaphore kept is gone, and both are found again by key.
  daemonStop();
  daemonStart("192.168.1.22");
  EXPECT_EQ(22, NETUSRID_LocalAddress());
  PRESENCEVECTOR v[2];
  EXPECT_EQ(0, GetPresences(v, 2));
  // A start after a daemon that died without its clean-up keeps the
  // segment and makes a new semaphore: found as well.
  std::thread([] {
    ASSERT_EQ(0, semctl(semget(VKL_SEM_KEY, 1, 0), 0, IPC_RMID));
    ASSERT_EQ(0u, vklAPISemInit());
    ASSERT_EQ(0u, vklShMemInit());
    gpstrAPIPlotterDB->u32PlotterAddress = Ip("192.168.1.23");
    vklShmClose();
  }).join();
  EXPECT_EQ(23, NETUSRID_LocalAddress());
  // A stop with no start: the calls say the daemon is missing, then find
  // the next one, on a segment of its own, within the look made once a
  // second while none runs.
  daemonStop();
  testing::internal::CaptureStderr();
  EXPECT_EQ(255, NETUSRID_LocalAddress());
  EXPECT_EQ(255, NETUSRID_LocalAddress());
  daemonStart("192.168.1.24");
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (NETUSRID_LocalAddress() != 24 && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(24, NETUSRID_LocalAddress());
  // Its semaphore goes and the next daemon starts on the segment the calls
  // keep: its process id there has it found at the next call.
  std::thread([] { ASSERT_EQ(0, semctl(semget(VKL_SEM_KEY, 1, 0), 0, IPC_RMID)); }).join();
  EXPECT_EQ(255, NETUSRID_LocalAddress());
  EXPECT_EQ(255, NETUSRID_LocalAddress());
  std::thread([] {
    ASSERT_EQ(0u, vklAPISemInit());
    ASSERT_EQ(0u, vklShMemInit());
    gpstrAPIPlotterDB->u32PlotterAddress = Ip("192.168.1.25");
    vklDbSetDaemonPid(gpstrAPIPlotterDB, 4242);
    vklShmClose();
  }).join();
  EXPECT_EQ(25, NETUSRID_LocalAddress());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(4, std::count(said.begin(), said.end(), '\n')) << said;
}

TEST(VklClient, AddressChangeRunsTheCheckOnlyForANewAddress)
{
  RUN_IN_OWN_NETWORK({"192.168.1.20/24"});
  ScratchTree tree;
  // This plotter owns the network it runs in; a fake ping notes each run.
  char ns[128] = {};
  ASSERT_GT(readlink("/proc/self/ns/net", ns, sizeof ns - 1), 0);
  std::system(("mkdir -p " + tree.root + "/etc " + tree.root + "/bin").c_str());
  Spill(tree + "/etc/plotter-netns", std::string(ns) + "\n");
  Spill(tree + "/bin/ping", "#!/bin/sh\necho \"$@\" >> \"$PLOTTER_ROOT/ping.txt\"\n");
  chmod((tree + "/bin/ping").c_str(), 0755);
  setenv("PATH", (tree + "/bin:" + std::getenv("PATH")).c_str(), 1);

  EXPECT_EQ(VKL_ERROR, SetIPAddressRange(0, Ip("192.168.1.254")));
  EXPECT_EQ(VKL_ERROR, SetIPAddressRange(Ip("192.168.1.1"), VKL_INVALID_IP_ADDR));
  EXPECT_FALSE(Exists(tree + "/mnt/NAND/vklIpAddr.conf"));
  EXPECT_EQ(VKL_ERROR_RANGE_NOT_SET, SetIPAddress(Ip("192.168.1.20")));
  // No daemon: the file is written, the database step answers 43.
  EXPECT_EQ(VKL_ERROR_SEM_INIT_FAIL, SetIPAddressRange(Ip("192.168.1.1"), Ip("192.168.1.254")));
  EXPECT_EQ(VKL_ERROR_OUT_OF_RANGE, SetIPAddress(Ip("192.168.2.20")));
  EXPECT_EQ(VKL_ERROR_SEM_INIT_FAIL, SetIPAddress(Ip("192.168.1.20")));
  EXPECT_EQ("-c 2 -w 3 -q 192.168.1.20\n", Slurp(tree + "/ping.txt"));
  uint32_t first = 0, last = 0, own = 0;
  ASSERT_EQ(0u, vklIpAddrReadFromFlash(&first, &last, &own));
  EXPECT_EQ(Ip("192.168.1.20"), own);
  // The stored address again: nothing runs.
  std::remove((tree + "/ping.txt").c_str());
  EXPECT_EQ(0u, SetIPAddress(Ip("192.168.1.20")));
  EXPECT_FALSE(Exists(tree + "/ping.txt"));
  uint32_t a = 0;
  EXPECT_EQ(VKL_ERROR_SEM_INIT_FAIL, GetIPAddress(&a)) << "the address is read, the database step fails";
  EXPECT_EQ(Ip("192.168.1.20"), a);
  EXPECT_EQ(VKL_ERROR_INVALID_ADDRESS, GetIPAddress(nullptr));
}

TEST(VklClient, AnAddressAnotherStationAnswersForIsADuplicate)
{
  TestNet net;
  if (!net.Usable()) GTEST_SKIP() << net.why;
  ASSERT_TRUE(net.AddHost("a", {"10.77.0.1/24"}));
  ASSERT_TRUE(net.AddHost("b", {"10.77.0.2/24"}));
  const int r = TestNet::Wait(net.Fork("a", true, [] {
    ScratchTree tree;
    char ns[128] = {};
    if (readlink("/proc/self/ns/net", ns, sizeof ns - 1) <= 0) return 90;
    std::system(("mkdir -p " + tree.root + "/etc").c_str());
    Spill(tree + "/etc/plotter-netns", std::string(ns) + "\n");
    if (vklIpAddrWriteToFlash(VKL_PLOTTER_ADDR_RANGE, Ip("10.77.0.1"), Ip("10.77.0.254")) != 0) return 91;
    // b answers: 45, and nothing is changed.
    if (SetIPAddress(Ip("10.77.0.2")) != VKL_ERROR_DUPLICATE_IP_ADDR) return 92;
    uint32_t own = 0;
    if (vklIpAddrReadFromFlash(nullptr, nullptr, &own) != VKL_ERROR_IP_ADDR_NOT_SET) return 93;
    // Nobody at .3: no duplicate (the database step fails: no daemon).
    if (vklUniqueIPAddrCheck(Ip("10.77.0.3")) != 0) return 94;
    return 0;
  }));
  EXPECT_EQ(0, r);
}
