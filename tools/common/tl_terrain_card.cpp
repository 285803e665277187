// The 3D demonstration card: heights, textures, colour map and chart.
#include "tools/common/tl_terrain_card.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include "chart/files/cha_reader.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_layer.h"
#include "chart/records/ch2_vector.h"
#include "chart/tests/chart_view_fixture.h"
#include "chart/tests/chart_writer_content.h"
#include "chartdraw/objinfo/tests/xp_harbour_chart.h"
#include "gui/graphics/gr_line.h"
#include "imaging/terrain/tests/terrain_encoder.h"
#include "imaging/terrain/tests/terrain_images.h"
#include "imaging/tests/tpg_test_files.h"
#include "kernel/navmaths/nv_position.h"
#include "tools/common/tl_chart_parts.h"

namespace {

namespace tw = terrainwriter;

constexpr int32_t kSide = TL_TERRAIN_SIDE;
constexpr int32_t kWindow = TL_TERRAIN_TILES * TL_TERRAIN_TILE_METRES;  // 32768 m
constexpr int32_t kEmbedded = 512;                                      // pixels a tile side of the embedded images
constexpr int32_t kTpgTile = 256;                                       // pixels a side of a tiled-JPEG file tile

// ---- Chart land ----------------------------------------------------------------

// Land (1) and sea (0) at every grid point of the square, even-odd over
// the rings of the land areas of the map's view. `toGrid` turns a view
// pixel into grid steps east and north of the square's south-west corner.
// The rings are taken whole (a shoreline of many thousand points too) and
// crossed with each grid row.
template <typename ToGrid>
void AddLand(MapContext *map, const ToGrid &toGrid, std::vector<std::vector<double>> *crossings)
{
  LayerInfo layer;
  FeatureInfo f{};
  for (QMX_Status s = ch2_GetLayer(map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(map, &layer, 0)) {
    if (!ch2_IsLayerOn(map, layer.code) || ch2_GetLayerTypeFromLayerCode(layer.code) != CH2_PRIM_AREA) continue;
    while (ch2_GetFeature(map, &layer, &f, CH2_FILTER_VIEW) == QMX_SUCCESS) {
      for (std::vector<GrPoint> &ring : tl_chart_FeatureParts(map, &layer, &f)) {
        if (ring.size() < 3) continue;
        for (size_t i = 0; i < ring.size(); ++i) {
          const auto [ax, ay] = toGrid(ring[i]);
          const auto [bx, by] = toGrid(ring[(i + 1) % ring.size()]);
          if (ay == by) continue;
          const int32_t r0 = std::max(0, static_cast<int32_t>(std::ceil(std::min(ay, by))));
          const int32_t r1 = std::min(kSide - 1, static_cast<int32_t>(std::ceil(std::max(ay, by))) - 1);
          for (int32_t r = r0; r <= r1; ++r)
            (*crossings)[static_cast<size_t>(r)].push_back(ax + (r - ay) * (bx - ax) / (by - ay));
        }
      }
    }
  }
}

// ---- Relief -----------------------------------------------------------------------

uint32_t Hash(int32_t x, int32_t y, uint32_t seed)
{
  uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x27D4EB2Du) ^ (static_cast<uint32_t>(y) * 0x165667B1u);
  h ^= h >> 15;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

double Lattice(int32_t x, int32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFF) / 65535.0; }

double Smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise of `octaves` octaves in 0..1, the first of `cell` grid points.
double Fractal(double x, double y, double cell, int octaves, uint32_t seed)
{
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    const double fx = x / cell, fy = y / cell;
    const int32_t ix = static_cast<int32_t>(std::floor(fx)), iy = static_cast<int32_t>(std::floor(fy));
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    const uint32_t s = seed + static_cast<uint32_t>(o) * 977u;
    const double a = Lattice(ix, iy, s) + (Lattice(ix + 1, iy, s) - Lattice(ix, iy, s)) * tx;
    const double b = Lattice(ix, iy + 1, s) + (Lattice(ix + 1, iy + 1, s) - Lattice(ix, iy + 1, s)) * tx;
    sum += weight * (a + (b - a) * ty);
    total += weight;
    weight *= 0.5;
    cell *= 0.5;
  }
  return sum / total;
}

// Distance in grid steps from every point to the nearest point of the
// other kind (two-pass chamfer).
std::vector<float> CoastDistance(const std::vector<uint8_t> &land)
{
  const float big = 1e9f, d1 = 1.0f, d2 = 1.41421356f;
  std::vector<float> d(land.size(), big);
  auto at = [&](int32_t x, int32_t y) -> float & { return d[static_cast<size_t>(x + y * kSide)]; };
  auto lnd = [&](int32_t x, int32_t y) { return land[static_cast<size_t>(x + y * kSide)]; };
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      const uint8_t me = lnd(x, y);
      bool edge = false;
      for (int32_t k = 0; k < 4; ++k) {
        const int32_t nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        if (nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && lnd(nx, ny) != me) edge = true;
      }
      if (edge) at(x, y) = 0.5f;
    }
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      float &v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + d1);
      if (y > 0) v = std::min(v, at(x, y - 1) + d1);
      if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + d2);
      if (x + 1 < kSide && y > 0) v = std::min(v, at(x + 1, y - 1) + d2);
    }
  for (int32_t y = kSide - 1; y >= 0; --y)
    for (int32_t x = kSide - 1; x >= 0; --x) {
      float &v = at(x, y);
      if (x + 1 < kSide) v = std::min(v, at(x + 1, y) + d1);
      if (y + 1 < kSide) v = std::min(v, at(x, y + 1) + d1);
      if (x + 1 < kSide && y + 1 < kSide) v = std::min(v, at(x + 1, y + 1) + d2);
      if (x > 0 && y + 1 < kSide) v = std::min(v, at(x - 1, y + 1) + d2);
    }
  return d;
}

