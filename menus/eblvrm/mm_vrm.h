// The range marker (VRM): a 40-degree arc around the ship at a range set
// with the encoder, centred on a bearing. Range and bearing are both kept:
// the radius in pixels follows the zoom. Drawn in XOR on the chart layout
// window like the bearing line. Front-end task only.
//
//   en_VRM_Start(ctx, en_EBL_GetBod(0));  // on line 0's bearing, range mode
//   en_VRM_Change(ctx, 4);                // the arc grows by 4 pixels
//   en_VRM_AddWpt(ctx);                   // route waypoint at the bearing point
//
// FE_NOTHING_TO_DO answers "there is no marker"; callers test for it.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

struct VrmArc {
  int32_t x, y, radius;
};

struct VrmInfo {
  uint32_t active;             // 0 off, 1 on
  uint32_t editMode;           // 0 range (the encoder sizes), 1 bearing (it turns)
  uint32_t drawn;              // 1 while the arc is on the chart layout
  int32_t centreX, centreY;    // Mercator metres
  int32_t bearingX, bearingY;  // Mercator metres: the point at the range along the bearing
  double bearing;              // degrees
  double drawnBearing;         // the bearing the arc on the layout was drawn with
  double range;                // nautical miles
  VrmArc arcs[3];              // view pixels, radii r, r - 1, r - 2
  uint16_t colour;             // RGB565
};

extern VrmInfo VrmStatus;

// The pixel limit of the marker's centre plus radius and its starting
// radius.
enum : int32_t { VRM_MAX_PIXEL = 534, VRM_START_RADIUS = 120 };

QMX_Status en_VRM_GetStatus(void);
QMX_Status en_VRM_Start(FrontEndDB *ctx, double bearing);
QMX_Status en_VRM_Change(FrontEndDB *ctx, int32_t steps);
QMX_Status en_VRM_Update(FrontEndDB *ctx);
QMX_Status en_VRM_Clear(FrontEndDB *ctx);
QMX_Status en_VRM_AddWpt(FrontEndDB *ctx);
QMX_Status en_VRM_AddMrk(FrontEndDB *ctx);
QMX_Status en_VRM_Enable(FrontEndDB *ctx);
QMX_Status en_VRM_Disable(FrontEndDB *ctx);
QMX_Status en_VRM_Refresh(FrontEndDB *ctx, int32_t change);

// Geometry and drawing.
QMX_Status en_VRM_SetData(VrmInfo *record, int32_t x, int32_t y, int32_t radius, double bearing);
QMX_Status en_VRM_SetPolar(VrmInfo *record, double bearing);
QMX_Status en_VRM_SetCircle(VrmInfo *record, int32_t x, int32_t y, int32_t radius);
QMX_Status en_VRM_Place(FrontEndDB *ctx, int32_t allowed);
QMX_Status en_VRM_Cancel(FrontEndDB *ctx, int32_t allowed);
QMX_Status en_VRM_DrawArc(FrontEndDB *ctx);

// Back to the state at power-on (no marker).
void en_VRM_Reset(void);
