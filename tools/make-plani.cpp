// Writes the world base map ("/mnt/NAND/plani.kt2") from land polygons given
// as text by tools/basemap/topo2rings.js:
//
//   make-plani land-110m.rings chart/data/plani.kt2
//
// One map over the whole Mercator world (latitudes are held to the map's
// +-79.9 degrees), one land-area layer (code 62, class LNDARE) whose areas
// are the polygons with every arc a shared segment, and one coastline layer
// (code 173, class COALNE) whose lines follow the same arcs except where a
// polygon only closes along the 180-degree meridian or the southern edge.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "chart/files/cha_reader.h"
#include "chart/tests/chart_writer_content.h"
#include "kernel/navmaths/nv_position.h"

namespace {

using chartwriter::Pt;

// The map: 65000 x 50062 stored units, square pixels of 616.56 m.
constexpr int32_t kWidth = 65000;
constexpr int32_t kHeight = 50062;
constexpr int32_t kX1 = -NV_MERC_X_MAX, kX2 = NV_MERC_X_MAX;
constexpr double kUnit = double(NV_MERC_TURN) / kWidth;
const int32_t kY2 = static_cast<int32_t>(kHeight * kUnit / 2);
const int32_t kY1 = -kY2;

struct Raw {
  double lon, lat;
};

Pt ToStored(const Raw &r)
{
  DegrPos d{std::fmax(-79.85, std::fmin(79.85, r.lat)), std::fmax(-180.0, std::fmin(180.0, r.lon))};
  MeterPos m{};
  nv_DegrToMeter(&d, &m);
  int32_t x = static_cast<int32_t>(std::lround((m.x - kX1) / kUnit));
  int32_t y = static_cast<int32_t>(std::lround((m.y - kY1) / kUnit));
  return {std::clamp(x, 0, kWidth), std::clamp(y, 0, kHeight)};
}

// A step that only closes a polygon along the map's edges (the date line,
// or beyond the latitudes the map holds) is no coastline.
bool Artificial(const Raw &a, const Raw &b)
{
  bool dateLine = std::fabs(a.lon) > 179.99 && std::fabs(b.lon) > 179.99;
  bool beyond = (a.lat < -79.85 && b.lat < -79.85) || (a.lat > 79.85 && b.lat > 79.85);
  return dateLine || beyond;
}

// The points of a ring from its arcs (the joint of two arcs once).
std::vector<Raw> RingPoints(const std::vector<std::vector<Raw>> &arcs, const std::vector<int> &list)
{
  std::vector<Raw> ring;
  for (int arc : list) {
    std::vector<Raw> raw = arcs.at(arc < 0 ? ~arc : arc);
    if (arc < 0) std::reverse(raw.begin(), raw.end());
    ring.insert(ring.end(), raw.begin() + (ring.empty() ? 0 : 1), raw.end());
  }
  return ring;
}

// Keeps the part of a ring on one side of the meridian `lon` (Sutherland-
// Hodgman against one line; a concave ring keeps zero-width edges along it).
std::vector<Raw> ClipSide(const std::vector<Raw> &ring, double lon, bool keepEast)
{
  std::vector<Raw> out;
  auto inside = [&](const Raw &p) { return keepEast ? p.lon >= lon : p.lon <= lon; };
  for (size_t i = 0; i < ring.size(); ++i) {
    const Raw &p = ring[i];
    const Raw &q = ring[(i + 1) % ring.size()];
    bool pi = inside(p), qi = inside(q);
    if (pi != qi) {
      double t = (lon - p.lon) / (q.lon - p.lon);
      out.push_back({lon, p.lat + t * (q.lat - p.lat)});
    }
    if (qi) out.push_back(q);
  }
  return out;
}

// A ring that crosses the date line (a jump of more than 180 degrees
// between two points) is made continuous and cut into its pieces west and
// east of the line, each brought back into -180..180. Rings round a pole
// (their longitudes do not come back) are left as they are.
std::vector<std::vector<Raw>> CutAtDateLine(std::vector<Raw> ring)
{
  double shift = 0;
  std::vector<Raw> unwrapped;
  for (size_t i = 0; i < ring.size(); ++i) {
    if (i > 0) {
      double d = ring[i].lon - ring[i - 1].lon;
      if (d > 180) shift -= 360;
      if (d < -180) shift += 360;
    }
    unwrapped.push_back({ring[i].lon + shift, ring[i].lat});
  }
  if (shift != 0) return {ring};  // round a pole
  std::vector<std::vector<Raw>> out;
  for (int turn = -1; turn <= 1; ++turn) {
    double lo = -180.0 + 360.0 * turn, hi = 180.0 + 360.0 * turn;
    std::vector<Raw> piece = ClipSide(ClipSide(unwrapped, lo, true), hi, false);
    if (piece.size() < 3) continue;
    for (Raw &p : piece) p.lon -= 360.0 * turn;
    if (!piece.empty() && !(piece.front().lon == piece.back().lon && piece.front().lat == piece.back().lat))
      piece.push_back(piece.front());
    out.push_back(piece);
  }
  return out;
}

std::vector<Pt> Dedup(const std::vector<Pt> &in)
{
  std::vector<Pt> out;
  for (const Pt &p : in)
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  return out;
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-plani RINGS OUTPUT.kt2\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "make-plani: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::vector<Raw>> arcs;
  std::vector<std::vector<std::vector<int>>> polygons;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    if (word == "arc") {
      size_t n = 0;
      ls >> n;
      std::vector<Raw> arc(n);
      for (Raw &r : arc) in >> r.lon >> r.lat;
      arcs.push_back(arc);
    } else if (word == "polygon") {
      polygons.emplace_back();
    } else if (word == "ring" && !polygons.empty()) {
      std::vector<int> ring;
      std::string a;
      while (ls >> a) ring.push_back(a[0] == '~' ? ~std::stoi(a.substr(1)) : std::stoi(a));
      polygons.back().push_back(ring);
    }
  }

