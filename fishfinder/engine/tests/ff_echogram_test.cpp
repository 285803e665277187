// The echogram's pieces without threads: the column buffer's scrolling,
// zoom windows by role, depth scale ticks and the SAFE ZONE bar, the
// layouts with their separator, fish icons, the depth cursor's label, the
// seabed arrow and the zoom-limit history.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/tests/ff_test_fonts.h"

namespace {

// Feeds hand-made pings to the echogram's charts, then checks zoom windows, tick tables and single
// pixels against numbers worked out by hand. A Ping holds the samples and the column record that
// points at them, and its line goes to InsertColorline. A Picture is the 16-bit image that charts
// and attachments draw into. The tests of the draw manager write the global gColorLine under its
// mutex instead. The global gFFDrawView is shared between tests too, and a change to it reaches
// the attachments through ActivateAttachment.
struct Picture {
  Picture(int32_t w, int32_t h) : pixels(static_cast<size_t>(w * h), 0), image{pixels.data(), w, h} {}
  uint16_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * image.width + x)]; }
  // Both ends of each range are included and nothing is clipped, so callers must stay inside the
  // picture.
  int Count(int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint16_t colour) const
  {
    int n = 0;
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) n += At(x, y) == colour;
    return n;
  }
  // Must stay declared before image, whose initialiser takes pixels.data(). A copied Picture would
  // still draw into the pixels of its source.
  std::vector<uint16_t> pixels;
  _DrawContext image;
};

// A ping of `count` samples over [upper, lower] in metres.
struct Ping {
  Ping(int32_t count, int32_t upper, int32_t lower, int32_t seabed) : samples(static_cast<size_t>(count), 0x1234)
  {
    // The record points into samples, so the Ping must outlive its use and must not be copied. The
    // casts keep the metres per sample from being an integer division: 12 m over 512 samples is
    // 0.0234, not 0.
    line = {1,
            samples.data(),
            count,
            upper,
            lower,
            seabed,
            static_cast<float>(lower - upper) / static_cast<float>(count),
            1,
            0,
            0,
            nullptr,
            nullptr};
  }
  std::vector<uint16_t> samples;
  _ColorLine line;
};

TEST(ChartBuffer, SurplusStrideScrollAndWidening)
{
  // The surplus is a quarter of the width for 400 and 268 but half of it for 130. The stride is
  // width plus surplus.
  const struct {
    int32_t width, surplus, stride;
  } cases[] = {{400, 100, 500}, {130, 65, 195}, {268, 67, 335}};
  for (const auto &c : cases) {
    FFChartBuffer b(c.width, 4);
    EXPECT_EQ(FFChartBuffer::SurplusOf(c.width), c.surplus) << c.width;
    EXPECT_EQ(b.stride, c.stride) << c.width;
  }
  EXPECT_THROW(FFChartBuffer(401, 4), int);

  FFChartBuffer b(400, 2);
  uint16_t column[2];
  // Writing starts at position 400, so 100 columns fill the surplus up to the stride of 500. The
  // next one finds no room, and the contents move left before it is stored at 400.
  for (int i = 1; i <= 101; ++i) {
    column[0] = column[1] = static_cast<uint16_t>(i);
    b.InsertDataSamples(column, static_cast<float>(i), 1.0f, 0.5f);
  }
  EXPECT_EQ(b.writePos, 401) << "the 101st column moved everything left by 100";
  std::vector<uint16_t> row(400);
  ASSERT_EQ(b.GetBufferDataRow(1, row.data()), 400);
  EXPECT_EQ(row[399], 101);
  // Column 1 was stored at 400 and moved to 300. The window is the 400 columns before writePos,
  // here 1 to 400, so it shows up at index 299.
  EXPECT_EQ(row[299], 1);
  EXPECT_EQ(row[298], FF_BUFFER_BACKGROUND);
  float top, pps, dps;
  b.GetDepthInformation(399, &top, &pps, &dps);
  EXPECT_EQ(top, 101.0f);
  b.GetDepthInformation(0, &top, &pps, &dps);
  EXPECT_EQ(top, -1.0f) << "a column never written has no depth scale";
  // The buffer has rows 0 and 1. A row past the end gives a count of 0.
  EXPECT_EQ(b.GetBufferDataRow(2, row.data()), 0);

  b.Resize(268);
  EXPECT_EQ(b.stride, 500) << "a smaller width keeps the storage";
  b.Clean();
  b.Resize(400);
  ASSERT_EQ(b.GetBufferDataRow(1, row.data()), 400);
  EXPECT_EQ(row[0], FF_BUFFER_BACKGROUND) << "widened past what was written: background";
}

