// The world base map under a card chart. A card chart's map seldom covers
// the whole screen: where the level-0 map of a picture is a card chart's,
// the drawing task first draws the world base map (chart 0) for the same
// screen, then clears the card map's own rectangle to the background and
// draws the card chart into it. Outside the card map the base map's land
// and sea show; inside it only the card chart does.
//
// The base map's view is chosen for the card view's centre among the base
// map's maps, at the zoom shift whose pixels are the smallest that are not
// finer than the card view's (so that its view covers the card view), and
// its view pixels are placed into the card view's chart area by scale and
// offset (pl_SetMapPlacement).
#pragma once

#include <cstdint>

#include "chart/maps/ctk2r_context.h"
#include "chart/records/ch2_text.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "kernel/utilities/qmx_status.h"

// The progress level of the base map's layers, before the three chart levels.
enum : int32_t { DRCH_BASE_MAP_LEVEL = -1 };

// The drawing task's base-map contexts of the picture being drawn (kept
// with the fast-zoom slot); chart -1 when the picture has no base map under
// its chart.
extern MapContext drch_BaseMapContext;
extern ResourceContext drch_BaseResourceContext;

// Chooses the base map's view under the card view (callers hold the
// presentation lock). *under := 1 when the picture gets one: the card view
// shows a card chart's map and the base map has a map at its centre. A base
// map whose records cannot be read gives none; other fatal statuses are
// returned.
QMX_Status drch_ChooseBaseMapView(const MapContext *card, MapContext *base, ResourceContext *resources, int32_t *under);
// Where the base view's pixels land in the card view's chart area.
void drch_BaseMapPlacement(const MapContext *card, const MapContext *base, PlMapPlacement *placement);
