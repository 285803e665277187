// The requests of the drawing task and its loop.
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/task/drch_chartarea.h"
#include "chartdraw/task/drch_basemap.h"
#include "chartdraw/task/drch_draw.h"
#include "chartdraw/task/drch_fastzoom.h"
#include "chartdraw/task/drch_progress.h"
#include "chartdraw/task/drch_split.h"
#include "chartdraw/task/drch_state.h"
#include "chartdraw/task/drch_tasks.h"
#include "chartdraw/task/drch_tides.h"
#include "chartdraw/presentation/pl_collect.h"
#include "kernel/kernel.h"

// Runs the chart drawing task as a small state machine. After drch_StartUp, each drch_ServeOnce
// handles the command left in pDrwData, else one from the queue, else it continues the work in
// hand: DrawingPath while a picture is unfinished, IdlePath otherwise. A draw request only
// prepares settings, contexts and drawState, and the drawing follows in a later pass. A new
// request found by a poll cuts the work short, and the slot is stored as partial so that it can be
// continued. A fast zoom publishes a stored slot or resumes a partial one.
PltConstDB pltConstDB;
uint32_t PolyFillMem[DRCH_POLYFILL_BYTES / 4];
PolyFillContext PolyFillDescr;

namespace {

constexpr QMX_Status kLockFailure = 0x0400001D;
constexpr double kMaxStationRange = 8.0;

void Lock(pthread_mutex_t *m)
{
  if (pthread_mutex_lock(m) != 0) Handle_Error(kLockFailure);
}

void Unlock(pthread_mutex_t *m)
{
  if (pthread_mutex_unlock(m) != 0) Handle_Error(kLockFailure);
}

// The user groups count only at chart detail 3. Groups that went stale at another detail do no
// harm: switching to 3 already differs in chartDetail, and TakeSettings then copies them all.
bool SameSettings(const DrwData &d)
{
  const PltConstDB &c = pltConstDB;
  if (c.presentation != d.presentation || c.depthUnit != d.depthUnit || c.depthContour != d.depthContour ||
      c.safetyContour != d.safetyContour || c.lightSectors != d.lightSectors ||
      c.dynamicContours != d.dynamicContours || c.displayMode != d.displayMode || c.chartDetail != d.chartDetail ||
      c.largeSymbols != d.largeSymbols || c.photoMode != d.photoMode)
    return false;
  if (d.chartDetail == 3) {
    for (int32_t i = 0; i < DRCH_USER_GROUPS; ++i)
      if (c.userGroups[i] != d.userGroups[i]) return false;
  }
  return true;
}

// Leaves rotation alone; HandleDraw points it at the task's own copy for each draw request.
void TakeSettings(const DrwData &d)
{
  PltConstDB &c = pltConstDB;
  c.depthUnit = d.depthUnit;
  c.depthContour = d.depthContour;
  c.safetyContour = d.safetyContour;
  c.polyFill = &PolyFillDescr;
  c.lightSectors = d.lightSectors;
  c.largeSymbols = d.largeSymbols;
  c.presentation = d.presentation;
  c.displayMode = d.displayMode;
  c.chartDetail = d.chartDetail;
  for (int32_t i = 0; i < DRCH_USER_GROUPS; ++i) c.userGroups[i] = d.userGroups[i];
  c.photoMode = d.photoMode;
  c.dynamicContours = d.dynamicContours;
}

// The front end's contexts of the three chart levels, copied under the
// presentation lock: the object search changes their layer masks under it.
void CopyFrontEndContexts(void)
{
  Lock(&pltkFEDrchMutex);
  for (int32_t level = 0; level < DRCH_LEVELS; ++level) {
    MapContext *map = nullptr;
    ResourceContext *resources = nullptr;
    fe_GetMapContext(&map, level);
    fe_GetResourceContext(&resources, level);
    // A level for which the front end gives no context keeps its earlier copy.
    if (map != nullptr) CurrentMapContext2[level] = *map;
    if (resources != nullptr) CurrentResourceContext2[level] = *resources;
  }
  Unlock(&pltkFEDrchMutex);
}

// The slot's navaid-abbreviation and photo-marker lists, emptied for the
// new picture under the presentation lock (the front end searches them).
void EmptyCollectedLists(int32_t slot)
{
  Lock(&pltkFEDrchMutex);
  pl_InitializeNavaidAbbrvInfoArray(slot, slot);
  pl_InitializePhotoInfoArray(slot, slot);
  Unlock(&pltkFEDrchMutex);
}

// Prepares a new picture without drawing it. With unchanged settings only one fast-zoom slot is
// initialized again; with changed ones drch_InitFastZoom is called, and the chart area is resized
// if the symbol size changed.
void HandleDraw(void)
{
  drch_NoteBackgroundLevel(SS_BG_TIME_MAX);
  const char *code = ut_CallSlot(drch_GetUpcalls()->chartCode, "PLANI");
  std::strncpy(dr_chartCode, code != nullptr ? code : "", DRCH_CHART_CODE - 1);
  // strncpy writes no terminator when the code fills the whole length.
  dr_chartCode[DRCH_CHART_CODE - 1] = '\0';
  const int32_t slot = 0;
  drch_UpdateDateTime();
  drch_EmptyPublicTCLists();

  const DrwData &d = *pDrwData;
  if (SameSettings(d)) {
    drch_InitOneFastZoomStruct(slot);
    EmptyCollectedLists(slot);
  } else {
    // Read before TakeSettings overwrites it, else a change of symbol size would go unnoticed.
    const int32_t previousLarge = pltConstDB.largeSymbols;
    TakeSettings(d);
    if (d.largeSymbols != previousLarge) {
      Handle_Error(Obtain_Semaphore(PCAS_FL, -1));
      QMX_Status s =
          drch_ResizePublicChartArea(d.largeSymbols == PL_LARGE_SYMBOLS_ON ? DRCH_AREA_SIZE : DRCH_NORMAL_SIZE);
      // The semaphore is given back before the resize status is handled, so an error is not raised
      // while holding it.
      Handle_Error(Release_Semaphore(PCAS_FL));
      Handle_Error(s);
    }
    drch_InitFastZoom();
    EmptyCollectedLists(slot);
    maxRotRange = drch_GetDouble(d.maxRotRange);
    Handle_Error(drch_InitDrawChartRotContext());
  }
  static_assert(sizeof(RotContext) <= DRCH_ROT_CONTEXT_BYTES);
  // Copied because the next received message overwrites the payload, while pltConstDB.rotation has
  // to stay valid for the whole drawing.
  std::memcpy(&drch_ChRotContext, d.rotContext, sizeof(RotContext));
  pltConstDB.rotation = &drch_ChRotContext;
  CopyFrontEndContexts();
  // Range and angle are kept outside the message for the same reason: DrawingPath needs them after
  // polls may have replaced it.
  drch_GetRequiredZoomRange(&d, &drch_RequestRange);
  drch_RequestAngle = drch_AngleOfRequest(d);
  DrawCurrentView = 1;
  drawState = DRCH_STATE_START;
}

// Only notes that a refresh is due. IdlePath does the reading once no drawing is left.
void HandleRefresh(void)
{
  double range;
  drch_GetRequiredZoomRange(pDrwData, &range);
  RTC_zoom_level = drch_ConvertZoomRangeToZoomLevel(range);
  drch_UpdateDateTime();
  refresh_tc_data = 1;
}

// Drops a pending refresh as well, so the next pass goes to waiting for a request.
void HandleStop(void)
{
  drch_NoteBackgroundLevel(SS_BG_TIME_MIN);
  drawState = DRCH_STATE_IDLE;
  refresh_tc_data = 0;
}

void HandleFastZoom(void)
{
  drch_NoteBackgroundLevel(SS_BG_TIME_MED);
  double range;
  drch_GetRequiredZoomRange(pDrwData, &range);
  const int32_t slot = drch_ConvertZoomRangeToZoomLevel(range);
  drch_EmptyPublicTCLists();
  // The validity is read under the same hold of FZ_STR as the contexts, so the two belong
  // together.
  Handle_Error(Obtain_Semaphore(FZ_STR, -1));
  for (int32_t level = 0; level < DRCH_LEVELS; ++level) {
    CurrentMapContext2[level] = FastZoomStruct[slot].map[level];
    CurrentResourceContext2[level] = FastZoomStruct[slot].resources[level];
  }
  drch_BaseMapContext = FastZoomStruct[slot].baseMap;
  drch_BaseResourceContext = FastZoomStruct[slot].baseResources;
  const uint8_t valid = FastZoomStruct[slot].valid;
  Handle_Error(Release_Semaphore(FZ_STR));
  drch_RequestRange = range;
  drch_RequestAngle = drch_AngleOfRequest(*pDrwData);

  if (valid == DRCH_FZ_PARTIAL) {
    DrawCurrentView = 1;
    drawState = DRCH_STATE_CONTINUE;
    return;
  }
  // The stored picture is announced at once, without stations, because the public lists were
  // emptied above. A second notice follows when the stations have been read.
  drch_CopyPrivateToPublicCA(slot);
  Handle_Error(drch_MergeAndSendtoFE(slot, DRCH_PICTURE_COMPLETE));
  if (range > kMaxStationRange) return;
  // Left at 'Z', the command would make ReadList return at once and would then look like an
  // interruption here.
  pDrwData->command = DRCH_CMD_NONE;
  // A list already read completely is not read again.
  if (!TcDataAvailable[0]) Handle_Error(drch_ReadTideInformation(range, DateTime.date, DateTime.time));
  if (pDrwData->command == DRCH_CMD_NONE && !TcDataAvailable[1])
    Handle_Error(drch_ReadCurrentInformation(range, DateTime.date, DateTime.time));
  if (pDrwData->command == DRCH_CMD_NONE) {
    drch_UpdateDTCFromPrivateToPublic(slot);
    Handle_Error(drch_MergeAndSendtoFE(slot, DRCH_PICTURE_COMPLETE));
  } else {
    // The request that interrupted the reading is kept for the next pass.
    drawFlag = 1;
    Handle_Error(Obtain_Semaphore(FZ_STR, -1));
    // With the slot marked partial, a later fast zoom to it goes through DrawingPath instead of
    // being shown as complete.
    drch_SetValidFastZoom(slot, DRCH_FZ_PARTIAL);
    Handle_Error(Release_Semaphore(FZ_STR));
  }
}

// Entered with the command at 'N', since drch_ServeOnce dispatches anything else first.
void DrawingPath(void)
{
  const int32_t slot = drch_ConvertZoomRangeToZoomLevel(drch_RequestRange);
  const double angle = drch_RequestAngle;
  int32_t next;
  // A slot that is already complete is neither drawn nor announced again.
  if (drch_GetValidFastZoom(slot) == DRCH_FZ_COMPLETE) {
    DrawCurrentView = 0;
    next = DRCH_STATE_IDLE;
  } else {
    Handle_Error(CartDraw(&pltConstDB, slot, drawState));
    // The command in pDrwData tells whether the drawing was cut short. An 'R' is not an
    // interruption, so the picture still counts as complete.
    const bool interrupted = drch_IsNewRequest(pDrwData->command);
    drch_StoreFastZoom(slot, interrupted ? DRCH_FZ_PARTIAL : DRCH_FZ_COMPLETE, CurrentMapContext2,
                       CurrentResourceContext2, &drch_BaseMapContext, &drch_BaseResourceContext, dr_chartCode, angle);
    next = interrupted ? DRCH_STATE_CONTINUE : DRCH_STATE_IDLE;
    if (next == DRCH_STATE_IDLE && DrawCurrentView == 1) {
      drch_CopyPrivateToPublicCA(slot);
      DrawCurrentView = 0;
      // One last poll before the notice: if a new request is waiting, the notice is left out and
      // the request stays in pDrwData for the next pass.
      if (!drch_IsNewRequest(drch_PollRequest())) Handle_Error(drch_MergeAndSendtoFE(slot, DRCH_PICTURE_COMPLETE));
    }
  }
  drawState = next;
}

// Either waits for a request or, when a refresh is due, reads the stations anew and has the
// picture merged again.
void IdlePath(void)
{
  if (refresh_tc_data != 1) {
    drch_NoteBackgroundLevel(SS_BG_TIME_MIN);
    // The one place where the task waits: it may be stopped here.
    drch_CancelOn();
    // The message is only received here; the next drch_ServeOnce finds its command in pDrwData and
    // dispatches it.
    QMX_Status s = Receive_From_Queue(QMX_QUEUE_DRAWCH, &drchMessage, -1);
    drch_CancelOff();
    Handle_Error(s);
    return;
  }
  double range;
  drch_GetRequiredZoomRange(pDrwData, &range);
  RTC_zoom_level = drch_ConvertZoomRangeToZoomLevel(range);
  drch_UpdateDateTime();
  // Without a loaded chart there are no stations to read, so the refresh is dropped rather than
  // tried again in each pass.
  if (fe_GetNumLoadedCharts() < 1) {
    refresh_tc_data = 0;
    return;
  }
  drch_InitTCDataAvailableStructure();
  pDrwData->command = DRCH_CMD_NONE;
  Handle_Error(drch_ReadNewTCInformation(range, DateTime.date, DateTime.time, timeOffs, 1));
  // refresh_tc_data stays 1 on this way out, so the reading starts again after the new request
  // unless that was a stop.
  if (pDrwData->command != DRCH_CMD_NONE) {
    // A new request came: it is handled next, and the lists are rebuilt.
    drch_dtcinerrupt[0] = drch_dtcinerrupt[1] = 2;
    return;
  }
  QMX_Status s = drch_MergeAndSendtoFE(RTC_zoom_level, DRCH_PICTURE_COMPLETE);
  // After a fatal send status the refresh stays due and is tried again.
  if (!qmx_IsFatal(s)) refresh_tc_data = 0;
}

}  // namespace

