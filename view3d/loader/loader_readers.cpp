// The loader's texture readers: embedded textures, tiled-JPEG regions and
// per-tile JPEG / JPEG 2000 files, each decode filling the slots of every
// sibling sub-tile not cached yet.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/jpeg/jpg_glue.h"
#include "imaging/jpeg2000/jp2_glue.h"
#include "imaging/terrain/terrain.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/tpg/tpg_decoder.h"
#include "kernel/tasks/qmx.h"
#include "view3d/loader/texture_loader.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/loader_queue.h"
#include "view3d/tiles/tile_res_mgr.h"

namespace {

struct Hold {
  pthread_mutex_t *m;
  explicit Hold(pthread_mutex_t *mutex) : m(mutex) { pthread_mutex_lock(m); }
  ~Hold() { pthread_mutex_unlock(m); }
  Hold(const Hold &) = delete;
  Hold &operator=(const Hold &) = delete;
};

// Source marks the slots are filed under.
constexpr int32_t MARK_TPG = 0;
constexpr int32_t MARK_TILE = 1;  // embedded and per-tile JPEG files

int32_t column(int32_t key)
{
  return static_cast<int32_t>(static_cast<uint32_t>(key) >> 16) & (gTileResMgr.subtilesPerSide - 1);
}

int32_t row(int32_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key) >> 16 >> gTileResMgr.subdivShift); }

int32_t keyOf(int32_t tile, int32_t c, int32_t r)
{
  const uint32_t sub = static_cast<uint32_t>(c) | static_cast<uint32_t>(r) << gTileResMgr.subdivShift;
  return static_cast<int32_t>((static_cast<uint32_t>(tile) & 0xFFFF) | sub << 16);
}

// A slot still holding the texture, newest first (gLoaderMutex held).
TxtItem *cachedSlot(TileTxtCache *cache, int32_t key, int32_t resolution, int32_t mark)
{
  for (TxtItem *s = cache->newest.older; s != &cache->oldest && s->key != -1; s = s->older)
    if (s->key == key && s->resolution == resolution && s->source == mark) return s;
  return nullptr;
}

// One decode's work: the group's keys, the slots taken for them.
struct Decode {
  TxtItem *item;
  TileTxtCache *cache;
  int32_t mark;
  int32_t collected;  // keys in gLoaderSubtileIdxBuff
  int32_t taken;      // slots in gLoaderSubtileItemsBuff (for the first keys)
};

// Step 1: served by a cached slot.
bool serveCached(Decode *d)
{
  Hold hold(&gLoaderMutex);
  TxtItem *slot = cachedSlot(d->cache, d->item->key, d->item->resolution, d->mark);
  if (!slot) return false;
  d->item->texture = slot->texture;
  slot->refCount++;
  d->item->parent = slot;
  return true;
}

// Steps 2 and 3 (gLoaderMutex held): the group's uncached keys, entry 0 the
// item's own, and a free slot for as many of them as the cache has.
void collectAndTake(Decode *d, int32_t tile, int32_t c0, int32_t r0, int32_t g)
{
  d->collected = 0;
  d->taken = 0;
  if (gLoaderSubtileBuffSize < 1) return;
  gLoaderSubtileIdxBuff[d->collected++] = d->item->key;
  for (int32_t r = r0; r < r0 + g; r++)
    for (int32_t c = c0; c < c0 + g; c++) {
      const int32_t key = keyOf(tile, c, r);
      if (key == d->item->key || d->collected >= gLoaderSubtileBuffSize) continue;
      if (cachedSlot(d->cache, key, d->item->resolution, d->mark)) continue;
      gLoaderSubtileIdxBuff[d->collected++] = key;
    }
  for (int32_t i = 0; i < d->collected; i++) {
    TxtItem *free = nullptr;
    for (TxtItem *s = d->cache->oldest.newer; s != &d->cache->newest; s = s->newer)
      if (s->refCount == 0) {
        free = s;
        break;
      }
    if (!free) break;
    TxtList_Unlink(free);
    d->cache->count--;
    gLoaderSubtileItemsBuff[d->taken++] = free;
  }
}

