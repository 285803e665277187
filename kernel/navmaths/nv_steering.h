// Navigation maths: steering values against a route leg and the components
// of the speed over ground.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"

// Steering against the leg start -> end for the ship, all in Mercator
// metres; scale is the leg's distance correction (KlatTable at its middle
// latitude). Outputs in nautical miles: the cross-track error (negative
// when the ship lies right of the leg), the distance from the ship's foot
// point on the leg to its end, and passed = 1 when the foot point lies
// beyond the end. Each output is written only when given (non-null).
// 0x2001 / 0x2002 for a point out of range, 0x2008 for a leg of no length.
QMX_Status nv_CalcSteeringData(int32_t startX, int32_t startY, int32_t endX, int32_t endY, int32_t shipX, int32_t shipY,
                               double scale, double *crossTrack, double *toGo, int32_t *passed);

// component1 = sog x cos(cog - direction2), component2 = sog x cos(cog -
// direction1), each written only when given. An angle at or beyond +-360:
// 0x2005; sog < 0: 0x2009; sog about 0: both 0 and 0x10002001.
QMX_Status nv_GetComponentsOfSOG(double direction1, double direction2, double cog, double sog, double *component1,
                                 double *component2);
