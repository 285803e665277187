// The range-and-bearing (dialog 5) and latitude/longitude (dialog 6)
// dialogs of the goto menu, and the jump both end in: plan status with the
// cursor on the point, at chart range 4.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// Latitudes the jump accepts, degrees.
inline constexpr double GM_MAX_LATITUDE = 75.0, GM_MIN_LATITUDE = -60.0;

// The point at the typed range (shown in distance unit 1/2 nautical miles,
// 3 statute miles, 4 km) and bearing (whole degrees) from the ship, along
// the rhumb line. The conversion's status when the range is out of reach.
QMX_Status gm_RandB_Target(const MeterPos *ship, const char *rangeText, const char *bearingText, uint32_t unit,
                           MeterPos *out);
// The point of a typed latitude and longitude, the latitude held within
// 75 N and 60 S; the parsing or conversion status otherwise.
QMX_Status gm_LATLON_Target(const char *latitudeText, const char *longitudeText, MeterPos *out);
// The texts of the range-and-bearing dialog's two fields (16 bytes each).
void gm_RandB_GetTexts(char *range, char *bearing);
// Moves the cursor to (x, y) in plan status at range 4; with pick 1 the
// items under the cursor are picked.
QMX_Status gm_LATLON_JumpToSelectedPoint(FrontEndDB *ctx, int32_t x, int32_t y, int32_t pick);
