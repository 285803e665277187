// Commands of the system ("ifconfig", "ping") run as argument vectors in a
// child process, never as a shell string, with their standard output and
// error read piece by piece without blocking the calling task, and a time
// limit after which the child is ended.
//
// On a host tree a command runs only where the tree says the plotter owns
// its network: the file "/etc/plotter-netns" of the tree names the network
// namespace (the text of the /proc/self/ns/net link, e.g. "net:[4026532123]")
// and the plotter runs inside that very namespace. Elsewhere the command is
// logged on standard error and skipped, and it reads as one without output.
// On the board (no PLOTTER_ROOT) commands always run.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Results of sys_CommandStart.
enum { SYS_CMD_STARTED = 0, SYS_CMD_SKIPPED = 40, SYS_CMD_FAILED = 41 };

// Longest piece a read gives (characters, without the terminating NUL).
enum { SYS_CMD_PIECE = 66 };

struct sys_Command {
  pid_t pid = -1;          // the child, -1 none
  int fd = -1;             // read end of its output
  int64_t deadlineMs = 0;  // monotonic time at which the child is ended
  std::string pending;     // output read but not yet given out
  bool ended = true;       // no more output will come
};

// 1 when commands that touch the network may run here (see above).
int sys_OwnsNetwork(void);

// Starts argv[0] (searched on PATH) with the arguments argv[1..] (argv ends
// with a null pointer); the child is ended after `limitSeconds`. A command
// still running in `cmd` is stopped first. SYS_CMD_SKIPPED (logged) where
// the network is not the plotter's, SYS_CMD_FAILED when no child could be
// made; in both cases `cmd` reads as ended at once.
int sys_CommandStart(const char *const *argv, int32_t limitSeconds, sys_Command *cmd);

// The next piece of output, as fgets into a buffer of SYS_CMD_PIECE + 1
// bytes gives it: up to and with the next newline, at most SYS_CMD_PIECE
// characters. Control characters other than the newline (NUL included)
// come out as blanks. 1 a piece was written to `out`, 0 none yet (the
// command still runs), -1 the output has ended (the child is reaped).
int sys_CommandReadPiece(sys_Command *cmd, char out[SYS_CMD_PIECE + 1]);

// 1 while the command may still give output.
int sys_CommandRunning(const sys_Command *cmd);

// Ends the child (when still running), reaps it and closes its output.
void sys_CommandStop(sys_Command *cmd);
