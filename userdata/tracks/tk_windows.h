// The track windows beside the cursor: the track data window (dialog 46:
// name, mean and maximum speed, length, moving time) and the track-point
// window in four variants by the data recorded with the point.
//
//   variant 0  depth or temperature, and wind
//   variant 1  depth or temperature, no wind
//   variant 2  wind only
//   variant 3  none of them (also every automatic-track point)
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_side_tables.h"

struct FrontEndDB;
struct ConstDB;

// Which track window is open: -1 none, 0-3 a point variant, 4 track data.
extern int32_t TkWinInfo;

// The texts of a track-point window.
struct TkPointTexts {
  int32_t variant;
  char time[16], date[16];
  char depth[16], depthUnit[4];
  char temperature[16], temperatureUnit[4];
  char windDirection[16], windSpeed[16], course[16], speed[16];
};
// A point's texts in the units of the settings and, in time mode 2, local
// time; 0x04000012 for a depth or temperature unit it does not know.
QMX_Status tk_TrackPointTexts(const TrackPointInfo &point, const ConstDB *db, TkPointTexts *out);
// "hh:mm:ss" of an HHMMSS double, "--:--:--" without time (valid 0).
void Wn_TimeText(double time, int32_t valid, char *out);

QMX_Status wm_TRAK_OpenTrackInfo(FrontEndDB *ctx, int32_t track);
QMX_Status wm_TRAK_UpdateTrackInfo(FrontEndDB *ctx, int32_t track);
// The point picked by the cursor (the context's spot handle: its
// sequential index).
QMX_Status fe_OpenTrackPointInf(FrontEndDB *ctx);
// The automatic-track slot `ordinal` places after the oldest (the pick's
// handle) as a track point: time, course and speed; QMX_NOTHING past the
// ring's points.
QMX_Status tk_AutoTrackPoint(int32_t ordinal, TrackPointInfo *point);
// The base variant for the picked automatic-track slot.
QMX_Status fe_OpenAutoTrackPointInf(FrontEndDB *ctx);
QMX_Status fe_CloseTrackPointInf(void);
// The open track-point window, or none.
QMX_Status fe_GetTrackPointInfWD(ToolkitWindow **out);
