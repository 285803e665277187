// Keyboard task and key coding: the KBD message, the key event
// and the key coders the event coding chains.
#pragma once

#include <cstdint>

#include "frontend/fe_context.h"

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
  int32_t index;        // KeyIndex
  int32_t state;        // 1 pressed, 2 released
  int32_t pressTick;    // 0 when released
  int32_t repeatCount;
};

// Key indices (KeyIndex).
enum : int32_t {
  KI_ZOOM_IN = 0, KI_ZOOM_OUT = 1, KI_CLR = 2, KI_ENTER = 3, KI_LEFT = 4, KI_RIGHT = 5,
  KI_UP = 6, KI_DOWN = 7, KI_GOTO = 8, KI_PAGE = 9, KI_MARK = 10, KI_LEFT_UP = 13,
  KI_RIGHT_UP = 14, KI_LEFT_DOWN = 15, KI_RIGHT_DOWN = 16, KI_ENCODER = 17, KI_PWR = 18,
  KI_KNOB = 19, KI_CHORD_GOTO_PAGE = 20, KI_JENTER = 21, KI_CHORD_GOTO_ENTER = 22,
};

QMX_Status fd_ConvertKeyboardEvent(int32_t type, uint8_t code, FeKeyEvent *event);
QMX_Status fe_PrepareKeyEventForDecoding(const FeKbdMsg *message, FeKeyTable *keys, int32_t status,
                                         FeKeyEvent *event);
void fe_InitializeKeyboardInfo(FeKeyTable *keys);
QMX_Status fe_TimeoutKey(FrontEndDB *ctx);

// Status key coders: success, FE_NOT_MINE or a fatal status; the event they
// set stands in every case.
typedef QMX_Status (*FeKeyCoder)(const FeKeyEvent *key, const FeKbdMsg *message, FrontEndDB *ctx,
                                 int32_t *event);
QMX_Status fe_KeyCodOnEntryStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnShutDownStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnStartupStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnDemoStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnTutorialStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnPlanStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnNavStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnDialogStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnMobStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnCalibStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
