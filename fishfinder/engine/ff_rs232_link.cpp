// The sonar module's command link: commands, answers and the CTRL-X and
// CONT handshakes.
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

// Runs the text exchanges with the sonar module over the serial port. Commands go through
// Exchange, which leaves the split answer in lastEcho and lastValue and reports failure as false;
// SendCommand first halts pinging with SendCTRLX, while SendStrictCommand writes straight away.
// The two handshakes repeat until the module answers, time runs out or the link is aborted, and
// report failure by exception. The continuous flag follows what the module last confirmed and is
// cleared when the port reports a reopening.
const char kCtrlX = 0x18;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// These codes end a handshake at once; its loop retries after other port errors until the time is
// up.
bool IsFatalCode(int32_t code)
{
  return code == excCommandTimeOut || code == excFatalTimeOut || code == excPortNotOpen;
}

}  // namespace

// The caller's buffers must be at least as large as lastEcho and lastValue, because those sizes
// bound the copies.
void FFSerialComm::GetLastCommandReply(char *command, char *value) const
{
  std::snprintf(command, sizeof lastEcho, "%s", lastEcho);
  std::snprintf(value, sizeof lastValue, "%s", lastValue);
}

FFRS232Comm::FFRS232Comm() : port_(3072)
{
  // The parser starts out expecting 512 samples of 4 bits, that is 256 data bytes per ping.
  pingReply = new CSonarPingReply(4, 512);
  port_.SetAbortFlag(&aborting);
  gSensSWVersion[0] = '\0';
  gBBSWVersion[0] = '\0';
}

FFRS232Comm::~FFRS232Comm() = default;

void FFRS232Comm::Trace(const std::string &text) const
{
  if (trace) ut_PrintError(1, 0, 0, text.c_str());
}

void FFRS232Comm::NoteReopen()
{
  // The module behind a port opened again has forgotten continuous mode.
  if (port_.TakeReopened()) continuous = 0;
}

void FFRS232Comm::ThrowTimeout(unsigned timeoutMs) const
{
  throw SysSerialErrorException(timeoutMs == 30000 ? excFatalTimeOut : excCommandTimeOut);
}

// For GAIN answered by "GAIN 12" and CR LF, n is 9 and L is 4: the echo is the first 4 bytes, and
// the value has 9 - 2 - 5 = 2 bytes, "12". Both parts are cut to fit their buffers.
void FFRS232Comm::SplitAnswer(const std::string &command, int n)
{
  // rawAnswer holds n bytes ending in CR LF, and a terminator after them.
  int L = static_cast<int>(command.size());
  rawAnswer[n - 2] = '\0';
  if (L < n) rawAnswer[L] = '\0';
  int echoLength = L < n - 2 ? L : n - 2;
  if (echoLength > static_cast<int>(sizeof lastEcho) - 1) echoLength = sizeof lastEcho - 1;
  std::memcpy(lastEcho, rawAnswer, static_cast<size_t>(echoLength));
  lastEcho[echoLength] = '\0';
  int firstEnd = L < n - 2 ? L : n - 2;
  // Two cases have no value: the line feed comes right after the echo's end, or the answer is too
  // short to reach past the separator, such as "ERR" in reply to a four-letter command.
  if (rawAnswer[firstEnd + 1] == '\n' || L + 1 >= n - 2) {
    lastValue[0] = '\0';
  } else {
    int length = n - 2 - (L + 1);
    if (length > static_cast<int>(sizeof lastValue) - 1) length = sizeof lastValue - 1;
    std::memcpy(lastValue, rawAnswer + L + 1, static_cast<size_t>(length));
    lastValue[length] = '\0';
  }
}

