// The symbol rules of buoys, beacons, topmarks and the other navaids, of
// lights, and of the general point layers, checked through pl_GetPointData
// on written charts whose attribute values are taken by meaning from
// gdal-data's S-57 tables; and no rule answers an icon outside its set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chartdraw/presentation/pl_icons.h"
#include "chartdraw/presentation/pl_lights.h"
#include "chartdraw/presentation/pl_navaids.h"
#include "chartdraw/presentation/pl_point_rules.h"
#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/presentation/tests/pl_symbol_chart.h"
#include "chartdraw/presentation/tests/s57_values.h"
#include "chartdraw/objinfo/xp_lang_tables.h"

using symchart::Class;
using symchart::Colours;
using symchart::Enum;
using symchart::M;
using symchart::Member;
using symchart::S57;

namespace {

// An answer as the rules give it: a set slot and an index into that set. An index of 255 means no
// icon, and the set may still be filled in, as in {60, 255}. The defaulted comparison needs both
// numbers to match, so the right index in the wrong set fails.
struct Icon {
  int set, index;
  bool operator==(const Icon &) const = default;
};
// gtest finds this operator when it prints a failed comparison, so the message shows the pair
// instead of raw bytes.
std::ostream &operator<<(std::ostream &o, const Icon &i) { return o << "(" << i.set << "," << i.index << ")"; }

// The tests fill this by position, as in {2, 1, 4.0}, and leave the rest at the defaults, so the
// order of the fields must stay as it is. Range 1.0 serves as the near view and 4.0 as the far
// one.
struct Look {
  int32_t presentation = 2, sizeMode = 1;
  double range = 1.0;
  // The display mode comes first here, but pl_GetPointData takes the light sectors before it;
  // Symbols swaps them in its call.
  int32_t displayMode = 1, lightSectors = 1;
};

// Every layer's symbols through pl_GetPointData, member by member.
std::vector<std::vector<Icon>> Symbols(const symchart::WrittenChart &chart, const Look &look,
                                       std::vector<std::string> *labels = nullptr)
{
  MapContext map;
  chart.View(&map, look.range);
  std::vector<std::vector<Icon>> out;
  LayerInfo layer;
  FeatureInfo f;
  static PointSymbol sym;
  // The last argument 1 starts at the first layer and 0 moves on to the next. A status other than
  // success ends the walk.
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
    // The entry is added before the features are read, so a layer without features still takes its
    // place and the outer index keeps matching the order of the layers.
    out.emplace_back();
    while (ch2_GetFeature(&map, &layer, &f, CH2_FILTER_VIEW) == QMX_SUCCESS) {
      // EXPECT is used since gtest's ASSERT macros return without a value and so cannot stand in a
      // function that returns one. The same sym is filled again for the next member, so its values
      // are copied out straight after the call.
      EXPECT_EQ(QMX_SUCCESS, pl_GetPointData(&map, &chart.rc, &f, layer.code, look.sizeMode, 0, &sym, look.presentation,
                                             look.lightSectors, look.displayMode));
      out.back().push_back({sym.iconSet, sym.iconIndex});
      // The labels go into one flat list across the layers. They line up with the layer index only
      // if the chart has one member in each layer.
      if (labels) labels->push_back(sym.label);
    }
  }
  return out;
}

// The S-57 values the tests write, by meaning.
struct Values {
  int white = S57("COLOUR", "white"), black = S57("COLOUR", "black"), red = S57("COLOUR", "red"),
      green = S57("COLOUR", "green"), yellow = S57("COLOUR", "yellow"), grey = S57("COLOUR", "grey"),
      orange = S57("COLOUR", "orange"), blue = S57("COLOUR", "blue");
  int conical = S57("BOYSHP", "conical (nun, ogival)"), can = S57("BOYSHP", "can (cylindrical)"),
      spherical = S57("BOYSHP", "spherical"), pillar = S57("BOYSHP", "pillar"), spar = S57("BOYSHP", "spar (spindle)"),
      barrel = S57("BOYSHP", "barrel (tun)"), superBuoy = S57("BOYSHP", "super-buoy"), ice = S57("BOYSHP", "ice buoy");
  int north = S57("CATCAM", "north cardinal mark"), east = S57("CATCAM", "east cardinal mark");
  int stake = S57("BCNSHP", "stake, pole, perch, post"), tower = S57("BCNSHP", "beacon tower"),
      pile = S57("BCNSHP", "pile beacon"), cairn = S57("BCNSHP", "cairn");
  int ialaB = S57("MARSYS", "IALA B");
  int coneUp = S57("TOPSHP", "cone, point up"), twoSpheres = S57("TOPSHP", "2 sphere");
  int flood = S57("CATLIT", "flood light"), strip = S57("CATLIT", "strip light");
  int obscured = S57("LITVIS", "obscured");
};

chartwriter::AttrValue Shape(int v) { return Enum("BOYSHP", v); }

// gtest builds a new fixture for each test, so the attribute values in v are looked up afresh and
// one test cannot change them for the next.
class PlRules : public ::testing::Test {
 protected:
  // Runs before each test, so the language does not depend on what ran earlier in the same
  // process.
  void SetUp() override { xp_SetLanguage(XP_ENGLISH); }
  Values v;
};

// ---- Buoys and beacons ---------------------------------------------------------------------

