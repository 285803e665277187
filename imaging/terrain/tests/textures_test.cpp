// Embedded tile textures: which kinds a tile has, decoding against the
// command-line decoders, the composite, refused and damaged images, and the
// pictures of each kind.
#include <dirent.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "imaging/terrain/tests/terrain_encoder.h"
#include "imaging/terrain/tests/terrain_fixture.h"
#include "imaging/terrain/tests/terrain_images.h"
#include "tools/common/tl_png.h"

namespace {

using namespace dam;

// Smooth pictures: colour gradients and rings, a height ramp, a hill shade.
std::vector<uint8_t> Colour(int32_t w)
{
  // The divisor w - 1 makes the last column and row reach exactly 255, so w must be at least 2: at
  // w = 64, x = 63 gives 63 * 255 / 63 = 255.
  std::vector<uint8_t> p(static_cast<size_t>(w * w * 3));
  for (int32_t y = 0; y < w; y++)
    for (int32_t x = 0; x < w; x++) {
      uint8_t *q = &p[static_cast<size_t>(3 * (x + y * w))];
      q[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      q[1] = static_cast<uint8_t>(y * 255 / (w - 1));
      // The sine keeps blue between 28 and 228, so the narrowing cast cannot wrap.
      q[2] = static_cast<uint8_t>(128 + 100 * std::sin(std::hypot(x - w / 2, y - w / 2) / 6.0));
    }
  return p;
}
// A cone, brightest at the centre and falling by 200 over half a side. The corner at (0, 0) has r
// = 1.41, which would give about -28, so the maximum with 0 is needed before the cast to a byte.
std::vector<uint8_t> Heights(int32_t w)
{
  std::vector<uint8_t> p(static_cast<size_t>(w * w));
  for (int32_t y = 0; y < w; y++)
    for (int32_t x = 0; x < w; x++) {
      const double r = std::hypot(x - w / 2, y - w / 2) / (w / 2);
      p[static_cast<size_t>(x + y * w)] = static_cast<uint8_t>(std::max(0.0, 255 - 200 * r));
    }
  return p;
}
// Values stay within 70 to 250. The periods differ in x and y, so a transposed decode would not
// match.
std::vector<uint8_t> Shade(int32_t w)
{
  std::vector<uint8_t> p(static_cast<size_t>(w * w));
  for (int32_t y = 0; y < w; y++)
    for (int32_t x = 0; x < w; x++)
      p[static_cast<size_t>(x + y * w)] = static_cast<uint8_t>(160 + 90 * std::sin(x / 7.0) * std::cos(y / 11.0));
  return p;
}

// A PNM (P5 or P6) file's samples, empty when it cannot be read.
std::vector<uint8_t> ReadPnm(const std::string &path, int32_t *w, int32_t *h)
{
  std::ifstream f(path, std::ios::binary);
  std::string magic;
  int32_t max = 0;
  // Returns false once the stream has failed, so the chain of header fields below stops at the
  // first bad one.
  auto field = [&f](int32_t *v) {  // skipping comment lines
    while (f >> std::ws && f.peek() == '#') f.ignore(1 << 20, '\n');
    return static_cast<bool>(f >> *v);
  };
  // A maximum of 255 means one byte a sample, which the size computed below relies on.
  if (!(f >> magic) || !field(w) || !field(h) || !field(&max) || max != 255) return {};
  // Exactly one whitespace byte ends the header. Skipping whitespace in general would also swallow
  // leading samples that happen to equal 10 or 32.
  f.get();
  const size_t n = static_cast<size_t>(*w) * *h * (magic == "P6" ? 3 : 1);
  std::vector<uint8_t> b(n);
  f.read(reinterpret_cast<char *>(b.data()), static_cast<std::streamsize>(n));
  // A short read sets the stream's fail state, so a truncated file gives an empty vector instead
  // of a partly filled one.
  return f ? b : std::vector<uint8_t>{};
}

// Asks the shell for the tool. The name goes into the command unquoted, so it must be a plain
// word.
bool Have(const char *tool)
{
  const std::string c = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(c.c_str()) == 0;
}

// Counts the directory entries of the process's descriptors. The total includes "." and ".." and
// the descriptor opendir itself holds, so it is only good for comparing two calls; it is 0 when
// the directory cannot be opened.
int32_t OpenFiles()
{
  int32_t n = 0;
  if (DIR *d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) n++;
    closedir(d);
  }
  return n;
}

// Writes a square picture of side w, with a one-byte sample repeated as grey. The writer's
// callback returns 5-6-5 bit colour, so low bits are dropped: (200, 127, 1) becomes 25, 31, 0,
// that is 0xCBE0.
void Picture(const std::string &name, int32_t w, const std::vector<uint8_t> &px, int32_t bpp)
{
  const std::string dir = std::string(PLOTTER_TEST_PICTURES) + "/../imaging";
  std::filesystem::create_directories(dir);
  tl_png_Write((dir + "/" + name).c_str(), w, w, [&](int32_t x, int32_t y) {
    const uint8_t *p = &px[static_cast<size_t>((x + y * w) * bpp)];
    const uint8_t r = p[0], g = bpp == 3 ? p[1] : p[0], b = bpp == 3 ? p[2] : p[0];
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  });
}

class TexturesTest : public TerrainTest {
 protected:
  void SetUp() override
  {
    // The base class must run first, as it creates the host tree and sets PLOTTER_ROOT. Its
    // TearDown later shuts down the library as initialised again here.
    TerrainTest::SetUp();
    ShutDownDamLib();  // a load buffer that holds the larger pictures
    ASSERT_EQ(1, InitDamLib(3 * 1024 * 1024, nullptr, 64, 4096, nullptr));
  }

