// The objects under the cursor on a written harbour chart with its two
// companions, opened from the card as the plotter opens charts: navaid
// groups in every master/slave combination, single lights for every light
// phrase, dangers, a landmark, depth areas and contours, an anchorage, a
// bridge, the metadata areas of the datums, a panoramic photo on the .pp
// companion and a port-guide object on the .krm companion. Every search
// is written to objinfo-en.txt (class, legend, sentence per object) in the
// test pictures folder; the run over the other description languages writes
// objinfo-fr.txt, objinfo-es.txt, objinfo-de.txt and objinfo-it.txt.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart/tests/card_fixture.h"
#include "chartdraw/objinfo/tests/xp_harbour_chart.h"
#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/chartscreen/fe_objinfo_settings.h"
#include "frontend/settings/fe_tables.h"
#include "gui/api/wn_api.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/startup/startup.h"
#include "chart/tests/chart_view_fixture.h"
#include "chart/tests/chart_writer_attributes.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "kernel/startup/tests/test_pictures.h"

namespace {

using namespace harbourchart;

// Writes a harbour chart and two companions to the card, opens them and checks what a search at a
// view pixel lists and how the windows show it. XpHarbour::SetUp loads the three levels with the
// same view. Search calls xp_search_objects, which fills the global ObjectInfoListCtx, and returns
// one Listed per object: class code, whether it leads a group, number of slaves, and sentence.
// Tests read further details from that global until the next search replaces them.
// XpHarbourWindows adds the toolkit, a drawn chart and the text boxes on top.
struct Listed {
  uint8_t cls;
  bool master;
  int slaves;
  std::string sentence;
};

class XpHarbour : public CardTest {
 protected:
  // The report holds the searches of one run.
  static void SetUpTestSuite() { std::remove(test_PicturePath("objinfo-en.txt").c_str()); }

  void SetUp() override
  {
    CardTest::SetUp();
    cdt_initMapdir(1);
    cdt_initMapdir(2);
    WriteBytes("HARBOUR.kt2", chartwriter::BuildContentChart(Harbour()));
    WriteBytes("HARBOUR.pp", chartwriter::BuildContentChart(Photos()));
    WriteBytes("HARBOUR.krm", chartwriter::BuildContentChart(PortGuide()));
    ASSERT_EQ(QMX_SUCCESS, cha_OpenChartFile("HARBOUR", 0));
    chart_ = fe_GetNumLoadedCharts();
    // The single open call above brings in all three files, which share the base name: the .pp
    // companion is loaded at the chart's number plus 50 and the .krm companion at plus 100.
    ASSERT_TRUE(cha_IsChartLoaded(chart_ + 50));
    ASSERT_TRUE(cha_IsChartLoaded(chart_ + 100));
    // These three arrays run in parallel: index 0 is the chart, 1 the .pp and 2 the .krm
    // companion. The same index gives the chart number as chart_ + 50 * level, so their order must
    // not change in one array alone.
    MapContext *maps[3] = {&KT2MapContext, &PPMapContext, &KRMMapContext};
    MapDirectory *dirs[3] = {&KT2MapDirectory, &PPMapDirectory, &KRMMapDirectory};
    ResourceContext *rcs[3] = {&KT2ResourceContext, &PPResourceContext, &KRMResourceContext};
    for (int level = 0; level < 3; ++level) {
      // Each directory is searched by chart number, since the position of the map in it is not
      // known beforehand. Without a match the header stays null and the set-up stops before it is
      // dereferenced.
      const MapHeader *header = nullptr;
      for (int32_t i = 0; i < dirs[level]->count; ++i)
        if (dirs[level]->map[i].chart == chart_ + 50 * level) header = &dirs[level]->map[i];
      ASSERT_NE(nullptr, header) << "level " << level;
      chartview::SetView(maps[level], *header, 14, 0, 0, 512, 512, 5);
      maps[level]->range = 2.0;
      ch2_CountLayers(maps[level]);
      ctk2r_InitResourceContext(rcs[level]);
      rcs[level]->chart = chart_ + 50 * level;
      uint32_t count = 0;
      ch2_LoadLanguageDirectory(rcs[level]->chart, rcs[level], &count);
    }
    // The front end reads its settings through this global pointer. It is turned to the fixture's
    // own db_, so the units a test sets do not reach the real settings, and it has to be turned
    // back before db_ goes away with the fixture.
    savedDB_ = FrontEndDBase.constDB;
    FrontEndDBase.constDB = &db_;
    // The expected sentences are written in metres, such as "Depth area (5-10 m).", so the unit is
    // fixed here and not left to a default.
    fe_PCONST_SetDepthUnit(&db_, XP_DEPTH_METRES);
    fe_PCONST_SetDepthContour(&db_, 10);
    pltChartDetails = PL_DETAIL_FULL;
    // The language is global and outlasts a test: EveryDescriptionLanguage ends in Italian.
    // Setting it here makes the English sentences independent of the order of the tests.
    xp_SetLanguage(XP_ENGLISH);
  }
  void TearDown() override
  {
    FrontEndDBase.constDB = savedDB_;
    CardTest::TearDown();
  }

  // The report file of the searches: objinfo-<language>.txt.
  std::string report_ = "objinfo-en.txt";

  // Only scales by kUnit and adds no offset, so pixel (0, 0) is the origin of the metre
  // coordinates.
  static MeterPos At(int32_t x, int32_t y) { return {x * kUnit, y * kUnit}; }