TEST_F(PlRules, NavaidsOfTheInternationalPresentation)
{
  // One row is one member with its answers in three views. The index has to be listed for near and
  // far separately because it does not shift by a fixed amount: from set 53 to set 60, icon 61
  // becomes 57, 152 becomes 137 and 7 stays 7.
  const struct {
    Member member;
    // A buoy goes from set 53 to the small set 60 when far, and is back in 53 when far with large
    // symbols. FOGSIG does not shrink with the range: it stays in 53 when far and takes 52 with
    // large symbols.
    Icon nearNormal, farNormal, farLarge;
  } cases[] = {
      // A red conical lateral buoy by the three set schemes.
      {M("BOYLAT", {Shape(v.conical), Colours({v.red})}), {53, 61}, {60, 57}, {53, 61}},
      {M("BOYLAT", {Shape(v.can), Colours({v.green})}), {53, 39}, {60, 35}, {53, 39}},
      {M("BOYLAT", {Shape(v.pillar), Colours({v.red, v.green, v.red})}), {53, 84}, {60, 80}, {53, 84}},
      {M("BOYLAT", {Shape(v.spar), Colours({v.red, v.green})}), {53, 126}, {60, 122}, {53, 126}},
      {M("BOYLAT", {Shape(v.barrel)}), {53, 24}, {60, 20}, {53, 24}},
      {M("BOYLAT", {Shape(v.barrel), Colours({v.green})}), {53, 62}, {60, 58}, {53, 62}},
      {M("BOYLAT", {Colours({v.yellow})}), {53, 60}, {60, 56}, {53, 60}},
      // Cardinal buoys: the CATCAM test by shape.
      {M("BOYCAR", {Shape(v.spar), Enum("CATCAM", v.north), Colours({v.black, v.yellow})}),
       {53, 120},
       {60, 116},
       {53, 120}},
      {M("BOYCAR", {Shape(v.spar), Enum("CATCAM", v.east), Colours({v.black, v.yellow})}),
       {53, 86},
       {60, 82},
       {53, 86}},
      {M("BOYCAR", {Shape(v.conical), Enum("CATCAM", v.north), Colours({v.black, v.yellow, v.white})}),
       {53, 77},
       {60, 73},
       {53, 77}},
      {M("BOYCAR", {Shape(v.pillar), Enum("CATCAM", v.east), Colours({v.black, v.yellow, v.black, v.white})}),
       {53, 88},
       {60, 84},
       {53, 88}},
      {M("BOYCAR", {Shape(v.can)}), {53, 37}, {60, 33}, {53, 37}},
      {M("BOYCAR", {Shape(v.superBuoy)}), {53, 128}, {60, 124}, {53, 128}},
      {M("BOYISD", {Shape(v.spherical), Colours({v.black, v.red, v.black})}), {53, 107}, {60, 103}, {53, 107}},
      {M("BOYISD", {Shape(v.barrel), Colours({v.black, v.red, v.black})}), {53, 90}, {60, 86}, {53, 90}},
      {M("BOYSAW", {Shape(v.pillar), Colours({v.red, v.white})}), {53, 91}, {60, 87}, {53, 91}},
      {M("BOYSAW", {Shape(v.ice)}), {53, 111}, {60, 107}, {53, 111}},
      {M("BOYSPP", {Shape(v.barrel), Colours({v.yellow})}), {53, 27}, {60, 23}, {53, 27}},
      {M("BOYSPP", {Shape(v.superBuoy), Colours({v.orange})}), {53, 133}, {60, 129}, {53, 133}},
      {M("BOYSPP", {Shape(v.can), Colours({v.white})}), {53, 111}, {60, 107}, {53, 111}},
      {M("BOYSPP", {Colours({v.grey})}), {53, 117}, {60, 113}, {53, 117}},
      {M("BOYINB", {Shape(v.can), Colours({v.green})}), {53, 55}, {60, 51}, {53, 55}},
      {M("BOYINB", {Shape(v.conical), Colours({v.black})}), {53, 138}, {60, 134}, {53, 138}},
      {M("BOYINB", {Shape(v.spherical), Colours({v.red})}), {53, 135}, {60, 131}, {53, 135}},
      {M("BOYINB", {Shape(v.spherical)}), {53, 94}, {60, 90}, {53, 94}},
      // Beacons: colour patterns and shapes.
      {M("BCNLAT", {Colours({v.red, v.green, v.red})}), {53, 7}, {60, 7}, {53, 7}},
      {M("BCNCAR", {Colours({v.yellow, v.black, v.yellow})}), {53, 12}, {60, 12}, {53, 12}},
      {M("BCNCAR", {Enum("BCNSHP", v.pile), Enum("CATCAM", v.north), Colours({v.black, v.yellow, v.white})}),
       {53, 9},
       {60, 9},
       {53, 9}},
      {M("BCNCAR", {Enum("BCNSHP", v.tower)}), {53, 23}, {60, 19}, {53, 23}},
      {M("BCNLAT", {Enum("BCNSHP", v.stake)}), {53, 18}, {60, 18}, {53, 18}},
      {M("BCNSPP", {Enum("BCNSHP", v.cairn)}), {53, 152}, {60, 137}, {53, 152}},
      {M("BCNISD", {Enum("BCNSHP", v.tower)}), {53, 13}, {60, 13}, {53, 13}},
      {M("BCNSAW", {Enum("BCNSHP", v.stake)}), {53, 18}, {60, 18}, {53, 18}},
      // Topmarks, daymarks and the others.
      {M("TOPMAR", {Enum("TOPSHP", v.coneUp), Colours({v.red})}), {53, 176}, {60, 153}, {53, 176}},
      {M("TOPMAR", {Enum("TOPSHP", v.twoSpheres)}), {53, 170}, {60, 147}, {53, 170}},
      {M("TOPMAR", {Enum("TOPSHP", 20)}), {53, 255}, {60, 255}, {53, 255}},
      {M("DAYMAR", {Enum("TOPSHP", 25)}), {53, 155}, {53, 155}, {52, 155}},
      {M("LITFLT"), {53, 157}, {60, 138}, {53, 157}},
      {M("RADSTA", {Enum("CATRAS", 2)}), {53, 160}, {53, 160}, {52, 160}},
      {M("RADSTA"), {55, 10}, {55, 10}, {50, 10}},
      {M("FOGSIG"), {53, 156}, {53, 156}, {52, 156}},
      {M("gennav"), {55, 17}, {55, 17}, {50, 17}},
  };
  std::vector<chartwriter::LayerItem> layers;
  // A layer to itself keeps a case out of its neighbours' groups and makes got[i][0] the answer
  // for case i.
  for (const auto &c : cases) layers.push_back(symchart::MakeLayer(88, {c.member}));
  symchart::WrittenChart chart(layers);
  const struct {
    Look look;
    // Chooses the column that belongs to the look. The lambdas capture nothing, so they convert to
    // this plain function pointer.
    Icon (*pick)(const decltype(cases[0]) &);
  } looks[] = {{{2, 1, 1.0}, [](const decltype(cases[0]) &c) { return c.nearNormal; }},
               {{2, 1, 4.0}, [](const decltype(cases[0]) &c) { return c.farNormal; }},
               {{2, 2, 4.0}, [](const decltype(cases[0]) &c) { return c.farLarge; }}};
  for (const auto &l : looks) {
    const auto got = Symbols(chart, l.look);
    // Stops on a short walk, since the loop below uses one index for both cases and got.
    ASSERT_EQ(std::size(cases), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
      Icon want = l.pick(cases[i]);
      if (l.look.sizeMode == 2 && l.look.range <= 2.0 && want.set == 53) want.set = 52;
      EXPECT_EQ(want, got[i][0]) << "case " << i << " range " << l.look.range << " size " << l.look.sizeMode;
    }
  }
  // Near in large-symbol mode: the large navaid set.
  EXPECT_EQ((Icon{52, 61}), Symbols(chart, {2, 2, 1.0})[0][0]);
}

