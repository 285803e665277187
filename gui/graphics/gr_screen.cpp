// Screen copy, display mode and rotation.
#include "gui/graphics/gr_screen.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "kernel/utilities/smartcpy.h"

// The board layer's display hooks; empty on this board. Weak, so the device
// layer may provide its own.
extern "C++" {
// Each hook is a weak definition, so a strong one with the same signature elsewhere in the program
// replaces it at link time without a change here.
__attribute__((weak)) void hw_SetVideoGraphMode(void) {}
__attribute__((weak)) void hw_ResetVideoGraphMode(void) {}
__attribute__((weak)) void *hw_GetVideoBufferAddress(void) { return nullptr; }
__attribute__((weak)) void hw_SetPaletteEntry(uint32_t, uint32_t) {}
}

void gf_ResetBmpCorresponceTable(void);

// ---- Screen copy ------------------------------------------------------------------

template <uint8_t Mode>
static inline uint32_t gr_SUB_Merge(uint32_t word, uint32_t value, uint32_t mask)
{
  // In all four modes the bits outside mask keep their old value. AND gets this by filling them
  // with ones: value | ~mask is all ones there, and ANDing with ones changes nothing.
  if constexpr (Mode == GR_MODE_COPY)
    return (word & ~mask) | (value & mask);
  else if constexpr (Mode == GR_MODE_AND)
    return word & (value | ~mask);
  else if constexpr (Mode == GR_MODE_OR)
    return word | (value & mask);
  else
    return word ^ (value & mask);
}

// Copies n pixels of each of h rows, source column sc of srcRow on, to column
// dc of dstRow on. A plain copy between two pictures moves each row's run of
// pixels as one block of bytes; otherwise each destination word is made of
// the halves of two neighbouring source words.
template <uint8_t Mode>
static void gr_SUB_CopyRows(const GrContext *src, int32_t sc, int32_t srcRow, GrContext *dst, int32_t dc,
                            int32_t dstRow, int32_t n, int32_t h)
{
  // The first and last destination words the run touches. Two columns share a word, so dc = 3 and
  // n = 4 cover columns 3 to 6 and words 1 to 3.
  const int32_t dw0 = dc >> 1, dw1 = (dc + n - 1) >> 1;
  const int32_t shift = sc - dc;  // source column = destination column + shift
  if constexpr (Mode == GR_MODE_COPY) {
    // A plain copy between two pictures: a column is the half-word at its
    // index in the row (the low half of a word the even column), so a row's
    // run of pixels moves as one block of bytes, whichever halves its ends
    // fall on (the words' low half first in memory, as on this processor).
    if (std::endian::native == std::endian::little && src != dst) {
      for (int32_t j = 0; j < h; ++j) {
        const uint8_t *s = reinterpret_cast<const uint8_t *>(src->pixels + (srcRow + j) * src->pitch);
        uint8_t *d = reinterpret_cast<uint8_t *>(dst->pixels + (dstRow + j) * dst->pitch);
        // Columns become byte offsets at two bytes a pixel, so odd starts need no mask and the
        // pixels beside the run stay untouched.
        std::memmove(d + 2 * dc, s + 2 * sc, 2 * static_cast<size_t>(n));
      }
      return;
    }
  }
  for (int32_t j = 0; j < h; ++j) {
    const uint32_t *s = src->pixels + (srcRow + j) * src->pitch;
    uint32_t *d = dst->pixels + (dstRow + j) * dst->pitch;
    for (int32_t w = dw0; w <= dw1; ++w) {
      uint32_t mask = 0xFFFFFFFFu;
      // An odd first column leaves the low half of its word to the pixel before the run, and an
      // even last column leaves the high half to the pixel after it. When the run lies in a single
      // word both cuts apply to the same mask.
      if (w == dw0 && (dc & 1)) mask &= 0xFFFF0000u;
      if (w == dw1 && !((dc + n - 1) & 1)) mask &= 0x0000FFFFu;
      uint32_t value;
      // With an even shift both halves of a destination word come from one source word. From sc =
      // 1 to dc = 5 the shift is -4, so word 2 reads source word 0.
      if (!(shift & 1)) {
        value = s[w + (shift >> 1)];
      } else {
        // Low half from source column 2w + shift, high half from the next.
        int32_t c = 2 * w + shift;
        // A half that the mask drops is not fetched, because its source word may lie outside the
        // row. From sc = 0 to dc = 1 the shift is -1, and word 0 gives c = -1: the low half is
        // skipped and the high half takes source column 0.
        uint32_t lo = (mask & 0xFFFFu) ? (s[c >> 1] >> 16) : 0;  // c is odd
        uint32_t hi = (mask & 0xFFFF0000u) ? (s[(c + 1) >> 1] & 0xFFFFu) : 0;
        value = lo | (hi << 16);
      }
      d[w] = gr_SUB_Merge<Mode>(d[w], value, mask);
    }
  }
}

