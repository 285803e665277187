// Backlight, buzzer, card presence, sensor board, halt and restart, switch
// lines and the Ethernet address.
#include <fcntl.h>
#include <linux/kd.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "kernel/utilities/qmx_clock.h"
#include "kernel/devices/sys_board.h"
#include "kernel/devices/sys_io.h"

namespace {

const char kBrightness[] = "/sys/class/backlight/nav-bl/brightness";
const char kMaxBrightness[] = "/sys/class/backlight/nav-bl/max_brightness";
const char kBacklightPower[] = "/sys/class/backlight/nav-bl/power";
const char kToneConsole[] = "/dev/tty1";
const char kBeeps[] = "/sys/devices/platform/nav-speaker/beeps";
const char kTimeOn[] = "/sys/devices/platform/nav-speaker/timeon";
const char kTimeOff[] = "/sys/devices/platform/nav-speaker/timeoff";
const char kSensorBoard[] = "/dev/sb";
const char kSonarPower[] = "/sys/devices/platform/generic-gpio/fishfinder-enable";
const char kGpsReset[] = "/sys/devices/platform/generic-gpio/gps-reset";
const char kDacEnable[] = "/sys/devices/platform/generic-gpio/dac-enable";
const char kMacFile[] = "/sys/class/net/eth0/address";

// For both descriptors -1 means closed: the open calls refuse a second open, and the request
// helpers fail while there is no device.
int buzzer_device = -1;
int sensor_board_device = -1;

// Sensor-board requests ('S', n).
const unsigned long kSbSetStandBy = _IOW('S', 0, int);
const unsigned long kSbSetReset = _IOW('S', 2, int);
const unsigned long kSbGetStandBy = _IOR('S', 3, int);
const unsigned long kSbGetReset = _IOR('S', 5, int);

// A sensor board that is a plain file in a host tree keeps its two lines
// here and logs every write request as a line "S <n> <value>".
int sb_lines[6];

bool is_char_device(int fd)
{
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
}

// The value travels as a long and is narrowed to suit the format, so is_signed must be true for
// "%d" and false for "%u". The length passed on leaves out the terminator.
int write_text(const char *board_path, const char *format, long value, bool is_signed)
{
  char text[32];
  int n = is_signed ? std::snprintf(text, sizeof text, format, static_cast<int>(value))
                    : std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
  return sys_WriteAttrFile(board_path, text, static_cast<size_t>(n));
}

// Appends a line to a device stand-in that is a plain file.
int log_line(int fd, const char *text)
{
  // Moving to the end first makes each request add a line instead of overwriting an earlier one.
  if (lseek(fd, 0, SEEK_END) < 0) return -1;
  size_t n = std::strlen(text);
  return write(fd, text, n) == static_cast<ssize_t>(n) ? 0 : -1;
}

int tone_request(int divider)
{
  if (buzzer_device < 0) return -1;
  // A terminal takes the divider through KIOCSOUND, where 0 silences the tone; a plain file gets a
  // line such as "sound 12000".
  if (isatty(buzzer_device)) return ioctl(buzzer_device, KIOCSOUND, divider);
  char line[32];
  std::snprintf(line, sizeof line, "sound %d\n", divider);
  return log_line(buzzer_device, line);
}

int sb_request(unsigned long request, int *value)
{
  if (sensor_board_device < 0) return -1;
  if (is_char_device(sensor_board_device)) return ioctl(sensor_board_device, request, value);
  int nr = static_cast<int>(_IOC_NR(request));
  // A get on a plain file returns what the matching set last stored and logs nothing.
  if (_IOC_DIR(request) == _IOC_READ) {
    *value = sb_lines[nr == 3 ? 0 : 2];
    return 0;
  }
  sb_lines[nr] = *value;
  char line[32];
  std::snprintf(line, sizeof line, "S %d %d\n", nr, *value);
  return log_line(sensor_board_device, line);
}

[[noreturn]] void end_process(const char *what, int status)
{
  // _exit runs no exit handlers and flushes no stdio buffers, so open streams have to be flushed
  // here.
  sync();
  std::fflush(nullptr);
  std::fprintf(stderr, "plotter: the board would %s now; ending the process (status %d)\n", what, status);
  std::fflush(stderr);
  _exit(status);
}

}  // namespace

