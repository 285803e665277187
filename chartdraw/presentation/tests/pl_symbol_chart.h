// Written charts of point symbols for the symbol tests and benchmarks: point
// features with their attribute values, gathered into layers (navaid groups
// flagged "group continues" but for their last member).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart/records/ch2_text.h"
#include "chart/tests/chart_writer_attributes.h"
#include "chart/tests/content_test_util.h"

namespace symchart {

using chartwriter::AttrValue;

constexpr int32_t kUnit = 16384;  // metres a view pixel at the test view

// An attribute of the plotter's table by its acronym.
inline uint16_t Code(const char *acronym) { return GetAttributeCodeNumberFromText(acronym); }
inline uint8_t Class(const char *acronym) { return GetS57CodeNumberFromText(acronym); }

inline AttrValue Enum(const char *acronym, int64_t v) { return chartwriter::Integer(Code(acronym), v); }
inline AttrValue Real(const char *acronym, double v) { return chartwriter::Real(Code(acronym), v); }
inline AttrValue List(const char *acronym, const std::vector<int> &v)
{
  AttrValue a;
  a.code = Code(acronym);
  for (int x : v) a.bytes.push_back(static_cast<uint8_t>(x));
  return a;
}
inline AttrValue Colours(const std::vector<int> &v) { return List("COLOUR", v); }

// ---- Features and layers -----------------------------------------------------------------

struct Member {
  uint8_t cls;
  std::vector<AttrValue> values;
  int32_t x = 0, y = 0;    // view pixels
  bool continues = false;  // the next feature belongs to the same group
};

inline Member M(const char *cls, std::vector<AttrValue> values = {}) { return {Class(cls), std::move(values)}; }

// A point layer of the members. The layer mask holds one attribute set per
// class: a class's attributes that a member lacks are written "not
// available", which the presentation reads as absent (sector limits aside:
// keep lights with and without sectors in separate layers).
inline chartwriter::LayerItem MakeLayer(uint8_t code, const std::vector<Member> &members, int32_t catann = 0)
{
  chartwriter::LayerItem item;
  item.layer.code = code;
  item.layer.second = static_cast<uint32_t>(catann);
  item.layer.valueB = catann;
  std::map<uint8_t, std::set<uint16_t>> codes;
  for (const Member &m : members)
    for (const AttrValue &v : m.values) codes[m.cls].insert(v.code);
  std::set<uint8_t> masked;
  for (const Member &m : members) {
    std::vector<AttrValue> values = m.values;
    for (uint16_t c : codes[m.cls]) {
      bool have = false;
      for (const AttrValue &v : m.values) have = have || v.code == c;
      if (!have) values.push_back(chartwriter::Special(c, AttrValue::NOT_AVAILABLE));
    }
    chartwriter::Feature f;
    f.type = 40, f.cls = m.cls, f.x = m.x * kUnit, f.y = m.y * kUnit;
    f.flag14 = m.continues;
    chartwriter::MaskEntry mask;
    f.attrs = chartwriter::EncodeAttributes(m.cls, values, &mask);
    if (masked.insert(m.cls).second) item.layer.masks.push_back(mask);
    item.layer.features.push_back(f);
  }
  return item;
}

// A group of navaid members at one place: all but the last continue it.
inline std::vector<Member> Group(std::vector<Member> members, int32_t x, int32_t y)
{
  for (size_t i = 0; i < members.size(); ++i) {
    members[i].x = x, members[i].y = y;
    members[i].continues = i + 1 < members.size();
  }
  return members;
}

// A 1000 x 1000 pixel chart of the layers, loaded as chart 0, with English
// texts 10-14 for labels; line features refer to `segments` from index 1 on.
struct WrittenChart {
  MapHeader header{};
  ResourceContext rc{};
  std::vector<uint8_t> bytes;

  explicit WrittenChart(std::vector<chartwriter::LayerItem> layers,
                        const std::vector<std::vector<chartwriter::Pt>> &segments = {})
  {
    chartwriter::ContentChart c;
    c.maps.push_back({{0, 0, 1000 * kUnit, 1000 * kUnit, 1000, 1000}, {}});
    c.segments.push_back({{0, 0}, {1, 1}});
    for (const auto &seg : segments) c.segments.push_back(seg);
    c.languages.push_back({"EN", 0, {{{10, "Ch 16"}, {11, "Ch 12"}, {12, "Harbour"}, {13, "A"}, {14, "VHF 9"}}}});
    c.maps[0].layers = std::move(layers);
    bytes = chartwriter::BuildContentChart(c);
    Load();
  }

  // Loads the chart as chart 0 again (another chart may have been loaded).
  void Load()
  {
    header = contenttest::LoadChart(bytes);
    ctk2r_InitResourceContext(&rc);
    rc.chart = 0;
    uint32_t count = 0;
    ch2_LoadLanguageDirectory(0, &rc, &count);
  }

  // The 512 x 512 view of the chart at a view range (near: at most 2.0).
  void View(MapContext *map, double range) const
  {
    chartview::SetView(map, header, 14, 0, 0, 512, 512, 5);
    map->range = range;
  }
};

}  // namespace symchart
