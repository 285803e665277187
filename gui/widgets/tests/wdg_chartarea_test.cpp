// Chart area: the shuttle over its picture, corner test and adjustment,
// picture size changes and the point check.
#include "gui/widgets/tests/wdg_test_util.h"

namespace {

using namespace wdg_test;

class ChartAreaTest : public WidgetTest {
 protected:
  std::vector<uint32_t> picturePixels = std::vector<uint32_t>(1024 * 512, 0);
  GrContext picture{};
  Win w{480, 234};
  RotContext rot{};

  void SetUp() override
  {
    WidgetTest::SetUp();
    ChartAreaInitRecord r{};
    r.head = Head(0, 0, 1024, 1024, 0x02000005u, 0x07E0, 0xFFFF);
    r.drawColour = 0xF800;
    w.Add(WidgetClass::ChartArea, r);
  }

  // The drawing task's sequence: Init, picture context, focus, attach, GC
  // control, deferred refresh, the shuttle of the screen (480 x 234).
  void Start()
  {
    w.info = {};
    ASSERT_FALSE(qmx_IsFatal(Build()));
    ASSERT_EQ(QMX_SUCCESS, win_GrContextInit(&picture, 1024, 1024, picturePixels.data()));
    ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::AttachChartGC, &picture));
    ASSERT_FALSE(qmx_IsFatal(WN_WinGetGcControl(&w.win)));
    int32_t mode = 0;
    ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetRefreshMode, &mode));
    ShuttleRecord s = {0, 0, 480, 234, 0, 0, 1};
    ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttle, &s));
  }

  QMX_Status Build()
  {
    w.info.pixels = w.pixels.data();
    w.info.init = &w.init;
    const int i = WidgetClass::ChartArea - 2;
    const WidgetClassDef *def = WidgetClassTable[WidgetClass::ChartArea];
    w.objects[i].assign(def->objectSize, 0);
    w.handles[i].assign(1, WidgetHandle{});
    w.info.counts[i] = 1;
    w.info.inits[i] = w.inits[i].data();
    w.info.objects[i] = w.objects[i].data();
    w.info.handles[i] = w.handles[i].data();
    return wtk_ProcessEvent(&w.win, ToolkitEvent::Init, &w.info, nullptr, nullptr);
  }

  ShuttleRecord Get()
  {
    ShuttleRecord s{};
    EXPECT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::GetShuttle, nullptr, &s));
    return s;
  }
};

TEST_F(ChartAreaTest, ShuttleMovesAreKeptInsideThePicture)
{
  Start();
  struct Case {
    int32_t x, y;
    int32_t outX, outY;
    QMX_Status status;
  } cases[] = {
      {600, 0, 544, 0, WTK_OUTSIDE},
      {-5, 10, 0, 10, WTK_OUTSIDE},
      {100, 900, 100, 790, WTK_OUTSIDE},
      {544, 790, 544, 790, QMX_SUCCESS},  // touching the far edges is no clamp
      {200, 300, 200, 300, QMX_SUCCESS},
      {100, 2147483530, 100, 790, WTK_OUTSIDE},  // far corners past the 32-bit range
      {2147483600, -2147483600, 544, 0, WTK_OUTSIDE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    int32_t in[2] = {c.x, c.y}, out[2] = {-1, -1};
    EXPECT_EQ(c.status, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttleOrig, in, out));
    EXPECT_EQ(c.outX, out[0]);
    EXPECT_EQ(c.outY, out[1]);
    const ShuttleRecord s = Get();
    EXPECT_EQ(c.outX, s.x);
    EXPECT_EQ(c.outY, s.y);
    EXPECT_EQ(480, s.width);
  }
  int32_t dim[2] = {1100, 200};
  EXPECT_EQ(WCA_TOO_LARGE, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttleDim, dim));
  EXPECT_EQ(480, Get().width);
  // A rotation of angle zero changes nothing.
  gr_ResetRotationContext(&rot);
  gr_SetRotationAngle(&rot, 0.0);
  gr_SetCenterOfRotation(&rot, 512, 512);
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::AttachRotContext, &rot));
  int32_t zero = 0;
  w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShowInvFlag, &zero);
  int32_t in[2] = {600, 0}, out[2];
  EXPECT_EQ(WTK_OUTSIDE, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttleOrig, in, out));
  EXPECT_EQ(544, out[0]);
}

