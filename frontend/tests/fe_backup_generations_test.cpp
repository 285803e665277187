// Rotation of the backup generations on the card.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "chart/cfa_card.h"
#include "frontend/fe_backup_generations.h"
#include "kernel/tests/sys_test_tree.h"

namespace {

// fe_RecallBackupRoute is run on a routes folder in a test tree, and the files' contents show
// which generation ended up where. The first generation becomes the second, replacing the old one,
// and then the temporary file becomes the first. The set-up points the card's global control
// record at the folder and adds KEEP.rut, a bystander that the rotation must not touch. Read
// answers "-" for a missing file, which the case table uses in the same sense.
class Generations : public ::testing::Test {
 protected:
  TestTree tree;
  const std::string dir = "/mnt/CF/TALVOR/DATA/ROUTES/";
  FrontEndDB ctx{};

  void SetUp() override
  {
    std::memset(&CF_Control, 0, sizeof CF_Control);
    const char *routes = "/mnt/CF/TALVOR/DATA/ROUTES";
    std::snprintf(CF_Control.dir[CFA_DIR_ROUTES], CFA_DIR_LENGTH, "%s", routes);
    CF_Control.count = CFA_DIR_COUNT;
    tree.write(dir + "KEEP.rut", "other");
  }
  std::string Read(const char *name) const { return tree.exists(dir + name) ? tree.read(dir + name) : "-"; }
};

}  // namespace

TEST_F(Generations, RotationCases)
{
  struct Case {
    const char *name;
    const char *first, *second, *temporary;  // contents before, nullptr: missing
    const char *afterFirst, *afterSecond, *afterTemporary;
  } cases[] = {
      {"full rotation", "gen1", "gen2", "temp", "temp", "gen1", "-"},
      {"no temporary file", "gen1", "gen2", nullptr, "-", "gen1", "-"},
      {"nothing yet", nullptr, "gen2", nullptr, "-", "gen2", "-"},
      {"only the temporary file", nullptr, nullptr, "temp", "temp", "-", "-"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one tree, so the files of the case before must go first.
    for (const char *f : {"RUTBCK01.rut", "RUTBCK02.rut", "RUTBCKTP.rut"}) tree.remove(dir + f);
    if (c.first) tree.write(dir + "RUTBCK01.rut", c.first);
    if (c.second) tree.write(dir + "RUTBCK02.rut", c.second);
    if (c.temporary) tree.write(dir + "RUTBCKTP.rut", c.temporary);
    // Missing files are no error: without a first generation the second stays as it is.
    EXPECT_EQ(fe_RecallBackupRoute(&ctx), QMX_SUCCESS);
    EXPECT_EQ(Read("RUTBCK01.rut"), c.afterFirst);
    EXPECT_EQ(Read("RUTBCK02.rut"), c.afterSecond);
    EXPECT_EQ(Read("RUTBCKTP.rut"), c.afterTemporary);
    EXPECT_EQ(Read("KEEP.rut"), "other");
  }
}

TEST_F(Generations, TemporaryFileFoundWhateverItsCase)
{
  tree.write(dir + "rutbcktp.rut", "temp");
  EXPECT_EQ(fe_RecallBackupRoute(&ctx), QMX_SUCCESS);
  EXPECT_EQ(Read("RUTBCK01.rut"), "temp");
}

TEST_F(Generations, AFailedRenameLeavesTheCardAsItWas)
{
  tree.write(dir + "RUTBCK01.rut", "gen1");
  // A folder that is not empty under the target name makes the rename of the first generation
  // fail.
  tree.write(dir + "RUTBCK02.rut/inside", "a folder in the way");
  tree.write(dir + "RUTBCKTP.rut", "temp");
  testing::internal::CaptureStderr();
  // The failure is reported on stderr only; the status is still success.
  EXPECT_EQ(fe_RecallBackupRoute(&ctx), QMX_SUCCESS);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("In fun fe_RecallBackupRoute: rename error 1"),
            std::string::npos);
  // The rotation stops at the failed step. Moving the temporary file anyway would overwrite
  // "gen1", which has no other copy.
  EXPECT_EQ(Read("RUTBCK01.rut"), "gen1");
  EXPECT_EQ(Read("RUTBCKTP.rut"), "temp");
}
