// The ten colour pads of the palette, in which tracks and markers are
// coloured: red, dark red, green, dark blue, yellow, purple, blue, grey,
// magenta, light grey.
//
//   if (fd_GetColorpadId(rgb) == PALETTE_NOT_FOUND) rgb = fe_GetColorvalue(13);
#pragma once

#include <cstdint>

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
