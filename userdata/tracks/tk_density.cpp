// The arithmetic of the track density fields.
#include "userdata/tracks/tk_density.h"

#include <cmath>
#include <cstdio>

#include "kernel/navmaths/nv_units.h"

namespace {

// Weights are in hundredths of the distance unit, so position 0 steps by 10.00; position 2 is the
// point and weighs 0.
constexpr int32_t kDistWeight[5] = {1000, 100, 0, 10, 1};
constexpr int32_t kTimeWeight[5] = {600, 60, 0, 10, 1};  // seconds
constexpr int32_t kDistMax = 9999, kTimeMax = 99 * 60 + 59;

// Positions outside 0 to 4 weigh nothing, so a step there adds or takes away 0.
int32_t Weight(const int32_t *table, int32_t pos) { return pos < 0 || pos > 4 ? 0 : table[pos]; }

}  // namespace

int32_t tk_DensityDistMinimum(uint32_t unit) { return unit == 4 ? 6 : 3; }

void tk_DensityDistUp(int32_t *value, int32_t pos, uint32_t unit)
{
  const int32_t w = Weight(kDistWeight, pos);
  // A step past 99.99 is dropped whole, not cut to the maximum. Digits carry: 0.09 plus 0.01 gives
  // 0.10.
  if (*value + w <= kDistMax) *value += w;
  if (*value < tk_DensityDistMinimum(unit)) *value = tk_DensityDistMinimum(unit);
}

int32_t tk_DensityDistDown(int32_t *value, int32_t pos, uint32_t unit)
{
  const int32_t w = Weight(kDistWeight, pos);
  if (w == 0 || *value - w < tk_DensityDistMinimum(unit)) return 0;
  *value -= w;
  return 1;
}

void tk_DensityTimeStep(int32_t *value, int32_t pos, int32_t up)
{
  const int32_t w = Weight(kTimeWeight, pos);
  // Stepping in seconds lets the digits carry: 159 is 119 s, one more is 120 s, and the field
  // becomes 200.
  int32_t seconds = tk_DensityFieldToSeconds(*value);
  if (up && seconds + w <= kTimeMax) seconds += w;
  if (!up && seconds - w >= 0) seconds -= w;
  *value = tk_DensityTimeToField(seconds);
}

int32_t tk_DensityDistToField(double miles, uint32_t unit)
{
  if (unit == 4) miles = nv_NMilesKilometers(miles, 0);
  // Rounded because 0.29 * 100.0 falls just under 29 in binary and truncation would give 28.
  return static_cast<int32_t>(std::lround(miles * 100.0));
}

double tk_DensityFieldToMiles(int32_t value, uint32_t unit)
{
  double v = value / 100.0;
  // 0.06 km is about 0.0324 NM and is kept as 0.03.
  if (unit == 4) v = std::round(nv_NMilesKilometers(v, 1) * 100.0) / 100.0;
  return v;
}

// 90 seconds give 130, shown as 01:30.
int32_t tk_DensityTimeToField(int32_t seconds) { return seconds / 60 * 100 + seconds % 60; }

int32_t tk_DensityFieldToSeconds(int32_t value) { return value / 100 * 60 + value % 100; }

void tk_DensityDistText(int32_t value, char *out)
{
  std::snprintf(out, 8, "%02d.%02d", value / 100 % 100, value % 100);
}

void tk_DensityTimeText(int32_t value, char *out)
{
  std::snprintf(out, 8, "%02d:%02d", value / 100 % 100, value % 100);
}
