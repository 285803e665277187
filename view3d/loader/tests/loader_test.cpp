// The texture loader: tile loads, the three readers, sibling fill, the
// fall-backs and the guards on what a texture file may make it write.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "view3d/loader/tests/loader_fixture.h"

namespace {

bool Have(const char *tool)
{
  const std::string c = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(c.c_str()) == 0;
}

// The pixels of a binary PPM file (comment lines skipped).
std::vector<uint8_t> ReadPnm(const std::string &path, int32_t *w, int32_t *h)
{
  std::vector<uint8_t> px;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return px;
  int32_t fields[3] = {};
  int c = fgetc(f) == 'P' && fgetc(f) == '6' ? fgetc(f) : EOF;
  for (int32_t k = 0; k < 3 && c != EOF; k++) {
    while (c == '#' || std::isspace(c)) {
      if (c == '#')
        while (c != '\n' && c != EOF) c = fgetc(f);
      c = fgetc(f);
    }
    while (std::isdigit(c)) {
      fields[k] = fields[k] * 10 + (c - '0');
      c = fgetc(f);
    }
  }
  *w = fields[0];
  *h = fields[1];
  if (c != EOF && *w > 0 && *h > 0) {
    px.resize(static_cast<size_t>(*w) * *h * 3);
    if (fread(px.data(), 1, px.size(), f) != px.size()) px.clear();
  }
  fclose(f);
  return px;
}

int32_t CachedSlots(int32_t level, int32_t key)
{
  TileTxtCache &c = gTileTxtCacheArr[level];
  int32_t n = 0;
  for (TxtItem *s = c.newest.older; s != &c.oldest; s = s->older) n += s->key == key;
  return n;
}

}  // namespace

using Loader = LoaderTest;

TEST_F(Loader, TileRequestsAndTheirFallBacks)
{
  // Tile 0: .g1 at level 0; tile 1: only a .g2; tile 2: nothing external
  // but an embedded texture; tile 3: nothing at all.
  Embed(2, 512);
  OpenDataset();
  WriteG1(0, 0, 128);
  WriteG2(1, 0, 128);
  const struct {
    int32_t tile, status, source;
    uint32_t sourceValue;
  } cases[] = {
      {0, TXT_LOADED, 0, 0x00005},
      {1, TXT_LOADED, 0, 0x00005},      // the .g2 read in place of the missing .g1
      {2, TXT_LOADED, 1, 0x10002},      // embedded for good, at most level 2
      {3, TXT_UNREADABLE, 0, 0x10002},  // nothing to show
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tile);
    const int32_t key = Key(c.tile, 1, 2);
    TxtItem *item = Serve(LOADER_TILE, key, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->status, c.status);
    EXPECT_EQ(item->source, c.source);
    EXPECT_EQ(TileResMgr_SourceGet(static_cast<uint32_t>(key)), c.sourceValue);
    EXPECT_EQ(item->texture.texels != nullptr, c.status == TXT_LOADED);
    EXPECT_EQ(dam::GetTileStatus(c.tile), c.status == TXT_LOADED ? 1 : 0) << "a failed first load gives its tile back";
    Done(item);
    EXPECT_EQ(dam::GetTileStatus(c.tile), 0) << "the last reference releases the tile";
  }
}

TEST_F(Loader, FourSiblingsAreDecodedOnce)
{
  // Embedded slots are found at posting time; the per-tile JPEG reader
  // files its slots under the embedded mark, so an external request finds
  // them in the loader, without a second decode.
  Embed(1, 512);
  OpenDataset();
  WriteG1(0, 1, 256);
  ASSERT_EQ(1, dam::LoadTile(1));
  const struct {
    int32_t tile, source, laterUnits;
  } cases[] = {{1, 1, 0}, {0, 0, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.source);
    const int32_t keys[] = {Key(c.tile, 0, 0), Key(c.tile, 1, 0), Key(c.tile, 0, 1), Key(c.tile, 1, 1)};
    std::vector<TxtItem *> items;
    for (int32_t key : keys) {
      TileResMgr_SourceSet(static_cast<uint32_t>(key), static_cast<uint32_t>(c.source) << 16 | 5);
      TxtItem *item = nullptr;
      int32_t n = 0;
      LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, &item, &n, 1, 0, Side(1), 1);
      ASSERT_EQ(n, 1);
      int units = 0;
      sem_getvalue(&gLoaderInSem, &units);
      EXPECT_EQ(units, key == keys[0] ? 1 : c.laterUnits);
      if (units) LoaderDoLoad();
      int32_t got = 0;
      LoaderInterfaceGetTxt(LOADER_TEXTURE, &item, 1, &got);
      ASSERT_EQ(got, 1);
      EXPECT_EQ(item->status, TXT_LOADED);
      items.push_back(item);
    }
    // All sixteen sub-tiles of the tile came from the one decode.
    for (int32_t r = 0; r < 4; r++)
      for (int32_t col = 0; col < 4; col++) EXPECT_EQ(CachedSlots(1, Key(c.tile, col, r)), 1);
    if (c.source == 0) {
      // Sub-tile (1, 1) shows the part from (64, 64) of the 256-pixel
      // picture: row 0 at the top.
      const std::vector<uint8_t> px = tw::TexturePicture(0, 1, 256);
      const uint16_t corner = LoaderTest::Rgb565(&px[(static_cast<size_t>(65) * 256 + 65) * 3]);
      EXPECT_NEAR(Texel(items[3], 1, 1) >> 11, corner >> 11, 2);
    }
    for (TxtItem *item : items) Done(item);
  }
}

