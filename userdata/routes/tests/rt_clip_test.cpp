// Cohen-Sutherland clipping of legs in Mercator metres on the view, with
// Shapely's clip_by_rect as an independent check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "userdata/routes/rt_route.h"

namespace {

struct Clipped {
  int32_t result;
  int32_t x1, y1, x2, y2;
};

Clipped ClipInView(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
  Clipped c{};
  c.result = Clip_line(x1, y1, x2, y2, 0, 0, 100000, 50000, &c.x1, &c.y1, &c.x2, &c.y2);
  return c;
}

// Lines of Debian's Python (where python3-shapely installs), empty without it.
std::vector<std::string> Python(const std::string &script)
{
  char path[] = "/tmp/rt-clip-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  FILE *f = fdopen(fd, "w");
  std::fputs(script.c_str(), f);
  std::fclose(f);
  std::vector<std::string> lines;
  const std::string command = std::string("/usr/bin/python3 ") + path + " 2>/dev/null";
  if (FILE *p = popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, p)) lines.emplace_back(line);
    pclose(p);
  }
  std::remove(path);
  return lines;
}

}  // namespace

TEST(LineClipping, CasesOfTheOutCodes)
{
  struct Case {
    int32_t x1, y1, x2, y2;
    Clipped want;
  };
  const Case cases[] = {
      // Both inside: unchanged.
      {10, 10, 90000, 40000, {0, 10, 10, 90000, 40000}},
      // Inside to the east: the second end lands on the east side.
      {50000, 10000, 150000, 30000, {2, 50000, 10000, 100000, 20000}},
      // Across the view from west to east: both ends move.
      {-100000, 0, 200000, 30000, {3, 0, 10000, 100000, 20000}},
      // Entirely west: trivially outside, unchanged.
      {-10, 5, -20, 40000, {-1, -10, 5, -20, 40000}},
      // Axis-parallel with one end outside: stretched over the window.
      {50000, 20000, 300000, 20000, {-1, 0, 20000, 100000, 20000}},
      {50000, 20000, 50000, -9000, {-1, 50000, 0, 50000, 50000}},
  };
  for (const Case &c : cases) {
    const Clipped got = ClipInView(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    EXPECT_EQ(c.want.result, got.result);
    EXPECT_EQ(c.want.x1, got.x1);
    EXPECT_EQ(c.want.y1, got.y1);
    EXPECT_EQ(c.want.x2, got.x2);
    EXPECT_EQ(c.want.y2, got.y2);
  }
  EXPECT_EQ(0, wx1);
  EXPECT_EQ(50000, wy2);
  EXPECT_EQ((1 << Left) | (1 << Top), getCode(-1, 50001));
}

// Random legs with one end far away (a detailed chart and a distant
// waypoint) against Shapely: the cut ends agree within a metre.
TEST(LineClipping, AgreesWithShapely)
{
  std::mt19937 rng(38);
  std::uniform_int_distribution<int32_t> inside(1000, 99000), far(-20000000, 20000000);
  std::ostringstream script;
  script << "from shapely.geometry import LineString\nfrom shapely.ops import clip_by_rect\n";
  struct Leg {
    int32_t x1, y1, x2, y2;
  };
  std::vector<Leg> legs;
  for (int i = 0; i < 300; ++i) {
    Leg l = {inside(rng), inside(rng) / 2, far(rng), far(rng)};
    if (i % 3 == 0) l.x1 = far(rng);  // some cross the view from outside
    if (l.x1 == l.x2 || l.y1 == l.y2) continue;
    legs.push_back(l);
    script << "g = clip_by_rect(LineString([(" << l.x1 << "," << l.y1 << "),(" << l.x2 << "," << l.y2
           << ")]), 0, 0, 100000, 50000)\n"
           << "print('-' if g.is_empty else ' '.join('%.3f %.3f' % c for c in g.coords))\n";
  }
  const std::vector<std::string> lines = Python(script.str());
  if (lines.size() != legs.size()) GTEST_SKIP() << "python3-shapely is not installed";
  int compared = 0;
  for (size_t i = 0; i < legs.size(); ++i) {
    const Leg &l = legs[i];
    const Clipped got = ClipInView(l.x1, l.y1, l.x2, l.y2);
    SCOPED_TRACE(::testing::Message() << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2);
    if (lines[i][0] == '-') {
      EXPECT_TRUE(got.result == -1 || getCode(got.x1, got.y1) != 0 || getCode(got.x2, got.y2) != 0);
      continue;
    }
    double ax, ay, bx, by;
    ASSERT_EQ(4, std::sscanf(lines[i].c_str(), "%lf %lf %lf %lf", &ax, &ay, &bx, &by));
    ASSERT_GE(got.result, 0);
    // Shapely keeps the direction of the leg.
    EXPECT_NEAR(ax, got.x1, 1.0);
    EXPECT_NEAR(ay, got.y1, 1.0);
    EXPECT_NEAR(bx, got.x2, 1.0);
    EXPECT_NEAR(by, got.y2, 1.0);
    ++compared;
  }
  EXPECT_GT(compared, 100);
}
