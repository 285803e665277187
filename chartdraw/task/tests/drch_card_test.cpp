// A card pulled while the drawing task is in the middle of a drawing: the
// card watch restarts the task and closes the chart files only once the old
// task has ended, however long its current step takes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "chart/card/cfa_card.h"
#include "chart/card/cfa_upcalls.h"
#include "chart/files/cha_upcalls.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/task/tests/drch_task_world.h"
#include "frontend/task/fe_locks.h"

namespace {

using namespace drchtest;

TEST(DrawTaskCard, APulledCardWaitsForTheDrawingToEndBeforeItsFilesClose)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-card");
  // As in the plotter, the card restarts the drawing task and closes the
  // chart files as it goes.
  static const ChaUpcalls chart = [] {
    ChaUpcalls t{};
    t.drawingTask = Task_DrawChart;
    return t;
  }();
  static const CfaUpcalls card = {.closeChartFiles = cha_CloseChartFile};
  cha_SetUpcalls(&chart);
  cfa_SetUpcalls(&card);
  ASSERT_EQ(QMX_SUCCESS, cfa_Init());
  int32_t state = 0;
  ASSERT_EQ(CFA_CARD_INSERTED, cfa_CheckStatus(0, &state));
  ASSERT_EQ(CFA_MOUNTED, state);

  // A drawing step that does not end: the test holds the drawing lock (as
  // a long lookup of the front end would) while the task draws a view.
  ShowView(kEurope);
  ASSERT_EQ(0, pthread_mutex_lock(&pltkFEDrchMutex));
  Send(DrawRequest(kEurope.range, 3, 1000));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  ASSERT_EQ(0, unlink((root + "/dev/hda").c_str()));
  std::atomic<bool> handled{false};
  QMX_Status result = QMX_SUCCESS;
  std::thread watch([&] {
    int32_t s = 0;
    result = cfa_CheckStatus(0, &s);
    handled = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  EXPECT_FALSE(handled.load()) << "the card's files were closed under a drawing task still running";

  // The step ends, the old task with it; only then is the card let go.
  pthread_mutex_unlock(&pltkFEDrchMutex);
  watch.join();
  EXPECT_EQ(CFA_CARD_REMOVED, result);
  EXPECT_EQ(CFA_REMOVED, CF_Status);
  EndWorld(root);
  cfa_SetUpcalls(nullptr);
  cha_SetUpcalls(nullptr);
}

}  // namespace
