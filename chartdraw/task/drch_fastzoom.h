// The fast-zoom cache: the picture in the drawing task's private chart area
// together with the chart contexts that produced it, so that the front end
// can tell whether a requested view is already drawn and take the cached
// contexts back instead of waiting for a new drawing.
//
// The zoom-range-to-level conversion always gives level 0, so exactly one
// slot exists. FZ_STR guards the slot between the drawing task (writer,
// which stores it under the semaphore) and the front end (reader).
#pragma once

#include <cstdint>

#include "chart/records/ch2_text.h"
#include "chart/maps/ctk2r_context.h"
#include "chartdraw/task/drch_request.h"
#include "gui/toolkit/wtk_core.h"
#include "kernel/navmaths/nv_position.h"

enum : int32_t { DRCH_FAST_ZOOM_SLOTS = 1, DRCH_LEVELS = 3, DRCH_ZOOM_LEVELS = 16 };
enum : int32_t { DRCH_CHART_CODE = 21 };

// Valid flag of a slot.
enum : uint8_t { DRCH_FZ_EMPTY = 0, DRCH_FZ_PARTIAL = 1, DRCH_FZ_COMPLETE = 2 };

struct FastZoom {
  MapContext map[DRCH_LEVELS];  // chart levels 0-2 of the picture
  ResourceContext resources[DRCH_LEVELS];
  MapContext baseMap;  // the base map under a card chart (chart -1: none)
  ResourceContext baseResources;
  ToolkitWindow window;  // the slot's private chart area
  uint8_t valid;         // DRCH_FZ_*
  DrchDouble angle;      // rotation angle of the picture
  char chartCode[DRCH_CHART_CODE];
};

extern FastZoom FastZoomStruct[DRCH_FAST_ZOOM_SLOTS];

// 0 for every range.
int32_t drch_ConvertZoomRangeToZoomLevel(double range);
// 4096 / 2^level for levels 0-15, else 0.
double drch_ConvertZoomLevelToZoomRange(int32_t level);

// The slot's valid flag, read under FZ_STR (the caller must not hold it).
uint8_t drch_GetValidFastZoom(int32_t slot);
// Sets the flag; the caller holds FZ_STR.
void drch_SetValidFastZoom(int32_t slot, uint8_t value);

// Resets the whole cache (each slot under FZ_STR): contexts cleared (map contexts for a 512 x 512
// screen; a fatal status stops the system), valid flag 0, angle 0, chart
// code empty, the slot's drawing progress and the tide and current state
// reset.
void drch_InitFastZoom(void);
// The same without FZ_STR, at the task's start before it serves requests.
void drch_InitFastZoomAtStart(void);
// The same for one slot.
void drch_InitOneFastZoomStruct(int32_t slot);

// Attaches the task's rotation context to the private chart area of every
// slot from the level of maxRotRange on; the last attachment's status.
QMX_Status drch_InitDrawChartRotContext(void);

// Whether the Mercator position lies in the view of the slot's level-0 map
// context: *inside 0 for a position outside the map (success); a fatal
// conversion status is returned.
QMX_Status drch_IsPointInsideFastZoom(int32_t slot, const MeterPos *position, int32_t *inside);

// Under FZ_STR: the slot takes the valid flag, the task's three map and
// resource contexts and those of the base map under them, the chart code
// and the rotation angle.
void drch_StoreFastZoom(int32_t slot, uint8_t valid, const MapContext maps[DRCH_LEVELS],
                        const ResourceContext resources[DRCH_LEVELS], const MapContext *baseMap,
                        const ResourceContext *baseResources, const char *chartCode, double angle);
