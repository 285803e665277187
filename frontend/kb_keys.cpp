// Key code to key index.
#include "frontend/kb_keys.h"

namespace {

// Index of each press code 0-25; -1 for codes no key gives.
const int8_t kIndexOfCode[26] = {
    KI_KNOB,  KI_RIGHT,    KI_LEFT, KI_UP,   KI_DOWN,  KI_RIGHT_DOWN, KI_LEFT_DOWN,
    KI_LEFT_UP, KI_ZOOM_IN, KI_RIGHT_UP, KI_ZOOM_OUT, KI_GOTO, KI_MARK, KI_CLR,
    KI_PAGE,  KI_JENTER,   KI_ENTER, KI_PWR, -1,       -1,            -1,
    -1,       -1,          -1,       KI_ENCODER, KI_ENCODER,
};

}  // namespace

QMX_Status fd_ConvertKeyboardEvent(uint32_t, uint8_t code, KeyEvent *event)
{
  int32_t index = -1;
  int32_t state = KEY_PRESSED;
  // Chords are matched on the whole byte first: 254 and 255 also have bit 7 set and would
  // otherwise read as releases of codes 126 and 127.
  if (code == KC_CHORD_GOTO_PAGE) {
    index = KI_CHORD_GOTO_PAGE;
  } else if (code == KC_CHORD_GOTO_ENTER) {
    index = KI_CHORD_GOTO_ENTER;
  } else {
    int32_t press = code & ~KC_RELEASED;
    if (code & KC_RELEASED) state = KEY_RELEASED;
    // Masking leaves 0-127, so the bound keeps the lookup inside the table. For example 139 is 11
    // with bit 7 set, which gives KI_GOTO, released.
    if (press < 26) index = kIndexOfCode[press];
    if (code == (KC_KNOB | KC_RELEASED)) index = -1;  // the knob has no release
  }
  if (index < 0) return KB_UNKNOWN_CODE;
  // Only these two fields are written; pressTick and repeatCount keep the caller's values.
  event->keyIndex = index;
  event->state = state;
  return QMX_SUCCESS;
}

int32_t kb_IsCursorKey(int32_t keyIndex)
{
  return (keyIndex >= KI_LEFT && keyIndex <= KI_DOWN) ||
         (keyIndex >= KI_LEFT_UP && keyIndex <= KI_RIGHT_DOWN);
}
