// What the front end offers the chart and card code: its alarm table, its
// chart code, its port-database context and its context record.
#pragma once

#include <cstdint>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "kernel/tasks/qmx_status.h"

// Copies the text (at most 20 characters) as the current chart code:
// "PLANI" with no chart open, "CHART" with charts. Always success.
QMX_Status fe_SetChartCode(const char *text);
const char *fe_GetChartCode(void);

// Sets up the port databases of a loaded chart in the front end's two
// contexts (the ".sx2" companion, id mod 50 + 150, when it holds one, else
// the database inside the chart file), counts its sites, appends its port
// names to the merged index while that is being built and adds its services
// to the goto-nearest list; chart -1 gives "no port database"
// (fe_portdb.cpp).
QMX_Status fe_InitSerrindex(FrontEndDB *fe, int32_t chart);
// The chart whose port database the context uses, -1 for none.
int32_t fe_GetSerrindexChart(const FrontEndDB *fe);
