// The file-sync thread's work against peer ftp servers at several addresses
// of a private network: a distribution reaches every connected plotter but
// this one, each with its upload packet; a refused login is tried once and
// skipped, a failing put three times; a newer file stops the distribution;
// a new plotter gets the file and, when lower, the server role; a path
// without a folder uploads from the working directory.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "network/vkld/tests/vkl_own_net.h"
#include "network/vkld/tests/vkl_peer_ftp.h"
#include "network/vkld/tests/vkl_test_tree.h"
#include "network/vkld/vkl_filesync.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_log.h"
#include "network/vkld/vkl_login.h"
#include "network/vkld/vkl_net.h"
#include "network/vklftp/ftp.h"

namespace {

constexpr int kFtpPort = 2121;
const char *kSync = "/home/vkl/FTP/RUT_TX.TRF";

// The upload packets that reach one address's port 5001.
struct PacketEar {
  int fd;
  explicit PacketEar(const char *address)
  {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(VKL_UDP_SERVER_PORT);
    a.sin_addr.s_addr = Ip(address);
    bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
  }
  ~PacketEar() { close(fd); }
  // "server name" of the next packet, "" when none came within `waitMs`.
  // A packet sent is waited for as long as a loaded machine may take to
  // hand it over; the wait for one that must not come can be short, as
  // any would have been sent already.
  std::string Next(int waitMs = 10000) const
  {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return "";
    uint8_t b[VKL_MAX_PKT_SIZE] = {};
    const ssize_t n = recv(fd, b, sizeof b, 0);
    if (n < 6 || b[0] != VKL_UPLD_PKT_TYPE || b[1] != n - 2) return "bad";
    in_addr s{};
    std::memcpy(&s.s_addr, b + 2, 4);
    return std::string(inet_ntoa(s)) + " " + std::string(reinterpret_cast<char *>(b + 6), (size_t)n - 6);
  }
};

size_t Count(const std::string &text, const std::string &what)
{
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

class FileSync : public ::testing::Test {
 protected:
  std::unique_ptr<ScratchTree> tree;
  std::unique_ptr<PLOTTERDB> db = std::make_unique<PLOTTERDB>();
  FILE *log = nullptr;
  const std::string file = std::string("\x15\0\0\0\0\xC0\xA8\x01\x0A", 9) + std::string(2000, 'r');

  void Start(const char *own)
  {
    tree = std::make_unique<ScratchTree>();
    Spill(*tree + kSync, file);
    vklDbReset(db.get(), Ip("192.168.1.1"), Ip("192.168.1.254"), Ip(own));
    db->u32ServerIPAddress = Ip(own);
    std::strcpy(db->au8SyncFileName, kSync);
    gpstrPlotterDB = db.get();
    gs32SemID = semget(IPC_PRIVATE, 1, 0600);
    semctl(gs32SemID, 0, SETVAL, 1);
    gs32MsgQID = msgget(IPC_PRIVATE, 0600);
    log = std::fopen((*tree + "/var/log/vkld.log").c_str(), "a+");
    vklLogLibInit(log, VKL_LOG_LEVEL_LEVEL2);
    gbVklNewUpdateAvail = VKL_FALSE;
    ftpSetPort(kFtpPort);
    ftpSetTimeout(2);
  }
  void TearDown() override
  {
    if (tree == nullptr) return;
    vklLogLibTerminate();
    std::fclose(log);
    semctl(gs32SemID, 0, IPC_RMID);
    msgctl(gs32MsgQID, IPC_RMID, nullptr);
    gpstrPlotterDB = nullptr;
  }
  void Connect(std::initializer_list<const char *> plotters)
  {
    int i = 0;
    for (const char *p : plotters) {
      db->strNeighbourList[i].strPlotter.u32OwnerIPAddress = Ip(p);
      db->strNeighbourList[i].eConnected = CONNECTED;
      db->strNeighbourList[i].s8AgeCount = 3;
      ++i;
    }
  }
  // A peer's incoming folder.
  std::string Temp(const char *peer) const
  {
    const std::string d = *tree + "/peer-" + peer;
    std::system(("mkdir -p " + d).c_str());
    return d;
  }
  std::string Log() const
  {
    std::fflush(log);
    return Slurp(*tree + "/var/log/vkld.log");
  }
  static std::string Payload(const char *path)
  {
    std::string p(VKL_MAX_FILE_NAME_LEN, '\0');
    std::memcpy(&p[0], path, std::strlen(path));
    return p;
  }
};

}  // namespace

TEST_F(FileSync, DistributionReachesTheOthersAndSkipsARefusedLogin)
{
  RUN_IN_OWN_NETWORK({"192.168.1.10/24", "192.168.1.11/24", "192.168.1.12/24", "192.168.1.13/24", "192.168.1.14/24"});
  Start("192.168.1.10");
  // .14 is in the table but not connected: nothing for it.
  Connect({"192.168.1.11", "192.168.1.10", "192.168.1.12", "192.168.1.13"});
  db->strNeighbourList[4].strPlotter.u32OwnerIPAddress = Ip("192.168.1.14");
  PeerFtp b("192.168.1.11", kFtpPort, Temp("b")), wrong("192.168.1.12", kFtpPort, Temp("wrong"), PeerFtp::kRefuseLogin),
      c("192.168.1.13", kFtpPort, Temp("c")), off("192.168.1.14", kFtpPort, Temp("off")),
      self("192.168.1.10", kFtpPort, Temp("self"));
  PacketEar earB("192.168.1.11"), earWrong("192.168.1.12"), earC("192.168.1.13");
  const std::string payload = Payload(kSync);

  EXPECT_EQ(0u, vklAlignFileMsgProc(reinterpret_cast<const uint8_t *>(payload.data())));
  for (const char *peer : {"b", "c"}) EXPECT_EQ(file, Slurp(*tree + "/peer-" + peer + "/RUT_TX.TRF")) << peer;
  EXPECT_EQ("192.168.1.10 RUT_TX.TRF", earB.Next());
  EXPECT_EQ("192.168.1.10 RUT_TX.TRF", earC.Next());
  EXPECT_EQ("", earWrong.Next(200));
  EXPECT_EQ(1, wrong.sessions()) << "a refused login is not retried";
  EXPECT_EQ(0, self.sessions() + off.sessions());
  const std::string text = Log();
  EXPECT_NE(std::string::npos, text.find("File upload to plotter 192.168.1.12 failed")) << text;
  EXPECT_EQ(std::string::npos, text.find("192.168.1.11 failed")) << text;
  EXPECT_EQ(1u, vklDbMissedUploads(db.get())) << "the plotter that missed the file, for the main program";
}

TEST_F(FileSync, RetriesOnlyAFailedPutAndANewerFileStopsTheDistribution)
{
  RUN_IN_OWN_NETWORK({"192.168.1.10/24", "192.168.1.11/24", "192.168.1.12/24", "192.168.1.13/24"});
  Start("192.168.1.10");
  Connect({"192.168.1.10", "192.168.1.11", "192.168.1.12", "192.168.1.13"});
  PeerFtp cwd("192.168.1.11", kFtpPort, Temp("cwd"), PeerFtp::kFailCwd), b("192.168.1.12", kFtpPort, Temp("b")),
      c("192.168.1.13", kFtpPort, Temp("c"));
  // The network thread takes a newer file while b receives this one.
  b.onStore = [] { gbVklNewUpdateAvail = VKL_TRUE; };
  const std::string payload = Payload(kSync);
  vklAlignFileMsgProc(reinterpret_cast<const uint8_t *>(payload.data()));
  EXPECT_EQ(VKL_MAX_RETRY_CNT, cwd.sessions());
  EXPECT_EQ(1, b.stores());
  EXPECT_EQ(0, c.sessions()) << "stopped before the next plotter";
  EXPECT_NE(std::string::npos, Log().find("Aborting ongoing align."));
}

TEST_F(FileSync, ANewPlotterGetsTheFileAndALowerOneTheServerRole)
{
  RUN_IN_OWN_NETWORK({"192.168.1.10/24", "192.168.1.5/24", "192.168.1.20/24"});
  Start("192.168.1.10");
  Connect({"192.168.1.10"});
  PeerFtp low("192.168.1.5", kFtpPort, Temp("low")), high("192.168.1.20", kFtpPort, Temp("high"));
  PacketEar earLow("192.168.1.5"), earHigh("192.168.1.20");
  struct Case {
    const char *peer, *folder;
    const PacketEar *ear;
    const char *packet;
  };
  for (const Case &k : {Case{"192.168.1.20", "high", &earHigh, "192.168.1.10 RUT_TX.TRF"},
                        Case{"192.168.1.5", "low", &earLow, "192.168.1.5 RUT_TX.TRF"}}) {
    SCOPED_TRACE(k.peer);
    const uint32_t a = Ip(k.peer);
    EXPECT_EQ(0u, vklNewPlotterMsgProc(reinterpret_cast<const uint8_t *>(&a)));
    EXPECT_EQ(file, Slurp(*tree + "/peer-" + k.folder + "/RUT_TX.TRF"));
    EXPECT_EQ(k.packet, k.ear->Next());
  }
  EXPECT_EQ(Ip("192.168.1.5"), +db->u32ServerIPAddress);

  // Without a sync file nothing is sent; a peer that cannot take it: 30.
  db->au8SyncFileName[0] = '\0';
  const uint32_t a = Ip("192.168.1.20");
  EXPECT_EQ(VKL_ERROR_INVALID_FILE_NAME, vklNewPlotterMsgProc(reinterpret_cast<const uint8_t *>(&a)));
  std::strcpy(db->au8SyncFileName, kSync);
  EXPECT_EQ(0u, vklDbMissedUploads(db.get()));
  const uint32_t gone = Ip("192.168.1.30");
  EXPECT_EQ(VKL_ERROR_ALIGN_FAIL, vklNewPlotterMsgProc(reinterpret_cast<const uint8_t *>(&gone)));
  EXPECT_EQ(1u, vklDbMissedUploads(db.get()));
}

TEST_F(FileSync, UploadArgumentsAndAPathWithoutFolder)
{
  RUN_IN_OWN_NETWORK({"192.168.1.10/24", "192.168.1.11/24"});
  Start("192.168.1.10");
  PeerFtp b("192.168.1.11", kFtpPort, Temp("b"));
  EXPECT_EQ(VKL_ERROR_INVALID_IP_ADDR, vklFtpUpload(0, kSync));
  EXPECT_EQ(VKL_ERROR_INVALID_IP_ADDR, vklFtpUpload(VKL_INVALID_IP_ADDR, kSync));
  EXPECT_EQ(VKL_ERROR_INVALID_ADDRESS, vklFtpUpload(Ip("192.168.1.11"), nullptr));
  EXPECT_EQ(VKL_ERROR_INVALID_FILE_NAME, vklFtpUpload(Ip("192.168.1.11"), "/home/vkl/FTP/none"));
  // Local names are plain files: '|' starts no command.
  EXPECT_EQ(VKL_ERROR_INVALID_FILE_NAME, vklFtpUpload(Ip("192.168.1.11"), "|true"));
  char here[4096];
  ASSERT_NE(nullptr, getcwd(here, sizeof here));
  ASSERT_EQ(0, chdir((*tree + "/home/vkl/FTP").c_str()));
  EXPECT_EQ(0u, vklFtpPut("192.168.1.11", "RUT_TX.TRF"));
  EXPECT_EQ(0, chdir(here));
  EXPECT_EQ(file, Slurp(*tree + "/peer-b/RUT_TX.TRF"));
  EXPECT_EQ(VKL_ERROR_FTP_NOT_CONNECTED, vklFtpPut("192.168.1.12", kSync));
}

TEST_F(FileSync, TheLoginComesFromTheSettingInTheFlash)
{
  RUN_IN_OWN_NETWORK({"192.168.1.10/24", "192.168.1.11/24"});
  Start("192.168.1.10");
  PeerFtp b("192.168.1.11", kFtpPort, Temp("b"));
  struct Case {
    const char *file;  // null: no setting file
    const char *login;
    bool refused;
  };
  const Case cases[] = {
      {nullptr, "vkl tqz", false},
      {"skipper s3cret\n", "skipper s3cret", false},
      {"  crew\tpass word\n", "vkl tqz", true},  // three words
      {"crew\n", "vkl tqz", true},
      {"crew pass\nmore\n", "vkl tqz", true},
      {"mate pw\r\n", "mate pw", false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.file != nullptr ? k.file : "(none)");
    std::remove((*tree + VKL_FTP_LOGIN_FILE).c_str());
    if (k.file != nullptr) Spill(*tree + VKL_FTP_LOGIN_FILE, k.file);
    const size_t saidBefore = Count(Log(), "Login file refused");
    EXPECT_EQ(0u, vklFtpUpload(Ip("192.168.1.11"), kSync));
    EXPECT_EQ(k.login, b.login());
    EXPECT_EQ(file, Slurp(*tree + "/peer-b/RUT_TX.TRF"));
    // Said once when the refusal starts, not on every upload.
    EXPECT_EQ(0u, vklFtpUpload(Ip("192.168.1.11"), kSync));
    EXPECT_LE(Count(Log(), "Login file refused"), saidBefore + 1);
    // The last word said is the refusal exactly while the file is refused.
    const std::string text = Log();
    const size_t refused = text.rfind("Login file refused"), again = text.rfind("Login setting in effect again");
    EXPECT_EQ(k.refused, refused != std::string::npos && (again == std::string::npos || refused > again)) << text;
  }
  EXPECT_EQ(std::string::npos, Log().find("s3cret")) << "the password never reaches the log";
}
