// The date and time the tide pages show and predict for: the fix's, in the
// user's time reference, and the day last taken in Set Date.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The date (DDMMYY) and time (HHMMSS) the general-information page shows
// and predicts for; the Set Date window stores the day the user confirms
// here.
extern double feDateValue, feTimeValue;

// The fix date (DDMMYY) and time (HHMMSS) as doubles, moved to local time
// with the settings' offset when the time mode is local (2); the date is
// 0.0 when its year is not 02-37.
QMX_Status wm_FETimeDate(FrontEndDB *frontEnd, double *date, double *time);
// The general-information page's date text ("14 Dec 40", "5  Jan 07"): the
// fix's own date in the user's time reference whatever its year, so a fix
// outside the tide tables still shows its date; the day last taken in Set
// Date without a fix date; "-- --- --" while the position input is lost;
// empty without either.
void wm_GeneralInfoDateText(FrontEndDB *frontEnd, char *text, int32_t size);