  // Searches at the view pixel and writes the result to the report.
  std::vector<Listed> Search(int32_t x, int32_t y, int32_t flags = 13)
  {
    // The result lands in a global list that the next search overwrites, which is why the
    // sentences are copied into the returned vector. The status is kept aside for the tests that
    // check that a cut list or a full record is not fatal.
    status_ = xp_search_objects(&ObjectInfoListCtx, At(x, y), flags);
    std::vector<Listed> out;
    // Opened anew for each search in append mode and closed on return, so the text of finished
    // searches is already in the file when a later step of the test stops.
    std::ofstream report(test_PicturePath(report_), std::ios::app);
    report << "cursor " << x << "," << y << " flags " << flags << "\n";
    for (int32_t i = 0; i < ObjectInfoListCtx.count; ++i) {
      const ObjectInfoRecord &r = ObjectInfoListCtx.objects[i];
      const ObjectLegend &legend = ObjectInfoListCtx.legends[i];
      char text[XP_SENTENCE] = {};
      int32_t abbreviation = 0;
      xp_GetNaturalLanguageString(&r, text, &abbreviation);
      out.push_back({static_cast<uint8_t>(r.codes[0]), r.master != 0, r.slaves, text});
      report << "  class " << r.codes[0] << " (" << xp_ch2_GetS57CodeTextShortDescription(r.codes[0]) << ") legend";
      // lastEntry is an index, and showLast tells whether that entry counts. With lastEntry 3 and
      // showLast 1 the entries 0 to 3 are written; with lastEntry 2 and showLast 0 only 0 and 1.
      const int last = legend.lastEntry - (legend.showLast ? 0 : 1);
      for (int e = 0; e <= last; ++e) {
        const LegendEntry &le = legend.entries[e];
        report << " [" << int(le.objectClass) << " prim " << int(le.primitive);
        if (le.primitive == 1) report << " icon " << int(le.iconSet) << "/" << int(le.iconIndex);
        report << "]";
      }
      // The first legend entry decides which further legend applies: primitive 2 is a line with
      // strokes, 3 an area with fills. The line and area legends are parallel to the objects, so
      // the same index i is used.
      if (r.count > 0 && ObjectInfoListCtx.legends[i].entries[0].primitive == 2)
        report << " strokes " << int(ObjectInfoListCtx.lineLegends[i].count);
      if (r.count > 0 && ObjectInfoListCtx.legends[i].entries[0].primitive == 3)
        report << " fills " << int(ObjectInfoListCtx.areaLegends[i].fillCount);
      report << "\n    attributes";
      for (int32_t e = 0; e < r.count; ++e) {
        // Kind 0 marks the start of an object within the record, the master first and then its
        // slaves. Its code is a class and not an attribute, so there is no value to turn into text
        // and the entry becomes a heading in the report.
        if (r.kinds[e] == 0) {
          report << " | " << r.codes[e] << ":";
          continue;
        }
        char value[XP_SENTENCE] = {};
        xp_getstring_from_attrib_value(r.codes[0], r.codes[e], &r.values[e], value);
        report << " " << ch2_GetAttributeCodeTextPointer(r.codes[e]) << "=" << value;
      }
      report << "\n    " << text << "\n";
    }
    return out;
  }

  static std::vector<std::string> Sentences(const std::vector<Listed> &l)
  {
    std::vector<std::string> s;
    for (const Listed &x : l) s.push_back(x.sentence);
    return s;
  }

