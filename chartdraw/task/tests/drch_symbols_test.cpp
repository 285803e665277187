// Chart symbols drawn by the running drawing task: a written symbol sheet
// (every navaid class, buoy and beacon shape, colour pattern and category,
// lights of each colour, and the general point rules' classes and
// categories) and a sheet of light sectors, published as PNG pictures under
// symbols/; lake outlines in the scheme's cyan; and the abbreviation and
// photo-marker lists emptied for every new picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/task/tests/drch_task_world.h"
#include "chartdraw/presentation/tests/pl_symbol_chart.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "kernel/startup/tests/test_pictures.h"

using symchart::AttrValue;
using symchart::Class;
using symchart::Colours;
using symchart::Enum;
using symchart::List;
using symchart::M;
using symchart::Member;

namespace {

using namespace drchtest;

// Cells of the sheet, 28 pixels apart, row by row from the top left.
struct Grid {
  // Cells used so far. One Grid serves all layers of the sheet, so symbols of different layers
  // never share a cell.
  int n = 0;
  Member Place(Member m)
  {
    // Eighteen cells make a row and y grows upwards: n = 0 lands at (16, 496), n = 17 at (492,
    // 496) and n = 18 starts the next row at (16, 468). Row 17 is at y = 20, so 324 cells fit in a
    // 512 pixel view; the sheet uses 312. Adding more than 12 symbols would push the last ones
    // below the picture.
    m.x = 16 + 28 * (n % 18);
    m.y = 496 - 28 * (n / 18);
    ++n;
    return m;
  }
};

// The symbol sheet: navaids in layer 88, the general rules in their layers.
std::vector<chartwriter::LayerItem> SheetLayers()
{
  // Colour numbers as S-57 charts write them. Mind the short names: B is black and BL is blue, GR
  // is grey and BR is brown.
  const int R = 3, G = 4, B = 2, Y = 6, W = 1, GR = 7, BR = 8, O = 11, BL = 5;
  Grid grid;
  std::vector<Member> navaids;
  // Takes the next free cell, so the order of the add calls decides where a symbol appears in the
  // published picture.
  auto add = [&](Member m) { navaids.push_back(grid.Place(std::move(m))); };
  auto shape = [](int s) { return Enum("BOYSHP", s); };
  // Each buoy shape gets 15 symbols: seven lateral colour patterns, the first without any colour,
  // four cardinal marks and four other classes. The eight shapes fill 120 cells.
  for (int s = 1; s <= 8; ++s) {
    for (const std::vector<int> &c : std::vector<std::vector<int>>{{}, {R}, {G}, {R, G}, {G, R}, {R, G, R}, {G, R, G}})
      add(M("BOYLAT", {shape(s), Colours(c)}));
    // Colour bands for categories 1 to 4, that is north, east, south and west; the index k is one
    // less than CATCAM.
    const std::vector<int> cardinal[4] = {{B, Y}, {B, Y, B}, {Y, B}, {Y, B, Y}};
    for (int k = 0; k < 4; ++k) add(M("BOYCAR", {shape(s), Enum("CATCAM", k + 1), Colours(cardinal[k])}));
    add(M("BOYISD", {shape(s), Colours({B, R, B})}));
    add(M("BOYSAW", {shape(s), Colours({R, W})}));
    add(M("BOYSPP", {shape(s), Colours({Y})}));
    add(M("BOYINB", {shape(s), Colours({R})}));
  }
  // Beacon shape 2 is left out, and the entry 0 is written as 254. Seven shapes with six symbols
  // each take 42 cells.
  for (int s : {0, 1, 3, 4, 5, 6, 7}) {
    const AttrValue bcnshp = Enum("BCNSHP", s == 0 ? 254 : s);
    add(M("BCNLAT", {bcnshp, Colours({})}));
    add(M("BCNLAT", {bcnshp, Colours({R})}));
    add(M("BCNCAR", {bcnshp, Enum("CATCAM", 1), Colours({B, Y})}));
    add(M("BCNISD", {bcnshp, Colours({B, R, B})}));
    add(M("BCNSAW", {bcnshp, Colours({R, W})}));
    add(M("BCNSPP", {bcnshp, Colours({Y})}));
  }
  // A second number of 0 means no colour: the mark is then written with an empty colour list, to
  // be drawn by its shape alone.
  for (const auto &[top, colour] : std::vector<std::pair<int, int>>{{1, R},
                                                                    {1, G},
                                                                    {1, 0},
                                                                    {2, 0},
                                                                    {3, R},
                                                                    {3, 0},
                                                                    {4, 0},
                                                                    {5, R},
                                                                    {5, G},
                                                                    {5, 0},
                                                                    {6, 0},
                                                                    {7, 0},
                                                                    {10, 0},
                                                                    {11, 0},
                                                                    {13, 0},
                                                                    {14, 0}})
    add(M("TOPMAR", {Enum("TOPSHP", top), Colours(colour ? std::vector<int>{colour} : std::vector<int>{})}));
  for (int top : {24, 25, 1}) add(M("DAYMAR", {Enum("TOPSHP", top)}));
  for (const char *c : {"FOGSIG", "LITFLT", "LITVES", "RADRFL", "RDOSTA", "RETRFL", "RTPBCN"}) add(M(c));
  for (int r : {1, 2, 254}) add(M("RADSTA", {Enum("CATRAS", r)}));
  // US-only patterns.
  for (int sys : {1, 2})
    for (int c : {R, G}) add(M("BCNLAT", {Enum("MARSYS", sys), Colours({c})}));
  add(M("BOYINB", {Colours({G})}));
  for (int c : {GR, O, BR}) add(M("BCNSPP", {Colours({c})}));
  // Lights of each colour, alone and on a buoy; flood and strip lights.
  std::vector<Member> lights;
  // Lights are gathered in a list of their own but take cells from the same grid, then follow the
  // other navaids in layer 88.
  for (int c : {W, R, G, Y, BL}) lights.push_back(grid.Place(M("LIGHTS", {Colours({c}), List("CATLIT", {1})})));
  for (int cat : {8, 9}) lights.push_back(grid.Place(M("LIGHTS", {Colours({W}), List("CATLIT", {cat})})));
  for (int c : {W, R, G, Y}) {
    Member buoy = grid.Place(M("BOYSPP", {shape(4), Colours({Y})}));
    Member light = M("LIGHTS", {Colours({c}), List("CATLIT", {1})});
    // The light takes the buoy's position instead of a cell of its own, and Group joins the two at
    // that point. Passing the light to Place would move it away from its buoy.
    light.x = buoy.x, light.y = buoy.y;
    for (Member &m : symchart::Group({buoy, light}, buoy.x, buoy.y)) lights.push_back(m);
  }
  navaids.insert(navaids.end(), lights.begin(), lights.end());

  std::vector<chartwriter::LayerItem> layers;
  layers.push_back(symchart::MakeLayer(88, navaids));
  std::vector<Member> control, landmarks, seabed, ports, services, shore, tracks, cultural, fish;
  for (int c = 1; c <= 4; ++c) control.push_back(grid.Place(M("CTRPNT", {Enum("CATCTR", c)})));
  cultural.push_back(grid.Place(M("PYLONS")));
  fish.push_back(grid.Place(M("MARCUL")));
  // Landmark category and function. The same category comes with several functions, such as 17
  // with 0, 20 and 30, because the function can change the symbol; 0 here is written as function
  // 1.
  for (const auto &[l, f] : std::vector<std::pair<int, int>>{{1, 0},
                                                             {2, 0},
                                                             {3, 0},
                                                             {4, 0},
                                                             {5, 0},
                                                             {6, 0},
                                                             {7, 0},
                                                             {7, 30},
                                                             {9, 0},
                                                             {15, 0},
                                                             {17, 0},
                                                             {17, 20},
                                                             {17, 30},
                                                             {18, 0},
                                                             {19, 0},
                                                             {20, 0},
                                                             {20, 26}})
    landmarks.push_back(grid.Place(M("LNDMRK", {List("CATLMK", {l}), List("FUNCTN", {f ? f : 1})})));
  for (int f : {20, 22, 26, 35, 1}) landmarks.push_back(grid.Place(M("BUISGL", {List("FUNCTN", {f})})));
  landmarks.push_back(grid.Place(M("FORSTC")));
  for (int p : {1, 5, 8, 9, 3}) landmarks.push_back(grid.Place(M("PRDARE", {Enum("CATPRA", p)})));
  for (int s : {2, 3, 4, 1}) landmarks.push_back(grid.Place(M("SILTNK", {Enum("CATSIL", s)})));
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 17}) seabed.push_back(grid.Place(M("SBDARE", {List("NATSUR", {n})})));
  seabed.push_back(grid.Place(M("WEDKLP")));
  // Three buoy shapes in six colours each give 18 mooring buoys; the facility after them has
  // category 1 and no colour.
  for (int s : {6, 7, 2})
    for (int c : {B, R, G, Y, GR, BR})
      ports.push_back(grid.Place(M("MORFAC", {Enum("CATMOR", 7), Enum("BOYSHP", s), Colours({c})})));
  ports.push_back(grid.Place(M("MORFAC", {Enum("CATMOR", 1), Enum("BOYSHP", 254), Colours({})})));
  for (const char *c : {"CGUSTA", "PILBOP", "RSCSTA", "SISTAT", "SMCFAC"}) services.push_back(grid.Place(M(c)));
  shore.push_back(grid.Place(M("SLCONS", {Enum("CATSLC", 12)})));
  shore.push_back(grid.Place(M("PONTON")));
  // One-way calling points all round the compass, from 5 to 342.5 degrees in steps of 22.5. The
  // offset of 5 keeps them off the exact compass points.
  for (int k = 0; k < 16; ++k)
    tracks.push_back(grid.Place(M("RDOCAL", {Enum("TRAFIC", 3), symchart::Real("ORIENT", 22.5 * k + 5)})));
  // Two-way points need only half the circle, 5 to 162.5 degrees, because the opposite bearing
  // describes the same line of traffic.
  for (int k = 0; k < 8; ++k)
    tracks.push_back(grid.Place(M("RDOCAL", {Enum("TRAFIC", 4), symchart::Real("ORIENT", 22.5 * k + 5)})));
  tracks.push_back(grid.Place(M("RDOCAL", {Enum("TRAFIC", 254), symchart::Real("ORIENT", 0), Enum("COMCHA", 10)})));
  tracks.push_back(grid.Place(M("FAIRWY")));
  layers.push_back(symchart::MakeLayer(28, control));
  layers.push_back(symchart::MakeLayer(32, cultural));
  layers.push_back(symchart::MakeLayer(48, fish));
  layers.push_back(symchart::MakeLayer(64, landmarks));
  layers.push_back(symchart::MakeLayer(84, seabed));
  layers.push_back(symchart::MakeLayer(104, ports));
  layers.push_back(symchart::MakeLayer(128, services));
  layers.push_back(symchart::MakeLayer(136, shore));
  layers.push_back(symchart::MakeLayer(148, tracks));
  return layers;
}