// ---- Colours ----------------------------------------------------------------------

struct Stop {
  float h;
  uint8_t r, g, b;
};
constexpr Stop kRelief[] = {
    {-1600, 8, 30, 90},   {-800, 20, 60, 140},   {-200, 50, 110, 185},  {-20, 120, 180, 220},
    {0, 170, 215, 235},   {0.01f, 70, 130, 60},  {300, 120, 160, 80},   {700, 175, 160, 100},
    {1100, 140, 110, 80}, {1600, 235, 235, 235}, {2400, 255, 255, 255},
};

void ReliefColour(float h, uint8_t rgb[3])
{
  const size_t n = std::size(kRelief);
  if (h <= kRelief[0].h) {
    rgb[0] = kRelief[0].r, rgb[1] = kRelief[0].g, rgb[2] = kRelief[0].b;
    return;
  }
  for (size_t i = 1; i < n; ++i)
    if (h <= kRelief[i].h) {
      const Stop &a = kRelief[i - 1], &b = kRelief[i];
      const float t = (h - a.h) / (b.h - a.h);
      rgb[0] = static_cast<uint8_t>(a.r + (b.r - a.r) * t);
      rgb[1] = static_cast<uint8_t>(a.g + (b.g - a.g) * t);
      rgb[2] = static_cast<uint8_t>(a.b + (b.b - a.b) * t);
      return;
    }
  rgb[0] = kRelief[n - 1].r, rgb[1] = kRelief[n - 1].g, rgb[2] = kRelief[n - 1].b;
}

// The surface seen by the pictures: heights and shades bilinear between
// the grid points, at metres east and north of the south-west corner.
struct Surface {
  const std::vector<float> &h;
  std::vector<float> shade;  // 0..1 at the grid points

  explicit Surface(const std::vector<float> &heights) : h(heights), shade(heights.size())
  {
    // Light from the north-west, 45 degrees up.
    const double lx = -1 / 2.0, ly = 1 / 2.0, lz = std::sqrt(0.5);
    for (int32_t y = 0; y < kSide; ++y)
      for (int32_t x = 0; x < kSide; ++x) {
        const int32_t x0 = std::max(x - 1, 0), x1 = std::min(x + 1, kSide - 1);
        const int32_t y0 = std::max(y - 1, 0), y1 = std::min(y + 1, kSide - 1);
        const double dx = (At(x1, y) - At(x0, y)) / ((x1 - x0) * double(TL_TERRAIN_STEP));
        const double dy = (At(x, y1) - At(x, y0)) / ((y1 - y0) * double(TL_TERRAIN_STEP));
        const double n = std::sqrt(dx * dx + dy * dy + 1);
        const double lit = std::max(0.0, (-dx * lx - dy * ly + lz) / n);
        shade[static_cast<size_t>(x + y * kSide)] = static_cast<float>(0.35 + 0.65 * lit / lz * 0.8);
      }
  }
  float At(int32_t x, int32_t y) const { return h[static_cast<size_t>(x + y * kSide)]; }

  void Sample(double mx, double my, float *height, float *light) const
  {
    double gx = std::clamp(mx / TL_TERRAIN_STEP, 0.0, kSide - 1.0001);
    double gy = std::clamp(my / TL_TERRAIN_STEP, 0.0, kSide - 1.0001);
    const int32_t ix = static_cast<int32_t>(gx), iy = static_cast<int32_t>(gy);
    const double tx = gx - ix, ty = gy - iy;
    auto mix = [&](const std::vector<float> &v) {
      auto p = [&](int32_t x, int32_t y) { return double(v[static_cast<size_t>(x + y * kSide)]); };
      const double a = p(ix, iy) + (p(ix + 1, iy) - p(ix, iy)) * tx;
      const double b = p(ix, iy + 1) + (p(ix + 1, iy + 1) - p(ix, iy + 1)) * tx;
      return static_cast<float>(a + (b - a) * ty);
    };
    *height = mix(h);
    *light = mix(shade);
  }

  // Hill-shaded colour relief.
  void Colour(double mx, double my, uint8_t rgb[3]) const
  {
    float height, light;
    Sample(mx, my, &height, &light);
    ReliefColour(height, rgb);
    const float l = std::min(1.25f, light * 1.25f);
    for (int k = 0; k < 3; ++k) rgb[k] = static_cast<uint8_t>(std::min(255.0f, rgb[k] * l));
  }
};

// ---- Chart ------------------------------------------------------------------------