// A failed decode: the taken slots go back at the oldest end unchanged.
void giveBack(Decode *d)
{
  Hold hold(&gLoaderMutex);
  for (int32_t i = 0; i < d->taken; i++) {
    TxtItem *slot = gLoaderSubtileItemsBuff[i];
    TxtList_InsertNewest(d->cache->oldest.newer, slot);
    d->cache->count++;
  }
  d->taken = 0;
}

// Steps 5 to 7: each taken slot gets its part of the work image (w x h
// pixels, 24 bits), the item shows slot 0.
void fillSlots(Decode *d, int32_t workWidth, int32_t workHeight, const itlRect *parts)
{
  itlImage work = {gTxtLoaderImgBuff, workWidth, workHeight, 3, workWidth * workHeight * 3};
  for (int32_t i = 0; i < d->taken; i++) {
    TxtItem *slot = gLoaderSubtileItemsBuff[i];
    const int32_t side = d->cache->side;
    itlImage texels = {reinterpret_cast<uint8_t *>(slot->texture.texels), side, side, 2, side * side * 2};
    itlCopyImage(&work, &texels, &parts[i], nullptr, ITL_BILINEAR);
    slot->refCount = 0;
    slot->key = gLoaderSubtileIdxBuff[i];
    slot->resolution = d->item->resolution;
    slot->source = d->mark;
    slot->status = TXT_LOADED;
  }
  TxtItem *first = gLoaderSubtileItemsBuff[0];
  Hold hold(&gLoaderMutex);
  d->item->texture = first->texture;
  d->item->parent = first;
  first->refCount = 1;
  for (int32_t i = 0; i < d->taken; i++) {
    TxtList_InsertNewest(&d->cache->newest, gLoaderSubtileItemsBuff[i]);
    d->cache->count++;
  }
}

// The parts of a whole tile's image of side w (n x n sub-tiles, row 0 at
// the top).
void tileParts(const Decode *d, int32_t w, itlRect *parts)
{
  const int32_t n = gTileResMgr.subtilesPerSide;
  const int32_t part = w / n;
  for (int32_t i = 0; i < d->taken; i++) {
    const int32_t key = gLoaderSubtileIdxBuff[i];
    parts[i] = {part * column(key), part * row(key), part, part};
  }
}

// Room for the parts of one decode.
itlRect *partsBuffer(int32_t n)
{
  static itlRect *parts;
  static int32_t size;
  if (n > size) {
    auto *grown = static_cast<itlRect *>(std::realloc(parts, sizeof(itlRect) * static_cast<size_t>(n)));
    if (!grown) return nullptr;
    parts = grown;
    size = n;
  }
  return parts;
}

bool workHolds(int64_t width, int64_t height)
{
  return width > 0 && height > 0 && width * height * 3 <= gTxtLoaderImgBuffDim;
}

// A square JPEG file decoded for a wanted side: the glue scales by the
// largest of 1/1, 1/2, 1/4, 1/8 not below side / file side. The decoded
// side, or 0 when the file is not square or the picture would not fit the
// work image.
int32_t jpegDecodedSide(const JpegImageDesc &info, int32_t side)
{
  if (info.width <= 0 || info.width != info.height || info.components != 3) return 0;
  int64_t den = 1;
  while (den < 8 && static_cast<int64_t>(side) * den * 2 <= info.width) den *= 2;
  const int64_t decoded = (info.width + den - 1) / den;
  return workHolds(decoded, decoded) ? static_cast<int32_t>(decoded) : 0;
}

}  // namespace

int32_t Loader_LoadJp2Texture(const char *path, itlImage *image)
{
  if (!LwMemOpen(path)) return ERR3D_CANT_LOAD_TXT;
  LwImageInfo info;
  int32_t result = ERR3D_CANT_LOAD_TXT;
  if (LwGetInfo(&info) && info.width > 0 && info.width == info.height && info.components == 3 &&
      info.bitsPerSample == 8 && image->width > 0) {
    // The smallest power-of-two reduction giving at most the wanted side.
    int64_t factor = 1;
    while ((info.width + factor - 1) / factor > image->width && factor < (int64_t{1} << 20)) factor *= 2;
    const int64_t side = (info.width + factor - 1) / factor;
    if (side * side * 3 <= image->size && side <= image->width) {
      image->width = image->height = static_cast<int32_t>(side);
      image->bytesPerPixel = 3;
      itlRect region = {0, 0, image->width, image->height};
      if (LwDecompress(image, &region, static_cast<int32_t>(factor))) result = LOADER_OK;
    }
  }
  LwMemClose();
  return result;
}