  int32_t chart_ = 0;
  QMX_Status status_ = 0;
  ConstDB db_{};
  ConstDB *savedDB_ = nullptr;
};

std::string Padded(const std::string &abbreviation)
{
  // Fills the abbreviation up to the width of the list's text view, so the sentence after it
  // begins on the next line. With "Fl R 5s" 7 characters are taken off that width. The
  // abbreviation must not be longer than the width, because the difference is unsigned and would
  // wrap round.
  return abbreviation + std::string(static_cast<size_t>(ObjInfo_GetHorzViewSize()) - abbreviation.size(), ' ');
}

TEST_F(XpHarbour, NavaidGroupsInEveryMasterSlaveCombination)
{
  // Each row is one group, 40 pixels from the next. The slave count is the sum of light, fog
  // signal and topmark, for example 3 at x = 20 and 2 at x = 60. The group at x = 340 is the
  // exception: its one slave is a point of interest, which sets none of the three marks.
  const struct {
    int32_t x;
    int slaves;
    bool light, fog, topmark;
    std::string sentence;
  } cases[] = {
      {20, 3, 1, 1, 1,
       Padded("Fl R 5s") + "Red-white lateral buoy (can, i.e. cylindrical shape) \"A1\" having red flashing light "
                           "with a period of 5 seconds and a range of 10 miles and fog signal. Red topmark; shape: "
                           "cylinder (can)."},
      {60, 2, 1, 0, 1,
       "Green lateral beacon (stake, pole, perch or post) \"G3\" having green fixed light with a "
       "range of 8 miles. Red topmark; shape: cylinder (can)."},
      {100, 2, 0, 1, 1, "Red safe water buoy having fog signal. Red topmark; shape: cylinder (can)."},
      {140, 2, 1, 1, 0,
       "Yellow special purpose buoy having red flashing light with a period of 5 seconds and a "
       "range of 10 miles and fog signal."},
      {180, 1, 1, 0, 0,
       "Black caution buoy having red flashing light with a period of 5 seconds and a range of 10 "
       "miles."},
      {220, 1, 0, 1, 0, "Yellow special purpose beacon having fog signal."},
      {260, 1, 0, 0, 1, "Yellow installation buoy. Red topmark; shape: cylinder (can)."},
      {300, 0, 0, 0, 0, "Black-red-black caution beacon."},
      {340, 1, 0, 0, 0, "Green lateral buoy. Point of Interest - Wreck "},
  };
  for (const auto &c : cases) {
    std::vector<Listed> l = Search(c.x, ROW_GROUPS, XP_FIND_POINTS);
    // The whole group has to arrive as one record. Were a slave listed on its own, the size would
    // be 2 or more and the checks on objects[0] below would say little.
    ASSERT_EQ(1u, l.size()) << c.x;
    const ObjectInfoRecord &r = ObjectInfoListCtx.objects[0];
    const ObjectLegend &legend = ObjectInfoListCtx.legends[0];
    EXPECT_TRUE(l[0].master);
    EXPECT_EQ(c.slaves, l[0].slaves) << c.x;
    EXPECT_EQ(c.light, r.lightSeen != 0);
    EXPECT_EQ(c.fog, r.fogSeen != 0);
    EXPECT_EQ(c.topmark, r.topmarkSeen != 0);
    EXPECT_EQ(c.sentence, l[0].sentence) << c.x;
    // One legend symbol for the master and each slave.
    EXPECT_EQ(1, legend.showLast);
    // The master takes entry 0, so the index of the last entry equals the number of slaves and not
    // the number of symbols: 3 slaves use the entries 0 to 3.
    EXPECT_EQ(c.slaves, legend.lastEntry);
    EXPECT_EQ(r.codes[0], legend.entries[0].objectClass);
    EXPECT_EQ(1, legend.entries[0].primitive);
    EXPECT_NE(255, legend.entries[0].iconIndex) << c.x;
  }
}

// The entrance, where the card tool's chart puts the running plotter's
// cursor: the buoy with its light, fog signal and topmark, the wreck beside
// it and the areas under both.
TEST_F(XpHarbour, TheEntranceListsTheBuoyTheWreckAndTheDepthArea)
{
  std::vector<Listed> l = Search(ENTRANCE_X, ENTRANCE_Y);
  // The order is part of the expectation: the point objects come first, then the depth area, and
  // the record of class 212 stands last.
  ASSERT_EQ(4u, l.size());
  EXPECT_EQ(XP_BOYLAT, l[0].cls);
  EXPECT_EQ(3, l[0].slaves);
  EXPECT_EQ(159, l[1].cls);
  EXPECT_EQ("Wreck (dangerous wreck, Value of sounding:10 m, always under water/submerged).", l[1].sentence);
  EXPECT_EQ("Depth area (5-10 m).", l[2].sentence);
  EXPECT_EQ(XP_CLASS_212, l[3].cls);
}

TEST_F(XpHarbour, SkippedMembersAndMembersEndingAGroup)
{
  std::vector<Listed> l = Search(380, ROW_GROUPS, XP_FIND_POINTS);
  ASSERT_EQ(1u, l.size());
  EXPECT_EQ(2, l[0].slaves);  // the second light is skipped
  EXPECT_EQ(
      "North cardinal buoy \"N1\" having white quick-flashing light with a period of 2.5 "
      "seconds. Black topmark; shape: two cones (points upward).",
      l[0].sentence);
  const ObjectLegend &legend = ObjectInfoListCtx.legends[0];
  // With showLast 0 the entry at index 2 is not to be shown, although lastEntry already points to
  // it. A reader of the legend has to look at both values.
  EXPECT_EQ(0, legend.showLast);
  EXPECT_EQ(2, legend.lastEntry);

  l = Search(420, ROW_GROUPS, XP_FIND_POINTS);
  // The landmark does not belong to the beacon's group and ends it. The beacon stays a master with
  // no slaves, and the landmark becomes a second record that is no master.
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ(XP_BCNCAR, l[0].cls);
  EXPECT_TRUE(l[0].master);
  EXPECT_EQ(0, l[0].slaves);
  EXPECT_EQ("West cardinal beacon.", l[0].sentence);
  EXPECT_EQ(76, l[1].cls);  // the landmark, on its own after the group
  EXPECT_FALSE(l[1].master);
  EXPECT_EQ("Tower.", l[1].sentence);
}

TEST_F(XpHarbour, SingleObjectsOfTheChartAndItsCompanions)
{
  // Single objects, so the search has to give exactly one record each. The photo and the port
  // guide in the last two rows lie on the .pp and .krm companions; finding them with the same call
  // shows that the search goes through all three levels.
  const struct {
    int32_t x, y;
    uint8_t cls;
    const char *sentence;
  } cases[] = {
      {20, ROW_LIGHTS, XP_LIGHTS, "White-red flashing light with a period of 5 seconds and a range of 10 miles."},
      {60, ROW_LIGHTS, XP_LIGHTS, "Green quick-flashing light with a period of 2.5 seconds."},
      {100, ROW_LIGHTS, XP_LIGHTS, "Red isophase light with a range of 3 miles."},
      {140, ROW_LIGHTS, XP_LIGHTS, "Yellow flashing light."},
      {180, ROW_LIGHTS, XP_LIGHTS, "White fixed light with a range of 8 miles."},
      {220, ROW_LIGHTS, XP_LIGHTS, "Red fixed light."},
      {260, ROW_LIGHTS, XP_LIGHTS, "Flashing light with a period of 4 seconds."},
      {300, ROW_LIGHTS, XP_LIGHTS, "Occulting light."},
      {340, ROW_LIGHTS, XP_LIGHTS, "Fixed light."},
      {380, ROW_LIGHTS, XP_LIGHTS, "Light."},
      {420, ROW_LIGHTS, XP_FOGSIG, "Fog signal."},
      {20, ROW_DANGERS, 159, "Wreck (dangerous wreck, Value of sounding:10 m, always under water/submerged)."},
      {60, ROW_DANGERS, 154, "Rocks (covers and uncovers)."},
      {100, ROW_DANGERS, 96, "Obstruction (foul area, Value of sounding:3.50 m)."},
      {140, ROW_DANGERS, 76, "Tower \"Harbour tower\" (light support)."},
      {180, ROW_DANGERS, XP_SOUNDG, "Sounding."},
      {220, ROW_DANGERS, XP_PANPHO, "Panoramic Photo \"Harbour entrance\"."},
      {260, ROW_DANGERS, XP_PORT_GUIDE, "Marina Sud +33 4 94 00 00  - ."},
  };
  for (const auto &c : cases) {
    std::vector<Listed> l = Search(c.x, c.y, XP_FIND_POINTS);
    ASSERT_EQ(1u, l.size()) << c.x << "," << c.y;
    EXPECT_EQ(c.cls, l[0].cls);
    EXPECT_EQ(c.sentence, l[0].sentence);
  }
  // The unit is read when the sentence is built, so the change takes effect without opening the
  // chart again: 10 m / 0.3048 = 32.81 ft.
  fe_PCONST_SetDepthUnit(&db_, XP_DEPTH_FEET);
  EXPECT_EQ("Wreck (dangerous wreck, Value of sounding:32.81 ft, always under water/submerged).",
            Search(20, ROW_DANGERS, XP_FIND_POINTS)[0].sentence);
}

TEST_F(XpHarbour, LinesAreasAndTheVendorMetadata)
{
  std::vector<Listed> l = Search(100, 305);
  // With the default flags the line comes before the areas, and the metadata record of class 212
  // closes the list.
  ASSERT_EQ(3u, l.size());
  EXPECT_EQ("Depth contour (10 m).", l[0].sentence);
  EXPECT_EQ(2, ObjectInfoListCtx.legends[0].entries[0].primitive);
  EXPECT_GT(ObjectInfoListCtx.lineLegends[0].count, 0);
  EXPECT_EQ("Depth area (5-10 m).", l[1].sentence);
  EXPECT_EQ(3, ObjectInfoListCtx.legends[1].entries[0].primitive);
  // White, and left unfilled as the chart draws it when no photo lies
  // under the view.
  EXPECT_EQ(0xFFFF, ObjectInfoListCtx.areaLegends[1].fill[0].colour);
  EXPECT_EQ(0, ObjectInfoListCtx.areaLegends[1].fillCount);
  EXPECT_EQ(XP_CLASS_212, l[2].cls);
  // 15 pixels off the contour's box: not listed.
  l = Search(100, 325);
  // The contour is gone and the other two records move up. Class 41 is therefore the depth area;
  // the search without areas below leaves class 42, the contour.
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ(41, l[0].cls);
  // Without areas there is no vendor metadata either.
  l = Search(100, 305, XP_FIND_POINTS | XP_FIND_LINES);
  ASSERT_EQ(1u, l.size());
  EXPECT_EQ(42, l[0].cls);

  l = Search(250, 340, XP_FIND_LINES);
  ASSERT_EQ(1u, l.size());
  EXPECT_EQ("Bridge.", l[0].sentence);
  l = Search(20, 120, XP_FIND_AREAS);
  ASSERT_EQ(3u, l.size());
  EXPECT_EQ("Depth area (5-10 m).", l[0].sentence);
  EXPECT_EQ("Anchorage area \"Rade Est\" (anchoring prohibited, unrestricted anchorage).", l[1].sentence);
  // No kind of object is asked for, so the list is empty even where the search above found three.
  EXPECT_TRUE(Search(20, 120, 0).empty());
}

TEST_F(XpHarbour, VerticalDatumOfTheObjectOrTheChartHeader)
{
  // Returns the vertical datum of the first object in a record and counts how often it occurs.
  // Entry 0 is the class, so the loop begins at 1, and it stops at the next kind 0, where the
  // first slave starts; a slave's datum is not taken for the master's. The pointer leads into the
  // global list, so the value has to be checked before the next search.
  auto datum = [](const ObjectInfoRecord &r, int32_t *entries) {
    *entries = 0;
    const AttributeValue *v = nullptr;
    for (int32_t i = 1; i < r.count && r.kinds[i] != 0; ++i)  // the first object's entries
      if (r.codes[i] == XP_VERDAT) ++*entries, v = &r.values[i];
    return v;
  };
  int32_t entries = 0;
  Search(20, ROW_DANGERS, XP_FIND_POINTS);  // a wreck with its own datum
  const AttributeValue *v = datum(ObjectInfoListCtx.objects[0], &entries);
  ASSERT_NE(nullptr, v);
  // Exactly one: the object's own datum keeps the header's from being added beside it. It is a
  // number (kind 1), while the one from the header is a text (kind 7).
  EXPECT_EQ(1, entries);
  EXPECT_EQ(1, v->kind);
  EXPECT_EQ(2u, v->value);
  Search(180, ROW_DANGERS, XP_FIND_POINTS);  // a sounding: the header's datum, cut to 15
  v = datum(ObjectInfoListCtx.objects[0], &entries);
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(7, v->kind);
  // For a text the value is its length. "MEAN LOWER LOW " has 15 characters with the blank at its
  // end, so the cut falls right after that blank.
  EXPECT_EQ(15u, v->value);
  EXPECT_STREQ("MEAN LOWER LOW ", reinterpret_cast<const char *>(v->bytes));
  Search(300, ROW_GROUPS, XP_FIND_POINTS);  // a beacon: the header's datum too
  EXPECT_NE(nullptr, datum(ObjectInfoListCtx.objects[0], &entries));
  Search(20, ROW_LIGHTS - 50, XP_FIND_POINTS);  // a buoy has none
  EXPECT_EQ(nullptr, datum(ObjectInfoListCtx.objects[0], &entries));
}

TEST_F(XpHarbour, PixelWindowAndFullList)
{
  std::vector<Listed> l = Search(460, ROW_LIGHTS, XP_FIND_POINTS);  // a buoy 9 pixels off in x and y
  ASSERT_EQ(1u, l.size());
  EXPECT_EQ("Yellow special purpose buoy.", l[0].sentence);
  // A buoy 10 pixels off ends the search before a farther one within 9 pixels.
  l = Search(20, 260, XP_FIND_POINTS);
  ASSERT_EQ(1u, l.size());
  EXPECT_EQ("White special purpose buoy.", l[0].sentence);
  // 101 berths at one place: 100 listed.
  l = Search(20, ROW_FULL, XP_FIND_POINTS);
  EXPECT_EQ(100u, l.size());
  // The 101st berth is dropped without a fatal status, so a caller that stops on fatal errors
  // still shows the 100 that fit.
  EXPECT_FALSE(qmx_IsFatal(status_));
  for (int32_t i = 0; i < ObjectInfoListCtx.count; ++i)
    for (int32_t e = 0; e < ObjectInfoListCtx.objects[i].count; ++e)
      EXPECT_NE(XP_UNIQID, ObjectInfoListCtx.objects[i].codes[e]);
}

TEST_F(XpHarbour, LongListsAndNamesAreCut)
{
  std::vector<Listed> l = Search(60, ROW_FULL, XP_FIND_POINTS);
  ASSERT_EQ(1u, l.size());
  const ObjectInfoRecord &r = ObjectInfoListCtx.objects[0];
  int32_t index = 0, found = 0;
  xp_search_attrib_code(XP_BOYLAT, XP_COLOUR, &r, &index, &found);
  ASSERT_EQ(1, found);
  // For a list the value is the number of elements kept, here 16 colours. The entry is looked up
  // by its code first, because its place in the record is not fixed.
  EXPECT_EQ(16u, r.values[index].value);
  // Abbreviation line, 16 colours and the name: cut at 255 characters.
  EXPECT_EQ(255u, l[0].sentence.size());
  // Position 0 means that the sentence begins with this text: the cut takes away the end, and the
  // padded abbreviation line and the first colours stay whole.
  EXPECT_EQ(0u, l[0].sentence.find(Padded("Fl R 5s") + "Red-red-red"));
}

TEST_F(XpHarbour, AFullRecordEndsQuietly)
{
  std::vector<Listed> l = Search(100, ROW_FULL, XP_FIND_POINTS);
  ASSERT_EQ(1u, l.size());
  EXPECT_FALSE(qmx_IsFatal(status_));
  EXPECT_EQ(XP_MAX_ENTRIES, ObjectInfoListCtx.objects[0].count);
  // Record and legend have separate limits. The record stops at XP_MAX_ENTRIES entries, a count;
  // the legend stops at XP_LEGEND_ENTRIES - 1, an index, so both are reached here without an
  // error.
  EXPECT_EQ(XP_LEGEND_ENTRIES - 1, ObjectInfoListCtx.legends[0].lastEntry);
}

TEST_F(XpHarbour, AGroupLeftOpenByTheChartIsListedOnItsOwn)
{
  std::vector<Listed> l = Search(140, ROW_FULL);
  // The group has no end in the chart, yet it must neither be lost nor take in what follows: the
  // buoy keeps its one light, and the areas are still listed after it as records of their own.
  ASSERT_EQ(3u, l.size());
  EXPECT_EQ("Green lateral buoy having green fixed light.", l[0].sentence);
  EXPECT_EQ(1, l[0].slaves);
  EXPECT_EQ("Depth area (5-10 m).", l[1].sentence);
  EXPECT_EQ(XP_CLASS_212, l[2].cls);
}

TEST_F(XpHarbour, ChartDetailSettingsFilterTheObjects)
{
  const int32_t saved = pltGroupOn[0];
  // The group switches count in the user detail setting, while SetUp chose full detail. They are
  // first all switched on, so that group 0 is the one difference between the two searches and
  // nothing else can hide the sounding.
  pltChartDetails = PL_DETAIL_USER;
  for (int32_t &g : pltGroupOn) g = 1;
  pltGroupOn[0] = 0;  // soundings off
  EXPECT_TRUE(Search(180, ROW_DANGERS, XP_FIND_POINTS).empty());
  pltGroupOn[0] = 1;
  EXPECT_EQ(1u, Search(180, ROW_DANGERS, XP_FIND_POINTS).size());
  pltGroupOn[0] = saved;
  pltChartDetails = PL_DETAIL_FULL;
}

TEST_F(XpHarbour, TheFrontEndsLayerStatesAreKept)
{
  MapContext *maps[3] = {&KT2MapContext, &PPMapContext, &KRMMapContext};
  // Two opposite starting states, layer 16 on with 78 off and then the reverse. A search that left
  // the layers in some fixed state of its own could match one of them by chance, but not both.
  for (bool annotations : {true, false}) {
    for (MapContext *m : maps) {
      if (annotations)
        ch2_SetLayerOn(m, 16), ch2_SetLayerOff(m, 78);
      else
        ch2_SetLayerOff(m, 16), ch2_SetLayerOn(m, 78);
    }
    uint32_t before[3][8];
    // A copy of the whole mask, 8 words or 32 bytes per level, so a change to another layer than
    // the two set above is noticed as well.
    for (int i = 0; i < 3; ++i) std::memcpy(before[i], maps[i]->layerMask, sizeof before[i]);
    Search(20, ROW_DANGERS);
    Search(20, ROW_GROUPS);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(0, std::memcmp(before[i], maps[i]->layerMask, sizeof before[i])) << "level " << i;
    // Asked by layer too: equal masks alone would also result if the switching above had had no
    // effect.
    EXPECT_EQ(annotations ? 1 : 0, ch2_IsLayerOn(&KT2MapContext, 16));
    EXPECT_EQ(annotations ? 0 : 1, ch2_IsLayerOn(&KT2MapContext, 78));
  }
}

// The same chart described in each language: every object gets a sentence,
// and the lateral buoy "A1" and the flashing light read in the language's
// own word order.
TEST_F(XpHarbour, EveryDescriptionLanguage)
{
  // The buoy texts begin with the second letter, so a match does not depend on a capital at the
  // start. Some literals are split after a hexadecimal escape because the escape takes in all hex
  // digits that follow: \xE9 directly before an "e" would be read as \xE9e.
  const struct {
    uint32_t language;
    const char *report;
    const char *buoy;   // within the group sentence, Windows-1252
    const char *light;  // the single light's sentence
  } cases[] = {
      {XP_ENGLISH, "objinfo-en.txt", "ed-white lateral buoy (can, i.e. cylindrical shape) \"A1\"",
       "White-red flashing light with a period of 5 seconds and a range of 10 miles."},
      {XP_FRENCH, "objinfo-fr.txt",
       "ou\xE9"
       "e lat\xE9rale (forme: cylindrique) rouge-blanche \"A1\"",
       "Un feu \xE0 \xE9"
       "clats blanc-rouge avec une p\xE9riode de 5 secondes et une port\xE9"
       "e de 10 "
       "milles."},
      {XP_SPANISH, "objinfo-es.txt", "oya lateral (forma: cil\xEDndrica) roja-blanca \"A1\"",
       "Una luz de destellos blanca-roja con periodo de 5 segundos y alcance de 10 millas."},
      {XP_GERMAN, "objinfo-de.txt", "ote-weisse Lateralboje (Form: zylindrisch) \"A1\"",
       "Weissem-rotem Blitzfeuer alle 5 Sekunden sichtbar auf 10 Meilen."},
      {XP_ITALIAN, "objinfo-it.txt", "oa laterale (forma cilindrica) rossa-bianca \"A1\"",
       "Luce lampeggiante bianca-rossa di periodo 5 secondi e portata 10 miglia."},
  };
  const struct {
    int32_t y, flags;
  } rows[] = {{ROW_GROUPS, XP_FIND_POINTS}, {ROW_LIGHTS, XP_FIND_POINTS}, {ROW_DANGERS, XP_FIND_POINTS}};
  for (const auto &c : cases) {
    xp_SetLanguage(c.language);
    report_ = c.report;
    // The English file is kept, since the other tests add their searches to it. The remaining
    // reports are written in this test, so the files of an earlier run are removed here.
    if (c.language != XP_ENGLISH) std::remove(test_PicturePath(report_).c_str());
    for (const auto &row : rows) {
      // Eleven positions from 20 to 420, at the spacing of the objects in the tables above. A
      // place where nothing lies gives an empty list and passes without a check.
      for (int32_t x = 20; x <= 420; x += 40) {
        for (const Listed &l : Search(x, row.y, row.flags))
          EXPECT_FALSE(l.sentence.empty()) << c.report << " " << x << "," << row.y;
      }
    }
    // Lines and areas are searched for the report alone; their sentences are not compared here.
    for (const auto &at : {std::pair<int32_t, int32_t>{100, 305}, {100, 325}, {250, 340}, {20, 120}})
      Search(at.first, at.second);
    std::vector<Listed> group = Search(20, ROW_GROUPS, XP_FIND_POINTS);
    ASSERT_FALSE(group.empty());
    // Searched for and not compared as a whole, because the group's sentence also holds the
    // abbreviation, the light, the fog signal and the topmark.
    EXPECT_NE(std::string::npos, group[0].sentence.find(c.buoy)) << group[0].sentence;
    std::vector<Listed> light = Search(20, ROW_LIGHTS, XP_FIND_POINTS);
    ASSERT_EQ(1u, light.size());
    EXPECT_EQ(c.light, light[0].sentence) << c.report;
  }
}

// The information windows over the drawn harbour, through the toolkit into
// the frame buffer of the host tree, each step written with fbshot.
class XpHarbourWindows : public XpHarbour {
 protected:
  void SetUp() override
  {
    XpHarbour::SetUp();
    // The screen of the host tree is a plain file. It gets its full size, 480 * 234 * 2 = 224640
    // zero bytes, before Smartcpy_Init runs.
    tree_.write("/dev/fb", std::string(480 * 234 * 2, '\0'));
    ASSERT_EQ(QMX_SUCCESS, Smartcpy_Init());
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    ASSERT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));
    VideoModeRecord mode = {480, 234, nullptr};
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull));
    // The drawing's picture of the chart, shown under the windows by a
    // layout window's chart area.
    chart_area_.Bind(1);
    // Besides the picture, this drawing collects the navaid labels, among them the "Fl R 5s" that
    // PopUpsNextToTheirPoints looks up later.
    ASSERT_FALSE(qmx_IsFatal(chart_area_.DrawAllLayers(&KT2MapContext, &KT2ResourceContext)));
    layout_init_ = WinInit{0, 0, 480, 234, 0, 0, 0, 0, 0, 0, 0, {}};
    chart_init_.head = {0, 0, 480, 234, 0x02000005u, 0xFFFF, 0};
    // The per-class arrays of the window information are indexed by the widget class less 2.
    // Count, init record, handle and object of the chart area must all go under this same index.
    const int32_t ca = WidgetClass::ChartArea - 2;
    layout_info_ = WindowInfo{};
    // The window information refers to its parts by pointer. They are members and not locals,
    // because the window goes on using them after SetUp has returned.
    layout_info_.pixels = layout_pixels_.data();
    layout_info_.init = &layout_init_;
    layout_info_.counts[ca] = 1;
    layout_info_.inits[ca] = &chart_init_;
    layout_info_.handles[ca] = &chart_handle_;
    layout_info_.objects[ca] = &chart_object_;
    layout_ = ToolkitWindow{};
    chart_object_ = ChartAreaObject{};
    ASSERT_FALSE(qmx_IsFatal(wtk_ProcessEvent(&layout_, ToolkitEvent::Init, &layout_info_, nullptr, nullptr)));
    WN_SetFocus(&layout_, FOCUS_WIDGET, WidgetClass::ChartArea, 0);
    ASSERT_FALSE(
        qmx_IsFatal(wtk_ProcessEvent(&layout_, ToolkitEvent::AttachChartGC, &chart_area_.gc, nullptr, &scrfull)));
    // The drawing is 512 rows high and the screen 234. Counted from the bottom, the offset 512 -
    // 234 = 278 selects the top 234 rows, the same ones that ShowChart copies.
    ShuttleRecord shuttle = {0, 512 - 234, 480, 234, 0, 0, 1};
    ASSERT_FALSE(qmx_IsFatal(wtk_ProcessEvent(&layout_, ToolkitEvent::SetShuttle, &shuttle, nullptr, &scrfull)));
    ASSERT_FALSE(qmx_IsFatal(WN_WinGetGcControl(&layout_)));
    ASSERT_FALSE(qmx_IsFatal(WN_WinOpen(&layout_, 0, 0, &scrfull)));
    ShowChart();
    // The pop-ups find the chart area through this global. It points into the fixture, so TearDown
    // has to clear it before the fixture is destroyed.
    xp_PopUpChartArea = &chart_handle_;
    for (auto init : {ObjInfo_Init, Details_Init, AbbrvStingWin_Init, Ports_PopUPWin_Init, OperationInProgress_Init})
      ASSERT_FALSE(qmx_IsFatal(init()));
    // Tells which text box has the focus: 0 none, 1 the object list, 2 the details. It is global,
    // so a test that stopped with a box open must not pass its value on.
    WhichTBox = 0;
  }
  void TearDown() override
  {
    // Closed whether or not the test opened them or closed them itself, so a test that stops
    // halfway leaves no window to the next. The layout window goes last, since the others lie over
    // it.
    ObjInfo_Close();
    AbbrvStingWin_Close();
    Ports_PopUPWin_Close();
    OperationInProgress_Close();
    WN_WinClose(&layout_, -1, -1, &scrfull);
    xp_PopUpChartArea = nullptr;
    XpHarbour::TearDown();
  }

  // The drawing's top rows in the layout window's picture, so that the
  // chart stays under the windows as they open and close.
  void ShowChart()
  {
    for (int32_t row = 0; row < 234; ++row)
      for (int32_t x = 0; x < 480; ++x)
        gf_PutPixelColour(layout_.core.gc, x, row, gf_GetPixel(&chart_area_.gc, x, row));
    ASSERT_FALSE(qmx_IsFatal(WN_WinRefresh(&layout_, 1, &scrfull)));
  }

  // The frame buffer as a picture, taken by fbshot.
  void Shot(const char *name)
  {
    char self[4096] = {};
    // readlink writes no terminator, so the path is built from the returned length. The tool is
    // expected in the folder of the test program, whatever the working directory. An ASSERT here
    // leaves Shot alone; the calling test runs on.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string tool =
        (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path() / "fbshot").string();
    if (access(tool.c_str(), X_OK) != 0) return;  // the tool is built with the whole tree
    EXPECT_EQ(0, std::system((tool + " " + test_PicturePath(name)).c_str())) << name;
  }

  // A pixel of a text box's window picture (x, y from its lower left).
  static uint16_t BoxPixel(const TextBox &box, int32_t x, int32_t y)
  {
    return gf_GetPixel(&box.frame.gc, x, gr_RowOf(&box.frame.gc, y));
  }
  // Gives a reference to the live control and not a copy. A test can keep it and read the new
  // position after a key, as the list test does with the thumb.
  static ControlCore &Core(TextBox &box, int32_t rect) { return *win_WidgetGetCtrlCore(&box.rectHandles[rect]); }

  pltest::ChartArea chart_area_;
  // Room for one screen of 16-bit pixels, two to each 32-bit word: 480 * 234 / 2 = 56160 words.
  std::vector<uint32_t> layout_pixels_ = std::vector<uint32_t>(480 * 234 / 2);
  WinInit layout_init_{};
  ChartAreaInitRecord chart_init_{};
  WindowInfo layout_info_{};
  WidgetHandle chart_handle_{};
  ChartAreaObject chart_object_{};
  ToolkitWindow layout_{};
};

