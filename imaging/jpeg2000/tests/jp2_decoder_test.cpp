#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "imaging/jpeg2000/jp2_decoder.h"
#include "imaging/tests/jp2_test_files.h"

namespace {

using jp2_test::Spec;

void *Alloc(size_t size, intptr_t) { return std::malloc(size); }
int Release(void *block, intptr_t)
{
  std::free(block);
  return 0;
}

long ReadMem(uint8_t *buffer, unsigned long offset, long length, void *param)
{
  auto *data = static_cast<const std::vector<uint8_t> *>(param);
  if (offset >= data->size()) return 0;
  size_t n = std::min(static_cast<size_t>(length), data->size() - offset);
  std::memcpy(buffer, data->data() + offset, n);
  return static_cast<long>(n);
}

// Where the write callback puts samples: the region's size, each sample
// counted as it arrives.
struct Picture {
  int width = 0, height = 0, components = 0;
  std::vector<uint8_t> samples;
  std::vector<int> arrivals;
  int stopAfter = -1;  // calls before the callback asks to stop; -1 never

  void Size(int w, int h, int c)
  {
    width = w;
    height = h;
    components = c;
    samples.assign(static_cast<size_t>(w * h * c), 0);
    arrivals.assign(samples.size(), 0);
  }
  uint8_t At(int x, int y, int k) const { return samples[static_cast<size_t>((y * width + x) * components + k)]; }
  bool EachArrivedOnce() const
  {
    for (int n : arrivals)
      if (n != 1) return false;
    return true;
  }
};

int Write(const uint8_t *s, int16_t component, unsigned long row, unsigned long column, unsigned long count,
          void *param)
{
  auto *p = static_cast<Picture *>(param);
  if (p->stopAfter == 0) return -1;
  if (p->stopAfter > 0) --p->stopAfter;
  for (unsigned long i = 0; i < count; ++i) {
    unsigned long x = column + i;
    if (component < 0 || component >= p->components || row >= static_cast<unsigned long>(p->height) ||
        x >= static_cast<unsigned long>(p->width)) {
      ADD_FAILURE() << "sample outside the region: component " << component << " row " << row << " column " << x;
      return -1;
    }
    size_t at = (row * static_cast<unsigned long>(p->width) + x) * static_cast<size_t>(p->components) +
                static_cast<size_t>(component);
    p->samples[at] = s[i];
    p->arrivals[at]++;
  }
  return 0;
}

// A decoder started on one encoded image, ended with the test.
class Decoder {
 public:
  explicit Decoder(const std::vector<uint8_t> &data) : data_(data)
  {
    start_ = JP2_Decompress_Start(&h_, Alloc, 0, Release, 0, ReadMem, &data_);
  }
  ~Decoder()
  {
    if (h_ != nullptr) JP2_Decompress_End(h_);
  }
  Decoder(const Decoder &) = delete;
  Decoder &operator=(const Decoder &) = delete;

  int started() const { return start_; }
  JP2_Property_Value Get(int property)
  {
    JP2_Property_Value v = -1;
    EXPECT_EQ(0, JP2_Decompress_GetProp(h_, property, &v, 0, 0)) << "property " << property;
    return v;
  }
  // Decodes the region (x, y, w, h) of the image reduced by factor into p;
  // w = 0 decodes the whole image.
  int Decode(Picture *p, int factor, int x = 0, int y = 0, int w = 0, int h = 0)
  {
    const int fw = static_cast<int>(Get(JP2_PROP_WIDTH)), fh = static_cast<int>(Get(JP2_PROP_HEIGHT));
    const int c = static_cast<int>(Get(JP2_PROP_COMPONENTS));
    if (w == 0)
      p->Size((fw + factor - 1) / factor, (fh + factor - 1) / factor, c);
    else
      p->Size(w, h, c);
    int r = JP2_Decompress_SetProp(h_, JP2_PROP_WRITE_PARAM, reinterpret_cast<JP2_Property_Value>(p));
    if (r == 0) r = JP2_Decompress_SetProp(h_, JP2_PROP_WRITE, reinterpret_cast<JP2_Property_Value>(&Write));
    if (r == 0) r = JP2_Decompress_SetProp(h_, JP2_PROP_REDUCTION, factor);
    if (r != 0) return r;
    return w == 0 ? JP2_Decompress_Image(h_) : JP2_Decompress_Region(h_, x, x + w, y, y + h);
  }
  JP2_Decomp_Handle handle() const { return h_; }

