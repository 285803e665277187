// Keypad: open with its key bitmap, key transitions with a time limit,
// per-key auto-repeat and the key light.
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kernel/utilities/qmx_clock.h"
#include "kernel/devices/sys_io.h"
#include "kernel/devices/sys_keypad.h"

// Turns keypad events into press and release records, and sets key repeat and the key light
// through driver attribute files. sys_KB_Open comes first: it stores the descriptor used for
// reading and fills this table, which sys_KB_SingleKeySetup consults before it writes.
// sys_KB_WaitInput sleeps until the keypad or the encoder has something, and sys_KB_Read_Char then
// fetches one transition. The light and the interval need no open keypad.
uint32_t availKeys[KB_KEY_COUNT];

namespace {

int keypad_device = -1;

const char kKeypadPath[] = "/dev/keypad";
const char kKeyAttrPath[] = "/sys/devices/platform/keyboard/keyattr";
const char kReleasePath[] = "/sys/devices/platform/keyboard/release";
const char kIntervalPath[] = "/sys/devices/platform/keyboard/interval";
const char kLightPath[] = "/sys/devices/platform/generic-gpio/kblight";
constexpr uint32_t kDefaultReleaseMs = 200;
constexpr uint32_t kShortestInterval = 30;

// An available key's entry holds its own code and a missing one holds 0, so code 0 can never count
// as present.
bool key_present(int key) { return key > 0 && key < KB_KEY_COUNT && availKeys[key] == static_cast<uint32_t>(key); }

uint32_t release_time()
{
  long v = 0;
  if (sys_ReadNumberFile(kReleasePath, &v) != 0) {
    // The second open only tells two failures apart: a file that cannot be opened is reported, one
    // without a usable number silently gives the default.
    int fd = sys_OpenPath(kReleasePath, O_RDONLY);
    if (fd < 0) {
      std::printf("ReadReleaseTime open(%s) error\n", kReleasePath);
      std::fflush(stdout);
    } else {
      close(fd);
    }
    return kDefaultReleaseMs;
  }
  return v < 0 ? 0 : static_cast<uint32_t>(v);
}

}  // namespace

int sys_KB_Open(void)
{
  if (keypad_device >= 0) return KB_ERR_DEVICE;
  int fd = sys_OpenInputDevice(kKeypadPath);
  if (fd < 0) return KB_ERR_DEVICE;

  uint8_t bits[512 / 8];
  std::memset(bits, 0, sizeof bits);
  struct stat st;
  // Only a character device is asked for its key map; a FIFO or plain file in a host tree could
  // not answer the ioctl.
  if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) {
    if (ioctl(fd, EVIOCGBIT(EV_KEY, sizeof bits), bits) < 0) {
      close(fd);
      return KB_ERR_DEVICE;
    }
  } else {
    std::memset(bits, 0xFF, sizeof bits);  // a stand-in keypad has every key
    bits[0] &= 0xFE;                       // but code 0
  }
  // One bit per key code, lowest bit first: code 30 is bit 6 of byte 3.
  for (int i = 0; i < KB_KEY_COUNT; ++i) availKeys[i] = (bits[i / 8] >> (i % 8)) & 1 ? static_cast<uint32_t>(i) : 0;
  // Stored last, so a failed open leaves -1 behind and can be tried again.
  keypad_device = fd;
  return KB_OK;
}

int sys_KB_Close(void)
{
  if (keypad_device < 0) return KB_ERR_DEVICE;
  int r = close(keypad_device);
  // Forgotten even when close reports an error, so the keypad can be opened anew.
  keypad_device = -1;
  return r == 0 ? KB_OK : KB_ERR_DEVICE;
}

