// Light sectors drawn around their navaid group by the point layer: arcs,
// the outer radius of overlapped sectors, limit lines, all-round circles,
// the obscured pen, sectors on, off and automatic; the object information
// gets a group's symbols without drawing or touching the drawing task's
// store; outside callers wait for the presentation lock.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "chartdraw/presentation/pl_lights.h"
#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/pl_symbol_chart.h"
#include "chartdraw/presentation/tests/s57_values.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "frontend/task/fe_locks.h"

using symchart::Class;
using symchart::Colours;
using symchart::Member;
using symchart::S57;

namespace {

constexpr uint16_t kGrey = 0x8412, kRed = 0xF800, kGreen = 0x07E0, kYellow = 0xFFE0;

Member Light(std::vector<int> colours, double s1, double s2, std::vector<int> litvis = {1})
{
  return {
      Class("LIGHTS"),
      {Colours(colours), symchart::List("LITVIS", litvis), symchart::Real("SECTR1", s1), symchart::Real("SECTR2", s2)}};
}

// Groups at four places: a red sector on a buoy, two overlapping sectors,
// an all-round light (equal limits), an obscured sector; and a light
// without sector attributes in a layer of its own.
struct SectorChart {
  int red = S57("COLOUR", "red"), green = S57("COLOUR", "green"), yellow = S57("COLOUR", "yellow");
  int obscured = S57("LITVIS", "obscured");
  symchart::WrittenChart chart{{
      symchart::MakeLayer(88,
                          [&] {
                            std::vector<Member> all;
                            auto add = [&](std::vector<Member> g, int32_t x, int32_t y) {
                              g = symchart::Group(g, x, y);
                              all.insert(all.end(), g.begin(), g.end());
                            };
                            add({{Class("BOYLAT"), {Colours({red})}}, Light({red}, 0, 90)}, 150, 380);
                            add({Light({red}, 0, 180), Light({green}, 90, 120)}, 380, 380);
                            add({Light({yellow}, 45, 45)}, 150, 150);
                            add({Light({green}, 200, 250, {obscured})}, 380, 150);
                            return all;
                          }()),
      symchart::MakeLayer(88, {{Class("LIGHTS"), {Colours({red})}, 260, 260}}),
  }};
};

// Angle (degrees, y upward) of the direction away from the light for a
// bearing towards it.
double Away(double bearing) { return (90.0 - (bearing + 180.0)) * M_PI / 180.0; }

// A pixel of `colour` within 2 pixels of the point at `radius` along `angle`.
bool Near(const pltest::ChartArea &a, int32_t x, int32_t y, double angle, double radius, uint16_t colour)
{
  const int32_t px = x + static_cast<int32_t>(std::lround(radius * std::cos(angle)));
  const int32_t py = y + static_cast<int32_t>(std::lround(radius * std::sin(angle)));
  for (int32_t dy = -2; dy <= 2; ++dy)
    for (int32_t dx = -2; dx <= 2; ++dx)
      if (a.At(px + dx, py + dy) == colour) return true;
  return false;
}

// Pixels of `colour` along a ray from `from` to `to` pixels out.
int Along(const pltest::ChartArea &a, int32_t x, int32_t y, double angle, int from, int to, uint16_t colour)
{
  int n = 0;
  for (int r = from; r <= to; ++r) n += Near(a, x, y, angle, r, colour) ? 1 : 0;
  return n;
}

// Pixels of exactly `colour` on the ray (for lines along the axes).
int OnRay(const pltest::ChartArea &a, int32_t x, int32_t y, double angle, int from, int to, uint16_t colour)
{
  int n = 0;
  for (int r = from; r <= to; ++r) {
    const int32_t px = x + static_cast<int32_t>(std::lround(r * std::cos(angle)));
    const int32_t py = y + static_cast<int32_t>(std::lround(r * std::sin(angle)));
    n += a.At(px, py) == colour ? 1 : 0;
  }
  return n;
}

class PlSectors : public ::testing::Test {
 protected:
  void SetUp() override { xp_SetLanguage(XP_ENGLISH); }

  void Draw(int32_t displayMode, int32_t sectors, int32_t large = PL_LARGE_SYMBOLS_OFF)
  {
    s.chart.Load();
    area.Bind(displayMode, large);
    area.settings.presentation = 2;
    area.settings.lightSectors = sectors;
    MapContext map;
    s.chart.View(&map, 1.0);
    ASSERT_EQ(QMX_SUCCESS, area.DrawAllLayers(&map, &s.chart.rc));
  }