// The send status is left to the caller: IdlePath uses it to decide whether the refresh is done,
// the others pass it to Handle_Error.
QMX_Status drch_MergeAndSendtoFE(int32_t slot, uint8_t code)
{
  DrchNotice notice = {1, code, {0, 0, 0}, slot};
  return Frontend_Queues_Send(QMX_QUEUE_MERGE, &notice);
}

void drch_Dispatch(void)
{
  switch (pDrwData->command) {
  case DRCH_CMD_DRAW: HandleDraw(); break;
  case DRCH_CMD_REFRESH_TC: HandleRefresh(); break;
  case DRCH_CMD_STOP: HandleStop(); break;
  case DRCH_CMD_FAST_ZOOM: HandleFastZoom(); break;
  default: break;
  }
  // drawFlag holds for one pass only. It saves a command that arrived during HandleFastZoom from
  // being cleared here as if it had been handled.
  if (drawFlag) {
    drawFlag = 0;
  } else {
    pDrwData->command = DRCH_CMD_NONE;
  }
}

// A command already in pDrwData goes first, because receiving from the queue would overwrite it.
void drch_ServeOnce(void)
{
  if (pDrwData->command != DRCH_CMD_NONE) {
    drch_Dispatch();
    return;
  }
  drch_CancelPoint();
  QMX_Status s = ReceivedAndFlush_From_Queue(QMX_QUEUE_DRAWCH, &drchMessage);
  Handle_Error(s);
  if (s == QMX_SUCCESS) {
    // An 'N' from the queue is not a request: it only passes the end step.
    if (pDrwData->command == DRCH_CMD_NONE) pDrwData->command = 0;
    drch_Dispatch();
  } else if (drawState == DRCH_STATE_IDLE) {
    IdlePath();
  } else {
    DrawingPath();
  }
}

