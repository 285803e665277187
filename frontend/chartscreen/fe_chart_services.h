// The chart code and the port-database context with the alarm table and the
// context record they go with, for the front end's own files. The chart and
// card code reach the same entries through frontend/fe_services.h.
#pragma once

#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_services.h"
#include "frontend/task/fe_ctx.h"

// The chart code: "PLANI" with only the base map, "CHART" with card charts.
extern char fe_chartCode[21];
