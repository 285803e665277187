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
}
