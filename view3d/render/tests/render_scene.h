// A 3D scene for the frame harness and the frame-rate benchmark: the
// demonstration card of make-terrain written under a host tree (with, when
// asked, a second dataset east of it: its mirror image, so that the coast
// runs on across the seam), the view's records, texture caches and real
// texture loader thread set up as the view sets them, texture mode 1 (the
// embedded height maps in the height colour map), the world of sub-tiles
// filled round a point ahead of the camera by the 3D loop's own calls, the
// chart's signs in mode 3 and a five-leg route, the boat sailing it and the
// camera following it 1540 m behind and 15 degrees down; and one frame: a
// refinement and the drawing.
#pragma once

#include <semaphore.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/tests/chart_test_util.h"
#include "imaging/terrain/terrain.h"
#include "imaging/transform/itl_image.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "tools/common/tl_terrain_card.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/camera/nav3d.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/loader/texture_loader.h"
#include "view3d/render/renderer.h"
#include "view3d/render/tests/render_fixture.h"
#include "view3d/route/r3d_route.h"
#include "view3d/signs/nav_signs.h"
#include "view3d/state/i3d_state.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/loader_queue.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"
#include "view3d/tiles/txt_cache.h"

// The card: GENOA, and GENOAE east of it when asked.
struct RenderCard {
  static constexpr int32_t kSide = TL_TERRAIN_TILES * TL_TERRAIN_TILE_METRES;  // metres
  static constexpr const char *kCharts = "/mnt/CF/OSTRANDI/CHARTS";
  TestTree tree;
  TlTerrainCard card, east;
  std::string error;

