// The mark and track sub-menus beside the goto lists of the "Marker" and
// "Track" items: row 0 leads into the goto list, row 1 chooses an action
// for the whole set ("Save All", "Delete All", "Color", and for tracks
// "Track Density"). Their windows are two-row selectors drawn here; the
// track menu's first level ("Stop", "Current", "Old...") is one row.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum { MM_SUBW_ROWS = 2, MM_SUBW_OPTIONS = 4 };
// A row or option that the window does not have: a warning, nothing changed.
constexpr QMX_Status MM_NOT_A_ROW = 0x14000012u;

// One selector window: per row its options (language-string ids), the shown
// option, whether it is selected and its two colours.
struct MmSubWin {
  ToolkitWindow win;
  int32_t x, y, width, rows;
  int32_t optionCount[MM_SUBW_ROWS];
  int32_t optionIds[MM_SUBW_ROWS][MM_SUBW_OPTIONS];
  int32_t element[MM_SUBW_ROWS];
  int32_t selected[MM_SUBW_ROWS];
  uint16_t back[MM_SUBW_ROWS], text[MM_SUBW_ROWS];
  int32_t shown;
};
extern MmSubWin Marker2WD;     // mark sub-menu, opened at (140, 115)
extern MmSubWin TrackMenuWD;   // track menu, first level
extern MmSubWin TrackMenuWD1;  // track sub-menu
// Route sub-menu: row 0 the route information, row 1 "Save All",
// "Delete All", "Reverse", "Speed".
extern MmSubWin ROUTE1MenuWD;

QMX_Status mm_CreateSubMenuWindows(void);
QMX_Status mm_SUBW_Show(MmSubWin *w, int32_t open);
QMX_Status mm_SUBW_SetElem(MmSubWin *w, int32_t row, int32_t element);
QMX_Status mm_SUBW_GetElem(const MmSubWin *w, int32_t row, int32_t *element);
QMX_Status mm_SUBW_Select(MmSubWin *w, int32_t row, int32_t on);
// The row's two colour words (a card or palette action recolours a row).
QMX_Status mm_SUBW_SetColours(MmSubWin *w, int32_t row, uint16_t back, uint16_t text);

// The mark sub-window beside the goto-mark list: open 1, close 0.
QMX_Status fe_ShowSubMarkWindow(FrontEndDB *ctx, int32_t open);

// Mark sub-menu, list level (dialog 93) and option level (94).
QMX_Status mm_SubMark1SelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_SubMarker1Move(FrontEndDB *ctx);
QMX_Status mm_SubMark2SelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_SubMarker2Move(FrontEndDB *ctx);
QMX_Status mm_Submark2WinLeave(FrontEndDB *ctx);
// Track menu "Current" (ENTER in dialog 97) and the option level (98).
QMX_Status mm_SubTrack1SelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_SubTrack2Move(FrontEndDB *ctx);
QMX_Status mm_SubTrack2WinLeave(FrontEndDB *ctx);
