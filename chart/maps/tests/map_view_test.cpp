// Views of a MapContext on written multi-map charts: the view around a
// centre, range and grid step, the fit loop of the view choice, the
// automatic zoom, the screen amplifier and the map outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"
#include "chart/slots/ctk2r_view.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer_maps.h"

using chartwriter::ChartSpec;
using chartwriter::MapGrid;
using chartwriter::MapOverDegrees;
using chartwriter::Metres;

namespace {

MapDirectory gDir;

void Load(const std::vector<chartwriter::MapSpec> &maps)
{
  ChartSpec spec;
  spec.maps = maps;
  LoadAsBaseMap(chartwriter::BuildChart(spec));
  ch2_ClearMapDirectory(&gDir);
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(0, &gDir, &count), QMX_SUCCESS);
  ASSERT_EQ(count, static_cast<int32_t>(maps.size()));
}

PixelPos ViewPixel(const MapContext &m, const MeterPos &p)
{
  PixelPos a, r;
  ch2_MeterToPixel(&m, &p, &a);
  ch2_RelativePixels(&m, &a, &r);
  return r;
}

bool InView(const MapContext &m, const MeterPos &p)
{
  PixelPos a;
  int32_t inside = 0;
  ch2_MeterToPixel(&m, &p, &a);
  ch2_IsPointInsideView(&m, &a, 0, &inside);
  return inside == 1;
}

}  // namespace

TEST(MapView, RangeSnapsAndGridSteps)
{
  MapContext m;
  ctk2r_InitMapContext(&m, 480, 234);
  double shown = -1;
  EXPECT_EQ(ctk2r_GetViewRange(&m, &shown), CH2_ERR_NO_MAP);
  m.header.chart = 0;
  for (auto [range, expected] :
       {std::pair{0.53, 0.5}, std::pair{0.09, 1.0 / 16}, std::pair{0.7, 1.0}, std::pair{2.4, 2.0}, std::pair{2.5, 3.0},
        std::pair{0.03, 1.0 / 32}, std::pair{0.2, 0.25}, std::pair{1.05, 1.0},
        // Between two steps under half a mile (a map of 1 m units at
        // 44 N shows 0.396 NM at shift 16): the nearer step, never 0.
        std::pair{0.396, 0.5}, std::pair{0.33, 0.25}, std::pair{0.01, 1.0 / 32}}) {
    m.range = range;
    ASSERT_EQ(ctk2r_GetViewRange(&m, &shown), QMX_SUCCESS);
    EXPECT_EQ(shown, expected) << range;
  }
  for (auto [range, step] : {std::pair{1000.0, 120.0}, std::pair{0.1, 0.1}, std::pair{200000.0, 2400.0},
                             std::pair{0.0, 0.1}, std::pair{1.0, 0.5}, std::pair{3.0, 1.0}}) {
    EXPECT_EQ(ch2_RoundGridStep(range), static_cast<float>(step)) << range;
  }
}

