// 3D texture files: the input's first byte chooses the file (0 a tiled-JPEG
// `.tpg`, 1 the texture link index `.d2t`, 2 a tile's JPEG `.g1`, 3 its
// JPEG 2000 `.g2`), the second the level (1 to 3); the rest is the file,
// laid on the card of a one-tile dataset beside valid files of the other
// kinds. The texture loader's reader of that kind then fills the slots of
// the tile's sub-tiles. The texture memory is allocated to its exact size
// (a write past it is a heap overflow) and the slots of level 0, which lie
// right after the loader's work image, are checked unchanged.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "imaging/terrain/terrain.h"
#include "imaging/terrain/tests/terrain_textures.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "view3d/loader/texture_loader.h"
#include "view3d/tiles/loader_queue.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/txt_cache.h"

namespace {

namespace tw = terrainwriter;

constexpr const char *kTopdown = "/mnt/CF/3D/Topdown";
constexpr const char *kIndex = "/mnt/CF/3D/area.d2t";
constexpr uint32_t kMemory = 0xA00000;

std::vector<uint8_t> sIndex;  // the valid link index

std::string Level(int32_t level, const char *name)
{
  return std::string(kTopdown) + "/RES" + std::to_string(level) + "/" + name;
}

void Put(const std::string &board, const std::vector<uint8_t> &bytes)
{
  fuzz_WriteFile(board.c_str(), bytes.data(), bytes.size());
}

// The one-tile dataset, its valid texture files, the manager and caches.
bool Setup()
{
  const std::string root = fuzz_HostTree();
  for (const char *d : {"/mnt/CF/3D", "/mnt/CF/3D/Topdown"}) mkdir((root + d).c_str(), 0755);
  for (int32_t level = 1; level <= 5; level++) mkdir((root + kTopdown + "/RES" + std::to_string(level)).c_str(), 0755);
  tw::WriteDataset(root + "/mnt/CF/3D", "area", tw::GridDataset(1, 1, 4096.0, 9));
  if (dam::InitDamLib(65536, nullptr, 16, 4096, nullptr) != 1) return false;
  if (!dam::OpenDataset("/mnt/CF/3D/area.dds")) return false;
  itlInit();
  const int32_t sides[] = {256}, slots[] = {4};
  if (iitInitToolkit(3 << 20, 1, sides, slots) != 0) return false;
  static const char *const kNames[] = {"RES1", "RES2", "RES3", "RES4", "RES5"};
  TileResMgr_Init(8192, 2, kTopdown, "g1", 1, 5, kNames, 0);
  auto *memory = static_cast<uint8_t *>(std::malloc(kMemory));
  int32_t worldDim = 0;
  if (!memory || InitTileTxtCachesFromMemory(memory, kMemory, &worldDim) != 0) return false;
  if (TileResMgr_SetupResParam(8192, TileResMgr_Threshold(8192), worldDim) != 0) return false;
  LoaderQueues_Init();
  Loader_ResizeAuxBuffers(16);
  std::vector<std::vector<tw::TextureLink>> tables;
  for (int32_t level = 1; level <= 3; level++) {
    const int32_t side = gTileResMgr.txtSide[level] * 4;
    Put(Level(level, "F.tpg"), tw::TpgFile(side, side, 256));
    tables.push_back({{"F", 0, 0, side, side}});
  }
  sIndex = tw::BuildTextureIndex(tables);
  Put(kIndex, sIndex);
  return true;
}

// The level-0 slots right after the work image.
uint8_t *Canary(size_t *size)
{
  TileTxtCache &c = gTileTxtCacheArr[0];
  *size = static_cast<size_t>(c.side) * c.side * 2 * static_cast<size_t>(c.count);
  return gTxtLoaderImgBuff + gTxtLoaderImgBuffDim;
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static const bool ready = Setup();
  if (!ready || size < 2) return 0;
  const int32_t kind = data[0] & 3, level = 1 + data[1] % 3;
  const std::vector<uint8_t> file(data + 2, data + size);
  const std::string g1 = Level(level, "T0000.g1"), g2 = Level(level, "T0000.g2");
  unlink((fuzz_HostTree() + g1).c_str());
  unlink((fuzz_HostTree() + g2).c_str());
  if (kind == 0) Put(Level(level, "F.tpg"), file);
  if (kind == 1) Put(kIndex, file);
  if (kind == 2) Put(g1, file);
  if (kind == 3) Put(g2, file);
  dam::OpenTextureLinkFile(kIndex);

  size_t canarySize;
  uint8_t *canary = Canary(&canarySize);
  std::memset(canary, 0xA5, canarySize);
  ResetAllTileTxtCaches();
  TxtItem item = {};
  item.key = 5 << 16;  // tile 0, sub-tile (1, 1)
  item.resolution = level;
  item.texture.width = item.texture.height = gTileResMgr.txtSide[level];
  const int32_t result = kind <= 1 ? LoadExternalTxt_TPG(&item) : LoadExternalTxt_JPX(&item);
  if (result == 0 && item.parent) item.parent->refCount = 0;
  for (size_t i = 0; i < canarySize; i++)
    if (canary[i] != 0xA5) std::abort();  // written past the work image

  // The valid files back for the next input.
  if (kind == 1) Put(kIndex, sIndex);
  if (kind == 0) {
    const int32_t side = gTileResMgr.txtSide[level] * 4;
    Put(Level(level, "F.tpg"), tw::TpgFile(side, side, 256));
  }
  dam::CloseTextureLinkFile();
  return 0;
}
