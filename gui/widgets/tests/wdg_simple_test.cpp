// Labels, line, rectangle, bitmap, draw area, text area and the window
// calls of the application interface.
#include <string>

#include "gui/widgets/tests/wdg_test_util.h"
#include "kernel/utilities/smartcpy.h"

namespace {

using namespace wdg_test;
namespace TE = ToolkitEvent;

// Creates windows with the display-only widgets and areas and checks object fields and single
// pixels after creation and after each application call. Expected positions are worked out from
// the 6-pixel cells of the test font and the widget's own corner, since most area drawing counts
// from there. A second fixture further down adds a small frame buffer and a screen context, so
// that opening, closing and refreshing a window can be followed onto the screen itself. Steps
// within a test build on each other, because colours, modes and the language stay set until
// changed.
class SimpleTest : public WidgetTest {};

// The id means a language string or a code table entry depending on the class the record is added
// to.
LabelInitRecord Label(int32_t x, int32_t y, int32_t w, uint32_t attribute, int32_t id)
{
  LabelInitRecord r{};
  r.head = Head(x, y, w, 9, attribute, 0x0000, 0xFFFF);
  r.zoomX = r.zoomY = 1;
  r.id = id;
  return r;
}

// Leftmost column of the row band holding a pixel of colour c.
int32_t FirstColumn(const Win &w, int32_t y, int32_t h, uint16_t c)
{
  // Scans from the left and stops at the first hit; -1 means the colour does not occur in the
  // band.
  for (int32_t x = 0; x < w.win.gc.width; ++x)
    if (w.Count(x, y, 1, h, c) > 0) return x;
  return -1;
}

TEST_F(SimpleTest, LabelsAlignColourAndLanguage)
{
  Win w(120, 40);
  w.Add(WidgetClass::LangLabel, Label(10, 0, 100, WTK_ALIGN_CENTRE, kAuto));  // "AUTO", 24 pixels
  w.Add(WidgetClass::LangLabel, Label(0, 12, 20, WTK_ALIGN_CENTRE, kSpeed));  // wider than the label
  w.Add(WidgetClass::TextLabel, Label(0, 24, 40, 0x000002u, 5));              // "KTS", inverse
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  // Centring leaves (100 - 24) / 2 = 38 pixels on the left of "AUTO", and the letter A has ink in
  // the first column of its cell.
  EXPECT_EQ(10 + 38, FirstColumn(w, 0, 9, 0xFFFF));
  // "SPEED" needs 30 pixels and the label has 20, so it starts at the left edge instead of at a
  // negative offset.
  EXPECT_EQ(0, FirstColumn(w, 12, 9, 0xFFFF));
  // Inverse: white background, black text.
  EXPECT_EQ(0xFFFF, w.Pixel(39, 24));
  EXPECT_GT(w.Count(0, 24, 40, 9, 0x0000), 0);

  const LabelObject *lang = w.Obj<LabelObject>(WidgetClass::LangLabel, 1);
  const LabelObject *code = w.Obj<LabelObject>(WidgetClass::TextLabel, 0);
  const uint8_t *kts = code->text;
  // The language is switched first, and WN_LLLangChange then makes the label look its id up again
  // in the new table.
  ASSERT_EQ(QMX_SUCCESS, cl_SetLanguage(1));
  ASSERT_EQ(QMX_SUCCESS, WN_LLLangChange(&w.win, 1, 0, nullptr));
  // Compares addresses: the label points at the table's string and holds no copy, so the table
  // must outlive the label.
  EXPECT_EQ(cl_GetLangString(kSpeed), lang->text);
  // A LangString begins with its length and has no terminator, so the text is built from text[0]
  // characters starting at text + 1.
  EXPECT_EQ(std::string("VITESSE"), std::string(reinterpret_cast<const char *>(lang->text + 1), lang->text[0]));
  EXPECT_EQ(kts, code->text);
  // Ids without a string are refused and change nothing.
  EXPECT_EQ(WTK_ERR_LANG_ID, WN_LLSetLangCode(&w.win, 0, 999, nullptr));
  // Ids count from 1, so 0 names no string, just as 999 lies past the end of the table.
  EXPECT_EQ(WTK_ERR_LANG_ID, WN_TLSetTextCode(&w.win, 0, 0, nullptr));
  EXPECT_EQ(kts, code->text);
  EXPECT_EQ(QMX_SUCCESS, WN_TLSetTextCode(&w.win, 0, 1, nullptr));
  EXPECT_EQ(cl_GetCodeString(1), code->text);
  // Labels take no language change of their own class other than LangLabel.
  EXPECT_EQ(WTK_ERR_EVENT, w.Send(WidgetClass::TextLabel, 0, TE::LangChange));
}

TEST_F(SimpleTest, LinesRectanglesAndBitmaps)
{
  Win w(100, 40, 0x0000);
  LineInitRecord hline{Head(0, 0, 50, 7, uint32_t{WDG_LINE_HDOUBLE} | WTK_ATTR_PATTERNS_OFF, 0x07E0, 0xF800), 0, 1, 1};
  w.Add(WidgetClass::Line, hline);
  RectangleInitRecord border{};
  border.head = Head(0, 10, 20, 10, 0x08 | 0x400, 0x0000, 0x001F);
  border.fillIndex = WTK_NO_PATTERN_INDEX;  // border only
  border.frame4 = 0xFFFF;
  w.Add(WidgetClass::Rectangle, border);
  // Copies the border-only record and swaps which of the two pattern fields is switched off, so
  // both rectangles share their colours.
  RectangleInitRecord fill = border;
  fill.head.x = 30;
  fill.fillIndex = 0;
  fill.borderPattern = WTK_NO_PATTERN_INDEX;  // fill only
  w.Add(WidgetClass::Rectangle, fill);
  // Sixteen red pixels, each stored high byte first.
  static const uint8_t image[4 * 4 * 2] = {0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8,
                                           0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00,
                                           0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00};
  ASSERT_EQ(QMX_SUCCESS, win_AddBitmap(5, image, 4, 4, 32, 8));
  gr_SetBmpColorDepth(5, 16);
  GBitmapInitRecord bmp{Head(60, 10, 4, 4, 0x01000001u, 0, 0xFFFF), {5, 0, 1, 1}, 0, 0};
  w.Add(WidgetClass::GBitmap, bmp);
  GBitmapInitRecord selected = bmp;
  selected.head.x = 70;
  // Differs from the plain bitmap's attribute in the low bits, 2 in place of 1, which gives the
  // selected look checked at the end.
  selected.head.attribute = 0x01000002u;
  w.Add(WidgetClass::GBitmap, selected);
  ASSERT_FALSE(qmx_IsFatal(w.Create()));

  // The record asks for a height of 7, but a double line is always given the 2 rows it needs.
  EXPECT_EQ(2, w.Obj<LineObject>(WidgetClass::Line)->core.height);
  EXPECT_EQ(0xF800, w.Pixel(10, 0));  // lower line in colour 1
  EXPECT_EQ(0x07E0, w.Pixel(10, 1));  // upper line in colour 0
  EXPECT_EQ(0x0000, w.Pixel(10, 2));
  EXPECT_EQ(0xFFFF, w.Pixel(0, 15));  // border, no fill
  EXPECT_EQ(0x0000, w.Pixel(5, 15));
  EXPECT_EQ(0x001F, w.Pixel(30, 15));  // fill, no border
  EXPECT_EQ(0x001F, w.Pixel(35, 15));
  EXPECT_EQ(0xF800, w.Pixel(61, 11));
  // Every bit is flipped by white, so red 0xF800 becomes 0x07FF.
  EXPECT_EQ(0xF800 ^ 0xFFFF, w.Pixel(71, 11));  // selected: inverted in colour 1
}

// Clear colour blue, drawing colour red and the frame colours all differ, so one pixel tells which
// operation painted it last.
DrawAreaInitRecord Area(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t attribute)
{
  DrawAreaInitRecord r{};
  r.head = Head(x, y, w, h, attribute, 0x0000, 0x07E0);
  r.frame4 = r.frame3 = 0xFFFF;
  r.frame5 = r.frame6 = 0x8410;
  r.clearColour = 0x001F;
  r.drawColour = 0xF800;
  return r;
}

TEST_F(SimpleTest, DrawAreaKeepsItsOwnState)
{
  Win w(100, 60);
  w.Add(WidgetClass::DrawArea, Area(10, 10, 40, 40, 0x0C));  // border code 12
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  ToolkitWindow *win = &w.win;
  const DrawAreaObject *o = w.Obj<DrawAreaObject>(WidgetClass::DrawArea);
  const ColorRecord bad = {2, 0x1234};
  // The first member selects which colour is set, and 2 is not a valid choice; the stored colour
  // must come through unchanged.
  EXPECT_EQ(WTK_ERR_COLOUR, WN_DASetColor(win, 0, &bad, nullptr));
  EXPECT_EQ(0xF800, o->drawColour);

  ASSERT_EQ(QMX_SUCCESS, WN_DAClearAll(win, 0, nullptr));
  EXPECT_EQ(0x001F, w.Pixel(12, 12));
  EXPECT_NE(0x001F, w.Pixel(11, 11));  // the two-pixel frame stays

  // Polyline: move to (10, 10), draw to (15, 10) and (15, 15).
  const int32_t words[] = {0, 0, 0, 10, 10, 5, 0, 0, 5};
  // The last two members are the current point. It starts at (0, 0) and is written back, ending at
  // 10 + 5 = 15 in both directions.
  PolylineRecord poly = {9, words, 0, 0};
  ASSERT_EQ(QMX_SUCCESS, w.Send(WidgetClass::DrawArea, 0, TE::DrawPolyline, &poly));
  EXPECT_EQ(15, poly.curX);
  EXPECT_EQ(15, poly.curY);
  // The polyline's points are window coordinates, so its (12, 10) is pixel (12, 10). The line
  // drawn next counts from the area's corner instead.
  EXPECT_EQ(0xF800, w.Pixel(12, 10));
  EXPECT_EQ(0xF800, w.Pixel(15, 13));
  EXPECT_EQ(0xF800, w.Pixel(15, 15));

  const DrawLineRecord line = {2, 30, 20, 0};
  ASSERT_EQ(QMX_SUCCESS, WN_DADrawLine(win, 0, &line, nullptr));
  // The start point (2, 30) of the line, moved by the area's corner (10, 10).
  EXPECT_EQ(0xF800, w.Pixel(10 + 2, 10 + 30));
  EXPECT_EQ(0, w.win.gc.patternStatus);

  // Angles are brought into 0 to 359: -90 + 360 = 270, and 725 - 2 x 360 = 5.
  for (auto [in, stored] : {std::pair{-90, 270}, {725, 5}}) {
    int32_t angle = in;
    w.Send(WidgetClass::DrawArea, 0, TE::SetPrintingDir, &angle);
    EXPECT_EQ(stored, o->printDir);
  }
  // The area is 40 x 40, so 39 is the last column and row inside and x = 40 is already out.
  for (auto [x, y, flag] : {std::tuple{40, 0, 0}, {39, 39, 1}}) {
    int32_t p[2] = {x, y}, out = -1;
    w.Send(WidgetClass::DrawArea, 0, TE::CheckPoint, p, &out);
    EXPECT_EQ(flag, out) << x;
  }
  int32_t mode = 24, tool = 1;
  // The comma operator sends the tool first and passes on the status of the mode alone. The mode
  // is judged against the tool already set, so the order matters.
  EXPECT_EQ(WDA_XOR_WITH_BRUSH, (w.Send(WidgetClass::DrawArea, 0, TE::SetDrawingTool, &tool),
                                 w.Send(WidgetClass::DrawArea, 0, TE::SetGMode, &mode)));
  // Puts tool and mode back to 0, because the area would otherwise carry them into the drawing
  // that follows.
  tool = 0;
  w.Send(WidgetClass::DrawArea, 0, TE::SetDrawingTool, &tool);
  mode = 0;
  w.Send(WidgetClass::DrawArea, 0, TE::SetGMode, &mode);

  // Deferred refresh leaves WN_DARefresh's mode 0 and sets refresh-pending.
  ASSERT_EQ(QMX_SUCCESS, WN_DARefresh(win, 0, nullptr));
  EXPECT_EQ(0, o->core.refreshMode);
  const RectRecord r = {20, 20, 4, 4};
  ASSERT_EQ(QMX_SUCCESS, WN_DADrawRectangle(win, 0, &r, nullptr));
  EXPECT_EQ(1, o->core.refreshPending);

  // Texts print at the cursor, which does not move.
  const FontRecord font = {0, 1, 1, 0};
  const PointRecord at = {3, 3};
  ASSERT_EQ(QMX_SUCCESS, WN_DAPrintString(win, 0, &font, &at, "I", nullptr));
  const int once = w.Count(13, 13, 6, 7, 0xF800);
  EXPECT_GT(once, 0);
  ASSERT_EQ(QMX_SUCCESS, WN_DAPrintString(win, 0, &font, &at, "I", nullptr));
  // Printing the same letter again covers the same pixels. Had the cursor advanced, this count
  // would still match, but the next cell, checked below, would show ink.
  EXPECT_EQ(once, w.Count(13, 13, 6, 7, 0xF800));
  EXPECT_EQ(0, w.Count(19, 13, 6, 7, 0xF800));

  // A size not smaller than the window is refused.
  const int32_t size[2] = {100, 20};
  EXPECT_EQ(WTK_TOO_LARGE, WN_DASetDim(win, 0, size, nullptr));
}

TEST_F(SimpleTest, TextAreaClearsAndPrints)
{
  Win w(100, 60);
  TextAreaInitRecord r{};
  r.head = Head(10, 10, 40, 30, 0x0C, 0x0000, 0xFFFF);
  r.frame3 = r.frame4 = 0xFFFF;
  r.clearColour = 0x001F;
  r.drawColour = 0x07E0;
  w.Add(WidgetClass::TextArea, r);
  TextAreaInitRecord plain = r;
  // Border code 0x04 draws no frame, so clearing this area reaches its corner pixel, while the
  // framed one keeps its outer two pixels.
  plain.head = Head(60, 10, 20, 20, 0x04, 0x0000, 0xFFFF);
  w.Add(WidgetClass::TextArea, plain);
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  ASSERT_EQ(QMX_SUCCESS, WN_TAClearAll(&w.win, 0, nullptr));
  EXPECT_EQ(0x001F, w.Pixel(12, 12));
  EXPECT_NE(0x001F, w.Pixel(11, 11));
  ASSERT_EQ(QMX_SUCCESS, WN_TAClearAll(&w.win, 1, nullptr));
  EXPECT_EQ(0x001F, w.Pixel(60, 10));
  const FontRecord font = {0, 1, 1, 0};
  const PointRecord at = {4, 4};
  ASSERT_EQ(QMX_SUCCESS, WN_TAPrintString(&w.win, 0, &font, &at, "HI", nullptr));
  EXPECT_GT(w.Count(14, 14, 12, 7, 0x07E0), 0);
  const ColorRecord bad = {7, 0};
  EXPECT_EQ(WTK_ERR_COLOUR, WN_TASetColor(&w.win, 0, &bad, nullptr));
}

// Windows driven on a small frame buffer.
class WindowCallsTest : public WidgetTest {
 protected:
  // Filled with 0x1111, a value neither the window nor the bar uses, so pixels never drawn to can
  // be told apart.
  std::vector<uint16_t> fb = std::vector<uint16_t>(80 * 60, 0x1111);
  ScreenContext scr{};
  void SetUp() override
  {
    // The base set-up comes first because it initialises the toolkit, and the frame buffer must be
    // in place before the video mode is set.
    WidgetTest::SetUp();
    Smartcpy_SetFrameBuffer(fb.data(), 80, 60, 16);
    VideoModeRecord mode = {80, 60, nullptr};
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, TE::SetVideoMode, &mode, nullptr, &scr));
  }
  void TearDown() override
  {
    // Detached here because fb is destroyed with the fixture, and the copy routines would be left
    // with a pointer to freed memory.
    Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
    WidgetTest::TearDown();
  }
  // Logical y counts from the bottom of the 60 rows: Fb(6, 12) reads row 47, element 47 x 80 + 6 =
  // 3766.
  uint16_t Fb(int32_t x, int32_t y) const { return fb[(59 - y) * 80 + x]; }
};

