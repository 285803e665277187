// The raster primitives every drawing operation is built on: single pixels,
// horizontal spans and rectangles written whole words at a time (wide stores), vertical runs.
#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_figure.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

// Combines `value` into the bits of `word` selected by `mask` by the mode.
template <uint8_t Mode, typename Word>
static inline Word gf_SUB_Merge(Word word, Word value, Word mask)
{
  if constexpr (Mode == GR_MODE_COPY)
    return (word & ~mask) | (value & mask);
  else if constexpr (Mode == GR_MODE_AND)
    return word & (value | ~mask);
  else if constexpr (Mode == GR_MODE_OR)
    return word | (value & mask);
  else
    return word ^ (value & mask);
}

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
  gf_SetBit(ctx->pixels + row * ctx->pitch + (x >> 1), (x & 1) * 16, colour, ctx->gMode);
}

void gf_PutPixel(GrContext *ctx, int32_t x, int32_t row) { gf_PutPixelColour(ctx, x, row, ctx->colour); }

uint16_t gf_GetPixel(const GrContext *ctx, int32_t x, int32_t row)
{
  return static_cast<uint16_t>(ctx->pixels[row * ctx->pitch + (x >> 1)] >> ((x & 1) * 16));
}

// n whole words combined with `value` by the mode, at memory speed: a value
// whose four bytes are equal is a memset, others go through 16-byte vector
// stores (plain words on a target without them) and a tail of single words.
template <uint8_t Mode>
static inline void gf_SUB_Words(uint32_t *w, int32_t n, uint32_t value)
{
  if (n <= 0) return;
  if constexpr (Mode == GR_MODE_COPY) {
    if (n >= 32 && (value & 0xFFu) * 0x01010101u == value) {
      std::memset(w, static_cast<int>(value & 0xFFu), static_cast<size_t>(n) * 4);
      return;
    }
    if constexpr (sizeof(wchar_t) == 4) {
      // Any other pair of pixels: the C library's fill of 32-bit units
      // uses the widest stores of the machine, like memset.
      if (n >= 32) {
        wchar_t unit;
        std::memcpy(&unit, &value, sizeof unit);
        std::wmemset(reinterpret_cast<wchar_t *>(w), unit, static_cast<size_t>(n));
        return;
      }
    }
  }
  typedef uint32_t Vec __attribute__((vector_size(16)));
  const Vec v = {value, value, value, value};
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    Vec d;
    if constexpr (Mode == GR_MODE_COPY) {
      d = v;
    } else {
      std::memcpy(&d, w + i, sizeof d);
      if constexpr (Mode == GR_MODE_AND)
        d &= v;
      else if constexpr (Mode == GR_MODE_OR)
        d |= v;
      else
        d ^= v;
    }
    std::memcpy(w + i, &d, sizeof d);
  }
  for (; i < n; ++i) {
    if constexpr (Mode == GR_MODE_COPY)
      w[i] = value;
    else if constexpr (Mode == GR_MODE_AND)
      w[i] &= value;
    else if constexpr (Mode == GR_MODE_OR)
      w[i] |= value;
    else
      w[i] ^= value;
  }
}

template <uint8_t Mode>
static void gf_SUB_Span(uint32_t *line, int32_t x0, int32_t x1, uint32_t value)
{
  int32_t w0 = x0 >> 1, w1 = x1 >> 1;
  uint32_t first = (x0 & 1) ? 0xFFFF0000u : 0xFFFFFFFFu;
  uint32_t last = (x1 & 1) ? 0xFFFFFFFFu : 0x0000FFFFu;
  if (w0 == w1) {
    line[w0] = gf_SUB_Merge<Mode>(line[w0], value, first & last);
    return;
  }
  line[w0] = gf_SUB_Merge<Mode>(line[w0], value, first);
  gf_SUB_Words<Mode>(line + w0 + 1, w1 - w0 - 1, value);
  line[w1] = gf_SUB_Merge<Mode>(line[w1], value, last);
}

void gf_HorLine(GrContext *ctx, int32_t x, int32_t row, int32_t len)
{
  if (len == 0) return;
  int32_t x0 = len > 0 ? x : x + len + 1;
  int32_t x1 = len > 0 ? x + len - 1 : x;
  uint32_t *line = ctx->pixels + row * ctx->pitch;
  uint32_t value = ctx->colour | (static_cast<uint32_t>(ctx->colour) << 16);
  switch (ctx->gMode) {
  case GR_MODE_COPY: gf_SUB_Span<GR_MODE_COPY>(line, x0, x1, value); break;
  case GR_MODE_AND: gf_SUB_Span<GR_MODE_AND>(line, x0, x1, value); break;
  case GR_MODE_OR: gf_SUB_Span<GR_MODE_OR>(line, x0, x1, value); break;
  case GR_MODE_XOR: gf_SUB_Span<GR_MODE_XOR>(line, x0, x1, value); break;
  default: break;
  }
}