// A light with its sector limits in degrees. Visibility 1 is the default; only the obscured and
// partly obscured sectors pass another value.
Member Light(std::vector<int> colours, double s1, double s2, int litvis = 1)
{
  return M("LIGHTS",
           {Colours(colours), List("LITVIS", {litvis}), symchart::Real("SECTR1", s1), symchart::Real("SECTR2", s2)});
}

// Light sectors: a buoy with a red sector, overlapping sectors, a leading
// light (green, white, red), an all-round light, an obscured and a partly
// obscured sector, a sector across north.
std::vector<chartwriter::LayerItem> SectorLayers()
{
  const int R = 3, G = 4, W = 1, Y = 6;
  std::vector<Member> all;
  // Places all members of one group at a single point, so that a mark and its lights, or several
  // sectors, share a centre.
  auto add = [&](std::vector<Member> g, int32_t x, int32_t y) {
    g = symchart::Group(g, x, y);
    all.insert(all.end(), g.begin(), g.end());
  };
  add({M("BOYLAT", {Colours({R})}), Light({R}, 0, 90)}, 110, 400);
  // The green sector from 90 to 120 lies wholly inside the red one from 0 to 180, so their arcs
  // compete for the same bearings.
  add({Light({R}, 0, 180), Light({G}, 90, 120)}, 380, 400);
  // The three sectors meet exactly at 268 and 272 degrees: 8 degrees of green, 4 of white and 8 of
  // red.
  add({M("BCNSPP", {Colours({Y})}), Light({G}, 260, 268), Light({W}, 268, 272), Light({R}, 272, 280)}, 420, 150);
  // Equal limits stand for the whole circle, not for a sector of no width.
  add({Light({Y}, 45, 45)}, 110, 110);
  add({Light({W}, 150, 230, 7), Light({G}, 60, 100, 8)}, 250, 250);
  // The second limit is smaller than the first, so the sector runs through north: 300 to 360 and
  // on to 60, 120 degrees in all.
  add({M("BOYSAW", {Colours({R, W})}), Light({W}, 300, 60)}, 120, 250);
  return {symchart::MakeLayer(88, all)};
}

