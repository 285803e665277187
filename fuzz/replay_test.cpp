// Every kept fuzz input (each target's corpus/ and regressions/) fed once to
// its harness: the inputs that once crashed, hung or leaked stay fixed, and
// the corpus keeps the parsers' paths exercised in every build.
//
// All targets run in this one process, one after the other: a harness's
// set-up (profiles, callbacks, host trees) must not break the next one, as
// it must not break the next input when the fuzzer runs it.
#include <gtest/gtest.h>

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

TEST_P(FuzzReplay, KeptInputsRunClean)
{
  const FuzzTarget &t = kFuzzTargets[GetParam()];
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

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::Range<size_t>(0, kFuzzTargetCount),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                           return std::string(kFuzzTargets[info.param].name);
                         });

}  // namespace