TEST(ChartBuffer, UnitChangeConvertsStoredDepths)
{
  FFChartBuffer b(4, 1);
  b.SetDepthUnit(0);
  uint16_t c = 0;
  // The unit at the time of the insert is feet (0). Changing to metres (1) has to multiply by
  // 0.3048 both the top depth, 10 to 3.048, and the depth per sample, 2 to 0.6096.
  b.InsertDataSamples(&c, 10.0f, 1.0f, 2.0f);
  b.SetDepthUnit(1);
  float top, pps, dps;
  b.GetDepthInformation(3, &top, &pps, &dps);
  EXPECT_FLOAT_EQ(top, 3.048f);
  EXPECT_FLOAT_EQ(dps, 0.6096f);
  // The -1 of an unwritten column is a marker and not a depth, so the conversion must leave it
  // alone.
  b.GetDepthInformation(2, &top, &pps, &dps);
  EXPECT_EQ(top, -1.0f);
}

TEST(Chart, ZoomWindowsByRole)
{
  FFChart chart(268, 234);
  Ping p(512, 0, 12, 500);
  chart.ChangeMode(FFROLE_BOTTOM_ZOOM);
  ASSERT_EQ(chart.InsertColorline(&p.line), 1);
  EXPECT_EQ(chart.zoomBottom - chart.zoomTop, 106) << "2.5 m of 12/512 m samples";
  // The window ends five samples below the seabed, 500 + 5 = 505, and starts 106 above that.
  EXPECT_EQ(chart.zoomTop, 399);
  EXPECT_EQ(chart.zoomBottom, 505);
  // The end is held to the last sample, 511 instead of 515. That moves the window by 6 only, and
  // the small step is ignored so the picture does not jitter with the seabed.
  p.line.seabed = 510;  // wants 405..511: within the tolerance of 10, kept
  ASSERT_EQ(chart.InsertColorline(&p.line), 1);
  EXPECT_EQ(chart.zoomTop, 399);
  p.line.seabed = 200;
  ASSERT_EQ(chart.InsertColorline(&p.line), 1);
  // The wanted end is 205, and 205 - 106 = 99 is far outside the tolerance, so the window follows.
  EXPECT_EQ(chart.zoomTop, 99);
  EXPECT_FLOAT_EQ(chart.topDepth, 99 * 12.0f / 512);

  chart.ChangeMode(FFROLE_BOTTOM_LOCK);
  p.line.seabed = 300;
  ASSERT_EQ(chart.InsertColorline(&p.line), 1);
  // A quarter of 106 is 26, so the window starts at 220 and the seabed lies 80 of 106 samples
  // down.
  EXPECT_EQ(chart.zoomTop, 300 - 106 + 26) << "seabed at three quarters";

  chart.ChangeMode(FFROLE_MARKER_ZOOM);
  chart.rowMarker = 117;
  ASSERT_EQ(chart.InsertColorline(&p.line), 1);
  // Row 117 of 234 is sample 256 of 512. Half a window, 53, is taken off to centre it, which gives
  // 203.
  EXPECT_EQ(chart.zoomTop, static_cast<int>(117 / (234.0f / 512) - 53));

  // At 2 m over 512 samples, a 2.5 m window would need 640 samples, more than the ping has.
  Ping shallow(512, 0, 2, 100);
  chart.ChangeMode(FFROLE_BOTTOM_LOCK);
  EXPECT_EQ(chart.InsertColorline(&shallow.line), 0) << "no zoom below the smallest range";

  // Values that must not draw outside or divide by zero.
  Ping odd(512, 0, 12, 100000);
  for (int32_t role : {0, 1, 2, 3, 4}) {
    chart.ChangeMode(role);
    EXPECT_EQ(chart.InsertColorline(&odd.line), 1) << role;
    // The seabed index is held to the last sample, and 511 * 234 / 512 truncates to 233, the
    // chart's last row, whatever the role.
    EXPECT_EQ(chart.seabedRow, static_cast<int>(511 * (234.0f / 512)));
  }
  // No samples at all, then a range of 0 m, then 195 m per sample, where a 2.5 m window is less
  // than one sample high.
  Ping empty(0, 0, 12, 0);
  Ping flat(512, 5, 5, 0);
  Ping huge(512, 0, 100000, 10);
  for (int32_t role : {0, 1, 3, 4}) {
    chart.ChangeMode(role);
    EXPECT_EQ(chart.InsertColorline(&empty.line), 0);
    // The results of these two are left open. What counts is that the calls return and that the
    // chart can still draw afterwards.
    chart.InsertColorline(&flat.line);
    chart.InsertColorline(&huge.line);
  }
  Picture pic(268, 234);
  EXPECT_EQ(chart.Draw(&pic.image), 1);
}