  chartwriter::ContentChart c;
  c.info.nameTextId = 10;
  c.info.secondTitleTextId = 11;
  c.languages.push_back({"EN", 0, {{{10, "World"}, {11, "Base map"}}}});
  c.maps.push_back({{kX1, kY1, kX2, kY2, kWidth, kHeight}, {}});

  chartwriter::LayerItem land, coast;
  land.layer.code = 62;
  coast.layer.code = 173;
  size_t coastPieces = 0;
  for (const auto &poly : polygons) {
    chartwriter::Feature area;
    area.type = 24;
    area.cls = 74;
    area.zoom = 0x0F;
    chartwriter::Feature shore;
    shore.type = 32;
    shore.cls = 29;
    shore.zoom = 0x0F;
    for (const auto &arcList : poly) {
      for (const std::vector<Raw> &ring : CutAtDateLine(RingPoints(arcs, arcList))) {
        std::vector<Pt> pts;
        for (const Raw &r : ring) pts.push_back(ToStored(r));
        pts = Dedup(pts);
        if (pts.size() < 3) continue;
        area.outline.push_back({static_cast<uint32_t>(c.segments.size()), true, false});
        c.segments.push_back(pts);
        // The coastline follows the ring except along the map's edges.
        std::vector<Pt> piece;
        auto flush = [&]() {
          std::vector<Pt> p = Dedup(piece);
          if (p.size() >= 2) {
            shore.outline.push_back({static_cast<uint32_t>(c.segments.size()), true, false});
            c.segments.push_back(p);
            ++coastPieces;
          }
          piece.clear();
        };
        for (size_t i = 0; i < ring.size(); ++i) {
          if (i > 0 && Artificial(ring[i - 1], ring[i])) flush();
          piece.push_back(ToStored(ring[i]));
        }
        flush();
      }
    }
    if (!area.outline.empty()) land.layer.features.push_back(area);
    if (!shore.outline.empty()) coast.layer.features.push_back(shore);
  }
  c.maps[0].layers = {land, coast};

  std::vector<uint8_t> bytes = chartwriter::BuildContentChart(c);
  if (bytes.size() > static_cast<size_t>(CHA_PLANI_SIZE)) {
    std::fprintf(stderr, "make-plani: %zu bytes, above the base map's %d\n", bytes.size(), CHA_PLANI_SIZE);
    return 1;
  }
  if (!chartwriter::WriteFile(argv[2], bytes)) {
    std::fprintf(stderr, "make-plani: cannot write %s\n", argv[2]);
    return 1;
  }
  size_t points = 0;
  for (const auto &s : c.segments) points += s.size();
  std::printf("%s: %zu bytes, %zu polygons, %zu segments (%zu coastline pieces), %zu points\n", argv[2], bytes.size(),
              polygons.size(), c.segments.size(), coastPieces, points);
  return 0;
}
