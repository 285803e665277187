// Backlight levels.
#include "frontend/fe_backlight.h"

#include "kernel/sys_board.h"

// Keeps the chosen backlight level beside a table that turns it into the hardware value sent to
// the LCD; level 6 sends 8.
LightInfoRecord LightInfo = {1, FE_BACKLIGHT_LEVELS, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 15}};

void LCD_SetBackLight(int32_t level)
{
  LightInfo.level = level;
  sys_LCD_BackLight(static_cast<uint32_t>(LightInfo.value[level]));
}

int32_t LCD_GetBackLight(void) { return LightInfo.level; }
int32_t LCD_GetBackLightMax(void) { return LightInfo.levels; }