  // One flat tile carrying the images; loaded.
  void Open(const tw::Image &rgb, const tw::Image &height, const tw::Image &shade)
  {
    tw::DatasetSpec d = tw::GridDataset(1, 1, 800, 9, 0, 0);
    // A grid size of 9 needs 9 * 9 = 81 heights.
    tw::EncodeHeights(&d.tiles[0], std::vector<int32_t>(81, 0));
    d.tiles[0].rgb = rgb;
    d.tiles[0].heightMap = height;
    d.tiles[0].shading = shade;
    // The files always have the same names, area.dds and T0000.dam, so a second Open in a test
    // overwrites the first; such tests call CloseDataset before it. A failed assertion here leaves
    // only this helper, not the calling test.
    ASSERT_NE(0, OpenDataset(Write(d).c_str()));
    ASSERT_EQ(1, LoadTile(0));
  }

  // Requests tile 0 at w x w pixels. The buffer is refilled with a known byte on each call, so
  // that a test can tell whether a refused request wrote to it.
  int32_t Read(int32_t kind, int32_t w, int32_t bpp, std::vector<uint8_t> *out, uint8_t fill = 0xAB)
  {
    out->assign(static_cast<size_t>(w * w * bpp), fill);
    DamTextureRequest r = {0, w, w, out->data(), static_cast<uint8_t>(bpp)};
    return ReadTexture(0, kind, &r);
  }

