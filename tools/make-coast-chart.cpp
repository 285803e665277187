// Writes the coast charts of the default card (the Ligurian Sea and the
// northern Tyrrhenian with Corsica and Elba) from the GSHHG shorelines as
// dumped by `gmt coast -M -W` (tools/coast/make-coast.sh runs both):
//
//   make-coast-chart SHORES W/E/S/N OUTDIR
//
// SHORES holds the shoreline pieces of the box W/E/S/N (degrees), cut at
// the bins of the source: "> ... Level L" headers, then "lon lat" lines. The
// pieces are joined into rings (level 1 land, 2 lake, 3 island in a lake, 4
// pond on such an island; land runs counter-clockwise, lakes clockwise), and
// rings cut by the box are closed along it.
//
// One chart file a level, OUTDIR/LIGxxx.kt2 for ranges of 1, 2, 4 ... 64 and
// 256 NM (at 128 NM the world base map's own range always wins the map
// choice): every level's maps have square pixels of one stored unit at zoom
// shift 14 (one screen pixel at the level's own range); the rings are
// simplified and rounded to units, each source point kept within 0.9 of a
// unit; rings that shrink to one unit are left out, narrower ones stay as a
// line of shore without land. A level wider than one map is laid out as maps of 16384
// units that overlap by 1024 units, so some map always holds the screen
// round a position. Inside a map the land is cut into cells of 1024 units,
// each cell one land-area feature (code 62, LNDARE) whose rings are filled
// even-odd, so lakes and islands in lakes keep their nesting, and the
// shoreline (code 173, COALNE) is cut into pieces a cell long.
//
// OUTDIR/samples.txt receives every 16th point of the source shoreline inside
// the detailed levels' box, "lon lat extent" with the extent (Mercator
// metres) of the ring it belongs to, for the test that checks each level's
// coast against the source.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "chart/tests/chart_writer_content.h"
#include "kernel/navmaths/nv_position.h"

namespace {

using chartwriter::Pt;

struct Ll {
  double lon, lat;
};
struct Xy {
  double x, y;
};
struct Ring {
  int level;
  std::vector<Xy> pts;  // Mercator metres, closed implicitly
  double extent;        // larger side of its box, metres
};
struct Box {
  double w, e, s, n;
};

// ---- Source: pieces joined into closed rings -------------------------------------------

struct Piece {
  int level;
  std::vector<Ll> pts;
};

std::vector<Piece> ReadPieces(const char *path)
{
  std::ifstream in(path);
  std::vector<Piece> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line[0] == '>') {
      size_t at = line.find("Level");
      out.push_back({at == std::string::npos ? 1 : std::atoi(line.c_str() + at + 5), {}});
      continue;
    }
    if (out.empty()) continue;
    Ll p{};
    if (std::sscanf(line.c_str(), "%lf %lf", &p.lon, &p.lat) == 2) out.back().pts.push_back(p);
  }
  std::vector<Piece> kept;
  for (Piece &p : out)
    if (p.pts.size() >= 2) kept.push_back(std::move(p));
  return kept;
}

using Key = std::tuple<int, long long, long long>;
Key KeyOf(int level, const Ll &p) { return {level, std::llround(p.lon * 1e6), std::llround(p.lat * 1e6)}; }
bool Same(const Ll &a, const Ll &b) { return std::fabs(a.lon - b.lon) < 1e-6 && std::fabs(a.lat - b.lat) < 1e-6; }

// Position along the box's outline, counter-clockwise from its south-west
// corner.
double Along(const Box &b, const Ll &p)
{
  const double W = b.e - b.w, H = b.n - b.s, eps = 1e-7;
  if (std::fabs(p.lat - b.s) < eps) return p.lon - b.w;
  if (std::fabs(p.lon - b.e) < eps) return W + (p.lat - b.s);
  if (std::fabs(p.lat - b.n) < eps) return W + H + (b.e - p.lon);
  return 2 * W + H + (b.n - p.lat);
}
bool OnBox(const Box &b, const Ll &p)
{
  const double eps = 1e-7;
  return std::fabs(p.lat - b.s) < eps || std::fabs(p.lat - b.n) < eps || std::fabs(p.lon - b.w) < eps ||
         std::fabs(p.lon - b.e) < eps;
}

