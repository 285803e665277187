// Keyboard task and key coding: the KBD message, the key event, the key
// codes and the key helpers the coders share. (The key coders themselves
// are the controller's: shell/ui/fe_keycoders.h.)
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_ctx_keys.h"
#include "kernel/utilities/qmx_status.h"

// The KBD message: type word 1, the key code byte, the direction byte.
struct FeKbdMsg {
  uint32_t type;
  uint8_t code;
  int8_t direction;  // 0 KNOB, -1 encoder down, +1 up; else the previous
  uint8_t pad[2];
};
static_assert(sizeof(FeKbdMsg) == 4 + 4);

// The key event the coders receive.
struct FeKeyEvent {
  int32_t index;      // KeyIndex
  int32_t state;      // 1 pressed, 2 released
  int32_t pressTick;  // 0 when released
  int32_t repeatCount;
};

// Key indices (KeyIndex).
enum : int32_t {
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
};

// Key codes of the KBD message. A release is the press code with bit 7 set;
// the knob sends its press only, every encoder step a press and a release,
// and the chords one press each.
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

enum : int32_t { KEY_PRESSED = 1, KEY_RELEASED = 2 };

enum : QMX_Status {
  KB_UNKNOWN_CODE = 0x14000031u,   // a code no key gives
  KB_DEVICE_FAILED = 0x04000032u,  // the keypad or the encoder failed
};

// Key state words the coders share: ENTER pressed and not yet used for a
// long press (plan), ENTER pressed in navigation, a long ENTER press has
// placed a marker, the new-marker dialog was confirmed.
extern int32_t keyPress;
extern int32_t NavkeyEnter;
extern int32_t MarkInsertDone;
extern int32_t EblVrmEnableFlag;

// Key index and state of a code (the message type is not used); the press
// tick and repeat count are 0. KB_UNKNOWN_CODE for a code no key gives.
QMX_Status fd_ConvertKeyboardEvent(int32_t type, uint8_t code, FeKeyEvent *event);
// 1 for the cursor keys (indices 4-7 and 13-16).
int32_t kb_IsCursorKey(int32_t keyIndex);
// 1 while a cursor key is held; otherwise clears the cursor hold counter.
int32_t fe_AreCursorKeyPressed(FeKeyTable *keys);
// 0 for the cursor keys, the encoder and the knob, 1 for every other key
// (the keys the welcome screen reads).
int32_t fd_ActiveKeyOnVoidStatus(const FeKeyEvent *event);
// The zoom-key queue look the staged drawing makes: always "not released"
// (0) after yielding; the two cleans do nothing.
int32_t KQ_IsZoomKeyReleased(void);
QMX_Status KQ_CleanZoomKeyPressed(void);
QMX_Status KQ_CleanCursorKeyPressed(void);
QMX_Status fe_PrepareKeyEventForDecoding(const FeKbdMsg *message, FeKeyTable *keys, int32_t status, FeKeyEvent *event);
void fe_InitializeKeyboardInfo(FeKeyTable *keys);
