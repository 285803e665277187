// Bitmaps: the colour correspondence tables and the bitmap printing.
#include "gui/gr_context.h"

#include <cstring>

uint32_t BmpCorrespandanceTable1bpp[2];
uint32_t BmpCorrespandanceTable2bpp[4];
uint32_t BmpCorrespandanceTable4bpp[16];
uint32_t BmpCorrespandanceTable8bpp[256];

void gf_ResetBmpCorresponceTable(void) {}
