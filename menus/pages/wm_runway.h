// The runway page (data page 26): the leg to the target waypoint as a road
// in perspective with the target's marker at its distance, the own ship
// shifted by the cross-track error and a red line in the direction to
// steer; beside it distance, time to go, bearing, course, cross-track error
// and limit, and the steering correction. The road moves while the ship
// makes at least one knot. Without a target the "No Target" warning is
// raised once and "NO TARGET WAYPOINT" is shown.
//
//   wm_OpenRunway(ctx);     // page opened
//   wm_UpdateRunway(ctx);   // on new navigation data
//   wm_CloseRunway(ctx);
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

QMX_Status wm_OpenRunway(FrontEndDB *frontEnd);
QMX_Status wm_UpdateRunway(FrontEndDB *frontEnd);
QMX_Status wm_CloseRunway(FrontEndDB *frontEnd);
// The cross-track limit (NM) written into the page's limit field, in the
// current distance unit (the cross-track alarm does it).
QMX_Status wm_RunwayShowXtdLimit(FrontEndDB *frontEnd, double limit);
void wm_RunwayWndSetAlarmFlag(int32_t flag);

QMX_Status wm_InitRunway(FrontEndDB *frontEnd);
QMX_Status wm_RunwayBMPUpdate(FrontEndDB *frontEnd);
QMX_Status wm_DrawallIcons(FrontEndDB *frontEnd);

struct RunwayLine {
  int32_t x1, y1, x2, y2;
};
struct RunwayPoint {
  int32_t x, y;
};
// The crossing of two unbounded lines: 1 and the point, or 0 (parallel)
// with the point left as it was.
int32_t wm_FindIntersectionPoint(const RunwayLine *a, const RunwayLine *b, RunwayPoint *point);

// Where the road's pictures go: the ship's x for a cross-track error and
// limit (NM; limit 0 none) and a ship `width` pixels wide; the marker's y
// for a range in the distance unit (1/2 NM, 3 statute miles, 4 km).
int32_t wm_RunwayShipX(double xte, double limit, int32_t width);
int32_t wm_RunwayMarkerY(double rangeNm, uint32_t distanceUnit);
// The three parallel lines of the direction to steer from the ship at x,
// for q = bearing to the target minus the leg's bearing (degrees).
void wm_RunwayDirectionLines(int32_t x, double q, DrawLineRecord out[3]);
// The steering correction as shown (0-180) and the arrow picture (3 for
// corrections above 180, else 4).
double wm_RunwaySteering(double correction, int32_t *arrow);

// State for the tests: the road frame (0-5) and the every-second toggle,
// the warning flag.
int32_t wm_RunwayFrame(void);
int32_t wm_RunwayAlarmShown(void);

// The page's window (for the picture tests).
ToolkitWindow *wm_RunwayWindow(void);
