// Keypad and rotary encoder: one key transition at a time with a time
// limit, the keypad's per-key auto-repeat, and the key light.
//
// Both devices deliver 16-byte input events (sys_InputEvent). On a host,
// "/dev/keypad" and "/dev/encoder" are FIFOs in the tree carrying the same
// records (tools/keypress writes them).
//
//   sys_KeyTransition k;
//   if (sys_KB_Read_Char(&k, 100) == 0 && !k.released) press(k.code);
#pragma once

#include <cstdint>

// Device codes.
enum {
  KB_OK = 0,
  KB_ERR_DEVICE = 3,   // keypad not open, already open, or failed
  KB_ERR_TIMEOUT = 5,  // time limit reached (keypad and encoder)
  KB_ERR_READ = 6,     // keypad read error
  KB_ERR_LIGHT = 7,    // key light
  ENC_ERR_DEVICE = 8,  // encoder not open, already open, or failed
  ENC_ERR_READ = 10,   // encoder read error
};

// One input event as the board's drivers deliver it (32-bit time stamp
// words), little-endian.
struct sys_InputEvent {
  uint32_t sec;
  uint32_t usec;
  uint16_t type;  // 0 synchronisation, 1 key, 2 relative motion
  uint16_t code;
  int32_t value;  // keys: 1 pressed, 2 auto-repeat, 0 released; steps +1/-1
};
static_assert(sizeof(sys_InputEvent) == 16, "input events are 16 bytes");
static_assert(__builtin_offsetof(sys_InputEvent, type) == 8, "type at byte 8");
static_assert(__builtin_offsetof(sys_InputEvent, value) == 12, "value at byte 12");

enum { SYS_EV_SYN = 0, SYS_EV_KEY = 1, SYS_EV_REL = 2 };

// A key transition: the key code (for encoder steps the step's value byte,
// 1 or 255) and the released flag (0 pressed or repeating, 1 released).
struct sys_KeyTransition {
  uint8_t code;
  uint32_t released;
};

enum { KB_KEY_COUNT = 511, ENCODER_HOLD_MS = 300 };

// The encoder state, fields in order: the last step's code, 1 idle or 0 a
// step being held, a press still to report. Starts {0, 1, 0}.
struct EncoderLastKey {
  uint8_t direction;
  uint32_t state;
  uint8_t pending;
};
extern EncoderLastKey encoder_last_key;
extern int32_t encoder_msecs;  // the hold window, 300 ms

// availKeys[i] == i when the keypad reports key i, else 0.
extern uint32_t availKeys[KB_KEY_COUNT];

// Opens "/dev/keypad" read-only and non-blocking and fills availKeys from
// the device's key bitmap; 3 when already open or the open or query fails.
// A keypad that is a FIFO in a host tree reports keys 1-510.
int sys_KB_Open(void);
// Opens "/dev/encoder"; 8 when already open or the open fails.
int sys_Encoder_Open(void);
// Close and mark closed; 3 or 8 when not open or the close fails.
int sys_KB_Close(void);
int sys_Encoder_Close(void);

// Waits for the next key transition (milliseconds < 0: no limit; the limit
// covers the whole call). Only key events with the values 0, 1 and 2 count;
// others are skipped. 0, 3 not open, 5 time limit, 6 read error.
int sys_KB_Read_Char(sys_KeyTransition *record, int32_t milliseconds);

// The next encoder transition: every step of a turn gives a press, and the
// turn one release 300 ms after its last step; a reversal gives the release
// at once and the press of the new direction at the next call. 0, 8 not open,
// 5 time limit while idle, 10 read error.
int sys_Encoder_Read_Char(sys_KeyTransition *record, int32_t milliseconds);

// Waits up to `milliseconds` until the keypad or the encoder has input to
// read (or for one tick on the test clock, or when neither is open or
// they only report a hang-up), for a task that reads both in turn.
void sys_KB_WaitInput(int32_t milliseconds);
// The encoder's descriptor, -1 when closed.
int sys_Encoder_Descriptor(void);

// Programs auto-repeat of one key through the keyboard driver's attribute
// files; with both non-zero, the delay is raised to the driver's release
// time and the interval to at least 30. 0, or 3 when the key is not present
// or a driver file cannot be opened or written.
int sys_KB_SingleKeySetup(int key, uint32_t delay, uint32_t interval);

// sys_KB_SingleKeySetup for each entry until a key of -1 (at most 511);
// single results are ignored; 0.
int sys_KB_Setup(const uint32_t *delays, const uint32_t *intervals, const int *keys);

// Reads the driver's repeat interval; out is 0 first. 0 or 3.
int sys_KB_GetInterval(uint32_t *out);

// Switches the key light (on non-zero); 0 or 7.
int sys_KB_LightSet(int on);
