// The page selection window of the menu bar's "Win" item (dialog 166): its
// window, the highlighted cell, the cell drawing of a highlight-rectangle
// descriptor, and opening, moving, selecting and leaving. The menus reach
// it through the front end's requests (FE_REQ_SELECTION_OPEN, ...).
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"
#include "gui/gui.h"

// The highlighted list index (-1 none), its row and column, the item count
// and the columns per row.
struct FeSelectionHighlight {
  int32_t index;
  int32_t row, column;
  int32_t count;
  int32_t columns;
};
extern FeSelectionHighlight SelectionHiLightNdx;

// A grid cell: window and draw area, bitmap margin, cell and highlight
// colours, border width, cell size and the context drawn through.
struct GenericRect {
  ToolkitWindow *window;
  int32_t area;
  int32_t margin;
  uint16_t cellColour, highlightColour;
  int32_t border;
  int32_t width, height;
  GrContext *gc;
};
extern GenericRect SelectionRect;

// A page label under its icon: the characters shown and the font (the
// label font, the smaller one where it would run into its neighbour's).
int32_t fe_SelectionLabelLayout(const char *text, int32_t *font);
extern ToolkitWindow SelectionWinWD;

// Cell drawing at x, y (lower left corner) of the descriptor's draw area;
// the icon variants draw page icon `icon`, greyed when `grey` is 1.
QMX_Status fe_GenericRect_DrawWithHighLight(const GenericRect *r, int32_t x, int32_t y);
QMX_Status fe_GenericRect_DrawWithoutHighLight(const GenericRect *r, int32_t x, int32_t y);
QMX_Status fe_GenericRect_DrawBmp(const GenericRect *r, int32_t x, int32_t y, int32_t icon, int32_t grey);
QMX_Status fe_GenericRect_DrawBMPWithHighLight(const GenericRect *r, int32_t x, int32_t y, int32_t icon, int32_t grey);
QMX_Status fe_GenericRect_DrawBMPWithoutHighLight(const GenericRect *r, int32_t x, int32_t y, int32_t icon,
                                                  int32_t grey);

// Creates the window (once, at start; the opening creates it when needed).
QMX_Status fe_CreateSelectionWin(void);
// Cell `index` of the list, with or without the highlight.
QMX_Status fe_SUB_DrawSelectionCell(int32_t index, int32_t highlight);
// One move of the highlight over the current list (1 up, 2 down, 3 left,
// 4 right); 1 when it leaves the grid for the menu bar, else 0.
int32_t fe_SUB_SelectionMove(int32_t move, int32_t *row, int32_t *col);
// Rebuilds the open selection window after a status change.
QMX_Status fe_OpenSelectWinInTransition(FrontEndDB *ctx);

QMX_Status fe_OpenSelectionWin(FrontEndDB *ctx);
QMX_Status fe_CloseSelectionWin(FrontEndDB *ctx);
// The focus from the bar into the selection window.
QMX_Status fe_ActivateSelectionWin(FrontEndDB *ctx, int32_t mode);
QMX_Status fe_ProcessSelectionWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_ProcessSelectionWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_ProcessSelectionWinMoveOptEvent(FrontEndDB *ctx);