std::vector<std::pair<int, std::vector<Ll>>> JoinRings(const std::vector<Piece> &pieces, const Box &box)
{
  std::map<Key, std::vector<size_t>> byStart;
  std::map<Key, int> endCount;
  for (size_t i = 0; i < pieces.size(); ++i) {
    byStart[KeyOf(pieces[i].level, pieces[i].pts.front())].push_back(i);
    endCount[KeyOf(pieces[i].level, pieces[i].pts.back())] += 1;
  }
  std::vector<bool> used(pieces.size(), false);
  auto follow = [&](size_t first) {
    std::vector<Ll> chain = pieces[first].pts;
    used[first] = true;
    const int level = pieces[first].level;
    while (!(chain.size() > 2 && Same(chain.front(), chain.back()))) {
      auto it = byStart.find(KeyOf(level, chain.back()));
      size_t next = SIZE_MAX;
      if (it != byStart.end())
        for (size_t j : it->second)
          if (!used[j]) next = j;
      if (next == SIZE_MAX) break;
      used[next] = true;
      chain.insert(chain.end(), pieces[next].pts.begin() + 1, pieces[next].pts.end());
    }
    return chain;
  };
  std::vector<std::pair<int, std::vector<Ll>>> rings, open;
  // Chains start where no piece ends; what is left are closed rings.
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!used[i] && endCount[KeyOf(pieces[i].level, pieces[i].pts.front())] == 0) {
      std::vector<Ll> c = follow(i);
      if (Same(c.front(), c.back()))
        rings.push_back({pieces[i].level, c});
      else
        open.push_back({pieces[i].level, c});
    }
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!used[i]) {
      std::vector<Ll> c = follow(i);
      if (Same(c.front(), c.back()))
        rings.push_back({pieces[i].level, c});
      else
        open.push_back({pieces[i].level, c});
    }
  // Chains cut by the box: closed along it, land counter-clockwise and
  // lakes clockwise, through the corners passed on the way to the next
  // chain's start.
  const double W = box.e - box.w, H = box.n - box.s, P = 2 * (W + H);
  const Ll corners[4] = {{box.e, box.s}, {box.e, box.n}, {box.w, box.n}, {box.w, box.s}};
  const double cornerAt[4] = {W, W + H, 2 * W + H, P};
  std::vector<bool> done(open.size(), false);
  size_t unclosed = 0;
  for (size_t i = 0; i < open.size(); ++i) {
    if (done[i]) continue;
    done[i] = true;
    const int level = open[i].first;
    const bool ccw = level % 2 == 1;
    std::vector<Ll> ring = open[i].second;
    if (!OnBox(box, ring.front()) || !OnBox(box, ring.back())) {
      ++unclosed;
      rings.push_back({level, ring});
      continue;
    }
    for (int guard = 0; guard < 10000; ++guard) {
      const double te = Along(box, ring.back());
      auto gap = [&](double ts) {
        double d = ccw ? ts - te : te - ts;
        while (d < 0) d += P;
        return d;
      };
      size_t best = SIZE_MAX;
      double bestGap = 0;
      for (size_t j = 0; j < open.size(); ++j) {
        if (open[j].first != level || (done[j] && j != i)) continue;
        if (!OnBox(box, open[j].second.front())) continue;
        const double g = gap(Along(box, open[j].second.front()));
        if (best == SIZE_MAX || g < bestGap) best = j, bestGap = g;
      }
      // The corners passed on the way, in walking order.
      std::vector<std::pair<double, Ll>> passed;
      for (int k = 0; k < 4; ++k) {
        double g = gap(cornerAt[k]);
        if (g > 1e-9 && g < bestGap) passed.push_back({g, corners[k]});
      }
      std::sort(passed.begin(), passed.end(), [](auto &a, auto &b) { return a.first < b.first; });
      for (auto &c : passed) ring.push_back(c.second);
      if (best == i || best == SIZE_MAX) break;
      done[best] = true;
      ring.insert(ring.end(), open[best].second.begin(), open[best].second.end());
    }
    rings.push_back({level, ring});
  }
  if (unclosed) std::fprintf(stderr, "make-coast-chart: %zu chains not ending on the box, closed straight\n", unclosed);
  return rings;
}

Xy Mercator(const Ll &p)
{
  DegrPos d{p.lat, p.lon};
  MeterPos m{};
  nv_DegrToMeter(&d, &m);
  return {double(m.x), double(m.y)};
}

// ---- Simplification --------------------------------------------------------------------

