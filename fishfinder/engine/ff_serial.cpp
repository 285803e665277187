// The engine's serial port (see ff_serial.h).
#include "fishfinder/engine/ff_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_path.h"

// Keeps a serial line usable for CR LF replies even when the device goes away for a while.
// OpenPort, ConfigPort and SetCommunicationTimeouts run in that order and leave the path and
// settings in the object; a failed read or write goes through Drop, and later reads and writes
// call TryReopen, which applies those settings again. ReadString collects bytes in buffer_ across
// calls, with partial_ and count_ recording what is left over. Nothing here locks, so calls from
// several threads need a lock outside.
const int32_t excPortNotOpen = 1;
const int32_t excPortNotConfigurable = 2;
const int32_t excPortTimeoutNotConfigurable = 3;
const int32_t excPortNotReadyInReading = 4;
const int32_t excStringReadCorrupt = 5;
const int32_t excPortNotReadyInWriting = 6;
const int32_t excCommandTimeOut = 8;
const int32_t excFatalTimeOut = 9;
// Warning codes start again at 1, so a code means something only together with its exception type:
// 1 is a closed port as an error but a string time-out as a warning.
const int32_t excStringReadingTimeout = 1;
const int32_t excPossibleBufferOverflow = 2;
const int32_t excWrittenWrongCharNumber = 3;
const int32_t excStringTimeoutSettingNotCorrect = 4;
const int32_t excBufferTooShortForThisReplyString = 5;

namespace {

const uint32_t kReopenEveryMs = 2000;
const int kReadWaitMs = 100;  // the 0.1 s of VTIME

speed_t SpeedOf(int baud)
{
  switch (baud) {
  case 2400: return B2400;
  case 4800: return B4800;
  case 9600: return B9600;
  case 19200: return B19200;
  case 38400: return B38400;
  case 57600: return B57600;
  case 115200: return B115200;
  default: return static_cast<speed_t>(baud);
  }
}

tcflag_t SizeOf(char bits)
{
  switch (bits) {
  case 5: return CS5;
  case 6: return CS6;
  case 7: return CS7;
  default: return CS8;
  }
}

}  // namespace

SysSerial::SysSerial(int bufferSize)
    : bufferSize_(bufferSize > 0 ? bufferSize : 1), buffer_(new char[bufferSize > 0 ? bufferSize : 1])
{}

SysSerial::~SysSerial()
{
  if (fd_ >= 0) close(fd_);
  delete[] buffer_;
}

// Tests open_, not fd_: a dropped port has fd_ -1 but keeps open_ at 1, so calls on it get through
// to TryReopen.
void SysSerial::RequireOpen()
{
  if (!open_) throw SysSerialErrorException(excPortNotOpen);
}

void SysSerial::OpenPort(const char *path)
{
  path_ = path != nullptr ? path : "";
  if (fd_ >= 0) close(fd_);
  dropped_ = false;
  std::string host = sys_HostPath(path_.c_str());
  // O_NONBLOCK makes read and write return at once; the waiting is done by poll in WaitInput,
  // which bounds it.
  fd_ = open(host.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    open_ = 0;
    throw SysSerialErrorException(excPortNotOpen);
  }
  open_ = 1;
}

void SysSerial::ClosePort()
{
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  configured_ = 0;
  open_ = 0;
  dropped_ = false;
  partial_ = 0;
  count_ = 0;
}

void SysSerial::ApplyTermios()
{
  // Goes true only after tcsetattr succeeded, because CleanPortBuffer uses it to decide whether
  // the descriptor can be flushed.
  termiosSet_ = false;
  if (fd_ < 0 || !isatty(fd_)) return;  // a FIFO or a file takes no settings
  termios t;
  if (tcgetattr(fd_, &t) != 0) throw SysSerialErrorException(excPortNotConfigurable);
  cfmakeraw(&t);
  t.c_cc[VEOL] = '\n';
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  cfsetispeed(&t, SpeedOf(baud_));
  cfsetospeed(&t, SpeedOf(baud_));
  t.c_cflag &= ~(CSIZE | CRTSCTS);
  t.c_cflag |= SizeOf(dataBits_);
  switch (parity_) {
  case kParityNone: t.c_cflag &= ~PARENB; break;
  case kParityOdd:
    t.c_cflag |= PARENB | PARODD;
    t.c_iflag |= INPCK | ISTRIP;
    t.c_iflag &= ~IGNPAR;
    break;
  case kParityEven:
    t.c_cflag |= PARENB;
    t.c_cflag &= ~PARODD;
    t.c_iflag |= INPCK | ISTRIP;
    t.c_iflag &= ~IGNPAR;
    break;
  default:
    t.c_cflag &= ~PARENB;
    t.c_iflag &= ~INPCK;
    break;
  }
  t.c_cflag &= ~CSTOPB;
  t.c_oflag &= ~OPOST;
  t.c_cflag |= CREAD | CLOCAL;
  t.c_cc[VTIME] = static_cast<cc_t>(minReadTime_);
  t.c_cc[VMIN] = 0;
  tcflush(fd_, TCIFLUSH);
  if (tcsetattr(fd_, TCSANOW, &t) != 0) throw SysSerialErrorException(excPortNotConfigurable);
  termiosSet_ = true;
}