// Reads the same chart twice under presentation 1, near and far. Some answers stay in set 53 at
// range 4.0, such as icon 21 for the red IALA B beacon, while the green beacon without MARSYS
// moves from {53, 2} to {60, 2}.
TEST_F(PlRules, NavaidsOfTheUsPresentation)
{
  const struct {
    Member member;
    // Index 255 with a set filled in is a real expectation: the yellow lateral beacon gets no
    // icon, yet its set still changes from 53 to 60 with the range.
    Icon nearIcon, farIcon;
  } cases[] = {
      {M("BCNLAT", {Enum("MARSYS", v.ialaB), Colours({v.red})}), {53, 21}, {53, 21}},
      {M("BCNLAT", {Enum("MARSYS", v.ialaB), Colours({v.green, v.red})}), {53, 20}, {53, 20}},
      {M("BCNLAT", {Colours({v.yellow})}), {53, 255}, {60, 255}},
      {M("BCNLAT", {Colours({v.green})}), {53, 2}, {60, 2}},
      {M("BCNLAT"), {53, 4}, {60, 4}},
      {M("BCNSAW", {Colours({v.white, v.red})}), {53, 14}, {60, 14}},
      {M("BCNSPP", {Colours({v.orange})}), {53, 5}, {60, 5}},
      {M("BOYCAR"), {53, 81}, {60, 77}},
      {M("BOYLAT", {Colours({v.red, v.green})}), {53, 149}, {53, 149}},
      {M("BOYLAT", {Colours({v.green, v.red, v.green})}), {53, 146}, {53, 146}},
      {M("BOYLAT", {Colours({v.red, v.green, v.red, v.green})}), {53, 141}, {53, 141}},
      {M("BOYINB", {Colours({v.green})}), {53, 143}, {53, 143}},
      {M("BOYSPP", {Colours({v.yellow})}), {53, 144}, {53, 144}},
      {M("TOPMAR", {Enum("TOPSHP", v.twoSpheres)}), {53, 170}, {60, 147}},
      {M("TOPMAR", {Enum("TOPSHP", v.coneUp)}), {53, 255}, {60, 255}},
      {M("LITVES"), {53, 158}, {60, 139}},
      {M("RADRFL"), {53, 159}, {53, 159}},
      {M("RADLNE"), {53, 255}, {53, 255}},
      {M("RTPBCN"), {53, 161}, {53, 161}},
      {M("DISMAR"), {55, 17}, {55, 17}},
  };
  std::vector<chartwriter::LayerItem> layers;
  for (const auto &c : cases) layers.push_back(symchart::MakeLayer(88, {c.member}));
  symchart::WrittenChart chart(layers);
  const auto nearIcons = Symbols(chart, {1, 1, 1.0});
  const auto farIcons = Symbols(chart, {1, 1, 4.0});
  ASSERT_EQ(std::size(cases), nearIcons.size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].nearIcon, nearIcons[i][0]) << "case " << i;
    EXPECT_EQ(cases[i].farIcon, farIcons[i][0]) << "case " << i;
  }
  // Neither presentation 1 nor 2: no icon.
  EXPECT_EQ(255, Symbols(chart, {3, 1, 1.0})[0][0].index);
}