TEST_F(Loader, EveryBusySlotFailsTheRequestAndLeavesTheCache)
{
  Embed(0, 512);
  OpenDataset();
  WriteG1(0, 2, 512);
  TileTxtCache &cache = gTileTxtCacheArr[2];
  for (int32_t i = 0; i < cache.count; i++) cache.slots[i].refCount = 1;
  std::vector<int32_t> keys;
  for (TxtItem *s = cache.oldest.newer; s != &cache.newest; s = s->newer) keys.push_back(s->key);
  const int32_t count = cache.count;

  const struct {
    int32_t source, status;
  } cases[] = {{0, TXT_UNREADABLE}, {1, TXT_FAILED}};
  ASSERT_EQ(1, dam::LoadTile(0));
  for (const auto &c : cases) {
    TileResMgr_SourceSet(static_cast<uint32_t>(Key(0, 2, 2)), static_cast<uint32_t>(c.source) << 16 | 5);
    TxtItem *item = Serve(LOADER_TEXTURE, Key(0, 2, 2), 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->status, c.status) << c.source;
    Done(item);
    EXPECT_EQ(cache.count, count);
    std::vector<int32_t> after;
    for (TxtItem *s = cache.oldest.newer; s != &cache.newest; s = s->newer) after.push_back(s->key);
    EXPECT_EQ(after, keys);
  }
  for (int32_t i = 0; i < cache.count; i++) cache.slots[i].refCount = 0;
}

TEST_F(Loader, TextureFilesThatWouldNotFitAreRefused)
{
  OpenDataset();
  const std::string name = dataset.tiles[0].name;
  // Level 3 wants 1024 pixels: a 1024 x 512 file is not square; a .g2 of
  // 4096 x 2048 neither (it would decode past the work image).
  tw::WriteFile(LevelFile(3, name + ".g1"), tw::EncodeJpeg(std::vector<uint8_t>(1024 * 512 * 3, 90), 1024, 512, 3));
  tw::WriteFile(LevelFile(3, name + ".g2"), tw::EncodeJ2k(std::vector<uint8_t>(512 * 256 * 3, 90), 512, 256, 3));
  // Level 4 wants 2048 pixels, 12 MiB: beyond the 3 MiB work image.
  WriteG1(0, 4, 256);
  for (int32_t level : {3, 4}) {
    TxtItem item = {};
    item.key = Key(0, 0, 0);
    item.resolution = level;
    item.texture.width = item.texture.height = Side(level);
    EXPECT_EQ(LoadExternalTxt_JPX(&item), ERR3D_CANT_LOAD_TXT) << level;
    EXPECT_EQ(item.parent, nullptr);
  }
  // A square .g2 a power of two larger than wanted is reduced.
  WriteG2(1, 3, 2048);
  TxtItem item = {};
  item.key = Key(1, 0, 0);
  item.resolution = 3;
  item.texture.width = item.texture.height = Side(3);
  EXPECT_EQ(LoadExternalTxt_JPX(&item), LOADER_OK);
  ASSERT_NE(item.parent, nullptr);
  item.parent->refCount = 0;
}

