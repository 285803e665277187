// The chart icon sets: their registration and lookups.
#include "chartdraw/presentation/pl_icons.h"

#include <algorithm>

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_core.h"
#include "gui/toolkit/wtk_lang.h"

// Describes the chart's icon sets in one constant table and serves it two ways: registration hands
// the bitmaps and their 4-bit colours to the toolkit, and the lookups find a set by slot to give
// an icon's anchor or the extent of its visible pixels. The lookups read the linked tables
// directly and need no registration first. Of the active table pointers, only Pivot_Table_Point
// influences a lookup here.
const PlPivot *Pivot_Table_Point = Pivot_Table_Point_PLTK;
const PlPivot *OE_Pivot_Table_Point = OE_Pivot_Table_Point_CO;
const uint8_t *OE_Icon_Table_Point = OE_Icon_Table_Point_CO;
const PlPivot *OE_Pivot_Table_Navaids = OE_Pivot_Table_Navaids_CO;
const uint8_t *OE_Icon_Table_Navaids = OE_Icon_Table_Navaids_CO;
const PlPivot *OE_Pivot_Table_TrackRoute = OE_Pivot_Table_TrackRoute_CO;
const uint8_t *OE_Icon_Table_TrackRoute = OE_Icon_Table_TrackRoute_CO;

namespace {

// Rounds a row of 4-bit pixels up to whole 32-bit words: 29 pixels are 116 bits, so 4 words or 16
// bytes.
int32_t RowBytes(int32_t width) { return (width * 4 + 31) / 32 * 4; }

// Derives the byte sizes from width and height so that they agree: a 29 x 33 icon takes 16 * 33 =
// 528 bytes.
PlIconSet Set(uint8_t slot, const uint8_t *table, const PlPivot *pivots, int32_t w, int32_t h, int32_t count)
{
  return {slot, table, pivots, w, h, count, RowBytes(w) * h, RowBytes(w)};
}

// Size and count must match the bitmap and pivot tables, because the index checks and byte offsets
// below rest on them. Slot 54 has no set.
const PlIconSet kSets[] = {
    Set(PL_SET_POINT_LARGE, OE_Icon_Table_Point_CO, OE_Pivot_Table_Point_CO, 58, 62, 54),
    Set(PL_SET_LIGHTS_LARGE, OE_Icon_Table_Lights, OE_Pivot_Table_Lights, 36, 34, 14),
    Set(PL_SET_NAVAIDS_LARGE, OE_Icon_Table_Navaids_CO, OE_Pivot_Table_Navaids_CO, 54, 54, 179),
    Set(PL_SET_NAVAIDS, Icon_Table_Navaids, Pivot_Table_Navaids, 32, 28, 179),
    Set(PL_SET_POINT, Icon_Table_Point, Pivot_Table_Point_PLTK, 29, 33, 54),
    Set(PL_SET_SMALL_WRO, Icon_Table_SmallWRO, Pivot_Table_SmallWRO, 14, 12, 12),
    Set(PL_SET_LIGHTS, Icon_Table_Lights, Pivot_Table_Lights, 18, 18, 14),
    Set(PL_SET_WRO, Icon_Table_WRO, Pivot_Table_WRO, 28, 21, 13),
    Set(PL_SET_TRACK, Icon_Table_TrackRoute, Pivot_Table_TrackRoute, 30, 29, 26),
    Set(PL_SET_SMALL_NAVAIDS, Icon_Table_SMNavaids, Pivot_Table_SMNavaids, 24, 15, 156),
    Set(PL_SET_WRO_LARGE, OE_Icon_Table_WRO, OE_Pivot_Table_WRO, 44, 36, 13),
    Set(PL_SET_TRACK_LARGE, OE_Icon_Table_TrackRoute_CO, OE_Pivot_Table_TrackRoute_CO, 52, 52, 26),
    Set(PL_SET_NEW_LIGHTS_LARGE, OE_Icon_Table_New_Lights, OE_Pivot_Table_New_Lights, 36, 59, 6),
    Set(PL_SET_SMALL_LIGHTS, Icon_Table_Small_Lights, Pivot_Table_Small_Lights, 21, 33, 12),
    Set(PL_SET_NEW_LIGHTS, Icon_Table_New_Lights, Pivot_Table_New_Lights, 22, 37, 6),
    Set(PL_SET_PANORAMIC, Icon_Table_Panoromic, Pivot_Table_Panoromic, 23, 23, 16),
    Set(PL_SET_PANORAMIC_LARGE, OE_Icon_Table_Panoromic, OE_Pivot_Table_Panoromic, 46, 46, 16),
    Set(PL_SET_KRMII, Icon_Table_KRMII, Pivot_Table_KRMII, 20, 20, 29),
    Set(PL_SET_KRMII_LARGE, OE_Icon_Table_KRMII, OE_Pivot_Table_KRMII, 34, 34, 29),
};

}  // namespace

