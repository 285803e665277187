// The loader tests' set-up: a card folder with a 2 x 2-tile dataset of
// 4096 m tiles (4 x 4 sub-tiles of 1024 m each), the resource manager
// configured as the 3D view does (level folders RES1..RES5 under Topdown),
// 10 MiB of texture memory carved (more where a test asks), the image toolkit's load buffer, and
// helpers writing the texture files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/terrain/tests/terrain_fixture.h"
#include "imaging/terrain/tests/terrain_textures.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/transform/itl_image.h"
#include "view3d/loader/texture_loader.h"
#include "view3d/tiles/loader_queue.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"
#include "view3d/tiles/txt_cache.h"

class LoaderTest : public TerrainTest {
 protected:
  static constexpr const char *kTopdown = "/mnt/CF/3D/Topdown";
  std::vector<uint8_t> memory;
  int32_t worldDim = 0;
  tw::DatasetSpec dataset;

  void SetUp() override
  {
    TerrainTest::SetUp();
    itlInit();
    const int32_t sides[] = {256};
    const int32_t slots[] = {4};
    ASSERT_EQ(0, iitInitToolkit(3 << 20, 1, sides, slots));
    static const char *const kNames[] = {"RES1", "RES2", "RES3", "RES4", "RES5"};
    TileResMgr_ReleaseTables();
    TileResMgr_Init(8192, 2, kTopdown, "g1", 1, 5, kNames, UseTpg());
    gTileResMgr.textureType = 0;
    memory.assign(MemoryBytes(), 0);
    ASSERT_EQ(0, InitTileTxtCachesFromMemory(memory.data(), static_cast<uint32_t>(memory.size()), &worldDim));
    ASSERT_EQ(0, TileResMgr_SetupResParam(8192, TileResMgr_Threshold(8192), worldDim));
    LoaderQueues_Init();
    sem_destroy(&gRefinerReadySem);
    sem_init(&gRefinerReadySem, 0, 1);
    for (int level = 1; level <= 5; level++)
      std::filesystem::create_directories(Host(std::string(kTopdown) + "/RES" + std::to_string(level)));
    dataset = tw::GridDataset(Columns(), Columns(), 4096.0, 9);
  }

  void TearDown() override
  {
    LoaderQueues_Init();
    ReleaseAllTileTxtCaches();
    TileResMgr_ReleaseTables();
    dam::CloseTextureLinkFile();
    dam::CloseDataset();
    iitShutdown();
    TerrainTest::TearDown();
  }

  virtual int32_t UseTpg() const { return 0; }
  virtual size_t MemoryBytes() const { return 0xA00000; }
  virtual int32_t Columns() const { return 2; }

  // Writes and opens the dataset (embedded textures as set in `dataset`).
  void OpenDataset() { ASSERT_EQ(1, dam::OpenDataset(Write(dataset).c_str())); }

  // The embedded colour texture of a tile, side w.
  void Embed(int32_t tile, int32_t w)
  {
    dataset.tiles[static_cast<size_t>(tile)].rgb = tw::JpegImage(tw::TexturePicture(tile, 9, w), w, w, 3);
  }

  std::string LevelFile(int32_t level, const std::string &name) const
  {
    return Host(std::string(kTopdown) + "/RES" + std::to_string(level < 1 ? 1 : level) + "/" + name);
  }

  void WriteG1(int32_t tile, int32_t level, int32_t w)
  {
    tw::WriteFile(LevelFile(level, dataset.tiles[static_cast<size_t>(tile)].name + ".g1"),
                  tw::EncodeJpeg(tw::TexturePicture(tile, level, w), w, w, 3));
  }
  void WriteG2(int32_t tile, int32_t level, int32_t w)
  {
    tw::WriteFile(LevelFile(level, dataset.tiles[static_cast<size_t>(tile)].name + ".g2"),
                  tw::EncodeJ2k(tw::TexturePicture(tile, level, w), w, w, 3));
  }

  static int32_t Key(int32_t tile, int32_t column, int32_t row) { return tile | (column | row << 2) << 16; }
  int32_t Side(int32_t level) const { return gTileResMgr.txtSide[level]; }

  // Posts one request and lets the loader serve it (when it reached the
  // loader); the result item.
  TxtItem *Serve(int32_t kind, int32_t key, int32_t level)
  {
    TxtItem *item = nullptr;
    int32_t n = 0;
    LoaderInterfacePostReq(kind, &key, 1, &item, &n, level, 0, Side(level), 1);
    if (n != 1) return nullptr;
    int units = 0;
    sem_getvalue(&gLoaderInSem, &units);
    if (units > 0) LoaderDoLoad();
    TxtItem *result = nullptr;
    int32_t got = 0;
    LoaderInterfaceGetTxt(kind, &result, 1, &got);
    return got == 1 ? result : nullptr;
  }

  // Gives a result back (and the tile reference it holds).
  void Done(TxtItem *item)
  {
    if (item->tileRef) TileResMgr_DropTileRef(item->key & 0xFFFF);
    item->tileRef = 0;
    TileResMgr_RestoreToCache(item, 0);
  }

  // The RGB565 texel (x, y) an item shows.
  static uint16_t Texel(const TxtItem *item, int32_t x, int32_t y)
  {
    return item->texture.texels[y * item->texture.width + x];
  }
  static uint16_t Rgb565(const uint8_t *p)
  {
    return static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3);
  }
};