// Buoys at sea a little off the coast and lights on it, a few kilometres
// apart and nearest the focus (metres from the south-west corner) first,
// each light with a name beside it; names on the highest hill and over
// the deepest water.
void PlaceMarks(TlTerrainCard *card, int32_t focusX, int32_t focusY, const char *hill, const char *sea,
                const char *coast)
{
  const std::vector<float> &h = card->heights;
  auto at = [&](int32_t x, int32_t y) { return h[static_cast<size_t>(x + y * kSide)]; };
  const int32_t step = 12, margin = 48;  // grid points
  struct Spot {
    double distance;
    int32_t x, y;
  };
  std::vector<Spot> spots;
  int32_t top = -1, deep = -1;
  for (int32_t y = margin; y < kSide - margin; y += step)
    for (int32_t x = margin; x < kSide - margin; x += step) {
      const double dx = x * double(TL_TERRAIN_STEP) - focusX, dy = y * double(TL_TERRAIN_STEP) - focusY;
      spots.push_back({dx * dx + dy * dy, x, y});
      const int32_t i = x + y * kSide;
      if (top < 0 || at(x, y) > h[static_cast<size_t>(top)]) top = i;
      if (deep < 0 || at(x, y) < h[static_cast<size_t>(deep)]) deep = i;
    }
  std::stable_sort(spots.begin(), spots.end(), [](const Spot &a, const Spot &b) { return a.distance < b.distance; });
  // Buoys keep 1200 m from every mark, lights 2500 m from each other and
  // 600 m from the buoys (a light on the shore beside the buoys off it).
  std::vector<std::pair<int32_t, int32_t>> buoyAt, lightAt;
  auto apart = [&](const std::vector<std::pair<int32_t, int32_t>> &placed, int32_t x, int32_t y, int32_t metres) {
    for (const auto &[px, py] : placed) {
      const double dx = (px - x) * double(TL_TERRAIN_STEP), dy = (py - y) * double(TL_TERRAIN_STEP);
      if (dx * dx + dy * dy < double(metres) * metres) return false;
    }
    return true;
  };
  int32_t buoys = 0, lights = 0;
  for (const Spot &s : spots) {
    const float z = at(s.x, s.y);
    const int32_t mx = s.x * TL_TERRAIN_STEP, my = s.y * TL_TERRAIN_STEP;
    if (z < -6 && z > -150 && buoys < 16 && apart(buoyAt, s.x, s.y, 1200) && apart(lightAt, s.x, s.y, 1200)) {
      card->marks.push_back({0, mx, my, ""});
      buoyAt.push_back({s.x, s.y});
      ++buoys;
    } else if (z > 1 && z < 60 && lights < 5 && apart(lightAt, s.x, s.y, 2500) && apart(buoyAt, s.x, s.y, 600)) {
      card->marks.push_back({1, mx, my, ""});
      card->marks.push_back({2, mx, my + 300, std::string(coast) + " " + std::to_string(lights + 1)});
      lightAt.push_back({s.x, s.y});
      ++lights;
    }
  }
  auto name = [&](int32_t i, const char *text) {
    if (i >= 0) card->marks.push_back({2, (i % kSide) * TL_TERRAIN_STEP, (i / kSide) * TL_TERRAIN_STEP, text});
  };
  name(top, hill);
  name(deep, sea);
}

// Twice the signed area of a closed ring: above 0 when it runs anticlockwise.
double RingArea(const std::vector<chartwriter::Pt> &ring)
{
  double a = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    a += double(ring[i].x) * ring[i + 1].y - double(ring[i + 1].x) * ring[i].y;
  return a;
}

bool Inside(const std::vector<chartwriter::Pt> &ring, const chartwriter::Pt &p)
{
  bool in = false;
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    const chartwriter::Pt &a = ring[i], &b = ring[i + 1];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + double(b.x - a.x) * (p.y - a.y) / (b.y - a.y)) in = !in;
  }
  return in;
}

// The points of a closed ring that keep it within `tolerance` metres.
std::vector<chartwriter::Pt> Simplified(const std::vector<chartwriter::Pt> &ring, double tolerance)
{
  const size_t n = ring.size();
  if (n < 5) return ring;
  std::vector<bool> keep(n, false);
  // The first point and the one farthest from it split the ring in two.
  size_t far = 0;
  double farthest = -1;
  for (size_t i = 1; i < n; ++i) {
    const double dx = ring[i].x - ring[0].x, dy = ring[i].y - ring[0].y;
    if (dx * dx + dy * dy > farthest) farthest = dx * dx + dy * dy, far = i;
  }
  keep[0] = keep[far] = keep[n - 1] = true;
  std::vector<std::pair<size_t, size_t>> spans = {{0, far}, {far, n - 1}};
  while (!spans.empty()) {
    const auto [a, b] = spans.back();
    spans.pop_back();
    const double ax = ring[a].x, ay = ring[a].y, dx = ring[b].x - ax, dy = ring[b].y - ay;
    const double length = std::hypot(dx, dy);
    size_t worst = 0;
    double most = tolerance;
    for (size_t i = a + 1; i < b; ++i) {
      const double px = ring[i].x - ax, py = ring[i].y - ay;
      const double d = length > 0 ? std::fabs(px * dy - py * dx) / length : std::hypot(px, py);
      if (d > most) most = d, worst = i;
    }
    if (worst == 0) continue;
    keep[worst] = true;
    spans.push_back({a, worst});
    spans.push_back({worst, b});
  }
  std::vector<chartwriter::Pt> out;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(ring[i]);
  return out;
}