TEST_F(Loader, SlotsEqualTheIndependentDecoders)
{
  if (!Have("djpeg") || !Have("opj_decompress")) GTEST_SKIP() << "djpeg or opj_decompress missing";
  OpenDataset();
  WriteG1(0, 1, 256);
  WriteG2(1, 1, 256);
  const std::string name0 = dataset.tiles[0].name, name1 = dataset.tiles[1].name;
  const std::string out = root + "/oracle.ppm";
  const struct {
    int32_t tile;
    std::string command;
  } cases[] = {
      {0, "djpeg -dct fast -pnm -outfile " + out + " " + LevelFile(1, name0 + ".g1")},
      // The decoder tells the stream by the file's extension.
      {1, "cp " + LevelFile(1, name1 + ".g2") + " " + root + "/oracle.j2k && opj_decompress -quiet -i " + root +
              "/oracle.j2k -o " + out + " >/dev/null 2>&1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_EQ(0, std::system(c.command.c_str()));
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> want = ReadPnm(out, &w, &h);
    ASSERT_EQ(w, 256);
    for (int32_t sub : {0, 5, 15}) {
      const int32_t col = sub & 3, row = sub >> 2;
      TxtItem *item = Serve(LOADER_TEXTURE, Key(c.tile, col, row), 1);
      ASSERT_NE(item, nullptr);
      ASSERT_EQ(item->status, TXT_LOADED);
      int32_t wrong = 0;
      for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 64; x++)
          wrong += Texel(item, x, y) != Rgb565(&want[(static_cast<size_t>(row * 64 + y) * 256 + col * 64 + x) * 3]);
      EXPECT_EQ(wrong, 0) << "sub-tile " << sub;
      Done(item);
    }
  }
}

class TpgLoader : public LoaderTest {
 protected:
  int32_t UseTpg() const override { return 1; }

  // One .tpg a level for the whole 2 x 2 dataset (tile t at column t & 1,
  // row t >> 1 counted from the south), and the index; width 0 for the
  // tiles listed in `empty`.
  void WriteTpgLevels(std::vector<int32_t> empty = {})
  {
    std::vector<std::vector<tw::TextureLink>> tables;
    for (int32_t level = 1; level <= 2; level++) {
      const int32_t side = Side(level) * 4;  // a tile's picture
      tw::WriteFile(LevelFile(level, "L.tpg"), tw::TpgFile(2 * side, 2 * side, 256));
      std::vector<tw::TextureLink> table;
      for (int32_t t = 0; t < 4; t++) {
        tw::TextureLink link{"L", (t & 1) * side, (1 - (t >> 1)) * side, side, side};
        for (int32_t e : empty)
          if (e == t) link.width = 0;
        table.push_back(link);
      }
      tables.push_back(table);
    }
    tw::WriteFile(Host("/mnt/CF/3D/area.d2t"), tw::BuildTextureIndex(tables));
    ASSERT_EQ(1, dam::OpenTextureLinkFile("/mnt/CF/3D/area.d2t"));
  }
};

TEST_F(TpgLoader, RegionsLevelsAndEmptyLinks)
{
  OpenDataset();
  WriteTpgLevels({3});
  // Level 1: 256-pixel tile pictures, 64-pixel parts, below the file's
  // 256-pixel tiles: the whole tile is one group (decoded once). Level 0
  // reads the level-1 file.
  const struct {
    int32_t tile, level, result;
  } cases[] = {{0, 1, LOADER_OK}, {2, 0, LOADER_OK}, {3, 1, ERR3D_CANT_LOAD_TXT}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "tile " << c.tile << " level " << c.level);
    TxtItem item = {};
    item.key = Key(c.tile, 1, 1);
    item.resolution = c.level;
    item.texture.width = item.texture.height = Side(c.level);
    EXPECT_EQ(LoadExternalTxt_TPG(&item), c.result);
    if (c.result != LOADER_OK) continue;
    ASSERT_NE(item.parent, nullptr);
    item.parent->refCount--;
    for (int32_t r = 0; r < 4; r++)
      for (int32_t col = 0; col < 4; col++) EXPECT_EQ(CachedSlots(c.level, Key(c.tile, col, r)), 1);
  }
  // The first texel of sub-tile (1, 1) of tile 0 at level 1: the picture's
  // row 0 is the tile's northern edge, so sub-tile row 1 starts 128 pixels
  // down a 256-pixel tile picture that sits in the file's lower half.
  uint8_t rgb[3];
  tpg_test::PatternPixel(64, 256 + 128, rgb);
  for (TxtItem *s = gTileTxtCacheArr[1].newest.older; s != &gTileTxtCacheArr[1].oldest; s = s->older)
    if (s->key == Key(0, 1, 1)) {
      EXPECT_NEAR(s->texture.texels[0] >> 11, Rgb565(rgb) >> 11, 2);
    }
}
