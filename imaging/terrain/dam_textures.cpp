// The square images a tile file may carry after its mesh (colour, height map,
// shading), decoded through the load buffer into a caller's buffer, and the
// composite colour texture made of the height map and the shading.
#include <cstring>

#include "imaging/jpeg2000/jp2_glue.h"
#include "imaging/jpeg/jpg_glue.h"
#include "imaging/toolkit/iit_libwarn.h"
#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

enum : uint16_t { FORMAT_J2K = 1, FORMAT_JPEG = 2 };

// The power-of-two reduction that turns a stored side into the requested
// one exactly: its log2, or -1 when there is none (up to 1/maxFactor).
int32_t Reduction(int32_t stored, int32_t wanted, int32_t maxShift)
{
  if (wanted <= 0) return -1;
  for (int32_t s = 0; s <= maxShift; s++)
    if ((int64_t)wanted << s == stored) return s;
  return -1;
}

// Decodes one stored image of `components` components into w x w pixels.
// The stream must be square, have that component count and reach the side
// by a power-of-two reduction; anything else is refused before decoding,
// so that the output never outgrows w x w x components.
int32_t DecodeImage(uint16_t format, const uint8_t *src, int32_t size, int32_t w, int32_t components, uint8_t *out)
{
  if (format == FORMAT_JPEG) {
    JpegImageDesc d = {};
    d.data = src;
    d.dataLength = (uint32_t)size;
    if (!JpegGetInfo(&d) || d.width != d.height || d.components != components || Reduction(d.width, w, 3) < 0) return 0;
    d.width = w;
    d.height = w;
    d.components = components;
    d.output = out;
    d.outputSize = (uint32_t)((int64_t)w * w * components);
    return JpegDecompress(&d) ? 1 : 0;
  }
  if (format == FORMAT_J2K) {
    int32_t sw = 0, sh = 0;
    if (!Jp2_DecodeImage(src, (uint32_t)size, &sw, &sh)) return 0;
    const int32_t s = Reduction(sw, w, 30);
    if (sw != sh || gLuraDecompOutput.bytesPerPixel != components || s < 0) {
      Jp2_GetImage(nullptr, 1);  // ends the decoder
      return 0;
    }
    return Jp2_GetImage(out, 1 << s) ? 1 : 0;
  }
  return 0;
}

// Opens the tile's file: null when it cannot be opened. The messages of
// the image libraries name that file until the reading ends.
FILE *OpenTileFile(const DamTile *t)
{
  char path[DAM_PATH_SIZE];
  int32_t offset = 0;
  if (!DatasetMgr_GetTileFileInfo(&gDatasetMgr, t->number, path, &offset)) return nullptr;
  iit_SetWarnSource(path);
  return dam_OpenFile(path);
}

struct WarnSourceEnd {
  ~WarnSourceEnd() { iit_SetWarnSource(nullptr); }
};

bool ReadImageBytes(FILE *f, const DamTile *t, const DamImageDesc &d, uint8_t *into)
{
  if (d.size <= 0 || d.position < 0) return false;
  return dam_ReadAt(f, (int64_t)t->headerOffset + d.position, into, (size_t)d.size);
}

bool RequestUsable(const DamTextureRequest *r, int32_t bpp)
{
  return r != nullptr && r->pixels != nullptr && r->bytesPerPixel == bpp && r->width > 0 && r->width <= 65535;
}

int32_t ReadSingle(DamTile *t, const DamImageDesc &d, int32_t bpp, DamTextureRequest *r)
{
  if (d.format == 0 || !RequestUsable(r, bpp)) return 0;
  WarnSourceEnd end;
  FILE *f = OpenTileFile(t);
  if (f == nullptr) return 0;
  const bool fits = d.size > 0 && d.size <= gLoadBufferSize && gLoadBuffer != nullptr;
  const bool read = fits && ReadImageBytes(f, t, d, gLoadBuffer);
  std::fclose(f);
  if (!read) return 0;
  return DecodeImage(d.format, gLoadBuffer, d.size, r->width, bpp, r->pixels);
}

}  // namespace