int32_t LoadEmbeddedTxt(TxtItem *item)
{
  const TileResMgr &m = gTileResMgr;
  const int32_t tile = item->key & 0xFFFF;
  dam::DamTextureInfo info;
  {
    TerrainHold hold;
    const int32_t status = dam::GetTileStatus(tile);
    if (status == 0) return LOADER_TILE_NOT_LOADED;
    if (status == -1) return LOADER_NO_TEXTURE_INFO;
    if (status != 1) return LOADER_TILE_STATUS;
    if (!dam::GetTextureInfo(tile, m.embeddedKind, &info)) return LOADER_NO_TEXTURE_INFO;
  }
  if (!info.present) return LOADER_NO_EMBEDDED;
  Decode d = {item, TxtCache_BySide(item->texture.width), MARK_TILE, 0, 0};
  if (!d.cache) return ERR3D_CANT_LOAD_TXT;
  if (serveCached(&d)) return LOADER_OK;
  const int32_t n = m.subtilesPerSide;
  const int32_t w = d.cache->side * n;
  if (!workHolds(w, w)) return ERR3D_CANT_LOAD_TXT;
  Loader_ResizeAuxBuffers(n * n);
  {
    Hold hold(&gLoaderMutex);
    collectAndTake(&d, tile, 0, 0, n);
  }
  if (d.taken == 0) return LOADER_NO_SLOT;
  dam::DamTextureRequest request = {tile, w, w, gTxtLoaderImgBuff, 3};
  int32_t read;
  {
    TerrainHold hold;
    read = dam::ReadTexture(tile, m.embeddedKind, &request);
  }
  itlRect *parts = partsBuffer(d.taken);
  if (!read || !parts) {
    giveBack(&d);
    return ERR3D_CANT_LOAD_TXT;
  }
  tileParts(&d, w, parts);
  fillSlots(&d, w, w, parts);
  return LOADER_OK;
}

int32_t LoadExternalTxt_TPG(TxtItem *item)
{
  const TileResMgr &m = gTileResMgr;
  const int32_t tile = item->key & 0xFFFF;
  char path[LOADER_PATH_SIZE];
  int32_t x, y, width, height;
  const int32_t level = item->resolution > 1 ? item->resolution : 1;
  if (!TileResMgr_GetTpgFileName(tile, level, path, &x, &y, &width, &height)) return ERR3D_CANT_LOAD_TXT;
  Decode d = {item, TxtCache_BySide(item->texture.width), MARK_TPG, 0, 0};
  if (!d.cache) return ERR3D_CANT_LOAD_TXT;
  if (serveCached(&d)) return LOADER_OK;

  const int32_t n = m.subtilesPerSide, b = m.subdivShift;
  Loader_ResizeAuxBuffers(n * n);
  if (ut_LockIIT() != 0) return ERR3D_CANT_LOAD_TXT;
  int32_t result = ERR3D_CANT_LOAD_TXT;
  TpgImageInfo info;
  if (TpgOpen(path)) {
    if (TpgGetInfo(&info) && info.tileSide > 0) {
      // The group: the smallest G x G block of sub-tiles whose parts are at
      // least one file tile.
      int64_t pw = width >> b, ph = height >> b;
      int32_t g = 1, s = 0, c = column(item->key), r = row(item->key);
      while ((pw < info.tileSide || ph < info.tileSide) && g < n) {
        g *= 2;
        s++;
        pw *= 2;
        ph *= 2;
        c >>= 1;
        r >>= 1;
      }
      const int32_t c0 = c << s, r0 = r << s;
      // Output side: at most 1.5 slot sides a sub-tile, and within the work
      // image; the decoder reduces by 2, 4 or 8 at most.
      int64_t o = pw;
      int32_t k = 1;
      while (o > (static_cast<int64_t>(item->texture.width) * g * 3) >> 1) {
        o >>= 1;
        k <<= 1;
      }
      while (o > 0 && !workHolds(o, o)) {
        o >>= 1;
        k <<= 1;
      }
      if (o >> s >= 1 && k <= 8 && pw > 0 && ph > 0) {
        {
          Hold hold(&gLoaderMutex);
          collectAndTake(&d, tile, c0, r0, g);
        }
        if (d.taken == 0) {
          result = LOADER_NO_SLOT;
        } else {
          const int32_t side = static_cast<int32_t>(o);
          std::memset(gTxtLoaderImgBuff, 0, static_cast<size_t>(side) * side * 3);
          itlImage work = {gTxtLoaderImgBuff, side, side, 3, side * side * 3};
          const itlRect region = {x + static_cast<int32_t>((static_cast<int64_t>(width) * c0) >> b),
                                  y + static_cast<int32_t>((static_cast<int64_t>(height) * (n - r0 - g)) >> b),
                                  static_cast<int32_t>(pw), static_cast<int32_t>(ph)};
          int32_t anyData = 0;
          itlRect *parts = partsBuffer(d.taken);
          if (TpgDecompress(&work, &region, k, &anyData) && anyData && parts) {
            for (int32_t i = 0; i < d.taken; i++) {
              const int32_t key = gLoaderSubtileIdxBuff[i];
              parts[i] = {(side * (column(key) - c0)) >> s, (side * (g + r0 - row(key) - 1)) >> s, side >> s,
                          side >> s};
            }
            fillSlots(&d, side, side, parts);
            result = LOADER_OK;
          } else {
            giveBack(&d);
          }
        }
      }
    }
    TpgClose();
  }
  ut_UnlockIIT();
  return result;
}

