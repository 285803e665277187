// State of the chart drawing task and the queue poll between its steps.
#include "chartdraw/task/drch_state.h"

#include <pthread.h>

#include "kernel/kernel.h"

// Holds the drawing task's current request and working state, and polls the queue between drawing
// steps. pDrwData points into drchMessage, so a received message replaces the request in place.
// Values needed beyond the next poll therefore have to be copied out first, as drch_UpdateDateTime
// does.
DrwMessage drchMessage;
DrwData *const pDrwData = &drchMessage.data;

double maxRotRange;
DrchDateTime DateTime;
int32_t timeOffs;

ResourceContext CurrentResourceContext2[DRCH_LEVELS];
char dr_chartCode[DRCH_CHART_CODE];

int32_t DrawCurrentView;
int32_t refresh_tc_data;
int32_t RTC_zoom_level;
int32_t drawFlag;
int32_t drawState = DRCH_STATE_IDLE;
double drch_RequestRange;
double drch_RequestAngle;

void drch_UpdateDateTime(void)
{
  DateTime.date = pDrwData->date;
  DateTime.time = pDrwData->time;
  timeOffs = pDrwData->timeOffset;
}

void drch_GetRequiredZoomRange(const DrwData *message, double *range) { *range = drch_GetDouble(message->zoomRange); }

QMX_Status drch_GetMapContext(MapContext **map)
{
  *map = &CurrentMapContext2[0];
  return QMX_SUCCESS;
}

QMX_Status drch_GetResourceContext(ResourceContext **resources)
{
  *resources = &CurrentResourceContext2[0];
  return QMX_SUCCESS;
}

void drch_CancelOff(void)
{
  int old;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &old);
}

void drch_CancelOn(void)
{
  int old;
  pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &old);
}

// Cancellation is disabled on return, whatever it was on entry.
void drch_CancelPoint(void)
{
  drch_CancelOn();
  pthread_testcancel();
  drch_CancelOff();
}

bool drch_IsNewRequest(uint8_t command)
{
  return command == DRCH_CMD_DRAW || command == DRCH_CMD_STOP || command == DRCH_CMD_FAST_ZOOM;
}

uint8_t drch_PollRequest(void)
{
  drch_CancelPoint();
  // Without this reset an empty queue would hand the caller the previous command as if it were
  // new.
  pDrwData->command = DRCH_CMD_NONE;
  QMX_Status s = Receive_From_Queue(QMX_QUEUE_DRAWCH, &drchMessage, 0);
  Handle_Error(s);
  // The 'R' stays in pDrwData->command after being noted. Drawing goes on, as drch_IsNewRequest
  // does not count it, but the station reading sees it and starts over.
  if (s == QMX_SUCCESS && pDrwData->command == DRCH_CMD_REFRESH_TC) {
    refresh_tc_data = 1;
    drch_UpdateDateTime();
    double range;
    drch_GetRequiredZoomRange(pDrwData, &range);
    RTC_zoom_level = drch_ConvertZoomRangeToZoomLevel(range);
  }
  return pDrwData->command;
}