QMX_Status gr_CopyScreen(const GrContext *src, int32_t sx, int32_t sy, int32_t w, int32_t h, GrContext *dst, int32_t dx,
                         int32_t dy)
{
  if (src->isDisplay) return GR_ERR_DISPLAY;
  // Clip rectangles as logical lines.
  const int32_t sL = src->clipX0, sR = src->clipX1;
  const int32_t sB = src->height - 1 - src->clipRow1, sT = src->height - 1 - src->clipRow0;
  const int32_t dL = dst->clipX0, dR = dst->clipX1;
  const int32_t dB = dst->height - 1 - dst->clipRow1, dT = dst->height - 1 - dst->clipRow0;
  if (w <= 0 || h <= 0) return GR_CLIPPED;
  if (sx > sR || sx + w - 1 < sL || sy > sT || sy + h - 1 < sB) return GR_CLIPPED;
  if (dx > dR || dx + w - 1 < dL || dy > dT || dy + h - 1 < dB) return GR_CLIPPED;

  QMX_Status result = QMX_SUCCESS;
  // Raises a start that lies before its clip edge and moves the partner start by the same amount,
  // so source and destination pixels stay paired. With sx = -3, dx = 10, w = 8 and an edge of 0,
  // the result is sx = 0, dx = 13, w = 5.
  auto cutStart = [&](int32_t &a, int32_t &b, int32_t &size, int32_t edge) {
    if (a < edge) {
      int32_t d = edge - a;
      a += d;
      b += d;
      size -= d;
      result = GR_CLIPPED;
    }
  };
  cutStart(sx, dx, w, sL);
  cutStart(dx, sx, w, dL);
  cutStart(sy, dy, h, sB);
  cutStart(dy, sy, h, dB);
  // Shortens the size so that the last column or line falls on the edge. It relies on the final
  // starts, so the start cuts have to come first. A start of 13 with size 5 and edge 15 leaves
  // size 3.
  auto cutEnd = [&](int32_t a, int32_t &size, int32_t edge) {
    if (a + size - 1 > edge) {
      size = edge - a + 1;
      result = GR_CLIPPED;
    }
  };
  cutEnd(sx, w, sR);
  cutEnd(dx, w, dR);
  cutEnd(sy, h, sT);
  cutEnd(dy, h, dT);
  // Two rectangles that each touch their clip can still have no pixel pair left in common. With sx
  // = -5, w = 8 and a source edge of 0, dx moves from 10 to 15; a destination edge of 12 then
  // makes w = -2.
  if (w <= 0 || h <= 0) return GR_CLIPPED;

  // The top row of the rectangle is its highest logical line. For a height of 100, sy = 10 and h =
  // 20 this gives row 70, and the copy runs down to row 89.
  const int32_t srcRow = src->height - 1 - (sy + h - 1);
  const int32_t dstRow = dst->height - 1 - (dy + h - 1);
  // The display branch hands over inclusive corners and a stride in bytes, four for each pitch
  // word. The drawing mode of dst plays no part here.
  if (dst->isDisplay) {
    SmartcpyArea area;
    area.x0 = sx;
    area.y0 = srcRow;
    area.x1 = sx + w - 1;
    area.y1 = srcRow + h - 1;
    area.stride = src->pitch * 4;
    area.pixels = reinterpret_cast<const uint16_t *>(src->pixels);
    area.dstX = dx;
    area.dstRow = dstRow;
    _Smartcpy_Copy(&area);
    return result;
  }
  // The mode is chosen once, outside the loops, so the row copy carries no test of it. An unknown
  // mode writes nothing and still returns the clip result.
  switch (dst->gMode) {
  case GR_MODE_COPY: gr_SUB_CopyRows<GR_MODE_COPY>(src, sx, srcRow, dst, dx, dstRow, w, h); break;
  case GR_MODE_AND: gr_SUB_CopyRows<GR_MODE_AND>(src, sx, srcRow, dst, dx, dstRow, w, h); break;
  case GR_MODE_OR: gr_SUB_CopyRows<GR_MODE_OR>(src, sx, srcRow, dst, dx, dstRow, w, h); break;
  case GR_MODE_XOR: gr_SUB_CopyRows<GR_MODE_XOR>(src, sx, srcRow, dst, dx, dstRow, w, h); break;
  default: break;
  }
  return result;
}

