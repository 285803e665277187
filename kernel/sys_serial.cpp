// Serial devices: open, line settings, reads with a time limit, writes.
#include "kernel/sys_serial.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kernel/qmx.h"
#include "kernel/sys_io.h"
#include "kernel/sys_path.h"

// Drives the serial ports through one table of devices, indexed by port number, in which a
// descriptor of -1 means closed. sys_SD_Open fills the descriptor and applies the line settings;
// reads, writes and queue checks then look the port up again and give SD_ERR_PORT when it is not
// open. The end character kept in the table decides when a read is complete. Descriptors are
// non-blocking, so waiting is done in sys_SD_Read against a deadline, and a write never waits for
// room.
serial_device serial_devices[SD_PORT_COUNT] = {
    {-1, "/dev/ttySAC0", 0, 0}, {-1, "/dev/ttySAC1", 0, 0},
    {-1, "/dev/ttySAC2", 0, 0}, {-1, "/dev/ext_uart", 0, 0},
    {-1, "/dev/ext_uart2", 0, 0},
};

namespace {

serial_device *open_port(int port)
{
  if (port < 0 || port >= SD_PORT_COUNT) return nullptr;
  serial_device *d = &serial_devices[port];
  return d->fd < 0 ? nullptr : d;
}

speed_t speed_of(uint32_t baud)
{
  switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    // Any rate not listed, 0 included, runs at 4800 baud.
    default: return B4800;
  }
}

// Drops whatever input waits on a descriptor that is not a terminal.
void drain_input(int fd)
{
  char junk[512];
  // Ends only because the descriptor is non-blocking: an empty FIFO gives -1 here, where a
  // blocking one would hang.
  while (read(fd, junk, sizeof junk) > 0) {
  }
}

}  // namespace

int sys_SD_Open(int port, uint32_t baud, uint32_t char_size, uint32_t flags1,
                uint32_t flags2, uint32_t flags3, uint8_t end_switch,
                uint32_t end_char)
{
  if (port < 0 || port >= SD_PORT_COUNT) return SD_ERR_PORT;
  serial_device *d = &serial_devices[port];
  if (d->fd >= 0) close(d->fd);  // opened again: the old descriptor goes
  d->fd = sys_OpenPath(d->path, O_RDWR | O_EXCL | O_NONBLOCK | O_NOCTTY);
  if (d->fd < 0) return SD_ERR_PORT;
  // If the settings fail, the port still counts as open until it is closed or opened again.
  return sys_Set_SD_Serial_Parameters(port, baud, char_size, flags1, flags2,
                                      flags3, end_switch, end_char);
}

int sys_Set_SD_Serial_Parameters(int port, uint32_t baud, uint32_t char_size,
                                 uint32_t flags1, uint32_t flags2,
                                 uint32_t flags3, uint8_t end_switch,
                                 uint32_t end_char)
{
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  // Stored before the terminal check, because sys_SD_Read compares the end character itself on
  // FIFOs and files too.
  d->end_char = end_char;
  d->end_switch = end_switch;
  if (!isatty(d->fd)) return SD_OK;  // a FIFO or file in a host tree

  struct termios t;
  std::memset(&t, 0, sizeof t);
  // The size and flag arguments go in unchanged, so they must be termios control bits such as CS8
  // or PARENB. CLOCAL ignores the modem lines.
  t.c_cflag = CREAD | CLOCAL | char_size | flags1 | flags2 | flags3;
  t.c_iflag = IGNPAR;
  t.c_oflag = 0;
  t.c_lflag = end_switch ? ICANON : 0;
  // In line mode the driver would otherwise act on erase or end-of-file characters in the data.
  // This clears the whole array, so VEOL, VMIN and VTIME have to be set after it.
  for (cc_t &c : t.c_cc) c = _POSIX_VDISABLE;
  if (end_switch) t.c_cc[VEOL] = static_cast<cc_t>(end_char & 0xFF);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed_of(baud));
  cfsetospeed(&t, speed_of(baud));
  if (tcflush(d->fd, TCIOFLUSH) != 0) return SD_ERR_PORT;
  if (tcsetattr(d->fd, TCSANOW, &t) != 0) return SD_ERR_PORT;
  return SD_OK;
}

