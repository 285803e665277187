// JPEG streams written with libjpeg's compressor for the tests, and a
// temporary folder to put them in as files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" {
#include <jpeglib.h>
}

namespace jpg_test {

// The colour of a pixel of the test pattern: four quadrants of plain
// colours (grey levels for one component).
inline uint8_t Quadrant(int x, int y, int w, int h, int k, int comps)
{
  static const uint8_t colour[4][3] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210}, {230, 220, 60}};
  static const uint8_t grey[4] = {30, 110, 180, 240};
  int q = (x >= w / 2 ? 1 : 0) + (y >= h / 2 ? 2 : 0);
  return comps == 1 ? grey[q] : colour[q][k];
}

// A baseline stream of w x h pixels with 1 or 3 components of the pattern.
inline std::vector<uint8_t> Encode(int w, int h, int comps)
{
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  FILE *f = tmpfile();
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = comps;
  c.in_color_space = comps == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(w * comps));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < comps; ++k) row[static_cast<size_t>(x * comps + k)] = Quadrant(x, y, w, h, k, comps);
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(static_cast<size_t>(ftell(f)));
  rewind(f);
  size_t got = fread(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  bytes.resize(got);
  return bytes;
}

// The offset of the first marker 0xFF code, or 0 when there is none.
inline size_t FindMarker(const std::vector<uint8_t> &s, uint8_t code)
{
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == 0xFF && s[i + 1] == code) return i;
  return 0;
}

// A folder of its own for one test, removed with its files at the end.
class TempFolder {
 public:
  TempFolder()
  {
    char pattern[] = "/tmp/imaging-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~TempFolder()
  {
    for (const std::string &f : files_) unlink(f.c_str());
    if (!path_.empty()) rmdir(path_.c_str());
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  // Writes bytes into the file name of the folder and returns its path.
  std::string Write(const std::string &name, const std::vector<uint8_t> &bytes)
  {
    std::string p = Path(name);
    FILE *f = fopen(p.c_str(), "wb");
    if (f != nullptr) {
      if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
      fclose(f);
    }
    files_.push_back(p);
    return p;
  }
  std::string Path(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

}  // namespace jpg_test
