// Runs a test in network and IPC namespaces of its own (as
// RUN_IN_OWN_IPC_NAMESPACE does for IPC alone), with "lo" up and a veth
// "eth0" (its peer "eth0p" beside it) holding the given addresses, so that peers at several addresses
// can be played in this one process. Without root, a user namespace is
// made first; where the host refuses it, the test is skipped.
//
//   TEST(FileSync, Something)
//   {
//     RUN_IN_OWN_NETWORK({"192.168.1.10/24", "192.168.1.11/24"});
//     ...
//   }
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// True in the outer run (the caller returns); false inside, with the
// network set up.
inline bool vkl_RunInOwnNetwork(const std::vector<std::string> &addresses, bool *skip)
{
  *skip = false;
  if (std::getenv("PLOTTER_TEST_OWN_NET") != nullptr) {
    std::string cmd =
        "ip link set lo up && ip link add eth0 type veth peer name eth0p && ip link set eth0 up && ip link set eth0p "
        "up";
    for (const std::string &a : addresses) cmd += " && ip addr add " + a + " dev eth0";
    if (std::system((cmd + " 2>/dev/null").c_str()) != 0) ADD_FAILURE() << "could not set up eth0: " << cmd;
    return false;
  }
  const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Without root, a user namespace of its own in which this user is root.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != 0) {
      if (unshare(CLONE_NEWUSER) != 0) _exit(77);
      auto put = [](const char *file, const std::string &text) {
        FILE *f = std::fopen(file, "w");
        if (f == nullptr) return;
        std::fputs(text.c_str(), f);
        std::fclose(f);
      };
      put("/proc/self/setgroups", "deny");
      put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (unshare(CLONE_NEWNET | CLONE_NEWIPC) != 0) _exit(77);
    setenv("PLOTTER_TEST_OWN_NET", "1", 1);
    // The one test runs whole in the child, whatever share of the tests
    // the parent runs.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), (char *)nullptr);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "could not run the test in its own network";
    return true;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
    *skip = true;
    return true;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in its own network failed (output above)";
  return true;
}

#define RUN_IN_OWN_NETWORK(...)                                                       \
  do {                                                                                \
    bool vkl_skip_ = false;                                                           \
    if (vkl_RunInOwnNetwork(std::vector<std::string> __VA_ARGS__, &vkl_skip_)) {      \
      if (vkl_skip_) GTEST_SKIP() << "this host refuses a private network namespace"; \
      return;                                                                         \
    }                                                                                 \
  } while (0)
