// The TPG decoder on files written by the tests: opening and refusing,
// the tiling, regions at every factor, empty tiles and files that lie.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/tests/jpg_test_streams.h"
#include "imaging/tests/tpg_test_files.h"
#include "imaging/tpg/tpg_decoder.h"

namespace {

using tpg_test::Recipe;
using tpg_test::Shared;

// Untouched asks for this value in all three channels, so a decoded pixel with only one or two
// channels at 0xAB still counts as drawn. A pattern colour that decoded to 0xAB three times would
// look like a pixel nobody wrote.
constexpr uint8_t kUntouched = 0xAB;

// A 24-bit image of w x h filled with kUntouched.
struct Picture {
  // Declared before image because image points into it. A copied Picture would still point at the
  // bytes of the one it was copied from, so tests build each Picture in place.
  std::vector<uint8_t> bytes;
  itlImage image;
  Picture(int w, int h) : bytes((size_t)w * h * 3, kUntouched)
  {
    image = {bytes.data(), w, h, 3, (int32_t)bytes.size()};
  }
  // Rows are packed with no padding: in a picture 256 wide, pixel (1, 2) starts at byte (2 * 256 +
  // 1) * 3 = 1539.
  const uint8_t *At(int x, int y) const { return &bytes[((size_t)y * image.width + x) * 3]; }
  bool Untouched(int x, int y) const
  {
    const uint8_t *p = At(x, y);
    return p[0] == kUntouched && p[1] == kUntouched && p[2] == kUntouched;
  }
};

// Every pixel of the picture that samples the image away from the edges of
// the pattern's blocks shows the pattern's colour there, and every pixel
// outside the image is untouched. Returns the number of wrong pixels.
int WrongPixels(const Picture &picture, const itlRect &region, int factor, int width, int height)
{
  int wrong = 0;
  for (int j = 0; j < picture.image.height; j++) {
    for (int i = 0; i < picture.image.width; i++) {
      // Maps picture pixel (i, j) to the middle of the factor x factor square it stands for. With
      // region.x 256 and factor 2, i = 0 gives x = 257; at factor 1 nothing is added.
      int x = region.x + i * factor + factor / 2, y = region.y + j * factor + factor / 2;
      if (x >= width || y >= height) {
        // The count goes up only after the pixel is known to be wrong, and the messages stop after
        // three while the counting goes on. The same counter serves the colour check below, so a
        // broken decode doesn't flood the log.
        if (!picture.Untouched(i, j) && wrong++ < 3) ADD_FAILURE() << "written outside the image at " << i << "," << j;
        continue;
      }
      // Samples near a border of the 64-pixel blocks are skipped, since JPEG loss and reduction
      // mix the colours there. At factor 1, x % 64 from 4 to 60 is compared. At factor 8 the
      // samples fall on 4, 12, ... 60, and the first and last, 4 from a border, are left out.
      int margin = std::max(4, factor);
      if (std::min(x % 64, 64 - x % 64) < margin || std::min(y % 64, 64 - y % 64) < margin) continue;
      uint8_t want[3];
      tpg_test::PatternPixel(x, y, want);
      const uint8_t *got = picture.At(i, j);
      // JPEG is lossy, so a channel may differ by up to 12. Each bad channel adds one, so a pixel
      // wrong in all three adds 3; callers only compare the total with 0.
      for (int k = 0; k < 3; k++)
        if (std::abs(got[k] - want[k]) > 12 && wrong++ < 3)
          ADD_FAILURE() << "pixel " << i << "," << j << " (image " << x << "," << y << ") channel " << k << " is "
                        << (int)got[k] << ", the pattern " << (int)want[k];
    }
  }
  return wrong;
}

class TpgDecoderTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so the global gTpgDecomp doesn't carry an open
  // file into the next test.
  void TearDown() override { TpgClose(); }
  // The name is the same each time, so a new file replaces the last one, and
  // folder_.Path("image.tpg") finds whatever was written most recently.
  std::string Write(const std::vector<uint8_t> &bytes) { return folder_.Write("image.tpg", bytes); }
  // Tpg_Decompress_Start's code for the file.
  int32_t StartCode(const std::vector<uint8_t> &bytes)
  {
    // Closes the previous file before Write replaces it under the same name.
    TpgClose();
    // Tpg_Decompress_Start works on a file that is already in the struct. Filling it by hand goes
    // round TpgOpen, which would turn every error code into 0.
    gTpgDecomp.file = fopen(Write(bytes).c_str(), "rb");
    int32_t code = Tpg_Decompress_Start(&gTpgDecomp);
    // After a success the file stays open for the caller to look at; after a failure the handle
    // put in by hand is given up here.
    if (code != TPG_OK) TpgClose();
    return code;
  }
  jpg_test::TempFolder folder_;
};

