// The one-value fixed-point formatter. It works without the C library's
// formatted output: the value is scaled by an exact power of ten, rounded
// half away from zero, and its digits are taken exactly from the double.
#include "kernel/utilities/ut_string.h"

#include <cmath>
#include <cstring>

namespace {

const double kPowers[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Scaled magnitudes from here on are refused (they need more than 40 digits).
const double kTooLarge = 1e40;

// A whole number below 1e40 in groups of four decimal digits, least
// significant group first.
struct Groups {
  static constexpr int kMax = 12;
  uint32_t group[kMax];
  int count;
};

void groups_from(uint64_t n, Groups *g)
{
  g->count = 0;
  do {
    g->group[g->count++] = static_cast<uint32_t>(n % 10000u);
    n /= 10000u;
  } while (n != 0);
}

void groups_double(Groups *g)
{
  uint32_t carry = 0;
  for (int i = 0; i < g->count; ++i) {
    const uint32_t v = g->group[i] * 2u + carry;
    g->group[i] = v % 10000u;
    carry = v / 10000u;
  }
  if (carry != 0 && g->count < Groups::kMax) g->group[g->count++] = carry;
}

// Exact decimal groups of a whole, non-negative double below kTooLarge.
void groups_of_whole(double whole, Groups *g)
{
  if (whole < 9007199254740992.0) {  // 2^53: every whole number is exact
    groups_from(static_cast<uint64_t>(whole), g);
    return;
  }
  int exponent = 0;
  const double mantissa = std::frexp(whole, &exponent);
  groups_from(static_cast<uint64_t>(std::ldexp(mantissa, 53)), g);
  for (exponent -= 53; exponent > 0; --exponent) groups_double(g);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ut_sprintf(char *buffer, const char *format, double value)
{
  char *out = buffer;
  const char *f = format;
  while (*f != '\0' && *f != '%') *out++ = *f++;
  *out = '\0';  // the literal text stays terminated whatever follows

  if (*f != '%' || f[1] == '\0' || !is_digit(f[2]) || f[3] != '.' || !is_digit(f[4])) {
    return 0;
  }
  const char fill = f[1];
  const int width = f[2] - '0';
  const int precision = f[4] - '0';

  double scaled = value * kPowers[precision];
  if (!(std::fabs(scaled) < kTooLarge)) return 0;  // also refuses NaN

  char *number = out;
  if (scaled < 0.0) {
    *out++ = '-';
    scaled = -scaled;
  }

  // Round half away from zero; the fraction of a double is exact.
  double whole = std::floor(scaled);
  if (scaled - whole >= 0.5) whole += 1.0;
  Groups g;
  groups_of_whole(whole, &g);

  // Decimal digits, most significant first, at least precision + 1 of them.
  char digits[Groups::kMax * 4];
  int count = 0;
  for (int i = g.count - 1; i >= 0; --i) {
    uint32_t v = g.group[i];
    for (uint32_t d = 1000; d != 0; d /= 10) {
      digits[count++] = static_cast<char>('0' + v / d);
      v %= d;
    }
  }
  int first = 0;
  while (first < count - 1 && digits[first] == '0') ++first;
  int shown = count - first;
  int leading_zeros = precision + 1 > shown ? precision + 1 - shown : 0;

  const int integer_digits = shown + leading_zeros - precision;
  for (int i = 0; i < shown + leading_zeros; ++i) {
    if (i == integer_digits) *out++ = '.';
    *out++ = i < leading_zeros ? '0' : digits[first + i - leading_zeros];
  }
  *out = '\0';

  const int length = static_cast<int>(out - number);
  if (length < width) {
    const int pad = width - length;
    std::memmove(number + pad, number, static_cast<size_t>(length) + 1);
    std::memset(number, fill, static_cast<size_t>(pad));
    out += pad;
  }
  return static_cast<int>(out - buffer);
}
