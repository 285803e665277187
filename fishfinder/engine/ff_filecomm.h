// The sonar link played from a recording: LF-separated records, each one
// ping reply as the module sends it (records not starting with "P" are
// skipped), played in a loop, 5 ms before each record. Commands succeed
// without effect.
#pragma once

#include <fstream>
#include <string>

#include "fishfinder/engine/ff_comm.h"

class FFSerFileComm : public FFSerialComm {
 public:
  FFSerFileComm();
  ~FFSerFileComm() override;

  bool Init(std::string path, int timeoutMs, bool flag) override;
  void Close() override;
  bool SendCommand(std::string, std::string) override { return true; }
  bool SendStrictCommand(std::string, std::string, bool) override { return true; }
  void SendCTRLX(unsigned) override {}
  void SendCONT(unsigned) override {}
  // The parser's result for a ping record, 0 for a skipped, refused or too
  // long record and for an empty file.
  bool GetPing(bool check, bool force) override;
  bool ResetSW() override { return true; }
  bool ResetHW() override { return true; }
  bool CleanSerialPortBuffer() override { return true; }
  bool SetCommandReplyTimeout(int) override { return true; }
  bool SetDeviceDefaultParam() override { return true; }

  int32_t pacing = 1;

 private:
  // The next record without its LF into buffer; false on an empty file.
  bool NextRecord(std::string *record);

  std::ifstream file_;
};
