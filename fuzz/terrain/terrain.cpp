// Terrain dataset: the input is a `.dds` dataset file and one tile file on
// the card, laid out as a 2-byte little-endian length L, L bytes of the
// dataset, and the tile file's bytes (terrain_seed.h builds them). The
// dataset is opened, its lookups run, and each of its first tiles is read
// from the tile file under the name the dataset gives it: loaded, every
// block read, every stage loaded, the validity map taken, its meshes refined,
// heights, profiles, contours and its rectangle mesh taken, every embedded
// image kind read, then released. The tile file's bytes are also opened as a
// texture link index (`.d2t`) and looked up.
#include <cmath>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "imaging/terrain/dam_records.h"
#include "imaging/terrain/terrain.h"

namespace {

constexpr const char *kFolder = "/mnt/CF/3D/";
constexpr int32_t kMaxTiles = 4;
// Larger validity maps cost more to draw than they find.
constexpr int32_t kMaxMapSide = 512;

void ReadTile(int32_t tile)
{
  using namespace dam;
  if (!LoadTile(tile)) return;
  DamTile *t = gDatasetMgr.loaded[tile];
  for (int32_t k = 0; k < t->blockCount; k++) DamTile_LoadBlock(t, k);
  for (int32_t s = 0; s < t->stageCount; s++) DoLoadStage(tile, s);
  GetTileLoadedStages(tile);
  const int32_t side = t->gridSize - 1;
  DamTile_IsValidPoint(t, side / 2, side / 2);
  if (side <= kMaxMapSide) {
    std::vector<uint8_t> pixels((size_t)side * side * 3);
    for (uint8_t bpp : {uint8_t{1}, uint8_t{3}}) {
      DamTexture image = {0, side, side, pixels.data(), bpp};
      GetValidityMap(tile, &image);
    }
  }
  // Meshes and heights: the whole tile and one sub-tile at screen error 0
  // (every stored level) and at 3 pixels, a height in each tree, the
  // rectangle mesh.
  static int32_t vertices[3 * 4096], indices[3 * 4096], water[4096], uv[2 * 4096];
  int32_t count;
  for (float error : {0.0f, 3.0f}) {
    SetScreenError(error);
    RefineTileStrip_Fix(tile, vertices, water, uv, 4096, indices, 3 * 4096, &count);
    const int32_t quarter[4] = {t->x0, t->y0, (int32_t)(((int64_t)t->x0 + t->x1) / 2),
                                (int32_t)(((int64_t)t->y0 + t->y1) / 2)};
    RefineSubTileStrip_Fix(tile, quarter, vertices, water, uv, 1, 4096, indices, 3 * 4096, &count);
    RefineTileMesh_Fix(tile, vertices, nullptr, nullptr, 4096);
  }
  int32_t z, depth, face[9];
  DamTree_GetMeshValue(t->tree0, side * 2, side * 3, &z, &depth, face);
  DamTree_GetMeshValue(t->tree1, side * 6, side * 5, &z, &depth, face);
  const int32_t all[4] = {t->x0, t->y0, t->x1, t->y1};
  DamTile_GetTileMesh_Fix(t, all, 0, vertices, 4096);
  float h, d, face2d[16];
  GetZValue(((double)t->x0 + t->x1) / 16.0, ((double)t->y0 + t->y1) / 16.0, 1, &h, &d, nullptr);
  DamTile_GetFace2D(t, side * 4, side * 4, face2d);
  GetHMapMinMax(tile, &h, &d);
  // Every embedded image kind at its stored side and at half of it.
  static uint8_t pixels[512 * 512 * 3];
  for (int32_t kind = 0; kind <= 3; kind++) {
    DamTextureInfo info;
    if (!GetTextureInfo(tile, kind, &info) || !info.present) continue;
    for (int32_t side2 : {info.width, info.width / 2}) {
      if (side2 < 1 || side2 > 512) continue;
      DamTextureRequest r = {tile, side2, side2, pixels, static_cast<uint8_t>(info.bytesPerPixel)};
      ReadTexture(tile, kind, &r);
    }
  }
  BeginNewRefinement();
  DiscardUnusedBlocks(8);
  ReleaseTile(tile);
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  using namespace dam;
  static const bool ready = [] {
    mkdir((fuzz_HostTree() + "/mnt/CF/3D").c_str(), 0755);
    return InitDamLib(65536, nullptr, 64, 4096, nullptr) == 1;
  }();
  if (!ready || size < 2) return 0;
  size_t ddsLength = data[0] | (data[1] << 8);
  if (ddsLength > size - 2) ddsLength = size - 2;
  const uint8_t *dds = data + 2, *tileBytes = dds + ddsLength;
  const size_t tileLength = size - 2 - ddsLength;
  std::string ddsPath = std::string(kFolder) + "fuzz.dds";
  fuzz_WriteFile(ddsPath.c_str(), dds, ddsLength);
  DamRect extents = {0, 0, 0, 0};
  ReadDatasetExtents(ddsPath.c_str(), &extents);
  if (!OpenDataset(ddsPath.c_str())) return 0;
  SetCameraPos(0, 0, 500);
  SetCameraViewDirection(0.3f, 1.0f, -0.2f);

  const int32_t count = GetTileNum() < kMaxTiles ? GetTileNum() : kMaxTiles;
  for (int32_t tile = 0; tile < count; tile++) {
    char path[DAM_PATH_SIZE];
    // Only names of a plain file in the card folder are written.
    if (!GetTileFileName(tile, path) || std::strncmp(path, kFolder, std::strlen(kFolder)) != 0 ||
        std::strchr(path + std::strlen(kFolder), '/') != nullptr)
      continue;
    fuzz_WriteFile(path, tileBytes, tileLength);
    ReadTile(tile);
  }
  // Profiles and contours over the tiles read (loaded and released again).
  const double xs[] = {extents.x0, extents.x1}, ys[] = {extents.y0, extents.y1};
  float heights[16];
  GetZProfile(xs, ys, 2, 16, 0, heights, nullptr, nullptr);
  static uint16_t image[64 * 64], grid[65 * 65];
  DamTexture img = {0, 64, 64, reinterpret_cast<uint8_t *>(image), 2};
  DamTexture work = {0, 65, 65, reinterpret_cast<uint8_t *>(grid), 2};
  const float intervals[] = {5.0f, 10.0f};
  const uint16_t colours[] = {1, 2};
  static int32_t vertices[3 * 8192];
  const double side = std::fabs(extents.x1 - extents.x0) < std::fabs(extents.y1 - extents.y0)
                          ? std::fabs(extents.x1 - extents.x0)
                          : std::fabs(extents.y1 - extents.y0);
  const DamRect square = {extents.x0, extents.y0, extents.x0 + side, extents.y0 + side};
  GetContourLines(&square, &img, 2, intervals, colours, vertices, 8192, &work);

  // The tile file's bytes as a texture link index.
  const std::string indexPath = std::string(kFolder) + "fuzz.d2t";
  fuzz_WriteFile(indexPath.c_str(), tileBytes, tileLength);
  if (OpenTextureLinkFile(indexPath.c_str())) {
    char name[17];
    int32_t x, y, w, h;
    for (int32_t res = 0; res <= 6; res++)
      for (int32_t tile = -1; tile < 4; tile++) GetTextureLink(tile, res, name, &x, &y, &w, &h);
    if (LoadTile(0)) {
      const DamTile *t = gDatasetMgr.loaded[0];
      const int32_t quarter[4] = {t->x0, t->y0, (int32_t)(t->x0 + ((int64_t)t->x1 - t->x0) / 4),
                                  (int32_t)(t->y0 + ((int64_t)t->y1 - t->y0) / 4)};
      GetSubTileTextureLink(0, 1, name, quarter, &x, &y, &w, &h);
      ReleaseTile(0);
    }
    CloseTextureLinkFile();
  }
  DatasetMgr_FindTileByPos(&gDatasetMgr, 100.0, 100.0);
  int32_t out[16];
  DamRect rect = {extents.x0, extents.y0, extents.x1, extents.y1};
  GetTilesInRect(&rect, 0, out, 16);
  GetTilesInViewFrustum(0, out, 16);
  CloseDataset();
  return 0;
}