// The result points into the constant table, so it stays valid and must not be freed.
const PlIconSet *pl_GetIconSet(uint8_t slot)
{
  for (const PlIconSet &s : kSets)
    if (s.slot == slot) return &s;
  return nullptr;
}

void pl_GetIconPivot(uint8_t slot, int32_t index, int32_t *x, int32_t *y)
{
  const PlIconSet *s = pl_GetIconSet(slot);
  const PlPivot *pivots = s ? s->pivots : nullptr;
  // The point set follows the active pointer, so changing Pivot_Table_Point takes effect at once;
  // other sets keep the pivots listed in kSets.
  if (slot == PL_SET_POINT) pivots = Pivot_Table_Point;
  // The null test must come first: for an unknown slot pivots is null, and s may not be
  // dereferenced.
  if (pivots == nullptr || index < 0 || index >= s->count) {
    *x = *y = 0;
    return;
  }
  *x = pivots[index][0];
  *y = pivots[index][1];
}

// The four outputs are written only when ink is found; on false they keep the caller's values.
bool pl_GetIconInk(uint8_t slot, int32_t index, int32_t *x0, int32_t *y0, int32_t *x1, int32_t *y1)
{
  const PlIconSet *s = pl_GetIconSet(slot);
  if (s == nullptr || index < 0 || index >= s->count) return false;
  // Icons lie one after another: icon 2 of a set with 528 bytes per icon starts at byte 1056.
  const uint8_t *icon = s->table + index * s->bytesPerIcon;
  bool ink = false;
  for (int32_t j = 0; j < s->height; ++j) {
    const uint8_t *row = icon + j * s->bytesPerRow;
    // Stops at the icon's width, so the padding at the end of a row is not taken for ink.
    for (int32_t i = 0; i < s->width; ++i) {
      // Two pixels a byte, the left one in the high nibble; 0 is transparent.
      if (((row[i >> 1] >> ((i & 1) ? 0 : 4)) & 0x0F) == 0) continue;
      // The first inked pixel sets both corners, since the outputs hold nothing usable before it.
      if (!ink) {
        *x0 = *x1 = i;
        *y0 = *y1 = j;
        ink = true;
      }
      *x0 = std::min(*x0, i);
      *x1 = std::max(*x1, i);
      *y0 = std::min(*y0, j);
      *y1 = std::max(*y1, j);
    }
  }
  return ink;
}

QMX_Status pl_RegisterIconTables(void)
{
  Pivot_Table_Point = Pivot_Table_Point_PLTK;
  OE_Pivot_Table_TrackRoute = OE_Pivot_Table_TrackRoute_CO;
  OE_Icon_Table_TrackRoute = OE_Icon_Table_TrackRoute_CO;
  OE_Pivot_Table_Navaids = OE_Pivot_Table_Navaids_CO;
  OE_Icon_Table_Navaids = OE_Icon_Table_Navaids_CO;
  OE_Pivot_Table_Point = OE_Pivot_Table_Point_CO;
  OE_Icon_Table_Point = OE_Icon_Table_Point_CO;
  for (const PlIconSet &s : kSets) {
    AddBitmapRecord r = {s.slot, s.table, s.width, s.height, s.bytesPerIcon, s.bytesPerRow};
    const QMX_Status status = wtk_ProcessEvent(nullptr, ToolkitEvent::AddGBitmapTable, &r, nullptr, nullptr);
    // A fatal status ends the registration at once: sets already added stay, while the depths and
    // colours below are not set.
    if (status < QMX_WARNING_FLOOR) return status;
  }
  // Runs over the whole slot range, including slot 54.
  for (int32_t slot = PL_SET_POINT_LARGE; slot <= PL_SET_KRMII_LARGE; ++slot) gr_SetBmpColorDepth(slot, 4);
  pl_SetIconScheme(1);
  return QMX_SUCCESS;
}

void pl_SetIconScheme(int32_t displayMode)
{
  uint32_t palette[16];
  // Works on a copy widened to 32 bits, so pl_IconPalette stays unchanged and a later call with
  // another mode brings the normal colours back.
  for (int i = 0; i < 16; ++i) palette[i] = pl_IconPalette[i];
  if (displayMode == 2) {
    palette[1] = 0xFFFF;  // black ink
    palette[8] = 0xC618;  // dark grey
  }
  gf_SetBmpCorresponceTable(palette, 16);
}
