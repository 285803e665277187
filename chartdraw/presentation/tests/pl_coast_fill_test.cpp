// The land of the default card's two closest coast charts drawn into a
// chart area round the simulator's start off Genoa, at each chart's own
// range and with the view's origin off the stored grid as on the running
// plotter, against a reference even-odd fill of the same decoded rings:
// every pixel whose centre is clearly inside (or clearly outside) the land
// is land (or sea) in the picture. The pictures (coast_land_LIG001.png,
// coast_land_LIG002.png) show the stepped shore and the long breakwater
// strip the source gives there.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/startup/tests/test_pictures.h"

namespace {

using Ring = std::vector<contenttest::XY>;

std::vector<uint8_t> ReadCoast(const std::string &name)
{
  std::ifstream in(std::string(PLOTTER_SOURCE_DIR) + "/chart/data/coast/" + name + ".kt2", std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The land features' rings of the map, each feature's rings apart (they
// are filled even-odd within a feature), in view pixels.
std::vector<std::vector<Ring>> LandRings(MapContext map)
{
  std::vector<std::vector<Ring>> out;
  LayerInfo layer;
  FeatureInfo feature{};
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
    if (layer.code != 62) continue;
    while (ch2_GetFeature(&map, &layer, &feature, 0) == QMX_SUCCESS)
      out.push_back(contenttest::Decode(&map, &layer, &feature).parts);
  }
  return out;
}

// Even-odd at (x, y) and the distance to the nearest edge.
void Reference(const std::vector<std::vector<Ring>> &land, double x, double y, bool *inside, double *nearest)
{
  *inside = false;
  *nearest = 1e9;
  for (const auto &feature : land) {
    bool odd = false;
    for (const Ring &r : feature) {
      for (size_t i = 0; i < r.size(); ++i) {
        const contenttest::XY &a = r[i], &b = r[(i + 1) % r.size()];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y)) odd = !odd;
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        *nearest = std::min(*nearest, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
      }
    }
    *inside |= odd;
  }
}

TEST(CoastLand, LandIsFilledAsItsRingsAtTheCloseLevels)
{
  for (const char *name : {"LIG001", "LIG002"}) {
    const std::vector<uint8_t> bytes = ReadCoast(name);
    ASSERT_FALSE(bytes.empty()) << name;
    // The map holding the simulator's start off Genoa well inside it.
    DegrPos d{44.0 + 23.3 / 60.0, 8.0 + 56.0 / 60.0};
    MeterPos start{};
    ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &start));
    MapHeader h{};
    contenttest::XY at{0, 0};
    for (int32_t i = 0; i < 64; ++i) {
      const MapHeader m = contenttest::LoadChart(bytes, i);
      if (m.width <= 0) break;
      const int32_t units = m.width / 16384;
      const double unit = (double(m.x2) - m.x1) / units;
      const int32_t x = int32_t((start.x - m.x1) / unit), y = int32_t((start.y - m.y1) / unit);
      if (x > 300 && y > 300 && x < units - 300 && y < units - 300) {
        h = m;
        at = {x, y};
        break;
      }
    }
    ASSERT_GT(h.width, 0) << name;
    // The whole map read once, its land moved to the view round the start.
    MapContext whole;
    const int32_t units = h.width / 16384;
    chartview::SetView(&whole, h, 14, 0, 0, units, units, 5);
    const std::vector<std::vector<Ring>> all = LandRings(whole);
    const int32_t ox = at.x - 256, oy = at.y - 256;
    std::vector<std::vector<Ring>> land;
    for (const auto &feature : all) {
      std::vector<Ring> moved;
      bool near = false;
      for (const Ring &r : feature) {
        Ring m;
        for (const contenttest::XY &p : r) {
          m.push_back({p.x - ox, p.y - oy});
          near |= m.back().x > -600 && m.back().x < 1100 && m.back().y > -600 && m.back().y < 1100;
        }
        moved.push_back(m);
      }
      if (near) land.push_back(moved);
    }
    MapContext map;
    chartview::SetView(&map, h, 14, ox * 16384 + 6007, oy * 16384 + 9011, 512, 512, 5);
    pltest::ChartArea ca;
    ca.Bind(3);
    plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
    ASSERT_EQ(QMX_SUCCESS, ca.Draw(&map).status) << name;
    int wrong = 0, landSeen = 0, seaSeen = 0;
    for (int32_t y = 1; y < 511; y += 5)
      for (int32_t x = 1; x < 511; x += 5) {
        bool inside = false;
        double nearest = 0;
        Reference(land, x + 0.5, y + 0.5, &inside, &nearest);
        if (nearest < 1.5) continue;
        const bool drawn = ca.At(x, y) == drch_LandColour();
        wrong += drawn != inside;
        (inside ? landSeen : seaSeen) += 1;
      }
    EXPECT_GT(landSeen, 200) << name;
    EXPECT_GT(seaSeen, 200) << name;
    EXPECT_EQ(0, wrong) << name;
    EXPECT_TRUE(pngw::WriteContext(ca.gc, test_PicturePath(std::string("coast_land_") + name + ".png")));
  }
}

}  // namespace