TEST(Chart, MarkersAndDepthInfo)
{
  FFChart chart(130, 234);
  EXPECT_EQ(chart.GetDepthInfo(), -1.0f) << "before any ping";
  chart.columnMarker = 2;
  // Column 2 is the leftmost place of the marker and row 233 the lowest, so both moves are
  // ignored.
  chart.MoveMarkerH(-1);
  EXPECT_EQ(chart.columnMarker, 2);
  chart.rowMarker = 233;
  chart.MoveMarkerV(1);
  EXPECT_EQ(chart.rowMarker, 233);
  Ping p(512, 0, 20, 256);
  chart.InsertColorline(&p.line);
  // A single ping fills the newest column only, which is 129 in a chart 130 wide. The marker has
  // to stand there to find a depth scale.
  chart.columnMarker = 129;
  chart.rowMarker = 116;
  // The depth is taken at the lower edge of the marker's row, hence 116 + 1: 117 * 20 / 234 = 10
  // m.
  EXPECT_NEAR(chart.GetDepthInfo(), 117 * 20.0f / 234, 1e-4);
}

// Expected ticks for a depth range, in the unit of that range. The step grows with the range: 2
// for 20, 5 for 30, 20 for 90, where the last tick stays below the bottom.
struct ScaleCase {
  float top, bottom;
  int32_t unit;
  std::vector<float> ticks;
};

TEST(ChartScale, Ticks)
{
  const ScaleCase cases[] = {
      {0, 20, 1, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
      {0, 30, 1, {0, 5, 10, 15, 20, 25, 30}},
      {0, 90, 0, {0, 20, 40, 60, 80}},
  };
  for (const auto &c : cases) {
    FFChart chart(130, 234);
    FFAttachChartScale scale(&chart);
    // The chart gets the address of a local object that is destroyed before the chart is, so it
    // must not free its attachments.
    chart.AddAttachment(&scale);
    chart.topDepth = c.top;
    chart.bottomDepth = c.bottom;
    scale.depthUnit = c.unit;
    // The depths were set by hand without a ping, so the ticks have to be computed on request.
    scale.ForceUpdate();
    ASSERT_EQ(scale.tickCount, static_cast<int>(c.ticks.size())) << c.bottom;
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      EXPECT_NEAR(scale.tickValues[i], c.ticks[i], 1e-4) << c.bottom << " tick " << i;
      // The range is spread over rows 0 to 233 and truncated: 10 m of 20 is row 116, and 20 m is
      // row 233.
      EXPECT_EQ(scale.tickRows[i], static_cast<int>((c.ticks[i] - c.top) * 233 / (c.bottom - c.top)));
    }
  }
}

