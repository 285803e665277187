// The wind arrow with its barbs and the lay line of the other tack, drawn
// around the own ship on the sailing page in XOR mode (a second drawing
// erases). The wind intake keeps the true wind here; the ship code places
// and removes the items with the ship.
//
//   WindValues w = {speed, direction, angle, 0};
//   fe_AddWindData(&WindItems, &w);                  // w.changed: 1 new
//   fe_PlaceWindItems(&WindItems, &ChartLayoutWin, course, ship);
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

struct WindValues {
  double speed, direction, angle;  // true wind: speed, direction (deg), angle to the boat (signed deg)
  int32_t changed;
};

struct WindSegment {
  int32_t x, y, dx, dy;
};

struct WindItemsRecord {
  WindValues wind;   // values and their changed flag (1 once any wind came)
  double course;     // at the last placing
  int32_t layAngle;  // degrees 0-359
  int32_t shipX, shipY;
  ArrowRecord arrow;  // head 21, 14, style 0
  WindSegment barbs[4];
  ArrowRecord drawnArrow;  // as last drawn
  WindSegment drawnBarbs[4];
  int32_t windState;       // 2 nothing drawn, 3 drawn
  uint16_t windColour[2];  // drawn in their XOR
  WindSegment lay;
  WindSegment drawnLay;
  int32_t layState;  // 2 nothing drawn, 3 drawn
  int32_t layShown;  // 1 when the lay line belongs on the picture
  uint16_t layColour[2];
};
extern WindItemsRecord WindItems;

void fe_InitWindData(WindItemsRecord *record);
QMX_Status fe_InitWindData(FrontEndDB *ctx);
// Takes new values unless all three equal the stored ones (values->changed
// is set to 1 when taken, else 0).
void fe_AddWindData(WindItemsRecord *record, WindValues *values);
QMX_Status fe_PlaceWindItems(WindItemsRecord *record, ToolkitWindow *window, double course, int32_t shipX,
                             int32_t shipY);
QMX_Status fe_RemoveWindItems(WindItemsRecord *record, ToolkitWindow *window);
QMX_Status fe_SUB_DrawCancelWindVector(ToolkitWindow *window, int32_t mode, WindItemsRecord *record);
QMX_Status fe_SUB_DrawCancelLayLineVector(ToolkitWindow *window, int32_t mode, WindItemsRecord *record);
QMX_Status fe_SUB_DrawTripleLineSegment(ToolkitWindow *window, const WindSegment *segment);
// The two neighbours of a segment one pixel apart, as start and end points:
// (a0, a1) and (b0, b1).
void fe_SUB_GetTripleSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PointRecord *a0, PointRecord *a1,
                             PointRecord *b0, PointRecord *b1);
