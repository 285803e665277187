// The shell fills the lower subsystems' tables of calls up.
#include "shell/startup/sh_hosts.h"

// The chart's and the navigation subsystem's tables.
#include "backend/be_host.h"
#include "chart/files/cha_host.h"
#include "chartdraw/drch_services.h"
#include "frontend/fe_services.h"
#include "imaging/reader/iit_files.h"
#include "userdata/memory/rtm_chart_services.h"
#include "userdata/ud_services.h"

// The chart drawing's table.
#include "chartdraw/drch_host.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/fe_services.h"
#include "frontend/settings/fe_objinfo_settings.h"
#include "frontend/settings/fe_scheme.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_main.h"
#include "imaging/reader/iit_reader.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "tides/stations/tc_portcode.h"
#include "view3d/i3d_contours.h"

namespace {

// The chart drawing's calls up.

// The chart area shown on the display: the merged chart window's, else the
// chart layout window's.
WidgetHandle *drch_ShownChartArea(void)
{
  for (ToolkitWindow *w : {&MergedChAreaWD, &ChartLayoutWin})
    if (w->counts[WidgetClass::ChartArea - 2] > 0) return w->handles[WidgetClass::ChartArea - 2];
  return nullptr;
}

QMX_Status drch_BackToPlan(void) { return MOTOR_PLAN_StwEvent(&FrontEndDBase); }

int32_t drch_ReadImage(const char *path, itlImage *image, const itlRect *source, const itlRect *destination)
{
  ut_LockIIT();
  const int32_t r = iitReadImage(path, image, source, destination);
  ut_UnlockIIT();
  return r;
}

const DrchHost kChartDrawingHost = {
  .landColour = __getbrown,
  .dryingColour = __getgreen,
  .shallowColour = __getcyan,
  .lightDepthColour = __getlightcyan,
  .fillLayerInfo = fe_xp_FillPLTKLayerInfo,
  .depthUnit = fe_GetDepthUnitsFromConstDB,
  .chartCode = fe_GetChartCode,
  .backToPlan = drch_BackToPlan,
  .shownChartArea = drch_ShownChartArea,
  .drawContours = fe_DrawContours,
  .readImage = drch_ReadImage,
  .setTimeOffset = tc_SetLocalTimeOffset,
  .tidesByPortCode = tc_GetTidesByPortCode,
  .dailyTidesByPortCode = tc_DailyTidesByPortCode,
  .currentsByPortCode = tc_GetCurrentsByPortCode,
  .dailyCurrentsByPortCode = tc_DailyCurrentsByPortCode,
};

}  // namespace

void sh_ConnectHosts(void)
{
  // The chart: the drawing task, the image files, and the front end's,
  // goto nearest's and the user data's pieces it reaches.
  ChaHost chart = {};
  chart.drawingTask = Task_DrawChart;
  chart.closeImageFiles = iitForceFileClose;
  chart.showAlarm = fe_SetAlarmToShow;
  chart.resourceText = xp_ch2_GetResourceText;
  chart.setChartCode = fe_SetChartCode;
  chart.initPortDatabase = fe_InitSerrindex;
  chart.initNearestServices = GN_InitServicesList;
  chart.createNearestWindow = GN_CreateGNWindow;
  chart.trackPresence = fe_CheckTrackPresence;
  chart.lineCount = rtm_GetCountOfLine;
  chart.chartLayoutWindow = &ChartLayoutWin;
  chart.chartArea = &ChartAreaGC;
  chart.toChartRotation = fe_ManageVectorialData;
  cha_SetHost(&chart);

  // The navigation subsystem: the flash erase of an armed test mode.
  BeHost backend = {};
  backend.eraseFlashBlock = sys_EraseFlashBlock;
  be_SetHost(&backend);

  // The chart drawing.
  drch_SetHost(&kChartDrawingHost);

  // The front end.
  sh_ConnectFrontendHost();
}
