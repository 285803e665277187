// The default card's coast put into a card tool's own map.
#include "tools/common/tl_card_coast.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "chart/files/cha_reader.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_layer.h"
#include "chart/records/ch2_vector.h"
#include "chart/tests/chart_view_fixture.h"
#include "gui/graphics/gr_line.h"
#include "tools/common/tl_chart_parts.h"

namespace {

using chartwriter::Pt;

struct Xy {
  double x, y;
};
using Ring = std::vector<Xy>;

struct Box {
  double x1, y1, x2, y2;
};

// What a coast chart holds within the target map: its land features (each
// a list of rings) and its shoreline pieces, in the target's stored units.
struct Coast {
  std::vector<std::vector<Ring>> land;
  std::vector<Ring> shore;
};

// A ring cut to the side of x (or y) = at that keeps the values not above
// it (`below`) or not under it.
Ring ClipHalf(const Ring &ring, bool onX, double at, bool below)
{
  Ring out;
  const size_t n = ring.size();
  auto v = [&](const Xy &p) { return onX ? p.x : p.y; };
  auto in = [&](const Xy &p) { return below ? v(p) <= at : v(p) >= at; };
  for (size_t i = 0; i < n; ++i) {
    const Xy &a = ring[i], &b = ring[(i + 1) % n];
    if (in(a)) out.push_back(a);
    if (in(a) != in(b)) {
      const double t = (at - v(a)) / (v(b) - v(a));
      out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
  }
  return out;
}

Ring ClipBox(Ring ring, const Box &b)
{
  ring = ClipHalf(ring, true, b.x1, false);
  ring = ClipHalf(ring, true, b.x2, true);
  ring = ClipHalf(ring, false, b.y1, false);
  return ClipHalf(ring, false, b.y2, true);
}

// The pieces of a line inside the box (Liang-Barsky a segment at a time).
std::vector<Ring> ClipLine(const Ring &line, const Box &b)
{
  std::vector<Ring> pieces;
  Ring run;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Xy a = line[i], e = line[i + 1];
    const double dx = e.x - a.x, dy = e.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x - b.x1, b.x2 - a.x, a.y - b.y1, b.y2 - a.y};
    bool inside = true;
    for (int k = 0; k < 4 && inside; ++k) {
      if (p[k] == 0) {
        inside = q[k] >= 0;
      } else {
        const double t = q[k] / p[k];
        if (p[k] < 0)
          t0 = std::max(t0, t);
        else
          t1 = std::min(t1, t);
        inside = t0 <= t1;
      }
    }
    if (!inside) {
      if (run.size() >= 2) pieces.push_back(run);
      run.clear();
      continue;
    }
    const Xy from{a.x + t0 * dx, a.y + t0 * dy}, to{a.x + t1 * dx, a.y + t1 * dy};
    if (run.empty() || t0 > 0) {
      if (run.size() >= 2) pieces.push_back(run);
      run = {from};
    }
    run.push_back(to);
    if (t1 < 1) {
      pieces.push_back(run);
      run.clear();
    }
  }
  if (run.size() >= 2) pieces.push_back(run);
  return pieces;
}

std::vector<uint8_t> ReadFile(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The land and shoreline of the coast chart at `path` within the target map,
// in the target's stored units (points outside the map kept for clipping).
bool ReadCoast(const std::string &path, const chartwriter::MapSpec &to, Coast *coast, std::string *error)
{
  const std::vector<uint8_t> bytes = ReadFile(path);
  if (bytes.empty() || bytes.size() > static_cast<size_t>(CHA_PLANI_SIZE)) {
    *error = "cannot read the coast chart " + path;
    return false;
  }
  std::memset(PlaniMem, 0, sizeof PlaniMem);
  std::copy(bytes.begin(), bytes.end(), PlaniMem);
  cha_SetFileSize(0, static_cast<uint32_t>(bytes.size()));
  static MapDirectory dir;
  int32_t count = 0;
  ch2_ClearMapDirectory(&dir);
  if (ch2_LoadMapDirectory(0, &dir, &count) != QMX_SUCCESS || count < 1) {
    *error = "no maps in the coast chart " + path;
    return false;
  }
  const double unitX = double(to.x2 - to.x1) / to.width, unitY = double(to.y2 - to.y1) / to.height;
  // Maps of a level overlap: a cell both hold comes twice, and is kept once.
  std::set<std::vector<std::pair<int64_t, int64_t>>> seen;
  for (int32_t m = 0; m < count; ++m) {
    const MapHeader &h = dir.map[m];
    if (h.x2 <= h.x1 || h.width <= 0 || h.height <= 0 || h.x2 <= to.x1 || h.x1 >= to.x2 || h.y2 <= to.y1 ||
        h.y1 >= to.y2)
      continue;
    // The whole map at zoom shift 14: a view pixel is a stored unit.
    const double pixelX = double(h.x2 - h.x1) / h.width * 16384.0, pixelY = double(h.y2 - h.y1) / h.height * 16384.0;
    const int32_t w = (h.width >> 14) + 2, ht = (h.height >> 14) + 2;
    MapContext map;
    chartview::SetView(&map, h, 14, 0, 0, w, ht, 10);
    auto target = [&](const GrPoint &p) {
      return Xy{(h.x1 + p.x * pixelX - to.x1) / unitX, (h.y1 + p.y * pixelY - to.y1) / unitY};
    };
    LayerInfo layer;
    FeatureInfo f{};
    for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
      if (layer.code != 62 && layer.code != 173) continue;
      const bool area = layer.code == 62;
      while (ch2_GetFeature(&map, &layer, &f, CH2_FILTER_VIEW) == QMX_SUCCESS) {
        std::vector<Ring> rings;
        std::vector<std::pair<int64_t, int64_t>> key;
        for (const std::vector<GrPoint> &part : tl_chart_FeatureParts(&map, &layer, &f)) {
          if (part.size() < (area ? 3u : 2u)) continue;
          Ring r;
          for (const GrPoint &p : part) {
            r.push_back(target(p));
            key.push_back({std::llround((h.x1 + p.x * pixelX)), std::llround((h.y1 + p.y * pixelY))});
          }
          rings.push_back(r);
        }
        if (rings.empty() || !seen.insert(key).second) continue;
        if (area)
          coast->land.push_back(rings);
        else
          coast->shore.insert(coast->shore.end(), rings.begin(), rings.end());
      }
    }
  }
  return true;
}

