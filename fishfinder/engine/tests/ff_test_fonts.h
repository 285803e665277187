// The four text fonts of the 3D view registered in their font slots, as
// the front end does at start.
#pragma once

#include "chartdraw/fonts/fnt_fonts.h"
#include "gui/graphics/gr_context.h"

inline void ff_TestFonts()
{
  static FontDescriptor fonts[4];
  static bool done = false;
  if (done) return;
  fnt_INIT_Ostrandis06x11(&fonts[0]);
  fnt_INIT_Ostrandis07x13(&fonts[1]);
  fnt_INIT_Ostrandis09x15(&fonts[2]);
  fnt_INIT_Ostrandis11x18(&fonts[3]);
  for (int i = 0; i < 4; ++i) gr_AddFont(&fonts[i], 11 + i);
  done = true;
}