int32_t LoadExternalTxt_JPX(TxtItem *item)
{
  const TileResMgr &m = gTileResMgr;
  const int32_t tile = item->key & 0xFFFF;
  char path[LOADER_PATH_SIZE];
  if (!TileResMgr_GetTextureFileName(tile, item->resolution, path)) return ERR3D_CANT_LOAD_TXT;
  Decode d = {item, TxtCache_BySide(item->texture.width), MARK_TILE, 0, 0};
  if (!d.cache) return ERR3D_CANT_LOAD_TXT;
  if (serveCached(&d)) return LOADER_OK;
  const int32_t n = m.subtilesPerSide;
  const int32_t w = d.cache->side * n;
  if (!workHolds(w, w)) return ERR3D_CANT_LOAD_TXT;
  Loader_ResizeAuxBuffers(n * n);
  {
    Hold hold(&gLoaderMutex);
    collectAndTake(&d, tile, 0, 0, n);
  }
  if (d.taken == 0) return LOADER_NO_SLOT;

  int32_t decoded = 0;
  if (ut_LockIIT() == 0) {
    JpegImageDesc desc = {};
    if (JpegGetFileInfo(path, &desc)) {
      const int32_t side = jpegDecodedSide(desc, w);
      desc.output = gTxtLoaderImgBuff;
      desc.outputSize = static_cast<uint32_t>(gTxtLoaderImgBuffDim);
      if (side && JpegFileDecompressScale(path, &desc, w, desc.width)) decoded = side;
    } else {
      char text[LOADER_PATH_SIZE + 48];
      std::snprintf(text, sizeof text, "Loader_LoadJpgTexture ERR3D_CANT_LOAD_TXT %s\n", path);
      ut_PrintError(0, 1, ERR3D_CANT_LOAD_TXT, text);
    }
    if (!decoded) {
      const size_t length = std::strlen(path);
      if (length >= 3) {
        std::memcpy(path + length - 3, ".g2", 3);
        itlImage image = {gTxtLoaderImgBuff, w, w, 3, gTxtLoaderImgBuffDim};
        if (Loader_LoadJp2Texture(path, &image) == LOADER_OK) decoded = image.width;
      }
    }
    ut_UnlockIIT();
  }
  itlRect *parts = partsBuffer(d.taken);
  if (decoded < n || !parts) {
    giveBack(&d);
    return ERR3D_CANT_LOAD_TXT;
  }
  tileParts(&d, decoded, parts);
  fillSlots(&d, decoded, decoded, parts);
  return LOADER_OK;
}

int32_t LoadExternalTxt(TxtItem *item)
{
  return gTileResMgr.useTpg ? LoadExternalTxt_TPG(item) : LoadExternalTxt_JPX(item);
}