// A ring in whole stored units, closed, without repeated points; empty when
// it shrinks to less than a triangle.
std::vector<Pt> Rounded(const Ring &ring, bool closed)
{
  std::vector<Pt> out;
  for (const Xy &p : ring) {
    const Pt q{static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
    if (out.empty() || !(out.back() == q)) out.push_back(q);
  }
  if (closed) {
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    if (out.size() < 3) return {};
    out.push_back(out.front());
  } else if (out.size() < 2) {
    return {};
  }
  return out;
}

}  // namespace

std::string tl_coast_Folder(const std::string &tree, const std::string &fallback)
{
  const std::string card = tree + "/mnt/CF/OSTRANDI/CHARTS";
  return std::filesystem::exists(card + "/LIG001.kt2") && std::filesystem::exists(card + "/LIG016.kt2") ? card
                                                                                                        : fallback;
}

bool tl_coast_AddToMap(const std::string &folder, const chartwriter::MapSpec &to, chartwriter::ContentChart *c,
                       std::vector<chartwriter::LayerItem> *layers, std::string *error)
{
  Coast fine, wide;
  if (!ReadCoast(folder + "/LIG001.kt2", to, &fine, error) || !ReadCoast(folder + "/LIG016.kt2", to, &wide, error))
    return false;
  const Box map{0, 0, double(to.width), double(to.height)};
  // Where the fine chart's land ends: beyond it the wide chart's land, in
  // four bands round that box (a unit into it, so that no seam shows).
  Box fineBox{1e18, 1e18, -1e18, -1e18};
  for (const auto &feature : fine.land)
    for (const Ring &r : feature)
      for (const Xy &p : r)
        fineBox = {std::min(fineBox.x1, p.x), std::min(fineBox.y1, p.y), std::max(fineBox.x2, p.x),
                   std::max(fineBox.y2, p.y)};
  const double big = 1e9;
  const Box bands[4] = {{-big, fineBox.y2 - 1, big, big},
                        {-big, -big, big, fineBox.y1 + 1},
                        {-big, fineBox.y1, fineBox.x1 + 1, fineBox.y2},
                        {fineBox.x2 - 1, fineBox.y1, big, fineBox.y2}};
  auto meet = [](const Box &a, const Box &b) {
    return Box{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
  };

  chartwriter::LayerItem land, shore;
  land.layer.code = 62;
  shore.layer.code = 173;
  auto addLand = [&](const std::vector<Ring> &rings, const Box &box) {
    chartwriter::Feature f;
    f.type = 24, f.cls = 74, f.zoom = 0x0F;
    for (const Ring &r : rings) {
      const std::vector<Pt> cut = Rounded(ClipBox(r, box), true);
      if (cut.empty()) continue;
      f.outline.push_back({static_cast<uint32_t>(c->segments.size()), true, true});
      c->segments.push_back(cut);
    }
    if (!f.outline.empty()) land.layer.features.push_back(f);
  };
  for (const auto &feature : fine.land) addLand(feature, map);
  for (const Box &band : bands) {
    const Box box = meet(band, map);
    if (box.x1 >= box.x2 || box.y1 >= box.y2) continue;
    for (const auto &feature : wide.land) addLand(feature, box);
  }
  for (const Ring &line : fine.shore)
    for (const Ring &piece : ClipLine(line, map)) {
      const std::vector<Pt> run = Rounded(piece, false);
      if (run.empty()) continue;
      chartwriter::Feature f;
      f.type = 32, f.cls = 29, f.zoom = 0x0F;
      f.outline.push_back({static_cast<uint32_t>(c->segments.size()), true, false});
      c->segments.push_back(run);
      shore.layer.features.push_back(f);
    }
  layers->insert(layers->begin(), {land, shore});
  return true;
}