std::string Picture(const std::string &name) { return test_PicturePath("symbols/" + name + ".png"); }

// The front end's level-0 view shows the written chart at a range.
void ShowChart(symchart::WrittenChart &chart, double range, int32_t originX = 0)
{
  chart.Load();
  // The directory has to be filled from the loaded chart before the view is set, because SetView
  // takes its map from entry 0.
  ASSERT_EQ(QMX_SUCCESS, cdt_initMapdir(0));
  ASSERT_EQ(QMX_SUCCESS, cdt_loadMapDir(0));
  chartview::SetView(&KT2MapContext, KT2MapDirectory.map[0], 14, originX, 0, 512, 512, 5);
  KT2MapContext.range = range;
  ch2_CountLayers(&KT2MapContext);
  KT2ResourceContext = chart.rc;
}

// The tests fill this by position, so the order of the fields matters: {1.0, 3, 2, 1, 1} is range,
// display mode, presentation, light sectors and symbol size. Fields left out keep their defaults,
// as in DrawPicture({}, time).
struct Settings {
  double range = 1.0;
  int32_t displayMode = 3, presentation = 2, lightSectors = 1, large = 1;
};

// One 'A' drawn to the end; the published picture.
Published DrawPicture(const Settings &s, int32_t time)
{
  DrwMessage m = DrawRequest(s.range, s.displayMode, time);
  // DrawRequest leaves presentation and light sectors at zero and the symbol size at 1, so the
  // settings are written over it before sending.
  m.data.presentation = static_cast<uint8_t>(s.presentation);
  m.data.lightSectors = s.lightSectors;
  m.data.largeSymbols = s.large;
  Send(m);
  const std::vector<int> codes = NoticesUntilComplete();
  EXPECT_FALSE(codes.empty());
  // The check above does not end the function, and back() on an empty list is undefined.
  if (!codes.empty()) {
    EXPECT_EQ(DRCH_PICTURE_COMPLETE, codes.back());
  }
  return TakePublished();
}