TEST_F(XpHarbourWindows, ObjectListAndDetailsThroughTheirKeys)
{
  const MeterPos cursor = At(20, ROW_GROUPS);
  ASSERT_FALSE(qmx_IsFatal(ObjInfo_Open(cursor)));
  Shot("objinfo-list.png");
  // Enough rows are needed for the two steps down below; with a single object the highlight could
  // not reach 2.
  ASSERT_GT(ObjectInfoListCtx.count, 3);
  EXPECT_EQ(1, WhichTBox);
  EXPECT_EQ(XP_TB_FOCUS, ObjectInfoTBox.state);
  EXPECT_EQ(0, IsOperWinOpen);
  EXPECT_EQ(0, ObjectInfoHighlightStatus);
  // The black bar over the first row, under the area's top; the vertical
  // thumb at the top of its track.
  const ControlCore &area = *win_WidgetGetCtrlCore(&ObjectInfoTBox.areaHandle);
  // y counts from the lower edge, so this pixel lies just under the top of the area, within the
  // bar over the first row.
  EXPECT_EQ(0x0000, BoxPixel(ObjectInfoTBox, area.x + 150, area.y + area.height - 2));
  const ControlCore &track = Core(ObjectInfoTBox, XP_TB_VTHUMB - 1), &thumb = Core(ObjectInfoTBox, XP_TB_VTHUMB);
  // Measured from below as well: the thumb is at the top of its track when both upper edges meet.
  // A track of 100 at y = 10 with a thumb of 30 would put the thumb at y = 80.
  EXPECT_EQ(track.y + track.height - thumb.height, thumb.y);
  EXPECT_LT(thumb.height, track.height);

  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 7));
  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 7));
  Shot("objinfo-list-down.png");
  EXPECT_EQ(2, ObjectInfoHighlightStatus);
  EXPECT_LT(thumb.y, track.y + track.height - thumb.height);  // the thumb moved down
  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 5));      // taken, nothing happens
  EXPECT_EQ(2, ObjectInfoHighlightStatus);

  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 21));
  Shot("objinfo-details.png");
  EXPECT_EQ(2, WhichTBox);
  EXPECT_EQ(XP_TB_FOCUS, DetailsTBox.state);
  EXPECT_EQ(XP_TB_SHOWN, ObjectInfoTBox.state);
  const ControlCore &details = *win_WidgetGetCtrlCore(&DetailsTBox.areaHandle);
  // Near the right end of the first row, which shows that the bar covers the row's width and not
  // just its text.
  EXPECT_EQ(0x0000, BoxPixel(DetailsTBox, details.x + details.width - 3, details.y + details.height - 2));
  EXPECT_EQ(XP_NOT_MINE, ObjInfo_KeyProcess(cursor, 8));  // the list has no focus now

  // Down to a line longer than the box, then a page to the right.
  while (static_cast<int32_t>(std::strlen(DetailsTBox.text[DetailsHighlight])) < DetailsTBox.horz.visible &&
         DetailsHighlight + 1 < DetailsTBox.vert.total)
    ASSERT_EQ(QMX_SUCCESS, Details_KeyProcess(7, 0));
  ASSERT_GE(static_cast<int32_t>(std::strlen(DetailsTBox.text[DetailsHighlight])), DetailsTBox.horz.visible);
  // Taken as a number, because the control itself moves with the key and a reference would compare
  // the new place with itself.
  const int32_t thumbX = Core(DetailsTBox, XP_TB_HTHUMB).x;
  EXPECT_EQ(QMX_SUCCESS, Details_KeyProcess(5, 0));
  Shot("objinfo-details-right.png");
  EXPECT_GT(DetailsTBox.horz.position, 0);
  EXPECT_GT(Core(DetailsTBox, XP_TB_HTHUMB).x, thumbX);
  EXPECT_EQ(QMX_SUCCESS, Details_KeyProcess(4, 0));
  EXPECT_EQ(0, DetailsTBox.horz.position);

  // Another key returns to the list with its highlight; 20 closes both.
  EXPECT_EQ(QMX_SUCCESS, Details_KeyProcess(8, 0));
  EXPECT_EQ(1, WhichTBox);
  EXPECT_EQ(XP_TB_READY, DetailsTBox.state);
  EXPECT_EQ(XP_TB_FOCUS, ObjectInfoTBox.state);
  EXPECT_EQ(2, ObjectInfoHighlightStatus);
  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 21));
  // A marker value: after the close it must have been replaced, which shows that the front end was
  // sent an event.
  FrontEndDBase.event = 99;
  EXPECT_FALSE(qmx_IsFatal(Details_KeyProcess(20, 0)));
  EXPECT_EQ(0, WhichTBox);
  EXPECT_EQ(XP_TB_READY, ObjectInfoTBox.state);
  EXPECT_EQ(XP_TB_READY, DetailsTBox.state);
  EXPECT_NE(99, FrontEndDBase.event);  // back to plan status

  // Without the focus: 20 is refused, another key is not the list's.
  EXPECT_EQ(WTK_KEY_IGNORED, ObjInfo_KeyProcess(cursor, 20));
  EXPECT_EQ(XP_NOT_MINE, ObjInfo_KeyProcess(cursor, 9));
  // 7 is one of the list's own keys, so without the focus it is ignored like 20, while 9 is handed
  // back as not belonging to the list.
  EXPECT_EQ(WTK_KEY_IGNORED, ObjInfo_KeyProcess(cursor, 7));
  ASSERT_FALSE(qmx_IsFatal(ObjInfo_Open(cursor)));
  // With the focus the same key 9 closes the list and is reported as such, so the caller can tell
  // the two cases apart.
  EXPECT_EQ(XP_LIST_CLOSED, ObjInfo_KeyProcess(cursor, 9));
  EXPECT_EQ(0, WhichTBox);
}

