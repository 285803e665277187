// The start-up tables: the language and code string tables, the 16 font
// slots and the bitmap tables registered with the window toolkit.
//
//   Handle_Error(fe_CreateAllTables(language));   // once, at start
//   fe_InstallAllFonts(newLanguage);               // when the language changes
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum { FE_FONT_SLOTS = 16, FE_LANGUAGE_ALT_GLYPHS = 10 };

// Font slots: 0 3x5, 1 6x9, 2 6x11, 3 7x13, 4 9x15, 5 11x18, 6 12x21 (large
// display), 7 18x31, 8 19x25, 9 25x38, 10 36x45; slots 11-15 always hold
// the Latin glyphs of slots 2, 3, 4, 5 and 7.
enum : int32_t {
  FE_FONT_6X11 = 2,
  FE_FONT_7X13 = 3,
  FE_FONT_9X15 = 4,
  FE_FONT_11X18 = 5,
  FE_FONT_LATIN_6X11 = 11,
  FE_FONT_LATIN_7X13 = 12,
  FE_FONT_LATIN_9X15 = 13,
  FE_FONT_LATIN_11X18 = 14,
};

// Registers the 11 language tables, the code table, the fonts of `language`
// and the bitmap tables with their colour depths; the first fatal status
// ends it.
QMX_Status fe_CreateAllTables(uint32_t language);
// Registers the 16 font slots, with the alternative glyphs where language
// 10 has them.
QMX_Status fe_InstallAllFonts(int32_t language);
// The slot that always holds Latin glyphs of the size of `slot` (2, 4 and
// 5); other slots are returned as they are.
int32_t fe_LatinFontOf(int32_t slot);