// The coast: closed rings where the heights pass 0 m, land on their left
// (land rings run anticlockwise, sea pockets in the land clockwise), in
// metres east and north of the south-west corner of a grid of `side`
// points a side. The grid is taken as lying in sea, so rings of land at
// its edge are closed along the edge.
std::vector<std::vector<chartwriter::Pt>> CoastRings(const std::vector<float> &h, int32_t side)
{
  const int32_t n = side + 2;  // with a border of sea round the grid
  const double window = double(side - 1) * TL_TERRAIN_STEP;
  auto z = [&](int32_t x, int32_t y) {  // x, y of the bordered grid
    if (x < 1 || y < 1 || x > side || y > side) return -1.0f;
    return h[static_cast<size_t>(x - 1 + (y - 1) * side)];
  };
  auto land = [&](int32_t x, int32_t y) { return z(x, y) > 0; };
  // Edge ids: 2 (x + y n) the edge east of point (x, y), + 1 the edge north.
  auto edgeE = [&](int32_t x, int32_t y) { return 2 * (x + y * n); };
  auto edgeN = [&](int32_t x, int32_t y) { return 2 * (x + y * n) + 1; };
  std::vector<int32_t> next(static_cast<size_t>(2 * n * n), -1);
  for (int32_t y = 0; y + 1 < n; ++y)
    for (int32_t x = 0; x + 1 < n; ++x) {
      // The cell's corners and edges anticlockwise from the south-west.
      const bool c[4] = {land(x, y), land(x + 1, y), land(x + 1, y + 1), land(x, y + 1)};
      const int32_t e[4] = {edgeE(x, y), edgeN(x + 1, y), edgeE(x, y + 1), edgeN(x, y)};
      // From each crossing out of the land to the next crossing into it.
      for (int32_t k = 0; k < 4; ++k) {
        if (!(c[k] && !c[(k + 1) % 4])) continue;
        for (int32_t j = 1; j < 4; ++j) {
          const int32_t m = (k + j) % 4;
          if (!c[m] && c[(m + 1) % 4]) {
            next[static_cast<size_t>(e[k])] = e[m];
            break;
          }
        }
      }
    }
  auto point = [&](int32_t edge) {
    const int32_t p = edge / 2, x = p % n, y = p / n;
    const int32_t x1 = x + (edge % 2 == 0), y1 = y + (edge % 2 == 1);
    const float a = z(x, y), b = z(x1, y1);
    const double t = a / double(a - b);
    const double mx = (x - 1 + t * (x1 - x)) * TL_TERRAIN_STEP, my = (y - 1 + t * (y1 - y)) * TL_TERRAIN_STEP;
    return chartwriter::Pt{static_cast<int32_t>(std::lround(std::clamp(mx, 0.0, window))),
                           static_cast<int32_t>(std::lround(std::clamp(my, 0.0, window)))};
  };
  std::vector<std::vector<chartwriter::Pt>> rings;
  for (size_t first = 0; first < next.size(); ++first) {
    if (next[first] < 0) continue;
    std::vector<chartwriter::Pt> ring;
    for (int32_t e = static_cast<int32_t>(first); e >= 0;) {
      const chartwriter::Pt p = point(e);
      if (ring.empty() || !(ring.back() == p)) ring.push_back(p);
      const int32_t after = next[static_cast<size_t>(e)];
      next[static_cast<size_t>(e)] = -1;
      e = after;
    }
    if (ring.size() < 3) continue;
    if (!(ring.front() == ring.back())) ring.push_back(ring.front());
    rings.push_back(Simplified(ring, 6.0));
  }
  return rings;
}

// The chart's map: 2^15 stored units a side round the square, a unit of
// the metres that make its range at zoom shift 14 exactly 1/8 NM at the
// square's latitude (a range is the true length of the map's side over
// 2^zmax, in units of 3704.54 m), so that every zoom step shows a whole
// range step (1 m units showed 0.099, 0.198 and 0.396 NM). The map reaches
// beyond the square on each side.
constexpr int32_t kMapSide = 32768;
harbourchart::Placement ChartPlacement(const TlTerrainCard &card)
{
  const MeterPos middle = {card.originX + kWindow / 2, card.originY + kWindow / 2};
  // The map's range at zoom shift 14 for a side of `extent` Mercator metres,
  // as the chart kernel reckons it from the latitudes of its edges.
  auto latitude = [](double y) {
    return std::atan(1.0067642927 * std::tan(2 * std::atan(std::exp(y / 6378388.0)) - 1.570796327)) * 57.29577951308;
  };
  auto range = [&](double extent) {
    const double y1 = middle.y - extent / 2;
    return (latitude(y1 + extent) - latitude(y1)) * 111136.2 / 64.0 / 3704.54;
  };
  double extent = kMapSide;
  for (int i = 0; i < 3; ++i) extent *= 0.125 / range(extent);
  const int32_t side = static_cast<int32_t>(std::lround(extent));
  harbourchart::Placement at;
  at.x0 = card.originX, at.y0 = card.originY, at.unit = 1;  // points stand in metres
  at.map = {middle.x - side / 2,
            middle.y - side / 2,
            middle.x - side / 2 + side,
            middle.y - side / 2 + side,
            kMapSide,
            kMapSide};
  return at;
}

// The grid of the chart's land: the square's grid points and `border` more
// of the same step on each side, to beyond the map's edges.
struct ChartGrid {
  int32_t border, side, x0, y0;
};
ChartGrid ChartGridOf(const TlTerrainCard &card)
{
  const harbourchart::Placement at = ChartPlacement(card);
  const int32_t border =
      static_cast<int32_t>(std::ceil(double(at.map.x2 - at.map.x1 - kWindow) / 2 / TL_TERRAIN_STEP)) + 1;
  return {border, kSide + 2 * border, card.originX - border * TL_TERRAIN_STEP, card.originY - border * TL_TERRAIN_STEP};
}

