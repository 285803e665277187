// Aerial photos under the chart.
#include "chartdraw/drch_photo.h"

#include "chart/cha_files.h"

namespace {

struct PhotoSearch {
  int32_t count;      // photos left in the list
  uint32_t position;  // resumable position in the photo index
};

PhotoSearch photoSearch[1];

}  // namespace

void drch_ClearPhotoList(int32_t slot)
{
  photoSearch[slot] = PhotoSearch{};
}

QMX_Status drch_DrawAerialPhotoForCurrentView(int32_t slot, const MapContext *map, GrContext *,
                                              int32_t firstSearch)
{
  const int32_t companion = map->header.chart % 50 + 200;
  if (map->header.chart < 0 || !cha_IsChartLoaded(companion)) return DRCH_NO_PHOTO;
  if (firstSearch) drch_ClearPhotoList(slot);
  // The photo index of the companion is searched by the chart data access;
  // until it offers that search a companion yields no photo.
  if (photoSearch[slot].count == 0) return DRCH_NO_PHOTO;
  --photoSearch[slot].count;
  return QMX_SUCCESS;
}
