// The network thread's handlers in this process: a database of its own,
// a private semaphore and queue, a scratch tree. Datagrams go through the
// same checks as those read from the socket.
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "network/vkld/tests/vkl_test_tree.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_log.h"
#include "network/vkld/vkl_net.h"
#include "network/vkld/vkl_peers.h"

namespace {

const char *kRoutes = "/home/vkl/FTP/ROUTES/";
const char *kTemp = "/home/vkl/FTP/ROUTES/TEMP/";

class Packets : public ::testing::Test {
 protected:
  ScratchTree tree;
  std::unique_ptr<PLOTTERDB> db = std::make_unique<PLOTTERDB>();
  FILE *log = nullptr;

  void SetUp() override
  {
    vklDbReset(db.get(), Ip("192.168.2.1"), Ip("192.168.3.254"), Ip("192.168.2.20"));
    gpstrPlotterDB = db.get();
    gs32SemID = semget(IPC_PRIVATE, 1, 0600);
    semctl(gs32SemID, 0, SETVAL, 1);
    gs32MsgQID = msgget(IPC_PRIVATE, 0600);
    log = std::fopen((tree + "/var/log/vkld.log").c_str(), "a+");
    ASSERT_EQ(0, vklLogLibInit(log, VKL_LOG_LEVEL_LEVEL2));
    vklLogLimitReset();
    // The plotters of these tests have shown they are plotters.
    vklPeerReset();
    for (const char *a : {"192.168.2.5", "192.168.2.7", "192.168.2.20", "192.168.3.4"}) Shown(a);
    gs32ServerAlignTimer = 0;
    gbVklNewUpdateAvail = VKL_FALSE;
  }
  void TearDown() override
  {
    vklLogLibTerminate();
    std::fclose(log);
    semctl(gs32SemID, 0, IPC_RMID);
    msgctl(gs32MsgQID, IPC_RMID, nullptr);
    gpstrPlotterDB = nullptr;
  }

  ERRORTYPE Dispatch(const std::string &bytes, const char *sender = "192.168.2.5")
  {
    std::vector<uint8_t> buffer(VKL_MAX_PKT_SIZE, 0);
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return vklIpPktDispatch(buffer.data(), bytes.size(), Ip(sender));
  }
  static std::string Upload(const char *server, const std::string &name)
  {
    std::string p = {4, (char)(name.size() + 4)};
    const uint32_t s = Ip(server);
    p.append(reinterpret_cast<const char *>(&s), 4);
    return p + name;
  }
  ERRORTYPE Hello(const char *sender) { return Dispatch(std::string("\3\0", 2), sender); }
  // `address` passed the check of a hello sender.
  static void Shown(const char *address)
  {
    vklPeerHeard(Ip(address), VKL_INVALID_IP_ADDR);
    vklPeerChecked(Ip(address), true);
  }
  std::vector<std::string> Messages()
  {
    std::vector<std::string> out;
    MSG m{};
    while (msgrcv(gs32MsgQID, &m, VKL_MSG_BUF_SIZE, 0, IPC_NOWAIT) == VKL_MSG_BUF_SIZE) {
      if (m.au8Msg[0] == VKL_MSGQ_PLOTTER_ENTRY_MSG) {
        uint32_t a;
        std::memcpy(&a, m.au8Msg + 1, 4);
        in_addr ia{a};
        out.push_back(std::string("new ") + inet_ntoa(ia));
      } else {
        out.push_back("align " + std::string(reinterpret_cast<char *>(m.au8Msg + 1)));
      }
    }
    return out;
  }
  std::vector<uint32_t> Connected() const
  {
    std::vector<uint32_t> v;
    for (const NeighbourInfo &e : db->strNeighbourList)
      if (e.eConnected == CONNECTED) v.push_back(+e.strPlotter.u32OwnerIPAddress);
    return v;
  }
  std::string Log()
  {
    std::fflush(log);
    return Slurp(tree + "/var/log/vkld.log");
  }
  std::string RoutesListing() const
  {
    std::string s;
    std::system(("ls -A " + tree.root + kRoutes + " > " + tree.root + "/listing").c_str());
    return Slurp(tree.root + "/listing");
  }
};

TEST_F(Packets, ReceivedNamesAreCheckedBeforeAnythingMoves)
{
  Spill(tree + kTemp + "RUT_TX.TRF", RouteShareFile(4, 1));
  symlink((tree + "/mnt/NAND").c_str(), (tree + kTemp + "link").c_str());
  symlink("../../../../../mnt/NAND/x", (tree + kTemp + "dangling").c_str());
  mkdir((tree + kTemp + "folder").c_str(), 0755);
  Spill(tree + kTemp + "-rf", "x");
  Spill(tree + kTemp + ".hidden", "x");
  const std::string before = RoutesListing();
  struct Case {
    std::string packet;
    ERRORTYPE code;
  } cases[] = {
      {Upload("192.168.3.4", ""), 12},
      {Upload("192.168.3.4", std::string("RUT\0TX", 6)), 12},  // name shorter than its length
      {Upload("192.168.3.4", std::string(83, 'A')), 12},
      {Upload("192.168.3.4", "a/b"), 12},
      {Upload("192.168.3.4", ".."), 12},
      {Upload("192.168.3.4", "../TEMP/RUT_TX.TRF"), 12},
      {Upload("192.168.3.4", "|sh<x"), 12},
      {Upload("192.168.3.4", "-rf"), 12},
      {Upload("192.168.3.4", ".hidden"), 12},
      {Upload("192.168.3.4", "a b"), 12},
      {Upload("192.168.3.4", "link"), 12},
      {Upload("192.168.3.4", "dangling"), 12},
      {Upload("192.168.3.4", "folder"), 12},
      {Upload("192.168.3.4", "ABSENT"), 46},
      {Upload("192.168.3.4", "RUT_TX.TRF") + "x", 41},  // length byte one short
      {std::string("\4\3\1\2\3\4", 6), 41},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.packet));
    EXPECT_EQ(c.code, Dispatch(c.packet));
    EXPECT_EQ(before, RoutesListing());
    EXPECT_EQ('\0', +db->au8LastAlignFile[0]);
  }
  EXPECT_TRUE(Exists(tree + "/mnt/NAND"));
  EXPECT_NE(std::string::npos, Log().find("Invalid file received for update."));
}

