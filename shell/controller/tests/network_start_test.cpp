// The network start of the front end: nothing without an address, the
// daemon's address calls and the bounded handshake with the starter.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/sem.h>

#include <cstring>
#include <thread>

#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_init.h"
#include "frontend/task/tests/fe_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "network/vkld/vkl_client.h"
#include "network/vkld/vkl_conf.h"
#include "shell/controller/fe_start.h"

namespace {

// Returns the count of the semaphore set under this key, or -1 when no such set exists, so callers
// can tell "never created" from "created and at zero".
int SemValue(key_t key)
{
  // Without IPC_CREAT the lookup cannot itself create the set whose absence the tests check.
  int id = semget(key, 1, 0600);
  return id < 0 ? -1 : semctl(id, 0, GETVAL);
}

void SetAddress(ConstDB *db, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
  fe_PCONST_SetPlotterIPaddrClassNumber(db, a);
  fe_PCONST_SetPlotterIPaddrOctet2Number(db, b);
  fe_PCONST_SetPlotterIPaddrSubnetNumber(db, c);
  fe_PCONST_SetPlotterIPaddrHostNumber(db, d);
}

}  // namespace

TEST(NetworkStart, WithoutAnAddressNothingHappens)
{
  // System V keys are shared by a whole IPC namespace, so a set under key 1 or 2 made elsewhere
  // would upset the -1 checks.
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  FrontEndWorld w;
  EXPECT_EQ(QMX_SUCCESS, fe_InitNETUserID_Task(&w.ctx));
  EXPECT_FALSE(tree.exists("/mnt/NAND/vklIpAddr.conf")) << "no address configured";
  EXPECT_EQ(-1, SemValue(1)) << "no handshake";
}

TEST(NetworkStart, TheHandshakeWithTheStarterIsBoundedAndTheStartGoesOn)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;  // its network is not the plotter's: the interface is left alone
  FrontEndWorld w;
  SetAddress(w.db, 192, 168, 1, 42);
  // The first octet lands in the top byte: 192, 168, 1, 42 gives C0 A8 01 2A in host order.
  EXPECT_EQ(0xC0A8012Au, fe_GetPlotterIPAddress(w.db));
  fe_SetHandshakeTicks(20);
  EXPECT_EQ(QMX_SUCCESS, fe_InitNETUserID_Task(&w.ctx)) << "no starter: the start goes on";
  // Range and address are in the configuration file for the starter.
  uint32_t first = 0, last = 0, own = 0;
  EXPECT_EQ(0u, vklIpAddrReadFromFlash(&first, &last, &own));
  // The file holds network order, hence htonl on the host-order value.
  EXPECT_EQ(htonl(0xC0A8012Au), own);
  EXPECT_EQ(-1, SemValue(1)) << "the plotter creates no set of the starter's";
  EXPECT_EQ(-1, SemValue(2));
  // Sets left by a starter that no longer serves them: the unanswered post
  // is taken back.
  ASSERT_GE(semget(1, 1, IPC_CREAT | 0600), 0);
  ASSERT_GE(semget(2, 1, IPC_CREAT | 0600), 0);
  EXPECT_EQ(QMX_SUCCESS, fe_InitNETUserID_Task(&w.ctx));
  // Zero, not -1: the set made above still exists, but its count is back where it began.
  EXPECT_EQ(0, SemValue(1)) << "no post left behind";
}

TEST(NetworkStart, TheStarterAnswersTheHandshake)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  FrontEndWorld w;
  SetAddress(w.db, 192, 168, 3, 7);
  // A wide limit, so that the thread below has time to answer.
  fe_SetHandshakeTicks(1000);
  int one = semget(1, 1, IPC_CREAT | 0600), two = semget(2, 1, IPC_CREAT | 0600);
  ASSERT_GE(one, 0);
  ASSERT_GE(two, 0);
  // Plays the starter: blocks until semaphore 1 is posted, takes that post, then answers on
  // semaphore 2.
  std::thread starter([&] {
    sembuf take = {0, -1, 0}, give = {0, 1, 0};
    semop(one, &take, 1);
    semop(two, &give, 1);
  });
  EXPECT_EQ(QMX_SUCCESS, fe_InitNETUserID_Task(&w.ctx));
  // Joined before the counts are read, so the thread's operations are finished.
  starter.join();
  // The thread took one post, so a count of 1 needs a second one.
  EXPECT_EQ(1, SemValue(1)) << "posted again after the answer";
  EXPECT_EQ(0, SemValue(2));
}

TEST(NetworkStart, DaemonErrorTexts)
{
  EXPECT_STREQ("Operation successful.\n", vklTAErrorText(0));
  EXPECT_STREQ("Duplicated IP address.", vklTAErrorText(45));
  EXPECT_STREQ("Failed to ping\n", vklTAErrorText(49));
  // Numbers without a text give a null pointer, not an empty string.
  for (uint32_t none : {21u, 25u, 34u, 36u, 37u, 50u, 0xFFFFFFFFu}) EXPECT_EQ(nullptr, vklTAErrorText(none)) << none;
  EXPECT_EQ(0xC0A80000u, fe_GetPlotterFirstIPAddress());
  EXPECT_EQ(0xC0A8FFFFu, fe_GetPlotterLastIPAddress());
  // Only zero is refused here; 5 passes although it lies outside the range above.
  EXPECT_EQ(0, fe_CheckValidIPAddress(0));
  EXPECT_EQ(1, fe_CheckValidIPAddress(5));
}
