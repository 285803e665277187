// Navaid icons of the chart's icon tables as 16-bit pictures.
#include "chartdraw/presentation/pl_icons.h"
#include "kernel/tasks/qmx.h"
#include "view3d/chartdata/ut_chartdata.h"

namespace {

constexpr uint16_t kTransparent = 0xDEDB;

struct IconTable {
  int32_t table;
  const uint8_t *bits;
  int32_t last;  // last icon index
  int32_t width, height, rowBytes;
};

// Rows padded to 32 bits.
constexpr IconTable kTables[] = {
    {53, Icon_Table_Navaids, 178, 32, 28, 16},   {57, Icon_Table_Lights, 13, 18, 18, 12},
    {60, Icon_Table_SMNavaids, 155, 24, 15, 12}, {64, Icon_Table_Small_Lights, 11, 21, 33, 12},
    {65, Icon_Table_New_Lights, 5, 22, 37, 12},
};

}  // namespace

void ut_DrawNavaid(int32_t table, int32_t index, uint16_t background, uint16_t *pixels, int32_t capacity,
                   int32_t *width, int32_t *height)
{
  for (int32_t i = 0; i < capacity; ++i) pixels[i] = background;
  *width = *height = 0;
  const IconTable *t = nullptr;
  for (const IconTable &k : kTables)
    if (k.table == table) t = &k;
  if (t == nullptr || index < 0 || index > t->last) return;
  int32_t w = t->width;
  const int32_t h = t->height;
  if (capacity < w * h) {
    w = capacity > 0 ? capacity / h : 0;
    ut_PrintError(0, 1, 0xC1, "ut_DrawNavaid: picture buffer smaller than the icon");
  }
  *width = w;
  *height = h;
  const uint8_t *icon = t->bits + static_cast<size_t>(index) * t->rowBytes * h;
  // Stored rows run bottom up: the picture's row 0 is the last stored row.
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t *row = icon + static_cast<size_t>(h - 1 - y) * t->rowBytes;
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t nibble = x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
      // The palette the icon tables are drawn with on the chart.
      const uint16_t colour = pl_IconPalette[nibble];
      if (colour != kTransparent) pixels[y * w + x] = colour;
    }
  }
}
