// Runs a test that uses the fixed System V IPC keys in an IPC namespace of
// its own, so parallel tests and a running plotter never share its queues.
//
//   TEST(Queue, Something)
//   {
//     RUN_IN_OWN_IPC_NAMESPACE();
//     ... the test body, run only inside the namespace ...
//   }
//
// The first call forks, moves the child into a new IPC namespace (and a new
// user namespace when not root) and runs this one test again in it through
// the test program itself; the outer run only checks that it passed.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline const char *ipc_NamespaceMark() { return "PLOTTER_TEST_OWN_IPC"; }

// True in the outer run, after the test has run in its own namespace: the
// caller returns then. False inside the namespace: the body runs.
inline bool ipc_RunInOwnNamespace()
{
  if (std::getenv(ipc_NamespaceMark())) return false;

  const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int flags = CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER);
    if (unshare(flags) != 0) _exit(77);
    setenv(ipc_NamespaceMark(), "1", 1);
    // The one test runs whole in the child, whatever share of the tests
    // the parent runs.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), (char *)nullptr);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "could not run the test in its own IPC namespace";
    return true;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
    ADD_FAILURE() << "this host refuses a private IPC namespace (unshare)";
    return true;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the run in its own IPC namespace failed (see its output above)";
  return true;
}

#define RUN_IN_OWN_IPC_NAMESPACE()       \
  do {                                   \
    if (ipc_RunInOwnNamespace()) return; \
  } while (0)

// Ends the namespace run at once with its verdict. For tests that leave
// tasks running which the process cannot take down in an orderly way.
inline void ipc_EndRun()
{
  bool failed = ::testing::Test::HasFailure();
  std::fflush(nullptr);
  _exit(failed ? 1 : 0);
}
