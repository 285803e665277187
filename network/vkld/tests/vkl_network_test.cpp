// Real daemons on a network of namespaces made by the test: a bridge, one
// namespace per plotter (its own IPC namespace and host tree too), real
// multicast hellos. The hello interval is shortened by the test setting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/shm.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "network/vkld/tests/vkl_namespace.h"
#include "network/vkld/tests/vkl_peer_ftp.h"
#include "network/vkld/tests/vkl_test_tree.h"
#include "network/vkld/vkl_client.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_daemon.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_net.h"

namespace {

const char *kFirst = "192.168.2.1";
const char *kLast = "192.168.3.254";

struct Plotter {
  std::string host;
  std::string tree;
  pid_t starter = -1;  // stands for the plotter program: keeps the IPC namespace
  pid_t daemon = -1;
};

class Network : public ::testing::Test {
 protected:
  TestNet net;
  std::vector<Plotter> plotters;
  std::vector<pid_t> others;

  void SetUp() override
  {
    // Daemons whose starter ended come back to this process.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
  void TearDown() override
  {
    for (Plotter &p : plotters) {
      if (p.daemon > 0) kill(p.daemon, SIGKILL);
      if (p.starter > 0) kill(p.starter, SIGKILL);
    }
    for (pid_t pid : others) kill(pid, SIGKILL);
    // Whatever still runs inside the test's namespaces (a daemon whose pid
    // the test never learnt).
    for (const std::string &ns : net.made) TestNet::Sh("ip netns pids " + ns + " 2>/dev/null | xargs -r kill -9");
    while (waitpid(-1, nullptr, WNOHANG) > 0 || waitpid(-1, nullptr, 0) > 0) {}
    // A failed test shows what its daemons said (a checked build's report
    // goes to their standard error) and keeps their trees.
    const bool keep = HasFailure();
    for (Plotter &p : plotters) {
      if (keep)
        std::fprintf(stderr, "== %s (tree %s kept)\n-- starter.txt:\n%s-- daemon-end.txt:\n%s", p.host.c_str(),
                     p.tree.c_str(), Slurp(p.tree + "/starter.txt").c_str(), Slurp(p.tree + "/daemon-end.txt").c_str());
      else
        TestNet::Sh("rm -rf " + p.tree);
    }
  }

  static std::string NewTree()
  {
    char pattern[] = "/tmp/vkld-net-XXXXXX";
    std::string root = mkdtemp(pattern);
    TestNet::Sh("mkdir -p " + root + "/mnt/NAND " + root + "/var/log " + root + "/home/vkl/FTP/ROUTES/TEMP " + root +
                "/etc");
    return root;
  }

  static void Enter(const std::string &tree)
  {
    setenv("PLOTTER_ROOT", tree.c_str(), 1);
    setenv("PLOTTER_VKL_HELLO_MS", "200", 1);
    const int out = open((tree + "/starter.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    gu32FirstIPAddress = gu32LastIPAddress = gu32PlotterIPAddress = VKL_INVALID_IP_ADDR;
  }

  // Writes the configuration and starts the daemon as the starter would;
  // the result of NETUSRID_Init.
  ERRORTYPE Start(Plotter &p, const char *own)
  {
    int fds[2];
    if (pipe(fds) != 0) return 999;
    const std::string tree = p.tree;
    p.starter = net.Fork(p.host, true, [&] {
      close(fds[0]);
      Enter(tree);
      vklIpAddrWriteToFlash(VKL_PLOTTER_ADDR_RANGE, Ip(kFirst), Ip(kLast));
      if (own != nullptr) vklIpAddrWriteToFlash(VKL_PLOTTER_IP_ADDR, Ip(own), 0);
      int32_t result[2] = {(int32_t)NETUSRID_Init(nullptr), 0};
      if (result[0] == 0 && vklShMemInit() == 0) {
        result[1] = vklDbDaemonPid(gpstrAPIPlotterDB);
        vklShmClose();
      }
      if (write(fds[1], result, sizeof result) != (ssize_t)sizeof result) return 1;
      close(fds[1]);
      // Stays as the plotter program would, and notes how its daemon ended.
      for (;;) {
        int status = 0;
        if (waitpid(-1, &status, 0) < 0) {
          pause();
          continue;
        }
        FILE *f = std::fopen((tree + "/daemon-end.txt").c_str(), "a");
        if (f == nullptr) continue;
        if (WIFEXITED(status))
          std::fprintf(f, "exit %d\n", WEXITSTATUS(status));
        else
          std::fprintf(f, "signal %d\n", WTERMSIG(status));
        std::fclose(f);
      }
    });
    close(fds[1]);
    int32_t result[2] = {999, 0};
    if (read(fds[0], result, sizeof result) != (ssize_t)sizeof result) result[0] = 998;
    close(fds[0]);
    p.daemon = result[1];
    return (ERRORTYPE)result[0];
  }

  // The plotter's ftp server (a peer stand-in writing into its incoming
  // folder): a child in its network, killed at the end.
  void StartFtp(const Plotter &p)
  {
    const std::string temp = p.tree + "/home/vkl/FTP/ROUTES/TEMP";
    others.push_back(net.Fork(p.host, false, [temp] {
      PeerFtp ftp("0.0.0.0", 21, temp);
      if (!ftp.ok()) return 1;
      for (;;) pause();
    }));
  }

  // Runs fn beside a plotter (its network, IPC namespace and tree).
  int Beside(const Plotter &p, const std::function<int()> &fn)
  {
    const std::string tree = p.tree;
    return TestNet::Wait(TestNet::ForkBeside(p.starter, [&] {
      Enter(tree);
      return fn();
    }));
  }

  bool ReadDb(const Plotter &p, PLOTTERDB *db)
  {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = TestNet::ForkBeside(p.starter, [&] {
      close(fds[0]);
      const int id = shmget(VKL_SHMKEY, VKL_DB_SIZE, 0);
      if (id < 0) return 1;
      void *at = shmat(id, nullptr, SHM_RDONLY);
      if (at == reinterpret_cast<void *>(-1)) return 1;
      return write(fds[1], at, VKL_DB_SIZE) == (ssize_t)VKL_DB_SIZE ? 0 : 1;
    });
    close(fds[1]);
    size_t got = 0;
    while (got < VKL_DB_SIZE) {
      const ssize_t n = read(fds[0], reinterpret_cast<char *>(db) + got, VKL_DB_SIZE - got);
      if (n <= 0) break;
      got += (size_t)n;
    }
    close(fds[0]);
    return TestNet::Wait(child) == 0 && got == VKL_DB_SIZE;
  }

  static std::vector<uint32_t> Connected(const PLOTTERDB &db)
  {
    std::vector<uint32_t> v;
    for (const NeighbourInfo &e : db.strNeighbourList)
      if (e.eConnected == CONNECTED) v.push_back(+e.strPlotter.u32OwnerIPAddress);
    std::sort(v.begin(), v.end());
    return v;
  }

  // Waits (up to `seconds`) until `done` holds for the plotter's database.
  bool Until(const Plotter &p, double seconds, const std::function<bool(const PLOTTERDB &)> &done)
  {
    auto db = std::make_unique<PLOTTERDB>();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds((int)(seconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
      if (ReadDb(p, db.get()) && done(*db)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  static std::string Output(const std::string &command)
  {
    std::string out;
    FILE *f = popen(command.c_str(), "r");
    if (f == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    pclose(f);
    return out;
  }

  static long CpuTicks(pid_t pid)
  {
    const std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    long utime = 0, stime = 0;
    // Fields after the name: state is field 3, utime 14, stime 15.
    std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
    return utime + stime;
  }
};

size_t Count(const std::string &text, const std::string &what)
{
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

TEST_F(Network, ThreeDaemonsElectInRawOrderShrugOffHostileDatagramsAndRecover)
{
  if (!net.Usable()) GTEST_SKIP() << net.why;
  const char *addresses[] = {"192.168.2.5", "192.168.2.20", "192.168.3.4"};
  for (int i = 0; i < 3; ++i) {
    Plotter p;
    p.host = "p" + std::to_string(i);
    p.tree = NewTree();
    ASSERT_TRUE(net.AddHost(p.host, {std::string(addresses[i]) + "/23"}));
    plotters.push_back(p);
    StartFtp(p);  // through which it shows the others it is a plotter
  }
  ASSERT_TRUE(net.AddHost("inj", {"192.168.2.50/23", "192.168.2.255/23"}));
  const bool haveTcpdump = TestNet::Sh("command -v tcpdump >/dev/null");
  const std::string capture = plotters[0].tree + "/hellos.txt";
  if (haveTcpdump) {
    others.push_back(net.Fork("br", false, [&] {
      const int out = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(out, 2);
      execlp("tcpdump", "tcpdump", "-i", "br0", "-n", "-v", "-l", "-c", "6", "udp", "port", "5001", (char *)nullptr);
      return 127;
    }));
  }
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(0u, Start(plotters[i], addresses[i])) << Slurp(plotters[i].tree + "/starter.txt");

  // Every daemon lists all three and elects 192.168.3.4, the lowest in raw
  // address order (last octet first).
  const std::vector<uint32_t> all = [&] {
    std::vector<uint32_t> v;
    for (const char *a : addresses) v.push_back(Ip(a));
    std::sort(v.begin(), v.end());
    return v;
  }();
  for (const Plotter &p : plotters)
    EXPECT_TRUE(Until(p, 20, [&](const PLOTTERDB &db) {
      return db.u32ServerIPAddress == Ip("192.168.3.4") && Connected(db) == all;
    })) << p.host;

  // The layout as an outside reader sees it, and the objects' modes.
  if (TestNet::Sh("/usr/bin/python3 -c 'import sysv_ipc' 2>/dev/null")) {
    const std::string script =
        "import sysv_ipc, struct\n"
        "m = sysv_ipc.SharedMemory(0xE00)\n"
        "d = m.read()\n"
        "owners = sorted(struct.unpack_from('<I', d, 268 * i + 1)[0] for i in range(25)"
        " if struct.unpack_from('<i', d, 268 * i + 263)[0] == 1)\n"
        "print(m.size, oct(m.mode & 0o777), struct.unpack_from('<III', d, 6700),"
        " struct.unpack_from('<I', d, 6969)[0], owners)\n";
    Spill(plotters[1].tree + "/layout.py", script);
    const std::string seen = Output("nsenter --ipc=/proc/" + std::to_string(plotters[1].starter) +
                                    "/ns/ipc /usr/bin/python3 " + plotters[1].tree + "/layout.py");
    char expected[256];
    std::snprintf(expected, sizeof expected, "7293 0o600 (%u, %u, %u) %u [%u, %u, %u]\n", Ip(kFirst), Ip(kLast),
                  Ip("192.168.2.20"), Ip("192.168.3.4"), all[0], all[1], all[2]);
    EXPECT_EQ(expected, seen);
    const std::string ipcs =
        Output("nsenter --ipc=/proc/" + std::to_string(plotters[1].starter) + "/ns/ipc ipcs -m -s -q");
    EXPECT_NE(std::string::npos, ipcs.find("0x00000e00")) << ipcs;
    EXPECT_NE(std::string::npos, ipcs.find("0x00000208")) << ipcs;  // 520
    EXPECT_NE(std::string::npos, ipcs.find("0x00000078")) << ipcs;  // 120
  } else {
    std::fprintf(stderr, "python3-sysv-ipc is not installed: the outside layout check is left out\n");
  }

  // Hellos on the wire: two bytes to 224.0.0.1:5001 with time-to-live 1.
  if (haveTcpdump) {
    TestNet::Wait(others.back());
    others.pop_back();
    const std::string seen = Slurp(capture);
    EXPECT_GE(Count(seen, "224.0.0.1.5001: UDP, length 2"), 6u) << seen;
    EXPECT_GE(Count(seen, "ttl 1,"), 6u) << seen;
  }

  // Hostile datagrams at 192.168.2.20: refused, logged a bounded number of
  // times, nothing moved, hellos go on.
  Plotter &target = plotters[1];
  const std::string temp = target.tree + "/home/vkl/FTP/ROUTES/TEMP/";
  const std::string routes = target.tree + "/home/vkl/FTP/ROUTES/";
  Spill(temp + "RUT_TX.TRF", "waiting");
  ASSERT_EQ(0, symlink((target.tree + "/mnt/NAND/vklIpAddr.conf").c_str(), (temp + "evil").c_str()));
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  const pid_t injector = net.Fork("inj", false, [&] {
    dup2(fds[1], 1);
    execl("/usr/bin/python3", "python3", PLOTTER_SOURCE_DIR "/network/vkld/tests/vkl_inject.py", "192.168.2.20",
          "192.168.2.50", "192.168.2.255", "10", (char *)nullptr);
    return 127;
  });
  close(fds[1]);
  char sentText[32] = {};
  (void)!read(fds[0], sentText, sizeof sentText - 1);
  close(fds[0]);
  ASSERT_EQ(0, TestNet::Wait(injector));
  EXPECT_GT(std::atol(sentText), 1000) << "datagrams sent: " << sentText;
  EXPECT_EQ("", Output("ls -A " + routes + " | grep -v '^TEMP$'"));
  EXPECT_EQ("waiting", Slurp(temp + "RUT_TX.TRF"));
  EXPECT_TRUE(Exists(temp + "evil"));
  const std::string log = Slurp(target.tree + "/var/log/vkld.log");
  EXPECT_NE(std::string::npos, log.find("Received a packet from outside the plotter address range")) << log;
  // The injector is no plotter: its uploads are refused before their names
  // are looked at.
  EXPECT_NE(std::string::npos, log.find("Upload announced by a host not known as a plotter refused.")) << log;
  EXPECT_NE(std::string::npos, log.find("Complete packet is not read.")) << log;
  EXPECT_NE(std::string::npos, log.find("Invalid packet received.")) << log;
  EXPECT_LT(Count(log, "\n"), 200u) << "the flood filled the log";
  // Each burst's end says how much it left out.
  for (int i = 0; i < 50 && Slurp(target.tree + "/var/log/vkld.log").find("more lines for") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(std::string::npos, Slurp(target.tree + "/var/log/vkld.log").find("more lines for"));
  EXPECT_TRUE(Until(target, 5, [&](const PLOTTERDB &db) {
    return db.u32ServerIPAddress == Ip("192.168.3.4") && Connected(db) == all;
  }));
  // Idle again: the loop does not spin (a spinning loop takes the whole
  // second, 100 ticks; a checked build on a loaded machine takes up to a
  // third of it idle).
  const long before = CpuTicks(target.daemon);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(CpuTicks(target.daemon) - before, 60);

  // A second start while the daemon runs: 47, nothing changed.
  EXPECT_EQ(47, Beside(target, [] { return (int)NETUSRID_Init(nullptr); }));

  // The non-server dies: the others drop it, the server stays.
  kill(plotters[1].daemon, SIGKILL);
  const std::vector<uint32_t> twoLeft = {std::min(Ip("192.168.2.5"), Ip("192.168.3.4")),
                                         std::max(Ip("192.168.2.5"), Ip("192.168.3.4"))};
  EXPECT_TRUE(Until(plotters[0], 10, [&](const PLOTTERDB &db) {
    return Connected(db) == twoLeft && db.u32ServerIPAddress == Ip("192.168.3.4");
  }));
  // The server dies: 192.168.2.5 elects itself.
  kill(plotters[2].daemon, SIGKILL);
  EXPECT_TRUE(Until(plotters[0], 10, [&](const PLOTTERDB &db) {
    return Connected(db) == std::vector<uint32_t>{Ip("192.168.2.5")} && db.u32ServerIPAddress == Ip("192.168.2.5");
  }));

  // After kill -9 the semaphore is left behind, but a new start finds the
  // daemon gone and starts afresh; the table fills again.
  EXPECT_EQ(0, Beside(plotters[1],
                      [] {
                        const int r = (int)NETUSRID_Init(nullptr);
                        std::fflush(nullptr);
                        return r;
                      }))
      << Slurp(plotters[1].tree + "/starter.txt");
  EXPECT_TRUE(Until(plotters[1], 10,
                    [&](const PLOTTERDB &db) { return Connected(db).size() == 2 && vklDbDaemonPid(&db) > 0; }));
  PLOTTERDB db{};
  if (ReadDb(plotters[1], &db)) plotters[1].daemon = vklDbDaemonPid(&db);

  // An orderly stop asked through the database: the daemon removes its
  // objects and ends with 0.
  EXPECT_EQ(0, Beside(plotters[0], [] {
              if (vklShMemInit() != 0) return 1;
              gpstrAPIPlotterDB->bVklDaemonShutDown = VKL_TRUE;
              vklShmClose();
              return 0;
            }));
  EXPECT_TRUE(Until(plotters[1], 10, [&](const PLOTTERDB &d) { return Connected(d).size() == 1; }));
  for (int i = 0; i < 50 && Slurp(plotters[0].tree + "/daemon-end.txt").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ("exit 0\n", Slurp(plotters[0].tree + "/daemon-end.txt"));
  EXPECT_EQ(43, Beside(plotters[0], [] { return (int)vklAPISemLock(); }));
  EXPECT_EQ("signal 9\n", Slurp(plotters[2].tree + "/daemon-end.txt"));

  // SIGTERM: the objects are removed by key and the daemon ends with 1.
  // It comes while 192.168.2.5, a plotter, floods the daemon with hellos,
  // each of which its network thread handles under the database lock: the
  // threads stop before the lock is removed under them.
  ASSERT_GT(plotters[1].daemon, 0);
  const pid_t flood = net.Fork(plotters[0].host, false, [] {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(VKL_UDP_SERVER_PORT);
    to.sin_addr.s_addr = Ip("192.168.2.20");
    const uint8_t hello[2] = {VKL_HELLO_PKT_TYPE, 0};
    for (;;) (void)!sendto(fd, hello, sizeof hello, 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    return 0;
  });
  others.push_back(flood);
  EXPECT_TRUE(Until(plotters[1], 10, [&](const PLOTTERDB &d) { return Connected(d).size() == 2; }));
  kill(plotters[1].daemon, SIGTERM);
  EXPECT_EQ(1, TestNet::Wait(plotters[1].daemon));
  plotters[1].daemon = -1;
  EXPECT_EQ(43, Beside(plotters[1], [] { return (int)vklAPISemLock(); }));
  EXPECT_EQ(0, Beside(plotters[1], [] { return shmget(VKL_SHMKEY, VKL_DB_SIZE, 0) < 0 ? 0 : 1; }));
}

TEST_F(Network, StartsThatCannotSucceedEndCleanly)
{
  if (!net.Usable()) GTEST_SKIP() << net.why;
  // No own address in the configuration file: 19, and the semaphore is gone.
  Plotter p;
  p.host = "a";
  p.tree = NewTree();
  ASSERT_TRUE(net.AddHost(p.host, {"192.168.2.5/23"}));
  plotters.push_back(p);
  EXPECT_EQ(19u, Start(plotters[0], nullptr));
  EXPECT_EQ(43, Beside(plotters[0], [] { return (int)vklAPISemLock(); }));

  // No interface with an address: the daemon cannot start; the start says
  // so with the daemon's code and does not hang.
  Plotter q;
  q.host = "b";
  q.tree = NewTree();
  ASSERT_TRUE(net.AddHost(q.host, {}));
  plotters.push_back(q);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(3u, Start(plotters[1], "192.168.2.6"));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(VKL_START_WAIT_SECONDS));
  EXPECT_EQ(43, Beside(plotters[1], [] { return (int)vklAPISemLock(); }));
  EXPECT_NE(std::string::npos, Slurp(plotters[1].tree + "/var/log/vkld.log").find("Interface not found."));
}

TEST_F(Network, TheInterfaceAddressIsSetOnlyWhereThePlotterOwnsItsNetwork)
{
  if (!net.Usable()) GTEST_SKIP() << net.why;
  // A placeholder address: the interface list holds only addressed ones.
  ASSERT_TRUE(net.AddHost("c", {"10.9.9.9/8"}));
  const std::string tree = NewTree();
  const int r = TestNet::Wait(net.Fork("c", true, [&] {
    setenv("PLOTTER_ROOT", tree.c_str(), 1);
    sockaddr_in a{};
    if (vklIfAddrGet(&a) != 0 || a.sin_addr.s_addr != Ip("10.9.9.9")) return 1;
    // Not owned: skipped.
    if (vklIfAddrSet(Ip("192.168.2.7")) != 0) return 2;
    if (vklIfAddrGet(&a) != 0 || a.sin_addr.s_addr != Ip("10.9.9.9")) return 3;
    // Owned: the tree names this namespace.
    char link[128] = {};
    if (readlink("/proc/self/ns/net", link, sizeof link - 1) <= 0) return 4;
    Spill(tree + "/etc/plotter-netns", std::string(link) + "\n");
    if (vklIfAddrSet(Ip("192.168.2.7")) != 0) return 5;
    if (vklIfAddrGet(&a) != 0 || a.sin_addr.s_addr != Ip("192.168.2.7")) return 6;
    return 0;
  }));
  TestNet::Sh("rm -rf " + tree);
  EXPECT_EQ(0, r);
}

}  // namespace

// Each plotter's ftp server (a peer stand-in writing into the plotter's
// incoming folder): a child in the plotter's network, killed at the end.
TEST_F(Network, ARouteFileFromOnePlotterReachesTheOthersWholeThroughTheServer)
{
  if (!net.Usable()) GTEST_SKIP() << net.why;
  const char *addresses[] = {"192.168.2.14", "192.168.2.12", "192.168.2.13"};  // A, the server B, C
  for (int i = 0; i < 3; ++i) {
    Plotter p;
    p.host = "s" + std::to_string(i);
    p.tree = NewTree();
    ASSERT_TRUE(net.AddHost(p.host, {std::string(addresses[i]) + "/23"}));
    plotters.push_back(p);
    StartFtp(p);
  }
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(0u, Start(plotters[i], addresses[i])) << Slurp(plotters[i].tree + "/starter.txt");
  for (const Plotter &p : plotters)
    ASSERT_TRUE(Until(p, 20, [&](const PLOTTERDB &db) {
      return db.u32ServerIPAddress == Ip("192.168.2.12") && Connected(db).size() == 3;
    })) << p.host;

  // A's route changes: the file goes to B, which hands it to C and back to A.
  const std::string file = RouteShareFile(14, 62);
  Spill(plotters[0].tree + "/home/vkl/FTP/RUT_TX.TRF", file);
  const auto sent = std::chrono::steady_clock::now();
  EXPECT_EQ(0, Beside(plotters[0], [] {
              if (SetSyncFile("/home/vkl/FTP/RUT_TX.TRF") != 0) return 90;
              return (int)UpdateSyncFile("/home/vkl/FTP/RUT_TX.TRF");
            }));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  std::fprintf(stderr, "update acknowledged after %.2f s\n", seconds);
  for (const Plotter &p : plotters) {
    SCOPED_TRACE(p.host);
    EXPECT_TRUE(Until(p, 10, [&](const PLOTTERDB &db) {
      return std::string(db.au8SyncFileName) == "/home/vkl/FTP/ROUTES/RUT_TX.TRF";
    }));
    EXPECT_EQ(file, Slurp(p.tree + "/home/vkl/FTP/ROUTES/RUT_TX.TRF"));
  }
  // Each plotter's front end picks the file up once; A's own comes back too.
  for (const Plotter &p : plotters) {
    EXPECT_EQ(0, Beside(p,
                        [&file] {
                          uint8_t buffer[5120];
                          uint32_t size = sizeof buffer;
                          if (AlignSyncFile(buffer, &size) != 0 || size != file.size() - 4) return 91;
                          if (std::memcmp(buffer, file.data() + 4, size) != 0) return 92;
                          size = sizeof buffer;
                          return AlignSyncFile(buffer, &size) == 0 && size == 0 ? 0 : 93;
                        }))
        << p.host;
  }
}

// Eight hosts that are not plotters send hellos from addresses lower than
// the plotters' (a host's hello is two bytes anyone can send) and a flood
// of bad datagrams: the two plotters elect one of themselves, list only
// each other, a route change still goes from one to the other, and the
// daemon's log stays under its cap.
TEST_F(Network, SpoofedHellosDoNotTakeTheServerRoleOrStopARouteChange)
{
  if (!net.Usable()) GTEST_SKIP() << net.why;
  setenv("PLOTTER_VKL_LOG_BYTES", "4096", 1);
  const char *addresses[] = {"192.168.2.14", "192.168.2.13"};  // A, the server B
  std::vector<std::string> spoofed;
  for (int i = 2; i < 10; ++i) spoofed.push_back("192.168.2." + std::to_string(i));
  std::vector<std::string> withPrefix;
  for (const std::string &a : spoofed) withPrefix.push_back(a + "/23");
  ASSERT_TRUE(net.AddHost("spoof", withPrefix));
  for (int i = 0; i < 2; ++i) {
    Plotter p;
    p.host = "t" + std::to_string(i);
    p.tree = NewTree();
    ASSERT_TRUE(net.AddHost(p.host, {std::string(addresses[i]) + "/23"}));
    plotters.push_back(p);
    StartFtp(p);
  }
  // The spoofer: a hello from every address each 100 ms, and 10,000 bad
  // datagrams at B spread over the first seconds.
  const pid_t spoofer = net.Fork("spoof", false, [&] {
    std::vector<int> fds;
    for (const std::string &a : spoofed) {
      const int fd = socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in from{};
      from.sin_family = AF_INET;
      from.sin_addr.s_addr = Ip(a.c_str());
      if (bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0) return 1;
      fds.push_back(fd);
    }
    sockaddr_in group{}, target{};
    group.sin_family = target.sin_family = AF_INET;
    group.sin_port = target.sin_port = htons(VKL_UDP_SERVER_PORT);
    group.sin_addr.s_addr = Ip("224.0.0.1");
    target.sin_addr.s_addr = Ip(addresses[1]);
    const uint8_t hello[2] = {3, 0}, unknown[2] = {9, 0}, shortOne[3] = {3, 0, 0};
    int bad = 0;
    for (;;) {
      for (int fd : fds) sendto(fd, hello, 2, 0, reinterpret_cast<sockaddr *>(&group), sizeof group);
      for (int i = 0; i < 500 && bad < 10000; ++i, ++bad) {
        const bool odd = (bad & 1) != 0;
        sendto(fds[(size_t)bad % fds.size()], odd ? unknown : shortOne, odd ? 2 : 3, 0,
               reinterpret_cast<sockaddr *>(&target), sizeof target);
      }
      usleep(100 * 1000);
    }
  });
  others.push_back(spoofer);
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(0u, Start(plotters[i], addresses[i])) << Slurp(plotters[i].tree + "/starter.txt");
  const std::vector<uint32_t> real = {std::min(Ip(addresses[0]), Ip(addresses[1])),
                                      std::max(Ip(addresses[0]), Ip(addresses[1]))};
  for (const Plotter &p : plotters)
    ASSERT_TRUE(Until(
        p, 20,
        [&](const PLOTTERDB &db) { return db.u32ServerIPAddress == Ip("192.168.2.13") && Connected(db) == real; }))
        << p.host << "\n"
        << Slurp(p.tree + "/var/log/vkld.log");

  // A's route changes while the hellos go on: B takes it and hands it back.
  const std::string file = RouteShareFile(14, 40);
  Spill(plotters[0].tree + "/home/vkl/FTP/RUT_TX.TRF", file);
  EXPECT_EQ(0, Beside(plotters[0], [] {
              if (SetSyncFile("/home/vkl/FTP/RUT_TX.TRF") != 0) return 90;
              return (int)UpdateSyncFile("/home/vkl/FTP/RUT_TX.TRF");
            }));
  for (const Plotter &p : plotters) {
    SCOPED_TRACE(p.host);
    EXPECT_TRUE(Until(p, 10, [&](const PLOTTERDB &db) {
      return std::string(db.au8SyncFileName) == "/home/vkl/FTP/ROUTES/RUT_TX.TRF";
    }));
    EXPECT_EQ(file, Slurp(p.tree + "/home/vkl/FTP/ROUTES/RUT_TX.TRF"));
    // Still only the two, with the spoofing still on.
    PLOTTERDB db{};
    ASSERT_TRUE(ReadDb(p, &db));
    EXPECT_EQ(real, Connected(db));
    const std::string log = Slurp(p.tree + "/var/log/vkld.log");
    EXPECT_LE(log.size(), 4096u);
    EXPECT_NE(std::string::npos, log.find("sends hellos but is not a plotter")) << log;
  }
  unsetenv("PLOTTER_VKL_LOG_BYTES");
}
