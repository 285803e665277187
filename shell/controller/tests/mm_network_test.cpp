// The network address window, its ifconfig and ping windows and the command
// output window, on the front end's context and a display in memory; and
// the whole path in a network namespace of the test's own, with a veth
// pair whose far end answers the ping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "kernel/devices/sys_command.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_network.h"
#include "menus/menubar/mm_setup.h"
#include "shell/ui/tests/mm_screen_fixture.h"
#include "shell/controller/fe_status_machines.h"

namespace {

std::string OwnNamespace()
{
  char link[128] = {};
  const ssize_t n = readlink("/proc/self/ns/net", link, sizeof link - 1);
  return n > 0 ? std::string(link, static_cast<size_t>(n)) : std::string();
}

class Network : public ScreenFixture {
 protected:
  TestTree tree;

  void Start()
  {
    StartScreen();
    ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(&ctx));
    SubNetNum = HostNum = ShutdownFlg = 0;
    ctx.prevStatus = ctx.status;
    ctx.status = FE_ST_DIALOG;
    ctx.dialog.id = FE_DLG_OTHER_PAGE;
  }
  void Mac(const char *text) { tree.write("/sys/class/net/eth0/address", text); }
  void Own() { tree.write("/etc/plotter-netns", OwnNamespace()); }
  QMX_Status Event(int32_t event, int32_t move = 0)
  {
    if (move) ctx.dialog.moveDir = move;
    return MOTOR_ProcessOnDialogStatus(event, &ctx);
  }
  QMX_Status Move(int32_t move) { return Event(move == 1 || move == 3 ? ME_OPTION_UP : ME_OPTION_DOWN, move); }
  void Moves(std::initializer_list<int32_t> moves)
  {
    for (int32_t m : moves) ASSERT_EQ(QMX_SUCCESS, Move(m)) << m;
  }
  std::string Address() const
  {
    return std::to_string(fe_PCONST_GetPlotterIPaddrClassNumber(ctx.constDB)) + "." +
           std::to_string(fe_PCONST_GetPlotterIPaddrOctet2Number(ctx.constDB)) + "." +
           std::to_string(fe_PCONST_GetPlotterIPaddrSubnetNumber(ctx.constDB)) + "." +
           std::to_string(fe_PCONST_GetPlotterIPaddrHostNumber(ctx.constDB));
  }
  static std::string FieldText(AisWindow &w, int32_t i) { return w.fieldO[i].text; }
  // Polls the output as the front end's idle passes do until it has ended.
  void WaitForOutput()
  {
    for (int i = 0; i < 3000 && mm_CommandOutputRunning(); ++i) {
      ASSERT_EQ(QMX_SUCCESS, mm_CommandOutputPoll(&ctx));
      usleep(10000);
    }
    ASSERT_EQ(0, mm_CommandOutputRunning());
  }
};

TEST_F(Network, AutomaticAddressNeverANetworkOrBroadcastHost)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  struct Case {
    const char *mac, *address;
  } cases[] = {
      {"00:11:22:33:00:00", "192.168.128.1"},  {"00:11:22:33:ff:ff", "192.168.127.245"},
      {"00:11:22:33:12:34", "192.168.18.52"},  {"00:11:22:33:12:00", "192.168.18.1"},
      {"00:11:22:33:12:ff", "192.168.18.254"}, {"00:11:22:33:00:ff", "192.168.0.254"},
  };
  for (const Case &c : cases) {
    Mac(c.mac);
    ASSERT_EQ(QMX_SUCCESS, mm_InitIPAddressFields(&ctx));
    EXPECT_EQ(c.address, Address()) << c.mac;
  }
}

