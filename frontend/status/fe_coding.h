// The commands the front end sends the navigation engine about its data
// (start-up messages, data requests, cross-track alarm, GPS source), the
// chart-drawn notice and the tide and current stations taken over from the
// drawing task. (The event coding that turns every front-end message into
// one MotorEvent is the controller's: shell/ui/fe_event_coding.h.)
#pragma once

#include <cstdint>

#include "backend/engine/be_answer.h"
#include "chartdraw/task/drch_tides.h"
#include "frontend/task/fe_context.h"
#include "kernel/tasks/qmx_queue.h"

// The chart-drawn notice on MERGE: its first payload byte 'U' unlocks the
// refresh.
struct MergeNotice {
  uint32_t type;
  uint8_t payload[8];
};
static_assert(sizeof(MergeNotice) == 4 + 8);

// The fix state at the last take-over of the tide and current stations,
// and the front end's copies of the stations the drawing task placed.
extern int32_t TC_FixStat;
extern TideStationList feTideInfoList;
extern CurrStationList feCurrInfoList;

// Cmd_StartUp, Cmd_Nmea_Io_Enable, Cmd_Gps_Trim, Cmd_MagVar_Mode and the
// cross-track alarm on COMMAND. The first fatal status.
QMX_Status fe_BackEndStartupMessages(FrontEndDB *ctx);
// The data requests of a change of UI status from `from` to `to`. A failed
// send ends the list and its status is returned; 0x80000000 else.
QMX_Status fe_SelectBackEndDataMessages(int32_t from, int32_t to);
QMX_Status fe_SelectSatellitesData(void);
QMX_Status fe_UnSelectSatellitesData(void);
// One Cmd_Data_Request {kind, period seconds, enable}.
QMX_Status fe_SendDataRequest(uint32_t kind, uint32_t period, uint32_t enable);
QMX_Status fe_SetXTEAlarmVal(double limit, uint32_t onoff);
QMX_Status fe_SetGpsSource(int32_t source);
// Cmd_Gps_Trim with the given offsets (degrees), the settings' magnetic
// variation and local time offset.
QMX_Status fe_SendGpsTrim(const ConstDB *db, double latOffset, double lonOffset);
// A +-hhmmss offset as hours, minutes and seconds, each with the offset's
// sign (-3:30:00 gives -3, -30, 0).
void fe_SplitTimeOffset(double offset, int32_t *hours, int8_t *minutes, int8_t *seconds);