// A received file is checked whole as a route-sharing file before it is
// moved into place, recorded or handed on: a refused one stays in TEMP/.
TEST_F(Packets, OnlyAWholeRouteFileIsMovedOrRelayed)
{
  db->u32PlotterAddress = Ip("192.168.3.4");
  for (const char *p : {"192.168.2.5", "192.168.3.4"}) ASSERT_EQ(0u, Hello(p));
  const std::string good = RouteShareFile(4, 2);
  std::string noise(700, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = (char)(i * 131 + 17);
  std::string longer = good;
  longer[4 + 5 + 2] = (char)(longer[4 + 5 + 2] + 48);  // the image's length says one point more
  std::string points = good;
  points[4 + 5 + 6 + 8] = 3;  // the header says three points
  std::string bearing = good.substr(0, good.size() - 6) + std::string("\1\2\4\0\0\0abcd", 10);
  bearing[0] = (char)bearing.size();
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"random bytes", noise},
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 10)},
      {"an image longer than the file", longer},
      {"more points than the image holds", points},
      {"a bearing line of another length", bearing},
      {"longer than any route file", RouteShareFile(4, 110)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Spill(tree + kTemp + "RUT_TX.TRF", c.bytes);
    EXPECT_EQ(12u, Dispatch(Upload("192.168.3.4", "RUT_TX.TRF")));
    EXPECT_FALSE(Exists(tree + kRoutes + "RUT_TX.TRF"));
    EXPECT_EQ('\0', +db->au8SyncFileName[0]);
    EXPECT_EQ(VKL_FALSE, gbVklNewUpdateAvail.load());
    EXPECT_TRUE(Messages().empty());
  }
  EXPECT_NE(std::string::npos, Log().find("Received file RUT_TX.TRF refused: not a route file."));
  Spill(tree + kTemp + "RUT_TX.TRF", good);
  ASSERT_EQ(0u, Dispatch(Upload("192.168.3.4", "RUT_TX.TRF")));
  EXPECT_EQ(good, Slurp(tree + kRoutes + "RUT_TX.TRF"));
  EXPECT_EQ(std::vector<std::string>{"align /home/vkl/FTP/ROUTES/RUT_TX.TRF"}, Messages());
}

