// The general-information window (navigation window 25, the "Tide Info"
// page): date and time, the ship's position, sun and moon at the ship and
// the tide interpolated from the two nearest stations of the loaded charts.
// The navigation windows refresh it through the menus' table of calls up
// (menus/mm_upcalls.h), and the shell opens and closes it.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "menus/pages/wm_time_date.h"  // the date and time it shows

struct FrontEndDB;
struct TcaWindow;

// The window (480 x 234 at the top left).
extern TcaWindow GInfoWD;

QMX_Status wm_OpenGeneralInfo(FrontEndDB *frontEnd);
QMX_Status wm_CloseGeneralInfo(FrontEndDB *frontEnd);
QMX_Status wm_UpdateGeneralInfo(FrontEndDB *frontEnd);
// Sun and moon are computed again at the next update.
QMX_Status wm_ResetStartDate(void);
QMX_Status wm_ResetValGraph(void);

// The pure steps of the update.
// Start of the 24-hour prediction: six hours before the time, its minutes
// rounded to the hour or half hour; 0 when the date or time is not valid.
int32_t wm_PredictionStart(int32_t date, int32_t time, int32_t *startDate, int32_t *startTime);
// Inverse-distance weights of two stations at ranges r1 and r2.
void wm_TideWeights(double r1, double r2, double *w1, double *w2);
// The moon icon (bitmap table 9) for a local date (DDMMYY) and time
// (HHMMSS), `offset` seconds from GMT: the phase the tide window shows for
// that instant (tca_NextMoonQuarter, tca_MoonPicture).
int32_t wm_MoonIcon(int32_t offset, int32_t date, int32_t time);