// ---- Lights -----------------------------------------------------------------------------------

TEST_F(PlRules, LightsByCarrierColourCategoryAndRange)
{
  // A catlit of 0 leaves the attribute out altogether, so the rule sees a light without a category
  // rather than one with category 0.
  const auto Light = [&](std::vector<int> colours, int catlit = 0) {
    std::vector<chartwriter::AttrValue> values = {Colours(colours)};
    if (catlit) values.push_back(symchart::List("CATLIT", {catlit}));
    return M("LIGHTS", values);
  };
  const Member buoy = M("BOYLAT", {Shape(v.conical), Colours({v.red})});
  const Member tower = M("BCNLAT", {Colours({v.green})});
  // Groups; the light is the last member.
  const std::vector<std::vector<Member>> groups = {
      {buoy, Light({v.red})},    // carrier 16
      {Light({v.green}), buoy},  // stored before its buoy: carrier 0
      {Light({v.yellow})},       // alone: carrier 0
      {Light({v.white}, v.flood)}, {Light({v.blue}, v.strip)},
      {tower, Light({v.yellow})},  // a beacon carries it internationally, not in the US
  };
  std::vector<chartwriter::LayerItem> layers;
  // Grouping puts the members at one place as one group, which is what lets a light find its
  // carrier. The layers keep the groups apart.
  for (const auto &g : groups) layers.push_back(symchart::MakeLayer(88, symchart::Group(g, 100, 100)));
  symchart::WrittenChart chart(layers);
  // Group 1 has its light first and its buoy second; in the other groups the light comes last.
  const auto LightOf = [](const std::vector<Icon> &g, size_t group) { return group == 1 ? g[0] : g.back(); };
  const struct {
    Look look;
    // One answer for each group, in the order of groups. The flood and strip lights keep their
    // icons 0 and 9 when far, and change only between set 57 and the large set 51. With large
    // symbols the far colour lights take the icons of the normal near view, such as {57, 2} and
    // {65, 3}.
    std::vector<Icon> want;
  } looks[] = {
      {{2, 1, 1.0}, {{57, 2}, {65, 3}, {65, 4}, {57, 0}, {57, 9}, {57, 4}}},
      {{2, 1, 4.0}, {{64, 1}, {64, 7}, {64, 8}, {57, 0}, {57, 9}, {64, 3}}},
      {{2, 2, 1.0}, {{51, 2}, {63, 3}, {63, 4}, {51, 0}, {51, 9}, {51, 4}}},
      {{2, 2, 4.0}, {{57, 2}, {65, 3}, {65, 4}, {51, 0}, {51, 9}, {57, 4}}},
      {{1, 1, 1.0}, {{57, 11}, {57, 3}, {57, 4}, {57, 0}, {57, 9}, {57, 4}}},
      {{1, 1, 4.0}, {{57, 11}, {64, 2}, {64, 3}, {57, 0}, {57, 9}, {64, 3}}},
  };
  for (const auto &l : looks) {
    const auto got = Symbols(chart, l.look);
    ASSERT_EQ(groups.size(), got.size());
    for (size_t g = 0; g < groups.size(); ++g)
      EXPECT_EQ(l.want[g], LightOf(got[g], g)) << "group " << g << " presentation " << l.look.presentation << " size "
                                               << l.look.sizeMode << " range " << l.look.range;
  }
}

// Runs a buoy and a sector light through the outside entry point, then looks into both pairs of
// group stores: gNGD and gLGD, which the call fills, and wkNGD and wkLGD, which belong to the
// drawing.
TEST_F(PlRules, OutsideCallersGetLightSymbolsAndKeepTheirOwnGroupStore)
{
  // Sector lights answer their light symbol, not a sector symbol, with
  // sectors on; a group cut by the end of its layer stays in the store.
  const Member sectorLight =
      M("LIGHTS", {Colours({v.red}), symchart::Real("SECTR1", 10), symchart::Real("SECTR2", 80)});
  std::vector<Member> open = symchart::Group({M("BOYLAT", {Colours({v.green})}), sectorLight}, 50, 50);
  // Marks the last member as having more to follow. Without it the group would end here and its
  // store would be emptied, leaving nothing for the checks below to see.
  open.back().continues = true;
  symchart::WrittenChart chart({symchart::MakeLayer(88, open)});
  // The stores are globals that outlive a test. Both kinds are emptied first, so that the values
  // read below come from this walk.
  pl_ClearGroupStores(PL_GROUP_EXTERNAL);
  pl_ClearGroupStores(PL_GROUP_DRAWING);
  // The fourth and fifth values are display mode 1 and light sectors 2, so sectors are asked for
  // and the plain light symbol is not just the result of a setting that turns them off.
  const auto got = Symbols(chart, {2, 1, 1.0, 1, 2});
  EXPECT_EQ((Icon{57, 2}), got[0][1]);
  // last is the index of the newest entry: 0 means one member is stored and -1 means the store is
  // empty.
  EXPECT_EQ(0, gNGD.last) << "the buoy is kept";
  EXPECT_EQ(0, gLGD.last) << "the light is kept";
  EXPECT_EQ(0, gLGD.sector[0].flag) << "no sector read for outside callers";
  // The drawing stores must still be as they were cleared, because an outside call may come while
  // the drawing is in the middle of a group.
  EXPECT_EQ(-1, wkNGD.last);
  EXPECT_EQ(-1, wkLGD.last);
  // The open group would otherwise stay in the store and be joined by the first group of a later
  // test.
  pl_ClearGroupStores(PL_GROUP_EXTERNAL);
}

