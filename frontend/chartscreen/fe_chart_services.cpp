// The front end's services to the chart and card code.
#include "frontend/chartscreen/fe_chart_services.h"

#include <cstring>

#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "frontend/settings/fe_main.h"

char fe_chartCode[21] = "PLANI";

QMX_Status fe_SetChartCode(const char *text)
{
  // Bounded: the texts are the 5-letter codes, the field holds 20.
  std::strncpy(fe_chartCode, text, sizeof fe_chartCode - 1);
  fe_chartCode[sizeof fe_chartCode - 1] = '\0';
  return QMX_SUCCESS;
}

const char *fe_GetChartCode(void) { return fe_chartCode; }

int32_t fe_GetSerrindexChart(const FrontEndDB *fe) { return fe->serrindexChart; }
