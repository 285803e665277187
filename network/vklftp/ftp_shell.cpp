// Local programs started by the user's own commands: "!" and listings
// piped into a program. The words are run as an argument vector, never
// through a shell, and in the client's local directory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "network/vklftp/ftp_state.h"

extern char **environ;

namespace {

// Starts argv[0] (looked up on PATH) with `stdin_fd` as its standard input
// when >= 0; every other descriptor above 2 that the client holds is closed
// in the child. The child's id, or -1 with errno.
pid_t spawn(char *const *argv, int stdin_fd, int close_fd)
{
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (stdin_fd >= 0) {
    posix_spawn_file_actions_adddup2(&fa, stdin_fd, 0);
    posix_spawn_file_actions_addclose(&fa, stdin_fd);
  }
  if (close_fd >= 0) posix_spawn_file_actions_addclose(&fa, close_fd);
  for (int fd = 3; fd < 20; fd++)
    if (fd != stdin_fd && fd != close_fd && fcntl(fd, F_GETFD) >= 0) posix_spawn_file_actions_addclose(&fa, fd);
  if (gFtp.localdir[0]) posix_spawn_file_actions_addchdir_np(&fa, gFtp.localdir);
  pid_t pid = -1;
  int err = posix_spawnp(&pid, argv[0], &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  if (err != 0) {
    errno = err;
    return -1;
  }
  return pid;
}

int wait_child(pid_t pid)
{
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

}  // namespace

void ftp_shell(int argc, char **argv)
{
  FtpState &f = gFtp;
  std::vector<char *> words;
  std::string shell;
  if (argc > 1) {
    words.assign(argv + 1, argv + argc);
  } else {
    // "!" alone: the user's interactive shell.
    const char *sh = getenv("SHELL");
    shell = sh && *sh ? sh : "/bin/sh";
    words.push_back(shell.data());
  }
  words.push_back(nullptr);
  fflush(stdout);
  pid_t pid = spawn(words.data(), -1, -1);
  if (pid < 0) {
    fprintf(stderr, "%s: %s\n", words[0], strerror(errno));
    f.code = -1;
    return;
  }
  wait_child(pid);
  f.code = 0;
}

int ftp_pipe_open(const char *cmd, int *pid)
{
  // The command's words, split at blanks.
  std::vector<std::string> parts;
  for (const char *p = cmd; *p;) {
    while (*p == ' ' || *p == '\t') p++;
    const char *start = p;
    while (*p && *p != ' ' && *p != '\t') p++;
    if (p > start) parts.emplace_back(start, (size_t)(p - start));
  }
  if (parts.empty()) return -1;
  std::vector<char *> words;
  for (std::string &s : parts) words.push_back(s.data());
  words.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) < 0) return -1;
  fflush(stdout);
  pid_t child = spawn(words.data(), fds[0], fds[1]);
  close(fds[0]);
  if (child < 0) {
    fprintf(stderr, "%s: %s\n", words[0], strerror(errno));
    close(fds[1]);
    return -1;
  }
  *pid = child;
  return fds[1];
}

void ftp_pipe_close(int fd, int pid)
{
  if (fd >= 0) close(fd);
  if (pid > 0) wait_child(pid);
}
