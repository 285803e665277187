// Map directory and map headers.
#include "chart/maps/ch2_mapdir.h"

#include <cmath>
#include <cstring>

#include "chart/files/cha_reader.h"
#include "chart/maps/ctk2r_context.h"

namespace {

// Bytes consumed by the reads in ch2_ReadMapHeader, from word0 up to and including firstLayer; a
// shorter record is refused before any field is written.
constexpr int32_t MAP_HEADER_LENGTH = 52;
constexpr int32_t LIMIT_X = 20038300;
// One metre above LIMIT_Y: a y1 of exactly 15433199 or -15433199 passes the header check, but
// ch2_CalcField refuses it, so that map keeps its preset lengths.
constexpr int32_t LIMIT_Y_HEADER = 15433199;
constexpr int32_t LIMIT_Y = 15433198;

// Inverts the spherical Mercator formula, then scales the tangent of the latitude to pass from the
// sphere to the ellipsoid; the result is in degrees.
double Latitude(int32_t y)
{
  return std::atan(1.0067642927 * std::tan(2.0 * std::atan(std::exp(y / 6378388.0)) - 1.570796327)) * 57.29577951308;
}

}  // namespace

QMX_Status ch2_ClearMapDirectory(MapDirectory *dir)
{
  std::memset(dir, 0, sizeof *dir);
  return QMX_SUCCESS;
}

// The count decides how much is cleared: 10 clears 11 entries, while a negative count or one at
// the maximum clears the whole array.
QMX_Status ch2_EmptyMapDirectory(MapDirectory *dir)
{
  // A failed load may have written the entry at the count.
  int32_t used = dir->count < 0 ? CH2_MAX_MAPS : (dir->count < CH2_MAX_MAPS ? dir->count + 1 : CH2_MAX_MAPS);
  std::memset(dir->map, 0, sizeof dir->map[0] * static_cast<size_t>(used));
  dir->count = 0;
  return QMX_SUCCESS;
}

// The order of yA and yB does not matter, but that of the zooms does: zoomA = 5 and zoomB = 0
// divide the length by 32. The result is rounded to single precision.
QMX_Status ch2_CalcField(int32_t yA, int32_t yB, int32_t zoomA, int32_t zoomB, double *length)
{
  if (std::abs(int64_t{yA}) > LIMIT_Y || std::abs(int64_t{yB}) > LIMIT_Y) {
    *length = 0.0;
    return CH2_ERR_LATITUDE;
  }
  double v = std::fabs(Latitude(yB) - Latitude(yA)) * 111136.2 / std::ldexp(1.0, zoomA - zoomB);
  *length = static_cast<float>(v);
  return QMX_SUCCESS;
}