// The list in French and the details in German, with their accented letters.
TEST_F(XpHarbourWindows, ListInFrenchDetailsInGerman)
{
  const MeterPos cursor = At(20, ROW_GROUPS);
  // Looks through the filled rows up to vert.total, since the row of a text depends on the objects
  // and the language. The texts are compared byte by byte in Windows-1252, where \xE9 is the
  // accented e.
  auto anyLine = [](const auto &box, const char *text) {
    for (int32_t i = 0; i < box.vert.total; ++i)
      if (std::strstr(box.text[i], text) != nullptr) return true;
    return false;
  };
  xp_SetLanguage(XP_FRENCH);
  ASSERT_FALSE(qmx_IsFatal(ObjInfo_Open(cursor)));
  Shot("objinfo-list-fr.png");
  EXPECT_TRUE(anyLine(ObjectInfoTBox, "lat\xE9rale"));
  EXPECT_EQ(XP_LIST_CLOSED, ObjInfo_KeyProcess(cursor, 9));

  // The list is closed before the language changes and opened again after it, so that its texts
  // are built anew in German.
  xp_SetLanguage(XP_GERMAN);
  ASSERT_FALSE(qmx_IsFatal(ObjInfo_Open(cursor)));
  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 21));
  Shot("objinfo-details-de.png");
  EXPECT_TRUE(anyLine(DetailsTBox, "Farbe"));
  EXPECT_FALSE(qmx_IsFatal(Details_KeyProcess(20, 0)));
  xp_SetLanguage(XP_ENGLISH);
}

