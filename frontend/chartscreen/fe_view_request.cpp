// The front end's view request and chart area.
#include "frontend/chartscreen/fe_view_request.h"

ViewRequest wkCdtViewCtx;
ToolkitWindow ChartLayoutWin;
GrContext ChartAreaGC;
uint32_t ChartAreaVS[FE_CHART_AREA_SIZE * FE_CHART_AREA_SIZE / 2];
