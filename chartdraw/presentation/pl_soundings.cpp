// Spot soundings.
#include "chartdraw/presentation/pl_soundings.h"

#include <cmath>
#include <cstdio>

// Brings a depth from one unit to the other by way of metres, splits it into whole units and
// tenths with flags for printing, and places those parts around a chart position. The sign
// survives only in the drying flag.
QMX_Status ConvertSpotSoundings(double depth, uint16_t fromUnit, uint16_t toUnit, int32_t *whole, int32_t *tenths,
                                uint8_t *flags)
{
  double value = std::fabs(depth);
  if (fromUnit != toUnit) {
    if (fromUnit == PL_SOUNDING_FEET)
      value /= PL_FEET_PER_METRE;
    else if (fromUnit == PL_SOUNDING_FATHOMS)
      value /= PL_FATHOMS_PER_METRE;
    if (toUnit == PL_SOUNDING_FEET)
      value *= PL_FEET_PER_METRE;
    else if (toUnit == PL_SOUNDING_FATHOMS)
      value *= PL_FATHOMS_PER_METRE;
  }
  const double limit = toUnit == PL_SOUNDING_FEET ? 98.42519685 : toUnit == PL_SOUNDING_FATHOMS ? 16.4105997 : 30.0;
  // Values beyond what 32 bits of thousandths hold are not soundings.
  const double thousandths = std::fmin(value * 1000.0 + 0.5, 4294967295.0);
  // The added 0.5 rounds to the nearest thousandth, but the tenths below are cut, not rounded:
  // 9.96 gives n = 9960, so whole 9 and tenths 9.
  const uint32_t n = static_cast<uint32_t>(thousandths);
  *whole = static_cast<int32_t>(n / 1000);
  *tenths = static_cast<int32_t>((n % 1000) / 100);
  uint8_t f = depth < 0 ? PL_SOUNDING_DRYING : 0;
  // Either reason drops the fraction; together they must not add up to the
  // drying flag.
  if (*tenths == 0 || value > limit) f |= PL_SOUNDING_NO_FRACTION;
  *flags = f;
  return QMX_SUCCESS;
}

void pl_LayOutSounding(int32_t x, int32_t y, int32_t whole, int32_t fraction, int32_t w, int32_t h,
                       PlSoundingLayout *layout)
{
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", whole);
  layout->digits = n;
  // The fraction digit counts as one full cell: for x = 100, w = 8, whole 12 and fraction 3 the
  // width is 24, startX 88 and fractionX 104.
  const int32_t width = n * w + (fraction >= 0 ? w : 0);
  layout->startX = x - width / 2;
  layout->startY = y - h / 2;
  layout->fractionX = layout->startX + n * w;
  layout->fractionY = layout->startY - 2;
}
