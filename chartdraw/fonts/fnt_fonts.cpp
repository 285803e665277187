// Font descriptors of the bitmap fonts.
#include "chartdraw/fonts/fnt_fonts.h"

// Fills a font descriptor from a glyph table and its measures, returning 1 for a null descriptor
// and 0 otherwise. It stores the glyph pointer without copying the table, which must outlive the
// descriptor.
int32_t fnt_FillDescriptor(FontDescriptor *descriptor, const char *name, const uint32_t *glyphs, int32_t width,
                           int32_t height, int32_t bytesPerGlyph, int32_t bytesPerRow, int32_t firstCode,
                           int32_t lastCode, int32_t descender)
{
  if (!descriptor) return 1;
  size_t i = 0;
  // A longer name is cut; the last byte is left for the terminating zero.
  for (; i < sizeof(descriptor->name) - 1 && name[i]; ++i) descriptor->name[i] = name[i];
  for (; i < sizeof(descriptor->name); ++i) descriptor->name[i] = 0;
  descriptor->glyphs = glyphs;
  descriptor->maxWidth = width;
  descriptor->height = height;
  descriptor->bytesPerGlyph = bytesPerGlyph;
  descriptor->bytesPerRow = bytesPerRow;
  descriptor->firstCode = static_cast<uint8_t>(firstCode);
  descriptor->lastCode = static_cast<uint8_t>(lastCode);
  descriptor->descender = descender;
  return 0;
}