TEST(ChartScale, SafeZoneBar)
{
  ff_TestFonts();
  FFChart chart(400, 234);
  FFAttachChartScale scale(&chart);
  chart.AddAttachment(&scale);
  Ping p(512, 0, 20, 400);
  ASSERT_EQ(chart.InsertColorline(&p.line), 1);
  chart.SetAlarmBar(true, FFALARM_SHALLOW, 5.0f);
  Picture pic(400, 234);
  scale.Draw(&pic.image);
  const uint16_t green = 0x07C0;
  // 5 * 233 / 20 truncates to row 58.
  EXPECT_EQ(pic.At(390, 58), green) << "top edge at 5 m";
  EXPECT_EQ(pic.At(390, 232), green) << "bottom edge";
  EXPECT_NE(pic.At(390, 57), green);
  // Inside its edges the bar is solid: each of the 9 by 173 pixels is either green or the white of
  // a letter.
  EXPECT_EQ(pic.Count(390, 398, 59, 231, green) + pic.Count(390, 398, 59, 231, 0xFFFF), 9 * 173);
  const int mid = 58 + 174 / 2;
  EXPECT_GT(pic.Count(391, 398, mid - 50, mid - 38, 0xFFFF), 0) << "S of SAFE";
  EXPECT_GT(pic.Count(391, 398, mid + 46, mid + 58, 0xFFFF), 0) << "E of ZONE";
  EXPECT_EQ(pic.Count(391, 398, mid - 1, mid + 9, 0xFFFF), 0) << "a gap between the words";

  Picture small(400, 234);
  chart.SetAlarmBar(true, FFALARM_SHALLOW, 17.0f);  // 40 rows (198..232): no letters
  scale.Draw(&small.image);
  EXPECT_EQ(small.Count(391, 398, 199, 231, 0xFFFF), 0);
  // A text that would start left of the picture is refused with 0.
  EXPECT_EQ(FFWriteStringOnBuffer(&small.image, "5m", -5, 10, 0xFFFF, 0, 1), 0);
}

TEST(DrawMgr, LayoutsSeparatorAndModesBeforeTheFirstPing)
{
  ff_TestFonts();
  FFDrawMgr mgr;
  mgr.Init(400, 234);
  // The draw manager's tests share this column with other code, so it is written under its mutex.
  pthread_mutex_lock(&gColorlineMutex);
  gColorLine.count = 0;  // no ping yet
  pthread_mutex_unlock(&gColorlineMutex);
  mgr.drawing.store(true);
  for (int32_t mode : {0, 1, 2, 3, 4}) {
    mgr.ChangeDrawMode(mode);
    mgr.Draw();
    int32_t w, h;
    mgr.mainChart->GetChartDestRectSize(&w, &h);
    EXPECT_EQ(w, mode == 0 ? 400 : 130) << mode;
    EXPECT_EQ(mgr.mainChart->left, mode == 0 ? 0 : 270) << mode;
    if (mode != 0) {
      // The picture is 400 pixels wide, so this is the start of row 100. The separator takes the
      // two columns between the charts, 268 and 269, and the first two of the main chart.
      const uint16_t *row = mgr.Pixels() + 100 * 400;
      EXPECT_EQ(row[268], 0) << mode;
      EXPECT_EQ(row[269], 0);
      EXPECT_EQ(row[270], 0xFFFF);
      EXPECT_EQ(row[271], 0);
      // Mode 2 puts the marker chart on the left, the other split modes the second chart.
      FFChart *left = mode == 2 ? static_cast<FFChart *>(mgr.markerChart) : mgr.secondChart;
      EXPECT_EQ(left->width, 268);
    }
  }
  EXPECT_TRUE(mgr.markerChart->refresh) << "mode 2: the marker chart waits for the first ping";
  mgr.ResizeImgBuffer(200, 234);
  // The manager is still in split mode 4 from the loop. 136 + 64 fills the new width.
  EXPECT_EQ(mgr.mainChart->left, 136);
  EXPECT_EQ(mgr.mainChart->width, 64);
  EXPECT_THROW(mgr.ResizeImgBuffer(201, 234), int);
  EXPECT_EQ(mgr.Width(), 200) << "an odd width changes nothing";
  mgr.ShutDown();
}

