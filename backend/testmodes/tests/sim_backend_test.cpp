// The simulator in place of the input tasks, with the real output task: a
// few simulated seconds after the start the back-end page holds a valid fix
// that moves, and the simulated position goes out on the NMEA port.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backend/be_tasks.h"
#include "backend/testmodes/dc_simul.h"
#include "backend/io/nm_output_task.h"
#include "backend/io/tests/io_test_world.h"
#include "backend/testmodes/tests/sim_script.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

class SimBackEnd : public IoWorld {
 protected:
  void Advance(uint32_t ticks)
  {
    for (uint32_t i = 0; i < ticks; ++i) {
      qmx_TestClockAdvance(1);
      std::this_thread::sleep_for(std::chrono::microseconds(40));
      if ((i & 7) == 7) ports[3].Drain();
    }
  }
  bool AdvanceUntil(const std::function<bool()> &done, uint32_t limit)
  {
    for (uint32_t t = 0; t < limit; t += 10) {
      if (done()) return true;
      Advance(10);
    }
    return done();
  }
  // The back-end page's position and its status.
  QMX_Status Fix(double *lat, double *lon)
  {
    qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
    QMX_Status s = nm_GetShipPosition(&Page(QMX_PAGE_BKEND)->db, lat, lon);
    qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
    return s;
  }
};

TEST_F(SimBackEnd, AFewSecondsAfterTheStartTheBackEndPageHoldsAMovingValidFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  tree.write("/dev/hda", "");
  // Heading east at 20 kn for an hour.
  std::string block = sim_FirstBlock();
  block.replace(block.find("CONTINUE 3"), 10, "CONTINUE 3600");
  tree.write("/mnt/CF/log/simul.cnf", sim_Head("LOG OFF") + block);
  Build(true);
  ASSERT_EQ(Set_Event(GPS_SRC, 0x2), QMX_SUCCESS);  // input 2 gives the position
  ASSERT_EQ(Create_QMX_Semaphore(EO_INIT, "EO_INIT", 0), QMX_SUCCESS);
  ASSERT_EQ(Create_QMX_Semaphore(EI2_INT, "EI2_INT", 0), QMX_SUCCESS);
  ASSERT_EQ(Create_QMX_Task(EXT_OUT, "EXT_OUT", Task_External_Output, 0, nullptr, 4096, 60, EO_INIT), QMX_SUCCESS);
  ASSERT_EQ(Create_QMX_Task(EXT_IN2, "EXT_IN2", dc_Start_Simulation, 0, nullptr, 4096, 70, EI2_INT), QMX_SUCCESS);

  double lat0 = 0, lon0 = 0;
  ASSERT_TRUE(AdvanceUntil([&] { return Fix(&lat0, &lon0) == NM_VALID; }, 30 * 103));
  EXPECT_NEAR(43.5, lat0, 0.01);
  EXPECT_GT(lon0, 179.9);

  // About a minute on: east, over the date line (the limit only leaves room
  // for a slow machine, where the simulator may see fewer of the ticks).
  double lat = 0, lon = 0;
  ASSERT_TRUE(AdvanceUntil([&] { return Fix(&lat, &lon) == NM_VALID && lon < 0; }, 600 * 103));
  EXPECT_NEAR(lat0, lat, 0.001);
  EXPECT_LT(lon, -179.99);

  // The position goes out on port 3 in the output task's own sentences.
  EXPECT_FALSE(ports[3].Lines("$ECRMC").empty() && ports[3].Lines("$ECGGA").empty() &&
               ports[3].Lines("$ECGLL").empty());
  ipc_EndRun();
}

}  // namespace
