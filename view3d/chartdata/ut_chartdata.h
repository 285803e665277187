// Chart data for the 3D view: navaid icons rendered into small 16-bit
// pictures (the sign billboards' textures) and the list of terrain datasets
// on the card.
//
//   ut_DrawNavaid(57, 3, 0xBDD7, picture, 2048, &w, &h);
//   char names[31][32]; char *slots[31] = {...}; uint8_t n;
//   ut_Available3DDatasets(slots, &n, 31);
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"

// Fills `capacity` pixels with `background`, then draws icon `index` of
// symbol table 53, 57, 60, 64 or 65 upright into a *width x *height picture
// at the start of the buffer (rows top to bottom, *width pixels each), the
// icon's transparent colour leaving the background. An unknown table or
// icon gives 0 x 0; a buffer too small for the icon narrows the picture to
// capacity / height columns (a warning is reported), never writing beyond
// it.
void ut_DrawNavaid(int32_t table, int32_t index, uint16_t background, uint16_t *pixels, int32_t capacity,
                   int32_t *width, int32_t *height);

// The 8.3 base names of the ".dds" datasets in the card's chart folder, one
// a slot of 32 characters, at most `maximum` of them (and never more than
// 64); a base name longer than 8 characters ends the scan. 0 names without
// a present, ready card.
void ut_Available3DDatasets(char *names[], uint8_t *count, int32_t maximum);

// ---- Chart objects for the signs ---------------------------------------------------

enum : int32_t { UT_CLASS_NAME = 16, UT_CLASS_NAVAID = 88, UT_SEARCH_OBJECTS = 1000, UT_NAME_BYTES = 80 };

// One chart object found for the 3D view.
struct Object3dRecord {
  uint8_t cls;   // UT_CLASS_NAVAID or UT_CLASS_NAME
  int32_t x, y;  // position as the chart search reports it
  // Navaids: the icon (as ut_DrawNavaid takes it) and its anchor in pixels.
  int32_t symbolTable, symbolIndex, anchorX, anchorY;
  // Names: the text, then the pixel offsets and the second and fifth
  // fields of the name's display control.
  char name[UT_NAME_BYTES];
  int32_t nameDx, nameDy, nameField2, nameField5;
};

// The navaids and named objects of the chart inside the 4-corner polygon:
// at most min(*count, 1000) records, *count := the records kept. With
// *continueFlag 1 the last search goes on where it stopped; on return it
// is 1 when more objects remain. No chart over the polygon, or a failing
// read, gives none; fatal chart statuses go to the error screen.
void ut_RetrieveData_3d(const MeterPos polygon[4], Object3dRecord *records, int32_t *count, int32_t *continueFlag);

// The chart colours of the safety-contour colouring.
struct ChartColors3d {
  int16_t landFlag;  // -1 in display modes 1 and 3, else 0
  uint16_t cyan, lightCyan, green, brown;
};
void ut_GetChartColors(ChartColors3d *colours);