// Navaids and lights are counted separately, 30 of each. A group with 35 topmarks and then 35
// lights therefore loses the last five of both kinds, not everything after its thirtieth member.
TEST_F(PlRules, MembersPastTheThirtiethAreIgnored)
{
  std::vector<Member> big;
  for (int i = 0; i < 35; ++i) big.push_back(M("TOPMAR", {Enum("TOPSHP", v.twoSpheres)}));
  for (int i = 0; i < 35; ++i) big.push_back(M("LIGHTS", {Colours({v.red})}));
  symchart::WrittenChart chart(
      {symchart::MakeLayer(88, symchart::Group(big, 60, 60)), symchart::MakeLayer(88, {M("FOGSIG")})});
  pl_ClearGroupStores(PL_GROUP_EXTERNAL);
  const auto got = Symbols(chart, {2, 1, 1.0});
  ASSERT_EQ(2u, got.size());
  // Members past the limit still get an answer, so the walk returns 70 entries and not 60.
  ASSERT_EQ(70u, got[0].size());
  for (size_t i = 0; i < 70; ++i) {
    // The remainder restarts the count at the first light. Entry 29 is kept and 30 is not; 35 is
    // the first light and kept again, and 65 is the first light past the limit.
    const bool kept = (i % 35) < 30;
    EXPECT_EQ(kept ? (i < 35 ? 170 : 2) : 255, got[0][i].index) << i;
  }
  // The store was emptied at the group's end: the next group starts afresh.
  EXPECT_EQ((Icon{53, 156}), got[1][0]);
  EXPECT_EQ(-1, gNGD.last);
}

// ---- General point rules ------------------------------------------------------------------