typedef uint32_t gf_Vec4 __attribute__((vector_size(16)));

// Pixel-word masks of the eight columns of each byte value: bit i of the
// byte sets the half of word i / 2 that holds column i.
struct gf_ByteMasks {
  uint32_t of[256][4];
  constexpr gf_ByteMasks() : of()
  {
    for (int v = 0; v < 256; ++v)
      for (int i = 0; i < 8; ++i)
        if (v >> i & 1) of[v][i / 2] |= (i & 1) ? 0xFFFF0000u : 0x0000FFFFu;
  }
};
alignas(16) static constexpr gf_ByteMasks kByteMasks;

#if defined(__x86_64__) && defined(__GNUC__)
#define GF_WIDE_MASK 1

// The words from w to w1 the picture's right border cuts, pixel by pixel.
template <uint8_t Mode>
static inline void gf_SUB_MaskBorderWord(const GrContext *ctx, uint32_t *line, const uint32_t *bits, int32_t w,
                                         int32_t w1, uint32_t value)
{
  for (; w <= w1; ++w) {
    const int32_t left = ctx->width - w * 32;
    if (left <= 0) break;
    const uint32_t b = bits[w] & (left >= 32 ? 0xFFFFFFFFu : (1u << left) - 1);
    uint32_t *px = line + 16 * w;
    for (int32_t i = 0; i < 32; ++i)
      if (b >> i & 1) px[i / 2] = gf_SUB_Merge<Mode>(px[i / 2], value, (i & 1) ? 0xFFFF0000u : 0x0000FFFFu);
  }
}

// Rows r0..r1 of the mask through a vector row writer: `Row` takes the words
// w0..wEnd of a row, words whose 32 columns all lie in the picture (and so
// in the pitch); the word the picture's right border cuts is merged pixel
// by pixel.
typedef void gf_MaskRowWriter(uint32_t *line, const uint32_t *bits, int32_t w0, int32_t wEnd, uint32_t value);

template <uint8_t Mode, gf_MaskRowWriter *Row>
static void gf_SUB_MaskRowsBy(GrContext *ctx, int32_t r0, int32_t r1, const uint32_t *mask, int32_t stride, int32_t w0,
                              int32_t w1, uint32_t value)
{
  const int32_t full = ctx->width >> 5;
  const int32_t fastEnd = w1 < full - 1 ? w1 : full - 1;
  for (int32_t row = r0; row <= r1; ++row) {
    uint32_t *line = ctx->pixels + row * ctx->pitch;
    const uint32_t *bits = mask + row * stride;
    Row(line, bits, w0, fastEnd, value);
    gf_SUB_MaskBorderWord<Mode>(ctx, line, bits, w0 > fastEnd ? w0 : fastEnd + 1, w1, value);
  }
}

// Machines with 64-byte vectors and per-pixel store masks: the 32 bits of a
// mask word are the store mask of its 32 pixels, so every covered word of
// the mask is one store (after a load and the mode's operation when the
// mode reads the picture). No word takes a test: an empty word is a store
// that writes nothing, cheaper than a branch that cannot be predicted.
template <uint8_t Mode>
__attribute__((target("avx512f,avx512bw"))) static void gf_SUB_MaskRowWide(uint32_t *line, const uint32_t *bits,
                                                                           int32_t w0, int32_t wEnd, uint32_t value)
{
  const __m512i v = _mm512_set1_epi32(static_cast<int>(value));
  for (int32_t w = w0; w <= wEnd; ++w) {
    const __mmask32 b = static_cast<__mmask32>(bits[w]);
    uint32_t *px = line + 16 * w;
    if constexpr (Mode == GR_MODE_COPY) {
      _mm512_mask_storeu_epi16(px, b, v);
    } else {
      __m512i d = _mm512_loadu_si512(px);
      if constexpr (Mode == GR_MODE_AND)
        d = _mm512_and_si512(d, v);
      else if constexpr (Mode == GR_MODE_OR)
        d = _mm512_or_si512(d, v);
      else
        d = _mm512_xor_si512(d, v);
      _mm512_mask_storeu_epi16(px, b, d);
    }
  }
}

