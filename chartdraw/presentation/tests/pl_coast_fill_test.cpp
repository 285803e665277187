// The land of the default card's coast charts drawn into a chart area
// against a reference even-odd fill of the same decoded rings: every pixel
// whose centre is clearly inside (or clearly outside) the land must be
// land (or sea) in the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "chartdraw/presentation/tests/pl_draw_fixture.h"
#include "chartdraw/presentation/tests/png_writer.h"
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
    const MapHeader h = contenttest::LoadChart(bytes);
    // The whole map read once; the view is put where the longest ring of
    // land has its first point, so that it shows coast.
    MapContext whole;
    const int32_t units = h.width / 16384;
    chartview::SetView(&whole, h, 14, 0, 0, units, units, 5);
    const std::vector<std::vector<Ring>> all = LandRings(whole);
    contenttest::XY at{units / 2, units / 2};
    size_t longest = 0;
    for (const auto &feature : all)
      for (const Ring &r : feature)
        if (r.size() > longest && r[0].x > 256 && r[0].y > 256 && r[0].x < units - 256 && r[0].y < units - 256) {
          longest = r.size();
          at = r[0];
        }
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
    // The origin off the stored grid, as the running plotter's view is.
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
        const bool drawn = ca.At(x, y) == __getbrown();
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
