// Whole-process timing for the benchmarks that compare with a peer
// program: a child started with its standard input from a file and its
// output thrown away, and the CPU seconds it used.
//
//   char *const argv[] = {self, nullptr};
//   double s = bench_ChildCpuSeconds(argv, "/tmp/log", "DECODE_STDIN");
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

// Starts `argv` with standard input from `input`, its output and errors
// thrown away, and `mode` set in its environment when not null (a benchmark
// program started again that way decodes its standard input); the child's
// CPU seconds (user and system), or -1 when it could not run or failed.
inline double bench_ChildCpuSeconds(char *const argv[], const char *input, const char *mode)
{
  const pid_t pid = fork();
  if (pid < 0) return -1.0;
  if (pid == 0) {
    const int in = open(input, O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (mode != nullptr) setenv(mode, "1", 1);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + (double)usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

// The CPU seconds this process has used so far.
inline double bench_ProcessCpuSeconds()
{
  struct timespec t {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec + t.tv_nsec / 1e9;
}
