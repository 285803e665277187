// The sonar module on its serial port (115200 8N1, raw): command lines
// "WORD ARG\r" answered by the echo of the word, a separator and a value up
// to CR LF; the CTRL-X (0x18, answered "OK") and CONT handshakes that stop
// and start continuous pinging; the module's start-up, software reset and
// ping acquisition.
//
// A command succeeds when the echo equals the word (case-sensitive); a
// module that clamps a value still succeeds, the strict command with its
// check flag then warns and the clamped value is the last reply value.
// Handshakes report a time-out by SysSerialErrorException: code 9 for a
// time-out of exactly 30000 ms, else 8.
#pragma once

#include <string>

#include "fishfinder/engine/ff_comm.h"
#include "fishfinder/engine/ff_serial.h"

class FFRS232Comm : public FFSerialComm {
 public:
  FFRS232Comm();
  ~FFRS232Comm() override;

  bool Init(std::string device, int timeoutMs, bool flag) override;
  void Close() override;
  bool SendCommand(std::string command, std::string value) override;
  bool SendStrictCommand(std::string command, std::string value, bool check) override;
  void SendCTRLX(unsigned timeoutMs) override;
  void SendCONT(unsigned timeoutMs) override;
  bool GetPing(bool check, bool force) override;
  bool ResetSW() override;
  bool ResetHW() override;
  bool CleanSerialPortBuffer() override;
  bool SetCommandReplyTimeout(int ms) override;
  bool SetDeviceDefaultParam() override;

  SysSerial &Port() { return port_; }

 private:
  // The exchange shared by both commands: writes the line, reads and splits
  // the answer; false on a short write, an exception of the port or a wrong
  // echo.
  bool Exchange(const std::string &command, const std::string &value, bool strict, bool check);
  void SplitAnswer(const std::string &command, int n);
  void Trace(const std::string &text) const;
  void NoteReopen();
  [[noreturn]] void ThrowTimeout(unsigned timeoutMs) const;

  int baud_ = 115200;
  int replyTimeout_ = 3000;
  SysSerial port_;
  uint8_t resetting_ = 0;
};
