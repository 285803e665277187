// The client's attach/lock discipline on the fixed keys, in an IPC
// namespace of the test's own.
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "network/vkld/vkl_ipc.h"

namespace {

TEST(ClientIpc, WithoutADaemonACallFindsAZeroSegmentAnd43)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ASSERT_EQ(0u, vklShMemInit());
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(gpstrAPIPlotterDB);
  size_t nonZero = 0;
  for (size_t i = 0; i < VKL_DB_SIZE; ++i) nonZero += bytes[i] != 0;
  EXPECT_EQ(0u, nonZero);
  EXPECT_EQ(43u, vklAPISemLock());
  vklShmClose();
  // The segment stays, readable by its owner only.
  const int id = shmget(VKL_SHMKEY, VKL_DB_SIZE, 0);
  ASSERT_GE(id, 0);
  shmid_ds info{};
  ASSERT_EQ(0, shmctl(id, IPC_STAT, &info));
  EXPECT_EQ(0600u, info.shm_perm.mode & 0777u);
  EXPECT_EQ(VKL_DB_SIZE, info.shm_segsz);
}

TEST(ClientIpc, AFailedUnlockIsReportedNeverFatalAndRemovesNothing)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ASSERT_EQ(0u, vklShMemInit());
  ASSERT_EQ(0u, vklAPISemInit());
  ASSERT_EQ(0u, vklAPISemLock());
  vklDbReset(gpstrAPIPlotterDB, 1, 2, 3);
  // The set vanishes under the call (the daemon ended meanwhile).
  ASSERT_EQ(0, semctl(gs32APISemID, 0, IPC_RMID));
  EXPECT_EQ(40u, vklAPISemUnlock());
  vklShmClose();
  ASSERT_EQ(0u, vklShMemInit());
  EXPECT_EQ(VKL_INVALID_IP_ADDR, +gpstrAPIPlotterDB->u32ServerIPAddress);
  EXPECT_EQ(3u, +gpstrAPIPlotterDB->u32PlotterAddress);
  vklShmClose();
}

}  // namespace
