// One chart picture of the drawing task, drawn in steps with a queue poll
// between them.
#include "chart/records/ch2_layer.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/task/drch_chartarea.h"
#include "chartdraw/task/drch_basemap.h"
#include "chartdraw/task/drch_draw.h"
#include "chartdraw/task/drch_photo.h"
#include "chartdraw/task/drch_progress.h"
#include "chartdraw/task/drch_state.h"
#include "chartdraw/task/drch_tides.h"
#include "chartdraw/presentation/pl_area.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/presentation/pl_lines.h"
#include "gui/toolkit/wtk_screen.h"
#include "kernel/kernel.h"

PlLayerProgress gPreviousInfo[1];

namespace {

constexpr QMX_Status kLockFailure = 0x0400001D;
constexpr uint8_t kPhotoMarkerLayer = 184;
constexpr uint8_t kPortServiceLayer = 188;
constexpr uint8_t kShallowLineLayer = 56;
constexpr uint8_t kLandAreaLayer = 62;
constexpr double kMaxPhotoRange = 4.0;

PlChartArea chartArea[1];
// 1 while the slot's level waits for its first layer call.
int32_t firstLayerPending[1];

void Lock(void)
{
  if (pthread_mutex_lock(&pltkFEDrchMutex) != 0) Handle_Error(kLockFailure);
}

void Unlock(void)
{
  if (pthread_mutex_unlock(&pltkFEDrchMutex) != 0) Handle_Error(kLockFailure);
}

int32_t ChartOfLevel(int32_t level) { return CurrentMapContext2[0].header.chart % 50 + 50 * level; }

// The picture so far to the front end: copy, one poll, then the notice
// unless a new request is pending. True when a new request ends the work.
bool ShowPicture(int32_t slot, uint8_t code)
{
  drch_CopyPrivateToPublicCA(slot);
  if (drch_IsNewRequest(drch_PollRequest())) return true;
  Handle_Error(drch_MergeAndSendtoFE(slot, code));
  return false;
}

// Layer masks of the three levels and the scheme colours of two layers.
QMX_Status PrepareLayers(const PltConstDB *settings)
{
  Lock();
  QMX_Status s = plt_SetLayerOnOff(&CurrentMapContext2[0], settings->chartDetail, settings->userGroups);
  if (!qmx_IsFatal(s)) {
    ch2_SetAllLayersOff(&CurrentMapContext2[1]);
    ch2_SetLayerOn(&CurrentMapContext2[1], kPhotoMarkerLayer);
    ch2_SetAllLayersOff(&CurrentMapContext2[2]);
    ch2_SetLayerOn(&CurrentMapContext2[2], kPortServiceLayer);
    s = plt_SetLineLayerColor(kShallowLineLayer, drch_ShallowColour());
    if (!qmx_IsFatal(s)) s = plt_SetAreaLayerColor(kLandAreaLayer, drch_LandColour());
  }
  Unlock();
  return s;
}

QMX_Status BindChartArea(const PltConstDB *settings, int32_t slot)
{
  Lock();
  chartArea[slot] = {drch_GetPrivateChartAreaGC(slot), DRCH_NORMAL_SIZE, DRCH_NORMAL_SIZE};
  QMX_Status s = plt_InitWL(&chartArea[slot], 0, nullptr, 16, 1);
  if (!qmx_IsFatal(s)) {
    plt_SetOldEyes(settings->largeSymbols);
    s = plt_setChartAreaDim(settings->largeSymbols, 1);
  }
  Unlock();
  return s;
}

QMX_Status ReadStations(void)
{
  double range = 0.0;
  ctk2r_GetViewRange(&CurrentMapContext2[0], &range);
  if (!cha_IsChartLoaded(ChartOfLevel(0))) return QMX_SUCCESS;
  return drch_ReadNewTCInformation(range, DateTime.date, DateTime.time, timeOffs, DrawCurrentView);
}

uint16_t Background(const PltConstDB *settings) { return settings->displayMode == 2 ? 0x0000 : 0xFFFF; }

// The base map's view under the level-0 map of a new picture, its layers
// set like the chart's; *under := 1 when the picture draws it.
QMX_Status ChooseBaseMap(const PltConstDB *settings, int32_t *under)
{
  Lock();
  QMX_Status s = drch_ChooseBaseMapView(&CurrentMapContext2[0], &drch_BaseMapContext, &drch_BaseResourceContext, under);
  if (!qmx_IsFatal(s) && *under)
    s = plt_SetLayerOnOff(&drch_BaseMapContext, settings->chartDetail, settings->userGroups);
  Unlock();
  return s;
}

// After the base map: the card map's rectangle back to the background, for
// the card chart alone to be drawn there.
QMX_Status ClearCardMap(const PltConstDB *settings)
{
  Lock();
  QMX_Status s = plt_ClearMapExtent(&CurrentMapContext2[0], settings, Background(settings));
  Unlock();
  return s;
}

uint16_t ContourColour(const PltConstDB *settings)
{
  if (settings->displayMode == 2) return 0xFFFF;
  if (settings->photoMode == 3) return 0xE380;
  return 0x8412;
}

int32_t ContourStep(int32_t selector)
{
  static const int32_t steps[] = {5, 10, 20, 30, 50};
  return selector >= 1 && selector <= 5 ? steps[selector - 1] : DRCH_CONTOUR_AUTO;
}

// A photo or contour step of the level.
void PhotoStep(PltConstDB *settings, int32_t slot, MapContext *map)
{
  DrchProgress &p = drchProgress[slot];
  const PlLayerProgress &lp = gPreviousInfo[slot];
  const int32_t mode = settings->photoMode;
  bool drawn = false;
  if (mode == 3 || (mode == 2 && lp.photoPoint && !lp.linesStarted)) {
    QMX_Status s = drch_DrawAerialPhotoForCurrentView(slot, map, drch_GetPrivateChartAreaGC(slot), p.apFirstSearch);
    drawn = s != DRCH_NO_PHOTO;
    if (drawn && mode == 2) {
      // The area layers after the land are drawn again over the photo.
      map->cursor.position = lp.afterLand.cursor;
      map->layerCursor = lp.afterLand.layerAddress;
      map->layerNumber = lp.afterLand.layerNumber;
    }
  }
  if (settings->dynamicContours != 0 && !drawn && (mode != 2 || lp.linesStarted) &&
      drch_GetUpcalls()->drawContours != nullptr) {
    Handle_Error(drch_GetUpcalls()->drawContours(&CurrentMapContext2[0], drch_GetPrivateChartAreaGC(slot),
                                                 ContourColour(settings), ContourStep(settings->dynamicContours)));
  }
  if (drawn) {
    p.gPhotoDrawn = 1;
  } else {
    p.drawType = 0;
  }
  p.apFirstSearch = 0;
}

// After a pause of the layer steps: the next step's kind, then the
// intermediate picture. True when a new request ends the work.
bool Pause(const PltConstDB *settings, int32_t slot)
{
  DrchProgress &p = drchProgress[slot];
  const PlLayerProgress &lp = gPreviousInfo[slot];
  const int32_t mode = settings->photoMode;
  if (mode == 1) {
    if (settings->dynamicContours != 0) p.drawType = 1;
  } else if (lp.photoPoint && cha_IsChartLoaded(ChartOfLevel(0) % 50 + 200) && drch_RequestRange <= kMaxPhotoRange) {
    if ((mode == 2 && p.bFirstRedrawDone) || (mode == 3 && !p.bFirstRedrawDone && p.apFirstSearch)) p.drawType = 1;
  }
  p.bFirstRedrawDone = 1;
  if (DrawCurrentView == 1) return ShowPicture(slot, DRCH_PICTURE_PARTIAL);
  return false;
}

// The dredged-area passes over the level-0 layers. Success, also when a new
// request ends them.
QMX_Status DredgedAreas(PltConstDB *settings, int32_t slot)
{
  int first = 1;
  for (;;) {
    int32_t end = 0;
    Lock();
    QMX_Status s = plt_DrawDrgArea(&CurrentMapContext2[0], settings, first, &end);
    Unlock();
    first = 0;
    if (qmx_IsFatal(s)) return s;
    const uint8_t command = drch_PollRequest();
    if (command == DRCH_CMD_DRAW || command == DRCH_CMD_STOP) return QMX_SUCCESS;
    if (command == DRCH_CMD_FAST_ZOOM) {
      drch_CopyPrivateToPublicCA(slot);
      if (!drch_IsNewRequest(drch_PollRequest())) Handle_Error(drch_MergeAndSendtoFE(slot, DRCH_PICTURE_PARTIAL));
      return QMX_SUCCESS;
    }
    if (end) {
      if (DrawCurrentView == 1) drch_CopyPrivateGCToPublicCA(slot);
      return QMX_SUCCESS;
    }
  }
}

}  // namespace