  // The stored stream of an image, as a file for the decoders.
  std::string Stream(const tw::Image &image, const char *name)
  {
    // The file lies in the fixture's root and goes away with it in TearDown.
    const std::string path = root + "/" + name;
    tw::WriteFile(path, image.stream);
    return path;
  }
};

TEST_F(TexturesTest, KindsATileHas)
{
  // Kinds 0 and 1 get a picture here. Kind 2, the shading, is left empty, which also leaves kind
  // 3, the composite, without one of its two sources.
  Open(tw::JpegImage(Colour(64), 64, 64, 3), tw::J2kImage(Heights(32), 32, 32, 1), {});
  DamTextureInfo info;
  struct Case {
    int32_t kind, result, width, bpp, present;
  } cases[] = {{0, 1, 64, 3, 1}, {1, 1, 32, 1, 1}, {2, 1, 0, 0, 0}, {3, 1, 0, 0, 0}, {4, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}};
  // An absent picture of a known kind still answers 1, with zeros in the fields, whereas the kinds
  // outside 0 to 3 answer 0.
  for (const Case &c : cases) {
    // Nines beforehand prove that the zeros expected for absent kinds were written by the call.
    info = {9, 9, 9, 9};
    EXPECT_EQ(c.result, GetTextureInfo(0, c.kind, &info)) << c.kind;
    if (c.result == 1) {
      EXPECT_EQ(c.width, info.width) << c.kind;
      EXPECT_EQ(c.width, info.height) << c.kind;
      EXPECT_EQ(c.bpp, info.bytesPerPixel) << c.kind;
      EXPECT_EQ(c.present, info.present) << c.kind;
    }
  }
  std::vector<uint8_t> px;
  EXPECT_EQ(0, Read(3, 32, 3, &px));  // no shading: no composite
  EXPECT_EQ(0, Read(0, 64, 1, &px));  // colour asked with 1 byte a pixel
  EXPECT_EQ(0, Read(1, 32, 3, &px));
  EXPECT_EQ(0, Read(2, 32, 1, &px));
  EXPECT_EQ(0, Read(5, 32, 1, &px));
  // With the tile released, both calls refuse even the colour picture that was described above,
  // though the dataset is still open.
  ASSERT_EQ(1, ReleaseTile(0));
  EXPECT_EQ(0, GetTextureInfo(0, 0, &info));
  EXPECT_EQ(0, Read(0, 64, 3, &px));
}

TEST_F(TexturesTest, JpegAgainstDjpeg)
{
  if (!Have("djpeg")) GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) is not installed";
  // The grey stream serves as both height map and shading, so kinds 1 and 2 are compared with the
  // same djpeg output.
  const tw::Image rgb = tw::JpegImage(Colour(256), 256, 256, 3), grey = tw::JpegImage(Heights(256), 256, 256, 1);
  Open(rgb, grey, grey);
  const std::string files[2] = {Stream(rgb, "rgb.jpg"), Stream(grey, "grey.jpg")};
  for (int32_t k : {1, 2, 4, 8})
    for (int32_t kind : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " at 1/" << k);
      const std::string out = root + "/out.pnm";
      // The comparison is byte for byte, so djpeg has to use the same DCT method as the library;
      // another method rounds some samples differently.
      const std::string cmd =
          "djpeg -dct fast -scale 1/" + std::to_string(k) + " -pnm -outfile " + out + " " + files[kind == 0 ? 0 : 1];
      ASSERT_EQ(0, std::system(cmd.c_str()));
      int32_t w = 0, h = 0;
      const std::vector<uint8_t> want = ReadPnm(out, &w, &h);
      ASSERT_EQ(256 / k, w);
      std::vector<uint8_t> got;
      ASSERT_EQ(1, Read(kind, w, kind == 0 ? 3 : 1, &got));
      EXPECT_TRUE(want == got);
    }
}

TEST_F(TexturesTest, Jpeg2000AgainstOpjDecompress)
{
  if (!Have("opj_decompress")) GTEST_SKIP() << "opj_decompress (libopenjp2-tools) is not installed";
  const tw::Image rgb = tw::J2kImage(Colour(512), 512, 512, 3), grey = tw::J2kImage(Shade(512), 512, 512, 1);
  Open(rgb, grey, grey);
  const std::string files[2] = {Stream(rgb, "rgb.j2k"), Stream(grey, "grey.j2k")};
  for (int32_t r : {0, 1, 3})
    for (int32_t kind : {0, 2}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " reduced " << r);
      // opj_decompress chooses its output format from the file extension, so colour needs .ppm and
      // grey .pgm.
      const std::string out = root + (kind == 0 ? "/out.ppm" : "/out.pgm");
      const std::string cmd = "opj_decompress -quiet -r " + std::to_string(r) + " -i " + files[kind == 0 ? 0 : 1] +
                              " -o " + out + " >/dev/null 2>&1";
      ASSERT_EQ(0, std::system(cmd.c_str()));
      int32_t w = 0, h = 0;
      const std::vector<uint8_t> want = ReadPnm(out, &w, &h);
      ASSERT_EQ(512 >> r, w);  // 256 is the reduction factor 2
      std::vector<uint8_t> got;
      ASSERT_EQ(1, Read(kind, w, kind == 0 ? 3 : 1, &got));
      EXPECT_TRUE(want == got);
    }
}

