// Serial devices: open, line settings, reads with a time limit, writes.
#include "kernel/devices/sys_serial.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "kernel/utilities/qmx_clock.h"
#include "kernel/devices/sys_io.h"
#include "kernel/devices/sys_path.h"

serial_device serial_devices[SD_PORT_COUNT] = {
    {-1, "/dev/ttySAC0", 0, 0},  {-1, "/dev/ttySAC1", 0, 0},   {-1, "/dev/ttySAC2", 0, 0},
    {-1, "/dev/ext_uart", 0, 0}, {-1, "/dev/ext_uart2", 0, 0},
};

namespace {

// A port that fails on a host (a pty whose other end went away, a USB
// adapter pulled, an open refused) becomes a quiet line: reads give silence
// until their limit, writes are dropped, and every two seconds the next
// call tries to open the port's path again with the settings it was opened
// with. The descriptor number stays the same throughout (the new descriptor
// is moved onto it), so a task that is reading or writing at that moment
// never meets a closed or reused descriptor.
constexpr uint32_t kRetryTicks = 206;  // 2 s

struct LineState {
  std::atomic<bool> wanted{false};  // opened by sys_SD_Open and not closed since
  std::atomic<bool> tty{false};     // the descriptor was a terminal when opened
  std::atomic<bool> lost{false};
  std::atomic<uint32_t> retryTick{0};
  uint32_t baud = 0, charSize = 0, flags1 = 0, flags2 = 0, flags3 = 0;
  std::mutex lock;  // open, reopen and close of the port
};
LineState lines[SD_PORT_COUNT];

// The descriptor is read by the port's reader and its writers while a
// reopen may set it: every access is atomic.
int fd_of(serial_device *d) { return std::atomic_ref<int>(d->fd).load(); }
void set_fd(serial_device *d, int fd) { std::atomic_ref<int>(d->fd).store(fd); }

serial_device *open_port(int port)
{
  if (port < 0 || port >= SD_PORT_COUNT) return nullptr;
  serial_device *d = &serial_devices[port];
  return fd_of(d) < 0 ? nullptr : d;
}

speed_t speed_of(uint32_t baud)
{
  switch (baud) {
  case 9600: return B9600;
  case 19200: return B19200;
  case 38400: return B38400;
  case 57600: return B57600;
  case 115200: return B115200;
  default: return B4800;
  }
}

// Drops whatever input waits on a descriptor that is not a terminal.
void drain_input(int fd)
{
  char junk[512];
  while (read(fd, junk, sizeof junk) > 0) {}
}

// The line settings on a terminal descriptor; false when refused.
bool apply_settings(int fd, uint32_t baud, uint32_t char_size, uint32_t flags1, uint32_t flags2, uint32_t flags3,
                    uint8_t end_switch, uint32_t end_char)
{
  struct termios t;
  std::memset(&t, 0, sizeof t);
  t.c_cflag = CREAD | CLOCAL | char_size | flags1 | flags2 | flags3;
  t.c_iflag = IGNPAR;
  t.c_oflag = 0;
  t.c_lflag = end_switch ? ICANON : 0;
  for (cc_t &c : t.c_cc) c = _POSIX_VDISABLE;
  if (end_switch) t.c_cc[VEOL] = static_cast<cc_t>(end_char & 0xFF);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed_of(baud));
  cfsetospeed(&t, speed_of(baud));
  if (tcflush(fd, TCIOFLUSH) != 0) return false;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

int open_flags() { return O_RDWR | O_EXCL | O_NONBLOCK | O_NOCTTY; }

// Marks the port a quiet line, with one line on standard error.
void lose_line(int port, const char *what, int err)
{
  LineState &l = lines[port];
  if (l.lost.exchange(true)) return;
  l.retryTick.store(Qmx_Retrieve_Clock() + kRetryTicks);
  std::fprintf(stderr,
               "serial port %d (%s): %s (%s); quiet line, output dropped, "
               "opened again when it comes back\n",
               port, serial_devices[port].path, what,
               err > 0    ? std::strerror(err)
               : err == 0 ? "hang-up"
                          : "the tree's link moved");
}

// On a lost port whose retry is due: opens the path again and, when that
// works, puts the new descriptor in the old one's place. True when the
// port works (again).
bool line_usable(int port)
{
  LineState &l = lines[port];
  if (!l.lost.load()) return true;
  uint32_t now = Qmx_Retrieve_Clock();
  if (static_cast<int32_t>(now - l.retryTick.load()) < 0) return false;
  std::lock_guard<std::mutex> guard(l.lock);
  if (!l.lost.load() || !l.wanted) return !l.lost.load();
  l.retryTick.store(now + kRetryTicks);
  serial_device *d = &serial_devices[port];
  int fd = sys_OpenPath(d->path, open_flags());
  if (fd < 0) return false;
  bool tty = isatty(fd) != 0;
  if (tty && !apply_settings(fd, l.baud, l.charSize, l.flags1, l.flags2, l.flags3, d->end_switch, d->end_char)) {
    close(fd);
    return false;
  }
  if (fd_of(d) < 0) {
    set_fd(d, fd);
  } else {
    dup2(fd, fd_of(d));
    close(fd);
  }
  l.tty = tty;
  l.lost.store(false);
  std::fprintf(stderr, "serial port %d (%s): line back\n", port, d->path);
  return true;
}

// True when the port's path in the tree now names another file than the
// open descriptor: a host tree whose port was linked to /dev/null (or a
// file) when the plotter opened it, and to a new pseudo-terminal since.
bool path_moved(const serial_device *d, int fd)
{
  struct stat open {
  }, now{};
  if (fstat(fd, &open) != 0) return false;
  if (stat(sys_HostPath(d->path).c_str(), &now) != 0) return false;
  return now.st_dev != open.st_dev || now.st_ino != open.st_ino;
}

// Waits as an idle line would until the read's limit, or until a lost port
// works again; true in the second case.
bool quiet_until(int port, const sys_Deadline &limit)
{
  for (;;) {
    if (lines[port].wanted && line_usable(port) && fd_of(&serial_devices[port]) >= 0) return true;
    if (sys_DeadlinePassed(limit)) return false;
    Qmx_Sleep(1);
  }
}

}  // namespace

