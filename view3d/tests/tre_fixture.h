// The rasteriser set up as the 3D view uses it, with small working buffers.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "view3d/tre_raster.h"

inline bool operator==(const TreVec3 &a, const TreVec3 &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline void PrintTo(const TreVec3 &v, std::ostream *os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

constexpr int32_t kTreWidth = 480, kTreHeight = 234, kTreVertices = 64;

class TreLib : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(1, Tre_LibInit(1, kTreWidth, kTreHeight, 32, kTreVertices, 96)); }
  void TearDown() override { Tre_LibShutDown(); }
};

// Projected corners (pixel x, y, camera z) with their texture coordinates
// and shades as working vertices 0.., and the polygon through them.
inline TreQuadIdx TreProjectedPolygon(const std::vector<TreEdgePoint> &corners)
{
  TreQuadIdx q = {{-1, -1, -1, -1}};
  for (size_t i = 0; i < corners.size(); i++) {
    const TreEdgePoint &c = corners[i];
    gVertexBuffer[i] = {c.x, c.y, c.z};
    gUserTextCoordBuffer[i] = {c.u, c.v};
    gShadeBuffer[i] = c.shade;
    q.idx[i] = static_cast<int32_t>(i);
  }
  gVertexCount = static_cast<int32_t>(corners.size());
  return q;
}
