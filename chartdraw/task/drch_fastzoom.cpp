// The fast-zoom cache.
#include "chartdraw/task/drch_fastzoom.h"

#include <cstring>

#include "chart/maps/ch2_convert.h"
#include "chartdraw/task/drch_chartarea.h"
#include "chartdraw/task/drch_progress.h"
#include "chartdraw/task/drch_state.h"
#include "chartdraw/task/drch_tides.h"
#include "kernel/kernel.h"

// Keeps the chart contexts, rotation angle and chart code that belong to the drawn picture, with a
// flag telling how far it is valid. The drawing task stores a whole set at once under FZ_STR, so a
// reader holding the semaphore does not meet a mixture of two pictures. Resets empty the same
// record and also restart the drawing progress and the tide and current state. At task start they
// run without the semaphore, later with it.
FastZoom FastZoomStruct[DRCH_FAST_ZOOM_SLOTS];
DrchProgress drchProgress[1];

void drch_ResetProgress(int32_t slot)
{
  DrchProgress &p = drchProgress[slot];
  p = DrchProgress{};
  // The one field that does not start at zero: the next picture has to begin its photo search from
  // the start of the index.
  p.apFirstSearch = 1;
}

int32_t drch_ConvertZoomRangeToZoomLevel(double) { return 0; }

double drch_ConvertZoomLevelToZoomRange(int32_t level)
{
  // The check also keeps the shift in range. Level 0 gives 4096, level 12 gives 1 and level 15
  // gives 0.125.
  if (level < 0 || level >= DRCH_ZOOM_LEVELS) return 0.0;
  return 4096.0 / static_cast<double>(1 << level);
}

uint8_t drch_GetValidFastZoom(int32_t slot)
{
  // A reset from the front end writes the flag under FZ_STR.
  Handle_Error(Obtain_Semaphore(FZ_STR, -1));
  const uint8_t valid = FastZoomStruct[slot].valid;
  Handle_Error(Release_Semaphore(FZ_STR));
  return valid;
}

// Takes no semaphore itself, unlike the getter, so that a caller already holding FZ_STR can change
// the flag along with other fields.
void drch_SetValidFastZoom(int32_t slot, uint8_t value) { FastZoomStruct[slot].valid = value; }

namespace {

// Leaves the slot's window alone: the toolkit window and its widget outlive a reset, and only the
// description of the picture is emptied.
void ResetSlot(int32_t slot, bool locked)
{
  // The front end reads the slot under FZ_STR: a reset while it may do so
  // takes it too.
  if (locked) Handle_Error(Obtain_Semaphore(FZ_STR, -1));
  FastZoom &fz = FastZoomStruct[slot];
  for (int32_t level = 0; level < DRCH_LEVELS; ++level) {
    Handle_Error(ctk2r_InitResourceContext(&fz.resources[level]));
    Handle_Error(ctk2r_InitMapContext(&fz.map[level], DRCH_NORMAL_SIZE, DRCH_NORMAL_SIZE));
  }
  Handle_Error(ctk2r_InitResourceContext(&fz.baseResources));
  Handle_Error(ctk2r_InitMapContext(&fz.baseMap, DRCH_NORMAL_SIZE, DRCH_NORMAL_SIZE));
  fz.valid = DRCH_FZ_EMPTY;
  drch_PutDouble(&fz.angle, 0.0);
  drch_ResetProgress(slot);
  fz.chartCode[0] = '\0';
  if (locked) Handle_Error(Release_Semaphore(FZ_STR));
  // Runs after FZ_STR has been given back, so the semaphore covers only the slot and its progress.
  drch_InitTideCurrentOneZoomStruct(slot);
}

}  // namespace

void drch_InitOneFastZoomStruct(int32_t slot) { ResetSlot(slot, true); }

void drch_InitFastZoom(void)
{
  for (int32_t slot = 0; slot < DRCH_FAST_ZOOM_SLOTS; ++slot) ResetSlot(slot, true);
  drch_InitTCDataAvailableStructure();
}

void drch_InitFastZoomAtStart(void)
{
  for (int32_t slot = 0; slot < DRCH_FAST_ZOOM_SLOTS; ++slot) ResetSlot(slot, false);
  drch_InitTCDataAvailableStructure();
}

QMX_Status drch_InitDrawChartRotContext(void)
{
  QMX_Status result = QMX_SUCCESS;
  // The conversion gives level 0 for every range, so the loop starts at slot 0 and reaches the
  // whole cache.
  for (int32_t slot = drch_ConvertZoomRangeToZoomLevel(maxRotRange); slot < DRCH_FAST_ZOOM_SLOTS; ++slot) {
    result = wtk_ProcessEvent(drch_GetPrivateChartArea(slot), ToolkitEvent::AttachRotContext, &drch_ChRotContext,
                              nullptr, nullptr);
  }
  return result;
}

void drch_StoreFastZoom(int32_t slot, uint8_t valid, const MapContext maps[DRCH_LEVELS],
                        const ResourceContext resources[DRCH_LEVELS], const MapContext *baseMap,
                        const ResourceContext *baseResources, const char *chartCode, double angle)
{
  Handle_Error(Obtain_Semaphore(FZ_STR, -1));
  FastZoom &fz = FastZoomStruct[slot];
  fz.valid = valid;
  for (int32_t level = 0; level < DRCH_LEVELS; ++level) {
    fz.map[level] = maps[level];
    fz.resources[level] = resources[level];
  }
  fz.baseMap = *baseMap;
  fz.baseResources = *baseResources;
  // strncpy adds no terminator when the code has 20 characters or more, hence the explicit zero in
  // the last byte; longer codes are cut to 20 characters.
  std::strncpy(fz.chartCode, chartCode, DRCH_CHART_CODE - 1);
  fz.chartCode[DRCH_CHART_CODE - 1] = '\0';
  // With a single zoom level, the level of maxRotRange is never above the
  // slot's, so the angle is always kept.
  drch_PutDouble(&fz.angle, drch_ConvertZoomRangeToZoomLevel(maxRotRange) > slot ? 0.0 : angle);
  Handle_Error(Release_Semaphore(FZ_STR));
}

QMX_Status drch_IsPointInsideFastZoom(int32_t slot, const MeterPos *position, int32_t *inside)
{
  const MapContext *map = &FastZoomStruct[slot].map[0];
  PixelPos pixel{};
  QMX_Status s = ch2_MeterToPixel(map, position, &pixel);
  if (qmx_IsFatal(s)) return s;
  // These two conversion results mean that the position is off the map, which answers the question
  // rather than being an error. They must be caught before the view test, which needs a usable
  // pixel.
  if (s == CH2_PIXEL_SATURATED || s == CH2_CENTRE_OUTSIDE) {
    *inside = 0;
    return QMX_SUCCESS;
  }
  return ch2_IsPointInsideView(map, &pixel, 0, inside);
}
