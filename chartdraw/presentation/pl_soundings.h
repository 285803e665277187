// Spot soundings: a depth turned into the display unit and split into a
// whole part and a tenths digit, printed centred on its position with the
// tenths in a smaller font.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// Sounding units of the conversion.
enum : uint16_t { PL_SOUNDING_METRES = 0, PL_SOUNDING_FEET = 1, PL_SOUNDING_FATHOMS = 2 };
// Flags of a converted sounding.
enum : uint8_t { PL_SOUNDING_NO_FRACTION = 1, PL_SOUNDING_DRYING = 2 };

constexpr double PL_FEET_PER_METRE = 3.280839895;
constexpr double PL_FATHOMS_PER_METRE = 0.54701999;

// |depth| brought from one unit to the other, in whole units and tenths.
// Flags: PL_SOUNDING_DRYING when the depth was below 0 (a drying height);
// PL_SOUNDING_NO_FRACTION when the tenths are 0 or the value passes the
// fraction limit of the unit (30 m, 98.4 ft, 16.4 fathoms). 0x80000000.
QMX_Status ConvertSpotSoundings(double depth, uint16_t fromUnit, uint16_t toUnit, int32_t *whole, int32_t *tenths,
                                uint8_t *flags);

// Where the parts of a sounding go for a font of character width w and
// height h above its base line (height minus descender): the digits of
// `whole` start centred on (x, y); the fraction (when there is one) follows
// them 2 pixels lower.
struct PlSoundingLayout {
  int32_t digits;
  int32_t startX, startY;
  int32_t fractionX, fractionY;
};
void pl_LayOutSounding(int32_t x, int32_t y, int32_t whole, int32_t fraction, int32_t w, int32_t h,
                       PlSoundingLayout *layout);