// The version is compared byte by byte. "TPG100`9" fails because the backquote (0x60) is just
// below 'a' (0x61), whatever follows it. "tpg100a0" compares above the oldest version, as 't' is
// greater than 'T', so only the separate check of the first three letters refuses it.
TEST_F(TpgDecoderTest, VersionBytesDecideWhetherAFileOpens)
{
  struct Case {
    const char *version;
    int32_t code;
  } cases[] = {
      {"TPG100a0", TPG_OK},         {"TPG100a1", TPG_OK},         {"TPG200a0", TPG_OK},
      {"TPG100`9", TPG_ERR_FORMAT}, {"TPG099z9", TPG_ERR_FORMAT}, {"TPG1", TPG_ERR_FORMAT},
      {"tpg100a0", TPG_ERR_FORMAT}, {"JPG100a0", TPG_ERR_FORMAT},
  };
  for (const Case &c : cases) {
    Recipe recipe;
    // One 64 x 64 tile makes a small valid file in which the version is the only thing that
    // varies.
    recipe.width = recipe.height = 64;
    recipe.tileSide = 64;
    recipe.version = c.version;
    EXPECT_EQ(StartCode(tpg_test::Build(recipe)), c.code) << c.version;
    // Opens the file StartCode has just written. For an accepted version that file is still open,
    // so this also covers TpgOpen closing one file before opening the next.
    EXPECT_EQ(TpgOpen(folder_.Path("image.tpg").c_str()), c.code == TPG_OK ? 1 : 0) << c.version;
  }
}

TEST_F(TpgDecoderTest, ReportsSizeTilingAndEdgeTiles)
{
  std::string path = Write(tpg_test::Build(Recipe{}));
  TpgImageInfo info;
  // Nothing is open yet, so there is no information to give; the same is checked again after
  // TpgClose.
  EXPECT_EQ(TpgGetInfo(&info), 0);
  ASSERT_EQ(TpgOpen(path.c_str()), 1);
  ASSERT_EQ(TpgGetInfo(&info), 1);
  EXPECT_EQ(info.width, 1000);
  EXPECT_EQ(info.height, 700);
  EXPECT_EQ(info.components, 3);
  EXPECT_EQ(info.tileSide, 256);
  EXPECT_EQ(info.tilesAcross, 4);
  EXPECT_EQ(info.tilesDown, 3);

  // The default recipe is 1000 x 700 in tiles of 256: 4 columns and 3 rows, rounded up. The last
  // column is 1000 - 768 = 232 wide and the last row 700 - 512 = 188 high. Column 4, row 3 and
  // column -1 lie just outside the grid.
  struct Case {
    int column, row;
    int32_t code;
    itlRect rect;
  } cases[] = {
      {0, 0, TPG_OK, {0, 0, 256, 256}},     {3, 0, TPG_OK, {768, 0, 232, 256}}, {0, 2, TPG_OK, {0, 512, 256, 188}},
      {3, 2, TPG_OK, {768, 512, 232, 188}}, {4, 0, TPG_ERR_ARGUMENT, {}},       {0, 3, TPG_ERR_ARGUMENT, {}},
      {-1, 0, TPG_ERR_ARGUMENT, {}},
  };
  for (const Case &c : cases) {
    itlRect rect = {};
    EXPECT_EQ(Tpg_GetTileRect(&gTpgDecomp, c.column, c.row, &rect), c.code);
    // Each in-grid tile listed holds data, and an index outside the grid answers 0 instead of an
    // error code.
    EXPECT_EQ(Tpg_TileContainsData(&gTpgDecomp, c.column, c.row), c.code == TPG_OK ? 1 : 0);
    if (c.code == TPG_OK) {
      EXPECT_EQ(rect.x, c.rect.x);
      EXPECT_EQ(rect.y, c.rect.y);
      EXPECT_EQ(rect.width, c.rect.width) << c.column << "," << c.row;
      EXPECT_EQ(rect.height, c.rect.height) << c.column << "," << c.row;
    }
  }
  EXPECT_EQ(TpgClose(), 0);
  EXPECT_EQ(TpgGetInfo(&info), 0);

  int32_t w = 0, h = 0, side = 0;
  // Works from the path alone, after the decoder has been closed.
  EXPECT_EQ(Tpg_GetImageInfo(path.c_str(), &w, &h, &side), 0);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 700);
  EXPECT_EQ(side, 256);
  EXPECT_EQ(Tpg_GetImageInfo(folder_.Path("missing.tpg").c_str(), &w, &h, &side), TPG_ERR_OPEN);
  // One byte short of the 52-byte header, so the read itself fails.
  std::string shortFile = folder_.Write("short.tpg", std::vector<uint8_t>(51, 0));
  EXPECT_EQ(Tpg_GetImageInfo(shortFile.c_str(), &w, &h, &side), TPG_ERR_READ);
}