TEST_F(XpHarbourWindows, EmptyListShowsDataNotAvailable)
{
  // Outside the view of 512 x 512 pixels, so not even an area lies under the cursor.
  const MeterPos cursor = At(900, 900);
  ASSERT_FALSE(qmx_IsFatal(ObjInfo_Open(cursor)));
  Shot("objinfo-empty.png");
  EXPECT_EQ(0, ObjectInfoListCtx.count);
  EXPECT_STREQ("Data not available", ObjectInfoTBox.text[0]);
  // The message takes up a row of the box but is no object: one row, count 0. The keys therefore
  // have to go by the count, or 21 would open details for an object that does not exist.
  EXPECT_EQ(1, ObjectInfoTBox.vert.total);
  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 21));  // no details
  EXPECT_EQ(1, WhichTBox);
  EXPECT_EQ(XP_TB_READY, DetailsTBox.state);
  EXPECT_EQ(QMX_SUCCESS, ObjInfo_KeyProcess(cursor, 7));
  EXPECT_EQ(0, ObjectInfoHighlightStatus);
}

TEST_F(XpHarbourWindows, PopUpsNextToTheirPoints)
{
  // The label the drawing collected for the lateral buoy "A1".
  int32_t found = 0, fx = 0, fy = 0;
  char label[21] = {};
  // Tries points 4 pixels apart until one meets a label, and keeps the place of the first hit in
  // fx and fy. A label at least 4 pixels wide and high cannot slip through the grid.
  for (int32_t y = 0; y < 512 && !found; y += 4)
    for (int32_t x = 0; x < 120 && !found; x += 4)
      if (pl_SearchNavaidAbbrvString(x, y, &found, label, 0) == QMX_SUCCESS && found) fx = x, fy = y;
  ASSERT_EQ(1, found);
  EXPECT_STREQ("Fl R 5s", label);
  // From the drawing's y to that of the screen, which shows the top 234 of its 512 rows: y = 300
  // in the drawing is 22 on the screen.
  ASSERT_FALSE(qmx_IsFatal(AbbrvStingWin_Open({fx, fy - (512 - 234)}, label)));
  int32_t first[2] = {0, 0}, again[2] = {0, 0};
  wfr_ProcessEvent(&AbbrvStingWin.frame, ToolkitEvent::GetPosition, nullptr, first, &scrfull);
  ASSERT_FALSE(qmx_IsFatal(AbbrvStingWin_Open({300, 100}, label)));  // only the text is replaced
  wfr_ProcessEvent(&AbbrvStingWin.frame, ToolkitEvent::GetPosition, nullptr, again, &scrfull);
  EXPECT_EQ(first[0], again[0]);
  EXPECT_EQ(first[1], again[1]);
  Shot("popup-abbreviation.png");
  EXPECT_EQ(QMX_SUCCESS, AbbrvStingWin_Close());
  // Closing a closed window succeeds too, which TearDown relies on when it closes this one again.
  EXPECT_EQ(QMX_SUCCESS, AbbrvStingWin_Close());

  // Near the bottom and right edges the windows stay on the chart area.
  char name[41] = "Marina Sud";
  // The blanks are added in place, so the array has to be longer than the name itself.
  Ports_PaddSpacesToName(name);
  ASSERT_FALSE(qmx_IsFatal(Ports_PopUPWin_Open({470, 228}, name)));
  int32_t pos[2] = {0, 0}, size[2] = {0, 0};
  wfr_ProcessEvent(&PortsPopUpWinDescr.frame, ToolkitEvent::GetPosition, nullptr, pos, &scrfull);
  wfr_ProcessEvent(&PortsPopUpWinDescr.frame, ToolkitEvent::GetDimension, nullptr, size, &scrfull);
  // The point is 10 pixels from the right edge, so the window is moved left until it ends exactly
  // at column 480.
  EXPECT_EQ(480, pos[0] + size[0]);
  Shot("popup-port.png");
  Ports_PopUPWin_Close();

  // The operation pop-up at the best place for a chart point in the
  // bottom right corner: whole on the screen.
  ASSERT_FALSE(qmx_IsFatal(OperationInProgress_OpenAtBestPos(At(475, 5))));
  // This window is left open; TearDown closes it.
  EXPECT_EQ(1, IsOperWinOpen);
  wfr_ProcessEvent(&OperationInProgressWin.frame, ToolkitEvent::GetPosition, nullptr, pos, &scrfull);
  wfr_ProcessEvent(&OperationInProgressWin.frame, ToolkitEvent::GetDimension, nullptr, size, &scrfull);
  EXPECT_GE(pos[0], 0);
  EXPECT_GE(pos[1], 0);
  EXPECT_LE(pos[0] + size[0], 480);
  EXPECT_LE(pos[1] + size[1], 234);
  Shot("popup-operation.png");
}

}  // namespace