TEST(Attachments, FishIconEntersAndLeaves)
{
  ff_ColourFish(0xFFFF, 0x0000);
  FFChartFishIcon fish(5.0f, 1, 20, 0xFFFF, 0, false);
  ASSERT_EQ(fish.width, 16);
  // Five columns after its ping, the icon has its left edge at 267 - 5 = 262, and only a part of
  // its 16 columns is inside.
  fish.age = 5;
  Picture pic(268, 234);
  fish.Draw(&pic.image, 267, 0, 1);
  int drawn = 0;
  for (int32_t x = 0; x < 268; ++x)
    if (pic.Count(x, x, 20, 27, 0xFFFF) > 0) {
      EXPECT_GE(x, 262);
      EXPECT_LE(x, 266);
      ++drawn;
    }
  EXPECT_GT(drawn, 0);
  // The icon goes once its age is past the right column plus its width, 267 + 16 = 283.
  fish.age = 283;
  EXPECT_FALSE(fish.IsOutOfChart(267));
  fish.age = 284;
  EXPECT_TRUE(fish.IsOutOfChart(267));
  FFChartFishIcon none(5.0f, 3, 20, 0xFFFF, 0, false);
  EXPECT_EQ(none.bitmap, nullptr) << "unknown size class";
}

TEST(Attachments, CursorLabelSidesSeabedArrowAndZoomHistory)
{
  ff_TestFonts();
  FFChart chart(130, 234);
  FFAttachDepthCursor cursor(&chart);
  FFAttachSeabedIndicator seabed(&chart);
  FFAttachZoomLimit zoom(&chart, 400);
  chart.AddAttachment(&cursor);
  chart.AddAttachment(&seabed);
  chart.AddAttachment(&zoom);
  gFFDrawView.cursorMode = 0;
  gFFDrawView.displayMode = 0;
  // Attachments take up the view's modes in this call, so gFFDrawView has to be set before it.
  chart.ActivateAttachment();
  EXPECT_FALSE(cursor.active);
  gFFDrawView.displayMode = 2;
  chart.ActivateAttachment();
  EXPECT_TRUE(cursor.active) << "marker zoom shows the cursor";

  // "No Info" is 7 characters: 44 pixels decide the side.
  for (int32_t marker : {10, 100}) {
    Picture pic(130, 234);
    cursor.columnMarker = marker;
    cursor.rowMarker = 5;
    cursor.Draw(&pic.image);
    // 7 characters of 6 pixels make 42, plus a gap of 2. At marker 10 there is no room on the left
    // and the label starts at 12; at 100 it covers 56 to 97.
    const int32_t x = marker < 44 ? marker + 2 : marker - 44;
    EXPECT_GT(pic.Count(x, x + 41, 7, 17, 0xFFFF), 20) << marker;
    EXPECT_EQ(pic.Count(0, x - 1, 7, 17, 0xFFFF), 0) << marker;
    // Row 100 is well below the label, so this is the cursor's own red line.
    EXPECT_EQ(pic.At(marker, 100), 0xF800);
  }

  Picture arrow(130, 234);
  seabed.seabedRow = 0;
  seabed.Draw(&arrow.image);
  EXPECT_EQ(arrow.Count(0, 129, 0, 233, 0xFFFF), 3);
  seabed.seabedRow = 230;
  Picture none(130, 234);
  seabed.Draw(&none.image);
  EXPECT_EQ(none.Count(0, 129, 0, 233, 0xFFFF), 0) << "within 4 rows of the bottom";

  gFFDrawView.displayMode = 1;
  chart.ActivateAttachment();
  zoom.InsertZoomPixelLimit(10, 20);
  zoom.InsertZoomPixelLimit(-1, 20);
  // Writing starts at the width of 400, so the one valid entry is at index 400.
  EXPECT_EQ(zoom.writePos, 401) << "a negative end is not recorded";
  chart.ActivateAttachment();
  EXPECT_EQ(zoom.valid[400], 1) << "the same mode keeps the history";
  gFFDrawView.displayMode = 3;
  chart.ActivateAttachment();
  EXPECT_EQ(zoom.valid[400], 0) << "another mode clears it";
  // The view is global, so it is put back for the tests that follow.
  gFFDrawView.displayMode = 0;
  gFFDrawView.cursorMode = 0;
}

}  // namespace