TEST_F(Network, TypedAddressAsksForARestartAndWaitsForIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Mac("00:11:22:33:12:34");
  fe_PCONST_SetNetWorkAutoManual(ctx.constDB, 2);
  fe_PCONST_SetPlotterIPaddrClassNumber(ctx.constDB, 192);
  fe_PCONST_SetPlotterIPaddrOctet2Number(ctx.constDB, 168);
  fe_PCONST_SetPlotterIPaddrSubnetNumber(ctx.constDB, 18);
  fe_PCONST_SetPlotterIPaddrHostNumber(ctx.constDB, 52);
  ASSERT_EQ(QMX_SUCCESS, Event(ME_IP_EDIT));
  ASSERT_EQ(MM_DLG_IP_ADDRESS, ctx.dialog.id);
  EXPECT_EQ(MM_IP_MANUAL, ctx.dialog.subState);
  EXPECT_EQ("018", FieldText(IPWD, 0));
  EXPECT_EQ("052", FieldText(IPWD, 1));
  Save("ip-address-manual.png");
  // Up to "Show Info", where up does nothing; down again to "Manual".
  Moves({1, 1});
  EXPECT_EQ(MM_IP_SHOW_INFO, ctx.dialog.subState);
  Moves({1});
  EXPECT_EQ(MM_IP_SHOW_INFO, ctx.dialog.subState);
  Moves({2, 2});
  EXPECT_EQ(MM_IP_MANUAL, ctx.dialog.subState);
  // Into the subnet field, right over to the host field's last digit, one up.
  Moves({2});
  EXPECT_EQ(MM_IP_EDIT, ctx.dialog.mode);
  Moves({4, 4, 4});
  EXPECT_EQ(1, ctx.dialog.word4) << "the edit moved on to the host field";
  Moves({4, 4, 1});
  EXPECT_EQ("053", FieldText(IPWD, 1));
  EXPECT_EQ(1, ShutdownFlg);
  ASSERT_EQ(QMX_SUCCESS, Event(ME_SELECT));
  EXPECT_EQ(FE_DLG_OTHER_PAGE, ctx.dialog.id);
  EXPECT_EQ("192.168.18.53", Address());
  EXPECT_TRUE(fe_IsAlarmRaised(58)) << "Shutdown the system now ?";
  // Opened again without a restart: the address in force.
  ASSERT_EQ(QMX_SUCCESS, Event(ME_IP_EDIT));
  EXPECT_EQ("052", FieldText(IPWD, 1));
  EXPECT_EQ("192.168.18.52", Address());
  EXPECT_EQ(0, ShutdownFlg);
  // A typed address, then "Automatic": leaving makes the address again.
  fe_PCONST_SetPlotterIPaddrHostNumber(ctx.constDB, 99);
  Moves({3});
  EXPECT_EQ(MM_IP_AUTOMATIC, ctx.dialog.subState);
  EXPECT_EQ(3u, fe_PCONST_GetNetWorkAutoManual(ctx.constDB));
  Moves({2});
  EXPECT_EQ(MM_IP_AUTOMATIC, ctx.dialog.subState) << "down on Automatic does nothing";
  ASSERT_EQ(QMX_SUCCESS, Event(ME_LEAVE));
  EXPECT_EQ("192.168.18.52", Address());
}

TEST_F(Network, PingAddressPassesOverNetworkAndBroadcastOfSubnetZero)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  fe_PCONST_SetNetWorkAutoManual(ctx.constDB, 2);
  fe_PCONST_SetPlotterIPaddrSubnetNumber(ctx.constDB, 0);
  fe_PCONST_SetPlotterIPaddrHostNumber(ctx.constDB, 1);
  ASSERT_EQ(QMX_SUCCESS, Event(ME_IP_EDIT));
  Moves({1, 3});
  ASSERT_EQ(MM_DLG_PING_ADDRESS, ctx.dialog.id);
  EXPECT_EQ("000", FieldText(SetPingWD, 0));
  EXPECT_EQ("001", FieldText(SetPingWD, 1));
  Save("ping-address.png");
  Moves({4, 4, 4, 4, 4});  // host field, last digit
  EXPECT_EQ(1, ctx.dialog.word4);
  const std::string before = FieldText(SetPingWD, 1);
  Moves({2});
  const std::string after = FieldText(SetPingWD, 1);
  EXPECT_NE("000", after) << "from " << before;
  EXPECT_NE("255", after);
  // The numbers are the ping's only: the settings keep theirs.
  EXPECT_EQ(1, fe_PCONST_GetPlotterIPaddrHostNumber(ctx.constDB));
  ASSERT_EQ(QMX_SUCCESS, Event(ME_LEAVE));
  EXPECT_EQ(MM_DLG_IP_ADDRESS, ctx.dialog.id);
  EXPECT_EQ((std::vector<std::string>{"ping", "-c", "10", "-w", "15", "192.168.0.7"}), mm_PingArguments(0, 7));
}

