// The go-to-port window and its drawing helpers (inside the dialog only).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "userdata/windows/mk_window.h"

inline constexpr int32_t PG_WINDOW_W = 480, PG_WINDOW_H = 215;
// The window's lower-left corner on the screen (y upward): it stands on the
// bottom line and leaves the menu bar above it in view.
inline constexpr int32_t PG_WINDOW_X = 0, PG_WINDOW_Y = 0;

extern MkDrawWindow PgGotoWindow;

QMX_Status pg_MakeWindow(void);
QMX_Status pg_Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
QMX_Status pg_Frame(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
QMX_Status pg_Text(int32_t font, int32_t x, int32_t y, const char *text, uint16_t colour);
QMX_Status pg_DrawRow(int32_t row, int32_t selected);
QMX_Status pg_DrawKey(char key, int32_t state);
int32_t pg_RowHeight(void);
int32_t pg_TextWidth(int32_t font, const char *text);
int32_t pg_RowY(int32_t row);