// Sends "GAIN 12" and CR for command GAIN with value 12, or just the word and CR when the value is
// empty. If it fails before the answer is split, lastEcho and lastValue still hold the previous
// exchange.
bool FFRS232Comm::Exchange(const std::string &command, const std::string &value, bool strict, bool check)
{
  const char *where = strict ? "Send strict Command" : "SendCommand";
  std::string line = command;
  if (!value.empty()) line += " " + value;
  line += "\r";
  int n = 0;
  try {
    Trace("FFRS232Comm: Sending Command -> " + line);
    int written = port_.WriteString(line.data(), static_cast<int>(line.size()));
    NoteReopen();
    if (written < static_cast<int>(line.size())) return false;
    n = port_.ReadString(rawAnswer, 2048);
    NoteReopen();
    rawAnswer[n] = '\0';
    SplitAnswer(command, n);
  } catch (const SysSerialErrorException &e) {
    // An exception skips the check that follows the port call, so a reopening is picked up here as
    // well.
    NoteReopen();
    Trace(std::string("FFRS232Comm: Serial Port Error Exception in ") + where + " -> " + std::to_string(e.code));
    port_.CleanPortBuffer();
    return false;
  } catch (const SysSerialWarningException &e) {
    Trace(std::string("FFRS232Comm: Serial Port Warning Exception in ") + where + " -> " + std::to_string(e.code));
    port_.CleanPortBuffer();
    return false;
  } catch (...) {
    Trace(std::string("FFRS232Comm: Serial Port Unexpected Exception in ") + where + " -> ");
    port_.CleanPortBuffer();
    return false;
  }
  if (trace) {
    std::string shown = lastValue;
    if (n >= 100) shown = shown.substr(0, 99) + " [...]";
    Trace("\tCommand: " + line + "\n\t\t\tReply: " + lastEcho + " " + shown + "\n");
  }
  // Only answers shorter than 32 bytes are compared with the requested value. The warning is
  // printed even with tracing off and does not change the result.
  if (strict && check && n < 32 && ut_stricmp(lastValue, value.c_str()) != 0) {
    std::string warning = "WARNING ^^^: " + command + " became " + lastEcho + " and parameter set to " + lastValue +
                          " instead of " + value + " <-- \n";
    ut_PrintError(1, 1, 0, warning.c_str());
  }
  if (std::strcmp(lastEcho, command.c_str()) != 0) return false;
  // CONT can also be sent as an ordinary command, so the flag is set here too, once the echo has
  // matched.
  if (command.compare(0, 4, "CONT") == 0) {
    continuous = 1;
    Trace("FFRS232Comm: Continous Mode Activated");
  }
  return true;
}

// Leaves continuous pinging stopped, unless the command itself is CONT; a caller that wants pings
// to go on has to start them again.
bool FFRS232Comm::SendCommand(std::string command, std::string value)
{
  if (!IsConnected() || Aborting()) return false;
  Trace("FFRS232Comm -> Command: " + command + " " + value + ", Waiting for FishFinder to be ready...");
  try {
    SendCTRLX(500);
  } catch (const SysSerialErrorException &) {
    Trace("Problem Sending CTRL-X");
    return false;
  }
  SleepMs(5);
  return Exchange(command, value, false, false);
}

// Sends no CTRL-X, so it does not stop continuous pinging by itself.
bool FFRS232Comm::SendStrictCommand(std::string command, std::string value, bool check)
{
  if (!IsConnected() || Aborting()) return false;
  return Exchange(command, value, true, check);
}

// Works without a connection only while resetting_ is set. The time limit is tested between
// attempts, so a read in progress can carry the call past timeoutMs.
void FFRS232Comm::SendCTRLX(unsigned timeoutMs)
{
  if (!IsConnected() && !resetting_) throw SysSerialErrorException(excPortNotOpen);
  Trace("Command: * CTRL-X *");
  uint32_t start = ut_GetMilliseconds();
  char answer[8];
  for (;;) {
    // An abort is reported as a port that is not open. This test and the time-out sit outside the
    // inner try, so its catch-all cannot swallow them.
    if (Aborting()) throw SysSerialErrorException(excPortNotOpen);
    if (ut_GetMilliseconds() - start > timeoutMs) ThrowTimeout(timeoutMs);
    try {
      port_.CleanPortBuffer();
      port_.WriteString(&kCtrlX, 1);
      NoteReopen();
      // The full answer is OK with CR LF, four bytes; any other length starts a new attempt.
      int n = port_.ReadString(answer, 4);
      NoteReopen();
      if (n != 4) continue;
      answer[n] = '\0';
      Trace(std::string("Reply: ") + answer);
      if (answer[0] == 'O' && answer[1] == 'K') break;
      SleepMs(10);
      port_.CleanPortBuffer();
    } catch (const SysSerialErrorException &e) {
      NoteReopen();
      if (IsFatalCode(e.code)) {
        Trace("FFRS232Comm: Serial Port Error Exception in SendCTRLX -> " + std::to_string(e.code));
        throw;
      }
      Trace("FFRS232Comm: Serial Port tolerable error Exception in SendCTRLX -> " + std::to_string(e.code));
      port_.CleanPortBuffer();
    } catch (...) {
      // a read time-out or a line too long: try again
    }
  }
  // Cleared only after the OK, so a time-out leaves the flag as it was. The buffer is emptied so
  // that leftover bytes are not taken for the next answer.
  continuous = 0;
  port_.CleanPortBuffer();
}