// Counts exact matches only; blended or slightly different shades do not count.
int CountColour(const GrContext &gc, uint16_t colour)
{
  int n = 0;
  for (int32_t row = 0; row < gc.height; ++row)
    for (int32_t x = 0; x < gc.width; ++x) n += gf_GetPixel(&gc, x, row) == colour ? 1 : 0;
  return n;
}

TEST(DrawTaskSymbols, SymbolSheetsAndLightSectors)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-symbols");
  xp_SetLanguage(XP_ENGLISH);
  symchart::WrittenChart sheet(SheetLayers());
  const struct {
    const char *name;
    Settings settings;
  } sheets[] = {{"symbols-intl-near", {1.0, 3, 2, 1, 1}},
                {"symbols-intl-far", {4.0, 3, 2, 1, 1}},
                {"symbols-us", {1.0, 3, 1, 1, 1}},
                {"symbols-large", {1.0, 3, 2, 1, 2}}};
  int time = 100000;
  for (const auto &s : sheets) {
    // The view is set to the same range that the request carries, and the chart is loaded anew for
    // each picture.
    ShowChart(sheet, s.settings.range);
    Published p = DrawPicture(s.settings, time++);
    EXPECT_EQ(s.settings.large == 2 ? 1024 : 512, p.gc.width);
    EXPECT_TRUE(pngw::WriteContext(p.gc, Picture(s.name)));
    // Icons all over the sheet: red, green and yellow ink of buoys and lights.
    for (uint16_t ink : {0xF800, 0x0600, 0xFFE0}) EXPECT_GT(CountColour(p.gc, ink), 200) << s.name << " " << ink;
  }

  symchart::WrittenChart sectors(SectorLayers());
  ShowChart(sectors, 1.0);
  // Sectors switched on by setting 2. The red and green pixels of this picture are the measure for
  // the automatic setting 3 below.
  Published day = DrawPicture({1.0, 3, 2, 2, 1}, time++);
  EXPECT_TRUE(pngw::WriteContext(day.gc, Picture("sectors-day")));
  const int dayArcs = CountColour(day.gc, 0xF800) + CountColour(day.gc, 0x07E0);
  // Automatic: no sectors by day, sectors in the dark scheme.
  Published automaticDay = DrawPicture({1.0, 3, 2, 3, 1}, time++);
  // By day the automatic picture must have over 400 fewer red and green pixels than the one with
  // arcs; the symbols keep some of both colours, so the count does not drop to zero.
  EXPECT_LT(CountColour(automaticDay.gc, 0xF800) + CountColour(automaticDay.gc, 0x07E0) + 400, dayArcs);
  Published dark = DrawPicture({1.0, 2, 2, 3, 1}, time++);
  EXPECT_TRUE(pngw::WriteContext(dark.gc, Picture("sectors-dark")));
  // Display mode 2 is the dark scheme. Its arcs need not match the day picture pixel for pixel, so
  // it may fall short by up to 199.
  EXPECT_GT(CountColour(dark.gc, 0xF800) + CountColour(dark.gc, 0x07E0) + 200, dayArcs);
  EndWorld(root);
}

