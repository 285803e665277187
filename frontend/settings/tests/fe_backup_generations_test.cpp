// Rotation of the backup generations on the card.
#include <gtest/gtest.h>

#include <cstdio>
#include <atomic>
#include <cstring>
#include <thread>
#include <string>

#include "chart/card/cfa_card.h"
#include "frontend/settings/fe_backup_generations.h"
#include "frontend/fe_upcalls.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_task.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"

namespace {

// Recalls the backup route on a card directory in the test tree and compares the files by content.
// A recall moves the first generation to the second and the temporary file to the first; without a
// temporary file, the current route is stored as the first through the storeToCard upcall. The
// fixture points the card's route directory into the tree and installs that upcall. Storing the
// current route needs it in flash, so the rotation test runs the backup task in a thread and waits
// for it.
class Generations : public ::testing::Test {
 protected:
  TestTree tree;
  const std::string dir = "/mnt/CF/TALVOR/DATA/ROUTES/";
  FrontEndDB ctx{};
  FeUpcalls upcalls{};
  const FeUpcalls *found = fe_GetUpcalls();

  void SetUp() override
  {
    std::memset(&CF_Control, 0, sizeof CF_Control);
    const char *routes = "/mnt/CF/TALVOR/DATA/ROUTES";
    std::snprintf(CF_Control.dir[CFA_DIR_ROUTES], CFA_DIR_LENGTH, "%s", routes);
    CF_Control.count = CFA_DIR_COUNT;
    tree.write(dir + "KEEP.rut", "other");
    // The current route is stored to the card by the user data.
    upcalls.storeToCard = fe_StoreCurrentToCard;
    fe_SetUpcalls(&upcalls);
  }
  void TearDown() override { fe_SetUpcalls(found); }
  // A missing file reads as "-", which keeps it apart from an empty one.
  std::string Read(const char *name) const { return tree.exists(dir + name) ? tree.read(dir + name) : "-"; }
};

}  // namespace

TEST_F(Generations, RotationCases)
{
  // Without a temporary file the first generation is the current route,
  // stored from flash once the backup task has written it there.
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeBackupObjects();
  std::atomic<bool> stop{false};
  // Plays the backup task until stop is set. The thread refers to stop on this stack, so it has to
  // be joined before the test returns.
  std::thread task([&stop] {
    BackupCyclic cyclic = {0, 0, 0};
    int32_t leave = 0;
    while (!stop) bk_TaskPass(&cyclic, 5, &leave);
  });
  uint8_t stream[256];
  int32_t length = sizeof stream;
  ASSERT_EQ(QMX_SUCCESS, fe_FlashBackup(FE_BKP_ROUTE));
  uint32_t flags = 0;
  // The flash is written by the other thread; reading the route before this event could find it
  // not yet stored.
  ASSERT_EQ(QMX_SUCCESS, Retrieve_Events_WithOption(RTM_MGT, 1, QMX_EVENT_ANY, &flags, 1030));
  // The length goes in as the buffer size and comes back as the number of bytes used.
  ASSERT_EQ(QMX_SUCCESS, bkm_StoreIntoBuffer(1, stream, &length));
  const std::string current(reinterpret_cast<const char *>(stream), static_cast<size_t>(length));
  // In the third case there is no first generation to move, so gen2 stays the second.
  struct Case {
    const char *name;
    const char *first, *second, *temporary;                 // contents before, nullptr: missing
    const char *afterFirst, *afterSecond, *afterTemporary;  // afterFirst nullptr: the current route
  } cases[] = {
      {"full rotation", "gen1", "gen2", "temp", "temp", "gen1", "-"},
      {"no temporary file", "gen1", "gen2", nullptr, nullptr, "gen1", "-"},
      {"nothing yet", nullptr, "gen2", nullptr, nullptr, "gen2", "-"},
      {"only the temporary file", nullptr, nullptr, "temp", "temp", "-", "-"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left, since a nullptr in the table means that the file is
    // missing.
    for (const char *f : {"RUTBCK01.rut", "RUTBCK02.rut", "RUTBCKTP.rut"}) tree.remove(dir + f);
    if (c.first) tree.write(dir + "RUTBCK01.rut", c.first);
    if (c.second) tree.write(dir + "RUTBCK02.rut", c.second);
    if (c.temporary) tree.write(dir + "RUTBCKTP.rut", c.temporary);
    EXPECT_EQ(fe_RecallBackupRoute(&ctx), QMX_SUCCESS);
    EXPECT_EQ(Read("RUTBCK01.rut"), c.afterFirst ? std::string(c.afterFirst) : current);
    EXPECT_EQ(Read("RUTBCK02.rut"), c.afterSecond);
    EXPECT_EQ(Read("RUTBCKTP.rut"), c.afterTemporary);
    EXPECT_EQ(Read("KEEP.rut"), "other");
  }
  stop = true;
  task.join();
}

// The file is written in lower case and read back as RUTBCK01.rut, so the recall has to find it by
// a comparison that ignores case.
TEST_F(Generations, TemporaryFileFoundWhateverItsCase)
{
  tree.write(dir + "rutbcktp.rut", "temp");
  EXPECT_EQ(fe_RecallBackupRoute(&ctx), QMX_SUCCESS);
  EXPECT_EQ(Read("RUTBCK01.rut"), "temp");
}

TEST_F(Generations, AFailedRenameLeavesTheCardAsItWas)
{
  tree.write(dir + "RUTBCK01.rut", "gen1");
  // Writing a file below this name makes it a folder, and a file cannot be renamed onto a folder.
  // The first rename therefore fails.
  tree.write(dir + "RUTBCK02.rut/inside", "a folder in the way");
  tree.write(dir + "RUTBCKTP.rut", "temp");
  testing::internal::CaptureStderr();
  EXPECT_EQ(fe_RecallBackupRoute(&ctx), QMX_SUCCESS);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("In fun fe_RecallBackupRoute: rename error 1"),
            std::string::npos);
  // The temporary file must not move up after the failure, or it would overwrite gen1, which has
  // not been moved away. The call still returns success and reports the error only on stderr.
  EXPECT_EQ(Read("RUTBCK01.rut"), "gen1");
  EXPECT_EQ(Read("RUTBCKTP.rut"), "temp");
}
