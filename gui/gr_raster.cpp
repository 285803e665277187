// The raster primitives every drawing operation is built on: single pixels,
// horizontal spans written a word (two pixels) at a time, vertical runs.
#include "gui/gr_context.h"

// Combines `value` into the bits of `word` selected by `mask` by the mode.
template <uint8_t Mode>
static inline uint32_t gf_SUB_Merge(uint32_t word, uint32_t value, uint32_t mask)
{
  // Each branch leaves the bits outside the mask as they were. AND gets there by setting those
  // bits in its operand, while OR and XOR clear them in theirs.
  if constexpr (Mode == GR_MODE_COPY) return (word & ~mask) | (value & mask);
  else if constexpr (Mode == GR_MODE_AND) return word & (value | ~mask);
  else if constexpr (Mode == GR_MODE_OR) return word | (value & mask);
  else return word ^ (value & mask);
}

// Works on one half of the word, so the neighbouring pixel in the other half survives. In copy
// mode, colour 0x1234 at shift 16 turns 0xAAAABBBB into 0x1234BBBB.
void gf_SetBit(uint32_t *word, int shift, uint16_t colour, uint8_t mode)
{
  const uint32_t mask = 0xFFFFu << shift, value = static_cast<uint32_t>(colour) << shift;
  switch (mode) {
    case GR_MODE_COPY: *word = gf_SUB_Merge<GR_MODE_COPY>(*word, value, mask); break;
    case GR_MODE_AND: *word = gf_SUB_Merge<GR_MODE_AND>(*word, value, mask); break;
    case GR_MODE_OR: *word = gf_SUB_Merge<GR_MODE_OR>(*word, value, mask); break;
    case GR_MODE_XOR: *word = gf_SUB_Merge<GR_MODE_XOR>(*word, value, mask); break;
    default: break;
  }
}

void gf_PutPixelColour(GrContext *ctx, int32_t x, int32_t row, uint16_t colour)
{
  // Column 5 lies in word 2 of its row (5 >> 1), in the high half (shift 16). The address is
  // formed from x and row as given, so callers test the clip first.
  gf_SetBit(ctx->pixels + row * ctx->pitch + (x >> 1), (x & 1) * 16, colour, ctx->gMode);
}

void gf_PutPixel(GrContext *ctx, int32_t x, int32_t row)
{
  gf_PutPixelColour(ctx, x, row, ctx->colour);
}

uint16_t gf_GetPixel(const GrContext *ctx, int32_t x, int32_t row)
{
  return static_cast<uint16_t>(ctx->pixels[row * ctx->pitch + (x >> 1)] >> ((x & 1) * 16));
}

// Needs x0 <= x1, both inclusive, and the colour repeated in both halves of value. Columns 3 to 6
// touch the high half of word 1, all of word 2 and the low half of word 3.
template <uint8_t Mode>
static void gf_SUB_Span(uint32_t *line, int32_t x0, int32_t x1, uint32_t value)
{
  int32_t w0 = x0 >> 1, w1 = x1 >> 1;
  uint32_t first = (x0 & 1) ? 0xFFFF0000u : 0xFFFFFFFFu;
  uint32_t last = (x1 & 1) ? 0xFFFFFFFFu : 0x0000FFFFu;
  // When both ends share a word, the masks must be joined and applied once. Two separate merges
  // would XOR the same bits twice or spill into a neighbour.
  if (w0 == w1) {
    line[w0] = gf_SUB_Merge<Mode>(line[w0], value, first & last);
    return;
  }
  line[w0] = gf_SUB_Merge<Mode>(line[w0], value, first);
  for (int32_t w = w0 + 1; w < w1; ++w) {
    if constexpr (Mode == GR_MODE_COPY) line[w] = value;
    else if constexpr (Mode == GR_MODE_AND) line[w] &= value;
    else if constexpr (Mode == GR_MODE_OR) line[w] |= value;
    else line[w] ^= value;
  }
  line[w1] = gf_SUB_Merge<Mode>(line[w1], value, last);
}

void gf_HorLine(GrContext *ctx, int32_t x, int32_t row, int32_t len)
{
  if (len == 0) return;
  // A negative length is turned into an ascending span: x = 10 with len = -3 gives columns 8 to
  // 10.
  int32_t x0 = len > 0 ? x : x + len + 1;
  int32_t x1 = len > 0 ? x + len - 1 : x;
  uint32_t *line = ctx->pixels + row * ctx->pitch;
  uint32_t value = ctx->colour | (static_cast<uint32_t>(ctx->colour) << 16);
  // The mode is chosen once per line, so the span loop carries no mode test.
  switch (ctx->gMode) {
    case GR_MODE_COPY: gf_SUB_Span<GR_MODE_COPY>(line, x0, x1, value); break;
    case GR_MODE_AND: gf_SUB_Span<GR_MODE_AND>(line, x0, x1, value); break;
    case GR_MODE_OR: gf_SUB_Span<GR_MODE_OR>(line, x0, x1, value); break;
    case GR_MODE_XOR: gf_SUB_Span<GR_MODE_XOR>(line, x0, x1, value); break;
    default: break;
  }
}

void gf_VertLine(GrContext *ctx, int32_t x, int32_t row, int32_t len)
{
  if (len == 0) return;
  // Negative lengths start higher up and still run downward: row 10 with len -3 covers rows 8, 9
  // and 10.
  int32_t r0 = len > 0 ? row : row + len + 1;
  int32_t n = len > 0 ? len : -len;
  uint32_t *word = ctx->pixels + r0 * ctx->pitch + (x >> 1);
  const int shift = (x & 1) * 16;
  for (int32_t i = 0; i < n; ++i, word += ctx->pitch) gf_SetBit(word, shift, ctx->colour, ctx->gMode);
}
