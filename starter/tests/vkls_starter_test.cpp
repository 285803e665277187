// The starter against a stand-in main program: the handshake on the
// semaphores with keys 1 and 2 (a post made before the starter waits is
// kept), a missing configuration reported with its code while the main
// program is still released, and both semaphores gone at the end.
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/wait.h>
#include <signal.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "starter/vkls_starter.h"

namespace {

bool Op(int id, short op, int seconds)
{
  sembuf b{0, op, 0};
  timespec limit{seconds, 0};
  return semtimedop(id, &b, 1, &limit) == 0;
}

// Runs `run` as the starter in a child whose descriptor `fd` goes to
// `file`, and plays the main program against it: its first post as soon as
// the sets exist (before the starter waits, or just as it does), the wait
// for the ready post, the second post. *status: the child's exit status.
void HandshakeWith(int (*run)(void), int fd, const std::string &file, int *status)
{
  std::fflush(nullptr);
  const pid_t starter = fork();
  if (starter == 0) {
    dup2(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), fd);
    _exit(run());
  }
  int a = -1, b = -1;
  for (int i = 0; i < 500 && (a < 0 || b < 0); ++i) {
    a = semget(1, 1, 0);
    b = semget(2, 1, 0);
    if (a < 0 || b < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_TRUE(Op(a, +1, 1));
  EXPECT_TRUE(Op(b, -1, 10)) << "the main program released";
  ASSERT_TRUE(Op(a, +1, 1));
  int got = 0;
  ASSERT_EQ(starter, waitpid(starter, &got, 0));
  *status = WIFEXITED(got) ? WEXITSTATUS(got) : -1;
}

}  // namespace

TEST(VklStarter, HandshakeWithoutConfigurationReleasesTheMainProgramAndLeavesNoSemaphore)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;  // no configuration file
  int status = -1;
  HandshakeWith(vkls_Run, 1, tree.path("/starter.txt"), &status);
  EXPECT_EQ(0, status);
  EXPECT_EQ("\n Error From NetUserIDInit 11 \n", tree.read("/starter.txt"));
  for (key_t key : {1, 2}) {
    errno = 0;
    EXPECT_EQ(-1, semget(key, 1, 0)) << key;
    EXPECT_EQ(ENOENT, errno) << key;
  }
}

// No plotter comes: the starter gives up after its bound; stopped by a
// signal while it waits, it removes its sets all the same.
TEST(VklStarter, GivingUpOrStoppedLeavesNoSemaphore)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  EXPECT_EQ(1, vkls_RunFor(1));
  for (key_t key : {1, 2}) EXPECT_EQ(-1, semget(key, 1, 0)) << key;

  // Stopped the moment its second set appears, again and again: a stop
  // that comes between making a set and recording it must not leave it.
  for (int round = 0; round < 20; ++round) {
    std::fflush(nullptr);
    const pid_t starter = fork();
    if (starter == 0) _exit(vkls_RunFor(0));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (semget(2, 1, 0) < 0 && std::chrono::steady_clock::now() < limit) sched_yield();
    ASSERT_GE(semget(2, 1, 0), 0) << round;
    kill(starter, SIGTERM);
    int status = 0;
    ASSERT_EQ(starter, waitpid(starter, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << round;
    for (key_t key : {1, 2}) ASSERT_EQ(-1, semget(key, 1, 0)) << key << " round " << round;
  }
}

// The program as the board starts it, without options: it waits without a
// bound, says so, and ends with 0 after the handshake.
TEST(VklStarter, WithoutOptionsTheProgramWaitsWithoutBoundAndReturnsZero)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  int status = -1;
  HandshakeWith(
      [] {
        char prog[] = "vklstarter";
        char *args[] = {prog, nullptr};
        return vkls_Main(1, args);
      },
      2, tree.path("/starter.err"), &status);
  EXPECT_EQ(0, status);
  EXPECT_EQ("vklstarter: waiting for the plotter's network start-up (semaphore key 1)\n", tree.read("/starter.err"));
}

TEST(VklStarter, OptionsAndUsage)
{
  char prog[] = "vklstarter", help[] = "--help", wait[] = "--wait", bad[] = "x";
  char *helpArgs[] = {prog, help};
  char *badArgs[] = {prog, wait, bad};
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, vkls_Main(2, helpArgs));
  const std::string usage = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, usage.find("usage: vklstarter"));
  EXPECT_NE(std::string::npos, usage.find("Without --wait each wait lasts as long as the plotter takes"));
  EXPECT_NE(std::string::npos, usage.find("exits with status 1"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(2, vkls_Main(3, badArgs));
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("usage: vklstarter"));
}