// ---- Backlight -------------------------------------------------------------------

int sys_Get_Max_LCD_BacklightValue(uint32_t *out)
{
  long v = 0;
  if (out == nullptr || sys_ReadNumberFile(kMaxBrightness, &v) != 0) return SYS_ERR_BACKLIGHT;
  *out = static_cast<uint32_t>(v);
  return 0;
}

int sys_Get_LCD_BackLight(uint32_t *out)
{
  long v = 0;
  if (out == nullptr || sys_ReadNumberFile(kBrightness, &v) != 0) return SYS_ERR_BACKLIGHT;
  *out = static_cast<uint32_t>(v);
  return 0;
}

int sys_LCD_BackLight(uint32_t level)
{
  // The maximum is read anew on each call, and nothing is written when that fails. With a maximum
  // of 100, a level of 150 is written as 100.
  uint32_t max = 0;
  if (sys_Get_Max_LCD_BacklightValue(&max) != 0) return SYS_ERR_BACKLIGHT;
  if (level > max) level = max;
  return write_text(kBrightness, "%u", level, false) == 0 ? 0 : SYS_ERR_BACKLIGHT;
}

int sys_LCD_DriveBackLight(int on)
{
  // The power file takes 0 for on, so the low bit is inverted: 1 gives 0 and 0 gives 1. Callers
  // must pass 0 or 1, since other values do not reduce to these two.
  unsigned value = (static_cast<unsigned>(on) & 0xFF) ^ 1u;
  return write_text(kBacklightPower, "%u", value, false) == 0 ? 0 : SYS_ERR_BACKLIGHT;
}

int sys_Set_LCD_BackLight_Levels(int, const uint32_t *) { return SYS_ERR_BACKLIGHT; }

// ---- Buzzer --------------------------------------------------------------------

int sys_BD_Open(void)
{
  // A second open is an error and leaves the first descriptor in use.
  if (buzzer_device >= 0) return SYS_ERR_BUZZER;
  buzzer_device = sys_OpenPath(kToneConsole, O_RDWR);
  return buzzer_device < 0 ? SYS_ERR_BUZZER : 0;
}

int sys_BD_Close(void)
{
  if (buzzer_device < 0) return SYS_ERR_BUZZER;
  int r = close(buzzer_device);
  // Reset even when close fails, so the old number is not used again and a later sys_BD_Open can
  // proceed.
  buzzer_device = -1;
  return r == 0 ? 0 : SYS_ERR_BUZZER;
}

int sys_Set_BD_BeepT(int frequency, uint32_t on_time, uint32_t off_time, int beeps)
{
  // The pattern goes out before the tone starts. The first failure ends the call, so no tone
  // starts, but files already written keep their new values.
  if (write_text(kBeeps, "%d", beeps, true) != 0) return SYS_ERR_BEEP;
  if (write_text(kTimeOn, "%u\n", on_time, false) != 0) return SYS_ERR_BEEP;
  if (write_text(kTimeOff, "%u\n", off_time, false) != 0) return SYS_ERR_BEEP;
  // A frequency of 1000 gives 12000. Zero or below skips the division and gives 0, the same
  // divider sys_BD_Stop sends.
  int divider = frequency > 0 ? static_cast<int>(12000000.0f / static_cast<float>(frequency)) : 0;
  return tone_request(divider) == 0 ? 0 : SYS_ERR_BEEP;
}

int sys_BD_Stop(void) { return tone_request(0) == 0 ? 0 : SYS_ERR_BUZZER_STOP; }

// ---- Sensor board -------------------------------------------------------------

int sys_SB_Open(void)
{
  if (sensor_board_device >= 0) return SYS_ERR_SB;
  sensor_board_device = sys_OpenPath(kSensorBoard, O_RDWR);
  if (sensor_board_device < 0) return SYS_ERR_SB;
  // The stored lines start at 0 on each open, so on a host sys_Get_SB_StandBy reports 1 until
  // sys_Set_SB_StandBy(0) stores a 1.
  std::memset(sb_lines, 0, sizeof sb_lines);
  return 0;
}

int sys_SB_Close(void)
{
  // Closing a closed board counts as success, unlike sys_BD_Close.
  if (sensor_board_device < 0) return 0;
  int r = close(sensor_board_device);
  sensor_board_device = -1;
  return r == 0 ? 0 : SYS_ERR_SB;
}