// Douglas-Peucker over pts[first..last] (kept flags), tolerance `tol`.
void Simplify(const std::vector<Xy> &pts, size_t first, size_t last, double tol, std::vector<char> &keep)
{
  std::vector<std::pair<size_t, size_t>> stack{{first, last}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (b <= a + 1) continue;
    // Measured from the segment between the rounded ends, as the chart
    // will hold it, so every source point stays within `tol` of the chart.
    const Xy p{std::round(pts[a].x), std::round(pts[a].y)}, q{std::round(pts[b].x), std::round(pts[b].y)};
    const double dx = q.x - p.x, dy = q.y - p.y, len2 = dx * dx + dy * dy;
    double worst = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      double ex = pts[i].x - p.x, ey = pts[i].y - p.y, d2;
      if (len2 == 0) {
        d2 = ex * ex + ey * ey;
      } else {
        double t = std::clamp((ex * dx + ey * dy) / len2, 0.0, 1.0);
        double fx = ex - t * dx, fy = ey - t * dy;
        d2 = fx * fx + fy * fy;
      }
      if (d2 > worst) worst = d2, at = i;
    }
    if (worst > tol * tol) {
      keep[at] = 1;
      stack.push_back({a, at});
      stack.push_back({at, b});
    }
  }
}

using IPt = std::pair<long long, long long>;

// Douglas-Peucker tolerance, units: every source point within it of the
// level's rounded shoreline.
double kTolerance = 0.9;

// A ring in level units, simplified and rounded; empty when it shrinks to
// a single unit.
std::vector<IPt> LevelRing(const Ring &r, double ox, double oy, double unit)
{
  std::vector<Xy> p;
  p.reserve(r.pts.size() + 1);
  for (const Xy &m : r.pts) p.push_back({(m.x - ox) / unit, (m.y - oy) / unit});
  if (r.extent / unit < 1.0) return {};
  // Split the closed ring at its first point and the point farthest from it.
  size_t far = 0;
  double best = -1;
  for (size_t i = 0; i < p.size(); ++i) {
    double d = std::hypot(p[i].x - p[0].x, p[i].y - p[0].y);
    if (d > best) best = d, far = i;
  }
  p.push_back(p[0]);
  std::vector<char> keep(p.size(), 0);
  keep[0] = keep[far] = keep[p.size() - 1] = 1;
  Simplify(p, 0, far, kTolerance, keep);
  Simplify(p, far, p.size() - 1, kTolerance, keep);
  std::vector<IPt> out;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (!keep[i]) continue;
    IPt q{std::llround(p[i].x), std::llround(p[i].y)};
    if (out.empty() || out.back() != q) out.push_back(q);
  }
  while (out.size() > 1 && out.back() == out.front()) out.pop_back();
  // A ring narrower than a unit stays as a line of shore without land.
  if (out.size() < 2) return {};
  return out;
}

// ---- Cutting into maps and cells -------------------------------------------------------

// The point where a-b meets the line axis = v (x when `vertical`), rounded.
IPt Cut(const IPt &a, const IPt &b, bool vertical, long long v)
{
  if (vertical) {
    double t = double(v - a.first) / double(b.first - a.first);
    return {v, std::llround(a.second + t * double(b.second - a.second))};
  }
  double t = double(v - a.second) / double(b.second - a.second);
  return {std::llround(a.first + t * double(b.first - a.first)), v};
}

// Sutherland-Hodgman against one half plane: keep x >= v (vertical, !upper),
// x <= v (vertical, upper), likewise for y.
std::vector<IPt> ClipHalf(const std::vector<IPt> &ring, bool vertical, long long v, bool upper)
{
  std::vector<IPt> out;
  if (ring.empty()) return out;
  auto coord = [&](const IPt &p) { return vertical ? p.first : p.second; };
  auto inside = [&](const IPt &p) { return upper ? coord(p) <= v : coord(p) >= v; };
  for (size_t i = 0; i < ring.size(); ++i) {
    const IPt &p = ring[i], &q = ring[(i + 1) % ring.size()];
    bool pi = inside(p), qi = inside(q);
    if (pi != qi) {
      // Always cut from the lower to the higher end, so that both sides of
      // a cell border get the same point.
      out.push_back(coord(p) < coord(q) ? Cut(p, q, vertical, v) : Cut(q, p, vertical, v));
    }
    if (qi) out.push_back(q);
  }
  std::vector<IPt> dedup;
  for (const IPt &p : out)
    if (dedup.empty() || dedup.back() != p) dedup.push_back(p);
  while (dedup.size() > 1 && dedup.back() == dedup.front()) dedup.pop_back();
  return dedup;
}