void SysSerial::ConfigPort(int baud, char dataBits, EParity parity, EStopBits stopBits)
{
  RequireOpen();
  // The settings are stored before they are applied, since ApplyTermios takes them from the
  // members, also when TryReopen calls it later.
  baud_ = baud;
  dataBits_ = dataBits;
  parity_ = parity;
  stopBits_ = stopBits;
  try {
    ApplyTermios();
  } catch (const SysSerialErrorException &) {
    configured_ = 0;
    throw;
  }
  configured_ = 1;
}

void SysSerial::SetCommunicationTimeouts(int stringTimeoutMs, int secondTimeoutMs)
{
  RequireOpen();
  if (stringTimeoutMs < minReadTime_) throw SysSerialWarningException(excStringTimeoutSettingNotCorrect);
  stringTimeout_ = stringTimeoutMs;
  secondTimeout_ = secondTimeoutMs;
  try {
    ApplyTermios();
  } catch (const SysSerialErrorException &) {
    configured_ = 0;
    throw SysSerialErrorException(excPortTimeoutNotConfigurable);
  }
  configured_ = 1;
}

void SysSerial::Drop(const char *what)
{
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Reports once per outage: dropped_ stays true until a reopen succeeds or the port is opened or
  // closed explicitly.
  if (!dropped_)
    std::fprintf(stderr, "fishfinder: %s %s failed; the port is closed and opened again every 2 s\n", what,
                 path_.c_str());
  dropped_ = true;
  lastTry_ = ut_GetMilliseconds();
}

