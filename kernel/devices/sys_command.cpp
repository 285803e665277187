// Commands run as argument vectors with a non-blocking reader and a time
// limit; see sys_command.h.
#include "kernel/devices/sys_command.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kernel/devices/sys_path.h"

// Runs a child process with its standard output and error on one pipe and hands the text out in
// short pieces to a caller that polls. sys_CommandStart fills the caller's sys_Command; each
// sys_CommandReadPiece then drains the pipe into `pending`, checks the deadline and cuts one piece
// off the front. Once the output has ended and all of it is given out, that call runs
// sys_CommandStop, which kills, reaps and closes. The deadline is looked at only inside a read, so
// a caller that gives up early must call sys_CommandStop itself.
extern char **environ;

namespace {

// Monotonic, so setting the wall clock neither shortens nor stretches a command's limit.
int64_t NowMs()
{
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::string Joined(const char *const *argv)
{
  std::string s;
  for (const char *const *a = argv; *a != nullptr; ++a) {
    if (!s.empty()) s += ' ';
    s += *a;
  }
  return s;
}

std::string OwnNamespace()
{
  char link[128] = {};
  const ssize_t n = readlink("/proc/self/ns/net", link, sizeof link - 1);
  return n > 0 ? std::string(link, static_cast<size_t>(n)) : std::string();
}

// Reads what the child has written so far; marks the end of the output.
void Drain(sys_Command *cmd)
{
  char buf[512];
  for (;;) {
    const ssize_t n = read(cmd->fd, buf, sizeof buf);
    if (n > 0) {
      cmd->pending.append(buf, static_cast<size_t>(n));
      // Keeps a child that writes without pause from holding the calling task in this loop.
      if (cmd->pending.size() > 65536) return;  // enough for now; the rest stays in the pipe
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) cmd->ended = true;  // every writer closed
    return;                         // EAGAIN: nothing more yet
  }
}

}  // namespace

int sys_OwnsNetwork(void)
{
  if (sys_RootDir().empty()) return 1;  // the board
  FILE *f = std::fopen(sys_HostPath("/etc/plotter-netns").c_str(), "r");
  if (f == nullptr) return 0;
  char text[128] = {};
  const bool read = std::fgets(text, sizeof text, f) != nullptr;
  std::fclose(f);
  if (!read) return 0;
  std::string named(text);
  while (!named.empty() && (named.back() == '\n' || named.back() == ' ')) named.pop_back();
  const std::string own = OwnNamespace();
  // OwnNamespace gives an empty string when the link cannot be read; without the first test a
  // blank file would then count as a match.
  return !named.empty() && named == own ? 1 : 0;
}

int sys_CommandStart(const char *const *argv, int32_t limitSeconds, sys_Command *cmd)
{
  // Also resets `cmd` to ended with no descriptor, so after any early return below the next read
  // gives -1.
  sys_CommandStop(cmd);
  if (argv == nullptr || argv[0] == nullptr) return SYS_CMD_FAILED;
  if (!sys_OwnsNetwork()) {
    std::fprintf(stderr,
                 "plotter: command \"%s\" skipped: the host tree does not give this plotter a network "
                 "namespace of its own\n",
                 Joined(argv).c_str());
    return SYS_CMD_SKIPPED;
  }
  int fds[2];
  // Close-on-exec drops both pipe ends in the child; only the copies made at 1 and 2 survive, so
  // the output ends when those are closed.
  if (pipe2(fds, O_CLOEXEC) != 0) return SYS_CMD_FAILED;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child leads a process group numbered like its pid, which lets kill(-pid) reach what it
  // started as well.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  const int r = posix_spawnp(&pid, argv[0], &actions, &attr, const_cast<char *const *>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // While this process held a write end, read would never return 0 and the end of the output would
  // go unseen.
  close(fds[1]);
  if (r != 0) {
    close(fds[0]);
    std::fprintf(stderr, "plotter: command \"%s\" could not be started: %s\n", Joined(argv).c_str(), std::strerror(r));
    return SYS_CMD_FAILED;
  }
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  cmd->pid = pid;
  cmd->fd = fds[0];
  cmd->pending.clear();
  cmd->ended = false;
  cmd->deadlineMs = NowMs() + static_cast<int64_t>(limitSeconds > 0 ? limitSeconds : 1) * 1000;
  return SYS_CMD_STARTED;
}

int sys_CommandReadPiece(sys_Command *cmd, char out[SYS_CMD_PIECE + 1])
{
  out[0] = '\0';
  if (cmd->fd >= 0 && !cmd->ended) {
    Drain(cmd);
    if (!cmd->ended && NowMs() >= cmd->deadlineMs) {
      // Past its time: the child and whatever it started are ended.
      if (cmd->pid > 0) kill(-cmd->pid, SIGKILL);
      // Collects what was written before the kill. `ended` is then set regardless, since a process
      // that left the group could still hold the pipe open.
      Drain(cmd);
      cmd->ended = true;
    }
  }
  size_t take = 0;
  const size_t nl = cmd->pending.find('\n');
  // A newline at index 65 still fits and makes a full piece of 66. At index 66 the piece is the 66
  // characters before it, and the newline comes alone in the next one.
  if (nl != std::string::npos && nl < SYS_CMD_PIECE) {
    take = nl + 1;
  } else if (cmd->pending.size() >= SYS_CMD_PIECE) {
    take = SYS_CMD_PIECE;
  } else if (cmd->ended) {
    take = cmd->pending.size();
  }
  if (take == 0) {
    if (!cmd->ended) return 0;
    sys_CommandStop(cmd);
    return -1;
  }
  for (size_t i = 0; i < take; ++i) {
    const unsigned char c = static_cast<unsigned char>(cmd->pending[i]);
    out[i] = c < 0x20 && c != '\n' ? ' ' : static_cast<char>(c);
  }
  out[take] = '\0';
  cmd->pending.erase(0, take);
  return 1;
}

int sys_CommandRunning(const sys_Command *cmd) { return cmd->fd >= 0 || !cmd->pending.empty() ? 1 : 0; }

void sys_CommandStop(sys_Command *cmd)
{
  if (cmd->pid > 0) {
    // Sent even when the output ended normally, because the child may still run with its output
    // closed and waitpid would block on it. The pid cannot be reused before it is reaped here.
    kill(-cmd->pid, SIGKILL);
    while (waitpid(cmd->pid, nullptr, 0) < 0 && errno == EINTR) {}
  }
  if (cmd->fd >= 0) close(cmd->fd);
  cmd->pid = -1;
  cmd->fd = -1;
  cmd->pending.clear();
  cmd->ended = true;
}
