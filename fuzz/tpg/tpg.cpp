// Tiled-JPEG (TPG) file: the input is a .tpg file on the card. It is opened
// as the image reader and the 3D view open it, every tile of a small grid is
// decoded at 1/1, 1/2 and 1/8, a region of two by two tiles is decoded at
// 1/1 and 1/2, and the metadata section is read.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "imaging/tpg/tpg_decoder.h"
#include "imaging/tpg/tpg_metadata.h"

namespace {

constexpr const char *kPath = "/mnt/CF/Topdown/fuzz.tpg";
// Larger tiles cost more to allocate than they find.
constexpr int32_t kMaxTileSide = 512;
constexpr int32_t kMaxTiles = 16;

void DecodeTiles(const TpgImageInfo &info)
{
  std::vector<uint8_t> pixels((size_t)info.tileSide * info.tileSide * 3);
  int32_t tiles = 0;
  for (int32_t row = 0; row < info.tilesDown; row++)
    for (int32_t column = 0; column < info.tilesAcross && tiles < kMaxTiles; column++, tiles++)
      for (int32_t factor : {1, 2, 8}) {
        int32_t hasData;
        Tpg_DecodeTile(&gTpgDecomp, column, row, pixels.data(), factor, &hasData);
      }
}

void DecodeRegions(const TpgImageInfo &info)
{
  for (int32_t factor : {1, 2}) {
    int32_t side = info.tileSide * 2 / factor * factor;
    std::vector<uint8_t> pixels((size_t)side * side * 3 / (factor * factor));
    itlImage image = {pixels.data(), side / factor, side / factor, 3, (int32_t)pixels.size()};
    itlRect region = {info.tileSide / 2, info.tileSide / 2, side, side};
    int32_t anyData;
    TpgDecompress(&image, &region, factor, &anyData);
  }
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  mkdir((fuzz_HostTree() + "/mnt/CF/Topdown").c_str(), 0755);
  fuzz_WriteFile(kPath, data, size);
  if (TpgOpen(kPath)) {
    TpgImageInfo info;
    if (TpgGetInfo(&info) && info.tileSide <= kMaxTileSide) {
      DecodeTiles(info);
      DecodeRegions(info);
    }
    TpgClose();
  }
  if (FILE *file = fopen((fuzz_HostTree() + kPath).c_str(), "rb")) {
    TpgMetadataSection section;
    TpgMetadata_InitMetadataSection(&section);
    TpgMetadata_Read(file, &section);
    TpgMetadata_ReleaseMetadataSection(&section);
    fclose(file);
  }
  return 0;
}
