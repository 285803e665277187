// The chart drawing's table of calls up as the shell fills it: every slot
// is filled (an empty one would quietly give the plain answer of a chart
// drawn alone), and the answers are the front end's.
#include <gtest/gtest.h>

#include <cstring>

#include "chartdraw/upcalls/drch_upcalls.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/fe_services.h"
#include "frontend/settings/fe_scheme.h"
#include "shell/startup/sh_upcalls.h"

namespace {

TEST(ShellUpcallsChartDrawing, EverySlotIsFilledWithTheFrontEndsAnswers)
{
  sh_ConnectUpcalls();
  const DrchUpcalls *h = drch_GetUpcalls();
  const void *slots[] = {
      reinterpret_cast<const void *>(h->landColour),         reinterpret_cast<const void *>(h->dryingColour),
      reinterpret_cast<const void *>(h->shallowColour),      reinterpret_cast<const void *>(h->lightDepthColour),
      reinterpret_cast<const void *>(h->fillLayerInfo),      reinterpret_cast<const void *>(h->depthUnit),
      reinterpret_cast<const void *>(h->chartCode),          reinterpret_cast<const void *>(h->backToPlan),
      reinterpret_cast<const void *>(h->shownChartArea),     reinterpret_cast<const void *>(h->drawContours),
      reinterpret_cast<const void *>(h->readImage),          reinterpret_cast<const void *>(h->setTimeOffset),
      reinterpret_cast<const void *>(h->tidesByPortCode),    reinterpret_cast<const void *>(h->dailyTidesByPortCode),
      reinterpret_cast<const void *>(h->currentsByPortCode), reinterpret_cast<const void *>(h->dailyCurrentsByPortCode),
  };
  static_assert(sizeof slots / sizeof slots[0] * sizeof(void *) == sizeof(DrchUpcalls),
                "a slot of DrchUpcalls is not checked here");
  for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i) EXPECT_NE(nullptr, slots[i]) << "slot " << i;

  // The colours follow the front end's scheme, the chart code its field.
  const uint16_t saved[] = {Brown_color, Green_color, Cyan_color, LightCyan_color};
  fe_SetSchemeColours(2, 0);
  EXPECT_EQ(0x62C1, drch_LandColour());
  EXPECT_EQ(0x08CB, drch_LightDepthColour());
  fe_SetSchemeColours(3, 0);
  EXPECT_EQ(0xF784, drch_LandColour());
  Brown_color = saved[0];
  Green_color = saved[1];
  Cyan_color = saved[2];
  LightCyan_color = saved[3];
  fe_SetChartCode("CHART");
  EXPECT_STREQ("CHART", h->chartCode());
  fe_SetChartCode("PLANI");
}

}  // namespace
