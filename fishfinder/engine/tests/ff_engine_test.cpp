// The engine's lifecycle with its real threads: started without a module,
// in a mode it does not know, against the sonar stand-in, and shut down
// while a command waits on a silent sonar.
#include <chrono>
#include <cstring>
#include <thread>

#include "chartdraw/task/drch_split.h"
#include "fishfinder/engine/tests/ff_callback_record.h"
#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/tests/ff_sim_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class Engine : public SonarFixture {
 protected:
  void SetUp() override
  {
    SonarFixture::SetUp();
    ff_CallbackReset();
    clock.Run();
  }
  void TearDown() override
  {
    ff_EngineHalt();
    clock.Pause();
    SonarFixture::TearDown();
  }
  FastClock clock{100};
};

TEST_F(Engine, ModeTwoIsRefusedAfterTheQueues)
{
  EXPECT_EQ(FFI_Init(400, 234, 2, "/dev/ttySAC2"), FFI_ERROR);
  EXPECT_NE(gFFIOQueue.ring, nullptr);
  EXPECT_NE(gFFDrawQueue.ring, nullptr);
  EXPECT_EQ(FFI_IsInitialized(), 0);
  EXPECT_EQ(sim.Received(), "") << "no thread and no link was started";
}

TEST_F(Engine, NoModuleOnThePort)
{
  sim.SetSilent(true);
  EXPECT_EQ(FFI_Init(400, 234, FF_MODE_SERIAL, "/dev/ttySAC2"), FFI_OK);
  EXPECT_EQ(FFI_IsInitialized(), 0);
  EXPECT_EQ(ff_CallbackRecord().errors[4], 1) << "reported once, after three attempts";
  EXPECT_FALSE(gFFDrawMgr.IsInitialized()) << "no charts and no picture without a sonar";
  EXPECT_EQ(gFFDrawMgr.mainChart, nullptr);
  EXPECT_EQ(FFI_StartIO(), FFI_NOT_STARTED);
  EXPECT_EQ(FFI_Shutdown(), FFI_NOT_STARTED);
  EXPECT_EQ(FFI_SetGain(100), FFI_ERROR);
}

TEST_F(Engine, StartsAgainstTheModuleAndShutsDownDuringASilentCommand)
{
  sim.SetVersion(std::string(300, 'v'), "BB 1.0");
  ASSERT_EQ(FFI_Init(400, 234, FF_MODE_SERIAL, "/dev/ttySAC2"), FFI_OK);
  ASSERT_EQ(FFI_IsInitialized(), 1);
  std::string received = sim.Received();
  EXPECT_EQ(received.find("RESET\r"), 1u) << "CTRL-X, then the reset";
  for (const char *line : {"SAMP 512\r", "PR 200\r", "QID\r", "DSTD 35\r", "FSTD 35\r", "GAIN 1000\r", "GAIN 60\r",
                           "AGTCUP 128\r", "AGTCDN 64\r", "QV\r", "QXV\r"})
    EXPECT_NE(received.find(line), std::string::npos) << line;
  EXPECT_NE(received.find(std::string("CONT\r\0", 6)), std::string::npos);
  EXPECT_TRUE(sim.Continuous());
  char bb[FF_VERSION_SIZE], sensor[FF_VERSION_SIZE];
  FFI_GetSWVersion(bb, sensor);
  EXPECT_STREQ(bb, "BB 1.0");
  EXPECT_EQ(std::strlen(sensor), 249u) << "a long version text is cut";
  FF_BlackboxStatus limits;
  ASSERT_EQ(FFI_GetBlackboxLimits(1, &limits), FFI_OK);
  EXPECT_EQ(limits.w[FFBB_GAIN].i, 511) << "the probed gain does not last";

  // Split screen: an unknown status changes nothing, the background one
  // lowers the draw thread and asks for the background time share.
  EXPECT_EQ(gFFModuleStatus.load(), FF_IDLE);
  EXPECT_EQ(gFFDrawPriority.load(), 15);
  EXPECT_EQ(FFI_SetSplitScreenStatus(7), FFI_OUT_OF_LIMITS);
  EXPECT_EQ(gFFModuleStatus.load(), FF_IDLE);
  EXPECT_EQ(gFFDrawPriority.load(), 15);
  EXPECT_EQ(FFI_SetSplitScreenStatus(FF_BACKGROUND), FFI_OK);
  EXPECT_EQ(gFFModuleStatus.load(), FF_BACKGROUND);
  EXPECT_EQ(gFFDrawPriority.load(), 39);
  float share = 0.0f;
  Ss_GetBackgroundNeededTime(SS_MODULE_FISHFINDER, &share);
  EXPECT_FLOAT_EQ(share, 0.2f);

  // A setting on a silent module: the I/O thread waits in its CTRL-X; the
  // shutdown does not wait for the 30 s of that handshake.
  ASSERT_EQ(FFI_StartIO(), FFI_OK);
  ASSERT_EQ(FFI_StartDraw(), FFI_OK);
  sim.SetSilent(true);
  sim.ClearLog();
  ASSERT_EQ(FFI_SetGain(100), FFI_OK);
  for (int i = 0; i < 1000 && sim.Received().find('\x18') == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(sim.Received().find('\x18'), std::string::npos) << "the setting is being sent";
  clock.Pause();  // engine time stands still: only the shutdown can end the wait
  Clock::time_point start = Clock::now();
  EXPECT_EQ(FFI_Shutdown(), FFI_OK);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(FFI_IsInitialized(), 0);
  EXPECT_EQ(gFFIOQueue.ring, nullptr) << "both threads joined and both queues freed";
  EXPECT_EQ(gFFDrawQueue.ring, nullptr);
  EXPECT_EQ(ff_CallbackRecord().errors[5], 0) << "a shutdown is no lost connection";
  EXPECT_EQ(FFI_Shutdown(), FFI_NOT_STARTED);
}

}  // namespace
