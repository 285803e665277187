// Every kept fuzz input (each target's corpus/ and regressions/) fed once to
// its harness: the inputs that once crashed, hung or leaked stay fixed, and
// the corpus keeps the parsers' paths exercised in every build.
//
// Each target runs in a child process of its own, as the fuzzer runs it: the
// harnesses set up library state once (profiles, callbacks, host trees), and
// one target's set-up must not reach the next one when the whole program runs
// in one process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_registry.h"

namespace {

std::vector<std::filesystem::path> Inputs(const std::string &target, const char *folder)
{
  std::vector<std::filesystem::path> out;
  std::filesystem::path dir = std::filesystem::path(FUZZ_DIR) / target / folder;
  std::error_code ec;
  for (const auto &e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class FuzzReplay : public ::testing::TestWithParam<size_t> {};

void FeedAll(const FuzzTarget &t)
{
  size_t fed = 0;
  for (const char *folder : {"regressions", "corpus"}) {
    for (const auto &path : Inputs(t.name, folder)) {
      std::ifstream in(path, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(path.string());
      EXPECT_EQ(0, t.entry(bytes.data(), bytes.size()));
      ++fed;
    }
  }
  EXPECT_GT(fed, 0u) << t.name << " keeps no input";
}

TEST_P(FuzzReplay, KeptInputsRunClean)
{
  const FuzzTarget &t = kFuzzTargets[GetParam()];
  fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FeedAll(t);
    fflush(nullptr);
    // exit, not _exit: the leak checker of the sanitizer builds runs at exit.
    exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << t.name << " ended by signal " << WTERMSIG(status);
  } else {
    EXPECT_EQ(0, WEXITSTATUS(status)) << t.name << ": a kept input failed (see the lines above)";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::Range<size_t>(0, kFuzzTargetCount),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                           return std::string(kFuzzTargets[info.param].name);
                         });

}  // namespace