// Each case pairs a way of storing the shared header with a region shape. A region at (256, 0)
// lies on one tile, (128, 0) spans two, and (128, 100) touches four, so whole-tile and
// pieced-together decodes are both covered.
TEST_F(TpgDecoderTest, DecodesRegionsAtEveryFactorWithEveryKindOfSharedHeader)
{
  struct Case {
    Shared shared;
    int width, height;
    itlRect region;
    int factor;
  } cases[] = {
      // One whole tile, then two tiles side by side.
      {Shared::kStored, 1000, 700, {256, 0, 256, 256}, 1},
      {Shared::kStored, 1000, 700, {128, 0, 256, 256}, 1},
      {Shared::kNone, 1000, 700, {256, 256, 256, 256}, 1},
      {Shared::kNone, 1000, 700, {128, 100, 256, 256}, 1},
      {Shared::kDefault, 1000, 700, {256, 0, 256, 256}, 1},
      {Shared::kDefault, 1000, 700, {128, 0, 256, 256}, 1},
      // The whole image, reduced.
      {Shared::kStored, 1000, 700, {0, 0, 1000, 700}, 1},
      {Shared::kStored, 1000, 700, {0, 0, 512, 512}, 2},
      {Shared::kNone, 1000, 700, {0, 0, 1000, 700}, 4},
      {Shared::kDefault, 1000, 696, {0, 0, 1000, 696}, 8},
      // One reduced tile, and the edge tiles.
      {Shared::kStored, 1000, 700, {256, 256, 256, 256}, 2},
      {Shared::kStored, 1000, 700, {768, 512, 232, 188}, 2},
      {Shared::kStored, 1000, 700, {768, 512, 256, 256}, 1},
      // An edge tile 233 pixels wide: at 1/2 libjpeg gives rows of 117.
      {Shared::kStored, 1001, 700, {768, 0, 232, 256}, 2},
      {Shared::kStored, 1001, 700, {512, 0, 488, 256}, 8},
  };
  for (const Case &c : cases) {
    Recipe recipe;
    recipe.shared = c.shared;
    recipe.width = c.width;
    recipe.height = c.height;
    ASSERT_EQ(TpgOpen(Write(tpg_test::Build(recipe)).c_str()), 1);
    // The decoder wants exactly region / factor, so the sides in the table divide evenly. That is
    // why the 1/8 case uses a height of 696, giving 87 rows, where 700 would leave a remainder. In
    // the 1001-wide case the picture is 116 wide while the tile's rows have 117 pixels, so the two
    // row lengths must not be mixed up.
    Picture picture(c.region.width / c.factor, c.region.height / c.factor);
    // Starts at a value the decoder doesn't give, so a call that forgets to set it is noticed.
    int32_t anyData = -1;
    SCOPED_TRACE(::testing::Message() << "region " << c.region.x << "," << c.region.y << " " << c.region.width << "x"
                                      << c.region.height << " at 1/" << c.factor << ", shared " << (int)c.shared);
    ASSERT_EQ(TpgDecompress(&picture.image, &c.region, c.factor, &anyData), 1);
    EXPECT_EQ(anyData, 1);
    EXPECT_EQ(WrongPixels(picture, c.region, c.factor, c.width, c.height), 0);
    TpgClose();
  }
}

