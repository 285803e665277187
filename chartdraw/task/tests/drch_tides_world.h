// A chart served as chart 0 whose port database holds tide and current
// stations in rows across a 512 x 512 view of 4-metre pixels from (0, 0),
// for the drawing task's station reading, its tests and its benchmark.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_view_fixture.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chartdraw/task/drch_point.h"

namespace tcworld {

inline chartwriter::Bytes &F32(chartwriter::Bytes &b, double v)
{
  float f = (float)v;
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return b.u32(u);
}

// A harmonic tide station: mean 3 m and an M2 term of 1 m.
inline std::vector<uint8_t> TideRecord()
{
  chartwriter::Bytes b;
  b.u16(0).u16(0).zeros(28);
  F32(F32(F32(b, 3.0), 1.0), 90.0);
  return b.b;
}

// A reversing current: flood 45 degrees, ebb 225, 2 knots of M2.
inline std::vector<uint8_t> CurrentRecord()
{
  chartwriter::Bytes b;
  b.u16(0).u16(0).zeros(16);
  F32(b, 45.0).zeros(12);
  F32(b, 225.0);
  F32(F32(F32(b, 0.0), 2.0), 30.0);
  return b.b;
}

// Tide item 13 is item 4, current item 14 item 1; the catalogue's texts are
// not read here.
inline sxwriter::Database Catalogue()
{
  sxwriter::Database db;
  db.languages.push_back({1, "English", {"Tides", "Currents"}});
  db.modes.push_back({1, 10, {{101, {1, 2}}}});
  db.items = {{1, 2, 0}, {1, 2, 0}, {1, 2, 0}, {1, 1, 0}};
  db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
  db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
  return db;
}

// `tides` tide stations 8 metres apart in a row, the first of range class
// 0 when `hidden`, one more far outside the view, and `currents` current
// stations in a row above them. Returns the database's address in the chart.
inline uint32_t MakeChart(int tides, int currents, bool hidden, MapContext *view)
{
  sxwriter::Database db = Catalogue();
  db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, TideRecord()}}));
  db.extra.push_back(sxwriter::RecordTable(14, {{0x00, 0, 0, CurrentRecord()}}));
  auto site = [&](const std::string &name, int32_t x, int32_t y, uint32_t kind, uint32_t cls, uint16_t item) {
    sxwriter::Site s;
    s.name = name;
    s.x = x;
    s.y = y;
    s.word = sxwriter::SiteWord(kind, cls);
    s.services.push_back({item, 12});
    db.sites.push_back(s);
  };
  for (int i = 0; i < tides; ++i)
    site("T" + std::to_string(1000 + i), 40 + 8 * i, 400, 17, hidden && i == 0 ? 0 : 5, 4);
  site("FAR", 400000, 400000, 17, 5, 4);
  for (int i = 0; i < currents; ++i) site("C" + std::to_string(1000 + i), 40 + 8 * i, 1200, 25, 5, 1);
  uint32_t base = 0;
  LoadAsBaseMap(sxwriter::StoreInChart(sxwriter::Build(db), &base));
  MapHeader h{};
  h.chart = 0;
  h.x2 = h.y2 = 1 << 22;
  h.width = h.height = 1 << 20;
  chartview::SetView(view, h, 0, 0, 0, 512, 512, 10);
  return base;
}

}  // namespace tcworld