TEST_F(PlRules, PointRulesOfTheGeneralLayers)
{
  // Codes with a known meaning are looked up by name; the bare numbers in the table are passed to
  // the chart as they stand.
  const int tower = S57("CATLMK", "tower"), chimney = S57("CATLMK", "chimney"), cairn = S57("CATLMK", "cairn");
  const int church = S57("FUNCTN", "church"), television = S57("FUNCTN", "television");
  const int ramp = S57("CATSLC", "ramp"), mooringBuoy = S57("CATMOR", "mooring buoy");
  const int oneWay = S57("TRAFIC", "one-way"), twoWay = S57("TRAFIC", "two-way");
  const int sand = S57("NATSUR", "sand"), boulder = S57("NATSUR", "boulder");
  const struct {
    // The layer code picks the rule. The same class of object could get another answer, or none,
    // under a different code.
    uint8_t layer;
    Member member;
    // The answers for presentation 2 and presentation 1. They can differ in kind: bare landmark
    // layers give varied icons in the first column, while the second has icon 21 for the whole of
    // layer 64.
    Icon intl, us;
    // The label is the same in both presentations and may come without an icon: sand gives S and
    // boulder with sand gives R, both with index 255. An empty label also checks that no text is
    // left over from the case before, since sym is reused.
    const char *label;
  } cases[] = {
      {28, M("CTRPNT", {Enum("CATCTR", S57("CATCTR", "triangulation point"))}), {55, 45}, {55, 8}, ""},
      {28, M("CTRPNT", {Enum("CATCTR", S57("CATCTR", "bench-mark"))}), {55, 1}, {55, 8}, ""},
      {28, M("CTRPNT", {Enum("CATCTR", 5)}), {55, 255}, {55, 8}, ""},
      {28, M("CTRPNT"), {55, 255}, {55, 255}, ""},
      {32, M("PYLONS"), {55, 17}, {55, 9}, ""},
      {32, M("BRIDGE"), {55, 9}, {55, 9}, ""},
      {48, M("MARCUL"), {55, 23}, {55, 16}, ""},
      {48, M("FSHFAC"), {55, 16}, {55, 16}, ""},
      {64, M("LNDMRK", {symchart::List("CATLMK", {tower}), symchart::List("FUNCTN", {church})}), {55, 4}, {55, 21}, ""},
      {64,
       M("LNDMRK", {symchart::List("CATLMK", {tower}), symchart::List("FUNCTN", {television})}),
       {55, 46},
       {55, 21},
       ""},
      {64, M("LNDMRK", {symchart::List("CATLMK", {tower})}), {55, 47}, {55, 21}, ""},
      {64, M("LNDMRK", {symchart::List("CATLMK", {chimney})}), {55, 5}, {55, 21}, ""},
      {64, M("LNDMRK", {symchart::List("CATLMK", {cairn})}), {53, 152}, {55, 21}, ""},
      {64, M("LNDMRK", {symchart::List("CATLMK", {99})}), {55, 21}, {55, 21}, ""},
      {64, M("BUISGL", {symchart::List("FUNCTN", {35})}), {55, 43}, {55, 21}, ""},
      {64, M("SILTNK", {Enum("CATSIL", 4)}), {55, 48}, {55, 21}, ""},
      {64, M("PRDARE", {Enum("CATPRA", 9)}), {55, 50}, {55, 21}, ""},
      {64, M("FORSTC"), {55, 15}, {55, 21}, ""},
      {84, M("SBDARE", {symchart::List("NATSUR", {sand})}), {55, 255}, {55, 255}, "S"},
      {84, M("SBDARE", {symchart::List("NATSUR", {boulder, sand})}), {55, 255}, {55, 255}, "R"},
      {84, M("SBDARE", {symchart::List("NATSUR", {10})}), {55, 255}, {55, 255}, ""},
      {84, M("WEDKLP"), {55, 255}, {55, 255}, "Wd"},
      {104, M("MORFAC", {Enum("CATMOR", mooringBuoy), Shape(v.can), Colours({v.red})}), {53, 54}, {55, 26}, ""},
      {104, M("MORFAC", {Enum("CATMOR", mooringBuoy), Shape(v.barrel), Colours({v.black})}), {53, 34}, {55, 26}, ""},
      {104, M("MORFAC", {Enum("CATMOR", mooringBuoy), Shape(v.superBuoy), Colours({v.grey})}), {53, 140}, {55, 26}, ""},
      {104, M("MORFAC", {Enum("CATMOR", mooringBuoy), Shape(v.can), Colours({v.white})}), {53, 138}, {55, 26}, ""},
      {104, M("MORFAC", {Enum("CATMOR", 1)}), {53, 138}, {55, 26}, ""},
      {104, M("BERTHS"), {55, 10}, {55, 10}, ""},
      {128, M("CGUSTA"), {55, 3}, {55, 38}, ""},
      {128, M("PILBOP"), {55, 33}, {55, 33}, ""},
      {128, M("RSCSTA"), {55, 36}, {55, 38}, ""},
      {128, M("SISTAW"), {55, 38}, {55, 38}, ""},
      {128, M("SMCFAC"), {55, 17}, {55, 38}, ""},
      {136, M("SLCONS", {Enum("CATSLC", ramp)}), {55, 34}, {55, 34}, ""},
      {136, M("SLCONS", {Enum("CATSLC", 1)}), {55, 255}, {55, 255}, ""},
      {136, M("PONTON"), {55, 27}, {55, 27}, ""},
      {148,
       M("RDOCAL", {Enum("TRAFIC", oneWay), symchart::Real("ORIENT", 22.5), Enum("COMCHA", 10)}),
       {59, 2},
       {59, 2},
       "Ch 16"},
      {148, M("RDOCAL", {Enum("TRAFIC", twoWay), symchart::Real("ORIENT", 200)}), {59, 17}, {59, 17}, ""},
      {148, M("RDOCAL", {Enum("TRAFIC", oneWay), symchart::Real("ORIENT", 359.9)}), {59, 16}, {59, 16}, ""},
      {148, M("RDOCAL", {Enum("TRAFIC", oneWay), symchart::Real("ORIENT", 400)}), {59, 255}, {59, 255}, ""},
      {148, M("RDOCAL", {Enum("TRAFIC", 1)}), {59, 0}, {59, 0}, ""},
      {148, M("FAIRWY"), {59, 25}, {59, 25}, ""},
      // Layers without a rule give no icon to outside callers.
      {12, M("ACHBRT"), {255, 255}, {255, 255}, ""},
  };
  std::vector<chartwriter::LayerItem> layers;
  // One member in a layer keeps got[i], labels[i] and cases[i] in step.
  for (const auto &c : cases) layers.push_back(symchart::MakeLayer(c.layer, {c.member}));
  symchart::WrittenChart chart(layers);
  for (int32_t presentation : {2, 1}) {
    // Made anew for each presentation, because Symbols appends and does not clear the list.
    std::vector<std::string> labels;
    const auto got = Symbols(chart, {presentation, 1, 1.0}, &labels);
    ASSERT_EQ(std::size(cases), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(presentation == 2 ? cases[i].intl : cases[i].us, got[i][0]) << "case " << i;
      EXPECT_EQ(cases[i].label, labels[i]) << "case " << i;
    }
  }
  // Far and large: a red can mooring buoy takes small navaid icon 50, the
  // large sets in large-symbol mode.
  EXPECT_EQ((Icon{60, 50}), Symbols(chart, {2, 1, 4.0})[22][0]);
  // The subscripts are positions in cases: 22 is the red can mooring buoy, 12 the cairn, 0 the
  // triangulation point and 41 the fairway. A case added before one of them shifts it, and these
  // numbers must then follow.
  EXPECT_EQ((Icon{52, 54}), Symbols(chart, {2, 2, 1.0})[22][0]);
  EXPECT_EQ((Icon{52, 152}), Symbols(chart, {2, 2, 1.0})[12][0]);
  EXPECT_EQ((Icon{50, 45}), Symbols(chart, {2, 2, 1.0})[0][0]);
  EXPECT_EQ((Icon{62, 25}), Symbols(chart, {2, 2, 1.0})[41][0]);
}

// Display mode 2 has its own icons in the same set, and the change is not a fixed step: near, the
// rock goes from 5 to 11 and the wreck from 7 to 12.
TEST_F(PlRules, RocksAndWrecksOfTheDarkScheme)
{
  symchart::WrittenChart chart(
      {symchart::MakeLayer(124, {M("UWTROC", {Enum("WATLEV", S57("WATLEV", "awash"))})}),
       symchart::MakeLayer(176, {M("WRECKS", {Enum("CATWRK", S57("CATWRK", "dangerous wreck"))})})});
  const struct {
    Look look;
    // The rock is in the first layer and the wreck in the second, so they are read as got[0] and
    // got[1]. Far symbols come from set 56, near ones from 58 and large ones from 61.
    Icon rock, wreck;
  } cases[] = {{{2, 1, 4.0, 2}, {56, 10}, {56, 11}},
               {{2, 1, 1.0, 2}, {58, 11}, {58, 12}},
               {{2, 1, 1.0, 1}, {58, 5}, {58, 7}},
               {{2, 2, 1.0, 2}, {61, 11}, {61, 12}}};
  for (const auto &c : cases) {
    const auto got = Symbols(chart, c.look);
    EXPECT_EQ(c.rock, got[0][0]) << c.look.range << " " << c.look.displayMode;
    EXPECT_EQ(c.wreck, got[1][0]) << c.look.range << " " << c.look.displayMode;
  }
}

