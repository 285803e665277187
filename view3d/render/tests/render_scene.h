// A 3D scene for the frame harness and the frame-rate benchmark: written
// terrain datasets, the world of sub-tiles of the open dataset filled with
// textured items (coloured by height, as the embedded textures are), the
// boat sailing a route and the camera following it 1540 m behind and 15
// degrees down, and one frame: a refinement and the drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "imaging/terrain/terrain.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/render/renderer.h"
#include "view3d/render/tests/render_fixture.h"
#include "view3d/state/i3d_state.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"
#include "view3d/tiles/txt_cache.h"

struct RenderScene {
  static constexpr int32_t kTextureSide = 128;
  std::vector<TxtItem *> items;
  std::vector<std::unique_ptr<uint16_t[]>> texels;
  float screenError = 4.0f;

  // The 3D view's records, the terrain library, the resource manager
  // (sub-tiles of 1024 m, four a tile side) and the renderer.
  void Init(const char *basePath)
  {
    RenderTestFonts();
    I3D_SharedInit();
    std::snprintf(gBasePath, sizeof gBasePath, "%s", basePath);
    Db3dInit();
    dam::InitDamLib(3145728, nullptr, 2000, 4096, nullptr);
    static const char *const kNames[] = {"RES1", "RES2", "RES3", "RES4", ""};
    TileResMgr_Init(8192, 2, "/mnt/CF/3D/Topdown", "g1", 0, 5, kNames, 0);
    TileResMgr_SetupResParam(8192, TileResMgr_Threshold(8192), 11);
    Refiner_Init();
    GeoBuffer_Init(gTileResMgr.listCapacity);
    RendererInit();
    GpsIconInit(&gGpsIcon);
    InitDdsmgr();
    g3DInitialized = 1;
    dam::SetFieldOfViewParams(40.0f * I3D_FB_WIDTH / I3D_FB_HEIGHT, 44.0f, I3D_FB_WIDTH);
    dam::SetVerticalExageration(1.5f);
  }

  void Shut()
  {
    EmptyWorld();
    M3dCloseDataset();
    g3DInitialized = 0;
    RendererShutDown();
    GeoBuffer_Release();
    TileResMgr_ReleaseTables();
    dam::ShutDownDamLib();
  }

  // The world: every sub-tile of the open dataset with a texture; the
  // dataset tiles loaded when `load` is set.
  void FillWorld(bool load)
  {
    TerrainHold terrain;
    const int32_t tiles = dam::GetDatasetTileNum();
    TileResMgr &m = gTileResMgr;
    for (int32_t tile = 0; tile < tiles; ++tile) {
      if (load) dam::LoadTile(tile);
      for (int32_t sub = 0; sub < m.subtilesPerSide * m.subtilesPerSide && m.world.count < m.listCapacity; ++sub) {
        const uint32_t key = static_cast<uint32_t>(tile) | static_cast<uint32_t>(sub) << 16;
        TxtItem *item = TxtItem_New();
        item->key = static_cast<int32_t>(key);
        item->source = 1;
        item->status = TXT_LOADED;
        texels.emplace_back(new uint16_t[kTextureSide * kTextureSide]);
        PaintTexture(tile, sub, texels.back().get());
        item->texture = {kTextureSide, kTextureSide, 7, 7, texels.back().get(), nullptr};
        items.push_back(item);
        m.world.keys[m.world.count++] = static_cast<int32_t>(key);
        VirtualTab_Set(&m.world.table, key, item->handle);
      }
    }
  }

  // Sea blue and land green by the ground's height, with a 128 m grid;
  // rows run from the sub-tile's south edge, as the refinement's texture
  // coordinates do (embedded textures are drawn unflipped).
  static void PaintTexture(int32_t tile, int32_t sub, uint16_t *t)
  {
    dam::DamRect e;
    dam::GetTileExtents(tile, &e);
    double ox, oy;
    dam::GetDatasetOrigin(&ox, &oy);
    const int32_t n = gTileResMgr.subtilesPerSide;
    const double side = (e.x1 - e.x0) / n;
    const double x0 = ox + e.x0 + side * (sub & (n - 1)), y0 = oy + e.y0 + side * (sub >> gTileResMgr.subdivShift);
    for (int32_t y = 0; y < kTextureSide; ++y)
      for (int32_t x = 0; x < kTextureSide; ++x) {
        const double wx = x0 + side * (x + 0.5) / kTextureSide, wy = y0 + side * (y + 0.5) / kTextureSide;
        const double h = RenderHeight(wx, wy);
        const bool grid = std::fmod(wx, 128.0) < side / kTextureSide || std::fmod(wy, 128.0) < side / kTextureSide;
        const int32_t shade = static_cast<int32_t>(std::clamp(h, -40.0, 120.0));
        t[y * kTextureSide + x] = h < 0 ? Tre_RgbToColor(static_cast<uint8_t>(40 + shade / 4), static_cast<uint8_t>(110 + shade / 2),
                                                          static_cast<uint8_t>(190 + shade / 2 - grid * 20))
                                        : Tre_RgbToColor(static_cast<uint8_t>(95 + shade / 4 - grid * 8), static_cast<uint8_t>(160 + shade / 4),
                                                         static_cast<uint8_t>(90 + shade / 8));
      }
  }

  void EmptyWorld()
  {
    TileResMgr &m = gTileResMgr;
    for (int32_t i = 0; i < m.world.count; ++i) VirtualTab_Remove(&m.world.table, static_cast<uint32_t>(m.world.keys[i]));
    m.world.count = 0;
    for (TxtItem *item : items) TxtItem_Delete(item);
    items.clear();
    texels.clear();
  }

  // The boat at Mercator (x, y) heading `cog`, the camera 1540 m behind it
  // and 15 degrees down; the rasteriser's and the terrain library's camera.
  static void Place(double x, double y, float cog, int32_t fix)
  {
    const int32_t bx = static_cast<int32_t>((x - gDDSorigin[0]) * 8), bz = static_cast<int32_t>((gDDSorigin[1] - y) * 8);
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
    const TreVec3 eye = {bx - static_cast<int32_t>(back * std::sin(a)), gGpsIcon.y + static_cast<int32_t>(back * std::tan(15.0 * M_PI / 180.0)),
                         bz + static_cast<int32_t>(back * std::cos(a))};
    Tre_SetCameraPosition(&eye);
    Tre_SetCameraRotation(8192 - static_cast<int32_t>(15.0 * 8192 / 360), static_cast<int32_t>(cog * 8192 / 360));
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
    while (sem_wait(&gRefinerReadySem) != 0) {
    }
    sem_post(&gRefinerGoSem);
    while (sem_wait(&gRefinerReadySem) != 0) {
    }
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

// The route of the scene: five legs turning from east to north, 1200 m
// each, from a start point in dataset metres.
struct RenderRoute {
  static constexpr int32_t kLegs = 5;
  double x0, y0;
  // The boat after `s` metres along the route: position and course.
  void At(double s, double *x, double *y, float *cog) const
  {
    double px = x0, py = y0;
    for (int32_t leg = 0; leg < kLegs; ++leg) {
      const double c = (90.0 - 22.5 * leg) * M_PI / 180.0;
      const double run = std::min(s, 1200.0);
      px += run * std::sin(c);
      py += run * std::cos(c);
      *cog = static_cast<float>(90.0 - 22.5 * leg);
      s -= run;
      if (s <= 0) break;
    }
    *x = px;
    *y = py;
  }
};