// Machines with 32-byte vectors but no store masks: each 16-bit half of a
// mask word becomes a vector of sixteen pixel masks (every pixel's lane
// tests its own bit), and the two 32-byte halves of the word's pixels are
// merged through them. Empty words are skipped and full words are plain
// stores: in a filled shape nearly every word is one or the other.
template <uint8_t Mode>
__attribute__((target("avx2"))) static inline __m256i gf_SUB_Merge256(__m256i d, __m256i v, __m256i m)
{
  if constexpr (Mode == GR_MODE_COPY)
    return _mm256_blendv_epi8(d, v, m);
  else if constexpr (Mode == GR_MODE_AND)
    return _mm256_and_si256(d, _mm256_or_si256(v, _mm256_andnot_si256(m, _mm256_set1_epi32(-1))));
  else if constexpr (Mode == GR_MODE_OR)
    return _mm256_or_si256(d, _mm256_and_si256(v, m));
  else
    return _mm256_xor_si256(d, _mm256_and_si256(v, m));
}

template <uint8_t Mode>
__attribute__((target("avx2"))) static void gf_SUB_MaskRowAvx2(uint32_t *line, const uint32_t *bits, int32_t w0,
                                                               int32_t wEnd, uint32_t value)
{
  const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
  const __m256i lanes =
      _mm256_setr_epi16(0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, static_cast<short>(0x8080), 0x0101,
                        0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, static_cast<short>(0x8080));
  const __m256i spreadLo =
      _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  const __m256i spreadHi =
      _mm256_setr_epi8(2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3);
  for (int32_t w = w0; w <= wEnd; ++w) {
    const uint32_t b = bits[w];
    if (!b) continue;
    __m256i *px = reinterpret_cast<__m256i *>(line + 16 * w);
    if (b == 0xFFFFFFFFu) {
      if constexpr (Mode == GR_MODE_COPY) {
        _mm256_storeu_si256(px, v);
        _mm256_storeu_si256(px + 1, v);
      } else {
        const __m256i all = _mm256_set1_epi32(-1);
        _mm256_storeu_si256(px, gf_SUB_Merge256<Mode>(_mm256_loadu_si256(px), v, all));
        _mm256_storeu_si256(px + 1, gf_SUB_Merge256<Mode>(_mm256_loadu_si256(px + 1), v, all));
      }
      continue;
    }
    // Both bytes of pixel j's lane take the mask byte that holds bit j and
    // test it, so the lane is all ones or all zeros.
    const __m256i all = _mm256_set1_epi32(static_cast<int>(b));
    const __m256i m0 = _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(all, spreadLo), lanes), lanes);
    const __m256i m1 = _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(all, spreadHi), lanes), lanes);
    _mm256_storeu_si256(px, gf_SUB_Merge256<Mode>(_mm256_loadu_si256(px), v, m0));
    _mm256_storeu_si256(px + 1, gf_SUB_Merge256<Mode>(_mm256_loadu_si256(px + 1), v, m1));
  }
}

// The path the mask draw takes: the widest the machine has, or a narrower
// one named by PLOTTER_DRAW_PATH ("avx512", "avx2" or "generic"), so that
// every path can be checked on one machine. A path the machine lacks is
// never taken.
enum GfMaskPath { GF_MASK_GENERIC, GF_MASK_AVX2, GF_MASK_AVX512 };

static GfMaskPath gf_SUB_MaskPath()
{
  static const GfMaskPath path = [] {
    GfMaskPath best = GF_MASK_GENERIC;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) best = GF_MASK_AVX2;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) best = GF_MASK_AVX512;
    const char *want = std::getenv("PLOTTER_DRAW_PATH");
    GfMaskPath asked = best;
    if (want && std::strcmp(want, "generic") == 0)
      asked = GF_MASK_GENERIC;
    else if (want && std::strcmp(want, "avx2") == 0)
      asked = GF_MASK_AVX2;
    return asked < best ? asked : best;
  }();
  return path;
}
#endif

template <uint8_t Mode>
static void gf_SUB_MaskRow(GrContext *ctx, int32_t row, const uint32_t *bits, int32_t w0, int32_t w1, uint32_t value)
{
  const gf_Vec4 v = {value, value, value, value};
  uint32_t *line = ctx->pixels + row * ctx->pitch;
  const int32_t full = ctx->width >> 5;  // words whose 32 columns all lie in the picture
  for (int32_t w = w0; w <= w1; ++w) {
    uint32_t b = bits[w];
    if (w >= full) {
      const int32_t left = ctx->width - w * 32;
      if (left <= 0) break;
      b &= (1u << left) - 1;
    }
    if (!b) continue;
    if (b == 0xFFFFFFFFu) {
      // A run of whole words: one wide fill.
      int32_t k = 1;
      while (w + k <= w1 && w + k < full && bits[w + k] == 0xFFFFFFFFu) ++k;
      gf_SUB_Words<Mode>(line + 16 * w, 16 * k, value);
      w += k - 1;
      continue;
    }
    // Eight columns (four pixel words) at a time. The last word of a row
    // of odd width holds one pixel only, so the picture's last words are
    // taken one by one.
    uint32_t *px = line + 16 * w;
    const bool inside = 16 * w + 16 <= ctx->pitch;
    for (int32_t k = 0; k < 4; ++k, b >>= 8) {
      const uint32_t byte = b & 0xFFu;
      const uint32_t *mw = kByteMasks.of[byte];
      if (inside) {
        // No test of the byte: an empty mask writes the words back as they
        // were, cheaper than a branch that cannot be predicted.
        gf_Vec4 m;
        std::memcpy(&m, mw, sizeof m);
        gf_Vec4 d;
        std::memcpy(&d, px + 4 * k, sizeof d);
        d = gf_SUB_Merge<Mode>(d, v, m);
        std::memcpy(px + 4 * k, &d, sizeof d);
      } else {
        for (int32_t i = 0; i < 4; ++i)
          if (mw[i]) px[4 * k + i] = gf_SUB_Merge<Mode>(px[4 * k + i], value, mw[i]);
      }
    }
  }
}