void SysSerial::TryReopen()
{
  if (!dropped_) return;
  uint32_t now = ut_GetMilliseconds();
  // The unsigned difference stays right when the clock wraps: from 4294966796 to 500 it is 1000,
  // so the try is still too early. lastTry_ is updated before opening, which spaces out failed
  // tries too.
  if (now - lastTry_ < kReopenEveryMs) return;
  lastTry_ = now;
  std::string host = sys_HostPath(path_.c_str());
  int fd = open(host.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  fd_ = fd;
  try {
    ApplyTermios();
  } catch (const SysSerialErrorException &) {
    close(fd_);
    fd_ = -1;
    return;
  }
  dropped_ = false;
  reopened_ = true;
  // A failed write drops the port without clearing these, so the start of an old line could
  // otherwise be joined to new input.
  partial_ = 0;
  count_ = 0;
  std::fprintf(stderr, "fishfinder: %s open again\n", path_.c_str());
}

bool SysSerial::TakeReopened()
{
  bool r = reopened_;
  reopened_ = false;
  return r;
}

bool SysSerial::WaitInput()
{
  hangup_ = false;
  if (fd_ < 0) {
    // Waits as long as poll would, so that the loop in ReadString does not spin while the port is
    // gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(kReadWaitMs));
    return false;
  }
  pollfd p = {fd_, POLLIN, 0};
  int r = poll(&p, 1, kReadWaitMs);
  if (r <= 0) return false;
  hangup_ = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  // A hung-up terminal reads as the end of its input: the read tells.
  return (p.revents & POLLIN) != 0 || hangup_;
}

void SysSerial::HangUp()
{
  partial_ = 0;
  count_ = 0;
  Drop("hang-up on");
  throw SysSerialErrorException(excPortNotReadyInReading);
}

// Collects bytes until CR LF, copies the line out and moves the rest to the front of buffer_. With
// "OK\r\nP1" held, the CR is at index 2, so 4 bytes are returned and "P1" stays with count_ 2 and
// partial_ set for the next call.
int SysSerial::ReadString(char *destination, int maxLength)
{
  RequireOpen();
  if (!partial_) count_ = 0;
  if (maxLength > bufferSize_) {
    partial_ = 0;
    count_ = 0;
    throw SysSerialWarningException(excPossibleBufferOverflow);
  }
  if (maxLength <= 0) throw SysSerialWarningException(excBufferTooShortForThisReplyString);
  uint32_t start = ut_GetMilliseconds();
  bool first = true;
  for (;;) {
    // A line may already be waiting: bytes after an earlier line's end.
    int limit = count_ < maxLength ? count_ : maxLength;
    for (int i = 0; i + 1 < limit; ++i) {
      if (buffer_[i] == '\r' && buffer_[i + 1] == '\n') {
        int n = i + 2;
        std::memcpy(destination, buffer_, static_cast<size_t>(n));
        count_ -= n;
        std::memmove(buffer_, buffer_ + n, static_cast<size_t>(count_));
        partial_ = count_ > 0;
        return n;
      }
    }
    // A full maxLength without CR LF is discarded. Passing this check also means that the read
    // below has room for at least one byte.
    if (count_ >= maxLength) {
      partial_ = 0;
      count_ = 0;
      throw SysSerialWarningException(excBufferTooShortForThisReplyString);
    }
    // The limit covers the whole line, not the gap between bytes, and can be overrun by one wait
    // of 100 ms. first guarantees one attempt to read; partial_ keeps the bytes received so far
    // for the next call.
    if (!first && ut_GetMilliseconds() - start >= static_cast<uint32_t>(stringTimeout_)) {
      partial_ = 1;
      throw SysSerialWarningException(excStringReadingTimeout);
    }
    first = false;
    if (abort_ != nullptr && abort_->load()) {
      partial_ = 0;
      count_ = 0;
      throw SysSerialErrorException(excPortNotOpen);
    }
    if (fd_ < 0) TryReopen();
    if (!WaitInput()) continue;
    ssize_t n = read(fd_, buffer_ + count_, static_cast<size_t>(maxLength - count_));
    // Zero bytes count as the end only together with a hang-up; otherwise nothing is added and the
    // loop goes on until the time-out.
    if (n == 0 && hangup_) HangUp();
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      if (errno == EIO) HangUp();
      std::fprintf(stderr, "errno: %s \n", std::strerror(errno));
      partial_ = 0;
      count_ = 0;
      Drop("read from");
      throw SysSerialErrorException(excPortNotReadyInReading);
    }
    count_ += static_cast<int>(n);
  }
}

int SysSerial::WriteString(const char *data, int length)
{
  RequireOpen();
  if (fd_ < 0) TryReopen();
  if (fd_ < 0) throw SysSerialErrorException(excPortNotReadyInWriting);  // dropped
  ssize_t n = write(fd_, data, static_cast<size_t>(length));
  if (n < 0) {
    // A full output queue or an interrupted call is only a warning and leaves the port open; other
    // write errors drop it.
    if (errno == EAGAIN || errno == EINTR) throw SysSerialWarningException(excWrittenWrongCharNumber);
    std::fprintf(stderr, "Cannot Write to serial port.\nPort Closed\n");
    Drop("write to");
    throw SysSerialErrorException(excPortNotReadyInWriting);
  }
  if (n != length) throw SysSerialWarningException(excWrittenWrongCharNumber);
  return static_cast<int>(n);
}

int SysSerial::ReadByte(char &byte)
{
  RequireOpen();
  byte = 0;
  if (fd_ < 0) TryReopen();
  if (!WaitInput()) return 0;
  // Reads straight from the descriptor, so bytes that ReadString holds in buffer_ are not returned
  // here.
  ssize_t n = read(fd_, &byte, 1);
  if ((n == 0 && hangup_) || (n < 0 && errno == EIO)) HangUp();
  return n == 1 ? 1 : 0;
}

void SysSerial::CleanPortBuffer()
{
  partial_ = 0;
  count_ = 0;
  // Discards unsent output as well as unread input; a FIFO or a file has no terminal queues and is
  // skipped.
  if (fd_ >= 0 && termiosSet_) tcflush(fd_, TCIOFLUSH);
}
