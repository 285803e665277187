// Least form of the key handling (the key and status module replaces this
// file): key codes become key events, the key table follows presses and
// releases, and the status coders know only the plainest keys: ENTER
// press 17, CLR 18, GOTO 19, PAGE 23, ZOOM 27 (with the zoom request),
// and in the entry status ENTER, PAGE, KNOB or JENTER give 10.
#include "frontend/fe_keys.h"

#include "kernel/qmx.h"

// Turns a key code byte into an index and a press or release. Codes 128 to 253 are releases of the
// code with the top bit cleared: 144 gives 16, so KI_ENTER with state 2. An unknown code returns
// the error and leaves *event untouched.
QMX_Status fd_ConvertKeyboardEvent(int32_t, uint8_t code, FeKeyEvent *event)
{
  static const int8_t kIndex[26] = {19, 5, 4, 6, 7, 16, 15, 13, 0, 14, 1, 8, 10, 2, 9, 21, 3, 18,
                                    -1, -1, -1, -1, -1, -1, 17, 17};
  // 254 and 255 are the chords; without this exception they would be read as releases of 126 and
  // 127.
  bool release = code >= 128 && code != 254 && code != 255;
  uint8_t press = release ? (uint8_t)(code & 0x7F) : code;
  int32_t index = -1;
  if (press < 26) index = kIndex[press];
  else if (code == 254) index = KI_CHORD_GOTO_ENTER;
  else if (code == 255) index = KI_CHORD_GOTO_PAGE;
  if (index < 0) return 0x14000031u;
  event->index = index;
  event->state = release ? 2 : 1;
  event->pressTick = 0;
  event->repeatCount = 0;
  return QMX_SUCCESS;
}

void fe_InitializeKeyboardInfo(FeKeyTable *keys)
{
  *keys = FeKeyTable{};
  // Slots must start as released (2), not 0, or the first press would neither take its tick nor
  // count as held.
  for (FeKeySlot &s : keys->slot) s = {2, 0, 0};
  // No key code maps to index 12, so it can mean that no key has been released yet.
  keys->prevReleasedKey = 12;
  keys->lastReleasedKey = 12;
  keys->cursorState = 2;
  keys->lastCursorKey = -1;
}

QMX_Status fe_PrepareKeyEventForDecoding(const FeKbdMsg *message, FeKeyTable *keys, int32_t,
                                         FeKeyEvent *event)
{
  QMX_Status st = fd_ConvertKeyboardEvent(1, message->code, event);
  if (st != QMX_SUCCESS) return st;
  FeKeySlot &slot = keys->slot[event->index];
  if (event->state == 1) {
    // Only the change from released to pressed takes the tick and counts the key. Three press
    // messages in a row give repeatCount 1, 2, 3 with one pressTick and one key held.
    if (slot.state == 2) {
      slot.pressTick = (int32_t)Qmx_Retrieve_Clock();
      ++keys->keysHeld;
    }
    slot.state = 1;
    ++slot.repeatCount;
    event->pressTick = slot.pressTick;
    event->repeatCount = slot.repeatCount;
  } else {
    // A release without a press before it must not lower the count.
    if (slot.state == 1 && keys->keysHeld > 0) --keys->keysHeld;
    slot = {2, 0, 0};
    // Saved before the next line overwrites it.
    keys->prevReleasedKey = keys->lastReleasedKey;
    keys->lastReleasedKey = event->index;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_TimeoutKey(FrontEndDB *) { return QMX_SUCCESS; }

// Shared by the eight coders made below. Releases and other keys return FE_NOT_MINE with *event
// unchanged.
static QMX_Status Plain(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  if (key->state != 1) return FE_NOT_MINE;
  switch (key->index) {
  case KI_ENTER: *event = ME_SELECT; return QMX_SUCCESS;
  case KI_CLR: *event = ME_CLEAR; return QMX_SUCCESS;
  case KI_GOTO: *event = ME_GOTO; return QMX_SUCCESS;
  case KI_PAGE: *event = ME_NEXT_PAGE; return QMX_SUCCESS;
  // Both zoom keys give ME_RANGE, so zoomRequest alone carries the direction.
  case KI_ZOOM_IN: ctx->zoomRequest = 3; *event = ME_RANGE; return QMX_SUCCESS;
  case KI_ZOOM_OUT: ctx->zoomRequest = 2; *event = ME_RANGE; return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}

QMX_Status fe_KeyCodOnEntryStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *, int32_t *event)
{
  if (key->state == 1 && (key->index == KI_ENTER || key->index == KI_PAGE ||
                          key->index == KI_KNOB || key->index == KI_JENTER)) {
    *event = ME_LEAVE_ENTRY;
    return QMX_SUCCESS;
  }
  return FE_NOT_MINE;
}
// Accepts every key but leaves *event as the caller set it.
QMX_Status fe_KeyCodOnShutDownStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *)
{
  return QMX_SUCCESS;
}
#define FE_LEAST_CODER(Name)                                                                  \
  QMX_Status Name(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event) \
  {                                                                                           \
    return Plain(key, ctx, event);                                                            \
  }
FE_LEAST_CODER(fe_KeyCodOnStartupStatus)
FE_LEAST_CODER(fe_KeyCodOnDemoStatus)
FE_LEAST_CODER(fe_KeyCodOnTutorialStatus)
FE_LEAST_CODER(fe_KeyCodOnPlanStatus)
FE_LEAST_CODER(fe_KeyCodOnNavStatus)
FE_LEAST_CODER(fe_KeyCodOnDialogStatus)
FE_LEAST_CODER(fe_KeyCodOnMobStatus)
FE_LEAST_CODER(fe_KeyCodOnCalibStatus)
#undef FE_LEAST_CODER