TEST(MapView, ViewAroundACentre)
{
  Load({MapOverDegrees(43, 5, 44, 6, 16)});
  MapContext m;
  ctk2r_InitMapContext(&m, 480, 234);
  ch2_SetMapHeader(&m, &gDir.map[0]);
  const MapHeader &h = m.header;

  // At the coarsest zoom shift the whole map is shown from its corner.
  ASSERT_EQ(ch2_CalcMapZoom(&m, 16, 480, 234), QMX_SUCCESS);
  int32_t centred = -1;
  PixelPos middle = {h.width / 2, h.height / 2};
  EXPECT_EQ(ch2_CalcMapView(&m, &middle, 0, &centred), QMX_SUCCESS);
  EXPECT_EQ(centred, 0);
  EXPECT_EQ(m.originX, 0);
  EXPECT_EQ(m.originY, 0);

  ASSERT_EQ(ch2_CalcMapZoom(&m, 10, 480, 234), QMX_SUCCESS);
  EXPECT_EQ(ch2_CalcMapView(&m, &middle, 10, &centred), QMX_SUCCESS);
  EXPECT_EQ(centred, 1);
  EXPECT_EQ(m.originX, middle.x - 480 * 1024 / 2);
  EXPECT_EQ(m.windowWest, m.originX + 10 * 1024);
  EXPECT_EQ(m.windowNorth, m.originY + 234 * 1024 - 10 * 1024);
  EXPECT_EQ(m.centreX, middle.x);
  EXPECT_EQ(m.range, static_cast<float>(h.lengthAtZero / CH2_RANGE_FACTOR * 1024));
  EXPECT_EQ(m.gridStep, ch2_RoundGridStep(m.range));
  EXPECT_NEAR(m.gridLatitude, 43.5 * 60, m.gridStep);
  EXPECT_LE(m.gridLatitude, 43.5 * 60 + 1e-3);
  EXPECT_GT(m.distanceCorrection, 0.7);
  EXPECT_NEAR(m.metresWest, h.x1 + m.windowWest * m.metresPerPixelX, 1.0);

  PixelPos corner = {10, 10};  // near the south-west corner: the view stays on the map
  EXPECT_EQ(ch2_CalcMapView(&m, &corner, 0, &centred), QMX_SUCCESS);
  EXPECT_EQ(centred, 0);
  EXPECT_EQ(m.originX, 0);
  PixelPos east = {h.width + 1, 10};
  EXPECT_EQ(ch2_CalcMapView(&m, &east, 0, &centred), CH2_CENTRE_OUTSIDE);
  EXPECT_EQ(m.originX, h.width - m.viewWidth);

  ch2_CalcChartView(&m);
  EXPECT_EQ(m.storedShift, -4);
  EXPECT_EQ(m.storedOriginX, m.originX >> 14);
  EXPECT_EQ(m.storedWidth, m.viewWidth >> 14);
  EXPECT_EQ(m.chartZoomLevel, static_cast<int32_t>(std::floor(std::log2(m.range) + 0.5)) + 3);

  // The view size in screen pixels never passes the screen, nor the map.
  int32_t w, hh;
  ctk2r_GetViewSize(&m, &w, &hh);
  EXPECT_EQ(w, 480);
  EXPECT_EQ(hh, 234);
  ch2_CalcMapZoom(&m, 16, 480, 234);
  ctk2r_GetViewSize(&m, &w, &hh);
  EXPECT_EQ(w, h.width >> 16);  // a degree of longitude at 43 N: under 480 pixels
  EXPECT_LT(w, 480);
  EXPECT_EQ(hh, 234);
}