double Area2(const std::vector<IPt> &r)
{
  double a = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const IPt &p = r[i], &q = r[(i + 1) % r.size()];
    a += double(p.first) * double(q.second) - double(q.first) * double(p.second);
  }
  return a;
}

struct Level {
  const char *file;
  double range;           // NM at zoom shift 14
  Box cover;              // degrees the level's maps must cover
  long long least = 512;  // units a side at least
};

constexpr long long kTile = 16384, kOverlap = 1024, kCell = 1024;

// Metres of a stored unit for a level: a range of `nm` at zoom shift 14 on
// a square map at latitude `lat` (the range is the true north-south length
// of the map's width over 2^zmax, in units of 3704.54 metres).
double UnitFor(double nm, double lat) { return nm * 3704.54 * 32.0 / 16384.0 / std::cos(lat * M_PI / 180.0); }

struct Stats {
  size_t maps = 0, features = 0, points = 0;
};

std::vector<uint8_t> BuildLevel(const Level &lv, const std::vector<Ring> &rings, const Box &source, Stats *st)
{
  const Xy sw = Mercator({lv.cover.w, lv.cover.s}), ne = Mercator({lv.cover.e, lv.cover.n});
  const double midLat = (lv.cover.s + lv.cover.n) / 2;
  const double unit = UnitFor(lv.range, midLat);
  const double spanX = (ne.x - sw.x) / unit, spanY = (ne.y - sw.y) / unit;
  // Square maps: one of 2^k units round the box when that is enough (the
  // widest level twice the screen or more, so that its view can follow the
  // ship and go one zoom shift further out), else
  // a grid of overlapping maps of kTile units from its south-west corner.
  long long size = lv.least;
  while (size < spanX || size < spanY) size *= 2;
  double ox = sw.x, oy = sw.y;
  int nx = 1, ny = 1;
  if (size > kTile) {
    size = kTile;
    nx = int(std::ceil((spanX - kOverlap) / double(kTile - kOverlap)));
    ny = int(std::ceil((spanY - kOverlap) / double(kTile - kOverlap)));
  } else {
    ox = (sw.x + ne.x) / 2 - size * unit / 2;
    oy = (sw.y + ne.y) / 2 - size * unit / 2;
  }
  // Every map must lie inside the source box, or its edges would show the
  // box's closing lines as land.
  const Xy srcSw = Mercator({source.w, source.s}), srcNe = Mercator({source.e, source.n});
  const double endX = ox + ((nx - 1) * (kTile - kOverlap) + size) * unit;
  const double endY = oy + ((ny - 1) * (kTile - kOverlap) + size) * unit;
  if (ox <= srcSw.x || oy <= srcSw.y || endX >= srcNe.x || endY >= srcNe.y) {
    std::fprintf(stderr, "make-coast-chart: the maps of %s reach beyond the source box\n", lv.file);
    return {};
  }

  std::vector<std::vector<IPt>> level;
  std::vector<std::array<long long, 4>> boxes;
  for (const Ring &r : rings) {
    std::vector<IPt> q = LevelRing(r, ox, oy, unit);
    if (q.empty()) continue;
    std::array<long long, 4> b{q[0].first, q[0].second, q[0].first, q[0].second};
    for (const IPt &p : q) {
      b[0] = std::min(b[0], p.first), b[1] = std::min(b[1], p.second);
      b[2] = std::max(b[2], p.first), b[3] = std::max(b[3], p.second);
    }
    level.push_back(std::move(q));
    boxes.push_back(b);
  }

  chartwriter::ContentChart c;
  c.info.nameTextId = 10;
  c.info.secondTitleTextId = 11;
  char sub[16];
  std::snprintf(sub, sizeof sub, "%g NM", lv.range);
  c.languages.push_back({"EN", 0, {{{10, "Ligurian Sea"}, {11, sub}}}});
  for (int ty = 0; ty < ny; ++ty)
    for (int tx = 0; tx < nx; ++tx) {
      const long long x0 = tx * (kTile - kOverlap), y0 = ty * (kTile - kOverlap);
      const int32_t mx1 = int32_t(std::llround(ox + x0 * unit)), my1 = int32_t(std::llround(oy + y0 * unit));
      const int32_t mx2 = int32_t(std::llround(ox + (x0 + size) * unit));
      const int32_t my2 = int32_t(std::llround(oy + (y0 + size) * unit));
      chartwriter::LayerItem land, coast;
      land.layer.code = 62;
      coast.layer.code = 173;
      const long long cells = (size + kCell - 1) / kCell;
      std::map<std::pair<long long, long long>, chartwriter::Feature> landCells, coastCells;
      auto local = [&](const IPt &p) { return Pt{int32_t(p.first - x0), int32_t(p.second - y0)}; };
      for (size_t k = 0; k < level.size(); ++k) {
        const auto &b = boxes[k];
        if (b[2] < x0 || b[0] > x0 + size || b[3] < y0 || b[1] > y0 + size) continue;
        const std::vector<IPt> &ring = level[k];
        // Land: the ring cut to each cell it touches (rows, then columns).
        const long long cy1 = std::max(0LL, (b[1] - y0) / kCell), cy2 = std::min(cells - 1, (b[3] - y0) / kCell);
        const long long cx1 = std::max(0LL, (b[0] - x0) / kCell), cx2 = std::min(cells - 1, (b[2] - x0) / kCell);
        for (long long cy = cy1; cy <= cy2; ++cy) {
          const long long ys = y0 + cy * kCell, ye = std::min(ys + kCell, y0 + size);
          std::vector<IPt> row = ClipHalf(ClipHalf(ring, false, ys, false), false, ye, true);
          if (row.size() < 3) continue;
          for (long long cx = cx1; cx <= cx2; ++cx) {
            const long long xs = x0 + cx * kCell, xe = std::min(xs + kCell, x0 + size);
            std::vector<IPt> part = ClipHalf(ClipHalf(row, true, xs, false), true, xe, true);
            if (part.size() < 3 || std::fabs(Area2(part)) < 1) continue;
            std::vector<Pt> seg;
            for (const IPt &p : part) seg.push_back(local(p));
            seg.push_back(seg.front());
            chartwriter::Feature &f = landCells[{cx, cy}];
            f.type = 24, f.cls = 74, f.zoom = 0x0F;
            f.outline.push_back({uint32_t(c.segments.size()), true, true});
            c.segments.push_back(seg);
          }
        }
        // Shoreline: the ring's edges inside the map, in runs by the cell of
        // each edge's first point.
        std::vector<Pt> run;
        std::pair<long long, long long> runCell{-1, -1};
        auto flush = [&]() {
          if (run.size() >= 2) {
            chartwriter::Feature &f = coastCells[runCell];
            f.type = 32, f.cls = 29, f.zoom = 0x0F;
            f.outline.push_back({uint32_t(c.segments.size()), true, false});
            c.segments.push_back(run);
          }
          run.clear();
        };
        const long long lo[2] = {x0, y0}, hi[2] = {x0 + size, y0 + size};
        for (size_t i = 0; i < ring.size(); ++i) {
          IPt a = ring[i], e = ring[(i + 1) % ring.size()];
          // Liang-Barsky against the map.
          double t0 = 0, t1 = 1;
          const double d[2] = {double(e.first - a.first), double(e.second - a.second)};
          const double s[2] = {double(a.first), double(a.second)};
          bool in = true;
          for (int ax = 0; ax < 2 && in; ++ax) {
            if (d[ax] == 0) {
              if (s[ax] < lo[ax] || s[ax] > hi[ax]) in = false;
              continue;
            }
            double ta = (lo[ax] - s[ax]) / d[ax], tb = (hi[ax] - s[ax]) / d[ax];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta), t1 = std::min(t1, tb);
            if (t0 > t1) in = false;
          }
          if (!in) {
            flush();
            continue;
          }
          auto at = [&](double t) {
            long long x = std::clamp(std::llround(s[0] + t * d[0]), lo[0], hi[0]);
            long long y = std::clamp(std::llround(s[1] + t * d[1]), lo[1], hi[1]);
            return IPt{x, y};
          };
          IPt p = at(t0), q = at(t1);
          std::pair<long long, long long> cell{std::min(cells - 1, (p.first - x0) / kCell),
                                               std::min(cells - 1, (p.second - y0) / kCell)};
          if (run.empty() || cell != runCell || !(run.back() == local(p))) {
            flush();
            runCell = cell;
            run.push_back(local(p));
          }
          if (!(run.back() == local(q))) run.push_back(local(q));
          if (t1 < 1) flush();
        }
        flush();
      }
      for (auto &[cell, f] : landCells) land.layer.features.push_back(f);
      for (auto &[cell, f] : coastCells) coast.layer.features.push_back(f);
      st->features += landCells.size() + coastCells.size();
      c.maps.push_back({{mx1, my1, mx2, my2, int32_t(size), int32_t(size)}, {land, coast}});
      st->maps += 1;
    }
  for (const auto &s : c.segments) st->points += s.size();
  return chartwriter::BuildContentChart(c);
}

}  // namespace

