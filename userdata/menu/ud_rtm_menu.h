// The route, track and mark menu: the strip of cells that opens under the
// menu bar's items "Route" (5), "Track" (6) and "Marker" (7) (dialog 82).
//
//   routes  Reverse | Recall | Save All | Delete All
//   tracks  Recall | Save All | Start/Stop | colour | Delete All
//   marks   Recall | Save All | Delete All
//
// Left and right move along the strip, up returns to the menu bar, down
// enters the window under the cell, ENTER carries out the cell.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The current cell of the open strip.
extern int32_t CurrentRTMMenu;
// 1 once the colour box of the track strip was drawn.
extern int32_t InitColor;
// The current item of the track menu's first level (0-2) and of the route
// sub-menu (0 its first row, 1-4 the options of its second row).
extern int32_t CurrentTrackMenu;
extern int32_t CurrentRouteMenu;

// Cells of an item's strip (4, 5 or 3; 0 for another item).
int32_t fe_RTMCellCount(int32_t item);
// The language string of a cell's label; the Start/Stop cell follows the
// track status (2 and 4 recording: "Stop"); 0 for the colour cell.
int32_t fe_RTMCellLabel(int32_t item, int32_t cell, uint32_t trackStatus);
// A cell drawn: current (reverse video, black frame), focused (reverse
// video, red frame) or neither (white frame).
QMX_Status fe_UpdateRTMMenu(int32_t item, int32_t cell, int32_t current, int32_t focused);
// "Start" or "Stop" in track cell 2.
QMX_Status fe_SetTrackLabel(FrontEndDB *ctx);
// 1 when the current cell is the strip's Save All cell.
int32_t fe_CheckForRTMStoreOption(void);
// The recall cell drawn focused for the card recall dialog (13 routes,
// 15 tracks, 17 marks).
QMX_Status fe_UpdateRecall(FrontEndDB *ctx, int32_t dialog);
// The keys back on track cell 3 (from the palette).
QMX_Status fe_SetFocusOnTrkColor(FrontEndDB *ctx);
QMX_Status fe_DoSelectEffect(void);
// The colour cell's box in the default track colour.
QMX_Status mm_ColorBox(FrontEndDB *ctx);
// The strip's cell windows' geometry, for the palette under the colour cell.
void fe_RTMCellBox(int32_t item, int32_t cell, int32_t *x, int32_t *y, int32_t *w, int32_t *h);