TEST_F(Packets, AnUploadMovesTheFileAndTakesTheServerOnlyWhenItIsTheLowestPlotter)
{
  for (const char *p : {"192.168.2.5", "192.168.2.20", "192.168.3.4"}) ASSERT_EQ(0u, Hello(p));
  db->bUpdateSyncInitFlg = VKL_TRUE;
  const std::string one = RouteShareFile(5, 1), two = RouteShareFile(4, 2);
  Spill(tree + kTemp + "RUT_TX.TRF", one);
  // 192.168.2.5 is not the lowest in raw address order: the file still moves.
  ASSERT_EQ(0u, Dispatch(Upload("192.168.2.5", "RUT_TX.TRF")));
  EXPECT_EQ(one, Slurp(tree + kRoutes + "RUT_TX.TRF"));
  EXPECT_FALSE(Exists(tree + kTemp + "RUT_TX.TRF"));
  EXPECT_EQ(VKL_INVALID_IP_ADDR, +db->u32ServerIPAddress);
  EXPECT_STREQ("/home/vkl/FTP/ROUTES/RUT_TX.TRF", db->au8LastAlignFile);
  EXPECT_STREQ("/home/vkl/FTP/ROUTES/RUT_TX.TRF", db->au8SyncFileName);
  EXPECT_EQ(VKL_FALSE, +db->bUpdateSyncInitFlg);
  EXPECT_EQ(VKL_SERVER_ALIGN_DONE, gs32ServerAlignTimer);
  EXPECT_NE(std::string::npos,
            Log().find("Server 192.168.2.5 named by the upload ignored: lowest plotter is 192.168.3.4"));

  Spill(tree + kTemp + "RUT_TX.TRF", two);
  ASSERT_EQ(0u, Dispatch(Upload("192.168.3.4", "RUT_TX.TRF")));
  EXPECT_EQ(Ip("192.168.3.4"), +db->u32ServerIPAddress);
  EXPECT_EQ(two, Slurp(tree + kRoutes + "RUT_TX.TRF"));
  EXPECT_TRUE(Messages().empty());  // not the server: nothing to distribute

  // A failed move leaves the pending acknowledgement.
  db->bUpdateSyncInitFlg = VKL_TRUE;
  EXPECT_EQ(46u, Dispatch(Upload("192.168.3.4", "GONE")));
  EXPECT_EQ(VKL_TRUE, +db->bUpdateSyncInitFlg);
}

TEST_F(Packets, TheServerQueuesTheReceivedFileForDistribution)
{
  db->u32PlotterAddress = Ip("192.168.3.4");
  for (const char *p : {"192.168.2.5", "192.168.3.4"}) ASSERT_EQ(0u, Hello(p));
  Spill(tree + kTemp + "R.TRF", RouteShareFile(4, 0));
  ASSERT_EQ(0u, Dispatch(Upload("192.168.3.4", "R.TRF")));
  EXPECT_EQ(VKL_TRUE, gbVklNewUpdateAvail.load());
  EXPECT_STREQ("/home/vkl/FTP/ROUTES/R.TRF", db->au8UpdateSyncFileName);
  EXPECT_EQ(std::vector<std::string>{"align /home/vkl/FTP/ROUTES/R.TRF"}, Messages());
}

TEST_F(Packets, DatagramChecks)
{
  EXPECT_EQ(41u, Dispatch(std::string("\3\0\0", 3)));
  EXPECT_EQ(41u, Dispatch(std::string("\3", 1)));
  EXPECT_EQ(0u, Dispatch(std::string("\11\0", 2)));
  EXPECT_NE(std::string::npos, Log().find("Invalid packet received."));
  // Outside the range in raw address order (last octet first).
  for (const char *outside : {"192.168.2.255", "192.168.2.0", "192.168.3.255", "10.0.0.1"})
    EXPECT_EQ(29u, Hello(outside)) << outside;
  EXPECT_TRUE(Connected().empty());
  EXPECT_EQ(20u, vklHelloPktProc(reinterpret_cast<const uint8_t *>("\3"), 0));
  EXPECT_EQ(6u, vklHelloPktProc(nullptr, Ip("192.168.2.5")));
}

