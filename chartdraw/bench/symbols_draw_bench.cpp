// A written harbour chart dense with symbols (500 navaid groups, 100 of them
// with sectored lights, and points of every general rule's classes) drawn
// through the layer framework into the 512 x 512 chart area, light sectors
// off and on: milliseconds per picture.
#include <benchmark/benchmark.h>

#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/pl_symbol_chart.h"
#include "chartdraw/objinfo/xp_lang_tables.h"

using namespace symchart;

namespace {

// Measures how long a chart crowded with navaid symbols takes to draw. HarbourLayers builds its
// layers from loop counters alone, so the picture is the same on each run, and
// BM_DrawHarbourSymbols writes them into one chart that both benchmark arguments share. Loading
// and settings come before the timed loop; each timed pass clears the area, makes a fresh view and
// draws it.
std::vector<chartwriter::LayerItem> HarbourLayers()
{
  const int R = 3, G = 4, Y = 6, W = 1, B = 2;
  // Groups with sector lights and groups with plain lights in layers of
  // their own (the layer mask holds one attribute set a class).
  std::vector<Member> sectored, plain;
  for (int i = 0; i < 500; ++i) {
    // The grid has 23 groups a row, 22 pixels apart, which keeps them inside the 512 pixels: x
    // ends at 12 + 22 * 22 = 496, and the last group, 499, lies at x 364, y 474.
    const int32_t x = 12 + 22 * (i % 23), y = 12 + 22 * (i / 23);
    std::vector<Member> g;
    switch (i % 5) {
    case 0:
      g = {M("BOYLAT", {Enum("BOYSHP", 1 + i % 5), Colours({i % 2 ? R : G})}),
           M("TOPMAR", {Enum("TOPSHP", 1), Colours({R})})};
      break;
    case 1:
      g = {M("BOYCAR", {Enum("BOYSHP", 4), Enum("CATCAM", 1), Colours({B, Y})}), M("TOPMAR", {Enum("TOPSHP", 10)})};
      break;
    case 2: g = {M("BCNLAT", {Enum("BCNSHP", 5), Colours({G})})}; break;
    case 3: g = {M("BOYSPP", {Enum("BOYSHP", 6), Colours({Y})}), M("FOGSIG")}; break;
    default: g = {M("BCNSPP", {Enum("BCNSHP", 3), Colours({Y})})}; break;
    }
    // The bearings vary from group to group. For i = 9 s1 is 333: the white sector's end wraps
    // from 393 to 33, and the red sector, from 343 to 3, lies within it.
    const double s1 = (i * 37) % 360;
    if (i % 5 == 4) {
      g.push_back(M("LIGHTS", {Colours({W}), List("LITVIS", {1}), symchart::Real("SECTR1", s1),
                               symchart::Real("SECTR2", std::fmod(s1 + 60, 360))}));
      g.push_back(M("LIGHTS", {Colours({R}), List("LITVIS", {i % 3 ? 1 : 7}), symchart::Real("SECTR1", s1 + 10),
                               symchart::Real("SECTR2", std::fmod(s1 + 30, 360))}));
    } else {
      g.push_back(M("LIGHTS", {Colours({i % 2 ? R : G}), List("LITVIS", {1})}));
    }
    g = symchart::Group(g, x, y);
    // This test must pick the same groups as the one that adds SECTR1 and SECTR2, or one layer
    // would hold LIGHTS with two attribute sets.
    std::vector<Member> &to = i % 5 == 4 ? sectored : plain;
    to.insert(to.end(), g.begin(), g.end());
  }
  std::vector<chartwriter::LayerItem> layers = {symchart::MakeLayer(88, plain), symchart::MakeLayer(88, sectored)};
  const struct {
    uint8_t layer;
    Member member;
  } points[] = {
      {28, M("CTRPNT", {Enum("CATCTR", 1)})},
      {32, M("PYLONS")},
      {48, M("MARCUL")},
      {64, M("LNDMRK", {List("CATLMK", {17}), List("FUNCTN", {30})})},
      {84, M("SBDARE", {List("NATSUR", {4})})},
      {104, M("MORFAC", {Enum("CATMOR", 7), Enum("BOYSHP", 2), Colours({R})})},
      {128, M("CGUSTA")},
      {136, M("SLCONS", {Enum("CATSLC", 12)})},
      {148, M("RDOCAL", {Enum("TRAFIC", 3), symchart::Real("ORIENT", 45)})},
  };
  for (const auto &p : points) {
    std::vector<Member> many;
    for (int k = 0; k < 20; ++k) {
      Member m = p.member;
      // The layer code sets the row of a class: 28 gives y 480 - 42 = 438, 148 gives 258.
      m.x = 20 + 25 * k, m.y = 480 - 6 * p.layer / 4;
      many.push_back(m);
    }
    layers.push_back(symchart::MakeLayer(p.layer, many));
  }
  return layers;
}

void BM_DrawHarbourSymbols(benchmark::State &state)
{
  // Static, because the library may call this function several times while it settles the number
  // of passes; the chart is then written only once.
  static symchart::WrittenChart chart(HarbourLayers());
  static pltest::ChartArea ca;
  xp_SetLanguage(XP_ENGLISH);
  chart.Load();
  ca.Bind(3);
  ca.settings.presentation = 2;
  ca.settings.lightSectors = state.range(0) ? 2 : 1;
  state.SetLabel(state.range(0) ? "sectors on" : "sectors off");
  for (auto _ : state) {
    ca.Clear();
    MapContext map;
    chart.View(&map, 1.0);
    pltest::DrawResult result = ca.Draw(&map);
    if (result.status != QMX_SUCCESS) state.SkipWithError("drawing failed");
    benchmark::DoNotOptimize(result.layers);
  }
}
BENCHMARK(BM_DrawHarbourSymbols)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
