// The LCD backlight: 12 levels (0-11) and their hardware values, and the
// small backlight window that the power key opens, where the level keys and
// the encoder change the level.
//
//   LCD_Initialize();                          // at start, from the settings
//   wm_LCDSET_KeyProcess(&key, dir, ctx, &ev); // in the common key chain
//   wm_LCDSET_Timeout(ctx);                    // on every pass of the loop
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/keys/fe_keys.h"
#include "gui/gui.h"

enum { FE_BACKLIGHT_LEVELS = 12, FE_BACKLIGHT_TIMEOUT = 721 };

struct LightInfoRecord {
  int32_t level;                       // 1 before the first setting
  int32_t levels;                      // 12
  int32_t value[FE_BACKLIGHT_LEVELS];  // hardware value of each level
};
extern LightInfoRecord LightInfo;

struct BacklightInfoRecord {
  int32_t open;         // 1 while the window is open
  uint32_t lastChange;  // clock of the last change
  uint32_t timeout;     // 721 ticks
  int32_t barStep;      // 8 pixels a level
  int32_t barX, barY;   // the level bar at level 0
};
extern BacklightInfoRecord BacklightInfo;

// Stores the level and sends its hardware value to the LCD. The level is
// not checked: callers keep it within 0-11.
void LCD_SetBackLight(int32_t level);
int32_t LCD_GetBackLight(void);
int32_t LCD_GetBackLightMax(void);
// Applies the level of the settings record.
QMX_Status LCD_Initialize(void);

// Creates the backlight window and its level bar; once, at start.
QMX_Status fe_CreateBacklightWindows(void);
// Key coder of the backlight window: PWR opens and closes it, the level
// keys and the encoder change the level while it is open. FE_NOT_MINE for
// the keys it leaves to the others.
QMX_Status wm_LCDSET_KeyProcess(const FeKeyEvent *key, int8_t direction, FrontEndDB *ctx, int32_t *event);
// Closes the window 721 ticks after the last change.
QMX_Status wm_LCDSET_Timeout(FrontEndDB *ctx);
// Closes the window (when open) and asks for a settings backup.
QMX_Status wm_LCDSET_Close(void);
int32_t wm_LCDSET_IsOpen(void);
// x -1 puts the level bar back at 236, 83; otherwise at x + 55, y + 51.
QMX_Status wm_LCDSET_SetWindowPos(int32_t x, int32_t y);

extern ToolkitWindow BacklightWD;
extern ToolkitWindow BacklightBarWD;