int32_t DamTile_GetTextureInfo(DamTile *t, int32_t kind, DamTextureInfo *info)
{
  if (kind < 0 || kind > 3 || info == nullptr) return 0;
  std::memset(info, 0, sizeof *info);
  const DamImageDesc *d = nullptr;
  int32_t bpp = 1;
  switch (kind) {
  case 0: d = &t->rgb, bpp = 3; break;
  case 1: d = &t->heightMap; break;
  case 2: d = &t->shading; break;
  default:
    if (t->heightMap.format == 0 || t->shading.format == 0) return 1;
    d = &t->heightMap, bpp = 3;
    break;
  }
  if (d->format == 0) return 1;
  info->width = info->height = d->width;
  info->bytesPerPixel = bpp;
  info->present = 1;
  return 1;
}

int32_t DamTile_ReadRGBTexture(DamTile *t, DamTextureRequest *r) { return ReadSingle(t, t->rgb, 3, r); }
int32_t DamTile_ReadHeightMap(DamTile *t, DamTextureRequest *r) { return ReadSingle(t, t->heightMap, 1, r); }
int32_t DamTile_ReadShading(DamTile *t, DamTextureRequest *r) { return ReadSingle(t, t->shading, 1, r); }

int32_t DamTile_ReadCompositeTexture(DamTile *t, DamTextureRequest *r)
{
  const DamImageDesc &h = t->heightMap, &s = t->shading;
  if (h.format == 0 || s.format == 0 || !RequestUsable(r, 3)) return 0;
  WarnSourceEnd end;
  FILE *f = OpenTileFile(t);
  if (f == nullptr) return 0;
  const int64_t w = r->width, plane = w * w;
  const bool fits =
      gLoadBuffer != nullptr && h.size > 0 && s.size > 0 && (int64_t)h.size + s.size + 2 * plane <= gLoadBufferSize;
  const bool read = fits && ReadImageBytes(f, t, h, gLoadBuffer) && ReadImageBytes(f, t, s, gLoadBuffer + h.size);
  std::fclose(f);
  if (!read) return 0;
  uint8_t *heights = gLoadBuffer + h.size + s.size, *shades = heights + plane;
  // Both images must give the requested side: the shading's stored side
  // may differ from the height map's.
  if (!DecodeImage(h.format, gLoadBuffer, h.size, r->width, 1, heights) ||
      !DecodeImage(s.format, gLoadBuffer + h.size, s.size, r->width, 1, shades))
    return 0;
  for (int64_t i = 0; i < plane; i++) {
    const uint8_t *c = gHeightColorMap + 3 * (255 - heights[i]);
    const uint32_t shade = shades[i] + 1u;
    for (int32_t k = 0; k < 3; k++) r->pixels[3 * i + k] = (uint8_t)((((c[k] * shade) >> 7) + 1) >> 1);
  }
  return 1;
}

int32_t DamTile_ReadTexture(DamTile *t, int32_t kind, DamTextureRequest *r)
{
  switch (kind) {
  case 0: return DamTile_ReadRGBTexture(t, r);
  case 1: return DamTile_ReadHeightMap(t, r);
  case 2: return DamTile_ReadShading(t, r);
  case 3: return DamTile_ReadCompositeTexture(t, r);
  default: return 0;
  }
}

int32_t GetTextureInfo(int32_t tile, int32_t kind, DamTextureInfo *info)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t == nullptr ? 0 : DamTile_GetTextureInfo(t, kind, info);
}

int32_t ReadTexture(int32_t tile, int32_t kind, DamTextureRequest *request)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t == nullptr ? 0 : DamTile_ReadTexture(t, kind, request);
}

}  // namespace dam