int sys_SD_Open(int port, uint32_t baud, uint32_t char_size, uint32_t flags1, uint32_t flags2, uint32_t flags3,
                uint8_t end_switch, uint32_t end_char)
{
  if (port < 0 || port >= SD_PORT_COUNT) return SD_ERR_PORT;
  serial_device *d = &serial_devices[port];
  LineState &l = lines[port];
  {
    std::lock_guard<std::mutex> guard(l.lock);
    if (fd_of(d) >= 0) close(fd_of(d));  // opened again: the old descriptor goes
    set_fd(d, sys_OpenPath(d->path, open_flags()));
    l.wanted = true;
    l.baud = baud, l.charSize = char_size, l.flags1 = flags1, l.flags2 = flags2, l.flags3 = flags3;
    l.tty = fd_of(d) >= 0 && isatty(fd_of(d));
    l.lost.store(false);
  }
  if (fd_of(d) < 0) {
    // Nothing there yet: a quiet line, tried again later.
    d->end_char = end_char;
    d->end_switch = end_switch;
    lose_line(port, "cannot be opened", errno);
    return SD_ERR_PORT;
  }
  return sys_Set_SD_Serial_Parameters(port, baud, char_size, flags1, flags2, flags3, end_switch, end_char);
}

int sys_Set_SD_Serial_Parameters(int port, uint32_t baud, uint32_t char_size, uint32_t flags1, uint32_t flags2,
                                 uint32_t flags3, uint8_t end_switch, uint32_t end_char)
{
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  d->end_char = end_char;
  d->end_switch = end_switch;
  LineState &l = lines[port];
  {
    std::lock_guard<std::mutex> guard(l.lock);
    l.baud = baud, l.charSize = char_size, l.flags1 = flags1, l.flags2 = flags2, l.flags3 = flags3;
  }
  if (!isatty(fd_of(d))) return SD_OK;  // a FIFO or file in a host tree
  return apply_settings(fd_of(d), baud, char_size, flags1, flags2, flags3, end_switch, end_char) ? SD_OK : SD_ERR_PORT;
}