TEST_F(WindowCallsTest, OpenCloseAndRefresh)
{
  Win w(20, 10, 0xF800);
  w.init.x = 5;
  w.init.y = 5;
  ProgBarInitRecord bar{};
  bar.head = Head(0, 0, 20, 4, WPB_FROM_LEFT | 0x04, 0x0000, 0x07E0);
  bar.maxValue = 20;
  bar.step = 1;
  w.Add(WidgetClass::ProgBar, bar);
  ASSERT_FALSE(qmx_IsFatal(w.Create()));
  ToolkitWindow *win = &w.win;
  // A position of -1, -1 keeps the one the window has, here (5, 5) from its init record. Screen
  // pixel (6, 12) is then window pixel (1, 7), above the 4 rows of the bar.
  ASSERT_EQ(QMX_SUCCESS, WN_WinOpen(win, -1, -1, &scr));
  EXPECT_EQ(0xF800, Fb(6, 12));
  EXPECT_EQ(WTK_ERR_STATE, WN_WinOpen(win, -1, -1, &scr));
  // The window's widgets update the screen at once.
  ASSERT_EQ(QMX_SUCCESS, WN_PBSetValue(win, 0, 10, &scr));
  // The value 10 of 20 fills 10 of the 20 columns, and column 2 is among them.
  EXPECT_EQ(0x07E0, Fb(5 + 2, 5 + 1));
  // Deferred: nothing reaches the screen until the refresh.
  ASSERT_EQ(QMX_SUCCESS, WN_WinRefresh(win, 0, &scr));
  ASSERT_EQ(QMX_SUCCESS, WN_PBSetValue(win, 0, 20, &scr));
  // Column 15 is filled only at the new value of 20; the screen still shows the bar at 10.
  EXPECT_NE(0x07E0, Fb(5 + 15, 5 + 1));
  ASSERT_EQ(QMX_SUCCESS, WN_WinRefresh(win, 1, &scr));
  EXPECT_EQ(0x07E0, Fb(5 + 15, 5 + 1));
  // Closed with a new place, opened again there.
  ASSERT_EQ(QMX_SUCCESS, WN_WinClose(win, 40, 30, &scr));
  EXPECT_EQ(WTK_ERR_STATE, WN_WinClose(win, -1, -1, &scr));
  int32_t x = 0, y = 0;
  // The position given on closing is stored with the window and can be read while it is closed.
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(win, &x, &y, &scr));
  EXPECT_EQ(40, x);
  EXPECT_EQ(30, y);
  ASSERT_EQ(QMX_SUCCESS, WN_WinOpen(win, -1, -1, &scr));
  EXPECT_EQ(0xF800, Fb(41, 38));
  int32_t width = 0, height = 0;
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetDimension(win, &width, &height, &scr));
  EXPECT_EQ(20, width);
  EXPECT_EQ(10, height);
}

}  // namespace