// ---- Display mode -------------------------------------------------------------------

QMX_Status gr_SetVideoGraphMode(GrContext *ctx)
{
  hw_SetVideoGraphMode();
  // From here on gr_CopyScreen sends copies into this context to the frame buffer, and both it and
  // gr_RotateScreen refuse the context where they need its pixels in memory.
  ctx->isDisplay = 1;
  gf_ResetBmpCorresponceTable();
  return QMX_SUCCESS;
}

QMX_Status gr_ResetVideoGraphMode(GrContext *ctx)
{
  // The hook runs only for a context marked as the display, so a repeated reset does not call it
  // again.
  if (ctx->isDisplay == 1) hw_ResetVideoGraphMode();
  ctx->isDisplay = 0;
  return QMX_SUCCESS;
}

// Null unless the device layer supplies the hook, so a caller has to test the result.
uint32_t *gr_GetVideoBufferAddress(void) { return static_cast<uint32_t *>(hw_GetVideoBufferAddress()); }

QMX_Status gr_SetPaletteEntry(uint32_t entry, uint32_t value)
{
  hw_SetPaletteEntry(entry, value);
  return QMX_SUCCESS;
}

// ---- Rotation context -----------------------------------------------------------------

static const double GR_DEG_TO_RAD = 0.017453292520882225;

static void gr_SUB_CheckAndSetRotAng(RotContext *rot, double d)
{
  // Whole turns are removed first: 765 becomes 45, and -540 becomes 180. The lower branch adds one
  // turn more than the quotient, so -360 comes out as 360 and the next step brings it to 0.
  if (d > 360.0)
    d -= 360.0 * std::trunc(d / 360.0);
  else if (d <= -180.0)
    d += 360.0 * (std::trunc(d / -360.0) + 1.0);
  if (d > 180.0) d -= 360.0;
  rot->angle = d * GR_DEG_TO_RAD;
  double residual;
  // The quadrants are centred on 0, 90, 180 and -90 degrees, and each includes its lower bound.
  // Quadrant 3 spans the wrap at 180, so its residual depends on the sign: 170 gives -10 and -170
  // gives 10.
  if (d >= -45.0 && d < 45.0) {
    rot->quadrant = 1;
    residual = d;
  } else if (d >= 45.0 && d < 135.0) {
    rot->quadrant = 2;
    residual = d - 90.0;
  } else if (d >= -135.0 && d < -45.0) {
    rot->quadrant = 4;
    residual = d + 90.0;
  } else {
    rot->quadrant = 3;
    residual = d <= 0.0 ? d + 180.0 : d - 180.0;
  }
  rot->residual = residual * GR_DEG_TO_RAD;
  // The casts cut toward zero. At 45 degrees sine and cosine are both 724; the quadrant is 2 and
  // the residual -45, so shearTan1024 is 424 and shearSin1024 is -724.
  rot->sin1024 = static_cast<int32_t>(std::sin(rot->angle) * 1024.0);
  rot->cos1024 = static_cast<int32_t>(std::cos(rot->angle) * 1024.0);
  rot->shearTan1024 = static_cast<int32_t>(std::tan(-rot->residual / 2.0) * 1024.0);
  rot->shearSin1024 = static_cast<int32_t>(std::sin(rot->residual) * 1024.0);
}

