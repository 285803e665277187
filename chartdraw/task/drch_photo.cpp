// Aerial photos under the chart.
#include "chartdraw/task/drch_photo.h"

#include <algorithm>
#include <cstdio>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/task/drch_point.h"
#include "kernel/navmaths/nv_position.h"

namespace {

// The photos of the view still to draw and where the index search goes on,
// one per fast-zoom slot.
struct PhotoSlot {
  // Used from the back: count is both the number of photos left and, once lowered, the index of
  // the next one.
  TopDownPhotoList list;
  // Kept between calls so that a later search goes on behind the photos already listed.
  TopDownSearchState search;
};

PhotoSlot photoSlots[1];

}  // namespace

QMX_Status drch_CheckAerialPhotoForCurrentView(TopDownSearchState *state, TopDownPhotoList *list, const MapContext *map,
                                               int32_t firstSearch)
{
  // Chart 1234 gives 34 + 200 = 234, so charts whose ids differ by a multiple of 50 share a
  // companion. Negative ids, such as -1 for no chart, are turned away before the companion is
  // looked up.
  const int32_t companion = map->header.chart % 50 + 200;
  if (map->header.chart < 0 || !cha_IsChartLoaded(companion)) return DRCH_NO_PHOTO;
  double range = 0;
  // This status is held back and returned only if the search lists photos.
  const QMX_Status viewStatus = ctk2r_GetViewRange(map, &range);
  if (firstSearch) *state = TopDownSearchState{};
  list->count = 0;
  const QMX_Status s = ap_GetBestTopdownPhotosInfoInViewInDevice(
      companion, firstSearch, range, map->metresWest, map->metresSouth, map->metresEast, map->metresNorth, state, list);
  // An index that is missing its magic or broken shows no photos.
  if (s == AP_NOT_AN_INDEX || s == AP_BAD_INDEX) return DRCH_NO_PHOTO;
  if (qmx_IsFatal(s)) return s;
  return list->count > 0 ? viewStatus : DRCH_NO_PHOTO;
}

void drch_ClearPhotoList(int32_t slot) { photoSlots[slot] = PhotoSlot{}; }

int32_t drch_IntersectOfRectangles(const DrchChartRect *a, const DrchChartRect *b, DrchChartRect *out)
{
  out->x1 = std::max(a->x1, b->x1);
  out->y1 = std::max(a->y1, b->y1);
  out->x2 = std::min(a->x2, b->x2);
  out->y2 = std::min(a->y2, b->y2);
  // Edges are inclusive, so rectangles that merely touch still overlap: 0-10 and 10-20 give 10-10
  // and the result 1. The output is written even when there is no overlap and is then not a valid
  // rectangle.
  return out->x2 >= out->x1 && out->y2 >= out->y1 ? 1 : 0;
}

void drch_ImageMeterToPixel(const TopDownPhotoInfo *photo, int32_t x, int32_t y, GrPoint *out)
{
  int64_t x1 = photo->x1, x2 = photo->x2, px = x;
  // West greater than east means that the photo crosses the date line. Both edges and the point go
  // through the same conversion so that their differences can be compared.
  if (x1 > x2) {
    x1 = nv_AllAround(photo->x1);
    x2 = nv_AllAround(photo->x2);
    px = nv_AllAround(x);
  }
  const int64_t dx = x2 - x1, dy = static_cast<int64_t>(photo->y2) - photo->y1;
  // Linear scaling, in 64 bits because width times metres can exceed 32: width 1000, edges 2000
  // and 4000, point 2500 gives 1000 x 500 / 2000 = 250. A photo without extent gives 0 instead of
  // a division by zero.
  out->x = dx == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(photo->width) * (px - x1) / dx);
  out->y = dy == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(photo->height) * (y - photo->y1) / dy);
}

void drch_SetItlRect(itlRect *rect, int32_t width, int32_t height, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
  rect->x = std::max(x1, 0);
  // Turns upward rows into downward ones, so the upper corner y2 sets the top: height 1024 with
  // rows 100 to 299 gives y = 724 and 200 rows.
  rect->y = std::max(height - 1 - y2, 0);
  rect->width = std::min(x2 - x1 + 1, width);
  rect->height = std::min(y2 - y1 + 1, height);
}

QMX_Status drch_DrawAerialPhotoForCurrentView(int32_t slot, const MapContext *map, GrContext *gc, int32_t firstSearch)
{
  PhotoSlot &ps = photoSlots[slot];
  if (firstSearch || ps.list.count == 0) {
    const QMX_Status s = drch_CheckAerialPhotoForCurrentView(&ps.search, &ps.list, map, firstSearch);
    if (s != QMX_SUCCESS) return s;
  }
  // The photo leaves the list before anything can fail, so one that is unreadable or out of view
  // is not tried again and the next call moves on.
  const TopDownPhotoInfo photo = ps.list.photo[--ps.list.count];
  char path[CFA_PATH_MAX];
  if (cfa_MakeFullPath(photo.name, "", CFA_DIR_PHOTOS, path) != QMX_SUCCESS) return DRCH_PHOTO_UNREADABLE;

  const DrchChartRect view{map->metresWest, map->metresSouth, map->metresEast, map->metresNorth};
  const DrchChartRect box{photo.x1, photo.y1, photo.x2, photo.y2};
  DrchChartRect part{};
  // Success rather than DRCH_NO_PHOTO, since other photos may still follow.
  if (!drch_IntersectOfRectangles(&view, &box, &part)) return QMX_SUCCESS;

  GrPoint p1{}, p2{};
  drch_ImageMeterToPixel(&photo, part.x1, part.y1, &p1);
  drch_ImageMeterToPixel(&photo, part.x2, part.y2, &p2);
  itlRect source{};
  drch_SetItlRect(&source, static_cast<int32_t>(photo.width), static_cast<int32_t>(photo.height), p1.x, p1.y, p2.x,
                  p2.y);

  int32_t inside = 0;
  const MeterPos m1{part.x1, part.y1}, m2{part.x2, part.y2};
  // The corners are converted with the task's own CurrentMapContext2[0], not with map, so both
  // must describe the same view. With insideOnly 0 a corner beyond the view keeps its real pixel
  // instead of (-1, -1).
  QMX_Status s = drch_ConvMeterToRelPixel(&m1, &p1, slot, 0, &inside);
  if (s == QMX_SUCCESS) s = drch_ConvMeterToRelPixel(&m2, &p2, slot, 0, &inside);
  if (qmx_IsFatal(s)) return s;
  itlRect destination{};
  drch_SetItlRect(&destination, gc->width, gc->height, p1.x, p1.y, p2.x, p2.y);

  // The chart area's rows lie back to back (its width is even).
  itlImage image{};
  image.pixels = reinterpret_cast<uint8_t *>(gc->pixels);
  image.width = gc->width;
  image.height = gc->height;
  image.bytesPerPixel = 2;
  // Two bytes a pixel without row padding: a 512 x 512 area gives 524288 bytes.
  image.size = gc->width * gc->height * 2;

  const int32_t r = ut_CallSlot(drch_GetUpcalls()->readImage, -1, path, &image, &source, &destination);
  if (r < 0) {
    std::printf("\n\r Image error %d \n\r", r);
    return DRCH_PHOTO_UNREADABLE;
  }
  return QMX_SUCCESS;
}
