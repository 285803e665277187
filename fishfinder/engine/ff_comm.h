// The sonar link as the I/O manager sees it (the module on a serial port,
// or a recorded file), and the ping-reply parser each link owns.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Parser of one binary ping reply.
class FFPingReply {
 public:
  FFPingReply(int32_t bits, int32_t samples) : bitsPerSample(bits), samplesPerPing(samples) {}
  virtual ~FFPingReply() = default;
  // 1 accepted, 0 refused; the check flag also updates the status records.
  virtual int ReadPReply(const char *bytes, int n, bool check) = 0;
  virtual const uint16_t *GetDataSamples(int *count) = 0;
  virtual void GetDepthRangeLimit(int *lower, int *upper) = 0;
  virtual int GetSeabedIndex() = 0;
  virtual int VerifyDB() = 0;

  int32_t bitsPerSample;
  int32_t samplesPerPing;
};

class FFSerialComm {
 public:
  FFSerialComm() = default;
  virtual ~FFSerialComm() { delete pingReply; }
  FFSerialComm(const FFSerialComm &) = delete;
  FFSerialComm &operator=(const FFSerialComm &) = delete;

  virtual bool Init(std::string device, int timeoutMs, bool flag) = 0;
  virtual void Close() = 0;
  virtual bool SendCommand(std::string command, std::string value) = 0;
  virtual bool SendStrictCommand(std::string command, std::string value, bool check) = 0;
  virtual void SendCTRLX(unsigned timeoutMs) = 0;
  virtual void SendCONT(unsigned timeoutMs) = 0;
  virtual bool GetPing(bool check, bool force) = 0;
  virtual bool ResetSW() = 0;
  virtual bool ResetHW() = 0;
  virtual bool CleanSerialPortBuffer() = 0;
  virtual bool SetCommandReplyTimeout(int ms) = 0;
  virtual bool SetDeviceDefaultParam() = 0;

  // Echo and value of the last answer (20 and 2048 bytes suffice).
  void GetLastCommandReply(char *command, char *value) const;

  bool IsConnected() const { return connected.load() != 0; }
  bool IsContinuous() const { return continuous != 0; }

  // Asks every wait of the link to give up at its next look (shutdown):
  // the waits then throw as for a closed port.
  void Abort() { aborting.store(true); }
  bool Aborting() const { return aborting.load(); }

  FFPingReply *pingReply = nullptr;
  std::atomic<uint8_t> connected{0};
  uint8_t continuous = 0;
  std::string device;
  uint8_t trace = 1;
  char rawAnswer[3072] = {};
  char lastEcho[20] = {};
  char lastValue[2048] = {};

 protected:
  std::atomic<bool> aborting{false};
};