QMX_Status gr_ResetRotationContext(RotContext *rot)
{
  // Angle 0 sets quadrant 1, sine 0 and cosine 1024, so points turn onto themselves.
  gr_SUB_CheckAndSetRotAng(rot, 0.0);
  rot->centreX = rot->centreY = 0;
  rot->source = nullptr;
  rot->srcOrgX = rot->srcOrgY = 0;
  rot->dstOrgX = rot->dstOrgY = 0;
  rot->areaW1 = rot->areaH1 = 0;
  for (int32_t &e : rot->extra) e = 0;
  return QMX_SUCCESS;
}

QMX_Status gr_SetRotationAngle(RotContext *rot, double degrees)
{
  gr_SUB_CheckAndSetRotAng(rot, degrees);
  // An angle that normalises to exactly zero, 360 included, also clears the target offset. An
  // offset wanted at that angle has to be set after this call.
  if (rot->angle == 0.0) rot->dstOrgX = rot->dstOrgY = 0;
  return QMX_SUCCESS;
}

QMX_Status gr_StepRotationAngle(RotContext *rot, double deltaDegrees)
{
  // The stored angle is in radians and goes back to degrees before the step is added. The sum is
  // normalised again, so 170 plus 20 ends as -170.
  return gr_SetRotationAngle(rot, rot->angle * 57.29577951 + deltaDegrees);
}

QMX_Status gr_SetCenterOfRotation(RotContext *rot, int32_t x, int32_t y)
{
  rot->centreX = x;
  rot->centreY = y;
  return QMX_SUCCESS;
}

QMX_Status gr_SetRotationAreaSource(RotContext *rot, const GrContext *gc)
{
  // The pointer is kept, not a copy of the context, so the source has to stay alive until the last
  // gr_RotateScreen that uses it.
  rot->source = gc;
  return QMX_SUCCESS;
}

QMX_Status gr_SetRotationAreaSrcOrg(RotContext *rot, int32_t x, int32_t y)
{
  rot->srcOrgX = x;
  rot->srcOrgY = y;
  return QMX_SUCCESS;
}

QMX_Status gr_SetRotationAreaDestOrg(RotContext *rot, int32_t x, int32_t y)
{
  rot->dstOrgX = x;
  rot->dstOrgY = y;
  return QMX_SUCCESS;
}

QMX_Status gr_SetRotationAreaDim(RotContext *rot, int32_t w, int32_t h)
{
  rot->areaW1 = w - 1;
  rot->areaH1 = h - 1;
  return QMX_SUCCESS;
}

// ---- Rotation of pictures and points ---------------------------------------------------

static inline void gr_SUB_Store(GrContext *dst, int32_t x, int32_t row, uint16_t colour)
{
  // Stores in copy mode whatever the context's own mode is. There is no bounds test here; the
  // caller checks x and row first.
  gf_SetBit(dst->pixels + row * dst->pitch + (x >> 1), (x & 1) * 16, colour, GR_MODE_COPY);
}

