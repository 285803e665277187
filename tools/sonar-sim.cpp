// Plays the sonar module on the fishfinder's port of a host tree.
//
//   build/sonar-sim [--tree DIR] [--log FILE] [--record FILE] [--silent]
//                   [--garbage] [--split MS] [--lower-echo]
//
// The tree is DIR, else $PLOTTER_ROOT, else ./hosttree; its dev/ttySAC2
// becomes a link to the slave side of a new pseudo-terminal (start this
// before the plotter or the engine opens the port). Every byte in both
// directions is logged to FILE (default: sonar-sim.log in the tree's
// var/log/). Once the engine has sent CONT it pings at the commanded rate
// (ten milliseconds times the PR value): a bottom on a scripted track of
// 100 s (a slope, a soft stretch, a drop-off into a hole) under clear
// water, a few fish arches and a school now and then, the transducer's ring
// at the surface, a thin thermocline and a noise floor that rises with the
// gain, at the commanded range, gain and units. --record appends every ping reply to
// FILE as a recording that the engine plays in its file mode. While it runs, lines on standard input change its
// behaviour:
//   silent on|off     answer nothing
//   garbage on|off    answer random bytes
//   split MS|off      send each reply in two writes MS milliseconds apart
//   lower on|off      echo command words in lower case
//   close / reopen    hang up the port / make a new one in its place
//   depth M|track     the bottom held at M metres / back on the track
//   mark TEXT         the line "-- TEXT" into the byte log
//   quit              (or end of input, Ctrl-C) stop
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/common/tl_sonar_sim.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

void Usage()
{
  std::fprintf(stderr,
               "usage: sonar-sim [--tree DIR] [--log FILE] [--record FILE] [--silent] [--garbage] [--split MS] "
               "[--lower-echo]\n");
}

}  // namespace

int main(int argc, char **argv)
{
  std::string tree, log, record;
  bool silent = false, garbage = false, lower = false;
  int split = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--tree" && i + 1 < argc) {
      tree = argv[++i];
    } else if (a == "--log" && i + 1 < argc) {
      log = argv[++i];
    } else if (a == "--record" && i + 1 < argc) {
      record = argv[++i];
    } else if (a == "--silent") {
      silent = true;
    } else if (a == "--garbage") {
      garbage = true;
    } else if (a == "--lower-echo") {
      lower = true;
    } else if (a == "--split" && i + 1 < argc) {
      split = std::atoi(argv[++i]);
    } else {
      Usage();
      return 2;
    }
  }
  if (tree.empty()) {
    const char *root = std::getenv("PLOTTER_ROOT");
    tree = root != nullptr && *root != '\0' ? root : "hosttree";
  }
  if (log.empty()) log = tree + "/var/log/sonar-sim.log";

  SonarSim sim;
  if (!sim.Start(tree + "/dev/ttySAC2", log)) {
    std::fprintf(stderr, "sonar-sim: cannot make a pseudo-terminal at %s/dev/ttySAC2\n", tree.c_str());
    return 1;
  }
  if (!record.empty()) sim.SetRecording(record);
  sim.SetSilent(silent);
  sim.SetGarbage(garbage);
  sim.SetLowerEcho(lower);
  if (split >= 0) sim.SetSplit(true, split);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::fprintf(stderr, "sonar-sim: the sonar module on %s/dev/ttySAC2 (%s); bytes logged to %s\n", tree.c_str(),
               sim.SlavePath().c_str(), log.c_str());

  std::string pending;
  bool input = true;
  while (!gStop) {
    pollfd p = {0, POLLIN, 0};
    if (!input || poll(&p, 1, 200) <= 0) {
      if (!input) usleep(200000);
      continue;
    }
    char buffer[256];
    ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) {
      input = false;  // no more commands: run until a signal
      continue;
    }
    pending.append(buffer, static_cast<size_t>(n));
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      bool on = line.find(" on") != std::string::npos;
      if (line.rfind("silent", 0) == 0) {
        sim.SetSilent(on);
      } else if (line.rfind("garbage", 0) == 0) {
        sim.SetGarbage(on);
      } else if (line.rfind("lower", 0) == 0) {
        sim.SetLowerEcho(on);
      } else if (line.rfind("split", 0) == 0) {
        bool off = line.find("off") != std::string::npos;
        sim.SetSplit(!off, off ? 0 : std::atoi(line.c_str() + 5));
      } else if (line.rfind("mark ", 0) == 0) {
        sim.Mark(line.substr(5));
      } else if (line.rfind("depth", 0) == 0) {
        if (line.find("track") != std::string::npos) {
          sim.World().FollowTrack();
        } else {
          sim.World().SetDepth(std::atof(line.c_str() + 5));
        }
      } else if (line == "close") {
        sim.CloseEnd();
      } else if (line == "reopen") {
        sim.ReopenEnd();
      } else if (line == "quit") {
        gStop = 1;
      } else if (!line.empty()) {
        std::fprintf(stderr, "sonar-sim: unknown command \"%s\"\n", line.c_str());
      }
    }
  }
  sim.Stop();
  return 0;
}
