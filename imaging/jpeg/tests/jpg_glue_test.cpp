/*
 * Encodes small JPEG streams holding a pattern of four quadrants, decodes them through the file,
 * memory, terrain and tile routines, and checks the result code, the pixels and the state left
 * behind. Desc prepares a descriptor over an output buffer filled with a known byte; ExpectPattern
 * then checks a decode that succeeded, and AllUntouched one that was refused. File routines share
 * gJpgFileStream, so tests check that it is null again after a call, whether that call succeeded
 * or failed. The last test captures stderr and counts the lines logged for damaged streams.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "imaging/jpeg/jpg_glue.h"
#include "imaging/toolkit/iit_libwarn.h"
#include "imaging/tests/jpg_test_streams.h"

namespace {

using jpg_test::Encode;
using jpg_test::FindMarker;
using jpg_test::Quadrant;

constexpr uint8_t kUntouched = 0xA5;

// Points the descriptor straight into the stream and *out, so both must outlive it and neither may
// be resized before the decode. The buffer gets 16 bytes more than outputSize admits: a refused
// decode that wrote just past the stated capacity would still land in memory the test owns, where
// AllUntouched sees it.
JpegImageDesc Desc(const std::vector<uint8_t> &stream, int w, int h, int comps, std::vector<uint8_t> *out, size_t size)
{
  out->assign(size + 16, kUntouched);
  JpegImageDesc d{};
  d.width = w;
  d.height = h;
  d.components = comps;
  d.data = stream.data();
  d.dataLength = static_cast<uint32_t>(stream.size());
  d.output = out->data();
  d.outputSize = static_cast<uint32_t>(size);
  return d;
}

// The decoded pattern is within JPEG's loss of the colours written, away
// from the quadrant edges.
void ExpectPattern(const std::vector<uint8_t> &out, int w, int h, int comps)
{
  // Bit 0 of q picks the right half and bit 1 the lower half, and the sample is the quadrant's
  // centre, the point farthest from its edges. For 64 x 48, q = 3 reads pixel (48, 36).
  for (int q = 0; q < 4; ++q) {
    int x = (q & 1) ? 3 * w / 4 : w / 4, y = (q & 2) ? 3 * h / 4 : h / 4;
    for (int k = 0; k < comps; ++k) {
      int got = out[static_cast<size_t>((y * w + x) * comps + k)];
      // The expected colour is computed for the output's own w and h, so a scaled decode is
      // compared with the same pattern at the smaller size. The tolerance is 8 levels either way.
      EXPECT_NEAR(got, Quadrant(x, y, w, h, k, comps), 8) << "quadrant " << q << " component " << k;
    }
  }
}

// Scans the whole buffer, including the 16 bytes beyond the stated output size.
bool AllUntouched(const std::vector<uint8_t> &out)
{
  for (uint8_t b : out)
    if (b != kUntouched) return false;
  return true;
}

TEST(JpegGlue, FullSizeDecodeNeedsTheExactDescriptorAndRoom)
{
  jpg_test::TempFolder dir;
  const int w = 64, h = 48;
  auto colour = Encode(w, h, 3);
  auto grey = Encode(w, h, 1);
  std::string colourPath = dir.Write("colour.jpg", colour);
  std::string greyPath = dir.Write("grey.jpg", grey);
  const size_t exact = w * h * 3;

  // A refusal should have one cause. The wrong-width case therefore gets twice the room, since 65
  // x 48 x 3 is 9,360 bytes and the exact size of 9,216 would already be too small. One row less
  // needs less room, so the exact size serves the wrong-height case.
  struct Case {
    const char *what;
    bool useGrey;
    int w, h, comps;
    size_t size;
    int result;
  } cases[] = {
      {"exact output size", false, w, h, 3, exact, 1},   {"one byte short", false, w, h, 3, exact - 1, 0},
      {"wrong width", false, w + 1, h, 3, exact * 2, 0}, {"wrong height", false, w, h - 1, 3, exact, 0},
      {"colour read as grey", false, w, h, 1, exact, 0}, {"grey read as colour", true, w, h, 3, exact, 0},
      {"grey read as grey", true, w, h, 1, w * h, 1},
  };
  using Decoder = std::function<int(const std::string &, JpegImageDesc *)>;
  // These four routines use the same exact check at 1/1, so one table of cases holds for them all.
  // The path matters to the file routine alone; the others read d->data.
  const std::pair<const char *, Decoder> decoders[] = {
      {"file", [](const std::string &p, JpegImageDesc *d) { return JpegFileDecompress(p.c_str(), d); }},
      {"memory", [](const std::string &, JpegImageDesc *d) { return JpegMemDecompress(d); }},
      {"memory 1/1", [](const std::string &, JpegImageDesc *d) { return JpegMemDecompressScale(d, 1, 1); }},
      {"tile", [](const std::string &, JpegImageDesc *d) { return TJpegDecompress(d); }},
  };
  for (const auto &[name, decode] : decoders) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      std::vector<uint8_t> out;
      JpegImageDesc d = Desc(c.useGrey ? grey : colour, c.w, c.h, c.comps, &out, c.size);
      // Stops the test on a wrong result, because the check that follows is chosen by the expected
      // result and would judge the wrong kind of buffer.
      ASSERT_EQ(c.result, decode(c.useGrey ? greyPath : colourPath, &d));
      if (c.result == 1)
        ExpectPattern(out, w, h, c.comps);
      else
        EXPECT_TRUE(AllUntouched(out)) << "a refused decode writes nothing";
      EXPECT_EQ(nullptr, gJpgFileStream);
    }
  }
}

// The scale each routine picks, seen from the output it needs: the scaled
// image fits in exactly its size and not in one byte less.
TEST(JpegGlue, ScaleChoice)
{
  jpg_test::TempFolder dir;
  const int W = 1024, H = 32, S = 64;
  auto wide = Encode(W, H, 3);
  auto square = Encode(S, S, 3);
  std::string widePath = dir.Write("wide.jpg", wide);

  enum Routine { FILE_SCALE, MEM_SCALE, TILE_SCALE, TERRAIN };
  struct Case {
    Routine routine;
    int num, den;  // for the terrain routine: the wanted side over the stream's
    // The expected divisor of both sides. 300/1024 is about 0.29, above 1/4, so 1/2 is the
    // smallest scale not below it; 129/1024 just exceeds 1/8 and gives 1/4, while 128/1024 is
    // exactly 1/8. 2048/1024 stays at 1, as nothing is enlarged.
    int reduction;
  } cases[] = {
      {FILE_SCALE, 128, 1024, 8},  {FILE_SCALE, 300, 1024, 2},  {FILE_SCALE, 256, 1024, 4}, {FILE_SCALE, 129, 1024, 4},
      {FILE_SCALE, 1024, 1024, 1}, {FILE_SCALE, 2048, 1024, 1}, {MEM_SCALE, 1, 2, 2},       {MEM_SCALE, 3, 4, 1},
      {TILE_SCALE, 1, 1, 1},       {TILE_SCALE, 1, 2, 2},       {TILE_SCALE, 1, 4, 4},      {TILE_SCALE, 1, 8, 8},
      {TERRAIN, S, S, 1},          {TERRAIN, S / 2, S, 2},      {TERRAIN, S / 8, S, 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("routine " + std::to_string(c.routine) + " " + std::to_string(c.num) + "/" + std::to_string(c.den));
    const bool isSquare = c.routine == TERRAIN || c.routine == TILE_SCALE;
    const int sw = isSquare ? S : W, sh = isSquare ? S : H;
    // Rounds up, as the decoder's output size does. 300/1024 on the wide picture gives 512 x 16,
    // so need is 24,576 bytes.
    const int ow = (sw + c.reduction - 1) / c.reduction, oh = (sh + c.reduction - 1) / c.reduction;
    const size_t need = static_cast<size_t>(ow * oh * 3);
    // The memory and tile routines want room for the stream at full size
    // before they scale: there the scaled layout shows in the pattern only.
    const size_t full = static_cast<size_t>(sw * sh * 3);
    const bool fullRoom = c.routine == MEM_SCALE || c.routine == TILE_SCALE;
    // Where the scaled size is what counts, the second room is one byte short and must be refused.
    // That pair pins the scale: a larger picture would fail the first room, a smaller one would
    // pass the second.
    const std::vector<size_t> rooms = fullRoom ? std::vector<size_t>{full} : std::vector<size_t>{need, need - 1};
    for (size_t size : rooms) {
      std::vector<uint8_t> out;
      JpegImageDesc d = Desc(isSquare ? square : wide, sw, sh, 3, &out, size);
      int result = 0;
      switch (c.routine) {
      case FILE_SCALE: result = JpegFileDecompressScale(widePath.c_str(), &d, c.num, c.den); break;
      case MEM_SCALE: result = JpegMemDecompressScale(&d, c.num, c.den); break;
      case TILE_SCALE: result = TJpegDecompressScale(&d, c.num, c.den); break;
      case TERRAIN:
        // The terrain routine takes no fraction: desc's width over the stream's is the request,
        // and desc's sides also set the room it demands. A side of 8 from the 64-pixel stream asks
        // for 1/8 and 8 x 8 x 3 = 192 bytes.
        d.width = d.height = c.num;
        result = JpegDecompress(&d);
        break;
      }
      const int expected = size >= need ? 1 : 0;
      EXPECT_EQ(expected, result) << "output size " << size;
      if (expected == 1 && result == 1) ExpectPattern(out, ow, oh, 3);
    }
  }
}

TEST(JpegGlue, StreamCutInTheEntropyDataStillDecodes)
{
  const int w = 64, h = 64;
  auto stream = Encode(w, h, 3);
  // Cutting halfway between the scan header and the end keeps the tables and the frame header
  // whole, so what is lost is picture data, which libjpeg reports as a warning and not as an
  // error.
  size_t sos = FindMarker(stream, 0xDA);
  ASSERT_GT(sos, 0u);
  stream.resize(sos + (stream.size() - sos) / 2);
  std::vector<uint8_t> out;
  JpegImageDesc d = Desc(stream, w, h, 3, &out, w * h * 3);
  ASSERT_EQ(1, JpegMemDecompress(&d));
  // The top rows come before the cut.
  EXPECT_NEAR(out[((h / 8) * w + w / 4) * 3], Quadrant(w / 4, h / 8, w, h, 0, 3), 8);
}

TEST(JpegGlue, InfoRoutines)
{
  jpg_test::TempFolder dir;
  // Three different values, so a routine that swapped width, height or components would show.
  auto stream = Encode(40, 24, 1);
  std::string path = dir.Write("info.jpg", stream);

  JpegImageDesc d{};
  EXPECT_EQ(0, JpegGetFileInfo(dir.Path("missing.jpg").c_str(), &d));
  EXPECT_EQ(0, d.width);
  EXPECT_EQ(nullptr, gJpgFileStream);

  using Info = std::function<int(JpegImageDesc *)>;
  const std::pair<const char *, Info> routines[] = {
      {"file", [&](JpegImageDesc *x) { return JpegGetFileInfo(path.c_str(), x); }},
      {"memory", JpegMemGetInfo},
      {"terrain", JpegGetInfo},
      {"tile", TJpegGetInfo},
  };
  for (const auto &[name, info] : routines) {
    SCOPED_TRACE(name);
    JpegImageDesc got{};
    got.data = stream.data();
    got.dataLength = static_cast<uint32_t>(stream.size());
    ASSERT_EQ(1, info(&got));
    EXPECT_EQ(40, got.width);
    EXPECT_EQ(24, got.height);
    EXPECT_EQ(1, got.components);
  }
  EXPECT_EQ(nullptr, gJpgFileStream);
  // With no file open, closing is a harmless call that returns 0.
  EXPECT_EQ(0, CloseJPGFile());
}

// A stream libjpeg cannot decode fails its own call: the process goes on,
// the file is closed and the next stream decodes.
TEST(JpegGlue, CorruptStreamFailsTheCallOnly)
{
  jpg_test::TempFolder dir;
  const int w = 32, h = 32;
  const auto good = Encode(w, h, 3);

  auto badHuffman = good;  // table counts summing past 256 codes
  size_t dht = FindMarker(badHuffman, 0xC4);
  ASSERT_GT(dht, 0u);
  // The marker takes two bytes, the length two and the table's class and number one, so the 16
  // counts of codes per length start at offset 5. At 255 each they sum to 4,080.
  for (size_t i = dht + 5; i < dht + 21; ++i) badHuffman[i] = 0xFF;
  auto badFrame = good;  // a frame kind the library cannot decode
  size_t sof = FindMarker(badFrame, 0xC0);
  ASSERT_GT(sof, 0u);
  // Offset 1 is the marker's second byte: baseline SOF0 becomes SOF3, the lossless frame, while
  // the rest of the stream stays as encoded.
  badFrame[sof + 1] = 0xC3;
  const std::vector<uint8_t> notJpeg = {'P', 'N', 'G', 0, 1, 2, 3, 4};
  const std::vector<uint8_t> empty;

  const std::pair<const char *, const std::vector<uint8_t> *> streams[] = {
      {"bad Huffman table", &badHuffman},
      {"unsupported frame", &badFrame},
      {"not a JPEG", &notJpeg},
      {"empty", &empty},
  };
  for (const auto &[what, stream] : streams) {
    SCOPED_TRACE(what);
    std::string path = dir.Write("bad.jpg", *stream);
    std::vector<uint8_t> out;
    JpegImageDesc d = Desc(*stream, w, h, 3, &out, w * h * 3);
    EXPECT_EQ(0, JpegFileDecompress(path.c_str(), &d));
    EXPECT_EQ(nullptr, gJpgFileStream);
    EXPECT_EQ(0, JpegFileDecompressScale(path.c_str(), &d, 1, 2));
    EXPECT_EQ(0, JpegGetFileInfo(path.c_str(), &d));
    EXPECT_EQ(nullptr, gJpgFileStream);
    if (stream->empty()) continue;  // a memory stream of no bytes is no stream
    EXPECT_EQ(0, JpegMemDecompress(&d));
    EXPECT_EQ(0, JpegMemDecompressScale(&d, 1, 2));
    EXPECT_EQ(0, JpegMemGetInfo(&d));
    EXPECT_EQ(0, JpegDecompress(&d));
    EXPECT_EQ(0, TJpegDecompressScale(&d, 1, 1));
    EXPECT_EQ(0, TJpegGetInfo(&d));
  }

  std::vector<uint8_t> out;
  // Decodes in the same process after all the failures, which shows that none of them left state
  // that spoils a later call.
  JpegImageDesc d = Desc(good, w, h, 3, &out, w * h * 3);
  EXPECT_EQ(1, JpegMemDecompress(&d));
  ExpectPattern(out, w, h, 3);
}

// libjpeg's messages of a damaged stream go to the log, one line for each
// file however often it is decoded: a damaged texture is decoded again
// each time it comes back into view. A stream in memory is told under the
// file named for the thread.
TEST(JpegGlue, LibraryMessagesAreLoggedOncePerFile)
{
  jpg_test::TempFolder dir;
  const int w = 32, h = 32;
  const auto good = Encode(w, h, 3);
  const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  const std::string first = dir.Write("cut1.jpg", cut), second = dir.Write("cut2.jpg", cut);
  // Logging once depends on remembering what was already told, so that memory is cleared before
  // the lines are counted; messages from earlier tests must not count.
  iit_ForgetLibraryWarnings();
  testing::internal::CaptureStderr();
  // Six decodes of two files should give two lines. The return value is ignored here because the
  // messages alone are under test.
  for (int pass = 0; pass < 3; ++pass)
    for (const std::string &path : {first, second}) {
      std::vector<uint8_t> out;
      JpegImageDesc d = Desc(cut, w, h, 3, &out, w * h * 3);
      JpegFileDecompress(path.c_str(), &d);
    }
  const std::vector<uint8_t> badHuffman = [&] {
    auto b = good;
    const size_t dht = FindMarker(b, 0xC4);
    for (size_t i = dht + 5; i < dht + 21 && i < b.size(); ++i) b[i] = 0xFF;
    return b;
  }();
  // A memory stream has no path, so this name stands in the log line for both decodes below, which
  // should share one line.
  iit_SetWarnSource("/mnt/CF/3D/T0001.dam");
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint8_t> out;
    JpegImageDesc d = Desc(badHuffman, w, h, 3, &out, w * h * 3);
    EXPECT_EQ(0, JpegMemDecompress(&d));
  }
  // Clears the name so that later decodes on this thread are not logged under it.
  iit_SetWarnSource(nullptr);
  const std::string log = testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(log.substr(at, end - at));
  // Two files and one named memory source make three lines, in the order of their first decode.
  // The assert also guards the indexing below.
  ASSERT_EQ(3u, lines.size()) << log;
  // A find result of 0 means the line starts with this prefix; the wording of libjpeg's message
  // after it is left open.
  EXPECT_EQ(0u, lines[0].find("plotter: jpeg: " + first + ": ")) << lines[0];
  EXPECT_EQ(0u, lines[1].find("plotter: jpeg: " + second + ": ")) << lines[1];
  EXPECT_EQ(0u, lines[2].find("plotter: jpeg: /mnt/CF/3D/T0001.dam: ")) << lines[2];
}

}  // namespace
