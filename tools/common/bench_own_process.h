// Benchmarks that set the plotter's code beside a peer's also run each side
// in a process of its own: the benchmark program starts itself again to run
// one side's rounds alone, so that memory a side hands back to the kernel
// and faults in again counts in that side's figure, and neither side works
// on a heap the other has warmed.
//
// A benchmark file names its sides once, from a constant's initialiser:
//   const bool kSides = bench_AddSide({"ours/100", SetUp, Round, nullptr});
// and its comparing benchmark asks for the best figures of each side:
//   std::vector<BenchSideFigures> best;
//   bench_BestInOwnProcesses({"ours/100", "peer/100"}, 50, 3, false, &best);
// The started program runs only that side: its set-up, one round not
// counted, then the rounds asked, and hands back their CPU seconds (user and
// system), the page faults they took and, for a side that times a part of
// its round itself (a transfer without its log-in), the sum of those times.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

struct BenchSide {
  std::string name;             // unique in the program
  std::function<bool()> setUp;  // not counted; false: the side cannot run
  std::function<bool()> round;  // one round of the work; false: it failed
  // In place of `round`: one round that gives the seconds of the part it
  // times (wall clock), or a negative value when it failed.
  std::function<double()> timedRound;
};

struct BenchSideFigures {
  double cpuSeconds = 0;    // all the rounds
  double faults = 0;        // page faults of all the rounds
  double timedSeconds = 0;  // the times the rounds gave (timedRound)
  int rounds = 0;
};

inline constexpr char kBenchSideVar[] = "PLOTTER_BENCH_SIDE";
inline constexpr char kBenchSideRoundsVar[] = "PLOTTER_BENCH_SIDE_ROUNDS";
inline constexpr char kBenchSideFdVar[] = "PLOTTER_BENCH_SIDE_FD";

inline double bench_CpuSeconds(const struct rusage &u)
{
  return (double)u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + (double)u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// Names a side. In a program started for that side, registers the one
// benchmark the started program runs; otherwise does nothing else.
inline bool bench_AddSide(const BenchSide &side)
{
  const char *wanted = getenv(kBenchSideVar);
  if (wanted == nullptr || side.name != wanted) return true;
  benchmark::RegisterBenchmark("own_process_side", [side](benchmark::State &state) {
    const char *roundsText = getenv(kBenchSideRoundsVar), *fdText = getenv(kBenchSideFdVar);
    const int rounds = roundsText != nullptr ? atoi(roundsText) : 0;
    const int fd = fdText != nullptr ? atoi(fdText) : -1;
    auto round = [&side](double *timed) {
      if (!side.timedRound) return side.round();
      const double seconds = side.timedRound();
      *timed += seconds;
      return seconds >= 0;
    };
    for (auto _ : state) {
      double timed = 0;
      bool ok = rounds > 0 && fd >= 0 && side.setUp() && round(&timed);
      timed = 0;
      struct rusage before {
      }, after{};
      getrusage(RUSAGE_SELF, &before);
      for (int i = 0; ok && i < rounds; i++) ok = round(&timed);
      getrusage(RUSAGE_SELF, &after);
      if (!ok) {
        state.SkipWithError("the side failed");
        break;
      }
      char line[128];
      const int n =
          snprintf(line, sizeof line, "%.9f %ld %d %.9f\n", bench_CpuSeconds(after) - bench_CpuSeconds(before),
                   (after.ru_minflt + after.ru_majflt) - (before.ru_minflt + before.ru_majflt), rounds, timed);
      if (write(fd, line, (size_t)n) != n) state.SkipWithError("figures not handed back");
    }
  })->Iterations(1);
  return true;
}

// Starts the benchmark program again for the named side; false when it
// could not run or its figures did not come back.
inline bool bench_RunSideInOwnProcess(const char *name, int rounds, BenchSideFigures *out)
{
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  int fds[2];
  if (n <= 0 || rounds <= 0 || pipe(fds) != 0) return false;
  self[n] = '\0';
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    setenv(kBenchSideVar, name, 1);
    setenv(kBenchSideRoundsVar, std::to_string(rounds).c_str(), 1);
    setenv(kBenchSideFdVar, std::to_string(fds[1]).c_str(), 1);
    if (FILE *null = freopen("/dev/null", "w", stdout)) (void)null;
    std::string filter = "--benchmark_filter=^own_process_side/";
    char *const argv[] = {self, filter.data(), nullptr};
    execv(self, argv);
    _exit(127);
  }
  close(fds[1]);
  std::string text;
  char buffer[256];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, (size_t)got);
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  long faults = 0;
  int done = 0;
  if (sscanf(text.c_str(), "%lf %ld %d %lf", &out->cpuSeconds, &faults, &done, &out->timedSeconds) != 4 ||
      done != rounds)
    return false;
  out->faults = (double)faults;
  out->rounds = done;
  return true;
}

// Runs the named sides `turns` times in turn, each in a process of its own,
// and keeps for each side the figures of its least CPU time (least timed
// seconds when `timed`). False when a side failed.
inline bool bench_BestInOwnProcesses(const std::vector<std::string> &names, int rounds, int turns, bool timed,
                                     std::vector<BenchSideFigures> *best)
{
  best->assign(names.size(), BenchSideFigures{});
  for (int turn = 0; turn < turns; turn++) {
    for (size_t i = 0; i < names.size(); i++) {
      BenchSideFigures f;
      if (!bench_RunSideInOwnProcess(names[i].c_str(), rounds, &f)) return false;
      BenchSideFigures &b = (*best)[i];
      const bool less = timed ? f.timedSeconds < b.timedSeconds : f.cpuSeconds < b.cpuSeconds;
      if (b.rounds == 0 || less) b = f;
    }
  }
  return true;
}
