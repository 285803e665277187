// The chart icon sets: 4-bit bitmaps (rows bottom first, padded to 32 bits,
// the left pixel in the high nibble, colours through pl_IconPalette, index 0
// the transparent 0xDEDB) and their pivot tables, one (x, y) anchor per
// icon in pixels from the icon's lower-left corner. The tables are generated
// by chartdraw/presentation/icons/make_icons.py from chartdraw/presentation/icons/designs.py.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

extern const uint16_t pl_IconPalette[16];

// Icon sets by their bitmap slot.
enum : uint8_t {
  PL_SET_POINT_LARGE = 50,
  PL_SET_LIGHTS_LARGE = 51,
  PL_SET_NAVAIDS_LARGE = 52,
  PL_SET_NAVAIDS = 53,
  PL_SET_POINT = 55,
  PL_SET_SMALL_WRO = 56,
  PL_SET_LIGHTS = 57,
  PL_SET_WRO = 58,
  PL_SET_TRACK = 59,
  PL_SET_SMALL_NAVAIDS = 60,
  PL_SET_WRO_LARGE = 61,
  PL_SET_TRACK_LARGE = 62,
  PL_SET_NEW_LIGHTS_LARGE = 63,
  PL_SET_SMALL_LIGHTS = 64,
  PL_SET_NEW_LIGHTS = 65,
  PL_SET_PANORAMIC = 66,
  PL_SET_PANORAMIC_LARGE = 67,
  PL_SET_KRMII = 68,
  PL_SET_KRMII_LARGE = 69,
  PL_NO_ICON = 255,
};

typedef int32_t PlPivot[2];

extern const uint8_t Icon_Table_Point[];
extern const uint8_t OE_Icon_Table_Point_CO[];
extern const uint8_t Icon_Table_Navaids[];
extern const uint8_t OE_Icon_Table_Navaids_CO[];
extern const uint8_t Icon_Table_SMNavaids[];
extern const uint8_t Icon_Table_Lights[];
extern const uint8_t OE_Icon_Table_Lights[];
extern const uint8_t Icon_Table_Small_Lights[];
extern const uint8_t Icon_Table_New_Lights[];
extern const uint8_t OE_Icon_Table_New_Lights[];
extern const uint8_t Icon_Table_WRO[];
extern const uint8_t OE_Icon_Table_WRO[];
extern const uint8_t Icon_Table_SmallWRO[];
extern const uint8_t Icon_Table_TrackRoute[];
extern const uint8_t OE_Icon_Table_TrackRoute_CO[];
extern const uint8_t Icon_Table_Panoromic[];
extern const uint8_t OE_Icon_Table_Panoromic[];
extern const uint8_t Icon_Table_KRMII[];
extern const uint8_t OE_Icon_Table_KRMII[];

extern const int32_t Pivot_Table_Point_PLTK[54][2];
extern const int32_t Pivot_Table_Point_ObjInfo[54][2];
extern const int32_t OE_Pivot_Table_Point_CO[54][2];
extern const int32_t Pivot_Table_Navaids[179][2];
extern const int32_t OE_Pivot_Table_Navaids_CO[179][2];
extern const int32_t Pivot_Table_SMNavaids[156][2];
extern const int32_t Pivot_Table_Lights[14][2];
extern const int32_t OE_Pivot_Table_Lights[14][2];
extern const int32_t Pivot_Table_Small_Lights[12][2];
extern const int32_t Pivot_Table_New_Lights[6][2];
extern const int32_t OE_Pivot_Table_New_Lights[6][2];
extern const int32_t Pivot_Table_WRO[13][2];
extern const int32_t OE_Pivot_Table_WRO[13][2];
extern const int32_t Pivot_Table_SmallWRO[12][2];
extern const int32_t Pivot_Table_TrackRoute[26][2];
extern const int32_t OE_Pivot_Table_TrackRoute_CO[26][2];
extern const int32_t Pivot_Table_Panoromic[16][2];
extern const int32_t OE_Pivot_Table_Panoromic[16][2];
extern const int32_t Pivot_Table_KRMII[29][2];
extern const int32_t OE_Pivot_Table_KRMII[29][2];

// The active tables of the point symbols: the point pivots of the chart or
// of the object-information windows, and the large sets.
extern const PlPivot *Pivot_Table_Point;
extern const PlPivot *OE_Pivot_Table_Point;
extern const uint8_t *OE_Icon_Table_Point;
extern const PlPivot *OE_Pivot_Table_Navaids;
extern const uint8_t *OE_Icon_Table_Navaids;
extern const PlPivot *OE_Pivot_Table_TrackRoute;
extern const uint8_t *OE_Icon_Table_TrackRoute;

// One icon set: its slot, table, pivots, icon size, icon count and bytes.
struct PlIconSet {
  uint8_t slot;
  const uint8_t *table;
  const PlPivot *pivots;
  int32_t width, height;
  int32_t count;
  int32_t bytesPerIcon, bytesPerRow;
};
// The set registered in `slot` (50-69), null for another slot.
const PlIconSet *pl_GetIconSet(uint8_t slot);
// The pivot of icon `index` of the set in `slot`, (0, 0) when there is none.
void pl_GetIconPivot(uint8_t slot, int32_t index, int32_t *x, int32_t *y);

// The ink of icon `index` of the set in `slot`: the smallest rectangle that
// holds its non-transparent pixels, in pixels from the icon's lower-left
// corner (x0 <= x1, y0 <= y1, row 0 drawn lowest). False for an unknown icon
// or one without ink.
bool pl_GetIconInk(uint8_t slot, int32_t index, int32_t *x0, int32_t *y0, int32_t *x1, int32_t *y1);

// Points the active tables at the chart's, registers the 19 sets in bitmap
// slots 50-69 (AddGBitmapTable) with 4 bits per pixel and installs the icon
// colours as the 4-bit colour table. The first fatal status, else success.
QMX_Status pl_RegisterIconTables(void);
// The icon colours of a display mode: in the dark scheme (2) black and dark
// grey ink turn white and light grey, so that the icons stay legible.
void pl_SetIconScheme(int32_t displayMode);
