// The front end's services to the chart and card code.
#include "frontend/fe_chart_services.h"

#include <cstring>

#include "chart/cha_files.h"
#include "chart/cha_reader.h"

// Holds one context record and one chart code, both handed out by getters; fe_InitSerrindex picks
// the chart whose port database is used, and that choice stands until its next call.
struct FrontEndDB {
  int32_t serrindexChart;  // chart of the port-database context, -1 none
};

namespace {

FrontEndDB FrontEndDBase = {-1};
char gChartCode[8] = "PLANI";

}  // namespace

FrontEndDB *fe_GetFrontendDB(void) { return &FrontEndDBase; }

QMX_Status fe_SetChartCode(const char *text)
{
  std::strncpy(gChartCode, text, sizeof gChartCode - 1);
  gChartCode[sizeof gChartCode - 1] = '\0';
  return QMX_SUCCESS;
}

const char *fe_GetChartCode(void) { return gChartCode; }

QMX_Status fe_InitSerrindex(FrontEndDB *fe, int32_t chart)
{
  if (chart < 0 || !cha_IsChartLoaded(chart)) {
    fe->serrindexChart = -1;
  } else {
    // With 50 charts per level, chart 62 gives 12 + 150 = 162; if 162 is not open, 62 is kept.
    int32_t sx2 = chart % CHA_CHARTS_PER_LEVEL + 150;
    fe->serrindexChart = cha_IsChartLoaded(sx2) ? sx2 : chart;
  }
  return QMX_SUCCESS;
}

int32_t fe_GetSerrindexChart(const FrontEndDB *fe) { return fe->serrindexChart; }