TEST_F(Network, OutputIsCutIntoLinesAndClippedAtTheFoot)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Own();
  ASSERT_EQ(QMX_SUCCESS, Event(ME_IP_EDIT));
  Moves({1, 1});
  ASSERT_EQ(QMX_SUCCESS, aisw_Open(&ShowinfoWD));
  const std::string script =
      "sleep 1; printf '%0100d\\n\\nab\\n'; i=0; while [ $i -lt 40 ]; do echo line $i; i=$((i+1)); done";
  const char *argv[] = {"sh", "-c", script.c_str(), nullptr};
  // The front end goes on while the command runs: nothing waits for it.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(QMX_SUCCESS, mm_StartCommandOutput(argv, 5));
  ASSERT_EQ(QMX_SUCCESS, mm_CommandOutputPoll(&ctx));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
  EXPECT_EQ(1, mm_CommandOutputRunning());
  WaitForOutput();
  const std::vector<std::string> &lines = mm_CommandOutputLines();
  ASSERT_EQ(43u, lines.size());
  EXPECT_EQ(std::string(66, '0'), lines[0]);
  EXPECT_EQ(std::string(34, '0'), lines[1]);
  EXPECT_EQ("AB", lines[2]) << "the empty line took no space";
  EXPECT_EQ("LINE 39", lines[42]);
  EXPECT_EQ(199 - 43 * 13, mm_CommandOutputNextY());
  // The frame under the output area is untouched by the lines below it.
  for (int32_t x = 20; x < 460; ++x) ASSERT_NE(0x0000, fb[(H - 5) * W + x]) << x;
  Save("command-output-clipped.png");
}

TEST_F(Network, OutsideItsOwnNamespaceTheCommandIsLoggedAndSkipped)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  ASSERT_EQ(QMX_SUCCESS, Event(ME_IP_EDIT));
  Moves({1, 3});
  ASSERT_EQ(MM_DLG_PING_ADDRESS, ctx.dialog.id);
  testing::internal::CaptureStderr();
  ASSERT_EQ(QMX_SUCCESS, Event(ME_SELECT));
  WaitForOutput();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(MM_DLG_PING_OUTPUT, ctx.dialog.id);
  EXPECT_TRUE(mm_CommandOutputLines().empty());
  EXPECT_NE(std::string::npos, log.find("\"ping -c 10 -w 15 192.168.")) << log;
  EXPECT_NE(std::string::npos, log.find("skipped")) << log;
  Save("ping-skipped.png");
  ASSERT_EQ(QMX_SUCCESS, Event(ME_SELECT));
  EXPECT_EQ(MM_DLG_PING_ADDRESS, ctx.dialog.id) << "any key goes back to the address of the ping";
}

// ---- In a network namespace with a veth pair -------------------------------------------------

// The output of a command run here, as the window shows it.
std::vector<std::string> Shown(const std::string &command)
{
  std::vector<std::string> lines;
  FILE *p = popen(command.c_str(), "r");
  if (p == nullptr) return lines;
  char piece[SYS_CMD_PIECE + 1];
  while (std::fgets(piece, sizeof piece, p) != nullptr) {
    if (std::string(piece).size() < 3) continue;
    std::string s(piece);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    lines.push_back(s);
  }
  pclose(p);
  return lines;
}

// Numbers differ from run to run (times, counters): each run of digits is
// compared as one '#'.
std::vector<std::string> Masked(std::vector<std::string> lines)
{
  for (std::string &s : lines) {
    std::string m;
    for (char c : s) {
      const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
      if (!digit)
        m += c;
      else if (m.empty() || m.back() != '#')
        m += '#';
    }
    s = m;
  }
  return lines;
}

bool Sh(const std::string &command) { return std::system(command.c_str()) == 0; }