int main(int argc, char **argv)
{
  Box source{};
  if (argc != 4 || std::sscanf(argv[2], "%lf/%lf/%lf/%lf", &source.w, &source.e, &source.s, &source.n) != 4) {
    std::fprintf(stderr, "usage: make-coast-chart SHORES W/E/S/N OUTDIR\n");
    return 2;
  }
  if (const char *t = std::getenv("COAST_TOL")) kTolerance = std::atof(t);
  std::vector<Piece> pieces = ReadPieces(argv[1]);
  if (pieces.empty()) {
    std::fprintf(stderr, "make-coast-chart: no shoreline in %s\n", argv[1]);
    return 1;
  }
  auto joined = JoinRings(pieces, source);
  std::vector<Ring> rings;
  for (auto &[level, pts] : joined) {
    Ring r{level, {}, 0};
    double x1 = 1e18, y1 = 1e18, x2 = -1e18, y2 = -1e18;
    for (const Ll &p : pts) {
      Xy m = Mercator(p);
      if (!r.pts.empty() && r.pts.back().x == m.x && r.pts.back().y == m.y) continue;
      r.pts.push_back(m);
      x1 = std::min(x1, m.x), y1 = std::min(y1, m.y), x2 = std::max(x2, m.x), y2 = std::max(y2, m.y);
    }
    r.extent = std::max(x2 - x1, y2 - y1);
    if (r.pts.size() >= 3) rings.push_back(std::move(r));
  }

  const Box detailed{6.9, 12.3, 40.9, 44.5}, wide{4.5, 15.5, 38.5, 46.3};
  const Level levels[] = {{"LIG001", 1, detailed}, {"LIG002", 2, detailed},    {"LIG004", 4, detailed},
                          {"LIG008", 8, detailed}, {"LIG016", 16, wide},       {"LIG032", 32, wide},
                          {"LIG064", 64, wide},    {"LIG256", 256, wide, 1024}};
  const std::string out = argv[3];
  for (const Level &lv : levels) {
    Stats st;
    std::vector<uint8_t> bytes = BuildLevel(lv, rings, source, &st);
    if (bytes.empty()) return 1;
    const std::string path = out + "/" + lv.file + ".kt2";
    if (!chartwriter::WriteFile(path, bytes)) {
      std::fprintf(stderr, "make-coast-chart: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %zu bytes, %zu maps, %zu features, %zu points\n", path.c_str(), bytes.size(), st.maps, st.features,
                st.points);
  }

  // Sample points of the source inside the detailed box, away from its
  // edges and off the source box's closing lines.
  std::ofstream samples(out + "/samples.txt");
  samples << "# lon lat ring-extent-metres: every 16th GSHHG shoreline point (make-coast-chart)\n";
  size_t n = 0, written = 0;
  for (auto &[level, pts] : joined) {
    double x1 = 1e18, y1 = 1e18, x2 = -1e18, y2 = -1e18;
    for (const Ll &p : pts) {
      Xy m = Mercator(p);
      x1 = std::min(x1, m.x), y1 = std::min(y1, m.y), x2 = std::max(x2, m.x), y2 = std::max(y2, m.y);
    }
    const double extent = std::max(x2 - x1, y2 - y1);
    for (const Ll &p : pts) {
      if (OnBox(source, p)) continue;
      if (p.lon < detailed.w + 0.05 || p.lon > detailed.e - 0.05 || p.lat < detailed.s + 0.05 ||
          p.lat > detailed.n - 0.05)
        continue;
      if (n++ % 16 != 0) continue;
      char line[96];
      std::snprintf(line, sizeof line, "%.6f %.6f %.0f\n", p.lon, p.lat, extent);
      samples << line;
      ++written;
    }
  }
  std::printf("%s/samples.txt: %zu points\n", out.c_str(), written);
  return 0;
}
