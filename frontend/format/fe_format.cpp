// Position, duration and number texts, and the packed date and time forms.
#include "frontend/format/fe_format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gui/api/wn_api.h"
#include "kernel/utilities/ut_string.h"

namespace {

// Turns positions, durations, dates and numbers into text or packed forms and back. Packed times
// and dates are doubles read by their decimal digits, so 1 h 5 min 30 s is 10530. Latitude and
// longitude share FormatPosition for writing and FieldValue for reading, and the fixed columns of
// the two must agree. No state is kept between calls, and callers own the buffers, which must be
// large enough.
enum : QMX_Status { FE_STRING_TOO_LONG = 0x0400000Fu };

// Appends one number under the format at the end of the text; the length.
size_t Append(char *text, const char *format, double value)
{
  // The text must already end in NUL, since its length decides where the number goes.
  size_t used = std::strlen(text);
  ut_sprintf(text + used, format, value);
  return std::strlen(text);
}

// Degrees, the mark and the minutes in the first digitsLength characters,
// then a space and the hemisphere letter.
void FormatPosition(char *buf, double degrees, double limit, const char *degreeFormat, size_t digitsLength,
                    char positive, char negative)
{
  if (degrees > limit) degrees = limit;
  if (degrees < -limit) degrees = -limit;
  double whole = 0.0;
  // modf gives both parts the sign of the input: -0.5 splits into -0 and -30 minutes. The
  // hemisphere test below therefore looks at both parts; the whole degrees alone would make it
  // north.
  double minutes = 60.0 * std::modf(degrees, &whole);
  char hemisphere = (whole < 0.0 || minutes < 0.0) ? negative : positive;

  char text[32] = "";
  Append(text, degreeFormat, std::fabs(whole));
  size_t n = std::strlen(text);
  text[n++] = static_cast<char>(FE_DEGREE_MARK);
  text[n] = '\0';
  n = Append(text, "% 6.3f", std::fabs(minutes));
  while (n < digitsLength) text[n++] = '0';
  // Cutting at digitsLength keeps the hemisphere letter in a fixed column, 10 for latitude and 11
  // for longitude, where the parsers look for it.
  text[digitsLength] = '\0';
  std::memcpy(buf, text, digitsLength);
  buf[digitsLength] = ' ';
  buf[digitsLength + 1] = hemisphere;
  buf[digitsLength + 2] = '\0';
}

// The number in text[first..last]; the fill spaces in front are skipped.
double FieldValue(const char *text, int first, int last)
{
  // Room for 15 characters and the NUL; the widest field the parsers ask for is six.
  char field[16];
  int n = 0;
  for (int i = first; i <= last && text[i] != '\0'; ++i)
    if (text[i] != ' ' || n > 0) field[n++] = text[i];
  field[n] = '\0';
  return ut_atof(field);
}

// Each pair of digits is weighted on its own: 10530 gives 3600 + 300 + 30 = 3930 seconds.
double TimeToSeconds(double t)
{
  return std::floor(t / 10000.0) * 3600.0 + std::floor(std::fmod(t, 10000.0) / 100.0) * 60.0 +
         std::floor(std::fmod(t, 100.0));
}

}  // namespace

QMX_Status fe_NullEndedString(const uint8_t *langString, char *buf, int32_t n)
{
  int32_t length = langString[0];
  // A length equal to n is refused as well, because the NUL needs a byte of its own.
  if (length >= n) return FE_STRING_TOO_LONG;
  std::memcpy(buf, langString + 1, static_cast<size_t>(length));
  buf[length] = '\0';
  return QMX_SUCCESS;
}

// The nine leading characters are two for degrees, one for the mark and six for minutes.
QMX_Status fe_FormatLatitude(char *buf, double latitude)
{
  FormatPosition(buf, latitude, 90.0, "% 2.0f", 9, 'N', 'S');
  return QMX_SUCCESS;
}

QMX_Status fe_FormatLongitude(char *buf, double longitude)
{
  FormatPosition(buf, longitude, 180.0, "% 3.0f", 10, 'E', 'W');
  return QMX_SUCCESS;
}

QMX_Status fe_FormatTime(char *buf, double duration)
{
  // A negative duration would not fit the six characters.
  if (!(duration > 0.0)) duration = 0.0;
  double wholeDouble = std::trunc(duration);
  // Limited before the cast, as a double beyond the 64-bit range has no defined conversion. The
  // limit still lies far above 100 hours, so the text is the same.
  int64_t n = wholeDouble < 1e15 ? static_cast<int64_t>(wholeDouble) : 999999999999999;
  int64_t seconds = n % 100;
  // Digit pairs above 59 carry upwards, at most one each: 5975 has 75 seconds, so the minutes
  // become 60, the hours 1, and the text is " 1h00'".
  int64_t m = (n % 10000) / 100 + (seconds > 59 ? 1 : 0);
  int64_t h = n / 10000 + (m > 59 ? 1 : 0);
  buf[0] = '\0';
  if (h == 0) {
    Append(buf, "% 2.0f", static_cast<double>(m % 60));
    std::strcat(buf, "'");
    Append(buf, "%02.0f", static_cast<double>(seconds % 60));
    std::strcat(buf, "\"");
  } else {
    if (h >= 100) {
      h = 99;
      m = 59;
    }
    Append(buf, "% 2.0f", static_cast<double>(h));
    std::strcat(buf, "h");
    Append(buf, "%02.0f", static_cast<double>(m % 60));
    std::strcat(buf, "'");
  }
  return QMX_SUCCESS;
}

