// The fix bar over the chart screen with the entry screen's load-chart list
// open: the list is off the screen while the chart area is re-scaled for
// the bar, and back over it afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/hooks/fe_answers.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/menubar/mm_display_setup.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "shell/ui/fe_fixbar.h"

namespace {

// The list's rectangle on the screen: 460 x 160 at (10, 41), windows
// standing on the bottom of the screen.
constexpr int32_t kListX = 10, kListW = 460, kListTop = 234 - 41 - 160, kListBottom = 234 - 41;

const ChartWorld *gWorld = nullptr;
std::vector<std::vector<uint16_t>> gSeen;  // the list's rectangle at each call

std::vector<uint16_t> ListPixels(const ChartWorld &w)
{
  std::vector<uint16_t> v;
  for (int32_t y = kListTop; y < kListBottom; ++y)
    for (int32_t x = kListX; x < kListX + kListW; ++x) v.push_back(w.Fb(x, y));
  return v;
}

// The re-scale places the coordinate windows again, asking which window
// they keep clear of on the way: the screen is looked at then.
QMX_Status SeenDuringRescale(FrontEndDB *, int32_t, void *)
{
  if (gWorld != nullptr) gSeen.push_back(ListPixels(*gWorld));
  return QMX_SUCCESS;
}

}  // namespace

TEST(FixBar, TheLoadChartListIsOffTheScreenWhileTheChartAreaIsRescaled)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  gWorld = &w;
  // A card with one chart, its list open in the dialog status as dialog
  // 49, the coordinate windows on the chart.
  const std::string hda = w.root + "/dev/hda";
  std::filesystem::create_directories(w.root + "/dev");
  std::FILE *f = std::fopen(hda.c_str(), "w");
  ASSERT_NE(nullptr, f);
  std::fclose(f);
  CF_Status = CFA_MOUNTED;
  ASSERT_EQ(1, cfa_IsPresent());
  CartInfoArray.count = 1;
  std::strcpy(CartInfoArray.entry[0].fileName, "CH01");
  std::strcpy(CartInfoArray.entry[0].title, "TEST CHART");
  ASSERT_EQ(QMX_SUCCESS, wm_LDCHA_Open(ctx));
  ctx->prevStatus = ctx->status;
  ctx->status = FE_ST_DIALOG;
  ctx->dialog.id = FE_DLG_LOAD_CHART;
  ASSERT_EQ(QMX_SUCCESS, fe_ActivateCoordsWindows(ctx));
  ASSERT_EQ(1, glCoordsWinStatus);

  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_WINDOW_TO_CLEAR, SeenDuringRescale));
  for (const int32_t fix : {6, 4}) {
    SCOPED_TRACE(fix == 6 ? "bar opened" : "bar closed");
    const std::vector<uint16_t> list = ListPixels(w);
    gSeen.clear();
    ctx->fixState = fix;
    ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(ctx));
    ASSERT_EQ(fix == 6 ? 1 : 0, ctx->fixBarShown);
    ASSERT_FALSE(gSeen.empty()) << "the chart area was not re-scaled";
    for (const std::vector<uint16_t> &seen : gSeen) EXPECT_NE(list, seen) << "the list on the screen";
    EXPECT_EQ(list, ListPixels(w)) << "the list back";
  }
  EXPECT_EQ(1, wm_LDCHA_IsOpen());
  gWorld = nullptr;
  ipc_EndRun();
}
