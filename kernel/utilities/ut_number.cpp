// Decimal text to numbers, numbers to text in bases 2, 10 and 16, and the
// check for a plain decimal number.
#include "kernel/utilities/ut_string.h"

#include <cmath>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exact powers 10^0 .. 10^9, and 10^0, 10^10 .. 10^90 for the tens of an
// exponent; 10^e is the product of one of each.
const double kUnitPowers[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
const double kTenPowers[10] = {1e0, 1e10, 1e20, 1e30, 1e40, 1e50, 1e60, 1e70, 1e80, 1e90};

// Applies 10^exponent (exponent >= 0) by multiplication or division. Beyond
// 99 the value is moved in steps of 10^99 so that it overflows to infinity
// or underflows to zero the way the true result would.
double scale_by_ten(double value, int exponent, bool negative)
{
  while (exponent > 99 && value != 0.0 && std::isfinite(value)) {
    const double step = kUnitPowers[9] * kTenPowers[9];
    value = negative ? value / step : value * step;
    exponent -= 99;
  }
  const double power = kUnitPowers[exponent % 10] * kTenPowers[exponent / 10];
  return negative ? value / power : value * power;
}

}  // namespace

int32_t ut_atoi(const char *text)
{
  bool negative = false;
  if (*text == '-') {
    negative = true;
    ++text;
  }
  if (*text == '+') ++text;
  if (*text == '\0') return 0;
  uint32_t value = 0;
  for (; *text != '\0'; ++text) {
    if (!is_digit(*text)) return 0;
    value = value * 10u + static_cast<uint32_t>(*text - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t ut_atol(const char *text) { return ut_atoi(text); }

double ut_atof(const char *text)
{
  double sign = 1.0;
  if (*text == '-') {
    sign = -1.0;
    ++text;
  }
  if (*text == '+') ++text;

  double value = 0.0;
  for (; is_digit(*text); ++text) value = value * 10.0 + (*text - '0');
  if (*text == '\0') return value * sign;

  double fraction = 0.0;
  if (*text == '.') {
    const char *first = ++text;
    while (is_digit(*text)) ++text;
    for (const char *p = text; p != first;) {
      --p;
      fraction = (fraction + (*p - '0')) * 0.1;
    }
    if (*text == '\0') return (value + fraction) * sign;
  }

  // Only "e" or "E" starts an exponent; it needs at least one digit and must
  // end the text. Any other character is a malformed number.
  if (*text != 'e' && *text != 'E') return 0.0;
  ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = (*text++ == '-');
  if (!is_digit(*text)) return 0.0;
  int exponent = 0;
  for (; is_digit(*text); ++text) {
    if (exponent < 100000) exponent = exponent * 10 + (*text - '0');
  }
  if (*text != '\0') return 0.0;
  return scale_by_ten((value + fraction) * sign, exponent, negative);
}

char *ut_itoa(int32_t value, char *buffer, int base)
{
  if (base != 2 && base != 10 && base != 16) return nullptr;
  uint32_t magnitude = static_cast<uint32_t>(value);
  char *p = buffer;
  if (base == 10 && value < 0) {
    *p++ = '-';
    magnitude = 0u - magnitude;
  }
  char *first = p;
  do {
    const uint32_t digit = magnitude % static_cast<uint32_t>(base);
    *p++ = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    magnitude /= static_cast<uint32_t>(base);
  } while (magnitude != 0);
  *p = '\0';
  for (char *last = p - 1; first < last; ++first, --last) {
    const char c = *first;
    *first = *last;
    *last = c;
  }
  return buffer;
}

char *ut_ltoa(int32_t value, char *buffer, int base) { return ut_itoa(value, buffer, base); }

int ut_NMEAValidNum(const char *text)
{
  if (*text == '-') ++text;
  if (!is_digit(*text)) return 0;
  while (is_digit(*text)) ++text;
  if (*text == '.') {
    ++text;
    while (is_digit(*text)) ++text;
  }
  return *text == '\0' ? 1 : 0;
}
