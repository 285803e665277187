// The barometer page: the axes of a pressure log, the curve, the midnights,
// the alarm of a log without readings, the date text, the commands to the
// sensor box and the page itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/engine/be_answer.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/settings/fe_constdb.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "shell/ui/tests/mm_screen_fixture.h"
#include "menus/datawindows/mm_barometer.h"

namespace {

class Barometer : public ScreenFixture {
 protected:
  void Start()
  {
    StartScreen();
    fe_PCONST_SetTimeMode(ctx.constDB, 1);  // UTC
  }
  // A log as the sensor box sends it: the newest reading first, one every
  // 30 minutes, ending at `hhmm` of 14 December 2026.
  void Log(const std::vector<double> &mbar, int32_t hhmm, uint8_t status = 1)
  {
    BackEndDataMsg m{};
    m.type = 1;
    BarometricLogBody &b = m.body.barometricLog;
    b.date[0] = 14;
    b.date[1] = 12;
    b.date[2] = 26;
    b.time.hours = hhmm / 100;
    b.time.minutes = static_cast<uint8_t>(hhmm % 100);
    b.total = static_cast<int32_t>(mbar.size());
    for (size_t i = 0; i < mbar.size() && i < BE_LOG_RECORDS; ++i) {
      b.record[i] = static_cast<int32_t>(std::lround(mbar[i] * 100));
      b.recordValid[i] = status;
    }
    b.dateFlag = b.timeFlag = b.totalFlag = 1;
    int32_t event = 0;
    ASSERT_EQ(QMX_SUCCESS, fe_BarometerLogDataManagement(&m, &ctx, &event));
  }
  void Today()
  {
    TimeBody &t = ctx.nav.last[BE_KIND_TIME].time;
    t.utcTime = NmeaTime{12, 10, 0};
    t.date = NmeaDate{14, 12, 26};
    t.utcTimeFlag = t.dateFlag = 1;
    ctx.nav.lastValid[BE_KIND_TIME] = 1;
  }
  std::vector<std::vector<uint32_t>> Sent()
  {
    std::vector<std::vector<uint32_t>> got;
    BackEndCommandMsg m;
    while (Receive_From_Queue(QMX_QUEUE_COMMAND, &m, 0) == QMX_SUCCESS) got.push_back({m.id, m.p[0], m.p[1]});
    return got;
  }
};

TEST_F(Barometer, AxesOfTheLog)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  // Three readings between 1012.4 and 1015.6: 1012 to 1018 in 1 mbar steps.
  Log({1013.0, 1015.6, 1012.4}, 1210);
  PressureAxes a{};
  ASSERT_TRUE(fe_PressureGraphAxes(ctx.live.pressureGraph, 0, &a));
  EXPECT_EQ(1012.0, a.bottom);
  EXPECT_EQ(1018.0, a.top);
  EXPECT_EQ(1.0, a.perDivision);
  // 105 readings ending at 12:10: 52 hours from 08:10 two days before.
  Log(std::vector<double>(105, 1010.0), 1210);
  ASSERT_TRUE(fe_PressureGraphAxes(ctx.live.pressureGraph, 0, &a));
  EXPECT_EQ(8, a.startHour);
  EXPECT_EQ(10, a.startMinute);
  EXPECT_EQ(9, a.hoursPerDivision);
  EXPECT_EQ(54, a.totalHours);
  EXPECT_EQ(121226, a.startDate);
  EXPECT_DOUBLE_EQ(9 * 360.0 / 320, a.minutesPerPixel);
  // The same log in local time two hours ahead: 10:10 of the same day.
  ASSERT_TRUE(fe_PressureGraphAxes(ctx.live.pressureGraph, 20000, &a));
  EXPECT_EQ(10, a.startHour);
  EXPECT_EQ(121226, a.startDate);
  // A reading of another status than 1 is neither in the axis nor drawn.
  Log({1013.0, 990.0, 1012.4}, 1210);
  ctx.live.pressureGraph.marker[1] = 3;
  ASSERT_TRUE(fe_PressureGraphAxes(ctx.live.pressureGraph, 0, &a));
  EXPECT_EQ(1012.0, a.bottom);
  // Points: 46 + minutes / minutes per pixel, 30 + mbar / mbar per pixel,
  // held within the graph.
  PressurePoint p{};
  fe_PressureGraphGetPixelPos(a.top + 50, 1e6, &p, a);
  EXPECT_EQ(366, p.x);
  EXPECT_EQ(180, p.y);
}

