// The key vocabulary of the keypad and the encoder: the key code byte of a
// KBD message, the key index the front end works with, and the conversion
// between them.
//
// A release is the press code with bit 7 set. The knob sends its press
// only; every encoder step a press and a release. Chords are sent as one
// press (254 GOTO + ENTER, 255 GOTO + PAGE).
//
//   KeyEvent e;
//   if (fd_ConvertKeyboardEvent(1, KC_GOTO | KC_RELEASED, &e) == QMX_SUCCESS)
//     ... e.keyIndex == KI_GOTO, e.state == KEY_RELEASED
#pragma once

#include <cstdint>

#include "kernel/qmx_status.h"

// Key codes.
enum : uint8_t {
  KC_KNOB = 0,
  KC_RIGHT = 1,
  KC_LEFT = 2,
  KC_UP = 3,
  KC_DOWN = 4,
  KC_RIGHT_DOWN = 5,
  KC_LEFT_DOWN = 6,
  KC_LEFT_UP = 7,
  KC_ZOOM_IN = 8,
  KC_RIGHT_UP = 9,
  KC_ZOOM_OUT = 10,
  KC_GOTO = 11,
  KC_MARK = 12,
  KC_CLR = 13,
  KC_PAGE = 14,
  KC_JENTER = 15,
  KC_ENTER = 16,
  KC_PWR = 17,
  KC_STEP_DOWN = 24,
  KC_STEP_UP = 25,
  KC_CHORD_GOTO_ENTER = 254,
  KC_CHORD_GOTO_PAGE = 255,
  KC_RELEASED = 0x80,
};

// Key indices (KeyIndex).
enum KeyIndex : int32_t {
  KI_ZOOM_IN = 0,
  KI_ZOOM_OUT = 1,
  KI_CLR = 2,
  KI_ENTER = 3,
  KI_LEFT = 4,
  KI_RIGHT = 5,
  KI_UP = 6,
  KI_DOWN = 7,
  KI_GOTO = 8,
  KI_PAGE = 9,
  KI_MARK = 10,
  KI_LEFT_UP = 13,
  KI_RIGHT_UP = 14,
  KI_LEFT_DOWN = 15,
  KI_RIGHT_DOWN = 16,
  KI_ENCODER = 17,
  KI_PWR = 18,
  KI_KNOB = 19,
  KI_CHORD_GOTO_PAGE = 20,
  KI_JENTER = 21,
  KI_CHORD_GOTO_ENTER = 22,
  KI_COUNT = 23,
};

enum : int32_t { KEY_PRESSED = 1, KEY_RELEASED = 2 };

// The key event the key coders receive.
struct KeyEvent {
  int32_t keyIndex;
  int32_t state;        // KEY_PRESSED or KEY_RELEASED
  int32_t pressTick;    // 0 when released
  int32_t repeatCount;  // press messages of this key since its last release
};

// The KBD message: type 1, then the key code and the direction byte (0 for
// the knob, -1 an encoder step down, +1 up; other keys keep the previous
// message's value).
struct KeyCodeMsg {
  uint32_t type;
  uint8_t code;
  int8_t direction;
  uint8_t unused[2];
};
static_assert(sizeof(KeyCodeMsg) == 4 + 4, "KBD payload is 4 bytes");

enum : QMX_Status {
  KB_UNKNOWN_CODE = 0x14000031u,  // a code no key gives
  KB_DEVICE_FAILED = 0x04000032u, // the keypad or encoder failed
};

// Key index and state of a code (type: the message type, not used).
// KB_UNKNOWN_CODE for a code no key gives; the event is then untouched.
QMX_Status fd_ConvertKeyboardEvent(uint32_t type, uint8_t code, KeyEvent *event);

// 1 for the cursor keys (indices 4-7 and 13-16).
int32_t kb_IsCursorKey(int32_t keyIndex);
