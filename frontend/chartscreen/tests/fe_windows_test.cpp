// The front end's graphics contexts and windows created at start.
#include <gtest/gtest.h>

#include "frontend/task/fe_graphics.h"
#include "frontend/chartscreen/fe_windows.h"
#include "frontend/task/tests/fe_screen_fixture.h"

// Runs fe_InitializeGraphicItems once and checks that nine graphics contexts come out with their
// own sizes but the same font type, mode and pattern status, then opens the background window over
// a frame buffer filled beforehand.
class GraphicItems : public FeScreen {};

TEST_F(GraphicItems, ContextsWithTheFrontEndsDefaults)
{
  ASSERT_EQ(fe_InitializeGraphicItems(), QMX_SUCCESS);
  struct Case {
    const GrContext *gc;
    int32_t width, height;
  } cases[] = {{&DemoBannerGC, 106, 32},  {&CursorLatGC, 116, 17},     {&CursorLonGC, 116, 17},
               {&AlarmInfoGC, 220, 78},   {&MarkSpotGC, 153, 70},      {&MarkWinGC, 200, 60},
               {&MessageLineGC, 480, 18}, {&PortServicesGC, 480, 100}, {&ServicesGC, 480, 200}};
  for (const Case &c : cases) {
    EXPECT_EQ(c.gc->width, c.width);
    EXPECT_EQ(c.gc->height, c.height);
    EXPECT_EQ(c.gc->fontType, 2);
    EXPECT_EQ(c.gc->gMode, 0);
    EXPECT_EQ(c.gc->patternStatus, 0);
  }
  // The background covers the screen when it is opened.
  fb.assign(W * H, 0x1234);
  // The fill value 0x1234 differs from the expected 0x0000, so the count reaches W * H only if
  // opening the window wrote every pixel.
  ASSERT_EQ(fe_OpenBackgroundWindow(nullptr), QMX_SUCCESS);
  EXPECT_EQ(Count(0, 0, W, H, 0x0000), W * H);
}