TEST_F(Network, InItsOwnNamespaceTheWindowsShowWhatTheCommandsPrint)
{
  if (std::getenv("PLOTTER_TEST_OWN_NET") == nullptr) {
    if (std::system("command -v ip >/dev/null && command -v ping >/dev/null && command -v ifconfig >/dev/null") != 0)
      GTEST_SKIP() << "ip, ping or ifconfig is not installed";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      if (unshare(CLONE_NEWNET | CLONE_NEWIPC) != 0) _exit(77);
      setenv("PLOTTER_TEST_OWN_NET", "1", 1);
      setenv("PLOTTER_TEST_OWN_IPC", "1", 1);
      const std::string filter = "--gtest_filter=Network.InItsOwnNamespaceTheWindowsShowWhatTheCommandsPrint";
      // The one test runs whole in the child, whatever share of the tests
      // the parent runs.
      unsetenv("GTEST_TOTAL_SHARDS");
      unsetenv("GTEST_SHARD_INDEX");
      execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
      GTEST_SKIP() << "this host does not let the test make a network namespace (unshare refused)";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in its own network namespace failed";
    return;
  }
  // The far end: a child in a namespace of its own holding the veth peer.
  const pid_t peer = fork();
  if (peer == 0) {
    if (unshare(CLONE_NEWNET) != 0) _exit(1);
    pause();
    _exit(0);
  }
  // Moved on once the child is in its own namespace (a veth end handed to
  // it before then would stay in ours).
  const std::string p = std::to_string(peer);
  std::error_code ec;
  const std::filesystem::path ours = std::filesystem::read_symlink("/proc/self/ns/net", ec);
  for (int i = 0; i < 1000 && std::filesystem::read_symlink("/proc/" + p + "/ns/net", ec) == ours; ++i) usleep(10000);
  const bool made =
      Sh("ip link set lo up && ip link add eth0 type veth peer name peer0 && "
         "ip link set eth0 address 02:00:00:00:12:34 && ip link set peer0 netns " +
         p + " && nsenter -t " + p +
         " -n sh -c 'ip link set lo up && ip addr add 192.168.18.1/24 dev peer0 "
         "&& ip link set peer0 up'");
  if (!made) {
    kill(peer, SIGKILL);
    waitpid(peer, nullptr, 0);
    GTEST_SKIP() << "this host does not let the test make a veth pair";
  }
  Start();
  Own();
  Mac("02:00:00:00:12:34");
  // The address the front end takes at start in automatic mode, given to
  // the interface as the network link would.
  fe_PCONST_SetNetWorkAutoManual(ctx.constDB, 3);
  ASSERT_EQ(QMX_SUCCESS, mm_InitIPAddressFields(&ctx));
  ASSERT_EQ("192.168.18.52", Address());
  ASSERT_TRUE(Sh("ip addr add 192.168.18.52/24 dev eth0 && ip link set eth0 up"));
  usleep(200000);

  // GOTO+ENTER on the Other page: the address window.
  ASSERT_EQ(ME_IP_EDIT, Key(KC_CHORD_GOTO_ENTER));
  ASSERT_EQ(QMX_SUCCESS, Event(ME_IP_EDIT));
  ASSERT_EQ(MM_DLG_IP_ADDRESS, ctx.dialog.id);
  EXPECT_EQ("018", FieldText(IPWD, 0));
  EXPECT_EQ("052", FieldText(IPWD, 1));
  Save("ip-address.png");

  // "Show Info": the interfaces.
  Moves({1, 1, 3});
  ASSERT_EQ(MM_DLG_IFCONFIG, ctx.dialog.id);
  WaitForOutput();
  const std::vector<std::string> ifconfig = mm_CommandOutputLines();
  Save("ifconfig.png");
  EXPECT_EQ(Masked(Shown("ifconfig")), Masked(ifconfig));
  bool hasAddress = false;
  for (const std::string &l : ifconfig) hasAddress |= l.find("INET 192.168.18.52") != std::string::npos;
  EXPECT_TRUE(hasAddress);
  ASSERT_EQ(QMX_SUCCESS, Event(ME_SELECT));
  ASSERT_EQ(MM_DLG_IP_ADDRESS, ctx.dialog.id);

  // "Ping": 192.168.18.52 typed into 192.168.18.1, then ENTER.
  Moves({2, 3});
  ASSERT_EQ(MM_DLG_PING_ADDRESS, ctx.dialog.id);
  Moves({4, 4, 4, 4, 2, 2, 2, 2, 2, 4, 2});
  EXPECT_EQ("018", FieldText(SetPingWD, 0));
  EXPECT_EQ("001", FieldText(SetPingWD, 1));
  ASSERT_EQ(QMX_SUCCESS, Event(ME_SELECT));
  ASSERT_EQ(MM_DLG_PING_OUTPUT, ctx.dialog.id);
  WaitForOutput();
  const std::vector<std::string> ping = mm_CommandOutputLines();
  Save("ping.png");
  const std::vector<std::string> direct = Shown("ping -c 10 -w 15 192.168.18.1");
  EXPECT_EQ(Masked(direct), Masked(ping));
  ASSERT_FALSE(ping.empty());
  EXPECT_NE(std::string::npos, ping.back().find("RTT")) << ping.back();
  kill(peer, SIGKILL);
  waitpid(peer, nullptr, 0);
}

}  // namespace
