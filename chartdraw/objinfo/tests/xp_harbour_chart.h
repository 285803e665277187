// The written harbour chart of the object-information tests and of
// build/card-harbour-chart, with its two companions (a panoramic photo on
// the .pp and a port-guide object on the .krm): navaid groups in every
// master/slave combination, single lights for every light phrase, dangers,
// a landmark, depth areas and contours, an anchorage, a bridge and the
// metadata areas of the datums, laid out on a grid of view pixels. The
// tests place it at the Mercator origin with a pixel of 16,384 metres; the
// card tool places it at sea with a pixel of a few metres.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart/records/ch2_text.h"
#include "chart/tests/chart_writer_attributes.h"
#include "chart/tests/chart_writer_content.h"

namespace harbourchart {

using chartwriter::AttrValue;

constexpr int32_t kUnit = 16384;  // metres a view pixel at the tests' view

// Where the chart lies: its south-west corner in Mercator metres, the
// metres of a grid pixel (a stored unit of the map: shown 1:1 at zoom
// shift 14) and the map, whose corner is the chart's and whose stored unit
// is the grid pixel.
struct Placement {
  int32_t x0 = 0, y0 = 0;
  int32_t unit = kUnit;
  chartwriter::MapSpec map{0, 0, 1000 * kUnit, 1000 * kUnit, 1000, 1000};
};

// The chart at sea: its corner at (x0, y0), a map of 32,768 grid pixels a
// side of `unit` metres each.
inline Placement PlacedAt(int32_t x0, int32_t y0, int32_t unit)
{
  constexpr int32_t side = 32768;
  return {x0, y0, unit, {x0, y0, x0 + side * unit, y0 + side * unit, side, side}};
}

inline uint16_t A(const char *acronym) { return GetAttributeCodeNumberFromText(acronym); }
inline uint8_t C(const char *acronym) { return GetS57CodeNumberFromText(acronym); }
inline AttrValue E(const char *acronym, int64_t v) { return chartwriter::Integer(A(acronym), v); }
inline AttrValue R(const char *acronym, double v) { return chartwriter::Real(A(acronym), v); }
inline AttrValue L(const char *acronym, std::vector<int> v)
{
  AttrValue a;
  a.code = A(acronym);
  for (int x : v) a.bytes.push_back(static_cast<uint8_t>(x));
  return a;
}

// Chart texts of the object names.
enum : int32_t {
  T_A1 = 20,
  T_N1 = 21,
  T_TOWER = 22,
  T_MARINA = 23,
  T_PHONE = 24,
  T_PHOTO = 25,
  T_GREEN = 26,
  T_ABBR = 27,
  T_ANCHOR = 28,
  T_LONG = 29,
  T_DATUM = 12
};

struct Obj {
  uint32_t type;  // 40 point, 32 line, 24 area
  uint8_t cls;
  std::vector<AttrValue> values;
  int32_t x = 0, y = 0;  // view pixels (points)
  uint32_t segment = 0;  // lines and areas
  bool continues = false;
};

inline Obj P(const char *cls, std::vector<AttrValue> v, int32_t x = 0, int32_t y = 0)
{
  return {40, C(cls), std::move(v), x, y};
}

// A layer of the objects: a class's attributes that an object lacks are
// written "not available".
inline chartwriter::LayerItem Layer(uint8_t code, const std::vector<Obj> &objects, const Placement &at)
{
  chartwriter::LayerItem item;
  item.layer.code = code;
  std::map<uint8_t, std::set<uint16_t>> codes;
  for (const Obj &o : objects)
    for (const AttrValue &v : o.values) codes[o.cls].insert(v.code);
  std::set<uint8_t> masked;
  for (const Obj &o : objects) {
    std::vector<AttrValue> values = o.values;
    for (uint16_t c : codes[o.cls]) {
      bool have = false;
      for (const AttrValue &v : o.values) have = have || v.code == c;
      if (!have) values.push_back(chartwriter::Special(c, AttrValue::NOT_AVAILABLE));
    }
    chartwriter::Feature f;
    f.type = o.type, f.cls = o.cls, f.flag14 = o.continues;
    if (o.type == 40)
      f.x = at.x0 + o.x * at.unit, f.y = at.y0 + o.y * at.unit;
    else
      f.outline = {{o.segment, true}};
    chartwriter::MaskEntry mask;
    f.attrs = chartwriter::EncodeAttributes(o.cls, values, &mask);
    if (masked.insert(o.cls).second) item.layer.masks.push_back(mask);
    item.layer.features.push_back(f);
  }
  return item;
}

// Members at one place, all but the last continuing the group.
inline std::vector<Obj> Group(std::vector<Obj> members, int32_t x, int32_t y)
{
  for (size_t i = 0; i < members.size(); ++i) {
    members[i].x = x, members[i].y = y;
    members[i].continues = i + 1 < members.size();
  }
  return members;
}

inline void Add(std::vector<Obj> &to, const std::vector<Obj> &more) { to.insert(to.end(), more.begin(), more.end()); }

inline chartwriter::ContentChart Chart(std::vector<chartwriter::LayerItem> layers,
                                       std::vector<std::vector<chartwriter::Pt>> segments, const Placement &at)
{
  chartwriter::ContentChart c;
  c.maps.push_back({at.map, {}});
  c.segments = std::move(segments);
  c.languages.push_back({"EN",
                         0,
                         {{{T_DATUM, "MEAN LOWER LOW WATER SPRINGS"},
                           {T_A1, "A1"},
                           {T_N1, "N1"},
                           {T_TOWER, "Harbour tower"},
                           {T_MARINA, "Marina Sud"},
                           {T_PHONE, "+33 4 94 00 00 00"},
                           {T_PHOTO, "Harbour entrance"},
                           {T_GREEN, "G3"},
                           {T_ABBR, "Fl R 5s"},
                           {T_ANCHOR, "Rade Est"},
                           {T_LONG, std::string(255, 'L')}}}});
  c.maps[0].layers = std::move(layers);
  return c;
}

inline std::vector<chartwriter::Pt> Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

// Places of the objects (view pixels).
enum : int32_t { ROW_GROUPS = 50, ROW_LIGHTS = 100, ROW_DANGERS = 150, ROW_FULL = 200 };
// The entrance: a lateral buoy with its light, fog signal, topmark and
// label, and a wreck beside it, alone over the depth area.
enum : int32_t { ENTRANCE_X = 300, ENTRANCE_Y = 420 };

inline chartwriter::ContentChart Harbour(const Placement &at = {})
{
  auto buoy = [](const char *cls, int colour) { return P(cls, {L("COLOUR", {colour})}); };
  Obj light = P("LIGHTS", {L("COLOUR", {3}), E("LITCHR", 2), R("SIGPER", 5), R("VALNMR", 10)});
  Obj fog = P("FOGSIG", {});
  Obj top = P("TOPMAR", {L("COLOUR", {3}), E("TOPSHP", 5)});
  Obj a1 = P("BOYLAT", {L("COLOUR", {3, 1}), E("BOYSHP", 2), E("OBJNAM", T_A1), E("abrchr", T_ABBR)});
  std::vector<Obj> navaids;
  Add(navaids, Group({a1, light, fog, top}, 20, ROW_GROUPS));  // rule 1
  Add(navaids, Group({P("BCNLAT", {L("COLOUR", {4}), E("BCNSHP", 1), E("OBJNAM", T_GREEN)}),
                      P("LIGHTS", {L("COLOUR", {4}), E("LITCHR", 1), R("VALNMR", 8)}), top},
                     60, ROW_GROUPS));                                            // rule 2
  Add(navaids, Group({buoy("BOYSAW", 3), fog, top}, 100, ROW_GROUPS));            // rule 3
  Add(navaids, Group({buoy("BOYSPP", 6), light, fog}, 140, ROW_GROUPS));          // rule 4
  Add(navaids, Group({buoy("BOYISD", 2), light}, 180, ROW_GROUPS));               // rule 5
  Add(navaids, Group({P("BCNSPP", {L("COLOUR", {6})}), fog}, 220, ROW_GROUPS));   // rule 6
  Add(navaids, Group({buoy("BOYINB", 6), top}, 260, ROW_GROUPS));                 // rule 7
  Add(navaids, Group({P("BCNISD", {L("COLOUR", {2, 3, 2})})}, 300, ROW_GROUPS));  // rule 8
  Add(navaids, Group({buoy("BOYLAT", 4), P("poiwrk", {})}, 340, ROW_GROUPS));     // rule 9
  // A cardinal buoy with two lights (the second is skipped) and a topmark.
  Add(navaids,
      Group({P("BOYCAR", {E("CATCAM", 1), E("OBJNAM", T_N1)}),
             P("LIGHTS", {L("COLOUR", {1}), E("LITCHR", 4), R("SIGPER", 2.5)}),
             P("LIGHTS", {L("COLOUR", {1}), E("LITCHR", 5)}), P("TOPMAR", {L("COLOUR", {2}), E("TOPSHP", 13)})},
            380, ROW_GROUPS));
  // A cardinal beacon whose group ends with a landmark.
  Add(navaids, Group({P("BCNCAR", {E("CATCAM", 4)}), P("LNDMRK", {L("CATLMK", {17})})}, 420, ROW_GROUPS));
  // Single lights for every light phrase.
  const std::vector<std::vector<AttrValue>> lights = {
      {L("COLOUR", {1, 3}), E("LITCHR", 2), R("SIGPER", 5), R("VALNMR", 10)},  // slot 3
      {L("COLOUR", {4}), E("LITCHR", 4), R("SIGPER", 2.5)},                    // slot 4
      {L("COLOUR", {3}), E("LITCHR", 7), R("VALNMR", 3)},                      // slot 5
      {L("COLOUR", {6}), E("LITCHR", 2)},                                      // slot 6
      {L("COLOUR", {1}), E("LITCHR", 1), R("VALNMR", 8)},                      // slot 7
      {L("COLOUR", {3}), E("LITCHR", 1)},                                      // slot 8
      {E("LITCHR", 2), R("SIGPER", 4)},                                        // slot 17
      {E("LITCHR", 8)},                                                        // slot 18
      {E("LITCHR", 1)},                                                        // slot 19
      {L("COLOUR", {1})},                                                      // slot 20
  };
  for (size_t i = 0; i < lights.size(); ++i)
    navaids.push_back(P("LIGHTS", lights[i], 20 + 40 * static_cast<int32_t>(i), ROW_LIGHTS));
  navaids.push_back(P("FOGSIG", {}, 420, ROW_LIGHTS));  // slot 21
  // A point 9 pixels off in x and y, and one 10 pixels off in x behind a nearer one.
  navaids.push_back(P("BOYSPP", {L("COLOUR", {6})}, 469, ROW_LIGHTS + 9));
  navaids.push_back(P("BOYSPP", {L("COLOUR", {1})}, 20, 260));
  navaids.push_back(P("BOYSPP", {L("COLOUR", {3})}, 30, 260));
  navaids.push_back(P("BOYSPP", {L("COLOUR", {4})}, 29, 269));

  std::vector<Obj> dangers = {
      P("WRECKS", {E("CATWRK", 2), R("VALSOU", 10), E("WATLEV", 3), E("VERDAT", 2)}, 20, ROW_DANGERS)};
  Add(navaids, Group({a1, light, fog, top}, ENTRANCE_X, ENTRANCE_Y));
  dangers.push_back(
      P("WRECKS", {E("CATWRK", 2), R("VALSOU", 10), E("WATLEV", 3), E("VERDAT", 2)}, ENTRANCE_X + 4, ENTRANCE_Y - 4));
  std::vector<Obj> rocks = {P("UWTROC", {E("WATLEV", 4)}, 60, ROW_DANGERS)};
  std::vector<Obj> obstructions = {P("OBSTRN", {E("CATOBS", 6), R("VALSOU", 3.5)}, 100, ROW_DANGERS)};
  std::vector<Obj> landmarks = {
      P("LNDMRK", {L("CATLMK", {17}), L("FUNCTN", {33}), E("OBJNAM", T_TOWER)}, 140, ROW_DANGERS)};
  std::vector<Obj> soundings = {P("SOUNDG", {}, 180, ROW_DANGERS)};
  // More objects at one place than the list holds.
  std::vector<Obj> berths;
  for (int i = 0; i < 101; ++i) berths.push_back(P("BERTHS", {}, 20, ROW_FULL));
  // A group whose last member is marked as continuing.
  std::vector<Obj> open = Group({buoy("BOYLAT", 4), P("LIGHTS", {L("COLOUR", {4}), E("LITCHR", 1)})}, 140, ROW_FULL);
  open.back().continues = true;
  Add(navaids, open);
  // A buoy with more slaves than its record and its legend hold.
  std::vector<Obj> crowded = {buoy("BOYLAT", 3)};
  for (int i = 0; i < 120; ++i) crowded.push_back(P("poiwrk", {E("OBJNAM", T_A1)}));
  Add(navaids, Group(crowded, 100, ROW_FULL));
  // A buoy with more colours than a stored list keeps and the longest name.
  navaids.push_back(
      P("BOYLAT", {L("COLOUR", std::vector<int>(20, 3)), E("OBJNAM", T_LONG), E("abrchr", T_ABBR)}, 60, ROW_FULL));

  std::vector<std::vector<chartwriter::Pt>> segments = {
      Box(0, 0, 500, 500),                             // 0 depth area
      Box(0, 0, 130, 180),                             // 1 anchorage
      Box(0, 0, 500, 500),                             // 2 sounding datum
      Box(0, 0, 500, 500),                             // 3 vertical datum
      Box(0, 0, 500, 500),                             // 4 vendor metadata
      {{0, 300}, {100, 310}, {200, 290}, {500, 300}},  // 5 depth contour
      {{250, 320}, {250, 360}},                        // 6 bridge
  };
  std::vector<Obj> depthAreas = {{24, C("DEPARE"), {R("DRVAL1", 5), R("DRVAL2", 10)}, 0, 0, 0}};
  std::vector<Obj> anchorages = {
      {24, C("ACHARE"), {L("CATACH", {1}), L("RESTRN", {1}), E("OBJNAM", T_ANCHOR)}, 0, 0, 1}};
  std::vector<Obj> meta = {{24, C("M_SDAT"), {E("VERDAT", 2)}, 0, 0, 2},
                           {24, C("M_VDAT"), {E("VERDAT", 12)}, 0, 0, 3},
                           {24, 212, {}, 0, 0, 4}};
  std::vector<Obj> contours = {{32, C("DEPCNT"), {R("VALDCO", 10)}, 0, 0, 5}};
  std::vector<Obj> bridges = {{32, C("BRIDGE"), {R("VERCLR", 12.5), R("HORCLR", 20)}, 0, 0, 6}};

  // The depth band's layer carries the band's range (tenths of a metre), as
  // a chart's depth layers do: the drawing colours the area from it.
  chartwriter::LayerItem depthLayer = Layer(38, depthAreas, at);
  depthLayer.layer.valueA = 50;
  depthLayer.layer.valueB = 100;
  return Chart(
      {depthLayer, Layer(14, anchorages, at), Layer(78, meta, at), Layer(37, contours, at), Layer(33, bridges, at),
       Layer(88, navaids, at), Layer(176, dangers, at), Layer(124, rocks, at), Layer(92, obstructions, at),
       Layer(64, landmarks, at), Layer(140, soundings, at), Layer(104, berths, at)},
      segments, at);
}

inline chartwriter::ContentChart Photos(const Placement &at = {})
{
  return Chart({Layer(184, {P("panpho", {E("OBJNAM", T_PHOTO)}, 220, ROW_DANGERS)}, at)}, {}, at);
}

inline chartwriter::ContentChart PortGuide(const Placement &at = {})
{
  return Chart(
      {Layer(
          188,
          {{40, 214, {E("OBJNAM", T_MARINA), chartwriter::Chars(A("telnum"), "+33 4 94 00 00 00")}, 260, ROW_DANGERS}},
          at)},
      {}, at);
}

}  // namespace harbourchart
