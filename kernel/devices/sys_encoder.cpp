// Rotary encoder: steps turned into key presses and releases by a small
// state machine with a 300 ms hold window: a press for every step, one
// release when the turn has paused for the hold window.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "kernel/devices/sys_io.h"
#include "kernel/devices/sys_keypad.h"

EncoderLastKey encoder_last_key = {0, 1, 0};
int32_t encoder_msecs = ENCODER_HOLD_MS;

namespace {

int encoder_device = -1;
const char kEncoderPath[] = "/dev/encoder";

}  // namespace

int sys_Encoder_Open(void)
{
  if (encoder_device >= 0) return ENC_ERR_DEVICE;
  int fd = sys_OpenInputDevice(kEncoderPath);
  if (fd < 0) return ENC_ERR_DEVICE;
  encoder_device = fd;
  return KB_OK;
}

int sys_Encoder_Close(void)
{
  if (encoder_device < 0) return ENC_ERR_DEVICE;
  int r = close(encoder_device);
  encoder_device = -1;
  return r == 0 ? KB_OK : ENC_ERR_DEVICE;
}

int sys_Encoder_Descriptor(void) { return encoder_device; }

int sys_Encoder_Read_Char(sys_KeyTransition *record, int32_t milliseconds)
{
  if (record == nullptr) return ENC_ERR_DEVICE;
  EncoderLastKey &s = encoder_last_key;
  if (s.pending) {
    record->code = s.direction;
    record->released = 0;
    s.pending = 0;
    return KB_OK;
  }
  if (encoder_device < 0) return ENC_ERR_DEVICE;

  bool held = s.state == 0;
  int32_t window = milliseconds;
  if (held && (milliseconds < 0 || milliseconds > encoder_msecs)) window = encoder_msecs;
  sys_Deadline limit = sys_DeadlineAfter(window);

  for (;;) {
    int w = sys_WaitReadable(encoder_device, limit);
    if (w == 0) {
      if (!held) return KB_ERR_TIMEOUT;
      record->code = s.direction;
      record->released = 1;
      s.state = 1;
      return KB_OK;
    }
    if (w < 0) return ENC_ERR_READ;
    sys_InputEvent ev;
    ssize_t n = read(encoder_device, &ev, sizeof ev);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n != static_cast<ssize_t>(sizeof ev)) return ENC_ERR_READ;
    if (ev.code == 0 && ev.value == 0) continue;  // synchronisation report
    // Anything but a step is passed over like a synchronisation report, so
    // the caller never gets its previous record back as a new transition.
    if (ev.type != SYS_EV_REL || ev.value == 0) continue;

    uint8_t code = static_cast<uint8_t>(ev.value & 0xFF);
    if (!held) {
      s.direction = code;
      s.state = 0;
      record->code = code;
      record->released = 0;
      return KB_OK;
    }
    if (code == s.direction) {
      // Every step of a turn counts: a further press, like a key's
      // auto-repeat; the release still waits for the end of the turn.
      record->code = code;
      record->released = 0;
      return KB_OK;
    }
    record->code = s.direction;
    record->released = 1;
    s.pending = 1;
    s.direction = code;
    return KB_OK;
  }
}
