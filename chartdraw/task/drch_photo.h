// Aerial photos under the chart: the search of the chart's photo companion
// for the photos that cover a view, and the drawing task's steps through
// them, one photo a step, read scaled from the card into the chart area.
#pragma once

#include <cstdint>

#include "chart/search/ap_index.h"
#include "chart/maps/ctk2r_context.h"
#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_image_records.h"
#include "gui/graphics/gr_line.h"
#include "kernel/utilities/qmx_status.h"

// No photo left (or none at all) for the view.
constexpr QMX_Status DRCH_NO_PHOTO = 0x1004000Eu;
// The photo file could not be read.
constexpr QMX_Status DRCH_PHOTO_UNREADABLE = 0x18000105u;

// A chart rectangle in Mercator metres.
struct DrchChartRect {
  int32_t x1, y1, x2, y2;
};

// Fills the list with the photos of the companion (chart id mod 50 + 200)
// that cover the map's view, at most 10, going on from the search state
// (cleared first on a first search). With photos listed: the status of the
// view-range reading; DRCH_NO_PHOTO when the companion is not loaded, its
// index is unusable or nothing was found; a fatal status of the search as it
// is.
QMX_Status drch_CheckAerialPhotoForCurrentView(TopDownSearchState *state, TopDownPhotoList *list, const MapContext *map,
                                               int32_t firstSearch);

// Empties the slot's photo list and its search position.
void drch_ClearPhotoList(int32_t slot);

// Draws the next photo of the slot's list into gc (searching on a first
// search or when the list is empty): success also when the photo lies
// outside the view; DRCH_NO_PHOTO when none is left; DRCH_PHOTO_UNREADABLE
// when the image reader failed; a fatal status of the search.
QMX_Status drch_DrawAerialPhotoForCurrentView(int32_t slot, const MapContext *map, GrContext *gc, int32_t firstSearch);

// The overlap of two chart rectangles; 1 when it is not empty.
int32_t drch_IntersectOfRectangles(const DrchChartRect *a, const DrchChartRect *b, DrchChartRect *out);
// The photo pixel of a chart point (rows counted upwards from the photo's
// south edge); a photo across the date line is taken round the earth.
void drch_ImageMeterToPixel(const TopDownPhotoInfo *photo, int32_t x, int32_t y, GrPoint *out);
// An image rectangle from two pixel corners (rows counted upwards) inside
// an image of width x height, rows of the rectangle counted from the top.
void drch_SetItlRect(itlRect *rect, int32_t width, int32_t height, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