int sys_SD_Read(int port, void *buffer, uint32_t *length, int32_t milliseconds)
{
  if (length == nullptr) return SD_ERR_PORT;
  uint32_t room = *length;
  *length = 0;
  if (port < 0 || port >= SD_PORT_COUNT || (buffer == nullptr && room > 0)) return SD_ERR_PORT;
  sys_Deadline limit = sys_DeadlineAfter(milliseconds);
  LineState &l = lines[port];
  if (l.wanted && !line_usable(port) && !quiet_until(port, limit)) return SD_ERR_TIMEOUT;
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  const int fd = fd_of(d);
  uint8_t *out = static_cast<uint8_t *>(buffer);
  uint32_t got = 0;

  while (got < room) {
    int w = sys_WaitReadable(fd, limit);
    if (w == 0) break;
    if (w < 0) {
      lose_line(port, "wait failed", errno);
      if (got == 0 && quiet_until(port, limit)) continue;
      *length = got;
      return SD_ERR_TIMEOUT;
    }
    ssize_t n = read(fd, out + got, room - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      *length = got;
      if (errno == EAGAIN) return SD_ERR_TIMEOUT;
      lose_line(port, "read failed", errno);
      if (got == 0 && quiet_until(port, limit)) continue;
      return SD_ERR_TIMEOUT;
    }
    if (n == 0) {
      // A terminal that reads as ended has hung up (the other end of a pty
      // closed); a file standing in for the line just has nothing more,
      // unless the tree's link now names a new line.
      if (l.tty) {
        lose_line(port, "hung up", 0);
        if (got == 0 && quiet_until(port, limit)) continue;
      } else if (path_moved(d, fd)) {
        lose_line(port, "another device", -1);
        if (got == 0 && quiet_until(port, limit)) continue;
      } else {
        sys_SleepUntil(limit);
      }
      break;
    }
    got += static_cast<uint32_t>(n);
    if (d->end_switch && out[got - 1] == static_cast<uint8_t>(d->end_char & 0xFF)) {
      *length = got;
      return SD_OK;
    }
  }
  *length = got;
  return got < room ? SD_ERR_TIMEOUT : SD_ERR_OVERFLOW;
}

int sys_SD_Write(int port, const void *bytes, uint32_t count)
{
  if (port >= 0 && port < SD_PORT_COUNT && lines[port].wanted && !line_usable(port))
    return SD_ERR_TIMEOUT;  // a quiet line: the output is dropped
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  const uint8_t *p = static_cast<const uint8_t *>(bytes);
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = write(fd_of(d), p + done, count - done);
    if (n >= 0) {
      done += static_cast<uint32_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {
      std::fprintf(stderr, "WARNING SD_BUFFER_FULL\n");
      return SD_OK;
    }
    lose_line(port, "write failed", errno);
    return SD_ERR_TIMEOUT;
  }
  return SD_OK;
}

int sys_SD_Is_Full(int port)
{
  if (port >= 0 && port < SD_PORT_COUNT && lines[port].wanted && !line_usable(port))
    return SD_OK;  // nothing waits on a quiet line
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  int waiting = 0;
  // A terminal reports its output queue; a FIFO in a host tree the bytes
  // that the other end has not read yet.
  int request = lines[port].tty ? TIOCOUTQ : FIONREAD;
  if (ioctl(fd_of(d), request, &waiting) != 0) return SD_OK;
  if (waiting > SD_OUTPUT_QUEUE_LIMIT) {
    std::fprintf(stderr, "WARNING SD_BUFFER_FULL bytes = %d\n", waiting);
    return SD_ERR_OVERFLOW;
  }
  return SD_OK;
}

int sys_SD_Empty(int port)
{
  if (port >= 0 && port < SD_PORT_COUNT && lines[port].wanted && !line_usable(port)) return SD_OK;
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  if (!lines[port].tty) {
    drain_input(fd_of(d));
    return SD_OK;
  }
  return tcflush(fd_of(d), TCIOFLUSH) == 0 ? SD_OK : SD_ERR_PORT;
}

int sys_SD_Close(int port)
{
  if (port < 0 || port >= SD_PORT_COUNT) return SD_ERR_PORT;
  serial_device *d = &serial_devices[port];
  LineState &l = lines[port];
  std::lock_guard<std::mutex> guard(l.lock);
  if (fd_of(d) >= 0) close(fd_of(d));
  set_fd(d, -1);
  d->end_switch = 0;
  l.wanted = false;
  l.lost.store(false);
  return SD_OK;
}