QMX_Status CartDraw(PltConstDB *settings, int32_t slot, int32_t state)
{
  presentDrawingIndex = slot;
  DrchProgress &p = drchProgress[slot];
  QMX_Status s = PrepareLayers(settings);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(s = BindChartArea(settings, slot))) return s;

  if (drch_GetValidFastZoom(slot) == DRCH_FZ_EMPTY) {
    s = drch_ClearChartRotateWin(&scrfull, Background(settings), slot);
    if (qmx_IsFatal(s)) return s;
  }

  const MapContext &top = CurrentMapContext2[0];
  if (top.header.chart >= 0 && top.zoomShift < top.header.coarseShift - 2) {
    // Far beyond the chart's resolution: the picture stays as it is.
    if (DrawCurrentView == 1 && ShowPicture(slot, DRCH_PICTURE_PARTIAL)) return QMX_SUCCESS;
    return ReadStations();
  }

  if (state == DRCH_STATE_START) {
    drch_ResetProgress(slot);
    drch_ClearPhotoList(slot);
    firstLayerPending[slot] = 1;
    int32_t under = 0;
    if (qmx_IsFatal(s = ChooseBaseMap(settings, &under))) return s;
    if (under) p.drawChartID = DRCH_BASE_MAP_LEVEL;
  }

  bool levelStart = state == DRCH_STATE_START;
  while (p.drawChartID <= 2) {
    const int32_t level = p.drawChartID;
    // The base map under a card chart: its pixels placed into the card
    // view's, no photo, contour or intermediate-picture steps.
    const bool under = level == DRCH_BASE_MAP_LEVEL;
    MapContext *map = under ? &drch_BaseMapContext : &CurrentMapContext2[level];
    ResourceContext *resources = under ? &drch_BaseResourceContext : &CurrentResourceContext2[level];
    PlMapPlacement placement{};
    if (under) drch_BaseMapPlacement(&CurrentMapContext2[0], map, &placement);
    if ((level > 0 && !cha_IsChartLoaded(ChartOfLevel(level))) || map->layerCount == 0) {
      ++p.drawChartID;
      levelStart = true;
      continue;
    }
    if (levelStart) {
      plt_InitLayerProgress(map, &gPreviousInfo[slot]);
      firstLayerPending[slot] = 1;
      p.drawType = 0;
      levelStart = false;
    }
    for (;;) {
      if (drch_IsNewRequest(drch_PollRequest())) return QMX_SUCCESS;
      QMX_Status layerStatus = QMX_SUCCESS;
      int32_t pause = 0;
      if (p.drawType == 0) {
        settings->photoDrawn = p.gPhotoDrawn;
        // The layer walk takes back the primitive type it recorded last.
        PlLayerStep step{};
        step.recordedType = p.gucLayerType;
        Lock();
        if (under) pl_SetMapPlacement(&placement);
        layerStatus = plt_DrawLayer(map, resources, settings, firstLayerPending[slot], &step, &gPreviousInfo[slot]);
        pl_SetMapPlacement(nullptr);
        Unlock();
        firstLayerPending[slot] = 0;
        if (qmx_IsFatal(layerStatus)) return layerStatus;
        p.gucLayerType = step.recordedType;
        if (step.dredged && !under) p.gDrgAreaFound = 1;
        pause = under ? 0 : step.pause;
      } else {
        PhotoStep(settings, slot, map);
      }
      if (pause && Pause(settings, slot)) return QMX_SUCCESS;
      if (layerStatus == CH2_NO_MORE_LAYERS) break;
    }
    if (under) {
      if (qmx_IsFatal(s = ClearCardMap(settings))) return s;
      // The card chart's layer steps start as they would with no base map
      // drawn first: its first line layer is a pause point again, where
      // depth contours and photos go.
      p.gucLayerType = 0;
      p.drawChartID = 0;
    } else {
      p.drawChartID = settings->chartDetail == 1 ? 3 : level + 1;
    }
    levelStart = true;
  }

  if (p.gDrgAreaFound) {
    s = DredgedAreas(settings, slot);
    if (qmx_IsFatal(s) || drch_IsNewRequest(pDrwData->command)) return s;
  }
  return ReadStations();
}
