// The chart's and the card's calls up filled with the front end's own
// parts, as the running plotter fills them, while an object of this class
// lives (then the tables it found): the alarms raised, the chart code kept, the port databases set up,
// the chart layout window and its chart area, the chart files closed when
// the card goes.
#pragma once

#include "chart/card/cfa_upcalls.h"
#include "chart/files/cha_upcalls.h"
#include "chart/chart.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/fe_services.h"

class FeChartSlots {
 public:
  // lineCount: the point count of a store page's line, for a test that
  // keeps lines in memory (none: no line counted).
  explicit FeChartSlots(QMX_Status (*lineCount)(const RTMPage *, int16_t *) = nullptr)
  {
    chartTable_.showAlarm = fe_SetAlarmToShow;
    chartTable_.resourceText = xp_ch2_GetResourceText;
    chartTable_.setChartCode = fe_SetChartCode;
    chartTable_.initPortDatabase = fe_InitSerrindex;
    chartTable_.lineCount = lineCount;
    chartTable_.chartLayoutWindow = &ChartLayoutWin;
    chartTable_.chartArea = &ChartAreaGC;
    chartTable_.toChartRotation = fe_ManageVectorialData;
    static const CfaUpcalls card = {.closeChartFiles = cha_CloseChartFile};
    cha_SetUpcalls(&chartTable_);
    cfa_SetUpcalls(&card);
  }
  ~FeChartSlots()
  {
    cha_SetUpcalls(chart_);
    cfa_SetUpcalls(card_);
  }
  FeChartSlots(const FeChartSlots &) = delete;
  FeChartSlots &operator=(const FeChartSlots &) = delete;

 private:
  ChaUpcalls chartTable_{};
  const ChaUpcalls *chart_ = cha_GetUpcalls();
  const CfaUpcalls *card_ = cfa_GetUpcalls();
};
