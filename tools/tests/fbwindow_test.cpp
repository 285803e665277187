// The window tool on a virtual X server: screenshots of its window against
// fbshot's pictures of the same frame buffer, desktop keys and wheel turns
// sent with xdotool against the events read from the tree's FIFOs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/devices/sys_keypad.h"
#include "kernel/startup/tests/test_pictures.h"
#include "tools/tests/x_display.h"

namespace {

using namespace xtest;

class FbWindow : public testing::Test {
 protected:
  void SetUp() override
  {
    if (!OnPath({"Xvfb", "xdotool", "import", "compare", "convert"})) GTEST_SKIP() << "no Xvfb, xdotool or ImageMagick";
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->ready()) << "Xvfb did not start";
    tree_ = std::make_unique<HostTree>();
    ASSERT_TRUE(tree_->ready());
    OpenReaders();
  }
  void TearDown() override
  {
    for (pid_t pid : windows_) Stop(pid);
    CloseReaders();
    tree_.reset();
    display_.reset();
  }

  // The FIFOs are read from the start, as the plotter would.
  void OpenReaders()
  {
    keypad_ = open(tree_->path("dev/keypad").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    encoder_ = open(tree_->path("dev/encoder").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(keypad_, 0);
    ASSERT_GE(encoder_, 0);
  }
  void CloseReaders()
  {
    if (keypad_ >= 0) close(keypad_);
    if (encoder_ >= 0) close(encoder_);
    keypad_ = encoder_ = -1;
  }

  // Starts the tool, with a command to run when one is given.
  pid_t Start(int scale, std::vector<std::string> command = {})
  {
    std::vector<std::string> args = {BuiltProgram("fbwindow"), "--scale", std::to_string(scale)};
    if (!command.empty()) {
      args.push_back("--");
      args.insert(args.end(), command.begin(), command.end());
    }
    pid_t pid = Spawn(args, tree_->path("fbwindow.log"));
    windows_.push_back(pid);
    return pid;
  }
  // The id of the tool's window once it is there ("" when none comes),
  // placed below the windows opened before it: screenshots are taken from
  // the screen, so windows must not overlap.
  std::string WindowOf(pid_t pid)
  {
    std::string id = WindowOfProcess(pid);
    if (!id.empty()) Shell("xdotool windowmove --sync " + id + " 0 " + std::to_string(300 * placed_++));
    return id;
  }
  std::string OpenWindow(int scale) { return WindowOf(Start(scale)); }

  // A picture of this test among the test pictures (tests run side by side).
  static std::string Picture(const std::string &file)
  {
    const char *test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return test_PicturePath(std::string("fbwindow/") + test + "-" + file);
  }
  // fbshot's picture of the frame buffer, blown up by `scale`; "" when
  // there is none.
  std::string Reference(int scale)
  {
    std::string shot = Picture("shot.png"), big = Picture("shot-big.png");
    int status = 0;
    Shell(BuiltProgram("fbshot") + " " + shot, &status);
    if (status != 0) return "";
    if (scale == 1) return shot;
    Shell("convert " + shot + " -scale " + std::to_string(scale * 100) + "% " + big, &status);
    return status == 0 ? big : "";
  }
  // Pixels of the window that differ from the picture `png` (-1 when they
  // cannot be compared, for instance because of their sizes).
  long Differing(const std::string &window, const std::string &png)
  {
    std::string seen = Picture("window.png");
    int status = 0;
    Shell("import -window " + window + " png:" + seen, &status);
    if (status != 0 || png.empty()) return -1;
    std::string ae = Shell("compare -metric AE " + seen + " " + png + " null:", &status);
    return status > 1 ? -1 : std::atol(ae.c_str());
  }
  // Waits are long for a busy machine (each look starts four programs); they
  // end as soon as the window agrees.
  // The window comes to show the frame buffer as fbshot does.
  bool Shows(const std::string &window, int scale)
  {
    return WaitFor([&] { return Differing(window, Reference(scale)) == 0; }, 60000);
  }
  // The window comes to show something else than the picture `png`.
  bool Leaves(const std::string &window, const std::string &png)
  {
    return WaitFor([&] { return Differing(window, png) > 0; }, 60000);
  }
  std::string Geometry(const std::string &window)
  {
    std::string g = Shell("xdotool getwindowgeometry " + window);
    size_t at = g.find("Geometry: ");
    return at == std::string::npos ? "" : g.substr(at + 10, g.find('\n', at) - at - 10);
  }

  // Events read from a FIFO until `count` have come or a second passes
  // without any.
  std::vector<sys_InputEvent> ReadEvents(int fd, size_t count)
  {
    std::vector<sys_InputEvent> events;
    sys_InputEvent e;
    struct pollfd p = {fd, POLLIN, 0};
    while (events.size() < count && poll(&p, 1, 1000) == 1) {
      ssize_t n;
      while ((n = read(fd, &e, sizeof e)) == static_cast<ssize_t>(sizeof e)) events.push_back(e);
      if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // no writer yet
    }
    return events;
  }

  std::string Log()
  {
    std::ifstream in(tree_->path("fbwindow.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<HostTree> tree_;
  std::vector<pid_t> windows_;
  int placed_ = 0;
  int keypad_ = -1, encoder_ = -1;
};

// Each pixel as fbshot draws it, at scale 1 and as 2 x 2 blocks, and every
// change of the frame buffer followed.
TEST_F(FbWindow, ShowsTheFrameBufferAsFbshotDoes)
{
  tree_->fill(480, 234, 7, 0);  // every RGB565 value
  std::string one = OpenWindow(1), two = OpenWindow(2);
  ASSERT_FALSE(one.empty()) << Log();
  ASSERT_FALSE(two.empty()) << Log();
  EXPECT_TRUE(Shows(one, 1));
  EXPECT_TRUE(Shows(two, 2));
  EXPECT_EQ(Geometry(two), "960x468");

  tree_->fill(480, 234, 3, 0x1234);
  EXPECT_TRUE(Shows(one, 1));
  EXPECT_TRUE(Shows(two, 2));
}

// A frame buffer that is missing, short for its mode or of another depth
// shows a message; it is shown again once it can be read, in its new mode.
TEST_F(FbWindow, ShowsAMessageUntilTheFrameBufferCanBeReadAgain)
{
  tree_->fill(480, 234, 5, 0);
  std::string w = OpenWindow(1);
  ASSERT_FALSE(w.empty()) << Log();
  ASSERT_TRUE(Shows(w, 1));
  std::string before = Reference(1);

  std::filesystem::remove(tree_->path("dev/fb"));
  EXPECT_TRUE(Leaves(w, before));
  tree_->fill(480, 234, 5, 0);
  EXPECT_TRUE(Shows(w, 1));

  std::ofstream(tree_->path("dev/fb.mode"), std::ios::trunc) << "480 234 32\n";
  EXPECT_TRUE(Leaves(w, before));
  tree_->fill(480, 234, 5, 0);
  EXPECT_TRUE(Shows(w, 1));

  tree_->fill(320, 240, 9, 0);  // a new mode
  EXPECT_TRUE(WaitFor([&] { return Geometry(w) == "320x240"; }, 60000));
  EXPECT_TRUE(Shows(w, 1));
  before = Reference(1);
  tree_->fill(320, 240, 9, 0, 320 * 100);  // cut short
  EXPECT_TRUE(Leaves(w, before));
  tree_->fill(320, 240, 9, 0);
  EXPECT_TRUE(Shows(w, 1));
}

struct KeyCase {
  const char *keysym;  // as xdotool names it
  uint16_t code;
};

const KeyCase kKeys[] = {
    {"Right", 1},   {"KP_6", 1},      {"Left", 2},         {"KP_4", 2}, {"Up", 3},   {"KP_8", 3},    {"Down", 4},
    {"KP_2", 4},    {"KP_3", 5},      {"KP_1", 6},         {"KP_7", 7}, {"plus", 8}, {"equal", 8},   {"KP_Add", 8},
    {"KP_9", 9},    {"minus", 10},    {"KP_Subtract", 10}, {"g", 11},   {"p", 12},   {"Escape", 13}, {"BackSpace", 13},
    {"Return", 14}, {"KP_Enter", 14}, {"j", 15},           {"k", 16},   {"o", 17},
};

// Every mapped key, held long enough to repeat, arrives as a press, repeats
// and a release, each followed by a synchronisation report; keys without a
// mapping send nothing; each wheel notch is one encoder step.
TEST_F(FbWindow, KeysAndWheelArriveAsDeviceEvents)
{
  std::string w = OpenWindow(1);
  ASSERT_FALSE(w.empty()) << Log();
  ASSERT_EQ(Shell("xdotool windowfocus --sync " + w), "");
  std::string keys = "xdotool";
  for (const KeyCase &k : kKeys)
    keys += std::string(" keydown ") + k.keysym + " sleep 0.1 keyup " + k.keysym + " key a";
  Shell(keys);
  Shell("xdotool mousemove --window " + w + " 10 10 click 4 click 4 click 5");

  std::vector<sys_InputEvent> events = ReadEvents(keypad_, sizeof kKeys / sizeof kKeys[0] * 6);
  const int64_t now = time(nullptr);
  size_t at = 0;
  auto next = [&](uint16_t type, uint16_t code, int32_t value) {
    if (at + 1 >= events.size()) return false;
    const sys_InputEvent &e = events[at], &sync = events[at + 1];
    bool ok = e.type == type && e.code == code && e.value == value && sync.type == SYS_EV_SYN && sync.code == 0 &&
              sync.value == 0 && sync.sec == e.sec && sync.usec == e.usec && e.usec < 1000000 &&
              std::abs(static_cast<int64_t>(e.sec) - now) < 60;
    if (ok) at += 2;
    return ok;
  };
  for (const KeyCase &k : kKeys) {
    SCOPED_TRACE(k.keysym);
    ASSERT_TRUE(next(SYS_EV_KEY, k.code, 1));
    ASSERT_TRUE(next(SYS_EV_KEY, k.code, 2));
    while (next(SYS_EV_KEY, k.code, 2)) {}
    ASSERT_TRUE(next(SYS_EV_KEY, k.code, 0));
  }
  EXPECT_EQ(at, events.size());

  events = ReadEvents(encoder_, 6);
  at = 0;
  EXPECT_TRUE(next(SYS_EV_REL, 0, 1));
  EXPECT_TRUE(next(SYS_EV_REL, 0, 1));
  EXPECT_TRUE(next(SYS_EV_REL, 0, -1));
  EXPECT_EQ(at, events.size());
}

// With nothing reading the FIFOs, keys and turns are dropped with one
// message each and the window says so but keeps following the picture; a
// reader that comes back gets the events again.
TEST_F(FbWindow, EventsNobodyReadsAreDroppedWithoutWaiting)
{
  tree_->fill(480, 234, 5, 0);
  std::string w = OpenWindow(1);
  ASSERT_FALSE(w.empty()) << Log();
  ASSERT_TRUE(Shows(w, 1));
  CloseReaders();
  ASSERT_EQ(Shell("xdotool windowfocus --sync " + w), "");
  Shell("xdotool key Right Right Right Return mousemove --window " + w + " 10 10 click 4 click 5");
  tree_->fill(480, 234, 11, 3);
  EXPECT_TRUE(Leaves(w, Reference(1)));  // the notice at its foot

  OpenReaders();
  EXPECT_TRUE(Shows(w, 1));
  Shell("xdotool key Up");
  std::vector<sys_InputEvent> events = ReadEvents(keypad_, 4);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].code, 3);
  EXPECT_EQ(events[2].value, 0);

  std::string log = Log();
  auto count = [&](const std::string &what) {
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("dev/keypad has no reader"), 1u) << log;
  EXPECT_EQ(count("dev/encoder has no reader"), 1u) << log;
}

// A display that drops the window's first connection, as an X server does
// that resets while its last client leaves: the window comes once it
// answers. The display's name in the abstract namespace, where clients look
// first, is held by the test, which accepts the first connection there and
// closes it; the server listens on its socket file. Every X server binds
// that name too, so while the test holds it no other server takes the
// number; its server's lock file is there before the name is let go, and a
// number with a lock file is passed over (a parallel copy's server).
TEST_F(FbWindow, ComesOnADisplayThatDroppedItsFirstConnection)
{
  display_.reset();
  int listener = -1, number = -1;
  for (int n = 300; n < 1000 && number < 0; ++n) {  // far above the numbers Xvfb picks itself
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(s, 0);
    struct sockaddr_un a = {};
    a.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
    std::memcpy(a.sun_path + 1, path.data(), path.size());
    const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    if (bind(s, reinterpret_cast<sockaddr *>(&a), size) == 0 && listen(s, 4) == 0 &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      listener = s, number = n;
    else
      close(s);
  }
  ASSERT_GE(number, 0) << "no free display number";
  display_ = std::make_unique<VirtualDisplay>(number);
  ASSERT_TRUE(display_->ready()) << "Xvfb did not start on :" << number;
  pid_t tool = Start(1);

  struct pollfd p = {listener, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 60000), 1) << Log();
  int first = accept(listener, nullptr, nullptr);
  ASSERT_GE(first, 0);
  close(first);
  close(listener);
  EXPECT_FALSE(WindowOf(tool).empty()) << "on :" << number << "\n" << Log();
}

// A command started with the window is stopped when the window closes, and
// its end closes the window with its exit status. The waits end as soon as
// the process does; they are long for a checked build on a busy machine,
// whose exit (the leak check) alone can take seconds.
TEST_F(FbWindow, StartedCommandLivesAsLongAsTheWindow)
{
  std::string pidfile = tree_->path("command.pid");
  const std::vector<std::string> command = {"sh", "-c", "echo $$ > " + pidfile + "; exec sleep 60"};
  pid_t started = 0;
  auto command_started = [&] {
    std::filesystem::remove(pidfile);
    pid_t tool = Start(1, command);
    EXPECT_TRUE(WaitFor([&] { return (std::ifstream(pidfile) >> started) && started > 0; }, 30000));
    return tool;
  };

  pid_t tool = command_started();
  ASSERT_FALSE(WindowOf(tool).empty()) << Log();
  kill(tool, SIGTERM);  // as closing the window
  EXPECT_EQ(WaitExit(tool, 60000), 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(started); }, 30000));

  // The desktop connection lost: the command still ends with the tool.
  tool = command_started();
  const std::string second = WindowOf(tool);
  ASSERT_FALSE(second.empty()) << Log();
  Shell("xdotool windowkill " + second);
  EXPECT_NE(WaitExit(tool, 60000), -1);
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(started); }, 30000));

  tool = Start(1, {"sh", "-c", "sleep 0.2; exit 3"});
  EXPECT_EQ(WaitExit(tool, 60000), 3);
}

}  // namespace
