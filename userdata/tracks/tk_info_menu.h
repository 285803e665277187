// The track-info menu of a picked track (dialog 45: "Rename", "Track
// Data", "Delete", "Color") and its name editor (dialog 47).
//
// The menu shows beside the cursor while a track start is picked, without
// a highlight; ENTER on the pick opens dialog 45 with the first item
// highlighted, UP and DOWN move the highlight, ENTER carries it out:
//   0  the name editor opens in its place (dialog 47)
//   1  the track data window opens in its place (dialog 46)
//   2  alarm 6 asks before the track is deleted
//   3  the colour palette recolours the track (dialog 24)
// Leaving the editor, the data window or the palette brings the menu back.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum { TK_MENU_RENAME = 0, TK_MENU_DATA = 1, TK_MENU_DELETE = 2, TK_MENU_COLOUR = 3, TK_MENU_ITEMS = 4 };
enum { TK_NAME_LENGTH = 8 };

// 1 until the first letter is changed after the editor opened: that key
// first clears the whole name.
extern int32_t TkClearName;

// The highlighted item of the menu, -1 without a highlight.
int32_t tk_TrackInfoMenuItem(void);
// Dialog 45 entered: the first item highlighted.
QMX_Status tk_TrackInfoMenuSelectFirst(FrontEndDB *ctx);
// ENTER in dialog 45 on the highlighted item.
QMX_Status fe_SelTrackMenuOpt(FrontEndDB *ctx);
// The name editor on the selected track's name (dialog 47).
QMX_Status fe_InitDefaultTrackName(FrontEndDB *ctx);
// ENTER in the editor: alarm 24 and the stored name back when the name is
// used by any track (the edited one included), else the track renamed.
QMX_Status fe_SetTrackNewName(FrontEndDB *ctx);
// A key in the editor (the dialog's move direction): up and down change
// the letter at the cursor, left and right move the cursor.
QMX_Status fe_ProcessTrackMoveOptEvent(FrontEndDB *ctx);