int sys_Set_SB_StandBy(int on)
{
  int value = static_cast<int>((static_cast<unsigned>(on) & 0xFF) ^ 1u);
  return sb_request(kSbSetStandBy, &value) == 0 ? 0 : SYS_ERR_SB;
}

int sys_Get_SB_StandBy(int *out)
{
  int value = 0;
  if (out == nullptr || sb_request(kSbGetStandBy, &value) != 0) return SYS_ERR_SB_STANDBY;
  *out = value == 0 ? 1 : 0;
  return 0;
}

int sys_Reset_SB(void)
{
  int value = 0;
  if (sb_request(kSbGetReset, &value) != 0) return SYS_ERR_SB;
  // The pulse is relative to the present level: a line at 0 goes to 1 and back to 0, a line at 1
  // goes to 0 and back to 1. Any other reading uses 0 for the pulse and is itself written back
  // afterwards.
  int opposite = (value == 0 || value == 1) ? 1 - value : 0;
  if (sb_request(kSbSetReset, &opposite) != 0) return SYS_ERR_SB;
  Qmx_Sleep(30);  // 300 ms
  if (sb_request(kSbSetReset, &value) != 0) return SYS_ERR_SB;
  return 0;
}

// ---- System and switch lines ----------------------------------------------------

void sys_SystemHalt(void) { end_process("halt", 0); }

// The exit status lets whoever started the process tell a restart from a halt.
void sys_SystemReboot(void) { end_process("restart", SYS_EXIT_REBOOT); }

int sys_FF_Enable(int, int on) { return sys_WriteSwitchLine(kSonarPower, on) == 0 ? 0 : SYS_ERR_FF_POWER; }

int sys_GPS_Reset(void)
{
  int fd = sys_OpenPath(kGpsReset, O_WRONLY);
  if (fd < 0) return SYS_ERR_GPS_RESET;
  const char high[2] = {'1', '\0'}, low[2] = {'0', '\0'};
  // Both writes use offset 0, so on a plain file the second replaces the first instead of
  // following it. Each sends two bytes, the digit and a terminator.
  bool ok = pwrite(fd, high, 2, 0) == 2;
  if (ok) fdatasync(fd);  // a driver file takes the value at once anyway
  // The low write is skipped when the high one failed, but the close below still runs and its
  // failure counts too.
  ok = ok && pwrite(fd, low, 2, 0) == 2;
  if (close(fd) != 0) ok = false;
  return ok ? 0 : SYS_ERR_GPS_RESET;
}

// Inverted here, while sys_FF_Enable passes its argument on unchanged.
int sys_DAC_FilterEnable(int on) { return sys_WriteSwitchLine(kDacEnable, on ? 0 : 1) == 0 ? 0 : SYS_ERR_DAC; }

// ---- Ethernet ------------------------------------------------------------------

int sys_GetMacAddr(uint8_t *out)
{
  if (out == nullptr) return SYS_ERR_ETH;
  int fd = sys_OpenPath(kMacFile, O_RDONLY);
  if (fd >= 0) {
    // Zero filling and reading one byte less than the size keep the text terminated for sscanf.
    char text[64] = {};
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    unsigned b[6];
    // The bytes are parsed into b and copied only when all six are present, so an unusable file
    // leaves out untouched and the network stack is asked instead.
    if (n > 0 && std::sscanf(text, "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) == 6) {
      for (int i = 0; i < 6; ++i) out[i] = static_cast<uint8_t>(b[i]);
      return 0;
    }
  }
  // This socket carries no traffic; the ioctl only needs a socket descriptor to reach the network
  // stack.
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return SYS_ERR_ETH;
  struct ifreq req;
  std::memset(&req, 0, sizeof req);
  // The record was zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
  // terminated.
  std::strncpy(req.ifr_name, "eth0", IFNAMSIZ - 1);
  int r = ioctl(s, SIOCGIFHWADDR, &req);
  close(s);
  if (r != 0) return SYS_ERR_ETH;
  std::memcpy(out, req.ifr_hwaddr.sa_data, 6);
  return 0;
}

int sys_Eth_Init(void) { return 0; }

int sys_Eth_Release(void) { return 0; }
