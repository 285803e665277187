// Navigation maths: apparent wind from true wind and back.
//
// Wind angles are relative to the bow, positive to starboard, in degrees;
// directions are degrees in [0, 360); speeds in any one unit.
#pragma once

#include "kernel/navmaths/nv_position.h"

// Apparent wind from the true wind and the boat's motion. The true angle is
// cut to whole degrees; the apparent angle is whole degrees in (-180, 180].
// Always 0x80000000.
QMX_Status nv_CalcAppWind(double trueAngle, double trueSpeed, double heading, double boatSpeed, double *appSpeed,
                          double *appAngle, double *appDirection);

// True wind from the apparent wind and the boat's motion; the true angle in
// (-180, 180]. A true wind of about 0: speed, angle and direction 0 and
// 0x10002005 (its angle cannot be told; 0x10002006 is therefore never
// needed).
QMX_Status nv_CalcTrueWind(double appAngle, double appSpeed, double heading, double boatSpeed, double *trueSpeed,
                           double *trueAngle, double *trueDirection);