std::vector<uint8_t> BuildChart(const TlTerrainCard &card)
{
  using namespace harbourchart;
  const Placement at = ChartPlacement(card);
  std::vector<Obj> navaids, names;
  std::vector<chartwriter::TextEntry> texts;
  int32_t colour = 0;
  for (const TlTerrainMark &m : card.marks) {
    if (m.kind == 0) {
      const int lateral = colour++ % 2 ? 3 : 4;  // red, green
      Add(navaids, Group({P("BOYLAT", {L("COLOUR", {lateral}), E("BOYSHP", lateral == 3 ? 2 : 1)}),
                          P("LIGHTS", {L("COLOUR", {lateral}), E("LITCHR", 2), R("SIGPER", 4)})},
                         m.x, m.y));
    } else if (m.kind == 1) {
      Add(navaids, Group({P("LNDMRK", {L("CATLMK", {17})}),
                          P("LIGHTS", {L("COLOUR", {1}), E("LITCHR", 2), R("SIGPER", 5), R("VALNMR", 15)})},
                         m.x, m.y));
    } else {
      const uint16_t id = static_cast<uint16_t>(40 + texts.size());
      texts.push_back({id, m.name});
      names.push_back(P("annota", {E("OBJNAM", id)}, m.x, m.y));
    }
  }
  chartwriter::ContentChart c;
  c.info.product = 2;  // the premium edition: the chart that offers the 3D page
  // The land areas and the coastline where the heights pass 0 m: the chart is drawn over the whole square, at sea too,
  // where the drawing's layer walk stops before the coastline (the place of the dynamic depth contours). Beyond the
  // square, to the map's edges, the land is the coast chart's, on a grid of the same step.
  const ChartGrid g = ChartGridOf(card);
  const int32_t border = g.border, side = g.side, gx0 = g.x0, gy0 = g.y0;
  const std::vector<uint8_t> &around = card.landAround;
  const bool aroundFits = around.size() == static_cast<size_t>(side) * side;
  std::vector<float> heights(static_cast<size_t>(side) * side, -1.0f);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      const int32_t sx = x - border, sy = y - border;
      const size_t i = static_cast<size_t>(x + y * side);
      if (sx >= 0 && sy >= 0 && sx < kSide && sy < kSide)
        heights[i] = card.heights[static_cast<size_t>(sx + sy * kSide)];
      else if (aroundFits && around[i])
        heights[i] = 1.0f;
    }
  // Grid metres to stored units of the map, within the map.
  const double unit = double(at.map.x2 - at.map.x1) / kMapSide;
  std::vector<std::vector<chartwriter::Pt>> rings = CoastRings(heights, side);
  for (std::vector<chartwriter::Pt> &ring : rings)
    for (chartwriter::Pt &p : ring) {
      p.x = static_cast<int32_t>(std::clamp(std::lround((gx0 + p.x - at.map.x1) / unit), 0L, long(kMapSide)));
      p.y = static_cast<int32_t>(std::clamp(std::lround((gy0 + p.y - at.map.y1) / unit), 0L, long(kMapSide)));
    }
  chartwriter::LayerItem landLayer, coastLayer;
  landLayer.layer.code = 62;
  coastLayer.layer.code = 173;
  std::vector<size_t> landFeature(rings.size(), SIZE_MAX);
  for (size_t r = 0; r < rings.size(); ++r) {
    if (RingArea(rings[r]) <= 0) continue;
    chartwriter::Feature f;
    f.type = 24, f.cls = C("LNDARE");
    f.outline = {{static_cast<uint32_t>(c.segments.size()), true}};
    c.segments.push_back(rings[r]);
    landFeature[r] = landLayer.layer.features.size();
    landLayer.layer.features.push_back(f);
  }
  // A pocket of sea in the land: a hole of the smallest land ring round it.
  for (size_t r = 0; r < rings.size(); ++r) {
    if (RingArea(rings[r]) > 0) continue;
    size_t best = SIZE_MAX;
    for (size_t o = 0; o < rings.size(); ++o)
      if (landFeature[o] != SIZE_MAX && Inside(rings[o], rings[r][0]) &&
          (best == SIZE_MAX || RingArea(rings[o]) < RingArea(rings[best])))
        best = o;
    if (best == SIZE_MAX) continue;
    landLayer.layer.features[landFeature[best]].outline.push_back({static_cast<uint32_t>(c.segments.size()), true});
    c.segments.push_back(rings[r]);
  }
  // The coastline: the rings without their stretches along the square's edge.
  auto onEdge = [](const chartwriter::Pt &a, const chartwriter::Pt &b) {
    return (a.x == b.x && (a.x == 0 || a.x == kMapSide)) || (a.y == b.y && (a.y == 0 || a.y == kMapSide));
  };
  for (const std::vector<chartwriter::Pt> &ring : rings) {
    std::vector<chartwriter::Pt> run;
    auto flush = [&]() {
      if (run.size() >= 2) {
        chartwriter::Feature f;
        f.type = 32, f.cls = C("COALNE");
        f.outline = {{static_cast<uint32_t>(c.segments.size()), true}};
        c.segments.push_back(run);
        coastLayer.layer.features.push_back(f);
      }
      run.clear();
    };
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      if (onEdge(ring[i], ring[i + 1])) {
        flush();
        continue;
      }
      if (run.empty()) run.push_back(ring[i]);
      run.push_back(ring[i + 1]);
    }
    flush();
  }
  c.maps.push_back({at.map, {landLayer, coastLayer, Layer(88, navaids, at), Layer(16, names, at)}});
  c.languages.push_back({"EN", 0, {texts}});
  return chartwriter::BuildContentChart(c);
}

bool Fail(std::string *error, const std::string &why)
{
  if (error != nullptr) *error = why;
  return false;
}

// ---- npz --------------------------------------------------------------------------

