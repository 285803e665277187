// The world base map under a card chart.
#include "chartdraw/task/drch_basemap.h"

#include <algorithm>
#include <cmath>

#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_layer.h"

MapContext drch_BaseMapContext;
ResourceContext drch_BaseResourceContext;

namespace {

// The base map's maps, read at the first picture that needs them and kept
// while the same base map stays in memory (its stamp); the status of that
// read tells whether the directory is usable.
MapDirectory baseDirectory;
uint32_t baseDirectoryStamp = 0;
QMX_Status baseDirectoryStatus = QMX_SUCCESS;
int32_t baseDirectoryCount = 0;

// The base map's directory, read again only when another base map was put
// into memory since the last read.
QMX_Status BaseDirectory(int32_t *count)
{
  const uint32_t stamp = cha_GetBaseMapStamp();
  if (stamp != baseDirectoryStamp) {
    ch2_EmptyMapDirectory(&baseDirectory);
    baseDirectoryCount = 0;
    baseDirectoryStatus = ch2_LoadMapDirectory(0, &baseDirectory, &baseDirectoryCount);
    // A fault outside the chart data is not kept: the next picture tries again.
    baseDirectoryStamp = qmx_IsFatal(baseDirectoryStatus) && !ch2_IsChartDataError(baseDirectoryStatus) ? 0 : stamp;
  }
  *count = baseDirectoryCount;
  return baseDirectoryStatus;
}

// Metres a view pixel of the context.
double PixelMetres(double metresPerPixel, int32_t zoomShift) { return std::ldexp(metresPerPixel, zoomShift); }

// The absolute map pixel of the view's origin as its vectors are placed:
// the origin in whole stored units.
double VectorOrigin(int32_t storedOrigin) { return std::ldexp(static_cast<double>(storedOrigin), 14); }

}  // namespace

QMX_Status drch_ChooseBaseMapView(const MapContext *card, MapContext *base, ResourceContext *resources, int32_t *under)
{
  *under = 0;
  const int32_t width = card->screenWidth, height = card->screenHeight;
  QMX_Status s = ctk2r_InitMapContext(base, width, height);
  if (qmx_IsFatal(s)) return s;
  s = ctk2r_InitResourceContext(resources);
  if (qmx_IsFatal(s)) return s;
  const int32_t chart = card->header.chart;
  if (chart <= 0 || chart >= CHA_CHARTS_PER_LEVEL || !cha_IsChartLoaded(0)) return QMX_SUCCESS;
  if (card->header.width <= 0 || card->metresPerPixelX <= 0 || card->metresPerPixelY <= 0) return QMX_SUCCESS;

  int32_t count = 0;
  s = BaseDirectory(&count);
  if (ch2_IsChartDataError(s) && count == 0) return QMX_SUCCESS;
  if (qmx_IsFatal(s) && !ch2_IsChartDataError(s)) return s;

  // The middle of the card view.
  const PixelPos middle = {
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{card->originX} + card->viewWidth / 2, INT32_MIN, INT32_MAX)),
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{card->originY} + card->viewHeight / 2, INT32_MIN, INT32_MAX))};
  MeterPos centre{};
  ch2_PixelToMeter(card, &middle, &centre);
  int32_t index = -1;
  double chosen = 0.0;
  s = ch2_ChooseTheMap(&baseDirectory, &centre, 1, card->range, 0, 14, &index, &chosen);
  if (qmx_IsFatal(s)) return ch2_IsChartDataError(s) ? QMX_Status{QMX_SUCCESS} : s;
  if (s == CH2_NO_MAP_FOR_POSITIONS || index < 0) return QMX_SUCCESS;

  base->header = baseDirectory.map[index];
  base->cursor.chart = base->header.chart;
  // The zoom block at shift 0 gives the map's metres a pixel; the shift is
  // then the first whose pixels are at least the card view's.
  s = ch2_CalcMapZoom(base, 0, width, height);
  if (qmx_IsFatal(s) || base->metresPerPixelX <= 0) return QMX_SUCCESS;
  const double ratio = PixelMetres(card->metresPerPixelX, card->zoomShift) / base->metresPerPixelX;
  const double wanted = std::ceil(std::log2(ratio) - 1e-9);
  const int32_t zoom = static_cast<int32_t>(std::clamp(wanted, 0.0, static_cast<double>(base->header.zmax)));
  ch2_CalcMapZoom(base, zoom, width, height);
  PixelPos at{};
  s = ch2_MeterToPixel(base, &centre, &at);
  if (qmx_IsFatal(s)) return QMX_SUCCESS;
  int32_t centred = 0;
  s = ch2_CalcMapView(base, &at, 0, &centred);
  if (qmx_IsFatal(s)) return QMX_SUCCESS;
  ch2_CalcChartView(base);
  s = ch2_CountLayers(base);
  if (qmx_IsFatal(s)) return ch2_IsChartDataError(s) ? QMX_Status{QMX_SUCCESS} : s;

  // The base map's texts, when it has any: a base map without them is drawn
  // all the same.
  uint32_t texts = 0;
  s = ctk2r_LoadResourceContext(resources, 0, &texts);
  if (qmx_IsFatal(s) && !ch2_IsChartDataError(s)) return s;
  *under = base->layerCount > 0 ? 1 : 0;
  return QMX_SUCCESS;
}

void drch_BaseMapPlacement(const MapContext *card, const MapContext *base, PlMapPlacement *placement)
{
  // A view pixel v of a context lies at metres
  //   edge + (vector origin + v 2^zoom) x metres a map pixel;
  // the same metres on both views give the card pixel of a base pixel.
  const double cardX = PixelMetres(card->metresPerPixelX, card->zoomShift);
  const double cardY = PixelMetres(card->metresPerPixelY, card->zoomShift);
  const double baseX = PixelMetres(base->metresPerPixelX, base->zoomShift);
  const double baseY = PixelMetres(base->metresPerPixelY, base->zoomShift);
  const double westBase = base->header.x1 + VectorOrigin(base->storedOriginX) * base->metresPerPixelX;
  const double southBase = base->header.y1 + VectorOrigin(base->storedOriginY) * base->metresPerPixelY;
  const double westCard = card->header.x1 + VectorOrigin(card->storedOriginX) * card->metresPerPixelX;
  const double southCard = card->header.y1 + VectorOrigin(card->storedOriginY) * card->metresPerPixelY;
  placement->scaleX = baseX / cardX;
  placement->scaleY = baseY / cardY;
  // A card map across the 180-degree meridian: the two edges a turn apart.
  double west = westBase - westCard;
  if (west > NV_MERC_TURN / 2.0)
    west -= NV_MERC_TURN;
  else if (west < -NV_MERC_TURN / 2.0)
    west += NV_MERC_TURN;
  placement->offsetX = west / cardX;
  placement->offsetY = (southBase - southCard) / cardY;
}
