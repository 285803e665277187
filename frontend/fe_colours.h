// Colours, display mode, backlight and start-up tables: what
// the start sequence, the settings defaults and the loop call.
#pragma once

#include <cstdint>

#include "frontend/fe_context.h"
#include "frontend/fe_keys.h"

// Writes the default object colours into the settings record (0x100-0x11E)
// and makes the sea colour the transparent colour of the chart window.
QMX_Status fe_ResetObjectsColorConfig(ConstDB *db);
uint16_t fe_GetTransparentColor(void);
// The object and scheme colours of the display mode of the record.
QMX_Status COL_SetObjectsColorConfig(ConstDB *record);
// Registers the language tables, the code table and the fonts.
QMX_Status fe_CreateAllTables(uint32_t language);
// Applies the backlight level of the settings record.
QMX_Status LCD_Initialize(void);
// The backlight window: its key handler (a link of the key chain) and its
// time-out (a periodic job).
QMX_Status wm_LCDSET_KeyProcess(const FeKeyEvent *key, int8_t direction, FrontEndDB *ctx, int32_t *event);
QMX_Status wm_LCDSET_Timeout(FrontEndDB *ctx);