TEST_F(Packets, ElectionInRawOrderAgeingAndReElection)
{
  const char *plotters[] = {"192.168.2.5", "192.168.2.20", "192.168.3.4"};
  for (int step = 1; step <= 10; ++step) {
    for (const char *p : plotters) ASSERT_EQ(0u, Hello(p));
    vklPeriodicFuncProcess();
    if (step < 10) {
      EXPECT_EQ(VKL_INVALID_IP_ADDR, +db->u32ServerIPAddress) << step;
    }
  }
  EXPECT_EQ(Ip("192.168.3.4"), +db->u32ServerIPAddress);
  EXPECT_EQ(3u, Connected().size());

  // 192.168.3.4 falls silent after its hello before the tenth step: it is
  // gone at the fourth step after that hello.
  for (int step = 2; step <= 4; ++step) {
    for (const char *p : {"192.168.2.5", "192.168.2.20"}) ASSERT_EQ(0u, Hello(p));
    vklPeriodicFuncProcess();
    EXPECT_EQ(step < 4 ? 3u : 2u, Connected().size()) << step;
  }
  EXPECT_EQ(Ip("192.168.2.5"), +db->u32ServerIPAddress);
  for (const NeighbourInfo &e : db->strNeighbourList)
    if (e.eConnected != CONNECTED) {
      EXPECT_EQ(VKL_INVALID_IP_ADDR, +e.strPlotter.u32OwnerIPAddress);
    }

  // It comes back: the next step sets the server right.
  ASSERT_EQ(0u, Hello("192.168.3.4"));
  vklPeriodicFuncProcess();
  EXPECT_EQ(Ip("192.168.3.4"), +db->u32ServerIPAddress);
}

TEST_F(Packets, TheServerAnnouncesEachNewPlotterOnce)
{
  db->u32PlotterAddress = Ip("192.168.3.4");
  db->u32ServerIPAddress = Ip("192.168.3.4");
  ASSERT_EQ(0u, Hello("192.168.2.7"));
  ASSERT_EQ(0u, Hello("192.168.2.7"));
  EXPECT_EQ(std::vector<std::string>{"new 192.168.2.7"}, Messages());
}

TEST_F(Packets, APlotterAloneElectsItselfAndAlignsItsSyncFile)
{
  for (int step = 1; step <= 10; ++step) {
    ASSERT_EQ(0u, Hello("192.168.2.20"));
    vklPeriodicFuncProcess();
  }
  EXPECT_EQ(Ip("192.168.2.20"), +db->u32ServerIPAddress);
  EXPECT_TRUE(Messages().empty());
  EXPECT_NE(std::string::npos, Log().find("Invalid File name to align"));

  // With a sync file recorded; a name in the segment that is no sound path
  // is not passed on.
  std::strcpy(db->au8SyncFileName, "/home/vkl/FTP/RUT_TX.TRF");
  EXPECT_EQ(0u, vklServerElect());
  EXPECT_EQ(std::vector<std::string>{"align /home/vkl/FTP/RUT_TX.TRF"}, Messages());
  std::strcpy(db->au8SyncFileName, "/home/vkl/../../etc/shadow");
  EXPECT_EQ(12u, vklServerElect());
  std::memset(db->au8SyncFileName, 'A', VKL_MAX_FILE_NAME_LEN);
  EXPECT_EQ(12u, vklServerElect());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Packets, AFullTableIgnoresFurtherPlotters)
{
  for (int i = 1; i <= VKL_MAX_PLOTTERS + 3; ++i) {
    const std::string a = "192.168.2." + std::to_string(i + 1);
    Shown(a.c_str());
    EXPECT_EQ(0u, Hello(a.c_str()));
  }
  EXPECT_EQ((size_t)VKL_MAX_PLOTTERS, Connected().size());
}

