// The boat icon: the depth label's text, colour and limits, the changes it
// reports, the course turning the model, and what a frame shows near, far
// and without a fix.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chartdraw/fonts/fnt_fonts.h"
#include "gui/graphics/gr_context.h"
#include "imaging/terrain/terrain.h"
#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/ut_draw_text.h"

namespace {

// Drives the icon through its calls, then checks the global gGpsIcon or the pixels of a drawn
// frame. The fixture registers the fonts once, and sets up the rasteriser and the icon afresh for
// each test. Label and Frame make the pictures that the tests compare or search. Within a test the
// calls share gGpsIcon, so a later check can depend on an earlier call.
constexpr int32_t kW = 480, kH = 234;
constexpr uint16_t kGreen = 0x0780, kRed = 0xF800;

class GpsIcon : public ::testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    // Static, so the pointers given to gr_AddFont stay valid after this returns.
    static FontDescriptor fonts[4];
    fnt_INIT_Ostrandis06x11(&fonts[0]);
    fnt_INIT_Ostrandis07x13(&fonts[1]);
    fnt_INIT_Ostrandis09x15(&fonts[2]);
    fnt_INIT_Ostrandis11x18(&fonts[3]);
    for (int i = 0; i < 4; ++i) gr_AddFont(&fonts[i], UT_TEXT_FIRST_SLOT + i);
  }
  void SetUp() override
  {
    // A failure here is fatal, so the test body does not run without a rasteriser.
    ASSERT_EQ(1, Tre_LibInit(1, kW, kH, 2000, 6000, 18000));
    Tre_SetCameraNearPlane(400);
    Tre_SetFOV(40.0f);
    Tre_SetRenderMode(TRE_RENDER_FILL);
    dam::SetVerticalExageration(1.0f);
    GpsIconInit(&gGpsIcon);
  }
  void TearDown() override { Tre_LibShutDown(); }

  // The picture ut_DrawText makes of a text.
  static std::vector<uint16_t> Label(const char *text, uint16_t colour)
  {
    std::vector<uint16_t> pixels(2048);
    int32_t w, h;
    ut_DrawText(text, 1, colour, 0, pixels.data(), 2048, &w, &h);
    return pixels;
  }

  // One frame as the renderer draws the icon, the camera at `eye` looking
  // at the boat; the pixels.
  static std::vector<uint16_t> Frame(const TreVec3 &eye, int32_t fix)
  {
    Tre_SetBkgColor(0x001F);
    Tre_ClearBuffer(TRE_CLEAR_PIXELS | TRE_CLEAR_DEPTH);
    Tre_SetCameraPosition(&eye);
    const TreVec3 target = {gGpsIcon.x, gGpsIcon.y - 1000, gGpsIcon.z};
    Tre_CameraPointAt(&target);
    GpsIconDraw(fix);
    // Clears the depth but keeps the pixels, so the second draw is not tested against the depth of
    // the model.
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
    GpsIconPostClearZBufferDraw(fix);
    const uint16_t *p = Tre_GetFrameBufferPtr();
    return std::vector<uint16_t>(p, p + kW * kH);
  }

  static int32_t Count(const std::vector<uint16_t> &frame, uint16_t colour)
  {
    int32_t n = 0;
    for (uint16_t c : frame) n += c == colour;
    return n;
  }
};

TEST_F(GpsIcon, DepthLabelTextColourAndLimits)
{
  // Depths from 0 to 1000 m get a label. It is red unless the depth in the chosen unit is above
  // the safety value: 10 m is 5.47 fathoms, red at 6 and green at 5.
  struct Case {
    int32_t unit, safety;
    float depth;
    const char *text;  // none: no label
    uint16_t colour;
  } cases[] = {
      {1, 5, 1000.0f, "1000.0m", kGreen}, {1, 5, 1000.1f, nullptr, 0},  {1, 5, -0.5f, nullptr, 0},
      {1, 5, 0.0f, "0.0m", kRed},         {1, 5, 5.0f, "5.0m", kRed},   {1, 5, 5.1f, "5.1m", kGreen},
      {2, 30, 10.0f, "32.8ft", kGreen},   {3, 6, 10.0f, "5.5fa", kRed}, {3, 5, 10.0f, "5.5fa", kGreen},
  };
  for (const Case &c : cases) {
    GpsIconSetUnit(c.unit);
    GpsIconSetSafetyInCurrentUnit(c.safety);
    GpsIconSetZValue(1, c.depth, -c.depth, 1);
    SCOPED_TRACE(c.depth);
    if (c.text == nullptr) {
      EXPECT_EQ(GPS_ICON_NO_LINE, gGpsIcon.depthLine);
      continue;
    }
    EXPECT_EQ(GpsIconRoundF(-c.depth * 8.0f), gGpsIcon.depthLine);
    EXPECT_EQ(0, gGpsIcon.y);  // the water surface
    const std::vector<uint16_t> expected = Label(c.text, c.colour);
    EXPECT_EQ(0, std::memcmp(expected.data(), gGpsIcon.labelPixels, sizeof gGpsIcon.labelPixels)) << c.text;
  }
}