// On entry length is the room in buffer, on return the bytes stored, which are valid with a
// timeout or overflow as well. SD_OK means that the end character arrived; without end_switch a
// filled buffer gives SD_ERR_OVERFLOW and a partly filled one SD_ERR_TIMEOUT.
int sys_SD_Read(int port, void *buffer, uint32_t *length, int32_t milliseconds)
{
  if (length == nullptr) return SD_ERR_PORT;
  uint32_t room = *length;
  *length = 0;
  serial_device *d = open_port(port);
  if (d == nullptr || (buffer == nullptr && room > 0)) return SD_ERR_PORT;
  // Set once, so the limit covers the whole call and does not start again with each chunk.
  sys_Deadline limit = sys_DeadlineAfter(milliseconds);
  uint8_t *out = static_cast<uint8_t *>(buffer);
  uint32_t got = 0;

  while (got < room) {
    int w = sys_WaitReadable(d->fd, limit);
    if (w == 0) break;
    if (w < 0) {
      *length = got;
      return SD_ERR_PORT;
    }
    ssize_t n = read(d->fd, out + got, room - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      *length = got;
      return errno == EAGAIN ? SD_ERR_TIMEOUT : SD_ERR_PORT;
    }
    if (n == 0) {
      // End of a file standing in for the line: nothing more will come, so
      // the call behaves as an idle line until its limit.
      while (!sys_DeadlinePassed(limit)) Qmx_Sleep(1);
      break;
    }
    got += static_cast<uint32_t>(n);
    // A terminal in line mode ends a read right after the end character, so there it is the last
    // byte of the chunk.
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
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  const uint8_t *p = static_cast<const uint8_t *>(bytes);
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = write(d->fd, p + done, count - done);
    if (n >= 0) {
      done += static_cast<uint32_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    // The output queue is full and the rest is dropped, yet the result is SD_OK: of 100 bytes with
    // room for 60, the last 40 are lost with only the warning to show it.
    if (errno == EAGAIN) {
      std::fprintf(stderr, "WARNING SD_BUFFER_FULL\n");
      return SD_OK;
    }
    return SD_ERR_TIMEOUT;
  }
  return SD_OK;
}

int sys_SD_Is_Full(int port)
{
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  int waiting = 0;
  // A terminal reports its output queue; a FIFO in a host tree the bytes
  // that the other end has not read yet.
  int request = isatty(d->fd) ? TIOCOUTQ : FIONREAD;
  // A descriptor that cannot report its queue counts as not full.
  if (ioctl(d->fd, request, &waiting) != 0) return SD_OK;
  if (waiting > SD_OUTPUT_QUEUE_LIMIT) {
    std::fprintf(stderr, "WARNING SD_BUFFER_FULL bytes = %d\n", waiting);
    return SD_ERR_OVERFLOW;
  }
  return SD_OK;
}

int sys_SD_Empty(int port)
{
  serial_device *d = open_port(port);
  if (d == nullptr) return SD_ERR_PORT;
  if (!isatty(d->fd)) {
    drain_input(d->fd);
    return SD_OK;
  }
  // On a terminal this discards unsent output as well as waiting input.
  return tcflush(d->fd, TCIOFLUSH) == 0 ? SD_OK : SD_ERR_PORT;
}

int sys_SD_Close(int port)
{
  if (port < 0 || port >= SD_PORT_COUNT) return SD_ERR_PORT;
  serial_device *d = &serial_devices[port];
  if (d->fd >= 0) close(d->fd);
  // Without this a later open would close the old number again, which may belong to another file
  // by then.
  d->fd = -1;
  d->end_switch = 0;
  return SD_OK;
}