TEST(DrawTaskSymbols, LakeOutlinesTakeTheSchemeCyan)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-lake");
  chartwriter::LayerItem lake;
  lake.layer.code = 57;
  chartwriter::Feature outline;
  outline.type = 32, outline.cls = Class("LAKARE"), outline.outline = {{1, true}};
  lake.layer.features = {outline};
  // The lake's outline is one level line from x = 40 to x = 470 at y = 200, so the test knows
  // which pixels it must cross.
  symchart::WrittenChart chart({lake}, {{{40, 200}, {470, 200}}});
  ShowChart(chart, 1.0);
  int time = 120000;
  for (int32_t mode : {3, 2}) {
    Published p = DrawPicture({1.0, mode, 2, 1, 1}, time++);
    // Read after the drawing and once per mode, since the colour depends on the scheme in use.
    const uint16_t cyan = drch_ShallowColour();
    int onLine = 0;
    // Looks at 300 columns and five rows around y = 200, which leaves room for the line's width.
    // Chart y grows upwards, so gr_RowOf turns it into a picture row. At least 300 hits mean one
    // cyan pixel per column on average.
    for (int32_t x = 100; x < 400; ++x)
      for (int32_t y = 198; y <= 202; ++y) onLine += gf_GetPixel(&p.gc, x, gr_RowOf(&p.gc, y)) == cyan ? 1 : 0;
    EXPECT_GE(onLine, 300) << "display mode " << mode << " cyan " << std::hex << cyan;
  }
  EndWorld(root);
}

// Entries of the slot-0 lists now.
std::vector<std::pair<int32_t, int32_t>> LabelPositions()
{
  std::vector<std::pair<int32_t, int32_t>> out;
  // Only entries below the counter belong to the current picture. The positions are copied out
  // because the next picture refills the list.
  for (int32_t i = 0; i < pl_NavaidAbbrvCounter[0]; ++i)
    out.push_back({pl_NavaidAbbrvInfoArray[0][i].x, pl_NavaidAbbrvInfoArray[0][i].y});
  return out;
}
std::vector<std::pair<int32_t, int32_t>> PhotoPositions()
{
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < pl_PhotoCounter[0]; ++i)
    out.push_back({pl_PhotoInfoArray[0][i].x, pl_PhotoInfoArray[0][i].y});
  return out;
}

// Near means within the search distance in both x and y, a square rather than a circle. An old
// position this close to one of view B may rightly find B's entry, so the test leaves it out.
bool Close(std::pair<int32_t, int32_t> a, const std::vector<std::pair<int32_t, int32_t>> &set)
{
  for (const auto &b : set)
    if (std::abs(a.first - b.first) <= PL_SEARCH_DISTANCE && std::abs(a.second - b.second) <= PL_SEARCH_DISTANCE)
      return true;
  return false;
}