TEST_F(TpgDecoderTest, RefusesImagesThatDoNotFitTheRegionAndFactor)
{
  ASSERT_EQ(TpgOpen(Write(tpg_test::Build(Recipe{})).c_str()), 1);
  itlRect region = {0, 0, 512, 512};
  int32_t anyData;
  // 512 / 2 = 256, so right fits at factor 2 and narrow is one column short. The same right image
  // is refused at factor 1, which would need 512 x 512.
  Picture right(256, 256), narrow(255, 256);
  EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &region, &right.image, 2, &anyData), TPG_OK);
  EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &region, &narrow.image, 2, &anyData), TPG_ERR_ARGUMENT);
  EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &region, &right.image, 1, &anyData), TPG_ERR_ARGUMENT);
  Picture third(170, 170);
  // 510 / 3 is exactly 170, so the sizes agree and the factor itself is the only reason to refuse.
  itlRect region3 = {0, 0, 510, 510};
  EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &region3, &third.image, 3, &anyData), TPG_ERR_ARGUMENT);
  // A 16-bit image would take 24-bit rows past its end.
  itlImage sixteen = right.image;
  sixteen.bytesPerPixel = 2;
  EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &region, &sixteen, 2, &anyData), TPG_ERR_ARGUMENT);
  uint8_t tile[256 * 256 * 3];
  int32_t hasData;
  // Column 4 is one past the last of the four columns, although the buffer is large enough for a
  // whole tile.
  EXPECT_EQ(Tpg_DecodeTile(&gTpgDecomp, 4, 0, tile, 1, &hasData), TPG_ERR_ARGUMENT);
  TpgClose();
  // These arguments were accepted above, so the closed file is what fails here. The Tpg_ routine
  // names the reason, while TpgDecompress only gives 0.
  EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &region, &right.image, 2, &anyData), TPG_ERR_NOT_OPEN);
  EXPECT_EQ(TpgDecompress(&right.image, &region, 2, &anyData), 0);
}

// The tile buffer is kept from one file to the next, so that a photo opened
// again is not given freshly mapped memory; one beyond 256-pixel tiles is
// freed when its file closes. Each file still decodes to its own pixels.
TEST_F(TpgDecoderTest, KeepsTheTileBufferFromOneFileToTheNext)
{
  struct Case {
    int side;
    bool keptAfterClose;
  } cases[] = {{256, true}, {64, true}, {512, false}, {128, true}};
  const uint8_t *kept = nullptr;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.side);
    Recipe recipe;
    // At all four tile sides the bottom row of tiles is only 8 pixels high, because 512 is a
    // multiple of each and 520 - 512 = 8. Leftovers of an earlier file in the kept buffer would
    // therefore have short tiles to show up in.
    recipe.width = 600;
    recipe.height = 520;
    recipe.tileSide = c.side;
    ASSERT_EQ(TpgOpen(Write(tpg_test::Build(recipe)).c_str()), 1);
    // Side 64 needs 64 * 64 * 3 = 12,288 bytes and fits in the 196,608 kept from side 256, so the
    // address must not change. Side 512 needs 786,432 and is left out of the comparison. Its
    // storage is freed on close, so kept is null when side 128 comes and nothing is compared.
    if (kept != nullptr && c.side <= 256) {
      EXPECT_EQ(gTpgDecomp.tileBuffer, kept);
    }
    itlRect region = {0, 0, 600, 520};
    Picture picture(600, 520);
    int32_t anyData = -1;
    ASSERT_EQ(TpgDecompress(&picture.image, &region, 1, &anyData), 1);
    EXPECT_EQ(WrongPixels(picture, region, 1, 600, 520), 0);
    TpgClose();
    // Closing clears tileBuffer in every case; tileStore alone shows whether the storage was kept.
    EXPECT_EQ(gTpgDecomp.tileBuffer, nullptr);
    EXPECT_EQ(gTpgDecomp.tileStore != nullptr, c.keptAfterClose);
    kept = gTpgDecomp.tileStore;
  }
}

