// What the general-information window offers others: the date and time it
// shows and predicts for.
#pragma once

#include "kernel/qmx_status.h"

struct FrontEndDB;

// The fix date (DDMMYY) and time (HHMMSS) as doubles, moved to local time
// with the settings' offset when the time mode is local (2); the date is
// 0.0 when its year is not 02-37.
QMX_Status wm_FETimeDate(FrontEndDB *frontEnd, double *date, double *time);
