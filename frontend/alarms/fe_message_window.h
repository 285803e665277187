// The message window of the alarms: up to five centred lines of the alarm
// table's texts in a window centred across the screen and set against its
// top edge.
#pragma once

#include <cstdint>

#include "gui/gui.h"

// Creates the window; once, at start, before any alarm is shown.
QMX_Status fe_CreateMessageWindow(void);
// Draws the texts of alarm id into the window and opens it.
QMX_Status fe_MsgWinOpen(int32_t id);
// Closes the window of alarm id and clears its drawing area.
QMX_Status fe_MsgWinClose(int32_t id);

// The font slot of a message whose widest line has `chars` characters: 5
// when it is under 475 pixels wide in it, else 4, else 2.
int32_t fe_MsgWinFont(int32_t chars);

// The window, for tests and for the windows created with it.
extern ToolkitWindow MsgWinWD;
