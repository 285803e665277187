// The port photos of a test card and of the card tool: six views of a
// harbour written under the card's root as the photo companion names them
// (folder "\PHOTOS\GRANDE\", image numbers 1-6): JPEGs of several sizes,
// one kept only as JPEG 2000, one cut short in its header so that it
// cannot be read. The pictures are drawn here (sky, hills, a breakwater
// with its light, the sea), each from its own side and time of day, so
// that a fitted, a one-to-one and a panned view look like photos.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>  // after <cstdio>: it uses FILE and size_t

#include "imaging/tests/jp2_test_files.h"
#include "portguide/guide/tests/krm_guide_card.h"

namespace photocard {

enum class Kind { kJpeg, kJp2, kCutJpeg };

struct Photo {
  int32_t image;  // the file number ("imgfil")
  Kind kind;
  int width, height;
  double orient;      // "ORIENT", degrees
  int32_t dx, dy;     // metres from the port
  const char *names;  // "OBJNAM": up to three names split by ';'
};

inline constexpr const char *kFolder = "\\PHOTOS\\GRANDE\\";  // "flpath"
inline constexpr const char *kCardFolder = "/PHOTOS/GRANDE/";

// The six photos of PORTO GRANDE, all within 4 NM of it.
inline std::vector<Photo> Photos()
{
  return {
      {1, Kind::kJpeg, 1600, 1200, 10.0, -600, -900, "PORTO GRANDE;MOLO NORD"},
      {2, Kind::kJp2, 800, 600, 200.0, 700, 500, "PORTO GRANDE;DIGA FORANEA"},
      {3, Kind::kJpeg, 1000, 600, 95.0, -1500, 300, "PORTO GRANDE"},
      {4, Kind::kJpeg, 320, 160, 135.0, 300, -300, "PORTO GRANDE;FARO;CALATA GADDA"},
      {5, Kind::kCutJpeg, 800, 600, 270.0, 1200, -700, "PORTO GRANDE;ENTRATA"},
      {6, Kind::kJpeg, 2400, 600, 315.0, -200, 1500, "PORTO GRANDE;PANORAMA"},
  };
}

// One pixel of photo `seed`'s scene at (x, y) of a width x height picture.
inline void Scene(int seed, int width, int height, int x, int y, uint8_t rgb[3])
{
  const double u = (x + 0.5) / width, v = (y + 0.5) / height;
  const double horizon = 0.46 + 0.06 * std::sin(seed * 1.7);
  const double dusk = (seed % 3) * 0.25;  // 0 noon, 0.5 evening
  double r, g, b;
  if (v < horizon) {
    const double t = v / horizon;  // 0 at the top
    r = 70 + 120 * t + 120 * dusk * t;
    g = 120 + 90 * t - 30 * dusk;
    b = 200 + 40 * t - 90 * dusk;
    // A cloud band.
    const double cloud = std::exp(-std::pow((v - horizon * 0.35) * 14, 2)) * (0.5 + 0.5 * std::sin(u * 9 + seed));
    r += (245 - r) * cloud * 0.7;
    g += (245 - g) * cloud * 0.7;
    b += (245 - b) * cloud * 0.7;
    // Hills along the horizon.
    const double hill =
        horizon - 0.09 * (0.6 + 0.4 * std::sin(u * 5.0 + seed * 2.3)) * (0.5 + 0.5 * std::sin(u * 2.1 + seed));
    if (v > hill) {
      const double shade = 0.8 + 0.2 * std::sin(u * 40 + v * 20);
      r = (60 + 40 * dusk) * shade;
      g = 100 * shade;
      b = 55 * shade;
      // Houses on the slope.
      const int col = static_cast<int>(u * 60 + seed);
      if (v > hill + 0.015 && (col % 3) == 0 && std::fmod(u * 60, 1.0) < 0.7) {
        r = 225;
        g = 200 - (col % 5) * 18;
        b = 160 - (col % 4) * 25;
      }
    }
  } else {
    const double t = (v - horizon) / (1 - horizon);  // 0 at the horizon
    const double wave = 0.5 + 0.5 * std::sin(u * 120 * (0.3 + t) + v * 300);
    r = 20 + 30 * (1 - t) + 25 * wave * (1 - t) + 60 * dusk * (1 - t);
    g = 70 + 40 * (1 - t) + 20 * wave;
    b = 110 + 50 * (1 - t) + 25 * wave;
    // The breakwater across the picture and its light at the end.
    const double top = horizon + 0.08 + 0.05 * std::sin(seed * 0.9);
    const double end = 0.3 + 0.4 * std::fmod(seed * 0.37, 1.0);
    if (v > top && v < top + 0.035 && u < end) {
      const double blocks = std::fmod(u * 80, 1.0) < 0.9 ? 1.0 : 0.7;
      r = g = b = 170 * blocks;
    }
    if (std::fabs(u - end + 0.01) < 0.012 && v > top - 0.14 && v < top + 0.01) {
      const bool band = static_cast<int>((v - top + 0.14) * 60) % 2 == 0;
      r = band ? 230 : 250;
      g = band ? 40 : 250;
      b = band ? 30 : 250;
    }
  }
  rgb[0] = static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
  rgb[1] = static_cast<uint8_t>(std::clamp(g, 0.0, 255.0));
  rgb[2] = static_cast<uint8_t>(std::clamp(b, 0.0, 255.0));
}

inline bool WriteJpeg(const std::string &path, int seed, int width, int height)
{
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Scene(seed, width, height, x, y, &row[static_cast<size_t>(x) * 3]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}

inline bool WriteJp2(const std::string &path, int seed, int width, int height)
{
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Scene(seed, width, height, x, y, &pixels[(static_cast<size_t>(y) * width + x) * 3]);
  jp2_test::Spec s{width, height, 3, 8, 0, true};
  s.rgb = pixels.data();
  const std::vector<uint8_t> bytes = jp2_test::Encode(s);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Writes the photos under root (the card, "/mnt/CF" of a host tree):
// false when a file cannot be written.
inline bool WritePhotos(const std::string &root)
{
  const std::string dir = root + kCardFolder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const Photo &p : Photos()) {
    const std::string base = dir + std::to_string(p.image);
    bool ok = false;
    if (p.kind == Kind::kJp2) {
      ok = WriteJp2(base + ".jp2", p.image, p.width, p.height);
    } else {
      ok = WriteJpeg(base + ".jpg", p.image, p.width, p.height);
      // Cut inside its tables: the photo's header cannot be read.
      if (ok && p.kind == Kind::kCutJpeg) std::filesystem::resize_file(base + ".jpg", 300, ec);
      ok = ok && !ec;
    }
    if (!ok) return false;
  }
  return true;
}

// The photo objects of the companion for the port: the six photos, the
// first named twice (one row in the index) and a seventh object more
// than 4 NM away (not the port's).
inline std::vector<krmcard::PhotoObject> Objects()
{
  std::vector<krmcard::PhotoObject> objects;
  for (const Photo &p : Photos()) objects.push_back({p.dx, p.dy, kFolder, p.image, p.orient, p.names});
  objects.push_back({-650, -950, kFolder, 1, 10.0, "PORTO GRANDE;MOLO NORD"});
  objects.push_back({14000, 0, kFolder, 7, 45.0, "SECCA LONTANA"});
  return objects;
}

}  // namespace photocard