TEST(DrawTaskSymbols, EveryPictureCollectsItsOwnLabelsAndPhotos)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-lists");
  xp_SetLanguage(XP_ENGLISH);
  // View A: 520 fog signals labelled "A" and three photos; view B, 600
  // pixels east: three labelled "VHF 9" and one photo.
  std::vector<Member> a, b, photosA, photosB;
  // Twenty rows of 26 signals, 18 pixels apart, from (10, 10) to (460, 352): more than enough to
  // fill the label list.
  for (int i = 0; i < 520; ++i)
    a.push_back({Class("FOGSIG"), {Enum("abrchr", 13)}, 10 + 18 * (i % 26), 10 + 18 * (i / 26)});
  for (int i = 0; i < 3; ++i) {
    // In view B, x = 700 becomes 100, so the first signal stands at (100, 105), just 5 pixels
    // above a signal of view A at (100, 100). A label left over from A would therefore be found
    // here as "A" instead of "VHF 9".
    b.push_back({Class("FOGSIG"), {Enum("abrchr", 14)}, 700 + 40 * i, 105});
    photosA.push_back({Class("panpho"), {Enum("OBJNAM", 12), symchart::Real("ORIENT", 90)}, 100 + 100 * i, 450});
  }
  // Appears at (105, 455) in view B, close to view A's first photo at (100, 450), so a stale photo
  // entry would compete with it.
  photosB.push_back({Class("panpho"), {Enum("OBJNAM", 10), symchart::Real("ORIENT", 90)}, 705, 455});
  std::vector<Member> navaids = a;
  navaids.insert(navaids.end(), b.begin(), b.end());
  std::vector<Member> photos = photosA;
  photos.insert(photos.end(), photosB.begin(), photosB.end());
  symchart::WrittenChart chart({symchart::MakeLayer(88, navaids), symchart::MakeLayer(184, photos)});
  // The origin is given in map units at zoom shift 14, so 600 pixels are shifted left by 14 bits.
  const int32_t eastOrigin = 600 << 14;
  int time = 130000;

  // View B alone: where its entries land.
  ShowChart(chart, 1.0, eastOrigin);
  // Drawn before view A has ever been shown, so these positions are free of its entries and can
  // serve as the reference.
  DrawPicture({}, time++);
  const auto labelsB = LabelPositions();
  const auto photosAtB = PhotoPositions();
  ASSERT_EQ(3u, labelsB.size());
  ASSERT_EQ(1u, photosAtB.size());

  // Each pass draws A and then B. Repeating mode 3 checks that unchanged settings empty the lists
  // too, and mode 2 checks a change of scheme.
  for (int32_t displayMode : {3, 3, 2}) {  // the same settings, then other settings
    ShowChart(chart, 1.0, 0);
    DrawPicture({1.0, displayMode}, time++);
    EXPECT_EQ(PL_NAVAID_LABELS, pl_NavaidAbbrvCounter[0]) << "view A fills the label list";
    const auto labelsA = LabelPositions();
    const auto photosAtA = PhotoPositions();
    ASSERT_EQ(3u, photosAtA.size());

    ShowChart(chart, 1.0, eastOrigin);
    DrawPicture({1.0, displayMode}, time++);
    // The drawing task and the front end share these lists, so the searches run under their common
    // mutex, as the front end's would.
    ASSERT_EQ(0, pthread_mutex_lock(&pltkFEDrchMutex));
    for (const auto &p : labelsB) {
      // Starts at the opposite of the expected answer, so a search that writes nothing fails; the
      // search for view A's entries below starts at 1 for the same reason.
      int32_t found = 0;
      char text[PL_LABEL_CHARS + 1];
      pl_SearchNavaidAbbrvString(p.first, p.second, &found, text, 0);
      EXPECT_EQ(1, found) << displayMode;
      EXPECT_STREQ("VHF 9", text);
    }
    int32_t index = -1;
    EXPECT_EQ(1, pl_SearchForPhoto(photosAtB[0].first, photosAtB[0].second, &index, 0));
    // View B has a single photo, so it must be the first entry; a higher index would mean that
    // photos of view A still stand before it.
    EXPECT_EQ(0, index);
    for (const auto &p : labelsA) {
      if (Close(p, labelsB)) continue;
      int32_t found = 1;
      char text[PL_LABEL_CHARS + 1];
      pl_SearchNavaidAbbrvString(p.first, p.second, &found, text, 0);
      EXPECT_EQ(0, found) << "an entry of view A at " << p.first << "," << p.second;
    }
    for (const auto &p : photosAtA) {
      if (Close(p, photosAtB)) continue;
      EXPECT_EQ(0, pl_SearchForPhoto(p.first, p.second, &index, 0)) << "a photo of view A";
    }
    // Released before the next pass asks the drawing task for another picture.
    pthread_mutex_unlock(&pltkFEDrchMutex);
  }
  EndWorld(root);
}

}  // namespace
