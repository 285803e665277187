// The sonar module's start-up, software reset, default parameters and ping
// acquisition.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/ff_pingreply.h"
#include "fishfinder/engine/ff_rs232.h"
#include "kernel/tasks/qmx.h"
#include "kernel/utilities/ut_string.h"

namespace {

// Brings the sonar module from a closed port to a configured state, then fetches pings from it.
// Init opens the port and calls ResetSW, which waits for the module's answer and sends the
// defaults through SetDeviceDefaultParam; after that, queries and settings go out one by one.
// GetPing needs the connected state that Init sets, and turns exceptions from the port or the
// reply parser into a false result.
void Warn(int error, const char *text) { ut_PrintError(1, 1, error, text); }

// Copies a reply value into a version text, cut to 249 characters.
void SetVersion(char *version, const char *value)
{
  size_t n = std::strlen(value);
  if (n > FF_VERSION_SIZE - 1) n = FF_VERSION_SIZE - 1;
  std::memcpy(version, value, n);
  version[n] = '\0';
}

}  // namespace

bool FFRS232Comm::Init(std::string name, int timeoutMs, bool)
{
  device = name;
  baud_ = 115200;
  replyTimeout_ = timeoutMs;
  try {
    port_.OpenPort(name.c_str());
    port_.ConfigPort(baud_, 8, SysSerial::kParityNone, SysSerial::kOneStopBit);
    port_.SetCommunicationTimeouts(replyTimeout_, 500);
    connected.store(1);
    if (!ResetSW()) {
      Warn(0, "FFRS232Comm: Serial Port Error in ResetSW");
      port_.ClosePort();
      connected.store(0);
      return false;
    }
    SendCTRLX(2500);
  } catch (const SysSerialErrorException &e) {
    Trace("Serial Exception Error:" + std::to_string(e.code));
    connected.store(0);
    return false;
  } catch (const SysSerialWarningException &e) {
    Trace("Serial Exception:" + std::to_string(e.code));
    connected.store(0);
    return false;
  } catch (...) {
    Trace("Serial Unexpected Exception:");
    connected.store(0);
    return false;
  }

  // From here on a failed command is only warned about and Init still returns true, so true does
  // not prove that DSTD, FSTD or the AGTC values were accepted.
  if (!SendStrictCommand("QID", "", false)) Warn(0, "Warning: QID -> Cannot send command");
  if (!SendStrictCommand("QEE", "", false)) Warn(0, "Warning: QEE -> Cannot send command");
  if (!SendStrictCommand("DSTD", "35", true)) Warn(3, "Error: DSTD 35 -> Cannot set the parameter");
  if (!SendStrictCommand("FSTD", "35", true)) Warn(3, "Error: FSTD 35 -> Cannot set the parameter");
  Warn(3, "Read max gain sending 1000.");
  // Here the false result is the useful one: lastValue then holds the number taken as the upper
  // gain limit. QD350_InitBlackBoxUpperLimit writes 511 to the same word, so running it later
  // would lose this limit. GAIN 60 has to follow the probe, because it sets the value to work
  // with.
  if (!SendStrictCommand("GAIN", "1000", false)) {
    pthread_mutex_lock(&gBBMutex);
    gBBUpperLimit.w[FFBB_GAIN].i = ut_atoi(lastValue);
    pthread_mutex_unlock(&gBBMutex);
  } else {
    Warn(3, "Error: GAIN 1000 -> Cannot set the parameter");
  }
  if (!SendStrictCommand("GAIN", "60", true)) Warn(3, "Error: GAIN 60 -> Cannot set the parameter");
  if (!SendStrictCommand("AGTCUP", "128", true)) Warn(3, "Error: AGTCUP 128 -> Cannot set the parameter");
  if (!SendStrictCommand("AGTCDN", "64", true)) Warn(0, "Warning: AGTCDN 64 -> Cannot set the parameter");
  if (SendStrictCommand("QV", "", false)) {
    SetVersion(gSensSWVersion, lastValue);
  } else {
    Warn(0, "Warning: QV -> Cannot send command");
    SetVersion(gSensSWVersion, "Data not available");
  }
  if (SendStrictCommand("QXV", "", false)) {
    SetVersion(gBBSWVersion, lastValue);
  } else {
    Warn(0, "Warning: QXV -> Cannot send command");
    SetVersion(gBBSWVersion, "Data not available");
  }
  return true;
}