TEST_F(GpsIcon, ReportsChangesOfLineAndUnit)
{
  // Each row builds on the state left by the rows before it, so they can't be reordered: 12 m is a
  // change only because 10 m came first.
  struct Step {
    int32_t unit;  // 0: no unit change before the call
    int32_t fix, found;
    float depth;
    int32_t changed;
  } steps[] = {
      {0, 1, 1, 10.0f, 1},  // the first call after start
      {0, 1, 1, 10.0f, 0}, {0, 1, 1, 12.0f, 1},
      {2, 1, 1, 12.0f, 1}, {0, 0, 1, 50.0f, 0},  // without a fix nothing changes
      {0, 1, 0, 12.0f, 1},                       // no terrain value: the line goes
      {0, 1, 0, 12.0f, 0},
  };
  for (const Step &s : steps) {
    if (s.unit) GpsIconSetUnit(s.unit);
    EXPECT_EQ(s.changed, GpsIconSetZValue(s.fix, s.depth, 0.0f, s.found)) << s.depth;
  }
}

TEST_F(GpsIcon, CourseTurnsAndNoFixFreezes)
{
  // A delta that is still 7 after the loop shows that GpsIconUpdatePos did not write it.
  int32_t delta[3] = {7, 7, 7};
  TreTransform expected;
  // The model angle is 90 degrees minus the course, at 8192 units a turn: course 45 gives 1024,
  // course 180 gives -2048.
  struct Case {
    float course;
    int32_t angle;
  } cases[] = {{90.0f, 0}, {0.0f, 2048}, {180.0f, -2048}, {45.0f, 1024}};
  for (const Case &c : cases) {
    GpsIconUpdatePos(0, 0, 0, c.course, 1, delta);
    Tre_SetTransformRotation(&expected, 0, c.angle);
    EXPECT_EQ(0, std::memcmp(expected.m, gGpsIcon.transform.m, sizeof expected.m)) << c.course;
  }
  EXPECT_EQ(7, delta[0]);  // the position did not change
  GpsIconUpdatePos(100, 5, -40, 45.0f, 1, delta);
  EXPECT_EQ(100, delta[0]);
  EXPECT_EQ(5, delta[1]);
  EXPECT_EQ(-40, delta[2]);
  EXPECT_EQ(100, gGpsIcon.transform.position.x);
  // Position and course both differ from the last call, so either one getting through without a
  // fix would show below.
  GpsIconUpdatePos(900, 0, 900, 0.0f, 0, delta);
  EXPECT_EQ(100, gGpsIcon.x);
  EXPECT_EQ(45.0f, gGpsIcon.course);
}

TEST_F(GpsIcon, ModelInWorldUnits)
{
  // The hull's first vertex (0, 0, 0) lies 30 model units behind the mast.
  EXPECT_EQ(-300, ActualGpsMeshes[0].vertices[0].x);
  EXPECT_EQ(-362, ActualGpsMeshes[0].normals[0].y);
  // The arrow's tip: (150, 3, 0).
  const TreVec3 tip = ActualGpsMeshes[5].vertices[8];
  // Ten world units to a model unit, counted from the mast at x = 30: (150 - 30) * 10 = 1200.
  EXPECT_EQ(1200, tip.x);
  EXPECT_EQ(30, tip.y);
  int32_t triangles = 0;
  for (const GpsIconMesh &m : ActualGpsMeshes) triangles += m.indexCount / 3;
  EXPECT_EQ(36, triangles);
}

TEST_F(GpsIcon, FrameShowsLineAndLabelOnlyNear)
{
  const uint16_t yellow = Tre_RgbToColor(240, 240, 0);
  GpsIconSetZValue(1, 500.0f, -500.0f, 1);  // a 4000-unit line, green label
  // One unit of eye.z separates the first two rows, which pins the distance where line and label
  // stop.
  struct Case {
    TreVec3 eye;
    int32_t fix;
    bool model, line, label, nofix;
  } cases[] = {
      {{0, 4000, 19999}, 1, true, true, true, false},
      {{0, 4000, 20000}, 1, true, false, false, false},
      {{0, 4000, 19999}, 0, true, false, false, true},
      {{0, 4000, GPS_ICON_SAFE_RANGE}, 1, false, false, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.eye.z);
    const std::vector<uint16_t> frame = Frame(c.eye, c.fix);
    if (c.eye.z == 19999)
      tl_png_Write(
          test_PicturePath(c.fix ? "boat-near.png" : "boat-nofix.png").c_str(), kW, kH,
          [&](int32_t x, int32_t y) { return frame[static_cast<size_t>(y * kW + x)]; }, 2);
    int32_t drawn = 0, coloured = 0;
    for (uint16_t p : frame) {
      // Line and text colours are left out, so that they can't pass for the model.
      if (p == 0x001F || p == yellow || p == kGreen || p == kRed) continue;
      drawn++;
      const int32_t r = p >> 11, g = (p >> 6) & 31, b = p & 31;
      // Green was cut to 5 bits to match red and blue. Differences of up to 2 still count as grey,
      // which leaves room for rounding.
      coloured += std::abs(r - g) > 2 || std::abs(g - b) > 2;
    }
    EXPECT_EQ(c.model, drawn > 10);
    if (!c.fix) {
      EXPECT_EQ(0, coloured);  // grey
    }
    EXPECT_EQ(c.line, Count(frame, yellow) > 20);
    EXPECT_EQ(c.label, Count(frame, kGreen) > 10);
    // Red can only come from the no-fix text here, as the depth label is green.
    EXPECT_EQ(c.nofix, Count(frame, kRed) > 10);
  }
}

}  // namespace