// ---- Icons inside their sets ----------------------------------------------------------------

bool Inside(uint8_t set, uint8_t index)
{
  // No icon passes whatever the set is, which a layer without a rule needs: it answers {255, 255},
  // and slot 255 has no set.
  if (index == PL_NO_ICON) return true;
  const PlIconSet *s = pl_GetIconSet(set);
  // Indexes count from 0, so one equal to the count is already outside. An unknown set fails
  // rather than being read through null.
  return s != nullptr && index < s->count;
}

// Calls the rule functions directly with a grid of attribute values, most of them in combinations
// a chart would hardly hold, since an index past its set would make the drawing read beyond the
// icon table.
TEST(PlRuleSets, NoRuleAnswersAnIconOutsideItsSet)
{
  MapContext map;
  ctk2r_InitMapContext(&map, 512, 512);
  map.header.chart = 0;
  // Builds 168 colour lists: the empty one, 12 single colours, 144 ordered pairs, 10 triples and
  // one of 15 equal colours. Order counts, so {a, b} and {b, a} are both tried.
  const std::vector<std::vector<int32_t>> lists = [] {
    const int32_t colours[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 0, 200, 255};
    std::vector<std::vector<int32_t>> out = {{}};
    for (int32_t a : colours) {
      out.push_back({a});
      for (int32_t b : colours) out.push_back({a, b});
    }
    for (const auto &t : std::vector<std::vector<int32_t>>{{2, 6, 2},
                                                           {6, 2, 6},
                                                           {3, 4, 3},
                                                           {4, 3, 4},
                                                           {2, 3, 2},
                                                           {1, 3, 1},
                                                           {3, 1, 3},
                                                           {2, 6, 1},
                                                           {6, 2, 200},
                                                           {3, 4, 0}})
      out.push_back(t);
    // The longest list. It has to fit into NavaidEntry's colour array, because the copy below goes
    // by the length of the list.
    out.push_back(std::vector<int32_t>(15, 3));
    return out;
  }();
  const int32_t shapes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 255};
  std::vector<uint8_t> classes = {0, 1, 17, 71, 200, 203, 205, 255};
  // Relies on the beacon and buoy classes having consecutive codes from PL_BCNCAR to PL_BOYSPP;
  // the classes outside that run are added by name below.
  for (uint8_t c = PL_BCNCAR; c <= PL_BOYSPP; ++c) classes.push_back(c);
  for (uint8_t c : {PL_DAYMAR, PL_FOGSIG, PL_LITFLT, PL_LITVES, PL_RADLNE, PL_RADRFL, PL_RADSTA, PL_RDOSTA, PL_RETRFL,
                    PL_RTPBCN, PL_TOPMAR})
    classes.push_back(c);
  long checked = 0;
  for (double range : {1.0, 4.0}) {
    map.range = range;
    for (int32_t presentation : {1, 2}) {
      for (int32_t size : {1, 2}) {
        for (uint8_t cls : classes) {
          // Shapes matter for the beacon and buoy codes and the second value also for topmarks and
          // daymarks. Low numbers such as 0 count as shaped too, because the test has no lower
          // bound.
          const bool byShape = cls <= PL_BOYSPP, byTop = cls == PL_TOPMAR || cls == PL_DAYMAR;
          for (const auto &list : lists) {
            NavaidEntry e;
            // 255 marks an unset colour. The whole array is filled first, so the places after a
            // short list hold that mark and not leftover memory.
            for (int32_t &x : e.colour) x = 255;
            for (size_t i = 0; i < list.size(); ++i) e.colour[i] = list[i];
            e.colourCount = static_cast<int32_t>(list.size());
            for (int32_t shape :
                 byShape ? std::vector<int32_t>(std::begin(shapes), std::end(shapes)) : std::vector<int32_t>{255}) {
              // A shaped class runs 12 shapes by 12 other values, 144 passes for a colour list; a
              // topmark runs 12 and the remaining classes one. This keeps the grid from growing
              // where the values would make no difference.
              for (int32_t other : byShape || byTop ? std::vector<int32_t>{0, 1, 2, 3, 4, 5, 10, 14, 24, 25, 40, 255}
                                                    : std::vector<int32_t>{255}) {
                e.boyshp = e.bcnshp = shape;
                // The fields share one value, so a rule meets it whichever of them it reads. Mixed
                // values in these four are not tried.
                e.catcam = e.marsys = e.catras = e.topshp = other;
                uint8_t r[4];
                int32_t pivot[2];
                pl_ProcessNavaidBitmaps(r, &map, cls, &e, pivot, presentation, size);
                // r[0] is the set and r[1] the index. ASSERT ends the test at the first bad
                // answer, which keeps one broken rule from printing thousands of lines.
                ASSERT_TRUE(Inside(r[0], r[1])) << int(cls) << " set " << int(r[0]) << " icon " << int(r[1]);
                ++checked;
              }
            }
          }
        }
        // The two carriers seen in the light test: 0 for a light alone and 16 for one on a buoy.
        for (int32_t carrier : {0, 16}) {
          for (int32_t colour : {0, 1, 2, 3, 4, 5, 6, 7, 200, 255}) {
            // Goes one past 255, so a category that no longer fits in a byte is tried as well.
            for (int32_t catlit = 0; catlit <= 256; ++catlit) {
              LightEntry light;
              // Sets the whole of the three lists to the unset mark; the lines below then give
              // just the first colour and category a value.
              for (int32_t k = 0; k < PL_NAVAID_COLOURS; ++k) light.colour[k] = light.catlit[k] = light.litvis[k] = 255;
              light.colour[0] = colour;
              light.catlit[0] = catlit;
              // Both values of the last argument must stay inside the sets, as the flag may choose
              // another symbol for the same light.
              for (int32_t oi : {0, 1}) {
                uint8_t r[4];
                int32_t pivot[2];
                pl_ProcessLightBitmaps(r, &map, carrier, &light, pivot, presentation, size, oi);
                ASSERT_TRUE(Inside(r[0], r[1])) << "light set " << int(r[0]) << " icon " << int(r[1]);
                ++checked;
              }
            }
          }
        }
      }
    }
  }
  // Guards against loops that run empty. The lights give 10,280 checks for each of the eight
  // settings, 82,240 together, so the navaid part must have run too.
  EXPECT_GT(checked, 100000);
  // The value tables of the point rules.
  for (uint32_t c = 0; c < 300; ++c) EXPECT_TRUE(Inside(PL_SET_KRMII, pl_PortServiceIcon(c))) << c;
  // Tries the edges of a turn on both sides, values far outside it, and NaN. NaN compares false
  // with everything, so a check written as o < 0 || o >= 360 would let it through.
  for (int32_t trafic : {0, 1, 3, 4, 255})
    for (double o : {-1.0, 0.0, 11.0, 179.99, 180.0, 359.99, 360.0, 1e9, std::nan("")})
      EXPECT_TRUE(Inside(PL_SET_TRACK, pl_CallingInIcon(trafic, o))) << trafic << " " << o;
  // Includes directions of more than a full turn either way and a negative second argument.
  for (double o : {-720.0, -1.0, 0.0, 359.0, 360.0, 1e6})
    for (double r : {0.0, 1.0, 3.2, 6.3, -2.0})
      EXPECT_TRUE(Inside(PL_SET_PANORAMIC, pl_PanoramicIcon(o, r))) << o << " " << r;
}