TEST(MapView, ChooseViewFitsPositionsAcrossMaps)
{
  // A coarse map over the region and two detailed maps inside it.
  Load({MapOverDegrees(42, 4, 46, 8, 20), MapOverDegrees(43, 5, 43.5, 5.5, 18), MapOverDegrees(44, 6, 44.5, 6.5, 18)});
  MapContext m;
  ctk2r_InitMapContext(&m, 480, 234);
  int32_t centred = -1;

  // One point in a detailed map at a range it shows exactly.
  MeterPos p = Metres(43.25, 5.25);
  double range = static_cast<float>(gDir.map[1].lengthAtZero / CH2_RANGE_FACTOR) * 16384;
  ASSERT_EQ(ctk2r_ChooseView(&m, &gDir, &p, 1, range, 2, 0, &centred), QMX_SUCCESS);
  EXPECT_EQ(m.header.index, 1);
  EXPECT_EQ(m.zoomShift, 14);
  EXPECT_EQ(m.range, range);
  EXPECT_EQ(centred, 1);
  EXPECT_TRUE(InView(m, p));
  EXPECT_EQ(m.viewWidth, 480 << 14);
  EXPECT_EQ(m.storedShift, 0);
  PixelPos r = ViewPixel(m, p);
  EXPECT_NEAR(r.x, 240, 1);
  EXPECT_NEAR(r.y, 117, 1);

  // The same request again changes nothing.
  MapContext before = m;
  EXPECT_EQ(ctk2r_ChooseView(&m, &gDir, &p, 1, range, 2, 0, &centred), CH2_VIEW_UNCHANGED);
  EXPECT_EQ(std::memcmp(&before, &m, sizeof m), 0);

  // Bad requests leave the context as it was.
  EXPECT_EQ(ctk2r_ChooseView(&m, &gDir, &p, 1, 1.0 / 64, 2, 0, &centred), CH2_ERR_RANGE);
  EXPECT_EQ(ctk2r_ChooseView(&m, &gDir, &p, 0, range, 2, 0, &centred), CH2_ERR_NO_POSITIONS);
  MeterPos nowhere = Metres(10, 10);
  EXPECT_EQ(ctk2r_ChooseView(&m, &gDir, &nowhere, 1, range, 2, 0, &centred), CH2_NO_MAP_FOR_POSITIONS);
  EXPECT_EQ(centred, 0);
  EXPECT_EQ(std::memcmp(&before, &m, sizeof m), 0);

  // Two points in different detailed maps: only the coarse map holds both,
  // at a range wide enough to show them.
  MeterPos two[2] = {p, Metres(44.25, 6.25)};
  QMX_Status status = ctk2r_ChooseView(&m, &gDir, two, 2, range, 2, 0, &centred);
  EXPECT_FALSE(qmx_IsFatal(status));
  EXPECT_EQ(m.header.index, 0);
  EXPECT_TRUE(InView(m, two[0]));
  EXPECT_TRUE(InView(m, two[1]));
  EXPECT_GT(m.range, 60.0);  // the points lie about 80 miles apart

  // A range the detailed map cannot reach: with kind 1 the fallback keeps
  // the requested range as near as the map's zoom allows.
  MapContext k1, k0;
  ctk2r_InitMapContext(&k1, 480, 234);
  ctk2r_InitMapContext(&k0, 480, 234);
  MeterPos q = Metres(43.1, 5.1);
  Load({MapOverDegrees(43, 5, 43.5, 5.5, 18)});
  double tiny = static_cast<float>(gDir.map[0].lengthAtZero / CH2_RANGE_FACTOR) * 1024;
  EXPECT_EQ(ctk2r_ChooseView(&k1, &gDir, &q, 1, tiny, 2, 1, &centred), CH2_FALLBACK_MAP);
  EXPECT_EQ(k1.zoomShift, 10);
  // Kind 2: a fallback far below the requested range zooms in no further
  // than the screen allows (480 pixels: one 256-pixel step).
  MapContext k2;
  ctk2r_InitMapContext(&k2, 480, 234);
  EXPECT_EQ(ctk2r_ChooseView(&k2, &gDir, &q, 1, tiny, 2, 2, &centred), CH2_FALLBACK_MAP);
  EXPECT_EQ(k2.zoomShift, 14);
  EXPECT_EQ(ctk2r_ChooseView(&k0, &gDir, &q, 1, tiny, 2, 0, &centred), CH2_ALTERNATIVE_MAP);
  EXPECT_EQ(k0.zoomShift, 14);  // the map's data shown 1:1
  EXPECT_TRUE(InView(k0, q));
}

TEST(MapView, AutoZoomKeepsAViewCloseEnough)
{
  Load({MapOverDegrees(42, 4, 46, 8, 21)});
  MapContext m;
  ctk2r_InitMapContext(&m, 480, 234);
  int32_t centred;
  MeterPos centre = Metres(44, 6);
  ASSERT_EQ(ctk2r_ChooseView(&m, &gDir, &centre, 1, 4.0, 2, 0, &centred), QMX_SUCCESS);
  const double c = m.range;

  // Two close points on screen needing c / 1.5: map and zoom stay, the view
  // moves to their middle.
  MeterPos pts[2] = {Metres(44.01, 6.01), Metres(44.012, 6.012)};
  ASSERT_TRUE(InView(m, pts[0]));
  ASSERT_TRUE(InView(m, pts[1]));
  MapContext before = m;
  ASSERT_EQ(ctk2r_AutoZoom(&m, &gDir, pts, 2, c / 1.5, 0, 480, &centred), QMX_SUCCESS);
  EXPECT_EQ(m.zoomShift, before.zoomShift);
  EXPECT_EQ(m.header.index, before.header.index);
  EXPECT_NE(m.originX, before.originX);
  PixelPos r = ViewPixel(m, Metres(44.011, 6.011));
  EXPECT_NEAR(r.x, 240, 2);
  EXPECT_EQ(ctk2r_AutoZoom(&m, &gDir, pts, 2, c / 1.5, 0, 480, &centred), CH2_VIEW_UNCHANGED);

  // Points further apart: a new range that holds them.
  MeterPos far[2] = {Metres(43.8, 5.8), Metres(44.2, 6.2)};
  ASSERT_EQ(ctk2r_AutoZoom(&m, &gDir, far, 2, 1.0 / 32, 0, 480, &centred), QMX_SUCCESS);
  EXPECT_TRUE(InView(m, far[0]));
  EXPECT_TRUE(InView(m, far[1]));
  EXPECT_GT(m.range, 10.0);
  // Further than the map's coarsest view can hold: no map, the view stays.
  MeterPos beyond[2] = {Metres(42.1, 4.1), Metres(45.9, 7.9)};
  before = m;
  EXPECT_EQ(ctk2r_AutoZoom(&m, &gDir, beyond, 2, 1.0 / 32, 0, 480, &centred), CH2_NO_MAP_FOR_POSITIONS);
  EXPECT_EQ(m.range, before.range);

  EXPECT_EQ(ctk2r_AutoZoom(&m, &gDir, far, 2, 1.0 / 32, 0, 0, &centred), CH2_ERR_PIXELS);
  EXPECT_EQ(ctk2r_AutoZoom(&m, &gDir, far, 2, 0.01, 0, 480, &centred), CH2_ERR_RANGE);
  EXPECT_EQ(ctk2r_AutoZoom(&m, &gDir, far, 0, 1.0, 0, 480, &centred), CH2_ERR_NO_POSITIONS);
}