bool FFRS232Comm::ResetSW()
{
  // Stays 1 for the whole exchange; the short-write return clears it as well as the normal end,
  // and a new exit has to do the same.
  resetting_ = 1;
  Trace("FFRS232Comm: Sending Command -> Reset");
  bool done = false;
  try {
    SendCTRLX(500);
    static const char kReset[6] = {'R', 'E', 'S', 'E', 'T', '\r'};
    int written = port_.WriteString(kReset, 6);
    if (written < 6) {
      resetting_ = 0;
      return false;
    }
    char answer[16] = {};
    // The expected answer is 12 characters plus CR LF, exactly the 14 bytes allowed. A longer line
    // makes ReadString throw, which ends in a false result.
    int n = port_.ReadString(answer, 14);
    answer[n < 14 ? n : 14] = '\0';
    std::snprintf(lastEcho, sizeof lastEcho, "%s", answer);
    lastValue[0] = '\0';
    Trace(std::string("Command: RESET") + " - \tReply: " + answer);
    answer[12] = '\0';
    if (std::strcmp(answer, "Resetting...") == 0) {
      // The module gets 1.1 s after its answer before SAMP and PR are sent; the reset counts as
      // done only if both succeed.
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));
      done = SetDeviceDefaultParam();
    }
  } catch (...) {
    Trace("FFRS232Comm: Serial Port Error Exception in ResetSW");
    done = false;
  }
  resetting_ = 0;
  return done;
}

bool FFRS232Comm::SetDeviceDefaultParam()
{
  char value[16];
  std::snprintf(value, sizeof value, "%d", 512);
  if (!SendCommand("SAMP", value)) {
    Warn(0, "Warning: SAMP -> Cannot send command");
    return false;
  }
  if (!SendCommand("PR", "200")) {
    Warn(0, "Warning: PR -> Cannot send command");
    return false;
  }
  return true;
}

bool FFRS232Comm::GetPing(bool check, bool force)
{
  if (!IsConnected()) return false;
  NoteReopen();
  try {
    if (force) {
      Trace("FFRS232Comm: Forcing Ping Request");
      SendCTRLX(500);
      static const char kPing[2] = {'P', '\r'};
      if (port_.WriteString(kPing, 2) < 2) return false;
    } else if (!continuous) {
      // With neither a forced request nor continuous mode no ping is due, so reading would only
      // wait for the time-out.
      Trace("FFRS232Comm: Ping request without 'CONT'");
      return false;
    }
    char reply[FF_REPLY_MAX];
    int n = port_.ReadString(reply, FF_REPLY_MAX);
    // ReadString can itself reopen a dropped port, so this is called again before the reply is
    // used, and once more when the read threw an error.
    NoteReopen();
    int r = pingReply->ReadPReply(reply, n, check);
    if (r == 0) Trace("FFRS232Comm: Ping Received not correct");
    return r != 0;
  } catch (const SysSerialErrorException &e) {
    NoteReopen();
    Trace("FFRS232Comm: Serial Port Error Exception in GetPing -> " + std::to_string(e.code));
    port_.CleanPortBuffer();
  } catch (const SysSerialWarningException &e) {
    // The port buffer is left alone here: after a string time-out ReadString keeps the half line,
    // and a later read can complete it.
    Trace("FFRS232Comm: Serial Port Warning Exception in GetPing -> " + std::to_string(e.code));
  } catch (const CSonarPingReplyErrorException &e) {
    Trace("FFRS232Comm: Serial Port Sonar Ping Reply Error Exception in GetPing -> " + std::to_string(e.code));
  } catch (...) {
    Trace("FFRS232Comm: Serial Port Unexpected Exception in GetPing -> ");
  }
  return false;
}

void FFRS232Comm::Close()
{
  if (IsConnected()) port_.ClosePort();
}

bool FFRS232Comm::ResetHW() { return false; }