namespace {

// Edges belong to the boxes: a right edge at 10 and a left edge at 10 meet, 10 and 11 do not.
bool Meets(const TmplRect<int32_t> &a, const TmplRect<int32_t> &b)
{
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The rows of a buffer's window, row after row.
std::vector<uint16_t> Window(const FFChartBuffer &b)
{
  std::vector<uint16_t> all(static_cast<size_t>(b.width * b.rows));
  // Rows are packed at the window's width, not the buffer's stride, so an index is only good for
  // the width at the time of the call.
  for (int32_t r = 0; r < b.rows; ++r) b.GetBufferDataRow(r, all.data() + static_cast<size_t>(r * b.width));
  return all;
}

}  // namespace

// A clean chart narrowed (the split's small chart) still shows the start of
// its "Acquiring pings..." text, not the end of it; with the first column
// the text is gone, no cut piece of it scrolls through the window.
TEST(ChartBuffer, NarrowedCleanBufferShowsItsTextFromTheLeft)
{
  ff_TestFonts();
  FFChartBuffer wide(400, 16);
  wide.foreground = 0x0000;
  wide.background = 0xFFFF;
  // The text is drawn here, so the colours have to be set first.
  wide.Clean();
  const std::vector<uint16_t> before = Window(wide);
  wide.Resize(64);
  const std::vector<uint16_t> after = Window(wide);
  int ink = 0;
  for (int32_t r = 0; r < 16; ++r)
    for (int32_t c = 0; c < 64; ++c) {
      EXPECT_EQ(after[static_cast<size_t>(r * 64 + c)], before[static_cast<size_t>(r * 400 + c)]) << r << "," << c;
      ink += after[static_cast<size_t>(r * 64 + c)] == 0x0000;
    }
  // Without this check, two blank windows would pass the comparison above.
  EXPECT_GT(ink, 0);
  // Once columns came in, the text is gone and a narrower window shows the
  // newest of them.
  uint16_t column[16];
  std::fill(column, column + 16, static_cast<uint16_t>(0x1234));
  wide.Resize(134);
  wide.Clean();
  wide.InsertDataSamples(column, 0.0f, 1.0f, 1.0f);
  const std::vector<uint16_t> shown = Window(wide);
  for (int32_t r = 0; r < 16; ++r) {
    EXPECT_EQ(shown[static_cast<size_t>(r * 134 + 133)], 0x1234);
    for (int32_t c = 0; c < 133; ++c) ASSERT_EQ(shown[static_cast<size_t>(r * 134 + c)], 0xFFFF) << r << "," << c;
  }
}

// The symbol view with a school of fish under the boat for many pings: the
// icons, their depth labels and the depth scale never cover one another;
// every label sits on a cleared box; and outside what the overlays placed
// the picture is the echogram itself, nothing left from earlier drawings.
TEST(SymbolView, IconsLabelsAndScaleKeepApartAndScrollClean)
{
  ff_TestFonts();
  FFDrawMgr mgr;
  mgr.Init(400, 234);
  FFChart *charts[3] = {mgr.mainChart, mgr.secondChart, mgr.markerChart};
  // Overlays in pure black and white can be told from the echogram, whose samples are all 0x1234.
  for (FFChart *c : charts) c->SetColours(0xFFFF, 0x0000);
  ff_ColourFish(0x0000, 0xFFFF);
  mgr.ChangeDrawMode(FFDM_SYMBOLS);
  // Drops whatever view settings an earlier test left behind.
  gFFDrawView = FFDrawView{};
  gFFDrawView.displayMode = FFDM_SYMBOLS;
  gFFDrawView.fishSymbol = 1;  // icons with their depths
  mgr.drawing.store(true);
  Ping ping(512, 2, 25, 480);
  // At 23 m over 234 rows these depths are only 2 to 3 rows apart, so labels placed without regard
  // to each other would overlap.
  float depths[3] = {14.8f, 15.0f, 15.3f};
  int32_t classes[3] = {1, 2, 0};
  const FFChart *left = mgr.secondChart;
  // The shared column goes back as it was, even when a check stops the test:
  // its fish arrays belong to the ping parser.
  struct KeepColorLine {
    KeepColorLine() : kept(gColorLine) {}
    // Runs before the arrays and the ping above are destroyed, since locals go in reverse order.
    // The global column is therefore not left pointing at them.
    ~KeepColorLine() { gColorLine = kept; }
    _ColorLine kept;
  } keep;
  int shownIcons = 0;
  for (int i = 0; i < 160; ++i) {
    pthread_mutex_lock(&gColorlineMutex);
    // Replaces the whole record, so the fish fields have to be set after it, and again for each
    // ping.
    gColorLine = ping.line;
    gColorLine.fishPending = 1;
    gColorLine.fishCount = 3;
    gColorLine.fishDepths = depths;
    gColorLine.fishClasses = classes;
    pthread_mutex_unlock(&gColorlineMutex);
    mgr.UpdateCharts();
    mgr.Draw();
    const FFTakenBoxes &taken = left->taken;
    for (size_t a = 0; a < taken.size(); ++a)
      for (size_t b = a + 1; b < taken.size(); ++b)
        ASSERT_FALSE(Meets(taken[a], taken[b])) << "column " << i << ": boxes " << a << " and " << b;
    // Overwritten with each ping, so the check after the loop is about the last picture. 160
    // columns are fewer than the chart's 268, so the first fish are still in view.
    shownIcons = static_cast<int>(taken.size());
  }
  EXPECT_GT(shownIcons, 4) << "the scale and some of the fish with their labels";
  // The left chart's pixels: inside a placed box ink, paper or the echogram
  // (the scale's line runs over it); outside them exactly the chart's own
  // column buffer.
  std::vector<uint16_t> row(static_cast<size_t>(left->width));
  const uint16_t *image = mgr.Pixels();
  for (int32_t y = 0; y < left->rows; ++y) {
    left->buffer->GetBufferDataRow(y, row.data());
    for (int32_t x = 0; x < left->width; ++x) {
      const uint16_t p = image[static_cast<size_t>(y * 400 + x)];
      // A box of a single pixel asks whether any placed box covers this point. The left chart
      // starts at column 0, so its x is also the picture's.
      const bool inBox = !ff_BoxIsFree(left->taken, {x, y, x, y});
      if (inBox)
        ASSERT_TRUE(p == 0x0000 || p == 0xFFFF || p == row[static_cast<size_t>(x)]) << x << "," << y;
      else
        ASSERT_EQ(p, row[static_cast<size_t>(x)]) << x << "," << y;
    }
  }
  mgr.ShutDown();
}