  SectorChart s;
  pltest::ChartArea area;
};

TEST_F(PlSectors, ArcsLimitLinesCirclesAndTheObscuredPen)
{
  Draw(1, 2);
  // A red arc of radius 60 between the bearings 0 and 90 (away from the
  // light: south to west), none outside it; grey dashed limit lines from 5
  // to 145 pixels out.
  EXPECT_TRUE(Near(area, 150, 380, Away(45), 60, kRed));
  EXPECT_FALSE(Near(area, 150, 380, Away(200), 60, kRed));
  for (double b : {0.0, 90.0}) {
    const int grey = OnRay(area, 150, 380, Away(b), 8, 144, kGrey);
    EXPECT_GT(grey, 40) << b;
    EXPECT_LT(grey, 130) << "dashed " << b;
    EXPECT_EQ(0, Along(area, 150, 380, Away(b), 150, 170, kGrey)) << "140 long " << b;
  }
  // Overlap: the smaller green sector lies outside the larger red one.
  EXPECT_TRUE(Near(area, 380, 380, Away(150), 60, kRed));
  EXPECT_TRUE(Near(area, 380, 380, Away(105), 90, kGreen));
  EXPECT_FALSE(Near(area, 380, 380, Away(105), 60, kGreen));
  // All-round: a yellow circle of radius 30.
  for (double b : {0.0, 90.0, 180.0, 270.0}) EXPECT_TRUE(Near(area, 150, 150, Away(b), 30, kYellow)) << b;
  // Obscured: grey, dotted, one pixel.
  EXPECT_TRUE(Near(area, 380, 150, Away(225), 60, kGrey));
  EXPECT_FALSE(Near(area, 380, 150, Away(225), 60, kGreen));
  // No sector attributes: no circle, no arc.
  for (double r : {30.0, 60.0})
    for (double b : {0.0, 90.0}) EXPECT_FALSE(Near(area, 260, 260, Away(b), r, kRed)) << r << " " << b;
}

TEST_F(PlSectors, OnOffAndAutomatic)
{
  const struct {
    int32_t displayMode, setting;
    bool drawn;
  } cases[] = {{1, 1, false}, {1, 2, true}, {1, 3, false}, {2, 3, true}, {2, 1, false}};
  for (const auto &c : cases) {
    Draw(c.displayMode, c.setting);
    EXPECT_EQ(c.drawn, Near(area, 150, 380, Away(45), 60, kRed)) << c.displayMode << " " << c.setting;
    EXPECT_EQ(c.drawn, Near(area, 150, 150, Away(0), 30, kYellow)) << c.displayMode << " " << c.setting;
  }
}

TEST_F(PlSectors, LimitLinesScaleWithTheChartInLargeSymbolMode)
{
  Draw(1, 2, PL_LARGE_SYMBOLS_ON);
  // Positions doubled; the arc keeps its radius, the limit lines reach 290.
  EXPECT_TRUE(Near(area, 300, 760, Away(45), 60, kRed));
  EXPECT_GT(Along(area, 300, 760, Away(90), 200, 288, kGrey), 20);
  EXPECT_EQ(0, Along(area, 300, 760, Away(90), 296, 320, kGrey));
}

TEST_F(PlSectors, ObjectInformationDrawsNothingAndLeavesTheDrawingStoreAlone)
{
  Draw(1, 2);
  s.chart.Load();
  MapContext map;
  s.chart.View(&map, 1.0);
  LayerInfo layer;
  ASSERT_EQ(QMX_SUCCESS, ch2_GetLayer(&map, &layer, 1));
  FeatureInfo f;
  static PointSymbol sym;
  // The drawing task is inside a group: its first member is stored.
  ASSERT_EQ(QMX_SUCCESS, ch2_GetFeature(&map, &layer, &f, CH2_FILTER_VIEW));
  pl_ClearGroupStores(PL_GROUP_DRAWING);
  ASSERT_EQ(QMX_SUCCESS, pl_ProcessPointLayer(&map, &s.chart.rc, &f, 88, 0, &sym));
  ASSERT_EQ(0, wkNGD.last);
  const std::vector<uint32_t> before = area.pixels;
  // The object information walks whole groups.
  std::vector<std::pair<int, int>> got;
  MapContext walk;
  s.chart.View(&walk, 1.0);
  ASSERT_EQ(QMX_SUCCESS, ch2_GetLayer(&walk, &layer, 1));
  while (ch2_GetFeature(&walk, &layer, &f, CH2_FILTER_VIEW) == QMX_SUCCESS) {
    ASSERT_EQ(QMX_SUCCESS, pl_ProcessPointLayer(&walk, &s.chart.rc, &f, 88, 1, &sym));
    got.push_back({sym.iconSet, sym.iconIndex});
  }
  EXPECT_TRUE(before == area.pixels) << "no sector drawn";
  EXPECT_EQ(0, wkNGD.last);
  EXPECT_EQ(Class("BOYLAT"), wkNGD.objectClass[0]);
  EXPECT_EQ(-1, wkLGD.last);
  // Buoy, its sector light (sector symbol on a carrier), and the others.
  ASSERT_EQ(6u, got.size());
  EXPECT_EQ((std::pair<int, int>{53, 61}), got[0]);
  EXPECT_EQ((std::pair<int, int>{55, 53}), got[1]);
  EXPECT_EQ((std::pair<int, int>{65, 0}), got[2]);
}

TEST(PlPointData, OutsideCallersWaitForThePresentationLock)
{
  symchart::WrittenChart chart({symchart::MakeLayer(88, {{Class("FOGSIG"), {}, 100, 100}})});
  MapContext map;
  chart.View(&map, 1.0);
  LayerInfo layer;
  FeatureInfo f;
  ASSERT_EQ(QMX_SUCCESS, ch2_GetLayer(&map, &layer, 1));
  ASSERT_EQ(QMX_SUCCESS, ch2_GetFeature(&map, &layer, &f, CH2_FILTER_VIEW));
  ASSERT_EQ(0, pthread_mutex_lock(&pltkFEDrchMutex));
  Presentation = 2;
  std::atomic<bool> done{false};
  static PointSymbol sym;
  std::thread viewer([&] {
    EXPECT_EQ(QMX_SUCCESS, pl_GetPointData(&map, &chart.rc, &f, 88, 1, 0, &sym, 1, 1, 1));
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(done.load()) << "the lookup waits while the drawing task holds the lock";
  EXPECT_EQ(2, Presentation) << "and leaves the presentation state alone meanwhile";
  pthread_mutex_unlock(&pltkFEDrchMutex);
  viewer.join();
  EXPECT_TRUE(done.load());
  EXPECT_EQ(156, sym.iconIndex);
  EXPECT_EQ(0, pthread_mutex_trylock(&pltkFEDrchMutex)) << "released";
  pthread_mutex_unlock(&pltkFEDrchMutex);
}

}  // namespace