uint32_t Le(const std::vector<uint8_t> &b, size_t at, int n)
{
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

// One .npy array of little-endian float32 in C order; its shape.
bool ReadNpy(const std::vector<uint8_t> &b, size_t at, size_t size, std::vector<float> *out,
             std::vector<int32_t> *shape, std::string *error)
{
  static const uint8_t magic[6] = {0x93, 'N', 'U', 'M', 'P', 'Y'};
  if (size < 10 || std::memcmp(&b[at], magic, 6) != 0) return Fail(error, "not an npy array");
  const int major = b[at + 6];
  const size_t lenBytes = major == 1 ? 2 : 4;
  if (major < 1 || major > 3 || size < 8 + lenBytes) return Fail(error, "unknown npy version");
  const size_t headerLen = Le(b, at + 8, static_cast<int>(lenBytes));
  const size_t dataAt = 8 + lenBytes + headerLen;
  if (dataAt > size) return Fail(error, "npy header beyond the array");
  const std::string header(reinterpret_cast<const char *>(&b[at + 8 + lenBytes]), headerLen);
  if (header.find("'descr': '<f4'") == std::string::npos) return Fail(error, "npy array not little-endian float32");
  if (header.find("'fortran_order': False") == std::string::npos) return Fail(error, "npy array in Fortran order");
  const size_t open = header.find("'shape': (");
  if (open == std::string::npos) return Fail(error, "npy array without a shape");
  shape->clear();
  size_t count = 1;
  for (size_t i = open + 10; i < header.size() && header[i] != ')';) {
    if (header[i] >= '0' && header[i] <= '9') {
      size_t v = 0;
      while (i < header.size() && header[i] >= '0' && header[i] <= '9') {
        v = v * 10 + static_cast<size_t>(header[i] - '0');
        if (v > 1000000) return Fail(error, "npy shape too large");
        ++i;
      }
      shape->push_back(static_cast<int32_t>(v));
      count *= v;
      if (count > 16000000 || shape->size() > 2) return Fail(error, "npy array too large");
    } else {
      ++i;
    }
  }
  if (shape->empty() || count == 0) return Fail(error, "npy array empty");
  if ((size - dataAt) / 4 < count) return Fail(error, "npy array shorter than its shape");
  out->resize(count);
  std::memcpy(out->data(), &b[at + dataAt], count * 4);  // the host is little-endian
  return true;
}

double CatmullRom(double p0, double p1, double p2, double p3, double t)
{
  return p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// Index of the interval of an ascending axis holding v, and the fraction.
bool Interval(const std::vector<float> &axis, double v, int32_t *i, double *t)
{
  const int32_t n = static_cast<int32_t>(axis.size());
  if (n < 2 || v < axis[0] || v > axis[static_cast<size_t>(n - 1)]) return false;
  int32_t k =
      static_cast<int32_t>(std::upper_bound(axis.begin(), axis.end(), static_cast<float>(v)) - axis.begin()) - 1;
  k = std::clamp(k, 0, n - 2);
  const double a = axis[static_cast<size_t>(k)], b = axis[static_cast<size_t>(k + 1)];
  if (!(b > a)) return false;
  *i = k;
  *t = (v - a) / (b - a);
  return true;
}

// Writes the bytes at the path, making its folder.
bool Put(const std::string &path, const std::vector<uint8_t> &bytes, std::string *error)
{
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace

std::vector<uint8_t> tl_terrain_ChartLand(const std::string &chartPath, int32_t x0, int32_t y0, int32_t side)
{
  const int32_t window = (side - 1) * TL_TERRAIN_STEP;
  std::ifstream in(chartPath, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || bytes.size() > static_cast<size_t>(CHA_PLANI_SIZE)) return {};
  std::memset(PlaniMem, 0, sizeof PlaniMem);
  std::copy(bytes.begin(), bytes.end(), PlaniMem);
  cha_SetFileSize(0, static_cast<uint32_t>(bytes.size()));
  static MapDirectory dir;
  int32_t count = 0;
  ch2_ClearMapDirectory(&dir);
  if (ch2_LoadMapDirectory(0, &dir, &count) != QMX_SUCCESS || count < 1) return {};
  std::vector<uint8_t> land(static_cast<size_t>(side) * side);
  bool covered = false;
  for (int32_t m = 0; m < count; ++m) {
    const MapHeader &h = dir.map[m];
    if (h.x2 <= h.x1 || h.width <= 0 || h.x2 <= x0 || h.x1 >= x0 + window || h.y2 <= y0 || h.y1 >= y0 + window)
      continue;
    covered = true;
    // View pixels of at most 16 m, no finer than the stored unit.
    const double metresPerPixel = double(h.x2 - h.x1) / h.width;
    int32_t zoom = 14;
    while (zoom > 0 && std::ldexp(metresPerPixel, zoom) > 16.0) --zoom;
    const double screen = std::ldexp(metresPerPixel, zoom);
    const int32_t margin = 4;
    const int32_t size = static_cast<int32_t>(std::ceil(window / screen)) + 2 * margin;
    const int32_t ox = static_cast<int32_t>(std::lround((x0 - h.x1) / metresPerPixel)) - (margin << zoom);
    const int32_t oy = static_cast<int32_t>(std::lround((y0 - h.y1) / metresPerPixel)) - (margin << zoom);
    MapContext map;
    chartview::SetView(&map, h, zoom, ox, oy, size, size, 10);
    // The decoder's points count east and north from the view's origin.
    auto toGrid = [&](const GrPoint &p) {
      return std::pair<double, double>{(p.x - margin) * screen / TL_TERRAIN_STEP,
                                       (p.y - margin) * screen / TL_TERRAIN_STEP};
    };
    // Crossings of the land rings with each grid row, in grid steps east;
    // land between the first and second of a row, the third and fourth ...
    std::vector<std::vector<double>> crossings(static_cast<size_t>(side));
    AddLand(&map, toGrid, &crossings);
    for (int32_t y = 0; y < side; ++y) {
      std::vector<double> &row = crossings[static_cast<size_t>(y)];
      std::sort(row.begin(), row.end());
      for (size_t k = 0; k + 1 < row.size(); k += 2) {
        const int32_t from = std::max(0, static_cast<int32_t>(std::ceil(row[k])));
        const int32_t to = std::min(side - 1, static_cast<int32_t>(std::ceil(row[k + 1])) - 1);
        for (int32_t x = from; x <= to; ++x) land[static_cast<size_t>(x + y * side)] = 1;
      }
    }
  }
  if (!covered) return {};
  return land;
}

bool tl_terrain_Genoa(const std::string &coastPath, TlTerrainCard *card, std::string *error)
{
  // The square is laid round 44 23.3' N, 8 56' E, just off Genoa's harbour
  // (the simulator starts 1.5 km east of it, close under the coast): that
  // point at the middle from west to east and 5/8 of it from the south, so
  // the sea fills the south, the hills behind the city the north.
  DegrPos start = {44.0 + 23.3 / 60.0, 8.0 + 56.0 / 60.0};
  MeterPos ship{};
  nv_DegrToMeter(&start, &ship);
  card->name = "GENOA";
  card->tilePrefix = "GE";
  card->originX = ship.x - kWindow / 2;
  card->originY = ship.y - kWindow * 5 / 8;
  std::vector<uint8_t> land = tl_terrain_ChartLand(coastPath, card->originX, card->originY);
  const ChartGrid g = ChartGridOf(*card);
  card->landAround = tl_terrain_ChartLand(coastPath, g.x0, g.y0, g.side);
  if (land.empty()) return Fail(error, "cannot read the coast chart " + coastPath);
  const std::vector<float> dist = CoastDistance(land);
  card->heights.assign(land.size(), 0);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      const size_t i = static_cast<size_t>(x + y * kSide);
      const double metres = dist[i] * TL_TERRAIN_STEP;
      const double relief = Fractal(x, y, 160, 7, 0x5EED);
      const double detail = Fractal(x, y, 24, 4, 0xD1CE);
      if (land[i]) {
        const double rise = 1 - std::exp(-metres / 3500.0);
        card->heights[i] = static_cast<float>(2 + 1250 * rise * (0.35 + 0.65 * relief) + 40 * rise * detail);
      } else {
        const double fall = 1 - std::exp(-metres / 5000.0);
        card->heights[i] = static_cast<float>(-2 - 1500 * fall * (0.75 + 0.25 * relief) - 15 * fall * detail);
      }
    }
  PlaceMarks(card, kWindow / 2, kWindow * 5 / 8, "MONTE ALTO", "GOLFO", "CAPO");
  return true;
}

bool tl_terrain_ReadNpz(const std::vector<uint8_t> &b, TlTopoGrid *grid, std::string *error)
{
  std::vector<float> topo, lon, lat;
  std::vector<int32_t> topoShape, lonShape, latShape;
  bool haveTopo = false, haveLon = false, haveLat = false;
  size_t at = 0;
  while (at + 30 <= b.size() && Le(b, at, 4) == 0x04034B50u) {
    const uint32_t flags = Le(b, at + 6, 2), method = Le(b, at + 8, 2);
    const size_t stored = Le(b, at + 18, 4), nameLen = Le(b, at + 26, 2), extraLen = Le(b, at + 28, 2);
    if (method != 0) return Fail(error, "compressed zip member (only stored members are read)");
    if (flags & 8) return Fail(error, "zip member without its size in the header");
    const size_t data = at + 30 + nameLen + extraLen;
    if (data > b.size() || stored > b.size() - data) return Fail(error, "zip member beyond the file");
    const std::string name(reinterpret_cast<const char *>(&b[at + 30]), nameLen);
    std::vector<float> *out = nullptr;
    std::vector<int32_t> *shape = nullptr;
    bool *have = nullptr;
    if (name == "topo.npy") out = &topo, shape = &topoShape, have = &haveTopo;
    if (name == "longitude.npy") out = &lon, shape = &lonShape, have = &haveLon;
    if (name == "latitude.npy") out = &lat, shape = &latShape, have = &haveLat;
    if (out != nullptr) {
      if (!ReadNpy(b, data, stored, out, shape, error)) return false;
      *have = true;
    }
    at = data + stored;
  }
  if (!haveTopo || !haveLon || !haveLat) return Fail(error, "topo, longitude or latitude missing");
  if (topoShape.size() != 2 || lonShape.size() != 1 || latShape.size() != 1 || topoShape[0] != latShape[0] ||
      topoShape[1] != lonShape[0])
    return Fail(error, "array shapes do not agree");
  for (const std::vector<float> *axis : {&lon, &lat})
    for (size_t i = 1; i < axis->size(); ++i)
      if (!((*axis)[i] > (*axis)[i - 1])) return Fail(error, "axis not ascending");
  grid->rows = topoShape[0];
  grid->columns = topoShape[1];
  grid->topo = std::move(topo);
  grid->longitude = std::move(lon);
  grid->latitude = std::move(lat);
  return true;
}

bool tl_terrain_GridHeight(const TlTopoGrid &grid, double latitude, double longitude, double *metres)
{
  if (!grid.longitude.empty() && grid.longitude.back() > 180 && longitude < 0) longitude += 360;
  int32_t c, r;
  double tc, tr;
  if (!Interval(grid.longitude, longitude, &c, &tc) || !Interval(grid.latitude, latitude, &r, &tr)) return false;
  auto z = [&](int32_t row, int32_t column) {
    row = std::clamp(row, 0, grid.rows - 1);
    column = std::clamp(column, 0, grid.columns - 1);
    return double(grid.topo[static_cast<size_t>(row) * grid.columns + column]);
  };
  double rows[4];
  for (int k = 0; k < 4; ++k)
    rows[k] = CatmullRom(z(r - 1 + k, c - 1), z(r - 1 + k, c), z(r - 1 + k, c + 1), z(r - 1 + k, c + 2), tc);
  *metres = CatmullRom(rows[0], rows[1], rows[2], rows[3], tr);
  return true;
}

bool tl_terrain_Grid(const std::vector<uint8_t> &npz, TlTerrainCard *card, std::string *error)
{
  TlTopoGrid grid;
  if (!tl_terrain_ReadNpz(npz, &grid, error)) return false;
  // The Strait of Georgia off the northern Gulf Islands, between Vancouver
  // Island and the mainland. (Round the southern islands the sample grid
  // holds little more than its filler value of -1 m: a flat plane.)
  DegrPos centre = {49.03, -123.35};
  MeterPos c{};
  nv_DegrToMeter(&centre, &c);
  card->name = "GULFISL";
  card->tilePrefix = "GI";
  card->originX = c.x - kWindow / 2;
  card->originY = c.y - kWindow / 2;
  card->heights.assign(static_cast<size_t>(kSide) * kSide, 0);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      MeterPos m = {card->originX + x * TL_TERRAIN_STEP, card->originY + y * TL_TERRAIN_STEP};
      DegrPos d{};
      nv_MeterToDegr(&m, &d);
      double h = 0;
      if (!tl_terrain_GridHeight(grid, d.latitude, d.longitude, &h)) return Fail(error, "the window leaves the grid");
      card->heights[static_cast<size_t>(x + y * kSide)] = static_cast<float>(h);
    }
  PlaceMarks(card, kWindow / 2, kWindow / 2, "MOUNT", "STRAIT", "POINT");
  return true;
}

std::vector<uint8_t> tl_terrain_Chart(const TlTerrainCard &card) { return BuildChart(card); }

bool tl_terrain_Write(const std::string &tree, const TlTerrainCard &card, std::string *error)
{
  const std::string charts = tree + "/mnt/CF/OSTRANDI/CHARTS";
  const auto range = std::minmax_element(card.heights.begin(), card.heights.end());
  const float low = std::floor(*range.first) - 1, high = std::ceil(*range.second) + 1;
  const Surface surface(card.heights);

  // The dataset: tiles row by row from the south-west.
  tw::DatasetSpec d = tw::GridDataset(TL_TERRAIN_TILES, TL_TERRAIN_TILES, TL_TERRAIN_TILE_METRES, TL_TERRAIN_POINTS,
                                      card.originX, card.originY);
  d.minZ = low;
  d.maxZ = high;
  const int32_t g = TL_TERRAIN_POINTS;
  for (int32_t r = 0; r < TL_TERRAIN_TILES; ++r)
    for (int32_t c = 0; c < TL_TERRAIN_TILES; ++c) {
      tw::TileSpec &t = d.tiles[static_cast<size_t>(r * TL_TERRAIN_TILES + c)];
      char name[16];
      std::snprintf(name, sizeof name, "%s%04d", card.tilePrefix.c_str(), r * TL_TERRAIN_TILES + c);
      t.name = name;
      std::vector<int32_t> z(static_cast<size_t>(g) * g);
      for (int32_t y = 0; y < g; ++y)
        for (int32_t x = 0; x < g; ++x) {
          const float m = card.heights[static_cast<size_t>(c * (g - 1) + x + (r * (g - 1) + y) * kSide)];
          z[static_cast<size_t>(x + y * g)] = static_cast<int32_t>(std::lround(m * 8.0));
        }
      tw::EncodeHeights(&t, z);
      // Embedded height map and hill shading, row 0 at the south edge: the
      // view cuts a tile's image into its sub-tiles with the first rows for
      // the southern ones (the top-down files below run the other way).
      std::vector<uint8_t> heightMap(static_cast<size_t>(kEmbedded) * kEmbedded), shading(heightMap.size());
      for (int32_t j = 0; j < kEmbedded; ++j)
        for (int32_t i = 0; i < kEmbedded; ++i) {
          const double mx = c * TL_TERRAIN_TILE_METRES + (i + 0.5) * TL_TERRAIN_TILE_METRES / kEmbedded;
          const double my = r * TL_TERRAIN_TILE_METRES + (j + 0.5) * TL_TERRAIN_TILE_METRES / kEmbedded;
          float h, light;
          surface.Sample(mx, my, &h, &light);
          const size_t p = static_cast<size_t>(i + j * kEmbedded);
          heightMap[p] = static_cast<uint8_t>(std::lround(std::clamp((h - low) / (high - low), 0.0f, 1.0f) * 255));
          shading[p] = static_cast<uint8_t>(std::lround(std::clamp(light, 0.0f, 1.0f) * 255));
        }
      t.heightMap = tw::JpegImage(heightMap, kEmbedded, kEmbedded, 1);
      t.shading = tw::JpegImage(shading, kEmbedded, kEmbedded, 1);
      t.heightLow = low;
      t.heightHigh = high;
      if (!Put(charts + "/3D/" + t.name + ".dam", tw::BuildTile(t), error)) return false;
    }
  if (!Put(charts + "/" + card.name + ".dds", tw::BuildDataset(d, {}), error)) return false;

  // The height colour map: 256 colours, the highest heights first, byte b
  // of a height map standing for low + b (high - low) / 255.
  std::vector<uint8_t> hmap(768);
  for (int32_t k = 0; k < 256; ++k)
    ReliefColour(low + (255 - k) * (high - low) / 255.0f, &hmap[static_cast<size_t>(3 * k)]);
  if (!Put(charts + "/3D/hmap.raw", hmap, error)) return false;

  // Top-down textures of levels 1 to 3: one tiled JPEG a level holding every
  // tile's picture (128, 256 and 512 pixels a tile side), north at the top.
  std::vector<std::vector<tw::TextureLink>> links;
  for (int32_t level = 1; level <= 3; ++level) {
    const int32_t perTile = 64 << level, side = perTile * TL_TERRAIN_TILES;
    const std::string file = card.name + std::to_string(level);
    std::vector<tw::TextureLink> table;
    for (int32_t t = 0; t < TL_TERRAIN_TILES * TL_TERRAIN_TILES; ++t) {
      const int32_t c = t % TL_TERRAIN_TILES, r = t / TL_TERRAIN_TILES;
      table.push_back({file, c * perTile, (TL_TERRAIN_TILES - 1 - r) * perTile, perTile, perTile});
    }
    links.push_back(table);
    tpg_test::Recipe recipe;
    recipe.width = recipe.height = side;
    recipe.tileSide = kTpgTile;
    recipe.quality = 85;
    const double scale = double(kWindow) / side;
    recipe.pixel = [&](int x, int y, uint8_t rgb[3]) {
      surface.Colour((x + 0.5) * scale, kWindow - (y + 0.5) * scale, rgb);
    };
    if (!Put(charts + "/Topdown/" + file + ".tpg", tpg_test::Build(recipe), error)) return false;
  }
  if (!Put(charts + "/" + card.name + ".d2t", tw::BuildTextureIndex(links), error)) return false;

  return Put(charts + "/" + card.name + ".kt2", BuildChart(card), error);
}
