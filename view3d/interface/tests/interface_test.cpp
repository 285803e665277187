// The 3D view's interface without its threads: height colour maps, the
// main loop's screen-error steering and pacing, the stop and resize
// sequences, the camera pose and the contour intervals.
#include <gtest/gtest.h>
#include <semaphore.h>

#include <cmath>
#include <cstring>

#include "view3d/i3d_contours.h"
#include "view3d/i3d_view.h"
#include "view3d/interface/hmap.h"
#include "view3d/interface/main3d.h"
#include "view3d/render/renderer.h"
#include "view3d/state/i3d_state.h"

namespace {

// The 257 heights bound 256 steps: 128 of 100 / 128 = 0.78125 below zero and 128 of 200 / 128 =
// 1.5625 above. The table holds them rounded to four decimals, so the float comparison needs
// -99.2188 and would reject the exact -99.21875.
TEST(HeightMaps, TheBuiltInRampAndItsHeights)
{
  const struct {
    int32_t i;
    float height;
  } heights[] = {{0, -100.0f}, {1, -99.2188f}, {127, -0.7813f}, {128, 0.0f}, {129, 1.5625f}, {256, 200.0f}};
  for (const auto &h : heights) EXPECT_FLOAT_EQ(h.height, staticHmapIntervals[h.i]) << h.i;
  // Strictly rising boundaries leave no step of zero height; the index starts at 1 because each
  // boundary is compared with the one before it.
  for (int32_t i = 1; i <= 256; ++i) ASSERT_LT(staticHmapIntervals[i - 1], staticHmapIntervals[i]) << i;
  // The pairs 83/84 and 174/175 sit where the green value first drops by one, 21 to 20 and 13 to
  // 12, so a table shifted by a single entry fails here.
  const struct {
    int32_t i;
    uint8_t r, g, b;
  } colours[] = {{0, 15, 21, 161},  {83, 15, 21, 161}, {84, 15, 20, 161}, {127, 184, 255, 241}, {128, 183, 254, 181},
                 {174, 255, 13, 0}, {175, 255, 12, 0}, {252, 255, 12, 0}, {255, 248, 8, 4}};
  for (const auto &c : colours) {
    EXPECT_EQ(c.r, staticHmapRGB[3 * c.i]) << c.i;
    EXPECT_EQ(c.g, staticHmapRGB[3 * c.i + 1]) << c.i;
    EXPECT_EQ(c.b, staticHmapRGB[3 * c.i + 2]) << c.i;
  }
}

TEST(HeightMaps, SafetyClassesAndTheirWaterBands)
{
  // The same class is reached from different numbers according to the unit: 18 in unit 2, and 2 in
  // unit 3, both give 5. Depth 0 keeps class 0.
  const struct {
    int32_t depth, unit, safetyClass;
  } classes[] = {{18, 2, 5}, {15, 2, 5}, {6, 2, 2},   {60, 2, 20}, {2, 3, 5},
                 {5, 3, 10}, {1, 3, 2},  {10, 1, 10}, {0, 1, 0}};
  for (const auto &c : classes)
    EXPECT_EQ(c.safetyClass, Hmap_SafetyClass(c.depth, c.unit)) << c.depth << " unit " << c.unit;

  // Deep white, cyan, light cyan, green, brown.
  constexpr uint16_t kDeep = 0xFFFF, kCyan = 0x07FF, kLight = 0xAFFF, kGreen = 0x07E0, kBrown = 0xA145;
  uint8_t deep[3], cyan[3], light[3];
  Convert16BitToRGB(kDeep, deep);
  Convert16BitToRGB(kCyan, cyan);
  Convert16BitToRGB(kLight, light);
  // Bands 0 (deepest) to 4: d deep, l light cyan, c cyan.
  const struct {
    // Each larger class from 5 on moves the light band one place deeper: band 3 for 5, band 2 for
    // 10, band 1 for 20. Class 2 has no light band. The unknown class 7 returns -1 yet still fills
    // the water bands with deep, as class 0 does.
    int32_t safetyClass;
    const char *bands;
    int32_t rc;
  } rows[] = {{0, "ddddd", 0}, {2, "ddddc", 0}, {5, "dddlc", 0}, {10, "ddlcc", 0}, {20, "dlccc", 0}, {7, "ddddd", -1}};
  for (const auto &r : rows) {
    // Seven colours of three bytes: water bands 0 to 4 in bytes 0 to 14, green from 15, brown from
    // 18. The last two do not depend on the class and are expected even when the result is -1.
    uint8_t rgb[21];
    EXPECT_EQ(r.rc, Hmap_SafetyColours(r.safetyClass, kDeep, kCyan, kLight, kGreen, kBrown, rgb)) << r.safetyClass;
    for (int32_t k = 0; k < 5; ++k) {
      const uint8_t *want = r.bands[k] == 'd' ? deep : r.bands[k] == 'l' ? light : cyan;
      EXPECT_EQ(0, std::memcmp(want, rgb + 3 * k, 3)) << "class " << r.safetyClass << " band " << k;
    }
    uint8_t green[3], brown[3];
    Convert16BitToRGB(kGreen, green);
    Convert16BitToRGB(kBrown, brown);
    EXPECT_EQ(0, std::memcmp(green, rgb + 15, 3));
    EXPECT_EQ(0, std::memcmp(brown, rgb + 18, 3));
  }
  EXPECT_FLOAT_EQ(-20.328125f, Hmap_SafetyBoundaries(2)[1]);
  EXPECT_FLOAT_EQ(0.8f, Hmap_SafetyBoundaries(2)[6]);
  EXPECT_FLOAT_EQ(-18.765625f, Hmap_SafetyBoundaries(3)[1]);
  EXPECT_FLOAT_EQ(1.0f, Hmap_SafetyBoundaries(1)[6]);
  uint8_t rgb[3];
  // Full red and blue have five bits, 31, and become 31 x 8 = 248, not 255: the low bits stay
  // zero.
  Convert16BitToRGB(0xF81F, rgb);
  EXPECT_EQ(248, rgb[0]);
  EXPECT_EQ(0, rgb[1]);
  EXPECT_EQ(248, rgb[2]);
}

// Display mode 2 alone leaves the day rendering; within it, texture mode 2 selects the separate
// night-sky value.
TEST(MainLoop, TheNightDisplayModeDimsWhatTheSchemeDoesNotColour)
{
  // Display modes 1 day, 2 night, 3 bright; texture mode 2 is the safety map.
  const struct {
    int32_t display, texture, rendering;
  } cases[] = {{1, 1, RENDER_DAY},   {3, 3, RENDER_DAY},   {1, 2, RENDER_DAY},
               {2, 1, RENDER_NIGHT}, {2, 3, RENDER_NIGHT}, {2, 2, RENDER_NIGHT_SKY}};
  for (const auto &c : cases)
    EXPECT_EQ(c.rendering, Main3d_NightRendering(c.display, c.texture)) << c.display << " " << c.texture;
}

TEST(MainLoop, ScreenErrorSteering)
{
  ScreenErrorSteer s;
  Main3d_SteerInit(&s);
  EXPECT_EQ(0, Main3d_Steer(&s, 3000)) << "inside the band: unchanged and settled";
  EXPECT_EQ(6, s.settle);
  EXPECT_EQ(0, Main3d_Steer(&s, 9000)) << "settled until the camera moves";

  Main3d_SteerInit(&s);
  // Moves up stay at 1.0 while each move down is a quarter of the previous one. The error runs 6,
  // 7, 6.5, 7.5, 7.375, 8.375, 8.34375, 9.34375, all exact in binary, so the differences carry no
  // rounding.
  const float changes[] = {+1.0f, -0.5f, +1.0f, -0.125f, +1.0f, -0.03125f, +1.0f};
  for (int32_t i = 0; i < 7; ++i) {
    const float before = s.error;
    EXPECT_EQ(1, Main3d_Steer(&s, i % 2 == 0 ? 7000 : 2000)) << i;
    EXPECT_FLOAT_EQ(changes[i], s.error - before) << i;
  }
  EXPECT_EQ(0, Main3d_Steer(&s, 2000)) << "left alone after seven changes";
  EXPECT_EQ(0, Main3d_Steer(&s, 7000));

  // Below the band with the error at its floor nothing changes.
  Main3d_SteerInit(&s);
  s.error = 1.5f;
  EXPECT_EQ(0, Main3d_Steer(&s, 100));
  // 3301 to 6600 moves by the step.
  Main3d_SteerInit(&s);
  // 5000 vertices raise the error by 0.5, whereas 7000, beyond 6600, raised it by 1.0 from the
  // same start.
  EXPECT_EQ(1, Main3d_Steer(&s, 5000));
  EXPECT_FLOAT_EQ(6.5f, s.error);
}

TEST(MainLoop, PacingAndTheTwoDShare)
{
  // The product is clamped at both ends: 1000 x 0.3 = 300 becomes 80, and 10 x 0 becomes 6, while
  // 150 x 0.3 = 45 passes unchanged.
  const struct {
    int32_t passMs;
    float share;
    int32_t ms;
  } shares[] = {{0, 0.3f, 6}, {10, 0.0f, 6}, {100, 0.1f, 10}, {150, 0.3f, 45}, {1000, 0.3f, 80}, {90, 0.2f, 18}};
  for (const auto &c : shares) EXPECT_EQ(c.ms, Main3d_TwoDShareMs(c.passMs, c.share)) << c.passMs << " " << c.share;
  // A pass of 20 ms leaves 40, giving 40 / 4 + 6 = 16 and 40 x 3 / 4 + 20 = 50. From 60 ms on
  // nothing is left, so only the fixed 6 and 20 remain.
  const struct {
    int32_t passMs, first, second;
  } sleeps[] = {{0, 21, 65}, {20, 16, 50}, {60, 6, 20}, {500, 6, 20}};
  for (const auto &c : sleeps) {
    int32_t out[2];
    Main3d_PacingSleeps(c.passMs, out);
    EXPECT_EQ(c.first, out[0]) << c.passMs;
    EXPECT_EQ(c.second, out[1]) << c.passMs;
  }
}

// Without the 3D threads (before I3D_Init in this program): a stop while
// running posts the switch semaphore once, however often it is asked.
TEST(Interface, StopTwicePostsOnce)
{
  if (I3D_IsInitialized()) GTEST_SKIP() << "needs the view not initialised";
  I3D_SharedInit();
  // The running state is set by hand, under the mutex that guards the flag, so that the first stop
  // has something to stop.
  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  gMain3DIsStopped = 0;
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);
  EXPECT_EQ(0, I3D_Stop3D());
  EXPECT_EQ(0, I3D_Stop3D());
  int value = -1;
  // The semaphore's value counts posts nobody has taken, so 1 proves that the second stop found
  // the flag already set and posted nothing.
  sem_getvalue(&gMain3DSwitchSem, &value);
  EXPECT_EQ(1, value);
  EXPECT_EQ(1, gMain3DIsStopped);
  EXPECT_EQ(0, I3D_Flush());
  sem_getvalue(&gMain3DSwitchSem, &value);
  EXPECT_EQ(1, value) << "a flush of a stopped view posts nothing";
  EXPECT_EQ(-1, I3D_StepMoveCamera(3)) << "camera motions before initialisation are dropped";
  // The semaphore outlives this test in the process; draining it keeps the leftover post from
  // reaching whatever waits on it next.
  while (sem_trywait(&gMain3DSwitchSem) == 0) {}
}