void drch_StartUp(void)
{
  refresh_tc_data = 0;
  drawFlag = 0;
  PublicChartAreaStatus = 0;
  DrawCurrentView = 0;
  drawState = DRCH_STATE_IDLE;
  SetDCthreadID(pthread_self());
  pDrwData->command = DRCH_CMD_NONE;
  // A new start takes the first request's settings in full.
  pltConstDB = PltConstDB{};

  drch_InitFastZoomAtStart();
  Handle_Error(drch_InitPrivateChartAreaWin(0));

  Lock(&pltkFEDrchMutex);
  PlReOeData record = {&drch_ChRotContext, &PolyFillDescr,       PolyFillMem,
                       DRCH_NORMAL_SIZE,   DRCH_NORMAL_SIZE,     DRCH_AREA_SIZE,
                       DRCH_AREA_SIZE,     PL_LARGE_SYMBOLS_OFF, 2};
  plt_initPlReOeData(&record);
  Unlock(&pltkFEDrchMutex);

  // Released before the wait for PCAS_FL, so that a task waiting for DRC_INT is not held up by
  // that wait too.
  Handle_Error(Release_Semaphore(DRC_INT));

  // Holding nothing yet, the task may be stopped while it waits here.
  drch_CancelOn();
  QMX_Status wait = Obtain_Semaphore(PCAS_FL, -1);
  drch_CancelOff();
  Handle_Error(wait);
  QMX_Status s = drch_InitPublicChartAreaWin();
  Handle_Error(Release_Semaphore(PCAS_FL));
  Handle_Error(s);
}
