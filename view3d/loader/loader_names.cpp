// Texture file names of the texture folder.
#include <cstdio>
#include <cstring>

#include "imaging/terrain/terrain.h"
#include "view3d/loader/texture_loader.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/tile_res_mgr.h"

namespace {

// snprintf returns the length the whole path needs without its terminator, so a result equal to
// LOADER_PATH_SIZE already means a cut path.
bool fits(int written) { return written >= 0 && written < LOADER_PATH_SIZE; }

}  // namespace

int32_t TileResMgr_GetTextureFileName(int32_t tile, int32_t level, char *out)
{
  const TileResMgr &m = gTileResMgr;
  // Both limits must hold before level indexes levelFolder.
  if (level < 0 || level >= m.levels || level >= TXT_LEVELS) return 0;
  char name[25] = {};
  int32_t named;
  {
    // The hold covers just the library call and ends with this block, before the path is built.
    TerrainHold hold;
    named = dam::GetTileName(tile, name);
  }
  name[24] = '\0';
  if (!named || name[0] == '\0') return 0;
  const char *folder = m.levelFolder[level];
  // With folder "a", name "t" and extension "jpg" the path ends in a/t.jpg, or in ta.jpg when
  // levels have no folders of their own.
  const int written = m.levelFolders
                          ? std::snprintf(out, LOADER_PATH_SIZE, "%s/%s/%s.%s", m.txtPath, folder, name, m.txtExt)
                          : std::snprintf(out, LOADER_PATH_SIZE, "%s/%s%s.%s", m.txtPath, name, folder, m.txtExt);
  return fits(written) ? 1 : 0;
}

// Besides the path, this hands back the rectangle of the tile inside the linked picture, which
// LoadExternalTxt_TPG cuts its region from. On a 0 result the outputs must not be used.
int32_t TileResMgr_GetTpgFileName(int32_t tile, int32_t level, char *out, int32_t *x, int32_t *y, int32_t *width,
                                  int32_t *height)
{
  const TileResMgr &m = gTileResMgr;
  if (level < 0 || level >= m.levels || level >= TXT_LEVELS) return 0;
  char name[17] = {};
  int32_t linked;
  {
    TerrainHold hold;
    linked = dam::GetTextureLink(tile, level, name, x, y, width, height);
  }
  // The link result is tested first because the caller passes width and height uninitialised.
  if (!linked || *width <= 0 || *height <= 0) return 0;
  name[16] = '\0';
  const int written = m.levelFolders
                          ? std::snprintf(out, LOADER_PATH_SIZE, "%s/%s/%s.tpg", m.txtPath, m.levelFolder[level], name)
                          : std::snprintf(out, LOADER_PATH_SIZE, "%s/%s.tpg", m.txtPath, name);
  return fits(written) ? 1 : 0;
}
