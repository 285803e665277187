// Writes key presses and encoder steps into the keypad and encoder FIFOs of
// a host tree, as the board's drivers would deliver them.
//
//   keypress [ACTION]...      (the tree is PLOTTER_ROOT)
//
// Actions, done in order:
//   key:CODE       press and release of key CODE (1-510)
//   press:CODE     a press          release:CODE   a release
//   repeat:CODE    an auto-repeat
//   turn:N         N encoder steps, clockwise for N > 0, else anticlockwise
//   wait:MS        a pause of MS milliseconds
// Every event is followed by a synchronisation report.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <chrono>

#include "kernel/devices/sys_keypad.h"
#include "kernel/devices/sys_path.h"
#include "tools/common/tl_input.h"

namespace {

int usage()
{
  std::fprintf(stderr,
               "usage: keypress ACTION...\n"
               "  key:CODE press:CODE release:CODE repeat:CODE turn:N wait:MS\n"
               "  writes into $PLOTTER_ROOT/dev/keypad and $PLOTTER_ROOT/dev/encoder\n");
  return 2;
}

// Opens a device FIFO for writing; -1 with a message when nobody reads it.
int open_device(const char *board_path)
{
  int fd = tl_InputOpen(board_path);
  if (fd < 0) {
    std::string path = sys_HostPath(board_path);
    if (errno == ENXIO)
      std::fprintf(stderr, "keypress: nothing reads %s (is the plotter running?)\n", path.c_str());
    else
      std::fprintf(stderr, "keypress: %s: %s\n", path.c_str(), std::strerror(errno));
  }
  return fd;
}

bool send(int fd, uint16_t type, uint16_t code, int32_t value)
{
  switch (tl_InputSend(fd, type, code, value)) {
  case TL_SENT: return true;
  case TL_NO_READER: std::fprintf(stderr, "keypress: the reader has gone\n"); break;
  case TL_FULL: std::fprintf(stderr, "keypress: the device is full\n"); break;
  case TL_FAILED: std::fprintf(stderr, "keypress: write: %s\n", std::strerror(errno)); break;
  }
  return false;
}

bool number(const char *text, long low, long high, long *out)
{
  char *end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || v < low || v > high) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc < 2) return usage();
  int keypad = -1, encoder = -1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    size_t colon = arg.find(':');
    if (colon == std::string::npos) return usage();
    std::string verb = arg.substr(0, colon);
    const char *value = argv[i] + colon + 1;
    long n = 0;
    if (verb == "wait") {
      if (!number(value, 0, 3600000, &n)) return usage();
      std::this_thread::sleep_for(std::chrono::milliseconds(n));
    } else if (verb == "turn") {
      if (!number(value, -1000, 1000, &n) || n == 0) return usage();
      if (encoder < 0 && (encoder = open_device("/dev/encoder")) < 0) return 1;
      for (long k = 0; k < (n < 0 ? -n : n); ++k)
        if (!send(encoder, SYS_EV_REL, 0, n < 0 ? -1 : 1)) return 1;
    } else if (verb == "key" || verb == "press" || verb == "release" || verb == "repeat") {
      if (!number(value, 1, KB_KEY_COUNT - 1, &n)) return usage();
      if (keypad < 0 && (keypad = open_device("/dev/keypad")) < 0) return 1;
      uint16_t code = static_cast<uint16_t>(n);
      bool ok = true;
      if (verb == "key") ok = send(keypad, SYS_EV_KEY, code, 1) && send(keypad, SYS_EV_KEY, code, 0);
      if (verb == "press") ok = send(keypad, SYS_EV_KEY, code, 1);
      if (verb == "release") ok = send(keypad, SYS_EV_KEY, code, 0);
      if (verb == "repeat") ok = send(keypad, SYS_EV_KEY, code, 2);
      if (!ok) return 1;
    } else {
      return usage();
    }
  }
  if (keypad >= 0) close(keypad);
  if (encoder >= 0) close(encoder);
  return 0;
}
