// Chart objects for the signs from a written chart: batches of 1000 with
// the continue flag, navaid icons from the chart's rules, names with their
// texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/tests/chart_test_util.h"
#include "chartdraw/objinfo/tests/xp_harbour_chart.h"
#include "view3d/chartdata/ut_chartdata.h"

namespace {

using namespace harbourchart;

// Writes a chart with 5000 buoys and one named object, loads it as the base map and calls
// ut_RetrieveData_3d until the continue flag drops, adding up what each batch returns. At 1000
// objects a call, 5001 objects need at least six calls, and the loop gives up after ten. A last
// call far from the chart must return nothing.
TEST(RetrieveData3d, BatchesOfAThousandWithTheContinueFlag)
{
  const Placement at = PlacedAt(1000000, 5000000, 1);
  std::vector<Obj> buoys, names;
  // A grid of 100 columns and 50 rows, so no two buoys share a place: the last, 4999, stands at
  // (199, 149).
  for (int i = 0; i < 5000; ++i)
    buoys.push_back(P("BOYLAT", {L("COLOUR", {3}), E("BOYSHP", 2)}, 100 + i % 100, 100 + i / 100));
  names.push_back(P("annota", {E("OBJNAM", 40)}, 150, 150));
  chartwriter::ContentChart c;
  c.maps.push_back({at.map, {Layer(88, buoys, at), Layer(16, names, at)}});
  c.languages.push_back({"EN", 0, {{{40, "AB"}}}});
  LoadAsBaseMap(chartwriter::BuildContentChart(c));
  ch2_ClearMapDirectory(&KT2MapDirectory);
  int32_t maps = 0;
  ASSERT_EQ(QMX_SUCCESS, ch2_LoadMapDirectory(0, &KT2MapDirectory, &maps));

  const MeterPos square[4] = {{1000000, 5000000}, {1000400, 5000000}, {1000400, 5000400}, {1000000, 5000400}};
  static Object3dRecord records[UT_SEARCH_OBJECTS];
  int32_t more = 0, total = 0, navaids = 0, calls = 0;
  std::string name;
  do {
    // The count is both request and result, so it is set anew each round; 5000 also tests the cap
    // of 1000.
    int32_t count = 5000;
    ut_RetrieveData_3d(square, records, &count, &more);
    ASSERT_LE(count, UT_SEARCH_OBJECTS);
    if (calls == 0) {
      EXPECT_EQ(UT_SEARCH_OBJECTS, count);
      EXPECT_EQ(1, more);
    }
    for (int32_t i = 0; i < count; ++i) {
      if (records[i].cls == UT_CLASS_NAVAID) {
        ++navaids;
        EXPECT_NE(255, records[i].symbolIndex);
      } else {
        name = records[i].name;
      }
    }
    total += count;
  } while (more == 1 && ++calls < 10);
  EXPECT_EQ(0, more);
  EXPECT_EQ(5000, navaids);
  EXPECT_EQ(5001, total);
  EXPECT_EQ("AB", name);

  // Outside every map: nothing, and no search to continue.
  const MeterPos away[4] = {{-9000000, 0}, {-8999000, 0}, {-8999000, 1000}, {-9000000, 1000}};
  int32_t count = 100;
  // Entering with 1 shows that the flag is cleared even when a continuation was asked for.
  more = 1;
  ut_RetrieveData_3d(away, records, &count, &more);
  EXPECT_EQ(0, count);
  EXPECT_EQ(0, more);
  ch2_ClearMapDirectory(&KT2MapDirectory);
}

}  // namespace