// The same promise as the grid above, but through written charts, so that the reading of the
// attributes and the choice of the rule by layer are covered as well.
TEST_F(PlRules, OutOfRangeValuesOfTheGeneralRulesStayInsideTheirSets)
{
  std::vector<chartwriter::LayerItem> layers;
  // Each value adds 12 layers in a fixed order, 48 in all.
  for (int x : {0, 6, 99, 253}) {
    layers.push_back(symchart::MakeLayer(28, {M("CTRPNT", {Enum("CATCTR", x)})}));
    layers.push_back(
        symchart::MakeLayer(64, {M("LNDMRK", {symchart::List("CATLMK", {x}), symchart::List("FUNCTN", {x})})}));
    layers.push_back(symchart::MakeLayer(64, {M("PRDARE", {Enum("CATPRA", x)})}));
    layers.push_back(symchart::MakeLayer(64, {M("SILTNK", {Enum("CATSIL", x)})}));
    layers.push_back(symchart::MakeLayer(84, {M("SBDARE", {symchart::List("NATSUR", {x})})}));
    // Holds CATMOR at 7 while shape and colour vary; the next layer does the reverse, so a bad
    // answer points to one side or the other.
    layers.push_back(symchart::MakeLayer(104, {M("MORFAC", {Enum("CATMOR", 7), Shape(x), Colours({x})})}));
    layers.push_back(symchart::MakeLayer(104, {M("MORFAC", {Enum("CATMOR", x), Shape(2), Colours({3})})}));
    layers.push_back(symchart::MakeLayer(124, {M("UWTROC", {Enum("WATLEV", x)})}));
    layers.push_back(symchart::MakeLayer(136, {M("SLCONS", {Enum("CATSLC", x)})}));
    // The factor spreads the directions: 0, 18, 297 and 759 degrees, the last of them past a full
    // turn.
    layers.push_back(symchart::MakeLayer(148, {M("RDOCAL", {Enum("TRAFIC", x), symchart::Real("ORIENT", x * 3.0)})}));
    layers.push_back(symchart::MakeLayer(176, {M("WRECKS", {Enum("CATWRK", x)})}));
    layers.push_back(symchart::MakeLayer(188, {M("krmiio", {Enum("catser", x)})}));
  }
  symchart::WrittenChart chart(layers);
  // Near, far, and far with large symbols in presentation 2, then presentation 1 with large
  // symbols and display mode 2, so that the different sets and schemes are reached.
  for (const Look &look : {Look{2, 1, 1.0}, Look{2, 1, 4.0}, Look{2, 2, 4.0}, Look{1, 2, 1.0, 2}}) {
    const auto got = Symbols(chart, look);
    // With the count right, the layer number in a failure leads back to its source: layer 25 is 25
    // / 12 = 2, the value 99, and 25 % 12 = 1, the landmark.
    ASSERT_EQ(layers.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Inside(static_cast<uint8_t>(got[i][0].set), static_cast<uint8_t>(got[i][0].index)))
          << "layer " << i << " " << got[i][0];
  }
}

}  // namespace
