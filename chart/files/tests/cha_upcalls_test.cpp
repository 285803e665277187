// The chart's calls up go through its table: with a table, each reaches its
// slot with what the chart has to say; with none (the chart alone), loading,
// alarms, card removal and the outline drawing take their plain defaults and
// nothing is called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/card/cfa_upcalls.h"
#include "chart/files/cha_upcalls.h"
#include "chart/tests/card_fixture.h"
#include "kernel/tasks/qmx_page.h"

namespace {

std::vector<std::string> gCalls;

class ChartUpcalls : public CardTest {
 protected:
  void TearDown() override
  {
    CardTest::TearDown();
    cha_SetUpcalls(nullptr);
    cfa_SetUpcalls(nullptr);
    gCalls.clear();
  }
};

TEST_F(ChartUpcalls, TheTableGetsTheAlarmChartCodeAndPortDatabaseOfEachChart)
{
  ChaUpcalls upcalls = {};
  upcalls.showAlarm = [](int32_t id) {
    gCalls.push_back("alarm " + std::to_string(id));
    return QMX_Status{QMX_SUCCESS};
  };
  upcalls.setChartCode = [](const char *text) {
    gCalls.push_back(std::string("code ") + text);
    return QMX_Status{QMX_SUCCESS};
  };
  upcalls.initPortDatabase = [](FrontEndDB *, int32_t chart) {
    gCalls.push_back("ports " + std::to_string(chart));
    return QMX_Status{QMX_SUCCESS};
  };
  upcalls.resourceText = [](uint32_t id, const ResourceContext *, char *buffer, uint32_t *length) {
    gCalls.push_back("text " + std::to_string(id));
    buffer[0] = 'T';
    *length = 1;
    return QMX_Status{QMX_SUCCESS};
  };
  cha_SetUpcalls(&upcalls);
  WriteChart("ALPHA.kt2", Chart("Alpha", "A"));
  gCalls.clear();
  ASSERT_EQ(fe_LoadAllCharts(nullptr), QMX_SUCCESS);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"text 10", "text 11", "ports 1", "code CHART"}));
  EXPECT_STREQ(CartInfoArray.entry[0].title, "T");
  gCalls.clear();
  EXPECT_EQ(cfa_WarningManager(CFA_NO_CARD), QMX_SUCCESS);
  EXPECT_EQ(cha_CloseChartFile(), QMX_SUCCESS);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"alarm 34", "code PLANI"}));
}

// The track list offers the track in memory first when the track page holds
// points, counted through the same point-count slot as routes and marks.
TEST_F(ChartUpcalls, TheTrackInMemoryIsCountedThroughThePointCountSlot)
{
  alignas(8) static uint8_t track[64];
  qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_TRACKS], nullptr, track, sizeof track, 100);
  ChaUpcalls upcalls = {};
  upcalls.lineCount = [](const RTMPage *page, int16_t *count) {
    gCalls.push_back(page == QMX_Pages_Table[QMX_PAGE_TRACKS].data ? "count tracks" : "count other");
    *count = 5;
    return QMX_Status{QMX_SUCCESS};
  };
  cha_SetUpcalls(&upcalls);
  tree_.write("/mnt/CF/TALVOR/DATA/TRACKS/T1.trk", "t");
  CFViewFileInfoArray page;
  CardListCursor cursor;
  ASSERT_EQ(cfa_GetIniObjects(&page, &cursor, 0, 2, CFA_TRACKS, 0, 1), QMX_SUCCESS);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"count tracks"}));
  ASSERT_EQ(page.count, 2);
  EXPECT_STREQ(page.entry[0].name, CURRENT_FILE);
  EXPECT_STREQ(page.entry[1].name, "T1");
}

TEST_F(ChartUpcalls, WithoutATableTheChartWorksAlone)
{
  cha_SetUpcalls(nullptr);
  WriteChart("ALPHA.kt2", Chart("Alpha", "A"));
  ASSERT_EQ(fe_LoadAllCharts(nullptr), QMX_SUCCESS);
  ASSERT_EQ(CartInfoArray.count, 1);
  EXPECT_STREQ(CartInfoArray.entry[0].title, "Alpha");  // the chart's own text
  EXPECT_EQ(fe_UnLoadAllCharts(nullptr), QMX_SUCCESS);
  EXPECT_EQ(cfa_WarningManager(CFA_INVALID_CHART), QMX_SUCCESS);
  EXPECT_EQ(cdt_DrawMapContours(), QMX_SUCCESS);
  ToolkitWindow *window = reinterpret_cast<ToolkitWindow *>(&gCalls);
  EXPECT_EQ(fe_GetChartLayoutWin(&window), QMX_SUCCESS);
  EXPECT_EQ(window, nullptr);

  // The card taken out: no drawing task to restart, no image file to close;
  // the charts close through the card's own table, filled as the shell does.
  static const CfaUpcalls card = {.closeChartFiles = cha_CloseChartFile};
  cfa_SetUpcalls(&card);
  tree_.remove("/dev/hda");
  int32_t state = 0;
  EXPECT_EQ(cfa_CheckStatus(0, &state), CFA_CARD_REMOVED);
  EXPECT_EQ(state, CFA_REMOVED);
  EXPECT_EQ(fe_GetNumLoadedCharts(), 0);
}

}  // namespace
