// The presentation settings block: built by the drawing task from each
// drawing request and read by every presentation call.
#pragma once

#include <cstdint>

#include "gui/graphics/gr_polyfill.h"
#include "gui/graphics/gr_screen.h"

enum { PLT_USER_GROUPS = 25 };

struct PltConstDB {
  int32_t depthUnit;          // display depth unit: 1 metres, 2 feet, 3 fathoms
  uint8_t depthContour;       // depth-contour value chosen by the user
  uint8_t safetyContour;      // in display units; 0 none
  RotContext *rotation;       // the chart area's rotation context
  PolyFillContext *polyFill;  // the chart area's polygon-fill context
  int32_t lightSectors;
  int32_t largeSymbols;  // 2 on
  int32_t presentation;
  int32_t unused;
  int32_t displayMode;  // 2 the dark scheme
  int32_t chartDetail;  // 1 basic, 2 full, 3 user
  int32_t userGroups[PLT_USER_GROUPS];
  int32_t photoMode;        // 1 off, 2 photos over land, 3 photos everywhere
  int32_t photoDrawn;       // 1 when a photo lies under the chart being drawn
  int32_t dynamicContours;  // 0 none, 1-5
};
