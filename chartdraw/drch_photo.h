// Aerial photos under the chart, as far as the drawing task steps through
// them: the slot's photo list and the drawing of its next photo.
#pragma once

#include <cstdint>

#include "chart/ctk2r_context.h"
#include "gui/gr_context.h"
#include "kernel/qmx_status.h"

// No photo left (or none at all) for the view.
constexpr QMX_Status DRCH_NO_PHOTO = 0x1004000Eu;

// Empties the slot's photo list and its search position.
void drch_ClearPhotoList(int32_t slot);

// Draws the next photo of the slot's list into gc, searching the chart's
// photo companion (chart id mod 50 + 200) on a first search or when the
// list is empty. Success when a photo was taken; DRCH_NO_PHOTO when none is
// left or the companion is not loaded.
QMX_Status drch_DrawAerialPhotoForCurrentView(int32_t slot, const MapContext *map, GrContext *gc,
                                              int32_t firstSearch);
