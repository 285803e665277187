// The daemon's log library: its codes, the levels written, the line form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "network/vkld/tests/vkl_test_tree.h"
#include "network/vkld/vkl_log.h"

namespace {

TEST(Log, LevelsCodesAndLineForm)
{
  ScratchTree tree;
  const std::string path = tree + "/var/log/vkld.log";
  EXPECT_EQ(VKL_ERROR_LOGLIB_NOT_INIT, vklLogError(2, "%s:%d: early.\n", "f", 1));
  EXPECT_EQ(VKL_ERROR_LOGLIB_NOT_INIT, vklLogLibTerminate());
  FILE *f = std::fopen(path.c_str(), "a+");
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogLibInit(f, 4));
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogLibInit(f, 0));
  ASSERT_EQ(VKL_ERROR_LOGLIB_NO_ERROR, vklLogLibInit(f, VKL_LOG_LEVEL_LEVEL2));
  EXPECT_EQ(VKL_ERROR_LOGLIB_ALREADY_INIT, vklLogLibInit(f, VKL_LOG_LEVEL_LEVEL2));
  EXPECT_EQ(0, vklLogError(1, "%s:%d: SysCall Errno %d.\n", "vklThing", 12, 4));
  EXPECT_EQ(0, vklLogError(2, "%s:%d: Bind falied.\n", "vklOther", 34));
  EXPECT_EQ(VKL_ERROR_LOGLIB_LOG_DISABLED, vklLogError(3, "%s:%d: trace.\n", "vklTrace", 56));
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogError(4, "x\n"));
  EXPECT_EQ(VKL_ERROR_LOGLIB_INVALID_LEVEL, vklLogError(0, "x\n"));
  EXPECT_EQ(VKL_ERROR_LOGLIB_NO_ERROR, vklLogLibTerminate());
  std::fclose(f);
  EXPECT_EQ(
      "Initialized VKL Log Library\n"
      "LEVEL1: vklThing:12: SysCall Errno 4.\n"
      "LEVEL2: vklOther:34: Bind falied.\n",
      Slurp(path));
}

}  // namespace