TEST(Interface, ResizeLimitsAndThePoseBeforeADataset)
{
  if (!I3D_IsInitialized()) FrameBuffer3dInit();
  const int32_t w = g3dFrameBuffer.width, h = g3dFrameBuffer.height;
  // Cleared first, so that a resize to the same size which touched the flag would show.
  g3dFrameBuffer.windowUpdated = 0;
  EXPECT_EQ(0, I3D_ResizeFramebuffer(w, h, 3)) << "the same size changes nothing";
  EXPECT_EQ(0, g3dFrameBuffer.windowUpdated);
  // Width and height are exceeded one at a time and then together, which shows that each limit
  // refuses by itself. The size must be unchanged afterwards.
  const int32_t refused[][2] = {{481, 100}, {100, 235}, {481, 235}};
  for (const auto &r : refused) EXPECT_EQ(-10, I3D_ResizeFramebuffer(r[0], r[1], 3)) << r[0] << " x " << r[1];
  EXPECT_EQ(w, g3dFrameBuffer.width);
  EXPECT_EQ(h, g3dFrameBuffer.height);
  // Checked only without initialisation, since an initialised view may have a dataset open. Both
  // values start at 0, so the call itself must write the marker.
  if (!I3D_IsInitialized()) {
    int32_t x = 0, y = 0;
    I3D_GetCameraPose(&x, &y);
    EXPECT_EQ(0x7FFFFFFF, x);
    EXPECT_EQ(0x7FFFFFFF, y);
  }
}

TEST(Contours, IntervalsByViewRange)
{
  // Ranges between steps take the interval of the step below: 1.5 gives 20 like 1.0. Below 0.03125
  // the interval stays at 2.5.
  const struct {
    double range;
    float interval;
  } rows[] = {{2.0, 25.0f},  {1.5, 20.0f},   {1.0, 20.0f},    {0.5, 15.0f}, {0.25, 10.0f},
              {0.125, 7.5f}, {0.0625, 5.0f}, {0.03125, 2.5f}, {0.01, 2.5f}};
  for (const auto &r : rows) EXPECT_FLOAT_EQ(r.interval, i3d_ContourInterval(r.range)) << r.range;

  MapContext map{};
  map.header.chart = 0;
  map.range = 3.0;
  GrContext gc{};
  // The context has a size but no pixel buffer: range 3 must be turned down before anything is
  // drawn.
  gc.width = 16;
  gc.height = 16;
  EXPECT_EQ(I3D_CONTOURS_NONE, fe_DrawContours(&map, &gc, 0x8412, I3D_CONTOUR_AUTO)) << "range 3";
}

}  // namespace
