// The ten colour pads of the palette, in which tracks and markers are
// coloured: red, dark red, green, dark blue, yellow, purple, blue, grey,
// magenta, light grey.
//
//   if (fd_GetColorpadId(rgb) == PALETTE_NOT_FOUND) rgb = fe_GetColorvalue(13);
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

constexpr int32_t PALETTE_PADS = 10;
constexpr int32_t PALETTE_NOT_FOUND = -1;

// Colour index (16-colour table) of each pad, in pad order.
extern const uint8_t PaletteConfig[PALETTE_PADS];

// The pad (0-9) whose colour is rgb, or PALETTE_NOT_FOUND.
int32_t fd_GetColorpadId(uint16_t rgb);
// The colour of the pad `step` places after (step > 0) or before (step < 0)
// the pad of rgb, cyclic over the ten pads; rgb itself when it is no pad's
// colour.
uint16_t mm_NewPaletteColor(uint16_t rgb, int32_t step);

// The pad framed after a cursor key: on the horizontal palette left and
// right wrap over the ten pads (3 left, 4 right; other keys keep the pad);
// on the vertical palette up and down move one pad (1 up, 2 down) and
// leave it (PALETTE_NOT_FOUND) above pad 0 and below pad 9.
int32_t fd_PaletteHorizontalStep(int32_t pad, int32_t move);
int32_t fd_PaletteVerticalStep(int32_t pad, int32_t move);

// ---- The palette menu (dialog 24) --------------------------------------------------
struct FrontEndDB;
// The keys go to the vertical palette of the track menu's colour cell
// (dialog 24, previous 82), the pad of the edit colour framed.
QMX_Status fd_SetFocustoTrackColorWin(FrontEndDB *ctx);
// The pad framed in the open palette (-1 none), for tests.
int32_t fd_PaletteFramedPad(void);