QMX_Status ch2_ReadMapHeader(RecordContext *ctx, int32_t index, MapHeader *h)
{
  if (GetRecordTypeAndLength(ctx) != CH2_REC_MAP_HEADER || ctx->fault || ctx->length < MAP_HEADER_LENGTH)
    return CH2_ERR_MAP_HEADER;
  h->chart = ctx->chart;
  h->index = index;
  h->zmax = 0;
  // The reads advance the cursor, so their order is the record's layout and must not change.
  h->word0 = ch2_ReadWord(ctx);
  h->word2 = ch2_ReadWord(ctx);
  h->x1 = static_cast<int32_t>(ch2_ReadLong(ctx));
  h->y1 = static_cast<int32_t>(ch2_ReadLong(ctx));
  h->x2 = static_cast<int32_t>(ch2_ReadLong(ctx));
  h->y2 = static_cast<int32_t>(ch2_ReadLong(ctx));
  h->word20 = ch2_ReadWord(ctx);
  h->word22 = ch2_ReadWord(ctx);
  // The record holds stored units of 16384 map pixels: 2 becomes 32768. The product wraps as
  // unsigned, and one that ends up negative or 0 is caught by the size check below.
  h->width = static_cast<int32_t>(ch2_ReadLong(ctx) * 16384u);
  h->height = static_cast<int32_t>(ch2_ReadLong(ctx) * 16384u);
  h->word32 = ch2_ReadWord(ctx);
  h->word34 = ch2_ReadWord(ctx);
  h->long36 = ch2_ReadLong(ctx);
  h->long40 = ch2_ReadLong(ctx);
  h->long44 = ch2_ReadLong(ctx);
  h->firstLayer = ch2_ReadLong(ctx);
  // Presets that stay when the corners or sizes are out of range; such a map still returns
  // success, with zmax 0.
  h->lengthAtZmax = 6.0;
  h->lengthAtZero = -14.0;
  h->zoomOutAllowance = 6;
  h->coarseShift = 14;
  // Widened before abs: the card may hold the most negative 32-bit value.
  if (std::abs(int64_t{h->x1}) > LIMIT_X || std::abs(int64_t{h->x2}) > LIMIT_X ||
      std::abs(int64_t{h->y1}) > LIMIT_Y_HEADER || std::abs(int64_t{h->y2}) > LIMIT_Y_HEADER || h->height <= 0 ||
      h->width <= 0)
    return QMX_SUCCESS;
  // Halvings that bring the height down to 512 pixels: 16384 / 512 = 32 gives 5. The small addend
  // keeps rounding from pushing an exact power of two down a step.
  h->zmax = static_cast<int32_t>(std::floor(std::log(h->height / 512.0) / 0.69314718 + std::ldexp(1.0, -52)));
  // Metres of y covered by as many pixels as the map is wide: 100000 m over a height of 16384 with
  // a width of 32768 gives 200000.
  double extent = (static_cast<double>(h->y2) - h->y1) * h->width / h->height;
  double top = std::trunc(h->y1 + extent);
  // A map as wide as the world (the base map) reaches past the Mercator
  // limit here; its lengths are then taken up to the limit and stretched
  // to the whole extent, so that the map can still be chosen for a view.
  double stretch = 1.0;
  if (top > LIMIT_Y && h->y1 < LIMIT_Y) {
    stretch = extent / (static_cast<double>(LIMIT_Y) - h->y1);
    top = LIMIT_Y;
  }
  int32_t yTop = top > INT32_MAX ? INT32_MAX : (top < INT32_MIN ? INT32_MIN : static_cast<int32_t>(top));
  double length;
  if (ch2_CalcField(h->y1, yTop, h->zmax, h->zmax, &length) == QMX_SUCCESS) {
    h->lengthAtZmax = static_cast<float>(length * stretch);
    if (ch2_CalcField(h->y1, yTop, h->zmax, 0, &length) == QMX_SUCCESS)
      h->lengthAtZero = static_cast<float>(length * stretch);
  }
  return QMX_SUCCESS;
}

QMX_Status ch2_LoadMapDirectory(int32_t chart, MapDirectory *dir, int32_t *count)
{
  QMX_Status status = ch2_ChartPresence(chart);
  if (status != QMX_SUCCESS) return status;
  RecordContext ctx;
  SetRecordContext(&ctx, chart, 0);
  if (FindRecord(&ctx, CH2_REC_MAP_DIRECTORY) == 0) {
    *count = dir->count;
    return ctx.fault ? QMX_Status{CH2_BAD_CHAIN} : QMX_Status{CH2_ERR_NO_RECORD};
  }
  uint32_t entry = ctx.dataStart;
  uint32_t end = ctx.recordEnd;
  status = QMX_SUCCESS;
  // Testing entry < end first keeps the unsigned difference from wrapping; a tail shorter than one
  // 4-byte address is ignored.
  for (int32_t index = 0; entry < end && end - entry >= 4; ++index, entry += 4) {
    if (dir->count >= CH2_MAX_MAPS) {
      status = CH2_DIRECTORY_FULL;
      break;
    }
    RecordContext at;
    SetRecordContext(&at, chart, entry);
    SetRecordPointer(&at, ch2_ReadLong(&at));
    status = ch2_ReadMapHeader(&at, index, &dir->map[dir->count]);
    if (qmx_IsFatal(status)) break;
    dir->count += 1;
    // Reported as soon as the last slot is taken, even if the record has no further entry.
    if (dir->count == CH2_MAX_MAPS) {
      status = CH2_DIRECTORY_FULL;
      break;
    }
  }
  *count = dir->count;
  // Asked again because the chart may go away during the reads; this status then replaces the one
  // from the loop.
  if (ch2_ChartPresence(chart) != QMX_SUCCESS) return CH2_NOT_A_CHART;
  return status;
}

QMX_Status ctk2r_InitMapDirectory(MapDirectory *dir, const int32_t *charts, int32_t n, int32_t *count)
{
  ch2_ClearMapDirectory(dir);
  *count = 0;
  QMX_Status last = QMX_SUCCESS, fatal = QMX_SUCCESS;
  bool anyFatal = false;
  for (int32_t i = 0; i < n; ++i) {
    last = ch2_LoadMapDirectory(charts[i], dir, count);
    if (qmx_IsFatal(last)) {
      fatal = last;
      anyFatal = true;
    }
  }
  *count = dir->count;
  return anyFatal ? fatal : last;
}

QMX_Status ctk2_InitMapDirectory(const int32_t *charts, int32_t n, int32_t *count)
{
  return ctk2r_InitMapDirectory(&stkMapDirectory, charts, n, count);
}