// Each pass first tries to quiet the module with CTRL-X, then sends CONT and waits for its echo.
// The inner handshake counts towards timeoutMs.
void FFRS232Comm::SendCONT(unsigned timeoutMs)
{
  if (!IsConnected() && !resetting_) throw SysSerialErrorException(excPortNotOpen);
  Trace("Command: * CONT *");
  uint32_t start = ut_GetMilliseconds();
  static const char kCont[6] = {'C', 'O', 'N', 'T', '\r', '\0'};
  char answer[8];
  for (;;) {
    if (Aborting()) throw SysSerialErrorException(excPortNotOpen);
    if (ut_GetMilliseconds() - start > timeoutMs) ThrowTimeout(timeoutMs);
    try {
      // An abort thrown in here is swallowed as well; the test at the top of the loop catches it
      // on the next pass.
      SendCTRLX(250);
    } catch (...) {
      // the module may be deaf to CTRL-X and still take CONT
    }
    try {
      // Six bytes go out, the terminating zero included, so a count of 5 or less is a short write
      // and the pass is repeated.
      int written = port_.WriteString(kCont, 6);
      NoteReopen();
      if (written <= 5) continue;
      int n = port_.ReadString(answer, 6);
      NoteReopen();
      if (n != 6) continue;
      answer[n] = '\0';
      Trace(std::string("Reply: ") + answer);
      if (std::strncmp(answer, "CONT", 4) == 0) break;
      SleepMs(10);
      port_.CleanPortBuffer();
    } catch (const SysSerialErrorException &e) {
      NoteReopen();
      if (IsFatalCode(e.code)) {
        Trace("FFRS232Comm: Serial Port Error Exception in SendCONT -> " + std::to_string(e.code));
        throw;
      }
      Trace("FFRS232Comm: Serial Port tolerable Error Exception in SendCONT -> " + std::to_string(e.code));
      port_.CleanPortBuffer();
    } catch (...) {}
  }
  // The port buffer is not emptied after the echo, as what follows can already belong to a ping.
  continuous = 1;
}

// Turns the port's exceptions into a false result for callers that do not handle them.
bool FFRS232Comm::CleanSerialPortBuffer()
{
  try {
    port_.CleanPortBuffer();
  } catch (const SysSerialErrorException &e) {
    Trace("FFRS232Comm: Serial Port Error Exception in CleanSerialPortBuffer -> " + std::to_string(e.code));
    return false;
  } catch (...) {
    Trace("FFRS232Comm: Serial Port Unexpected Exception in CleanSerialPortBuffer -> ");
    return false;
  }
  return true;
}

bool FFRS232Comm::SetCommandReplyTimeout(int ms)
{
  // Stored before the port is asked, so the new value remains in replyTimeout_ even when the call
  // returns false.
  replyTimeout_ = ms;
  try {
    port_.SetCommunicationTimeouts(ms, ms);
  } catch (const SysSerialErrorException &e) {
    Trace("FFRS232Comm: Serial Port Error Exception in setCommandReplyTimeout -> " + std::to_string(e.code));
    return false;
  } catch (const SysSerialWarningException &e) {
    Trace("FFRS232Comm: Serial Port Warning Exception in setCommandReplyTimeout -> " + std::to_string(e.code));
    return false;
  }
  return true;
}
