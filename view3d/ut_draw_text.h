// Text rendered into a 16-bit picture buffer with the 3D view's fonts, for
// the 3D view's labels and the echogram's overlays.
#pragma once

#include <cstdint>

#include "gui/graphics/gr_context.h"

// The 3D view's four text fonts, index 0..3: font slots 11 to 14 of the
// graphics library (6 x 11, 7 x 13, 9 x 15 and 11 x 18 at start).
enum { UT_TEXT_FONTS = 4, UT_TEXT_FIRST_SLOT = 11 };
const FontDescriptor *ut_ArrayDefinedFont(int32_t index);

// Fills `capacity` pixels with `background`, then renders `text` in
// `colour` upright into a picture of *width x *height pixels at the start
// of the buffer (rows top to bottom, *width pixels each). *width is the
// text length times the glyph width, cut to capacity / height when the
// text would not fit; *height the glyph height. Characters outside the
// font's range are left blank. An unknown font index or a font slot still
// empty gives a 0 x 0 picture.
void ut_DrawText(const char *text, int32_t font, uint16_t colour, uint16_t background, uint16_t *pixels,
                 int32_t capacity, int32_t *width, int32_t *height);
