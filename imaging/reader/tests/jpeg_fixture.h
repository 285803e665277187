// JPEG files of a known pattern for the image reader's tests, written with
// libjpeg's compressor into a temporary folder that goes with the fixture.
#pragma once

#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class JpegFolder {
 public:
  JpegFolder()
  {
    char pattern[] = "/tmp/plotter-jpeg-XXXXXX";
    const char *dir = mkdtemp(pattern);
    dir_ = dir != nullptr ? dir : "";
  }
  ~JpegFolder()
  {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  JpegFolder(const JpegFolder &) = delete;
  JpegFolder &operator=(const JpegFolder &) = delete;

  // Writes name as a width x height JPEG: colour (3 components) with red
  // growing along x, green along y and blue along both, or grey (1) with
  // the two added; returns its path.
  std::string Write(const std::string &name, int width, int height, int components = 3) const
  {
    const std::string path = dir_ + "/" + name;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return path;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = (JDIMENSION)width;
    c.image_height = (JDIMENSION)height;
    c.input_components = components;
    c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row((size_t)(width * components));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t *p = &row[(size_t)(x * components)];
        if (components == 3) {
          p[0] = (uint8_t)(x * 255 / width);
          p[1] = (uint8_t)(y * 255 / height);
          p[2] = (uint8_t)((x + y) & 0xFF);
        } else {
          p[0] = (uint8_t)((x + 2 * y) & 0xFF);
        }
      }
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return path;
  }

  const std::string &dir() const { return dir_; }

 private:
  std::string dir_;
};
