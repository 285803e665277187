// The barometer page (nav window 40): the air pressure, the forecast
// symbol, today's date and the graph of the sensor box's pressure log with
// its pressure and local-time axes and a dotted line at each midnight; and
// the two command senders that switch the sensor-box outputs off and ask
// for the log.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;
struct FePressureGraph;

// What the last drawing of the log worked out (the axes).
struct PressureAxes {
  double maximum, minimum;
  double bottom, top;  // millibars
  double perDivision;  // whole millibars, at least 1
  int32_t startHour;   // hour of the first division
  int32_t hoursPerDivision;
  double mbarPerPixel, minutesPerPixel;
  int32_t startMinute;  // minutes from the first division to the oldest reading
  int32_t totalHours;
  int32_t startDate;   // DDMMYY of the oldest reading
  int32_t timeOffset;  // HHMMSS the log was drawn for
};

struct PressurePoint {
  int32_t x, y;
};

QMX_Status wm_OpenBarometerWindow(FrontEndDB *ctx);
QMX_Status wm_CloseBarometerWindow(FrontEndDB *ctx);
QMX_Status wm_UpdateBarometerWindow(FrontEndDB *ctx, int32_t withValues);
QMX_Status fe_SUB_ActivateBarometer(FrontEndDB *ctx);
QMX_Status fe_DeActivateSensor(FrontEndDB *ctx);

// The axes of a log with `last` its last valid index (readings of status 1
// only); false when it has no valid reading.
bool fe_PressureGraphAxes(const FePressureGraph &g, int32_t timeOffset, PressureAxes *axes);
void fe_PressureGraphGetPixelPos(double pressure, double minutes, PressurePoint *point, const PressureAxes &axes);
// "13Dec26", "5 Mar09": the month text cut to three characters.
QMX_Status fe_PressureGraphFormatDate(int32_t date, char *text);
QMX_Status fe_DrawWeatherCoditionBitmap(int32_t condition);
// The axes of the last drawing, and the clock of the last log request.
const PressureAxes &fe_PressureGraphLastAxes(void);
extern uint32_t LastUpdatedTime;