  bool Write(bool withEast)
  {
    if (!tl_terrain_Genoa(PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2", &card, &error) ||
        !tl_terrain_Write(tree.root(), card, &error))
      return false;
    tree.write("/dev/hda", "");
    if (withEast) {
      east = card;
      east.name = "GENOAE";
      east.tilePrefix = "GF";
      east.originX += kSide;
      for (int32_t y = 0; y < TL_TERRAIN_SIDE; ++y)
        for (int32_t x = 0; x < TL_TERRAIN_SIDE; ++x)
          east.heights[static_cast<size_t>(x + y * TL_TERRAIN_SIDE)] =
              card.heights[static_cast<size_t>(TL_TERRAIN_SIDE - 1 - x + y * TL_TERRAIN_SIDE)];
      for (TlTerrainMark &mark : east.marks) mark.x = kSide - mark.x;
      if (!tl_terrain_Write(tree.root(), east, &error)) return false;
    }
    // The first card's chart, whose buoys, lights and names are the signs.
    std::ifstream in(tree.path(std::string(kCharts) + "/" + card.name + ".kt2"), std::ios::binary);
    LoadAsBaseMap({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    ch2_ClearMapDirectory(&KT2MapDirectory);
    int32_t maps = 0;
    return ch2_LoadMapDirectory(0, &KT2MapDirectory, &maps) == QMX_SUCCESS;
  }
};

struct RenderScene {
  std::vector<uint8_t> memory;
  float screenError = 4.0f;

  // The 3D view's records, the terrain library with the height colour map,
  // the resource manager (sub-tiles of 1024 m, four a tile side, textures
  // in Topdown), 64 MiB of texture caches, the renderer, the loader thread,
  // the signs and the route.
  void Init(const char *basePath)
  {
    RenderTestFonts();
    I3D_SharedInit();
    std::snprintf(gBasePath, sizeof gBasePath, "%s", basePath);
    Db3dInit();
    itlInit();
    dam::InitDamLib(0x300000, nullptr, 2000, 4096, nullptr);
    static const char *const kNames[] = {"", "", "", "", ""};
    const std::string topdown = std::string(basePath) + "/Topdown";
    TileResMgr_Init(8192, 2, topdown.c_str(), "g1", 0, 5, kNames, 1);
    memory.assign(0x4000000, 0);
    int32_t worldDim = 0;
    InitTileTxtCachesFromMemory(memory.data(), static_cast<uint32_t>(memory.size()), &worldDim);
    TileResMgr_SetupResParam(8192, static_cast<int32_t>((8192 / 2) * 1.15), worldDim);
    Refiner_Init();
    GeoBuffer_Init(gTileResMgr.listCapacity);
    RendererInit();
    GpsIconInit(&gGpsIcon);
    InitDdsmgr();
    g3DInitialized = 1;
    dam::SetFieldOfViewParams(40.0f * I3D_FB_WIDTH / I3D_FB_HEIGHT, 44.0f, I3D_FB_WIDTH);
    dam::SetVerticalExageration(1.5f);
    InitNav3D();
    InitForwardFactor(40.0f);
    LoaderInit(2, 37);
    // Texture mode 1: every sub-tile from its tile's height map in the
    // height colour map.
    gTileResMgr.embeddedKind = 3;
    TileResMgr_SetTextureType(1);
    {
      const std::string hmap = std::string(basePath) + "/3D/hmap.raw";
      TerrainHold terrain;
      dam::LoadHeightMap(hmap.c_str());
    }
    InitNavSigns(1024, 3.2f);
    SetVisibleNavSigns(3);
    R3DInit();
  }

  // The datasets' queues emptied and the world let go, the loader stopped,
  // the caches and tables released.
  void Shut()
  {
    LeaveDataset();
    M3dCloseDataset();
    LoaderShutDown();
    g3DInitialized = 0;
    RendererShutDown();
    GeoBuffer_Release();
    ReleaseAllTileTxtCaches();
    TileResMgr_ReleaseTables();
    dam::ShutDownDamLib();
  }

  // What the 3D loop does before another dataset opens: the refiner idle,
  // the loader's queues empty, the world given up.
  static void LeaveDataset()
  {
    while (sem_wait(&gRefinerReadySem) != 0) {}
    sem_post(&gRefinerReadySem);
    TileResMgr_EmptyLoadTextureQueue();
    TileResMgr_EmptyLoadTileQueue();
    TileResMgr_UpdatePosition(0x7FFFFFFF, 0x7FFFFFFF);
  }

  // The signs and the route of the open dataset (route points in Mercator
  // metres).
  static void SetDatasetContent(const double (*route)[2], int32_t n)
  {
    SetNavSignsOrigin(gDDSorigin[0], gDDSorigin[1]);
    std::vector<TreVec3> points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
      points[static_cast<size_t>(i)] = {static_cast<int32_t>((route[i][0] - gDDSorigin[0]) * 8), 0,
                                        static_cast<int32_t>((gDDSorigin[1] - route[i][1]) * 8)};
    R3DSetRoute(points.data(), n);
    R3DSetStatus(R3D_STATUS_TARGET);
    R3DSetTarget(1);
  }

  // One pass of the 3D loop's hand-over with the refiner idle: the loader's
  // results taken, the world moved to the point ahead of the camera, the
  // texture levels looked at, the signs ahead updated; then a refinement,
  // by the refiner thread or on this one.
  void Pass(bool byThread)
  {
    while (sem_wait(&gRefinerReadySem) != 0) {}
    TreVec3 eye, dir;
    Tre_GetCameraPosition(&eye);
    Tre_GetViewDirection(&dir);
    TileResMgr_ProcessLoadedTiles();
    TileResMgr_ProcessLoadedTextures();
    Nav3DWorldFollowsCamera(eye, dir);
    TileResMgr_UpdateTextures();
    Signs();
    if (byThread) {
      sem_post(&gRefinerGoSem);
      while (sem_wait(&gRefinerReadySem) != 0) {}
      Refiner_SwapHalves();
      sem_post(&gRefinerReadySem);
    } else {
      Refiner_Pass();
      Refiner_SwapHalves();
      sem_post(&gRefinerReadySem);
    }
  }

  // Passes until the loader has nothing left, every wanted sub-tile is in
  // the world and every world texture is resident at its level: true, or
  // false after about 30 s.
  bool Settle(bool byThread)
  {
    const TileResMgr &m = gTileResMgr;
    for (int32_t i = 0; i < 6000; ++i) {
      Pass(byThread);
      int units = 0;
      sem_getvalue(&gLoaderInSem, &units);
      if (i > 8 && units == 0 && m.loading.count == 0 && m.pendingTxtCount == 0 && Loader_GetTileUnderLoading() == -1 &&
          Loader_GetTextureUnderLoading() == -1 && m.world.count > 0 && Resident() == m.world.count)
        return true;
      usleep(2000);
    }
    return false;
  }

  // World sub-tiles whose texture is resident.
  static int32_t Resident()
  {
    const TileResMgr &m = gTileResMgr;
    int32_t n = 0;
    for (int32_t i = 0; i < m.world.count; ++i) {
      const TxtItem *item = TileResMgr_WorldItem(m.world.keys[i]);
      n += item != nullptr && item->texture.texels != nullptr;
    }
    return n;
  }

  // The signs ahead of the camera, as the 3D loop asks for them.
  static void Signs()
  {
    TreVec3 eye;
    Tre_GetCameraPosition(&eye);
    const int32_t r = GetNavSignsRangeMeter();
    TreVec3 ahead = {6 * r, 0, 6 * r};
    Nav3DMultiplyProjectedViewDir(&ahead);
    const TileResMgr &m = gTileResMgr;
    CheckForUpdates((eye.x + ahead.x) >> 3, -(eye.z + ahead.z) >> 3, m.boundMaxX, m.boundMinY, m.boundMinX,
                    m.boundMaxY);
  }

  // The boat at Mercator (x, y) heading `cog`, the camera 1540 m behind it
  // and 15 degrees down; the rasteriser's and the terrain library's camera.
  static void Place(double x, double y, float cog, int32_t fix)
  {
    const int32_t bx = static_cast<int32_t>((x - gDDSorigin[0]) * 8),
                  bz = static_cast<int32_t>((gDDSorigin[1] - y) * 8);
    float height = 0, depth = 0;
    int32_t found;
    {
      TerrainHold terrain;
      found = dam::GetZValue(x, y, 0, &height, &depth, nullptr) == 1;
    }
    int32_t delta[3];
    GpsIconUpdatePos(bx, gGpsIcon.y, bz, cog, fix, delta);
    GpsIconSetZValue(fix, depth, height, found);
    const double a = cog * M_PI / 180.0, back = 1540.0 * 8;
    const TreVec3 eye = {bx - static_cast<int32_t>(back * std::sin(a)),
                         gGpsIcon.y + static_cast<int32_t>(back * std::tan(15.0 * M_PI / 180.0)),
                         bz + static_cast<int32_t>(back * std::cos(a))};
    Tre_SetCameraPosition(&eye);
    const int32_t pitch = 8192 - static_cast<int32_t>(15.0 * 8192 / 360), yaw = static_cast<int32_t>(cog * 8192 / 360);
    Tre_SetCameraRotation(pitch, yaw);
    SetNav3DOrientation(yaw, pitch);  // the signs are looked for ahead of it
    TreVec3 dir;
    Tre_GetViewDirection(&dir);
    TerrainHold terrain;
    dam::SetCameraPos_Fix(eye.x, -eye.z, eye.y);
    dam::SetCameraViewDirection(static_cast<float>(dir.x), static_cast<float>(-dir.z), static_cast<float>(dir.y));
  }

  // A refinement into the refiner's half on this thread, with the screen
  // error steered toward 2700 to 3300 vertices; the vertex count.
  int32_t Refine()
  {
    {
      TerrainHold terrain;
      dam::SetScreenError(screenError);
      dam::BeginNewRefinement();
    }
    Refiner_Pass();
    const int32_t n = gRefinerGeoDataPtr->vertexCount;
    if (n > 3300) screenError *= 1.0f + std::min(0.5f, (n - 3000) / 6000.0f);
    if (n < 2700 && screenError > 0.25f) screenError *= 1.0f - std::min(0.3f, (3000 - n) / 9000.0f);
    return n;
  }

  // A refinement by the refiner thread: takes the idle token, hands it to
  // the refiner with the request, takes it back with the result, shows the
  // result and puts the token back.
  static void RefineByThread()
  {
    while (sem_wait(&gRefinerReadySem) != 0) {}
    sem_post(&gRefinerGoSem);
    while (sem_wait(&gRefinerReadySem) != 0) {}
    Refiner_SwapHalves();
    sem_post(&gRefinerReadySem);
  }

  static void Draw(int32_t fix)
  {
    pthread_mutex_lock(&g3dFrameBuffer.mutex);
    RendererPerFrameOps(fix);
    pthread_mutex_unlock(&g3dFrameBuffer.mutex);
  }
};

// The route of the scene: five legs of 1200 m from a start point in
// Mercator metres, the course turning from 120 to 210 degrees.
struct RenderRoute {
  static constexpr int32_t kLegs = 5;
  double x0, y0;
  static double Course(int32_t leg) { return 120.0 + 22.5 * leg; }
  // The boat after `s` metres along the route: position and course.
  void At(double s, double *x, double *y, float *cog) const
  {
    double px = x0, py = y0;
    for (int32_t leg = 0; leg < kLegs; ++leg) {
      const double c = Course(leg) * M_PI / 180.0;
      const double run = std::min(s, 1200.0);
      px += run * std::sin(c);
      py += run * std::cos(c);
      *cog = static_cast<float>(Course(leg));
      s -= run;
      if (s <= 0) break;
    }
    *x = px;
    *y = py;
  }
  // The six turning points.
  void Points(double out[kLegs + 1][2]) const
  {
    float cog;
    for (int32_t k = 0; k <= kLegs; ++k) At(1200.0 * k, &out[k][0], &out[k][1], &cog);
  }
};