TEST_F(TpgDecoderTest, TilesWithoutDataLeaveTheImageAsItWas)
{
  Recipe recipe;
  // A checkerboard: tile (0, 0) holds data, (1, 0) and (0, 1) don't, (1, 1) does.
  recipe.hasData = [](int column, int row) { return (column + row) % 2 == 0; };
  ASSERT_EQ(TpgOpen(Write(tpg_test::Build(recipe)).c_str()), 1);
  struct Case {
    itlRect region;
    int factor;
    int32_t anyData;
  } cases[] = {
      {{256, 0, 256, 256}, 1, 0},                               // one empty tile, whole
      {{300, 10, 200, 200}, 1, 0},                              // part of one
      {{256, 0, 256, 256}, 4, 0},  {{128, 0, 256, 256}, 1, 1},  // half full, half empty
      {{0, 0, 512, 512}, 2, 1},
  };
  for (const Case &c : cases) {
    Picture picture(c.region.width / c.factor, c.region.height / c.factor);
    int32_t anyData = -1;
    ASSERT_EQ(TpgDecompress(&picture.image, &c.region, c.factor, &anyData), 1);
    EXPECT_EQ(anyData, c.anyData) << c.region.x << " at 1/" << c.factor;
    for (int y = 0; y < picture.image.height; y++)
      for (int x = 0; x < picture.image.width; x++) {
        // The corner of the reduced pixel is enough to find its tile, because the region origins
        // and the tile side of 256 are multiples of the factor and no reduced pixel straddles two
        // tiles. At 1/4 from x = 256, the last column, 63, gives 508, still in tile column 1.
        int fx = c.region.x + x * c.factor, fy = c.region.y + y * c.factor;
        bool empty = (fx / 256 + fy / 256) % 2 != 0;
        if (empty && !picture.Untouched(x, y)) {
          ADD_FAILURE() << "empty tile drawn at " << x << "," << y << " at 1/" << c.factor;
          return;
        }
        if (!empty && picture.Untouched(x, y)) {
          ADD_FAILURE() << "tile with data not drawn at " << x << "," << y;
          return;
        }
      }
  }
}

// Files whose header, directory or tiles lie are refused with a code, never
// read past a buffer (the sanitizer build checks the latter).
TEST_F(TpgDecoderTest, RefusesFilesThatLieAboutThemselves)
{
  using Mutate = std::function<void(std::vector<uint8_t> &, const tpg_test::Layout &)>;
  using tpg_test::Get32;
  using tpg_test::Put32;
  // The numbers passed to Put32 are header offsets: 8 tile side, 20 and 24 width and height, 28
  // and 32 the grid, 36 the directory, 40 and 44 the shared header's offset and length.
  // TPG_ERR_FORMAT marks a header or entry that contradicts itself, TPG_ERR_READ one that points
  // beyond the file.
  struct Case {
    const char *what;
    Mutate mutate;
    int32_t startCode;
  } cases[] = {
      {"shorter than its header", [](auto &f, auto &) { f.resize(40); }, TPG_ERR_READ},
      {"tile side 0", [](auto &f, auto &) { Put32(f, 8, 0); }, TPG_ERR_FORMAT},
      {"tile side 8192", [](auto &f, auto &) { Put32(f, 8, 8192); }, TPG_ERR_FORMAT},
      {"width 0", [](auto &f, auto &) { Put32(f, 20, 0); }, TPG_ERR_FORMAT},
      {"more columns than the width needs", [](auto &f, auto &) { Put32(f, 28, 5); }, TPG_ERR_FORMAT},
      {"fewer rows than the height needs", [](auto &f, auto &) { Put32(f, 32, 2); }, TPG_ERR_FORMAT},
      {"a huge grid",
       [](auto &f, auto &) {
         // With tiles of side 1 the grid agrees with the image size, and both sides are exactly
         // TPG_MAX_IMAGE_SIDE, so only the directory's size gives the lie away. It would have 2^48
         // entries, a count that becomes 0 if multiplied in 32 bits.
         Put32(f, 20, 1u << 24);
         Put32(f, 24, 1u << 24);
         Put32(f, 8, 1);
         Put32(f, 28, 1u << 24);
         Put32(f, 32, 1u << 24);
       },
       TPG_ERR_READ},
      {"directory past the end", [](auto &f, auto &) { Put32(f, 36, (uint32_t)f.size() - 100); }, TPG_ERR_READ},
      {"default shared header of 5 bytes",
       [](auto &f, auto &) {
         // Offset 0 selects the built-in header, which is 10 bytes long, so a length of 5
         // contradicts it.
         Put32(f, 40, 0);
         Put32(f, 44, 5);
       },
       TPG_ERR_FORMAT},
      {"shared header past the end", [](auto &f, auto &) { Put32(f, 40, (uint32_t)f.size() - 4); }, TPG_ERR_READ},
      {"tile data past the end", [](auto &f, auto &l) { Put32(f, l.EntryOffset(1, 1) + 16, (uint32_t)f.size() - 10); },
       TPG_ERR_READ},
      {"tile data larger than the tile buffer",
       [](auto &f, auto &l) {
         // Places the data right after the header with a size equal to the whole tile buffer,
         // 196,608 bytes, which leaves no room for the shared header in front of it.
         Put32(f, l.EntryOffset(0, 0) + 16, 52);
         Put32(f, l.EntryOffset(0, 0) + 20, 256 * 256 * 3);
       },
       TPG_ERR_READ},
      {"tile wider than the tile side", [](auto &f, auto &l) { Put32(f, l.EntryOffset(0, 0) + 8, 257); },
       TPG_ERR_FORMAT},
      {"tile reaching past the image", [](auto &f, auto &l) { Put32(f, l.EntryOffset(3, 0) + 8, 256); },
       TPG_ERR_FORMAT},
      {"cut in the last tile's data", [](auto &f, auto &l) { f.resize(Get32(f, l.EntryOffset(3, 2) + 16) + 10); },
       TPG_ERR_READ},
  };
  for (const Case &c : cases) {
    tpg_test::Layout layout;
    Recipe recipe;
    recipe.trailingBytes = 256 * 256 * 3;  // room for the oversized tile to lie inside the file
    std::vector<uint8_t> file = tpg_test::Build(recipe, &layout);
    c.mutate(file, layout);
    EXPECT_EQ(StartCode(file), c.startCode) << c.what;
    // Checked after StartCode has also called TpgClose, so it covers the refusal and the close
    // together.
    EXPECT_EQ(gTpgDecomp.directory, nullptr) << c.what;
  }
}

