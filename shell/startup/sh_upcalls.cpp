// The shell fills the lower subsystems' tables of calls up.
#include "shell/startup/sh_upcalls.h"

// The chart's and the navigation subsystem's tables.
#include "chart/card/cfa_upcalls.h"
#include "chart/files/cha_upcalls.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/upcalls/drch_services.h"
#include "frontend/fe_services.h"
#include "fishfinder/engine/ff_callbacks.h"
#include "fishfinder/ff_engine_callbacks.h"
#include "imaging/reader/iit_files.h"
#include "portguide/guide/krm_upcalls.h"
#include "portguide/krm_guide_control.h"
#include "shell/controller/fe_status_machines.h"
#include "userdata/memory/rtm_chart_services.h"

// The chart drawing's table.
#include "chartdraw/upcalls/drch_upcalls.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/fe_services.h"
#include "frontend/chartscreen/fe_objinfo_settings.h"
#include "frontend/settings/fe_scheme.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_main.h"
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

const DrchUpcalls kChartDrawingUpcalls = {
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

// The chart: the drawing task, the image files, and the front end's, goto
// nearest's and the user data's pieces it reaches.
const ChaUpcalls kChartUpcalls = {
    .drawingTask = Task_DrawChart,
    .closeImageFiles = iitForceFileClose,
    .showAlarm = fe_SetAlarmToShow,
    .resourceText = xp_ch2_GetResourceText,
    .setChartCode = fe_SetChartCode,
    .initPortDatabase = fe_InitSerrindex,
    .initNearestServices = GN_InitServicesList,
    .createNearestWindow = GN_CreateGNWindow,
    .lineCount = rtm_GetCountOfLine,
    .chartLayoutWindow = &ChartLayoutWin,
    .chartArea = &ChartAreaGC,
    .toChartRotation = fe_ManageVectorialData,
};

// The card: the chart files it closes when taken out.
const CfaUpcalls kCardUpcalls = {
    .closeChartFiles = cha_CloseChartFile,
};

// The port guide's items: leaving the guide.
const KrmUpcalls kGuideUpcalls = {
    .leaveGuide = krm_ProcessLeaveKRMIIIMenu,
};

// The fishfinder engine: the page's answers to its errors, alarms, speed,
// depth and temperature.
const FfUpcalls kFishfinderEngineUpcalls = {
    .error = feFFError,
    .alarm = feFFAlarm,
    .boatSpeed = feGetBoatSpeed,
    .setDepth = feSetDepthNMEADB,
    .setTemperature = feSetTempNMEADB,
};

}  // namespace

void sh_ConnectUpcalls(void)
{
  // Each subsystem uses its table in place: the tables are constants of
  // this file and live as long as the program.
  cha_SetUpcalls(&kChartUpcalls);
  cfa_SetUpcalls(&kCardUpcalls);
  krm_SetUpcalls(&kGuideUpcalls);
  ff_SetUpcalls(&kFishfinderEngineUpcalls);
  drch_SetUpcalls(&kChartDrawingUpcalls);
  sh_ConnectFrontendUpcalls();
  sh_ConnectMenusUpcalls();
  sh_ConnectUserDataUpcalls();
}
