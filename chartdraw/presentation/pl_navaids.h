// Buoy and beacon symbols: the icon of one member of a navaid group (buoy,
// beacon, topmark, daymark, fog signal, light float, light vessel, radar and
// radio aids) from its class, colours and shape attributes, the chart
// presentation (1 US, 2 international), the large-symbol mode (2) and the
// view range (near: at most 2.0).
//
//   uint8_t r[4];
//   pl_ProcessNavaidBitmaps(r, map, 14, &entry, pivot, 2, 1);  // a lateral buoy
//   // r = {set, index, 1, 1}; index 255: no icon
#pragma once

#include <cstdint>

#include "chart/maps/ctk2r_context.h"

struct PointSymbol;

enum : int32_t { PL_NAVAID_COLOURS = 15, PL_GROUP_MEMBERS = 30, PL_ABSENT = 255 };

// The attributes of one navaid member (88 bytes); absent values are 255.
struct NavaidEntry {
  int32_t colour[PL_NAVAID_COLOURS];  // COLOUR list, 255 = empty
  int32_t catras, topshp, marsys, boyshp, bcnshp, catcam;
  int32_t colourCount;  // 0 = no colours
};
static_assert(sizeof(NavaidEntry) == 88, "navaid entry");

// Object classes of the navaid layer.
enum : uint8_t {
  PL_BCNCAR = 5,
  PL_BCNISD = 6,
  PL_BCNLAT = 7,
  PL_BCNSAW = 8,
  PL_BCNSPP = 9,
  PL_BOYCAR = 11,
  PL_BOYINB = 12,
  PL_BOYISD = 13,
  PL_BOYLAT = 14,
  PL_BOYSAW = 15,
  PL_BOYSPP = 16,
  PL_DAYMAR = 40,
  PL_FOGSIG = 56,
  PL_LIGHTS = 71,
  PL_LITFLT = 72,
  PL_LITVES = 73,
  PL_RADLNE = 109,
  PL_RADRFL = 110,
  PL_RADSTA = 112,
  PL_RDOSTA = 118,
  PL_RETRFL = 121,
  PL_RTPBCN = 124,
  PL_TOPMAR = 143,
};

// The navaid rule: result = {set, index, 1, 1}, and the icon's pivot (left
// alone without an icon); {255, 255, 1, 1} when the view range cannot be
// read or the presentation is neither 1 nor 2.
void pl_ProcessNavaidBitmaps(uint8_t result[4], MapContext *map, uint8_t objectClass, const NavaidEntry *entry,
                             int32_t pivot[2], int32_t presentation, int32_t sizeMode);
// Runs the rule and copies set, index and zooms into the symbol (the label
// is not touched). Success.
QMX_Status pl_DrawNavaidGroup(MapContext *map, PointSymbol *symbol, int32_t pivot[2], uint8_t objectClass,
                              const NavaidEntry *entry, char *label, int32_t presentation, int32_t sizeMode);
