// The rasteriser's lookup tables: sine and cosine in Q9 over 1024 steps of a
// turn, the bit length of every 16-bit number and the reciprocal of every
// 16-bit number as a Float16, and the division that uses the last two.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "view3d/tre_arith.h"
#include "view3d/tre_raster.h"

int32_t gSin[1024];
int32_t gCos[1024];

// Half away from zero, truncated; +512 does not fit a Q9 factor and is kept
// at 511.
static int32_t Tre_TableEntry(double value)
{
  float scaled = static_cast<float>(value * 512.0);
  scaled += scaled > 0.0f ? 0.5f : -0.5f;
  int32_t entry = static_cast<int32_t>(scaled);
  return entry == 512 ? 511 : entry;
}

void Tre_InitSinCosTable(void)
{
  const float step = static_cast<float>(2.0 * M_PI / 1024.0);
  for (int32_t i = 0; i < 1024; i++) {
    float angle = static_cast<float>(i) * step;
    gSin[i] = Tre_TableEntry(std::sin(static_cast<double>(angle)));
    gCos[i] = Tre_TableEntry(std::cos(static_cast<double>(angle)));
  }
}

namespace {

// The two division tables are worked out by the compiler: they lie in the
// program's read-only data and take memory only once the 3D view divides.
struct Float16Tables {
  uint8_t log2[65536];
  Float16 inv16[65536];
};

constexpr Float16Tables Float16_MakeTables()
{
  Float16Tables t{};
  t.log2[0] = 0;
  for (uint32_t n = 1; n < 65536; n++) {
    uint8_t bits = 0;
    for (uint32_t v = n; v != 0; v >>= 1) bits++;
    t.log2[n] = bits;
  }
  t.inv16[0] = {0, 0};
  float n = 0.0f;
  for (uint32_t i = 1; i < 65536; i++) {
    n += 1.0f;
    const uint32_t bits = std::bit_cast<uint32_t>(1.0f / n);
    t.inv16[i].mantissa = ((bits & 0x7FFFFFu) | 0x800000u) >> 8;
    t.inv16[i].exponent = static_cast<int32_t>((bits >> 23) & 0xFFu) - 142;
  }
  return t;
}

constexpr Float16Tables kFloat16Tables = Float16_MakeTables();

}  // namespace

const uint8_t (&gLog2)[65536] = kFloat16Tables.log2;
const Float16 (&gInv16)[65536] = kFloat16Tables.inv16;

// The division tables need no work at run time.
void Float16_Init(void) {}

int32_t Float16_Divide(int32_t x, uint32_t d, int32_t extraBits)
{
  uint32_t ax = Tre_Abs(x);
  int32_t shift = -extraBits;
  if (d > 0xFFFFu) {
    int32_t s = gLog2[d >> 16];
    d >>= s;
    shift += s;
  }
  const Float16 inv = gInv16[d];
  if (ax >= 0x10000u) {
    int32_t t = gLog2[ax >> 16];
    ax >>= t;
    shift -= t;
  }
  shift -= inv.exponent;
  uint64_t product = static_cast<uint64_t>(inv.mantissa) * ax;
  uint32_t q;
  if (shift >= 32)
    q = 0;
  else if (shift >= 0)
    q = static_cast<uint32_t>(product >> shift);
  else  // only when the quotient does not fit 32 bits anyway
    q = static_cast<uint32_t>(product << (shift < -31 ? 31 : -shift));
  return static_cast<int32_t>(x < 0 ? 0u - q : q);
}