 private:
  std::vector<uint8_t> data_;
  JP2_Decomp_Handle h_ = nullptr;
  int start_ = 0;
};

TEST(Jp2Decoder, Properties)
{
  struct Case {
    const char *what;
    Spec spec;
    int notPlain, tileCount, colour;
  } cases[] = {
      {"tiled colour file", {256, 192, 3, 8, 64, true}, 0, 12, JP2_COLOUR_SRGB},
      {"untiled grey file", {200, 120, 1, 8, 0, true}, 0, 0, JP2_COLOUR_GREY},
      {"tiled 16-bit colour codestream", {96, 64, 3, 16, 32, false}, 0, 6, JP2_COLOUR_SRGB},
      {"untiled grey codestream", {50, 30, 1, 8, 0, false}, 0, 0, JP2_COLOUR_GREY},
      {"signed grey file", {40, 40, 1, 8, 0, true, true}, 1, 0, JP2_COLOUR_GREY},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto data = jp2_test::Encode(c.spec);
    ASSERT_FALSE(data.empty());
    Decoder d(data);
    ASSERT_EQ(0, d.started());
    EXPECT_EQ(c.spec.width, d.Get(JP2_PROP_WIDTH));
    EXPECT_EQ(c.spec.height, d.Get(JP2_PROP_HEIGHT));
    EXPECT_EQ(c.spec.components, d.Get(JP2_PROP_COMPONENTS));
    EXPECT_EQ(c.spec.bits, d.Get(JP2_PROP_BITS));
    EXPECT_EQ(c.notPlain, d.Get(JP2_PROP_NOT_PLAIN));
    EXPECT_EQ(c.tileCount, d.Get(JP2_PROP_TILE_COUNT));
    if (c.spec.tile > 0) {
      EXPECT_EQ(c.spec.tile, d.Get(JP2_PROP_TILE_WIDTH));
      EXPECT_EQ(c.spec.tile, d.Get(JP2_PROP_TILE_HEIGHT));
    }
    EXPECT_EQ(c.colour, d.Get(JP2_PROP_COLOUR_SPACE));
  }
}

// The whole image at full size gives back every sample written (16-bit
// samples as their top 8 bits); regions at each reduction equal the same
// part of the whole image at that reduction, every sample arriving once.
TEST(Jp2Decoder, ImageAndRegions)
{
  struct Case {
    const char *what;
    Spec spec;
  } cases[] = {
      {"tiled colour file", {250, 190, 3, 8, 64, true}},
      {"untiled grey codestream", {151, 99, 1, 8, 0, false}},
      {"tiled 16-bit grey file", {120, 80, 1, 16, 32, true}},
  };
  struct Region {
    int factor, x, y, w, h;
  } regions[] = {
      {1, 0, 0, 1, 1},   {1, 60, 30, 70, 50}, {1, 200, 150, 50, 40},
      {2, 0, 0, 60, 40}, {2, 31, 17, 33, 23}, {4, 5, 3, 25, 17},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Spec &s = c.spec;
    auto data = jp2_test::Encode(s);
    ASSERT_FALSE(data.empty());
    Decoder d(data);
    ASSERT_EQ(0, d.started());

    Picture whole;
    ASSERT_EQ(0, d.Decode(&whole, 1));
    EXPECT_TRUE(whole.EachArrivedOnce());
    const int shift = s.bits > 8 ? s.bits - 8 : 0;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        for (int k = 0; k < s.components; ++k)
          ASSERT_EQ(jp2_test::Sample(s, x, y, k) >> shift, whole.At(x, y, k)) << x << "," << y;

    for (const Region &r : regions) {
      SCOPED_TRACE("factor " + std::to_string(r.factor) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
      Picture reduced, part;
      ASSERT_EQ(0, d.Decode(&reduced, r.factor));
      if (r.x >= reduced.width || r.y >= reduced.height) continue;  // a region of the larger images only
      const int w = std::min(r.w, reduced.width - r.x), h = std::min(r.h, reduced.height - r.y);
      ASSERT_EQ(0, d.Decode(&part, r.factor, r.x, r.y, w, h));
      EXPECT_TRUE(part.EachArrivedOnce());
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          for (int k = 0; k < s.components; ++k)
            ASSERT_EQ(reduced.At(r.x + x, r.y + y, k), part.At(x, y, k)) << x << "," << y;
    }
  }
}

TEST(Jp2Decoder, Refusals)
{
  auto data = jp2_test::Encode({64, 64, 1, 8, 32, false});
  ASSERT_FALSE(data.empty());

  // Data that is no JPEG 2000 leaves a handle to end.
  const std::vector<uint8_t> notJp2 = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1};
  Decoder bad(notJp2);
  EXPECT_EQ(JP2_ERR_FORMAT, bad.started());
  EXPECT_NE(nullptr, bad.handle());

  Decoder d(data);
  ASSERT_EQ(0, d.started());
  JP2_Property_Value v = 0;
  EXPECT_EQ(JP2_ERR_PROPERTY, JP2_Decompress_GetProp(d.handle(), 9, &v, 0, 0));
  EXPECT_EQ(JP2_ERR_PROPERTY, JP2_Decompress_SetProp(d.handle(), 24, 1));
  // Four resolution levels: reductions up to 8.
  for (JP2_Property_Value factor : {0, 3, 6, 16})
    EXPECT_EQ(JP2_ERR_ARGUMENT, JP2_Decompress_SetProp(d.handle(), JP2_PROP_REDUCTION, factor)) << factor;
  Picture p;
  EXPECT_EQ(0, d.Decode(&p, 8));
  EXPECT_EQ(8, p.width);
  EXPECT_EQ(JP2_ERR_ARGUMENT, JP2_Decompress_Region(d.handle(), 0, 9, 0, 8));  // past the edge
  EXPECT_EQ(JP2_ERR_ARGUMENT, JP2_Decompress_Region(d.handle(), 4, 4, 0, 8));  // empty

  p.stopAfter = 3;
  EXPECT_EQ(JP2_ERR_WRITE, d.Decode(&p, 1, 0, 0, 64, 64));
}

// A few header bytes can declare tens of thousands of tiles, which the
// decoder would set up one by one: more than 4,096 tiles (or tiles times
// components beyond 16,384) are refused before it reads them.
TEST(Jp2Decoder, TileCountsBeyondAPhotoAreRefused)
{
  for (bool fileBoxes : {false, true}) {
    auto most = jp2_test::Encode({128, 128, 1, 8, 2, fileBoxes, false, 1});
    ASSERT_FALSE(most.empty());
    Decoder fits(most);
    ASSERT_EQ(0, fits.started()) << fileBoxes;
    EXPECT_EQ(4096, fits.Get(JP2_PROP_TILE_COUNT));
    Picture p;
    ASSERT_EQ(0, fits.Decode(&p, 1, 60, 60, 8, 8));
    EXPECT_EQ(jp2_test::Sample({128, 128, 1, 8, 2, fileBoxes}, 63, 61, 0), p.At(3, 1, 0));

    auto over = jp2_test::Encode({130, 128, 1, 8, 2, fileBoxes, false, 1});
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(JP2_ERR_HEADER, Decoder(over).started()) << fileBoxes;
    auto colours = jp2_test::Encode({128, 128, 5, 8, 2, fileBoxes, false, 1});
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(JP2_ERR_HEADER, Decoder(colours).started()) << fileBoxes;
  }
}

// Tens of thousands of quality layers cost the decoder seconds on a tiny
// picture: more than 1,024 layers, or tiles times layers beyond 65,536, are
// refused at the start (the layer count of the coding-style marker is set by
// hand on an encoded picture).
TEST(Jp2Decoder, LayerCountsBeyondAPhotoAreRefused)
{
  auto withLayers = [](std::vector<uint8_t> data, uint16_t layers) {
    for (size_t i = 0; i + 8 < data.size(); ++i)
      if (data[i] == 0xFF && data[i + 1] == 0x52) {
        data[i + 6] = static_cast<uint8_t>(layers >> 8);
        data[i + 7] = static_cast<uint8_t>(layers);
        break;
      }
    return data;
  };
  for (bool fileBoxes : {false, true}) {
    auto untiled = jp2_test::Encode({64, 64, 1, 8, 0, fileBoxes});
    ASSERT_FALSE(untiled.empty());
    EXPECT_EQ(0, Decoder(withLayers(untiled, 1024)).started()) << fileBoxes;
    EXPECT_EQ(JP2_ERR_HEADER, Decoder(withLayers(untiled, 1025)).started()) << fileBoxes;
    EXPECT_EQ(JP2_ERR_HEADER, Decoder(withLayers(untiled, 48129)).started()) << fileBoxes;
    auto tiled = jp2_test::Encode({64, 64, 1, 8, 8, fileBoxes, false, 1});  // 64 tiles
    ASSERT_FALSE(tiled.empty());
    EXPECT_EQ(0, Decoder(withLayers(tiled, 1024)).started()) << fileBoxes;
    EXPECT_EQ(JP2_ERR_HEADER, Decoder(withLayers(tiled, 1025)).started()) << fileBoxes;
    auto many = jp2_test::Encode({128, 128, 1, 8, 8, fileBoxes, false, 1});  // 256 tiles
    ASSERT_FALSE(many.empty());
    EXPECT_EQ(0, Decoder(withLayers(many, 256)).started()) << fileBoxes;
    EXPECT_EQ(JP2_ERR_HEADER, Decoder(withLayers(many, 257)).started()) << fileBoxes;
  }
}

}  // namespace
