// The tile tests' set-up: the resource manager configured as the 3D view's
// initialisation does with the built-in conf3D.txt values (sub-tile side
// 1024 m, four sub-tiles a tile side, five texture levels), texture memory
// carved and the loader's queues empty.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "view3d/tiles/loader_queue.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/txt_cache.h"

inline void TilesConfigure(int32_t subtileSide = 8192, int32_t b = 2, int32_t textureLevels = 5)
{
  static const char *const kNames[] = {"RES1", "RES2", "RES3", "RES4", ""};
  TileResMgr_ReleaseTables();
  TileResMgr_Init(subtileSide, b, "/mnt/CF/3D/Topdown", "g1", 0, textureLevels, kNames, 1);
  gTileResMgr.textureType = 0;
}

class TilesTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> memory;
  int32_t worldDim = 0;

  void SetUp() override
  {
    TilesConfigure();
    memory.assign(MemorySize(), 0);
    ASSERT_EQ(InitTileTxtCachesFromMemory(memory.data(), MemorySize(), &worldDim), 0);
    ASSERT_EQ(TileResMgr_SetupResParam(8192, TileResMgr_Threshold(8192), worldDim), 0);
    LoaderQueues_Init();
  }

  void TearDown() override
  {
    LoaderQueues_Init();  // frees what is left in the queues
    ReleaseAllTileTxtCaches();
    TileResMgr_ReleaseTables();
  }

  virtual uint32_t MemorySize() const { return 0xA00000; }

  int32_t Side(int level) const { return gTileResMgr.txtSide[level]; }

  static int SemCount()
  {
    int v = -1;
    sem_getvalue(&gLoaderInSem, &v);
    return v;
  }
};
