// Written charts for the tests that start the whole plotter: charts of
// nested square maps around a point, each map with a stretch of coast
// (a land area across its upper part, reaching down to the point), put on
// the host tree's card.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "chart/tests/chart_writer_content.h"

namespace fe_running {

// Layers every map of a coast chart carries besides its coast (points
// given in Mercator metres), and the texts their attributes name (ids from
// 20 on; 10 and 11 are the chart's name and title).
struct CoastExtras {
  std::vector<chartwriter::LayerItem> layers;
  std::vector<chartwriter::TextEntry> texts;
};

// CHARTS/<file> on the card of `root`: one map for each half side (Mercator
// metres) around (x, y), largest first, in horizontal datum `datum` (2 is
// WGS84), with the layers of `extras` in every map. False when the file was
// not written.
inline bool WriteCoastChart(const std::string &root, const std::string &file, int32_t x, int32_t y,
                            std::initializer_list<int32_t> halves, const char *name, const char *title,
                            uint8_t datum = 2, const CoastExtras &extras = {})
{
  const std::string dir = root + "/mnt/CF/OSTRANDI/CHARTS";
  std::filesystem::create_directories(dir);
  chartwriter::ContentChart c;
  c.info.nameTextId = 10;
  c.info.secondTitleTextId = 11;
  c.info.horizontalDatum = datum;
  std::vector<chartwriter::TextEntry> texts = {{10, name}, {11, title}};
  texts.insert(texts.end(), extras.texts.begin(), extras.texts.end());
  c.languages.push_back({"EN", 0, {texts}});
  // Every map is kStoredSide stored units on a side: a smaller map has the
  // finer grid, so each map is the one chosen over its own band of ranges,
  // as on a real chart. The coast (given as fractions of 65,536 of the map)
  // comes down to the map's centre.
  constexpr int32_t kStoredSide = 4096;
  const auto at = [](int32_t fraction) { return fraction * kStoredSide / 65536; };
  for (int32_t half : halves) {
    c.maps.push_back({{x - half, y - half, x + half, y + half, kStoredSide, kStoredSide}, {}});
    chartwriter::Feature area;
    area.type = 24;
    area.cls = 74;
    area.zoom = 0x0F;
    area.outline.push_back({static_cast<uint32_t>(c.segments.size()), true, false});
    std::vector<chartwriter::Pt> coast = {{0, 65535},     {0, 36000},     {20000, 40000}, {32768, 32768},
                                          {45000, 41000}, {65535, 30000}, {65535, 65535}, {0, 65535}};
    for (chartwriter::Pt &p : coast) p = {at(p.x), at(p.y)};
    c.segments.push_back(coast);
    chartwriter::LayerItem land;
    land.layer.code = 62;
    land.layer.features.push_back(area);
    c.maps.back().layers = {land};
    c.maps.back().layers.insert(c.maps.back().layers.end(), extras.layers.begin(), extras.layers.end());
  }
  return chartwriter::WriteFile(dir + "/" + file, chartwriter::BuildContentChart(c));
}

}  // namespace fe_running
