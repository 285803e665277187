// The key table of the front end: key codes become key events, presses and
// releases are followed per key, and the small key helpers the coders share.
#include "frontend/keys/fe_keys.h"

#include <sched.h>

#include "kernel/tasks/qmx.h"

int32_t keyPress = 0;
int32_t NavkeyEnter = 0;
int32_t MarkInsertDone = 0;
int32_t EblVrmEnableFlag = 0;

namespace {

// Index of each press code 0-25; -1 for codes no key gives.
const int8_t kIndexOfCode[26] = {
    KI_KNOB,      KI_RIGHT,   KI_LEFT,    KI_UP,       KI_DOWN,     KI_RIGHT_DOWN,
    KI_LEFT_DOWN, KI_LEFT_UP, KI_ZOOM_IN, KI_RIGHT_UP, KI_ZOOM_OUT, KI_GOTO,
    KI_MARK,      KI_CLR,     KI_PAGE,    KI_JENTER,   KI_ENTER,    KI_PWR,
    -1,           -1,         -1,         -1,          -1,          -1,
    KI_ENCODER,   KI_ENCODER,
};

}  // namespace

// Works from the code byte alone, so tick and count are zeroed here; fe_PrepareKeyEventForDecoding
// fills them from the key's slot.
QMX_Status fd_ConvertKeyboardEvent(int32_t, uint8_t code, FeKeyEvent *event)
{
  int32_t index = -1;
  int32_t state = KEY_PRESSED;
  if (code == KC_CHORD_GOTO_PAGE) {
    index = KI_CHORD_GOTO_PAGE;
  } else if (code == KC_CHORD_GOTO_ENTER) {
    index = KI_CHORD_GOTO_ENTER;
  } else if (code != (KC_KNOB | KC_RELEASED)) {  // the knob has no release
    int32_t press = code & ~KC_RELEASED;
    if (code & KC_RELEASED) state = KEY_RELEASED;
    if (press < 26) index = kIndexOfCode[press];
  }
  if (index < 0) return KB_UNKNOWN_CODE;
  event->index = index;
  event->state = state;
  event->pressTick = 0;
  event->repeatCount = 0;
  return QMX_SUCCESS;
}

int32_t kb_IsCursorKey(int32_t keyIndex)
{
  return (keyIndex >= KI_LEFT && keyIndex <= KI_DOWN) || (keyIndex >= KI_LEFT_UP && keyIndex <= KI_RIGHT_DOWN);
}

void fe_InitializeKeyboardInfo(FeKeyTable *keys)
{
  *keys = FeKeyTable{};
  for (FeKeySlot &s : keys->slot) s = {KEY_RELEASED, 0, 0};
  keys->prevReleasedKey = KI_MARK + 2;  // 12, no key
  keys->lastReleasedKey = KI_MARK + 2;
  keys->cursorState = KEY_RELEASED;
  // With -1 the first cursor press, whichever key it is, counts as a new cursor key.
  keys->lastCursorKey = -1;
}

// Converts the code, updates the key's slot, then the cursor state, and finally copies the slot
// back into the event. An unknown code returns before the table is touched.
QMX_Status fe_PrepareKeyEventForDecoding(const FeKbdMsg *message, FeKeyTable *keys, int32_t, FeKeyEvent *event)
{
  QMX_Status st = fd_ConvertKeyboardEvent(1, message->code, event);
  if (st != QMX_SUCCESS) return st;
  const int32_t k = event->index;
  FeKeySlot &slot = keys->slot[k];
  if (event->state == KEY_PRESSED) {
    // Only the first press sets the tick and raises keysHeld. A further press without a release
    // keeps the old tick, so hold time runs from the first one; the encoder instead takes a fresh
    // tick at each step.
    if (slot.state == KEY_RELEASED) {
      slot.state = KEY_PRESSED;
      slot.pressTick = static_cast<int32_t>(Qmx_Retrieve_Clock());
      ++keys->keysHeld;
    } else if (k == KI_ENCODER) {
      slot.pressTick = static_cast<int32_t>(Qmx_Retrieve_Clock());
    }
    ++slot.repeatCount;
  } else {
    // The keyboard task may drop a press while the queue is busy yet send its release, so keysHeld
    // falls only for a press recorded here.
    if (slot.state == KEY_PRESSED) {
      slot.state = KEY_RELEASED;
      slot.pressTick = 0;
      if (keys->keysHeld > 0) --keys->keysHeld;
    }
    slot.repeatCount = 0;
    keys->prevReleasedKey = keys->lastReleasedKey;
    keys->lastReleasedKey = k;
  }

  if (kb_IsCursorKey(k)) {
    if (event->state == KEY_PRESSED) {
      keys->cursorState = KEY_PRESSED;
      keys->newCursorKey = k != keys->lastCursorKey ? 1 : 0;
    } else {
      int32_t last = keys->lastCursorKey;
      // Releasing an older cursor key must not end the movement of a newer one. Press LEFT (4),
      // then UP (6), and release LEFT: last is 6 and its slot is still pressed, so cursorState
      // stays pressed. Releasing UP then finds last 4 already released and ends it.
      if (last == k || last < 0 || keys->slot[last].state == KEY_RELEASED) keys->cursorState = KEY_RELEASED;
      keys->newCursorKey = 0;
    }
    keys->lastCursorKey = k;
  }

  event->state = slot.state;
  event->pressTick = slot.pressTick;
  event->repeatCount = slot.repeatCount;
  // Runs for every converted key, so other keys' messages also raise the count while a cursor key
  // is held.
  if (fe_AreCursorKeyPressed(keys))
    ++keys->cursorHoldCount;
  else
    keys->cursorHoldCount = 0;
  return QMX_SUCCESS;
}

int32_t fe_AreCursorKeyPressed(FeKeyTable *keys)
{
  if (keys->cursorState != KEY_RELEASED || keys->newCursorKey != 0) return 1;
  keys->cursorHoldCount = 0;
  return 0;
}

int32_t fd_ActiveKeyOnVoidStatus(const FeKeyEvent *event)
{
  // The conditional binds more loosely than ||, so the whole chain selects the 0.
  return kb_IsCursorKey(event->index) || event->index == KI_ENCODER || event->index == KI_KNOB ? 0 : 1;
}

int32_t KQ_IsZoomKeyReleased(void)
{
  sched_yield();
  return 0;
}

QMX_Status KQ_CleanZoomKeyPressed(void) { return QMX_SUCCESS; }
QMX_Status KQ_CleanCursorKeyPressed(void) { return QMX_SUCCESS; }