TEST_F(ChartAreaTest, RotatedPictureCancelsOnlyTheBlockedAxis)
{
  Start();
  gr_ResetRotationContext(&rot);
  gr_SetRotationAngle(&rot, 45.0);
  gr_SetCenterOfRotation(&rot, 512, 512);
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::AttachRotContext, &rot));
  ShuttleRecord base = {150, 150, 400, 300, 11, 22, 0};
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttle, &base));
  // Straightened, the left-hand corners of a shuttle at x = 50 leave the
  // picture: the move left is cancelled, the small move up stays.
  int32_t in[2] = {50, 160}, out[2];
  EXPECT_EQ(WTK_OUTSIDE, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttleOrig, in, out));
  EXPECT_EQ(150, out[0]);
  EXPECT_EQ(160, out[1]);
  // With the straight flag the rotation is ignored.
  int32_t one = 1;
  w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShowInvFlag, &one);
  EXPECT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttleOrig, in, out));
  EXPECT_EQ(50, out[0]);
  const ShuttleRecord s = Get();
  EXPECT_EQ(11, s.user1);
  EXPECT_EQ(22, s.user2);
  EXPECT_EQ(1, s.straightFlag);
}

TEST_F(ChartAreaTest, PointsPictureSizeAndAttachment)
{
  Start();
  int32_t in[2] = {200, 300};
  w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttleOrig, in);
  struct Case {
    int32_t x, y, flag;
    QMX_Status status;
  } cases[] = {
      {100, 400, 0, WCA_OUTSIDE_SHUTTLE},
      {300, 400, 1, QMX_SUCCESS},
      {1024, 400, 0, WTK_OUTSIDE},
      {-1, 0, 0, WTK_OUTSIDE},
  };
  for (const Case &c : cases) {
    int32_t p[2] = {c.x, c.y}, flag = -1;
    EXPECT_EQ(c.status, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::CheckPoint, p, &flag)) << c.x;
    EXPECT_EQ(c.flag, flag) << c.x;
  }
  // 512 x 512 keeps a 480 x 234 shuttle and re-makes the picture.
  ShuttleRecord s = {0, 0, 480, 234, 0, 0, 1};
  w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttle, &s);
  int32_t size[2] = {512, 512};
  EXPECT_FALSE(qmx_IsFatal(w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetDimension, size)));
  EXPECT_EQ(512, picture.width);
  EXPECT_EQ(256, picture.pitch);
  EXPECT_EQ(480, Get().width);
  // A picture larger than its memory is refused.
  int32_t huge[2] = {4096, 4096};
  EXPECT_EQ(WTK_TOO_LARGE, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetDimension, huge));
  EXPECT_EQ(512, picture.width);
  // A second picture is refused while one is attached.
  GrContext other{};
  EXPECT_EQ(WTK_ERR_STATE, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::AttachChartGC, &other));
}

TEST_F(ChartAreaTest, DrawingGoesIntoThePictureAndTheShuttleIntoTheWindow)
{
  Start();
  int32_t in[2] = {100, 50};
  w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::SetShuttleOrig, in);
  // A red square at picture (110, 60) shows at window (10, 10).
  RectRecord r = {110, 60, 8, 8};
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::DrawRectangle, &r));
  EXPECT_EQ(0xF800, gf_GetPixel(&picture, 112, 1023 - 62));
  EXPECT_NE(0xF800, w.Pixel(12, 12));  // deferred refresh: not yet copied
  int32_t pending = 0;
  w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::RefreshReq, nullptr, &pending);
  EXPECT_EQ(1, pending);
  // In immediate mode the next drawing copies the whole shuttle.
  ASSERT_EQ(QMX_SUCCESS, WN_WinRefresh(&w.win, 1, nullptr));
  RectRecord r2 = {300, 60, 4, 4};
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::ChartArea, 0, ToolkitEvent::DrawRectangle, &r2));
  EXPECT_EQ(0xF800, w.Pixel(12, 12));
  EXPECT_EQ(0xF800, w.Pixel(201, 11));
  EXPECT_EQ(0x07E0, w.Pixel(30, 30));  // the picture's background
}

}  // namespace