// Rows r0..r1, each through the widest path the machine has.
template <uint8_t Mode>
static void gf_SUB_MaskRows(GrContext *ctx, int32_t r0, int32_t r1, const uint32_t *mask, int32_t stride, int32_t w0,
                            int32_t w1, uint32_t value)
{
#ifdef GF_WIDE_MASK
  switch (gf_SUB_MaskPath()) {
  case GF_MASK_AVX512:
    return gf_SUB_MaskRowsBy<Mode, gf_SUB_MaskRowWide<Mode>>(ctx, r0, r1, mask, stride, w0, w1, value);
  case GF_MASK_AVX2: return gf_SUB_MaskRowsBy<Mode, gf_SUB_MaskRowAvx2<Mode>>(ctx, r0, r1, mask, stride, w0, w1, value);
  default: break;
  }
#endif
  for (int32_t r = r0; r <= r1; ++r) gf_SUB_MaskRow<Mode>(ctx, r, mask + r * stride, w0, w1, value);
}

void gf_MaskRows(GrContext *ctx, int32_t r0, int32_t r1, const uint32_t *mask, int32_t stride, int32_t w0, int32_t w1)
{
  const uint32_t value = ctx->colour | (static_cast<uint32_t>(ctx->colour) << 16);
  switch (ctx->gMode) {
  case GR_MODE_COPY: gf_SUB_MaskRows<GR_MODE_COPY>(ctx, r0, r1, mask, stride, w0, w1, value); break;
  case GR_MODE_AND: gf_SUB_MaskRows<GR_MODE_AND>(ctx, r0, r1, mask, stride, w0, w1, value); break;
  case GR_MODE_OR: gf_SUB_MaskRows<GR_MODE_OR>(ctx, r0, r1, mask, stride, w0, w1, value); break;
  case GR_MODE_XOR: gf_SUB_MaskRows<GR_MODE_XOR>(ctx, r0, r1, mask, stride, w0, w1, value); break;
  default: break;
  }
}

void gf_VertLine(GrContext *ctx, int32_t x, int32_t row, int32_t len)
{
  if (len == 0) return;
  int32_t r0 = len > 0 ? row : row + len + 1;
  int32_t n = len > 0 ? len : -len;
  uint32_t *word = ctx->pixels + r0 * ctx->pitch + (x >> 1);
  const int shift = (x & 1) * 16;
  for (int32_t i = 0; i < n; ++i, word += ctx->pitch) gf_SetBit(word, shift, ctx->colour, ctx->gMode);
}

// Rows row..row+drow, columns x..x+dx. Rows that are whole words from the
// first to the last word of the pitch lie back to back in the buffer and are
// written as one run.
void gf_DrawRectangle(GrContext *ctx, int32_t x, int32_t row, int32_t dx, int32_t drow)
{
  const int32_t x1 = x + dx;
  if (x == 0 && (x1 & 1) && x1 / 2 == ctx->pitch - 1) {
    uint32_t *start = ctx->pixels + row * ctx->pitch;
    const int32_t n = (drow + 1) * ctx->pitch;
    const uint32_t value = ctx->colour | (static_cast<uint32_t>(ctx->colour) << 16);
    switch (ctx->gMode) {
    case GR_MODE_COPY: gf_SUB_Words<GR_MODE_COPY>(start, n, value); break;
    case GR_MODE_AND: gf_SUB_Words<GR_MODE_AND>(start, n, value); break;
    case GR_MODE_OR: gf_SUB_Words<GR_MODE_OR>(start, n, value); break;
    case GR_MODE_XOR: gf_SUB_Words<GR_MODE_XOR>(start, n, value); break;
    default: break;
    }
    return;
  }
  for (int32_t r = row; r <= row + drow; ++r) gf_HorLine(ctx, x, r, dx + 1);
}