void sys_KB_WaitInput(int32_t milliseconds)
{
  pollfd p[2];
  nfds_t n = 0;
  for (int fd : {keypad_device, sys_Encoder_Descriptor()})
    if (fd >= 0) p[n++] = {fd, POLLIN, 0};
  // `milliseconds` is ignored here. A blocking poll would not follow the test clock, and with no
  // device open the one-tick sleep keeps a calling loop from spinning.
  if (qmx_TestClockOn() || n == 0) {
    Qmx_Sleep(1);
    return;
  }
  const int r = poll(p, n, milliseconds);
  if (r <= 0) return;
  for (nfds_t i = 0; i < n; ++i)
    if (p[i].revents & POLLIN) return;
  Qmx_Sleep(1);  // only a hang-up or an error: not worth a busy loop
}

int sys_KB_Read_Char(sys_KeyTransition *record, int32_t milliseconds)
{
  if (keypad_device < 0 || record == nullptr) return KB_ERR_DEVICE;
  // One limit covers the whole loop, so skipped events do not restart the wait.
  sys_Deadline limit = sys_DeadlineAfter(milliseconds);
  for (;;) {
    int w = sys_WaitReadable(keypad_device, limit);
    if (w == 0) return KB_ERR_TIMEOUT;
    if (w < 0) return KB_ERR_READ;
    sys_InputEvent ev;
    ssize_t n = read(keypad_device, &ev, sizeof ev);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n != static_cast<ssize_t>(sizeof ev)) return KB_ERR_READ;
    if (ev.code == 0 && ev.value == 0) continue;  // synchronisation report
    // Only key events count: a driver's scan-code reports (or anything
    // else) carrying 1 or 2 must not read as key presses.
    if (ev.type != SYS_EV_KEY) continue;
    // The input layer sends 0 for release, 1 for press and 2 for auto-repeat; a repeat is passed
    // on as a further press.
    if (ev.value < 0 || ev.value > 2) continue;
    record->code = static_cast<uint8_t>(ev.code & 0xFF);
    record->released = ev.value == 0 ? 1 : 0;
    return KB_OK;
  }
}

int sys_KB_SingleKeySetup(int key, uint32_t delay, uint32_t interval)
{
  if (!key_present(key)) return KB_ERR_DEVICE;
  int fd = sys_OpenPath(kKeyAttrPath, O_WRONLY | O_TRUNC);
  if (fd < 0) return KB_ERR_DEVICE;
  // The lower bounds apply only when both values are set; a zero in either sends both unchanged.
  // With a release time of 200, key 30 with delay 100 and interval 10 is written as "30,200,30".
  if (delay != 0 && interval != 0) {
    uint32_t release = release_time();
    if (delay < release) delay = release;
    if (interval < kShortestInterval) interval = kShortestInterval;
  }
  char text[48];
  int len = std::snprintf(text, sizeof text, "%u,%u,%u", static_cast<unsigned>(key), delay, interval);
  ssize_t n = write(fd, text, static_cast<size_t>(len));
  int closed = close(fd);
  return (n == len && closed == 0) ? KB_OK : KB_ERR_DEVICE;
}

// The three arrays run in parallel, and a key of -1 ends them early. A key that is absent or
// cannot be set is passed over, and the result is KB_OK even then, as it is for null arrays.
int sys_KB_Setup(const uint32_t *delays, const uint32_t *intervals, const int *keys)
{
  if (delays == nullptr || intervals == nullptr || keys == nullptr) return KB_OK;
  for (int i = 0; i < KB_KEY_COUNT && keys[i] != -1; ++i) sys_KB_SingleKeySetup(keys[i], delays[i], intervals[i]);
  return KB_OK;
}

int sys_KB_GetInterval(uint32_t *out)
{
  if (out == nullptr) return KB_ERR_DEVICE;
  *out = 0;
  long v = 0;
  if (sys_ReadNumberFile(kIntervalPath, &v) != 0) return KB_ERR_DEVICE;
  *out = static_cast<uint32_t>(v);
  return KB_OK;
}

// Any failure to open, write or close the light's file is reported as KB_ERR_LIGHT.
int sys_KB_LightSet(int on) { return sys_WriteSwitchLine(kLightPath, on) == 0 ? KB_OK : KB_ERR_LIGHT; }