TEST_F(Barometer, DateTexts)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  char text[16];
  for (const auto &c : std::vector<std::pair<int32_t, std::string>>{{131226, "13Dec26"}, {50309, "5 Mar09"}}) {
    ASSERT_EQ(QMX_SUCCESS, fe_PressureGraphFormatDate(c.first, text));
    EXPECT_EQ(c.second, text);
  }
}

TEST_F(Barometer, CommandsToTheSensorBox)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Sent();
  ASSERT_EQ(QMX_SUCCESS, fe_DeActivateSensor(&ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_SUB_ActivateBarometer(&ctx));
  const std::vector<std::vector<uint32_t>> want = {{8, 1, 0}, {8, 0, 0}, {8, 2, 0}, {8, 3, 0}, {10, 0, 0}, {10, 1, 0}};
  EXPECT_EQ(want, Sent());
  // The page asks again after 30900 ticks.
  clock.now(100000);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(&ctx, FE_PAGE_BAROMETER));
  EXPECT_EQ(2u, Sent().size());
  clock.now(100000 + 30900);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateBarometerWindow(&ctx, 0));
  EXPECT_TRUE(Sent().empty());
  clock.now(100000 + 30901);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateBarometerWindow(&ctx, 0));
  EXPECT_EQ(2u, Sent().size());
}

TEST_F(Barometer, ALogWithoutReadingsRaisesNoData)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Today();
  Log(std::vector<double>(105, 1000.0), 1210, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(&ctx, FE_PAGE_BAROMETER));
  EXPECT_TRUE(fe_IsAlarmRaised(32));
  EXPECT_EQ(0, Count(0, 34, 385, 200, 0x8412)) << "an empty graph";
  ASSERT_EQ(QMX_SUCCESS, fe_CloseNavPage(&ctx, 1));
  EXPECT_FALSE(fe_IsAlarmRaised(32));
}

TEST_F(Barometer, ASingleReadingIsACircle)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Today();
  Log({1013.0}, 1210);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(&ctx, FE_PAGE_BAROMETER));
  const PressureAxes &a = fe_PressureGraphLastAxes();
  PressurePoint p{};
  fe_PressureGraphGetPixelPos(1013.0, a.startMinute, &p, a);
  EXPECT_GE(Count(p.x - 2, H - 1 - p.y - 2, 5, 5, 0x0000), 4) << p.x << "," << p.y;
  Save("barometer-single.png");
}

TEST_F(Barometer, PageWithALogOf105Readings)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Today();
  ctx.live.pressure = 1013.4;
  ctx.live.pressureValid = 1;
  ctx.live.weather = 2;
  ctx.live.weatherValid = 1;
  std::vector<double> log;
  for (int32_t i = 0; i < 105; ++i)
    log.push_back(1012.4 + 1.6 * (1 + std::sin(i / 12.0)) + (i > 80 ? 0.1 * (i - 80) : 0));
  Log(log, 1210);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(&ctx, FE_PAGE_BAROMETER));
  EXPECT_FALSE(fe_IsAlarmRaised(32));
  Save("barometer.png");
  // Grid lines and the dotted midnights are on the screen.
  EXPECT_GT(Count(0, 34, 385, 200, 0x8412), 300);
  EXPECT_GT(Count(0, 34, 385, 200, 0x001F), 20);
}

}  // namespace
