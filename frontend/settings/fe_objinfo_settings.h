// The settings the object information reads through the front end.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"

// The presentation settings of the object legends.
struct PLTKLayerInfo {
  int32_t photoMode;      // 1 no photos, 2 photos over land, 3 photos everywhere
  uint8_t depthContour;   // display depth units
  uint8_t safetyContour;  // display depth units, 0 none
  int32_t depthUnit;      // 1 metres, 2 feet, 3 fathoms
  int32_t displayMode;    // 2 the dark scheme
};

// Fills the info from the settings record. Success.
QMX_Status fe_xp_FillPLTKLayerInfo(PLTKLayerInfo *info);

// Which information box has the keys: 0 none, 1 the object list, 2 the
// details.
extern int32_t WhichTBox;