TEST_F(TexturesTest, CompositeOfHeightsAndShading)
{
  // Height index 128 everywhere; shading 255 on the left half, 0 on the
  // right; the shading stored twice as large (read reduced).
  std::vector<uint8_t> h(64 * 64, 128), s(128 * 128);
  for (int32_t y = 0; y < 128; y++)
    for (int32_t x = 0; x < 128; x++) s[static_cast<size_t>(x + 128 * y)] = x < 64 ? 255 : 0;
  Open({}, tw::J2kImage(h, 64, 64, 1), tw::J2kImage(s, 128, 128, 1));
  // 256 colours of three bytes. They are stored from the highest height index down, so index 128
  // uses entry 255 - 128 = 127, the one set to known values below; the filler around it makes a
  // wrong entry show.
  std::vector<uint8_t> map(768);
  for (size_t k = 0; k < 768; k++) map[k] = static_cast<uint8_t>(k * 7 + 3);
  map[3 * 127] = 200, map[3 * 127 + 1] = 127, map[3 * 127 + 2] = 1;
  ASSERT_EQ(1, SetHeightMapBits(map.data()));
  DamTextureInfo info;
  ASSERT_EQ(1, GetTextureInfo(0, 3, &info));
  EXPECT_EQ(64, info.width);
  EXPECT_EQ(3, info.bytesPerPixel);
  std::vector<uint8_t> px;
  ASSERT_EQ(1, Read(3, 64, 3, &px));
  // Full shading leaves the colour unchanged: for 200, (200 * 256) >> 7 = 400, and (400 + 1) >> 1
  // = 200. The halved shading has its edge at x = 32, so these columns are well to the left of it.
  for (int32_t x : {0, 20, 24}) {
    const uint8_t *p = &px[static_cast<size_t>(3 * (x + 64 * 10))];
    EXPECT_EQ(200, p[0]);
    EXPECT_EQ(127, p[1]);
    EXPECT_EQ(1, p[2]);
  }
  for (int32_t x : {40, 50, 63}) {  // clear of the edge, which the reduction smooths
    const uint8_t *p = &px[static_cast<size_t>(3 * (x + 64 * 10))];
    // Shading 0 multiplies by 1, not 0, so 200 gives (1 + 1) >> 1 = 1, while 127 and 1 both give
    // (0 + 1) >> 1 = 0.
    EXPECT_EQ(1, p[0]);  // ((c >> 7) + 1) >> 1
    EXPECT_EQ(0, p[1]);
    EXPECT_EQ(0, p[2]);
  }
  // A load buffer too small for the planes refuses.
  ShutDownDamLib();
  ASSERT_EQ(1, InitDamLib(8192, nullptr, 64, 4096, nullptr));
  // Shutting down does not touch the files, so the dataset written by Open can be opened again by
  // its board path.
  ASSERT_NE(0, OpenDataset(Board("area.dds").c_str()));
  ASSERT_EQ(1, LoadTile(0));
  EXPECT_EQ(0, Read(3, 64, 3, &px));
}

