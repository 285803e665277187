// Progress of the picture being drawn, one record per fast-zoom slot, kept
// between the steps of a drawing so that an interrupted picture can be
// continued.
#pragma once

#include <cstdint>

struct DrchProgress {
  int32_t drawChartID;       // chart level being drawn, 0-2 (-1 the base map under a card chart)
  int32_t drawType;          // 0 a layer step next, 1 a photo or contour step next
  uint8_t gucLayerType;      // primitive type recorded by the layer steps
  int32_t gDrgAreaFound;     // 1 when an area layer held dredged areas
  int32_t apFirstSearch;     // 1 until the first photo search of the picture
  int32_t gPhotoDrawn;       // 1 once a photo lies under the picture
  int32_t bFirstRedrawDone;  // 1 once an intermediate picture was shown
  int32_t photoCount;        // photos left in the slot's photo list
};

extern DrchProgress drchProgress[1];

// apFirstSearch 1, everything else 0.
void drch_ResetProgress(int32_t slot);
