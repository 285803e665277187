// Drawing helpers of the information windows: the events they send and the
// placement of pop-ups.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chartdraw/objinfo/xp_draw_helpers.h"

namespace {

namespace TE = ToolkitEvent;

// Tests the drawing helpers without a real draw area. The fixture points the hook xp_AreaEvent at
// Record, which logs each event with the first words of its input in gSent and answers queries
// with fixed values; a test calls a helper and compares the log. gSent and gFailAt are shared by
// the fixture's tests, so SetUp resets them. The XpSpotPosition tests leave the hook alone and
// check computed positions instead.
struct Sent {
  int32_t event;
  int32_t word[4];
};
std::vector<Sent> gSent;
int gFailAt = -1;  // index of the event answered with a fatal status

QMX_Status Record(WidgetHandle *, int32_t event, void *in, void *out, ScreenContext *)
{
  Sent s = {event, {0, 0, 0, 0}};
  // The size of each event's input: SetTransp 8, SetLinetype 3 bytes, most 4.
  size_t size = event == TE::SetTransp ? 8 : event == TE::SetLinetype ? 3 : 4;
  // Only as many bytes are copied as the event's input holds, since reading more would run past
  // the caller's variable. The text of PrintString is not kept, so its words stay 0.
  if (in != nullptr && event != TE::PrintString) std::memcpy(s.word, in, size);
  // Lines and rectangles carry four words: x, y, and the extents in x and y.
  if (in != nullptr && (event == TE::DrawLine || event == TE::DrawRectangle)) std::memcpy(s.word, in, 16);
  if (in != nullptr && event == TE::SetColor) std::memcpy(s.word, in, 8);
  if (out != nullptr && event == TE::GetDimension) {
    const int32_t d[2] = {300, 120};
    std::memcpy(out, d, sizeof d);
  }
  if (out != nullptr && event == TE::GetPosition) {
    const int32_t p[2] = {12, 7};
    std::memcpy(out, p, sizeof p);
  }
  gSent.push_back(s);
  // The event is logged before it is answered, so the failing one counts too: with gFailAt = 1 the
  // log ends at two entries.
  return static_cast<int>(gSent.size()) - 1 == gFailAt ? 0x1017u : QMX_SUCCESS;
}

class XpDrawHelpers : public ::testing::Test {
 protected:
  void SetUp() override
  {
    gSent.clear();
    gFailAt = -1;
    xp_AreaEvent = Record;
  }
  // Puts the real handler back, so that tests outside this fixture do not draw into the log.
  void TearDown() override { xp_AreaEvent = win_ProcessEventOnDrawArea; }
  std::vector<int32_t> Events() const
  {
    std::vector<int32_t> e;
    for (const Sent &s : gSent) e.push_back(s.event);
    return e;
  }
};

// Half of the thickness is drawn dark and half light, with the colour set once for each half.
// Thickness 2 gives lines at y 20 and 21; thickness 4, drawn vertically, gives dark lines at x 5
// and 6 and light ones at 7 and 8, six events in all.
TEST_F(XpDrawHelpers, GrooveOfThicknessTwoIsOneDarkAndOneLightLine)
{
  EXPECT_EQ(QMX_SUCCESS, xp_Draw3DTypeLines(nullptr, nullptr, 5, 20, 100, 0, 2));
  ASSERT_EQ((std::vector<int32_t>{TE::SetColor, TE::DrawLine, TE::SetColor, TE::DrawLine}), Events());
  EXPECT_EQ(XP_GROOVE_DARK, gSent[0].word[1]);
  EXPECT_EQ((std::vector<int32_t>{0, 20, 100, 0}), std::vector<int32_t>(gSent[1].word, gSent[1].word + 4));
  EXPECT_EQ(XP_GROOVE_LIGHT, gSent[2].word[1]);
  EXPECT_EQ(21, gSent[3].word[1]);

  gSent.clear();
  xp_Draw3DTypeLines(nullptr, nullptr, 5, 20, 30, 1, 4);
  ASSERT_EQ(6u, gSent.size());
  EXPECT_EQ((std::vector<int32_t>{5, 21, 0, 30}), std::vector<int32_t>(gSent[1].word, gSent[1].word + 4));
  EXPECT_EQ(6, gSent[2].word[0]);
  EXPECT_EQ(7, gSent[4].word[0]);
  EXPECT_EQ(8, gSent[5].word[0]);
}

TEST_F(XpDrawHelpers, HelpersSendTheirEventsInOrder)
{
  xp_PrintStringOnDrawArea(nullptr, nullptr, 2, 6, 10, 0, XP_TRANSPARENT, "Wreck");
  EXPECT_EQ(
      (std::vector<int32_t>{TE::SetTransp, TE::SetColor, TE::SetFont, TE::SetCurPos, TE::PrintString, TE::SetTransp}),
      Events());
  // Transparency is switched on before the text and off again at the end, so it does not carry
  // over to later drawing.
  EXPECT_EQ(1, gSent[0].word[0]);
  EXPECT_EQ(0, gSent[5].word[0]);

  gSent.clear();
  xp_DrawPatternBorder(nullptr, nullptr, 10, 20, 50, 30, 0xF800, 3, 2);
  EXPECT_EQ((std::vector<int32_t>{TE::SetColor, TE::SetDrawingTool, TE::SetPixelSize, TE::UsePttrnFlag, TE::SetLinetype,
                                  TE::DrawLine, TE::DrawLine, TE::DrawLine, TE::DrawLine, TE::UsePttrnFlag,
                                  TE::SetDrawingTool}),
            Events());
  EXPECT_EQ(1, gSent[1].word[0]);
  // The border's far sides lie at the start plus the extent: the bottom at y 20 + 30 = 50, the
  // right at x 10 + 50 = 60.
  EXPECT_EQ((std::vector<int32_t>{10, 50, 50, 0}), std::vector<int32_t>(gSent[6].word, gSent[6].word + 4));
  EXPECT_EQ((std::vector<int32_t>{60, 20, 0, 30}), std::vector<int32_t>(gSent[8].word, gSent[8].word + 4));

  gSent.clear();
  xp_DrawBorder(nullptr, nullptr, 0, 0, 220, 35, 0, 0xFFFF, 2);
  ASSERT_EQ(6u, gSent.size());
  // A border 2 thick leaves an inner rectangle 2 pixels in on each side: 220 - 4 = 216 by 35 - 4 =
  // 31.
  EXPECT_EQ((std::vector<int32_t>{2, 2, 216, 31}), std::vector<int32_t>(gSent[5].word, gSent[5].word + 4));

  gSent.clear();
  xp_DrawCircle(nullptr, nullptr, 40, 40, 5, 0x001F, 1);
  EXPECT_EQ((std::vector<int32_t>{TE::SetColor, TE::DrawCircle, TE::FillArea}), Events());
  gSent.clear();
  xp_DrawCircle(nullptr, nullptr, 40, 40, 5, 0x001F, 0);
  EXPECT_EQ(2u, gSent.size());

  gSent.clear();
  xp_DrawHorzVertLines(nullptr, nullptr, 18, 100, 40, 0);
  ASSERT_EQ(10u, gSent.size());
  // The 300 is the width that Record answers to GetDimension, and the 112 below is 100 plus the x
  // of 12 it answers to GetPosition.
  EXPECT_EQ((std::vector<int32_t>{0, 40, 300, 0}), std::vector<int32_t>(gSent[3].word, gSent[3].word + 4));
  EXPECT_EQ((std::vector<int32_t>{112, 41, 0, 18}), std::vector<int32_t>(gSent[7].word, gSent[7].word + 4));
}

TEST_F(XpDrawHelpers, FirstFatalStatusStopsTheHelper)
{
  gFailAt = 1;
  EXPECT_EQ(0x1017u, xp_PrintStringOnDrawArea(nullptr, nullptr, 2, 6, 10, 0, XP_TRANSPARENT, "x"));
  EXPECT_EQ(2u, gSent.size());
  gSent.clear();
  // The third event fails here, so the helper must stop at three of the six that a complete border
  // sends.
  gFailAt = 2;
  EXPECT_EQ(0x1017u, xp_DrawBorder(nullptr, nullptr, 0, 0, 20, 20, 0, 1, 1));
  EXPECT_EQ(3u, gSent.size());
}

// The expected places follow from a distance of 40. A window of 220 by 35 at (200, 100) is centred
// at x 200 - 110 = 90 and starts at y 140. At y 250 it would end at 325, past 272, so it goes
// above: 250 - 40 - 35 = 175. Beside the point, the window of 40 by 80 starts at x 240 and is
// centred in height: 100 - 40 = 60.
TEST(XpSpotPosition, PopUpsStayInsideTheChartAndOffThePoint)
{
  const XP_Bounds chart = {0, 0, 480, 272};
  const struct {
    XP_Point p;
    XP_Size size;
    XP_Point expected;
  } cases[] = {
      {{200, 100}, {220, 35}, {90, 140}},   // below the point
      {{200, 250}, {220, 35}, {90, 175}},   // near the bottom: 40 pixels above
      {{460, 100}, {220, 35}, {260, 140}},  // near the right edge: ends at it
      {{30, 100}, {220, 35}, {0, 140}},     // near the left edge
      {{200, 100}, {40, 80}, {240, 60}},    // narrow: beside the point
      {{200, 10}, {40, 80}, {240, 0}},      // not above the top
      {{200, 20}, {300, 250}, {50, 0}},     // too high for below: above, kept at the top
  };
  for (const auto &c : cases) {
    XP_Point at;
    xp_ComputeSpotPosition(c.p, c.size, chart, &at, XP_PLACEMENT_DISTANCE);
    EXPECT_EQ(c.expected.x, at.x) << c.p.x << "," << c.p.y;
    EXPECT_EQ(c.expected.y, at.y) << c.p.x << "," << c.p.y;
  }
}

}  // namespace

#include "chart/tests/chart_view_fixture.h"
#include "chart/tests/content_test_util.h"

namespace {

TEST(XpSpotPosition, MercatorPointsBecomeViewPixelsDoubledInLargeMode)
{
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 1000 * 16384, 1000 * 16384, 1000, 1000}, {}});
  const MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  // Zoom shift 14 makes a pixel 2^14 = 16384 metres, so the point below lies at pixel (100, 200)
  // from the view's corner.
  chartview::SetView(&map, h, 14, 0, 0, 512, 512, 5);
  const MeterPos m = {100 * 16384, 200 * 16384};
  PixelPos relative{};
  XP_Point at{};
  ASSERT_EQ(QMX_SUCCESS, xp_convertMercMeterPointToRelPoint(&map, 1, &m, &relative, &at));
  EXPECT_EQ(100, at.x);
  EXPECT_EQ(200, at.y);
  ASSERT_EQ(QMX_SUCCESS, xp_convertMercMeterPointToRelPoint(&map, 2, &m, &relative, &at));
  EXPECT_EQ(200, at.x);
  EXPECT_EQ(400, at.y);
  // Mode 2 doubles only the last output; the relative position stays in undoubled view pixels.
  EXPECT_EQ(100, relative.x);
}

}  // namespace