// These files open without complaint, because the directory entries stay inside the grid and the
// file. The lie shows only when the tile is decoded, so the error comes from Tpg_DecodeRegion.
TEST_F(TpgDecoderTest, TileStreamsThatCannotBeDecodedEndTheRegion)
{
  using tpg_test::Put32;
  struct Case {
    const char *what;
    std::function<void(std::vector<uint8_t> &, const tpg_test::Layout &)> mutate;
  } cases[] = {
      // The directory says 200 wide, the stream holds 232 columns.
      {"stream larger than its entry", [](auto &f, auto &l) { Put32(f, l.EntryOffset(3, 0) + 8, 200); }},
      {"markers overwritten",
       [](auto &f, auto &l) {
         // Offset 16 of an entry is its dataOffset, so at is where the JPEG bytes of tile (3, 0)
         // begin.
         uint32_t at = tpg_test::Get32(f, l.EntryOffset(3, 0) + 16);
         // Bytes 0 and 1, where a complete JPEG stream has its start-of-image marker, stay as they
         // were; bytes 2 to 39 become FF 01 pairs.
         for (uint32_t i = 2; i < 40; i++) f[at + i] = (uint8_t)(i % 2 ? 0x01 : 0xFF);
       }},
  };
  for (const Case &c : cases) {
    tpg_test::Layout layout;
    Recipe recipe;
    recipe.shared = Shared::kNone;
    std::vector<uint8_t> file = tpg_test::Build(recipe, &layout);
    c.mutate(file, layout);
    ASSERT_EQ(TpgOpen(Write(file).c_str()), 1) << c.what;
    // Matches the region exactly, so the call gets past the argument checks and reaches the
    // damaged tile.
    Picture picture(232, 256);
    itlRect region = {768, 0, 232, 256};
    int32_t anyData;
    EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &region, &picture.image, 1, &anyData), TPG_ERR_JPEG) << c.what;
    // The other tiles still decode.
    Picture other(256, 256);
    // Decoded in the same open file, right after the failure, to show that a broken tile leaves
    // the decoder usable.
    itlRect first = {0, 0, 256, 256};
    EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &first, &other.image, 1, &anyData), TPG_OK) << c.what;
    TpgClose();
  }
}

}  // namespace
