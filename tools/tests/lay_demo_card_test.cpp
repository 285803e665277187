// tools/lay-demo-card, as ./run.sh runs it before each start: the 3D
// demonstration card goes on a tree whose card has none, and a chart of
// the same name that another card put there (the tide recipe's) is never
// written over, whichever came first.
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string BuildDir()
{
  char self[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? fs::path(self).parent_path().string() : std::string(".");
}

std::vector<char> Slurp(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LayDemoCard : public ::testing::Test {
 protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/lay-demo-card-XXXXXX";
    tree = mkdtemp(pattern);
    ASSERT_EQ(0, Run(std::string(PLOTTER_SOURCE_DIR) + "/tools/make-host-tree " + tree));
  }
  void TearDown() override { fs::remove_all(tree); }
  static int Run(const std::string &command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
  int Lay() const { return Run(std::string(PLOTTER_SOURCE_DIR) + "/tools/lay-demo-card " + tree); }
  int TideCard() const { return Run(BuildDir() + "/card-tide-chart " + tree); }
  std::string Chart() const { return tree + "/mnt/CF/OSTRANDI/CHARTS/GENOA.kt2"; }

  std::string tree;
};

}  // namespace

TEST_F(LayDemoCard, TheTideRecipesChartStaysWhicheverCameFirst)
{
  // The recipe's card first, then the start: its chart is left whole.
  ASSERT_EQ(0, TideCard());
  const std::vector<char> tide = Slurp(Chart());
  ASSERT_FALSE(tide.empty());
  ASSERT_EQ(0, Lay());
  EXPECT_EQ(tide, Slurp(Chart())) << "the demonstration card wrote over the tide chart";

  // A tree that had the demonstration card, then the recipe's card: the
  // next start leaves the recipe's chart too.
  TearDown();
  SetUp();
  ASSERT_EQ(0, Lay());
  EXPECT_TRUE(fs::exists(tree + "/mnt/CF/OSTRANDI/CHARTS/GENOA.dds"));
  const std::vector<char> demo = Slurp(Chart());
  ASSERT_EQ(0, Lay());
  EXPECT_EQ(demo, Slurp(Chart())) << "laid again with nothing changed";
  ASSERT_EQ(0, TideCard());
  const std::vector<char> tideAfter = Slurp(Chart());
  EXPECT_NE(demo, tideAfter);
  fs::last_write_time(tree + "/mnt/CF/OSTRANDI/CHARTS/GENOA.dds", fs::file_time_type::min() + std::chrono::hours(1));
  ASSERT_EQ(0, Lay());
  EXPECT_EQ(tideAfter, Slurp(Chart())) << "the demonstration card wrote over the tide chart";
}
