// What the front end offers the chart and card code: its alarm table, its
// chart code, its port-database context and its context record.
#pragma once

#include <cstdint>

#include "frontend/fe_alarms.h"
#include "frontend/fe_context.h"
#include "kernel/qmx_status.h"

// Copies the text (at most 20 characters) as the current chart code:
// "PLANI" with no chart open, "CHART" with charts. Always success.
QMX_Status fe_SetChartCode(const char *text);
const char *fe_GetChartCode(void);

// Sets up the front end's port-database context for a chart: the ".sx2"
// companion (id mod 50 + 150) when it is open, else the database inside
// the chart file; chart -1 gives "no port database". Success.
QMX_Status fe_InitSerrindex(FrontEndDB *fe, int32_t chart);
// The chart whose port database the context uses, -1 for none.
int32_t fe_GetSerrindexChart(const FrontEndDB *fe);
