// A stand-in for the sonar module on the master side of a pseudo-terminal
// whose slave side is linked into a host tree as the module's port
// (tools/sonar-sim, and the fishfinder engine's tests).
//
// It answers as the module does: CTRL-X (0x18) with "OK" CR LF, CONT with
// "CONT" CR LF (and then sends ping replies on its own at the commanded
// rate), RESET with "Resetting..." CR LF, QV and QXV with its version
// texts, every other command line "WORD ARG" CR with the echo "WORD ARG"
// CR LF; GAIN is clamped to 511. It can go silent, send garbage, split its
// replies, echo in lower case, and close and reopen its end; it logs every
// byte in both directions.
//
//   SonarSim sim;
//   sim.Start(tree + "/dev/ttySAC2", tree + "/sonar.log");
//   ... the engine talks to it ...
//   EXPECT_NE(sim.Received().find("PR 33\r"), std::string::npos);
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "tools/common/tl_sonar_world.h"

class SonarSim {
 public:
  SonarSim() = default;
  ~SonarSim();
  SonarSim(const SonarSim &) = delete;
  SonarSim &operator=(const SonarSim &) = delete;

  // Opens a pseudo-terminal, links its slave side at `link` (replacing what
  // is there) and starts answering; the byte log goes to `logPath` when it
  // is not empty. False when the pseudo-terminal cannot be made.
  bool Start(const std::string &link, const std::string &logPath = "");
  void Stop();

  // Behaviours; any thread may change them at any time.
  void SetSilent(bool on) { silent_ = on; }
  void SetGarbage(bool on) { garbage_ = on; }
  void SetLowerEcho(bool on) { lowerEcho_ = on; }
  // Replies go out in two writes `gapMs` apart; `between` (when set) runs
  // in the gap.
  void SetSplit(bool on, int gapMs = 20, std::function<void()> between = nullptr);
  // Closes the master side (the port hangs up) and takes the link away, as
  // a device pulled out takes its name: the port's attempts to open it
  // again find nothing until ReopenEnd makes a new pseudo-terminal and
  // links it. Stop takes the link away too.
  void CloseEnd();
  bool ReopenEnd();
  void SetVersion(const std::string &sensor, const std::string &blackbox);
  // A line "-- text" into the byte log (what a script did next).
  void Mark(const std::string &text);

  // Raw bytes to the port.
  void Send(const std::string &bytes);
  // Every byte received and sent so far.
  std::string Received();
  std::string Sent();
  void ClearLog();
  // Whether the module is in continuous mode (CONT seen, no CTRL-X since).
  bool Continuous() const { return continuous_.load(); }
  // The last argument received for a command word ("" when never seen).
  std::string Setting(const std::string &word);
  std::string SlavePath();

  // The world it sounds; by default every ping reply is made from it with
  // the settings the module was given.
  SonarWorld &World() { return world_; }
  SonarSettings Settings();
  // Another source of ping replies (tests: malformed ones); an empty
  // function goes back to the world. It runs on the simulator's thread.
  void SetPingSource(std::function<std::string()> source);
  // Every ping reply sent is also appended to this file: a recording of
  // LF-ended records that the engine's file source plays.
  void SetRecording(const std::string &path);
  // Ping replies sent so far.
  int Pings() const { return pings_.load(); }

 private:
  bool OpenPty();
  void Unlink();
  void Run();
  void Take(const char *bytes, size_t n);
  void Command(const std::string &line);
  void Reply(const std::string &bytes);
  void Write(const std::string &bytes);
  void Log(const char *direction, const char *bytes, size_t n);
  std::string NextPing();
  void Apply(const std::string &word, const std::string &arg);

  std::mutex lock_;  // guards everything below but the atomics
  int master_ = -1;
  std::string link_;
  std::string slave_;
  std::string logPath_;
  std::string received_;
  std::string sent_;
  std::string line_;
  std::string sensorVersion_ = "SIM-SENSOR 2.1";
  std::string blackboxVersion_ = "SIM-BLACKBOX 3.4";
  std::map<std::string, std::string> settings_;  // last argument by word
  bool split_ = false;
  int splitGapMs_ = 20;
  std::function<void()> between_;
  std::function<std::string()> pingSource_;
  std::atomic<bool> silent_{false};
  std::atomic<bool> garbage_{false};
  std::atomic<bool> lowerEcho_{false};
  std::atomic<bool> continuous_{false};
  std::atomic<bool> stop_{false};
  std::atomic<int> pingIntervalMs_{2000};
  uint32_t noise_ = 12345;
  SonarWorld world_;
  SonarSettings module_;  // guarded by lock_
  std::string recording_;
  std::atomic<int> pings_{0};
  std::chrono::steady_clock::time_point started_;
  std::thread thread_;
};