QMX_Status gr_RotateScreen(GrContext *dst, const RotContext *rot)
{
  const GrContext *src = rot->source;
  if (dst->isDisplay) return GR_ERR_DISPLAY;  // the screen is reached only by the copy
  if (!src) return QMX_SUCCESS;
  const int32_t W = dst->width, H = dst->height;
  // The centre line becomes a row through the target's height, and source rows are measured from
  // that same row number.
  const int32_t cr = H - rot->centreY - 1;
  const int32_t s = rot->sin1024, c = rot->cos1024;
  const bool skip = dst->transparent != 0;
  const uint16_t tc = dst->transpColour;
  const uint32_t tcWord = tc | (static_cast<uint32_t>(tc) << 16);
  for (int32_t r = 0; r < src->height; ++r) {
    const uint32_t *line = src->pixels + r * src->pitch;
    const int32_t v = r - cr;
    for (int32_t wi = 0; wi < src->pitch; ++wi) {
      const uint32_t word = line[wi];
      // Two transparent pixels are skipped with one comparison of the whole word.
      if (skip && word == tcWord) continue;
      for (int32_t half = 0; half < 2; ++half) {
        const int32_t col = 2 * wi + half;
        // The pitch can hold more columns than the picture, such as the spare half word of an odd
        // width.
        if (col >= src->width) break;
        const uint16_t p = static_cast<uint16_t>(word >> (16 * half));
        if (skip && p == tc) continue;
        const int32_t u = col - rot->centreX;
        // Rows grow downward, so the signs differ from gr_RotatePoint. At 90 degrees a pixel 10
        // columns right of the centre gives X = 0 and R = -10240, which is 10 rows up.
        const int64_t X = static_cast<int64_t>(c) * u + static_cast<int64_t>(s) * v;
        const int64_t R = static_cast<int64_t>(c) * v - static_cast<int64_t>(s) * u;
        const int32_t xt = rot->dstOrgX + rot->centreX + static_cast<int32_t>(X / 1024);
        const int32_t rt = cr + static_cast<int32_t>(R / 1024) - rot->dstOrgY;
        // The truncated position decides whether the pixel is drawn at all; the rounded column and
        // row are tested on their own below.
        if (xt < 0 || xt >= W || rt < 0 || rt >= H) continue;
        const int32_t xr = rot->dstOrgX + rot->centreX + gr_Round1024(X);
        const int32_t rr = cr + gr_Round1024(R) - rot->dstOrgY;
        bool first = false, second = false;
        // Truncated and rounded positions differ when the fraction is a half or more, and the
        // pixel is then spread over neighbouring cells to fill gaps that one store per source
        // pixel could leave. X = 1600 and R = 600 give offsets 1 and 0 truncated, 2 and 1 rounded:
        // cells (2, 0), (1, 1) and (2, 1) are written and (1, 0) is not.
        if (xr >= 0 && xr < W && xr != xt) {
          gr_SUB_Store(dst, xr, rt, p);
          first = true;
        }
        if (rr >= 0 && rr < H && rr != rt) {
          gr_SUB_Store(dst, xt, rr, p);
          second = true;
        }
        if (first && second)
          gr_SUB_Store(dst, xr, rr, p);
        else
          gr_SUB_Store(dst, xt, rt, p);
      }
    }
  }
  return QMX_SUCCESS;
}

// Turns a point about the origin with y upward: at 90 degrees (10, 0) becomes (0, 10). The
// products are 64 bits wide, so large coordinates do not overflow before the division.
QMX_Status gr_RotatePoint(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY)
{
  *outX = gr_Round1024(static_cast<int64_t>(x) * rot->cos1024 - static_cast<int64_t>(y) * rot->sin1024);
  *outY = gr_Round1024(static_cast<int64_t>(y) * rot->cos1024 + static_cast<int64_t>(x) * rot->sin1024);
  return QMX_SUCCESS;
}

QMX_Status gr_RotatePointFromCenter(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY)
{
  int32_t rx, ry;
  // The point is taken relative to the centre, turned, then moved back with the target offset
  // added. With centre (100, 100), offset (5, 0) and 90 degrees, (110, 100) becomes (105, 110).
  gr_RotatePoint(rot, x - rot->centreX, y - rot->centreY, &rx, &ry);
  *outX = rx + rot->centreX + rot->dstOrgX;
  *outY = ry + rot->centreY + rot->dstOrgY;
  return QMX_SUCCESS;
}

// The opposite turn to gr_RotatePoint, made by swapping the signs of the sine terms: at 90 degrees
// (0, 10) returns to (10, 0). At other angles the scaled terms and the rounding can make a round
// trip differ slightly.
QMX_Status gr_PutStraightPoint(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY)
{
  *outX = gr_Round1024(static_cast<int64_t>(y) * rot->sin1024 + static_cast<int64_t>(x) * rot->cos1024);
  *outY = gr_Round1024(static_cast<int64_t>(y) * rot->cos1024 - static_cast<int64_t>(x) * rot->sin1024);
  return QMX_SUCCESS;
}

QMX_Status gr_PutStraightPointToCenter(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY)
{
  int32_t rx, ry;
  // Undoes gr_RotatePointFromCenter, so the offset has to come off before the turn. In the same
  // example (105, 110) gives (0, 10), then (10, 0), then (110, 100).
  gr_PutStraightPoint(rot, x - rot->centreX - rot->dstOrgX, y - rot->centreY - rot->dstOrgY, &rx, &ry);
  *outX = rx + rot->centreX;
  *outY = ry + rot->centreY;
  return QMX_SUCCESS;
}