TEST(MapView, ScreenAmplifierLooksAhead)
{
  Load({MapOverDegrees(42, 4, 46, 8, 21)});
  MapContext m;
  ctk2r_InitMapContext(&m, 480, 234);
  int32_t centred;
  MeterPos ship = Metres(44, 6);
  ASSERT_EQ(ctk2r_ChooseView(&m, &gDir, &ship, 1, 4.0, 2, 0, &centred), QMX_SUCCESS);
  const int32_t zoom = m.zoomShift;

  ASSERT_EQ(ctk2r_ScreenAmplifier(&m, &gDir, &ship, 65, 90.0, 0, &centred), QMX_SUCCESS);
  EXPECT_EQ(m.zoomShift, zoom);
  EXPECT_EQ(centred, 1);
  PixelPos r = ViewPixel(m, ship);
  EXPECT_NEAR(r.x, 240 - 65, 1);  // the view's middle lies 65 pixels east of the ship
  EXPECT_NEAR(r.y, 117, 1);

  ASSERT_EQ(ctk2r_ScreenAmplifier(&m, &gDir, &ship, 65, 180.0, 0, &centred), QMX_SUCCESS);
  r = ViewPixel(m, ship);
  EXPECT_NEAR(r.x, 240, 1);
  EXPECT_NEAR(r.y, 117 + 65, 1);

  MapContext before = m;
  EXPECT_EQ(ctk2r_ScreenAmplifier(&m, &gDir, &ship, 65, 361.0, 0, &centred), CH2_ERR_AMPLIFIER_ANGLE);
  EXPECT_EQ(ctk2r_ScreenAmplifier(&m, &gDir, &ship, -1, 10.0, 0, &centred), CH2_ERR_AMPLIFIER_DISTANCE);
  MeterPos away = Metres(30, 30);
  EXPECT_EQ(ctk2r_ScreenAmplifier(&m, &gDir, &away, 65, 10.0, 0, &centred), CH2_POSITION_OUTSIDE);
  // Ahead of a ship at the map's edge lies no map: the view stays.
  MeterPos edge = Metres(44, 7.999);
  EXPECT_EQ(ctk2r_ScreenAmplifier(&m, &gDir, &edge, 65, 90.0, 0, &centred), CH2_NO_MAP_FOR_POSITIONS);
  EXPECT_EQ(std::memcmp(&before, &m, sizeof m), 0);
  MapContext none;
  ctk2r_InitMapContext(&none, 480, 234);
  EXPECT_EQ(ctk2r_ScreenAmplifier(&none, &gDir, &ship, 65, 10.0, 0, &centred), CH2_ERR_NO_MAP);
}