TEST_F(TexturesTest, MismatchedImagesAreRefusedBeforeDecoding)
{
  // Each: the tile's height map (or colour) and the request; the buffer must
  // stay untouched.
  struct Case {
    const char *what;
    tw::Image image;
    // The side asked for decides the scaling cases. 96 to 64 is no halving, 600 halves to 300 and
    // 150 but never 256, 128 would enlarge, and 256 to 16 is a sixteenth, beyond the eighth that
    // the djpeg test reads.
    int32_t kind, side, bpp;
  } cases[] = {
      {"J2K not square", tw::J2kImage(Heights(64), 64, 32, 1), 1, 64, 1},
      {"JPEG not square", tw::JpegImage(Heights(64), 64, 32, 1), 1, 64, 1},
      {"J2K 3 components as a height map", tw::J2kImage(Colour(64), 64, 64, 3), 1, 64, 1},
      {"JPEG 3 components as a height map", tw::JpegImage(Colour(64), 64, 64, 3), 1, 64, 1},
      {"J2K 1 component as colour", tw::J2kImage(Heights(64), 64, 64, 1), 0, 64, 3},
      {"J2K 96 to 64", tw::J2kImage(Heights(96), 96, 96, 1), 1, 64, 1},
      {"J2K 600 to 256", tw::J2kImage(Heights(600), 600, 600, 1), 1, 256, 1},
      {"JPEG 96 to 64", tw::JpegImage(Heights(96), 96, 96, 1), 1, 64, 1},
      {"J2K enlarged", tw::J2kImage(Heights(64), 64, 64, 1), 1, 128, 1},
      {"JPEG 1/16", tw::JpegImage(Heights(256), 256, 256, 1), 1, 16, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Open is about to rewrite the same files, so the dataset of the previous case is closed
    // first.
    CloseDataset();
    if (c.kind == 0)
      Open(c.image, {}, {});
    else
      Open({}, c.image, {});
    std::vector<uint8_t> px;
    EXPECT_EQ(0, Read(c.kind, c.side, c.bpp, &px));
    // A single changed byte would mean that decoding had begun before the refusal.
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint8_t v) { return v == 0xAB; }));
  }
  // The composite's shading must give the height map's side too.
  CloseDataset();
  Open({}, tw::J2kImage(Heights(64), 64, 64, 1), tw::J2kImage(Shade(96), 96, 96, 1));
  std::vector<uint8_t> px;
  EXPECT_EQ(0, Read(3, 64, 3, &px));
}

TEST_F(TexturesTest, DamagedImagesGiveNothingAndCloseTheFile)
{
  tw::Image jpeg = tw::JpegImage(Colour(64), 64, 64, 3), j2k = tw::J2kImage(Heights(64), 64, 64, 1);
  tw::Image shade = tw::J2kImage(Shade(64), 64, 64, 1);
  // Taken before a dataset is open, yet compared below with one open and its tile loaded, so
  // neither of those may hold a descriptor either.
  const int32_t files = OpenFiles();
  // Streams cut after their headers and overwritten in the middle.
  for (int32_t damage = 0; damage < 3; damage++) {
    SCOPED_TRACE(damage);
    tw::Image a = jpeg, b = j2k;
    if (damage == 0) {
      a.stream.resize(a.stream.size() / 2);
      b.stream.resize(b.stream.size() / 2);
    } else if (damage == 1) {
      // The first 200 bytes of the JPEG and the first 100 of the codestream are kept, so the
      // damage starts after the beginning of each stream.
      std::fill(a.stream.begin() + 200, a.stream.end(), 0xFF);
      std::fill(b.stream.begin() + 100, b.stream.end(), 0x5A);
    } else {
      // The streams stay intact here; only the recorded format is neither 1 (JPEG 2000) nor 2
      // (JPEG).
      a.format = 7;
      b.format = 3;
    }
    CloseDataset();
    Open(a, b, shade);
    std::vector<uint8_t> px;
    Read(0, 64, 3, &px);  // may decode what is left of the JPEG; must not crash
    Read(1, 64, 1, &px);
    Read(3, 64, 3, &px);
    // Only the unknown formats have a fixed result. The composite fails with them because its
    // height map is refused, although its shading is good.
    if (damage == 2) {
      EXPECT_EQ(0, Read(0, 64, 3, &px));
      EXPECT_EQ(0, Read(1, 64, 1, &px));
      EXPECT_EQ(0, Read(3, 64, 3, &px));
    }
    EXPECT_EQ(files, OpenFiles());
  }
  // An image beyond the file's end, and a tile file gone.
  CloseDataset();
  tw::DatasetSpec d = tw::GridDataset(1, 1, 800, 9, 0, 0);
  tw::EncodeHeights(&d.tiles[0], std::vector<int32_t>(81, 0));
  d.tiles[0].heightMap = j2k;
  std::vector<uint8_t> tile = tw::BuildTile(d.tiles[0]);
  // Offset 156 follows from BuildTile's field order: 148 bytes up to the end of the colour image's
  // fields, then 8 for the validity map's position and size. The new position equals the file's
  // length, so there is not one byte to read.
  tw::PutU32(tile, 156, static_cast<uint32_t>(tile.size()));  // the height map's position
  // This writes the undamaged tile as well, so the patched bytes must be written after it.
  Write(d);
  WriteBytes(Board("T0000.dam"), tile);
  ASSERT_NE(0, OpenDataset(Board("area.dds").c_str()));
  ASSERT_EQ(1, LoadTile(0));
  std::vector<uint8_t> px;
  EXPECT_EQ(0, Read(1, 64, 1, &px));
  std::remove(Host(Board("T0000.dam")).c_str());
  EXPECT_EQ(0, Read(1, 64, 1, &px));
  EXPECT_EQ(files, OpenFiles());
}

