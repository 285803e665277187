// The LCD backlight: 12 levels (0-11) and their hardware values, and the
// small backlight window that the power key opens, where the level keys and
// the encoder change the level.
#pragma once

#include <cstdint>

#include "kernel/qmx_status.h"

struct FrontEndDB;
struct ConstDB;

enum { FE_BACKLIGHT_LEVELS = 12, FE_BACKLIGHT_TIMEOUT = 721 };

struct LightInfoRecord {
  int32_t level;                       // 1 before the first setting
  int32_t levels;                      // 12
  int32_t value[FE_BACKLIGHT_LEVELS];  // hardware value of each level
};
extern LightInfoRecord LightInfo;

// Stores the level and sends its hardware value to the LCD. The level is
// not checked: callers keep it within 0-11.
void LCD_SetBackLight(int32_t level);
int32_t LCD_GetBackLight(void);
int32_t LCD_GetBackLightMax(void);
