// Dynamic depth contours on the 2D chart.
#include "view3d/i3d_contours.h"

#include <cstdio>

#include "imaging/terrain/terrain.h"
#include "view3d/chartdata/ut_chartdata.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/interface/main3d.h"
#include "view3d/state/i3d_state.h"
#include "view3d/state/terrain_lock.h"

namespace {

// (view range, interval in metres), ranges falling.
constexpr double kIntervals[7][2] = {{2.0, 25.0},  {1.0, 20.0},   {0.5, 15.0},   {0.25, 10.0},
                                     {0.125, 7.5}, {0.0625, 5.0}, {0.03125, 2.5}};

constexpr int32_t kGridSide = 1025;
uint16_t ContourBuffer[kGridSide * kGridSide];
constexpr int32_t kVertexCapacity = 65535;
int32_t vertexArray[3145680 / sizeof(int32_t)];
static_assert(sizeof vertexArray >= kVertexCapacity * 3 * sizeof(int32_t));

double ProbeX(double x)
{
  if (gDatasetType == 360 && x < 0) return x + I3D_WORLD_WIDTH;
  if (gDatasetType == -360 && x > 0) return x - I3D_WORLD_WIDTH;
  return x;
}

// One tile of the open dataset at the point; the caller holds the terrain
// lock.
int32_t TileAt(double x, double y)
{
  if (!dam::DatasetIsOpen()) return 0;
  const double px = ProbeX(x);
  const dam::DamRect r = {px, y, px + 1.0, y + 1.0};
  int32_t tile;
  return dam::GetTilesInRect(&r, 0, &tile, 1) > 0 ? 1 : 0;
}

bool ViewStarted() { return !gMain3DIsStopped; }

}  // namespace

float i3d_ContourInterval(double range)
{
  for (const auto &e : kIntervals)
    if (e[0] <= range) return static_cast<float>(e[1]);
  return static_cast<float>(kIntervals[6][1]);
}

int32_t I3D_IsInDataset(double x, double y)
{
  TerrainHold terrain;
  return TileAt(x, y);
}

QMX_Status fe_DrawContours(const MapContext *map, GrContext *gc, uint16_t colour, int32_t interval)
{
  // The terrain library is made ready by the 3D view's initialisation.
  if (map == nullptr || gc == nullptr || !__atomic_load_n(&g3DInitialized, __ATOMIC_ACQUIRE)) return I3D_CONTOURS_NONE;
  double range = 0;
  if (qmx_IsFatal(ctk2r_GetViewRange(map, &range)) || range > kIntervals[0][0]) return I3D_CONTOURS_NONE;
  if (gc->width < 1 || gc->height < 1 || gc->width >= kGridSide || gc->height >= kGridSide) return I3D_CONTOURS_NONE;
  const double x0 = map->metresWest, y0 = map->metresSouth, x1 = map->metresEast, y1 = map->metresNorth;
  const double cx = (x0 + x1) * 0.5, cy = (y0 + y1) * 0.5;

  // The dataset lists and the open dataset change only while the view is
  // stopped, and only under the stop mutex.
  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  if (!ViewStarted()) {
    Main3d_WaitParked();  // a stop asked for is over
    uint8_t count = 0;
    ut_Available3DDatasets(GetDdsnameList(), &count, 31);
    const int32_t rects = UpdateDdsRects(count);
    int32_t outcome = count == 0 ? (rects == 0 ? 0 : -28) : rects;
    if (count != 0 && outcome == 0) {
      int32_t here;
      {
        TerrainHold terrain;
        here = TileAt(cx, cy);
      }
      if (!here) {
        char name[DDS_NAME_SIZE];
        outcome = LookForValidDds(cx, cy, name);
      }
    }
    if (count == 0 || outcome != 0) {
      pthread_mutex_unlock(&gMain3DIsStoppedMutex);
      return count == 0 && outcome == 0 ? I3D_CONTOURS_DRAWN : I3D_CONTOURS_NONE;
    }
  }

  const float step = interval == I3D_CONTOUR_AUTO ? i3d_ContourInterval(range) : static_cast<float>(interval);
  dam::DamTexture image = {0, gc->width, gc->height, reinterpret_cast<uint8_t *>(gc->pixels), 2};
  dam::DamTexture grid = {0, gc->width + 1, gc->height + 1, reinterpret_cast<uint8_t *>(ContourBuffer), 2};
  const dam::DamRect view = {x0, y0, x1, y1};
  int32_t rc;
  {
    TerrainHold terrain;
    // While the view runs, nothing is drawn outside its open dataset.
    rc = TileAt(cx, cy) ? dam::GetContourLines(&view, &image, 1, &step, &colour, vertexArray, kVertexCapacity, &grid)
                        : -1;
  }
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);
  return rc == 0 ? I3D_CONTOURS_DRAWN : I3D_CONTOURS_NONE;
}
