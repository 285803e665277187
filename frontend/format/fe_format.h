// Texts and conversions shared by the front end, the routes, the marks and
// the tracks: latitude, longitude and duration texts and their parsing, the
// packed date and time doubles and their byte forms, decimal text, the
// temperature unit, and the toolkit's focus command.
//
// Texts (the degree mark is character 0x7F of the fonts):
//   latitude   11 characters: " 0\x7F30.000 N"  (degrees right-aligned in 2,
//              minutes with three decimals right-aligned in 6, space, N/S)
//   longitude  12 characters: "  7\x7F 5.123 E" (degrees in 3)
//   duration    6 characters: " 1h05'" from one hour on, "59'59\"" below;
//              99h59' for 100 hours and more
//
//   char text[FE_LAT_TEXT_SIZE];
//   fe_FormatLatitude(text, -0.5);                   // " 0\x7F30.000 S"
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

#include "gui/toolkit/wtk_core.h"

enum {
  FE_LAT_TEXT_SIZE = 12,  // 11 characters and NUL
  FE_LON_TEXT_SIZE = 13,  // 12 characters and NUL
  FE_TIME_TEXT_SIZE = 7,  // 6 characters and NUL
  FE_DEGREE_MARK = 0x7F,
};

// Copies a length-prefixed language string into buf as a C text.
// 0x0400000F (nothing copied) when its length is n or more.
QMX_Status fe_NullEndedString(const uint8_t *langString, char *buf, int32_t n);

// Position texts; latitudes beyond 90 and longitudes beyond 180 degrees
// are shown as 90 and 180. Always success.
QMX_Status fe_FormatLatitude(char *buf, double latitude);
QMX_Status fe_FormatLongitude(char *buf, double longitude);
// Duration text of a time double (HHMMSS); a negative one shows as 0.
QMX_Status fe_FormatTime(char *buf, double duration);

// Degrees from a latitude / longitude text (south and west negative).
QMX_Status fe_UnformatLatitude(const char *text, double *latitude);
QMX_Status fe_UnformatLongitude(const char *text, double *longitude);

// Seconds to a time double, and seconds(a) - seconds(b) of two time doubles.
double fe_ConvertSecsInTimeFormat(double seconds);
double fe_SubtractTime(double a, double b);

// Date double <-> {day, month, year}; time double <-> {hours, minutes,
// seconds}. Splitting a time carries seconds and minutes above 59 (hours are
// not reduced modulo 24); packing reads date bytes unsigned, time bytes signed.
QMX_Status fe_FloatToDate(double date, uint8_t out[3]);
QMX_Status fe_FloatToTime(double time, uint8_t out[3]);
QMX_Status fe_DateToFloat(const uint8_t in[3], double *date);
QMX_Status fe_TimeToFloat(const uint8_t in[3], double *time);
// {day, month, year} as yyyymmdd for sorting; years below 70 are 20yy.
QMX_Status fe_DateToCompareFloat(const uint8_t in[3], double *value);

// Celsius to Fahrenheit with toFahrenheit non-zero, else back.
double fe_CelsiusFahrenheit(double value, int32_t toFahrenheit);

// Splits value * 10^decimals (plus 0.5 when rounding) into the integer and
// the fraction of `decimals` digits.
QMX_Status fe_ExtractIntDecVals(double value, int32_t decimals, int32_t *integer, int32_t *fraction, int32_t rounding);
// Decimal text: "-" when negative, the integer part, and "." with exactly
// `decimals` digits unless the fraction is 0 (2.0 gives "2", -0.25 with one
// decimal rounded "-0.3"). The buffer holds at least 24 bytes.
QMX_Status fe_ConvFloatToString(double value, int32_t decimals, char *buf, int32_t rounding);

struct FrontEndDB;
// 1 when over-zoom is wanted: the setting is on, or man overboard.
int32_t fe_GetOverZoomReq(const FrontEndDB *frontEnd);

// Toolkit focus command (event 27) {command, {class, index}} to the window.
QMX_Status fe_SetFocus(ToolkitWindow *window, int32_t command, int32_t cls, int32_t index);
