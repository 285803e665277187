// Helpers of the chart content tests: a written chart served as the base map,
// its first map selected, and the decoded outline of a feature collected
// over all its batches.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "chart/records/ch2_layer.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_vector.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_view_fixture.h"
#include "chart/tests/chart_writer_content.h"

namespace contenttest {

struct XY {
  int32_t x, y;
  bool operator==(const XY &) const = default;
};
inline std::ostream &operator<<(std::ostream &o, const XY &p) { return o << "(" << p.x << "," << p.y << ")"; }

// Loads the chart as chart 0 and returns the header of map `index`.
inline MapHeader LoadChart(const std::vector<uint8_t> &bytes, int32_t index = 0)
{
  LoadAsBaseMap(bytes);
  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ch2_LoadMapDirectory(0, &dir, &count);
  return dir.map[index];
}

struct Outline {
  std::vector<std::vector<XY>> parts;
  std::vector<QMX_Status> statuses;  // of every call
  size_t largestBatch = 0;
  bool continuationRepeats = true;  // every batch after 0x10008103 began with the last point
};

// Collects every batch of the feature just delivered (bridge: the second
// list). Points of a batch that follows a full one skip its repeated first
// point; a part closes at each 0x80000000.
inline Outline Decode(MapContext *map, LayerInfo *layer, FeatureInfo *feature, bool bridge = false)
{
  Outline out;
  VectorState v{};
  int32_t batch[1 + CH2_BATCH_WORDS];
  std::vector<XY> part;
  bool afterFull = false;
  for (int guard = 0; guard < 100000; ++guard) {
    QMX_Status s =
        bridge ? ch2_GetVectorForBridge(map, layer, feature, &v, batch) : ch2_GetVector(map, layer, feature, &v, batch);
    out.statuses.push_back(s);
    size_t n = static_cast<size_t>(batch[0]) / 2;
    out.largestBatch = std::max(out.largestBatch, n);
    for (size_t i = 0; i < n; ++i) {
      XY p{batch[1 + 2 * i], batch[2 + 2 * i]};
      if (i == 0 && afterFull) {
        if (part.empty() || !(part.back() == p)) out.continuationRepeats = false;
        continue;
      }
      part.push_back(p);
    }
    afterFull = s == CH2_MORE_FOLLOWS;
    if (s == QMX_SUCCESS) {
      if (!part.empty()) out.parts.push_back(part);
      part.clear();
    }
    if (layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
  }
  if (!part.empty()) out.parts.push_back(part);
  return out;
}

// What the decoder must give for one written segment at stored-unit shift
// s with the stored origin (ox, oy): every point finer than the stored
// resolution; coarser, the start, every absolute jump, and each point whose
// pixel differs from the last one given.
inline std::vector<XY> Expected(const std::vector<chartwriter::Pt> &pts, int32_t s, int32_t ox, int32_t oy)
{
  std::vector<XY> out;
  auto place = [&](const chartwriter::Pt &p) {
    int32_t rx = p.x - ox, ry = p.y - oy;
    if (s < 0) return XY{rx * (1 << -s), ry * (1 << -s)};
    return XY{rx >> s, ry >> s};
  };
  for (size_t i = 0; i < pts.size(); ++i) {
    XY p = place(pts[i]);
    bool absolute = false;
    if (i > 0) {
      int32_t dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
      absolute = dx < -128 || dx > 127 || dy < -128 || dy > 127;
    }
    if (i == 0 || s < 0 || absolute || !(p == out.back())) out.push_back(p);
  }
  return out;
}

}  // namespace contenttest
