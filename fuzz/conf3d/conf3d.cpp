// The 3D view's tuning file: the input is conf3D.txt on the card, read into
// the key table with its defaults, range checks and messages, then checked
// against the texture memory as the view's initialisation checks it. A
// configuration that passes (or the defaults that replace it) must carve
// the texture caches out of 64 MiB and out of the least memory the view
// takes, and size the tile world.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "view3d/i3d_config.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/txt_cache.h"

namespace {

void Carve(uint32_t size)
{
  // Untouched pages of the texture memory cost nothing.
  static const std::unique_ptr<uint8_t[]> memory(new uint8_t[0x4000000]);
  char reason[256];
  if (TileResMgr_ConfigFits(size, reason, sizeof reason) != 0) I3D_ConfigDefaults();
  int32_t side = 0, b = 0;
  if (TileResMgr_ConfigSubtile(&side, &b) != 0) std::abort();
  const char *names[5] = {gConfigData[CFG_RES1].stringValue, gConfigData[CFG_RES2].stringValue,
                          gConfigData[CFG_RES3].stringValue, gConfigData[CFG_RES4].stringValue, ""};
  TileResMgr_Init(side, b, "/mnt/CF/Topdown", "g1", gConfigData[CFG_TEXTUREINFOLDERS].intValue,
                  gConfigData[CFG_TEXTURELEVELS].intValue, names, gConfigData[CFG_USE_TPG].intValue);
  int32_t world = 0;
  // The defaults fit any memory the view takes; a configuration that was
  // let through must carve too.
  if (InitTileTxtCachesFromMemory(memory.get(), size, &world) != 0) std::abort();
  if (TileResMgr_SetupResParam(side, TileResMgr_Threshold(side), world) != 0) std::abort();
  ReleaseAllTileTxtCaches();
  TileResMgr_ReleaseTables();
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_WriteFile("/mnt/CF/conf3D.txt", data, size);
  char error[256], warning[I3D_CONFIG_WARNING_SIZE];
  error[0] = warning[0] = '\0';
  for (uint32_t memory : {0x4000000u, TXT_MEMORY_MIN}) {
    if (ReadConfigFile("/mnt/CF/conf3D.txt", error, sizeof error, warning, sizeof warning) != 0) I3D_ConfigDefaults();
    Carve(memory);
  }
  I3D_ConfigDefaults();
  return 0;
}
