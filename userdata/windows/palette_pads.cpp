// The colour pads of the palette.
#include "userdata/windows/palette_pads.h"

#include "frontend/settings/fe_colours.h"

// Finds a colour's pad by searching the 16-colour table through this index list, and steps between
// pads, wrapping round or leaving the palette at its ends.
const uint8_t PaletteConfig[PALETTE_PADS] = {9, 1, 10, 4, 11, 5, 12, 8, 13, 7};

int32_t fd_GetColorpadId(uint16_t rgb)
{
  for (int32_t pad = 0; pad < PALETTE_PADS; ++pad)
    if (Col_16[PaletteConfig[pad]] == rgb) return pad;
  return PALETTE_NOT_FOUND;
}

uint16_t mm_NewPaletteColor(uint16_t rgb, int32_t step)
{
  const int32_t pad = fd_GetColorpadId(rgb);
  if (pad == PALETTE_NOT_FOUND) return rgb;
  // The remainder keeps the sign of the sum: pad 0 with step -1 gives -1, which becomes 9.
  int32_t next = (pad + step) % PALETTE_PADS;
  if (next < 0) next += PALETTE_PADS;
  return Col_16[PaletteConfig[next]];
}

int32_t fd_PaletteHorizontalStep(int32_t pad, int32_t move)
{
  // PALETTE_NOT_FOUND (-1) is accepted too: left goes to pad 9, right to pad 0.
  if (move == 3) return pad <= 0 ? PALETTE_PADS - 1 : pad - 1;
  if (move == 4) return (pad + 1) % PALETTE_PADS;
  return pad;
}

int32_t fd_PaletteVerticalStep(int32_t pad, int32_t move)
{
  if (move == 1) return pad <= 0 ? PALETTE_NOT_FOUND : pad - 1;
  if (move == 2) return pad >= PALETTE_PADS - 1 ? PALETTE_NOT_FOUND : pad + 1;
  return pad;
}
