// The engine's own serial port: opened through the device layer's path
// resolver, configured through termios when it is a terminal, reading reply
// lines that end in CR LF with a time-out. Every problem is thrown as one of
// two small exceptions holding a code.
//
// A port whose read or write fails (the other end hung up, the adapter was
// pulled) is closed at once and marked closed: nothing is ever written
// through a descriptor number that another open may have reused. While
// closed it reads as silence and drops what is written, and every two
// seconds of the engine clock the next call opens the path again with the
// last settings.
//
//   SysSerial port(3072);
//   port.OpenPort("/dev/ttySAC2");
//   port.ConfigPort(115200, 8, SysSerial::kParityNone, SysSerial::kOneStopBit);
//   port.SetCommunicationTimeouts(2000, 500);
//   port.WriteString("QV\r", 3);
//   char line[2048];
//   int n = port.ReadString(line, sizeof line);  // ends in CR LF
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

class SysSerialErrorException {
 public:
  explicit SysSerialErrorException(int32_t code) : code(code) {}
  int32_t code;
};

class SysSerialWarningException {
 public:
  explicit SysSerialWarningException(int32_t code) : code(code) {}
  int32_t code;
};

// Error codes.
extern const int32_t excPortNotOpen;                 // 1
extern const int32_t excPortNotConfigurable;         // 2
extern const int32_t excPortTimeoutNotConfigurable;  // 3
extern const int32_t excPortNotReadyInReading;       // 4
extern const int32_t excStringReadCorrupt;           // 5
extern const int32_t excPortNotReadyInWriting;       // 6
extern const int32_t excCommandTimeOut;              // 8
extern const int32_t excFatalTimeOut;                // 9
// Warning codes.
extern const int32_t excStringReadingTimeout;              // 1
extern const int32_t excPossibleBufferOverflow;            // 2
extern const int32_t excWrittenWrongCharNumber;            // 3
extern const int32_t excStringTimeoutSettingNotCorrect;    // 4
extern const int32_t excBufferTooShortForThisReplyString;  // 5

class SysSerial {
 public:
  enum EParity { kParityNone = 0, kParityOdd = 1, kParityEven = 2, kParityNoneNoCheck3 = 3, kParityNoneNoCheck4 = 4 };
  enum EStopBits { kOneStopBit = 0 };

  explicit SysSerial(int bufferSize);
  virtual ~SysSerial();
  SysSerial(const SysSerial &) = delete;
  SysSerial &operator=(const SysSerial &) = delete;

  // O_RDWR | O_NOCTTY on the resolved path; excPortNotOpen on failure.
  void OpenPort(const char *path);
  void ClosePort();
  // Raw line settings (termios only on a terminal); excPortNotConfigurable.
  void ConfigPort(int baud, char dataBits, EParity parity, EStopBits stopBits);
  // VTIME 1, VMIN 0; a string time-out below 1 ms is refused.
  void SetCommunicationTimeouts(int stringTimeoutMs, int secondTimeoutMs);
  // One line ending in CR LF (CR LF included, no terminator); see the
  // exceptions above for time-out, overflow and a line too long.
  int ReadString(char *destination, int maxLength);
  int WriteString(const char *data, int length);
  int ReadByte(char &byte);
  void CleanPortBuffer();

  bool IsOpen() const { return open_ != 0; }
  int Descriptor() const { return fd_; }
  // True once after the port was opened again behind its user's back.
  bool TakeReopened();
  // While the flag is set, a read waiting for its line gives up at once as
  // on a closed port (the engine shutting down).
  void SetAbortFlag(const std::atomic<bool> *flag) { abort_ = flag; }

 private:
  void RequireOpen();
  // A failed read or write: close the descriptor, mark the port closed.
  void Drop(const char *what);
  // Opens a dropped port again when two seconds passed since the last try.
  void TryReopen();
  void ApplyTermios();
  // Waits up to 100 ms for input; false on silence.
  bool WaitInput();
  // The other end hung up: the port is dropped and the read fails.
  [[noreturn]] void HangUp();

  int fd_ = -1;
  std::string path_;
  int baud_ = 0;
  char dataBits_ = 8;
  EParity parity_ = kParityNone;
  EStopBits stopBits_ = kOneStopBit;
  uint8_t configured_ = 0;
  uint8_t open_ = 0;
  int minReadTime_ = 1;
  int stringTimeout_ = 100;
  int secondTimeout_ = 0;
  int bufferSize_;
  char *buffer_;
  uint8_t partial_ = 0;
  int count_ = 0;
  // A dropped port: wanted again; the engine-clock time of the last try.
  bool dropped_ = false;
  uint32_t lastTry_ = 0;
  bool reopened_ = false;
  bool termiosSet_ = false;
  bool hangup_ = false;
  const std::atomic<bool> *abort_ = nullptr;
};