// Hellos from hosts that have not shown they are plotters: each is noted
// for a check, none enters the table or the election, however many there
// are; once a check passes, the next hello lets the plotter in, even among
// a crowd of such hosts.
TEST_F(Packets, HelloSendersJoinOnlyOnceShownToBePlotters)
{
  db->u32PlotterAddress = Ip("192.168.2.20");
  std::vector<uint32_t> strangers;
  for (int i = 0; i < 3 * VKL_MAX_PEERS; ++i)
    strangers.push_back(Ip(("192.168.3." + std::to_string(i % 240 + 10)).c_str()));
  for (int step = 1; step <= 12; ++step) {
    for (uint32_t a : strangers) ASSERT_EQ(0u, vklIpPktDispatch(reinterpret_cast<const uint8_t *>("\3\0"), 2, a));
    ASSERT_EQ(0u, Hello("192.168.2.20"));
    vklPeriodicFuncProcess();
  }
  EXPECT_EQ(std::vector<uint32_t>{Ip("192.168.2.20")}, Connected());
  EXPECT_EQ(Ip("192.168.2.20"), +db->u32ServerIPAddress);

  // A real plotter's hello among them: it waits for its check in its turn
  // (the strangers refused meanwhile give way to it).
  const uint32_t real = Ip("192.168.2.9");
  ASSERT_EQ(0u, Hello("192.168.2.9"));
  EXPECT_EQ(1u, Connected().size());
  uint32_t next = 0;
  int checks = 0;
  while (vklPeerNextCheck(&next) && next != real) {
    vklPeerChecked(next, false);
    ++checks;
  }
  ASSERT_EQ(real, next) << "after " << checks << " checks";
  vklPeerChecked(real, true);
  ASSERT_EQ(0u, Hello("192.168.2.9"));
  EXPECT_EQ((std::vector<uint32_t>{Ip("192.168.2.20"), real}), Connected());
  vklPeriodicFuncProcess();
  EXPECT_EQ(real, +db->u32ServerIPAddress) << "raw order: .9 before .20";

  // This plotter's update was not taken by the server .9 (the update
  // upload notes it in the database): .9 is passed over at the next step,
  // and its hellos do not bring it back before it is checked again.
  vklDbSetFailedServer(db.get(), real);
  vklPeriodicFuncProcess();
  EXPECT_EQ(Ip("192.168.2.20"), +db->u32ServerIPAddress);
  EXPECT_EQ(0u, vklDbFailedServer(db.get()));
  ASSERT_EQ(0u, Hello("192.168.2.9"));
  EXPECT_EQ(std::vector<uint32_t>{Ip("192.168.2.20")}, Connected());
}

// An upload announced by a host not shown to be a plotter moves nothing.
TEST_F(Packets, AnUploadFromAHostNotKnownAsAPlotterIsRefused)
{
  const std::string file = RouteShareFile(4, 2);
  Spill(tree + kTemp + "RUT_TX.TRF", file);
  EXPECT_EQ(29u, Dispatch(Upload("192.168.2.5", "RUT_TX.TRF"), "192.168.2.77"));
  EXPECT_FALSE(Exists(tree + kRoutes + "RUT_TX.TRF"));
  EXPECT_EQ(file, Slurp(tree + kTemp + "RUT_TX.TRF"));
  EXPECT_EQ('\0', +db->au8LastAlignFile[0]);
  EXPECT_NE(VKL_SERVER_ALIGN_DONE, gs32ServerAlignTimer);
  EXPECT_NE(std::string::npos, Log().find("Upload announced by a host not known as a plotter refused."));
  // From a plotter the same packet is taken.
  EXPECT_EQ(0u, Dispatch(Upload("192.168.2.5", "RUT_TX.TRF"), "192.168.2.5"));
  EXPECT_EQ(file, Slurp(tree + kRoutes + "RUT_TX.TRF"));
}

TEST_F(Packets, RepeatedRefusalsAreLoggedOncePerBurstWithACount)
{
  for (int i = 0; i < 500; ++i) Hello("10.0.0.1");
  usleep((VKL_LOG_BURST_QUIET_MS + 100) * 1000);
  Hello("10.0.0.1");
  const std::string log = Log();
  size_t lines = 0;
  for (size_t at = 0; (at = log.find("outside the plotter address range", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(2u, lines);
  EXPECT_NE(std::string::npos, log.find(": 499 more lines for datagrams from outside the plotter range left out."));
}

}  // namespace