TEST_F(TexturesTest, Pictures)
{
  const int32_t w = 256;
  Open(tw::JpegImage(Colour(w), w, w, 3), tw::J2kImage(Heights(w), w, w, 1), tw::JpegImage(Shade(w), w, w, 1));
  // A colour map from stops: deep blue to light blue under water, green,
  // brown and white above.
  const float heights[] = {-100, -10, 0, 30, 70, 100};
  // Six stops of three bytes, one for each height; the count passed to SetHeightMap is 5, the
  // number of intervals between them.
  const uint8_t colours[] = {0, 0, 120, 90, 160, 230, 40, 140, 40, 150, 110, 50, 250, 250, 250, 255, 255, 255};
  ASSERT_EQ(1, SetHeightMap(5, heights, colours));
  // Column i shows map entry 255 - i, which undoes the map's descending order and puts the lowest
  // heights on the left.
  std::vector<uint8_t> strip(static_cast<size_t>(256 * 16 * 3));
  for (int32_t y = 0; y < 16; y++)
    for (int32_t i = 0; i < 256; i++)
      std::memcpy(&strip[static_cast<size_t>(3 * (i + 256 * y))], gHeightColorMap + 3 * (255 - i), 3);
  const std::string dir = std::string(PLOTTER_TEST_PICTURES) + "/../imaging";
  std::filesystem::create_directories(dir);
  tl_png_Write((dir + "/heightmap-ramp.png").c_str(), 256, 16,
               [&](int32_t x, int32_t y) {
                 const uint8_t *p = &strip[static_cast<size_t>(3 * (x + 256 * y))];
                 return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
               },
               2);
  std::vector<uint8_t> px;
  ASSERT_EQ(1, Read(0, w, 3, &px));
  Picture("texture-rgb.png", w, px, 3);
  std::vector<uint8_t> hm, sh;
  ASSERT_EQ(1, Read(1, w, 1, &hm));
  Picture("texture-height.png", w, hm, 1);
  ASSERT_EQ(1, Read(2, w, 1, &sh));
  Picture("texture-shade.png", w, sh, 1);
  // The check below recomputes this from the two decoded planes, so JPEG loss in the shading does
  // not matter. The shift by 7, the added 1 and the last shift round to nearest: colour 127 with
  // shading 127 gives 127, then 128 >> 1 = 64.
  ASSERT_EQ(1, Read(3, w, 3, &px));
  Picture("texture-composite.png", w, px, 3);
  // Every composite pixel: the map's colour for the height, times (s + 1) / 256.
  for (size_t i = 0; i < hm.size(); i++)
    for (size_t k = 0; k < 3; k++)
      ASSERT_EQ((((gHeightColorMap[3 * (255 - hm[i]) + k] * (sh[i] + 1)) >> 7) + 1) >> 1, px[3 * i + k]) << i;
}

}  // namespace
