// A virtual X server of the test's own (Xvfb on a display it picks itself,
// so parallel tests never share one), a throw-away host tree and the
// programs built beside the test: what the window tool's test and
// benchmark stand on.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace xtest {

// A program built next to the running one.
inline std::string BuiltProgram(const char *name)
{
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  return (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path() / name).string();
}

// Whether every program is found on the PATH.
inline bool OnPath(const std::vector<std::string> &programs)
{
  for (const std::string &p : programs)
    if (std::system(("command -v " + p + " >/dev/null 2>&1").c_str()) != 0) return false;
  return true;
}

// Starts a program with an argument vector; its output goes to `log`
// (appended) or nowhere.
inline pid_t Spawn(const std::vector<std::string> &args, const std::string &log = "")
{
  pid_t pid = fork();
  if (pid != 0) return pid;
  int out = open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Waits up to `ms` for the process to end; its exit status, or -1.
inline int WaitExit(pid_t pid, int ms)
{
  for (int waited = 0; waited <= ms; waited += 10) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// Ends a started process: a request, then a kill.
inline void Stop(pid_t pid)
{
  if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) != 0) return;  // ended, or not ours
  kill(pid, SIGTERM);
  if (WaitExit(pid, 3000) < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

// A shell command's standard output (and error), with its status.
inline std::string Shell(const std::string &command, int *status = nullptr)
{
  std::string out;
  FILE *p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int s = pclose(p);
  if (status != nullptr) *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return out;
}

// Polls `done` every 20 ms for up to `ms` milliseconds.
template <typename F>
bool WaitFor(F done, int ms)
{
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Whether a process has ended (gone, or a zombie nobody has reaped yet).
inline bool ProcessEnded(pid_t pid)
{
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  size_t paren = line.rfind(')');
  return paren != std::string::npos && line.compare(paren + 1, 3, " Z ") == 0;
}

// The id of the window of process `pid` once it is there: "" when the
// process ends first, or when no window comes within `ms` (a checked build
// on a busy machine can take many seconds to open one).
inline std::string WindowOfProcess(pid_t pid, int ms = 120000)
{
  std::string id;
  WaitFor(
      [&] {
        int status = 0;
        id = Shell("xdotool search --pid " + std::to_string(pid), &status);
        if (status == 0 && !id.empty()) return true;
        id.clear();
        return ProcessEnded(pid);
      },
      ms);
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

// Xvfb with one 24-bit screen and a fast key auto-repeat (30 ms), set as
// DISPLAY for this process and its children while it lives. It picks a free
// display itself, or takes the display `number` when one is given: then it
// listens on its socket file only, as the caller holds the display's name in
// the abstract namespace (see ComesOnADisplayThatDroppedItsFirstConnection).
// It keeps its state when its last client leaves: an X server that resets
// then drops a connection that comes in the meantime, and the tests'
// short-lived clients (xdotool, import) come and go while a window tool
// connects.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(int number = -1)
  {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                     "-screen",   "0",          "1280x1024x24",
                                     "-nolisten", "tcp",        "-noreset",
                                     "-ardelay",  "30",         "-arinterval",
                                     "30"};
    if (number >= 0) {
      args.insert(args.begin() + 1, ":" + std::to_string(number));
      args.insert(args.end(), {"-nolisten", "local"});
    }
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    std::string chosen;
    struct pollfd p = {fds[0], POLLIN, 0};
    char c;
    while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') chosen += c;
    close(fds[0]);
    if (!chosen.empty()) {
      name_ = ":" + chosen;
      setenv("DISPLAY", name_.c_str(), 1);
    }
  }
  ~VirtualDisplay()
  {
    Stop(pid_);
    if (!name_.empty()) unsetenv("DISPLAY");
  }
  VirtualDisplay(const VirtualDisplay &) = delete;
  VirtualDisplay &operator=(const VirtualDisplay &) = delete;

  bool ready() const { return !name_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The part of a host tree that the window uses (the frame buffer is made
// by fill, the keypad and encoder FIFOs are there) in a temporary folder,
// set as PLOTTER_ROOT while it lives.
class HostTree {
 public:
  HostTree()
  {
    char pattern[] = "/tmp/plotter-window-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    root_ = pattern;
    if (mkdir(path("dev").c_str(), 0755) != 0 || mkfifo(path("dev/keypad").c_str(), 0600) != 0 ||
        mkfifo(path("dev/encoder").c_str(), 0600) != 0)
      return;
    setenv("PLOTTER_ROOT", root_.c_str(), 1);
    ready_ = true;
  }
  ~HostTree()
  {
    unsetenv("PLOTTER_ROOT");
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  HostTree(const HostTree &) = delete;
  HostTree &operator=(const HostTree &) = delete;

  bool ready() const { return ready_; }
  std::string path(const std::string &relative) const { return root_ + "/" + relative; }

  // Sets the mode and fills the frame buffer with pixels i * step + seed
  // (row after row), so that with an odd step the first 65536 pixels hold
  // every RGB565 value. `pixels` < 0: the whole picture.
  void fill(uint32_t width, uint32_t height, uint16_t step, uint16_t seed, long pixels = -1) const
  {
    std::ofstream(path("dev/fb.mode"), std::ios::trunc) << width << ' ' << height << " 16\n";
    size_t count = pixels < 0 ? static_cast<size_t>(width) * height : static_cast<size_t>(pixels);
    std::vector<uint8_t> bytes(count * 2);
    for (size_t i = 0; i < count; ++i) {
      uint16_t p = static_cast<uint16_t>(i * step + seed);
      bytes[2 * i] = static_cast<uint8_t>(p);
      bytes[2 * i + 1] = static_cast<uint8_t>(p >> 8);
    }
    // Written in place, as the plotter's mapping changes it.
    int fd = open(path("dev/fb").c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return;
    if (pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()))
      if (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) bytes.clear();
    close(fd);
  }

 private:
  std::string root_;
  bool ready_ = false;
};

}  // namespace xtest