QMX_Status fe_UnformatLatitude(const char *text, double *latitude)
{
  // Column 2 holds the degree mark and is skipped. With 0 degrees, 30.000 minutes and S the result
  // is -0.5; a letter other than S counts as north.
  double v = FieldValue(text, 0, 1) + FieldValue(text, 3, 8) / 60.0;
  *latitude = text[10] == 'S' ? -v : v;
  return QMX_SUCCESS;
}

QMX_Status fe_UnformatLongitude(const char *text, double *longitude)
{
  // The third degree digit moves every later column one place right of the latitude's.
  double v = FieldValue(text, 0, 2) + FieldValue(text, 4, 9) / 60.0;
  *longitude = text[11] == 'W' ? -v : v;
  return QMX_SUCCESS;
}

double fe_ConvertSecsInTimeFormat(double s)
{
  // 3930 seconds give 1, 5 and 30, packed as 10530. Hours are not wrapped at 24: 90000 seconds
  // become 250000.
  double h = std::floor(s / 3600.0);
  double m = std::floor((s - 3600.0 * h) / 60.0);
  double rest = std::floor(s - 3600.0 * h - 60.0 * m);
  return h * 10000.0 + m * 100.0 + rest;
}

// The result is in seconds, not a packed time: 10000 minus 5900 gives 60, where subtracting the
// digits would give 4100.
double fe_SubtractTime(double a, double b) { return TimeToSeconds(a) - TimeToSeconds(b); }

QMX_Status fe_FloatToDate(double date, uint8_t out[3])
{
  // The date must not be negative and must fit 32 bits. 150624 splits into 15, 6 and 24.
  uint32_t n = static_cast<uint32_t>(date);
  out[0] = static_cast<uint8_t>(n / 10000);
  out[1] = static_cast<uint8_t>((n % 10000) / 100);
  out[2] = static_cast<uint8_t>(n % 100);
  return QMX_SUCCESS;
}

QMX_Status fe_FloatToTime(double time, uint8_t out[3])
{
  uint32_t n = static_cast<uint32_t>(time);
  uint32_t s = n % 100;
  // Excess seconds go into the minutes first, then the minutes into the hours: 15975 becomes 2, 0
  // and 15.
  uint32_t m = s / 60 + (n % 10000) / 100;
  out[0] = static_cast<uint8_t>(n / 10000 + m / 60);
  out[1] = static_cast<uint8_t>(m % 60);
  out[2] = static_cast<uint8_t>(s % 60);
  return QMX_SUCCESS;
}

QMX_Status fe_DateToFloat(const uint8_t in[3], double *date)
{
  *date = in[0] * 10000.0 + in[1] * 100.0 + in[2];
  return QMX_SUCCESS;
}

QMX_Status fe_TimeToFloat(const uint8_t in[3], double *time)
{
  *time = static_cast<int8_t>(in[0]) * 10000.0 + static_cast<int8_t>(in[1]) * 100.0 + static_cast<int8_t>(in[2]);
  return QMX_SUCCESS;
}

QMX_Status fe_DateToCompareFloat(const uint8_t in[3], double *value)
{
  // The year leads so that numeric order is date order: {15, 6, 24} gives 20240615.
  int32_t year = in[2] < 70 ? 2000 + in[2] : 1900 + in[2];
  *value = year * 10000.0 + in[1] * 100.0 + in[0];
  return QMX_SUCCESS;
}

double fe_CelsiusFahrenheit(double value, int32_t toFahrenheit)
{
  return toFahrenheit ? value * 180.0 / 100.0 + 32.0 : (value - 32.0) * 100.0 / 180.0;
}

QMX_Status fe_ExtractIntDecVals(double value, int32_t decimals, int32_t *integer, int32_t *fraction, int32_t rounding)
{
  int32_t scale = 1;
  // Stopping at nine digits keeps the scale, at most 1000000000, within 32 bits.
  for (int32_t i = 0; i < decimals && i < 9; ++i) scale *= 10;
  // Adding 0.5 and truncating rounds to nearest for values from 0 up; fe_ConvFloatToString passes
  // the absolute value and writes the sign itself.
  double scaled = std::trunc(value * scale + (rounding ? 0.5 : 0.0));
  // Values past what 32 bits hold are limited to it.
  if (scaled > 2147483647.0) scaled = 2147483647.0;
  if (scaled < -2147483647.0) scaled = -2147483647.0;
  int32_t n = static_cast<int32_t>(scaled);
  *fraction = n % scale;
  *integer = n / scale;
  return QMX_SUCCESS;
}

QMX_Status fe_ConvFloatToString(double value, int32_t decimals, char *buf, int32_t rounding)
{
  int32_t integer = 0, fraction = 0;
  // The same limit as in fe_ExtractIntDecVals, so the digits written below match the scale used
  // there.
  if (decimals > 9) decimals = 9;
  fe_ExtractIntDecVals(std::fabs(value), decimals, &integer, &fraction, rounding);
  char *p = buf;
  if (value < 0.0) *p++ = '-';
  ut_itoa(integer, p, 10);
  if (fraction != 0) {
    p += std::strlen(p);
    *p++ = '.';
    // Filled from the last digit back, which keeps leading zeros: 2.05 with two decimals has the
    // fraction 5, written as "05".
    for (int32_t d = decimals - 1; d >= 0; --d) {
      p[d] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    p[decimals] = '\0';
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SetFocus(ToolkitWindow *window, int32_t command, int32_t cls, int32_t index)
{
  return WN_SetFocus(window, command, cls, index);
}