TEST(MapView, MapOutlinesInBatches)
{
  std::vector<chartwriter::MapSpec> maps = {MapOverDegrees(39, -1, 45, 11, 21)};
  for (const auto &s : MapGrid(40, 0, 0.5, 7, 10, 16)) maps.push_back(s);  // 71 maps in all
  maps.pop_back();
  Load(maps);
  MapContext m;
  ctk2r_InitMapContext(&m, 480, 234);
  MapCornerBatch batch;
  EXPECT_EQ(ctk2r_GetMapCorners(&m, &gDir, 1, &batch), CH2_ERR_NO_MAP);
  int32_t centred;
  MeterPos centre = Metres(41, 2);
  ASSERT_FALSE(qmx_IsFatal(ctk2r_ChooseView(&m, &gDir, &centre, 1, 64.0, 2, 0, &centred)));
  ASSERT_EQ(m.header.index, 0);

  EXPECT_EQ(ctk2r_GetMapCorners(&m, &gDir, 1, &batch), CH2_MORE_FOLLOWS);
  EXPECT_EQ(batch.count, 31);
  // The first outline is the selected map itself: its corners in view pixels.
  PixelPos sw = ViewPixel(m, {gDir.map[0].x1, gDir.map[0].y1});
  EXPECT_EQ(batch.corner[0][0], sw.x);
  EXPECT_EQ(batch.corner[0][1], sw.y);
  PixelPos grid = ViewPixel(m, Metres(40, 0));  // south-west corner of the second map
  EXPECT_NEAR(batch.corner[1][0], grid.x, 1);
  EXPECT_NEAR(batch.corner[1][1], grid.y, 1);
  EXPECT_EQ(ctk2r_GetMapCorners(&m, &gDir, 0, &batch), CH2_MORE_FOLLOWS);
  EXPECT_EQ(batch.count, 31);
  EXPECT_EQ(ctk2r_GetMapCorners(&m, &gDir, 0, &batch), QMX_SUCCESS);
  EXPECT_EQ(batch.count, 8);
  EXPECT_EQ(ctk2r_GetMapCorners(&m, &gDir, 1, &batch), CH2_MORE_FOLLOWS);  // starts again
  EXPECT_EQ(batch.count, 31);

  MapDirectory *empty = new MapDirectory;
  ch2_ClearMapDirectory(empty);
  EXPECT_EQ(ctk2r_GetMapCorners(&m, empty, 1, &batch), CH2_ERR_NO_MAPS);
  delete empty;
}

TEST(MapView, OutlinesAcrossTheDateLine)
{
  // A map east of the meridian, one west of it and one across it.
  Load({MapOverDegrees(-2, 178, 2, 180, 14), MapOverDegrees(-2, -180, 2, -178, 14),
        MapOverDegrees(-1, 179, 1, -179, 14)});
  MapContext m;
  ctk2r_InitMapContext(&m, 480, 234);
  int32_t centred;
  MeterPos centre = Metres(0, 179.3);
  double range = static_cast<float>(gDir.map[0].lengthAtZero / CH2_RANGE_FACTOR) * 16384;
  ASSERT_EQ(ctk2r_ChooseView(&m, &gDir, &centre, 1, range, 2, 0, &centred), QMX_SUCCESS);
  ASSERT_EQ(m.header.index, 0);
  const int32_t half = static_cast<int32_t>(NV_MERC_X_MAX / m.metresPerPixelX / m.pixelScale);
  MapCornerBatch batch;
  ASSERT_EQ(ctk2r_GetMapCorners(&m, &gDir, 1, &batch), QMX_SUCCESS);
  ASSERT_EQ(batch.count, 3);
  const int32_t *east = batch.corner[0], *west = batch.corner[1], *across = batch.corner[2];
  // A map wholly beyond the meridian is drawn where its metres put it, a
  // turn of the earth away; only outlines that span the meridian are mended.
  EXPECT_NEAR(west[0], east[2] - 2 * half, 2);
  EXPECT_NEAR(west[2] - west[0], east[2] - east[0], 2);
  // The map across the meridian runs from 179 E to 179 W, a degree each side.
  EXPECT_NEAR(across[2] - across[0], east[2] - east[0], 2);
  EXPECT_NEAR(across[0], (east[0] + east[2]) / 2, 2);
}
