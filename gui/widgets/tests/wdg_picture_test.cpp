// One window frame holding one widget of every class, driven through the
// toolkit and written as a PNG picture (widgets.png among the test
// pictures) for a visual check.

#include <cstdio>
#include <cstdlib>

#include "gui/widgets/tests/wdg_test_util.h"
#include "kernel/startup/tests/test_pictures.h"
#include "tools/common/tl_png.h"

namespace {

using namespace wdg_test;
namespace TE = ToolkitEvent;

// The picture three times enlarged, RGB565 to RGB.
bool WritePng(const char *path, const GrContext &gc, int scale)
{
  // Pixels go out in gf_GetPixel's own row order, where row 0 is the top of the picture. Widget
  // positions count y from the bottom, which is why the count lambda in the test flips y and this
  // one does not.
  return tl_png_Write(
      path, gc.width, gc.height, [&](int32_t x, int32_t y) { return gf_GetPixel(&gc, x, y); }, scale);
}

// The checks at the end compare pixels for exact equality, so these must be the very values the
// init records carry. RGB565 gives red the top 5 bits, green 6 and blue 5: yellow 0xFFE0 is 0xF800
// | 0x07E0.
constexpr uint16_t kNavy = 0x0010, kWhite = 0xFFFF, kGrey = 0x8410, kYellow = 0xFFE0, kGreen = 0x07E0, kRed = 0xF800,
                   kBlue = 0x001F, kBlack = 0x0000, kCyan = 0x07FF;

// Adds nothing of its own; WidgetTest's SetUp registers the font, language tables and code table
// that the widgets below print from.
class PictureTest : public WidgetTest {};

TEST_F(PictureTest, OneWidgetOfEveryClass)
{
  constexpr int32_t W = 240, H = 176;
  // Two 16-bit pixels share a 32-bit word, so 240 x 176 pixels take 21120 words. The even width
  // means no row needs padding.
  std::vector<uint32_t> pixels(W * H / 2);
  WinInit wi{0, 0, W, H, 3, 1, kTitle, 0, 0, 0, 0, {kNavy, kWhite, kBlue, kWhite, kBlack, kGrey, kWhite, kWhite}};

  RectangleInitRecord rect{};
  rect.head = Head(4, 120, 70, 36, 0x0C | 0x400, 0, kBlue);
  rect.frame3 = kWhite;
  rect.frame4 = kWhite;
  rect.frame5 = kGrey;
  rect.frame6 = kGrey;
  TextAreaInitRecord area{Head(80, 120, 76, 36, 0x08, kBlack, kWhite), 0, 0, kWhite, kWhite, kBlack, kYellow};
  DrawAreaInitRecord draw{Head(162, 120, 74, 36, 0x08, kBlack, kWhite), 0, 0, kGreen, kGreen, kBlack, kRed};
  // Declared as large as the 128 x 128 picture attached later. The shuttle shows only 70 x 44 of
  // it, so the visible part ends at x = 74, short of the text list at x = 80.
  ChartAreaInitRecord chart{Head(4, 72, 128, 128, 0x02000005u, kCyan, kWhite), 0, 0, 0, 0, kCyan, kBlue};
  TextListInitRecord list{};
  list.head = Head(80, 72, 76, 4 * 9 + 3 + 2, 0x80000008u, kBlack, kWhite);
  list.itemCount = 4;
  list.rows = 4;
  list.columns = 1;
  list.stringCellWidth = 70;
  list.stringCellHeight = 9;
  // Ids 19 to 22, "ITEM 1" to "ITEM 4"; the menu list below takes the next four, 23 to 26.
  for (int i = 0; i < 4; ++i) list.itemIds[i] = kItem + i;
  list.lineColour = kGrey;
  list.highlightColour = kBlue;
  list.highlightTextColour = kYellow;
  ProgBarInitRecord bar{Head(162, 104, 74, 10, 0x1000800u | 0x08, kBlack, kGreen), 0, 0, 0, 0, 100, 0, 5, kWhite};
  ChoiceListInitRecord choice{};
  // A layout bit is required: without one the choice list refuses to draw and answers
  // WTK_ERR_LAYOUT.
  choice.head = Head(162, 72, 74, 13, WCL_ROW | 0x08, kBlack, kWhite);
  choice.itemCount = 2;
  choice.itemWidth = 30;
  choice.itemHeight = 9;
  choice.itemSpacing = 4;
  choice.itemIds[0] = kOn;
  choice.itemIds[1] = kOff;
  choice.frameColour = kGrey;
  choice.highlightColour = kGreen;
  choice.highlightTextColour = kBlack;
  // The 7 is the id under which win_AddBitmap registers the image below; the two must stay equal.
  GBitmapInitRecord bmp{Head(4, 50, 8, 8, 0x01000001u, 0, kWhite), {7, 0, 1, 1}, 0, 0};
  TextFieldInitRecord field{};
  field.head = Head(18, 48, 50, 13, 0, kBlack, kWhite);
  field.kind = TextFieldKind::Decimal;
  field.length = 5;
  field.decimals = 1;
  field.cursorColour = kYellow;
  field.cursorTextColour = kBlack;
  // Id 5 is the fifth text of the fixture's code table, "KTS"; the language label after it takes
  // its id from the language table instead.
  LabelInitRecord code{Head(76, 50, 24, 9, 0x1, kNavy, kYellow), 0, 1, 1, 0, 5};
  LabelInitRecord lang{Head(104, 50, 60, 9, 0x2, kNavy, kWhite), 0, 1, 1, 0, kSpeed};
  LineInitRecord line{Head(4, 44, 232, 2, uint32_t{WDG_LINE_HDOUBLE} | WTK_ATTR_PATTERNS_OFF, kGrey, kWhite), 0, 1, 1};
  UpdFieldInitRecord upd{Head(4, 30, 100, 9, 0x01000001u, kNavy, kYellow), 0, 0x101, 0, 5, 0, 0, 0};
  MenuListInitRecord menu{};
  menu.head = Head(110, 4, 126, 36, 0x12400008u, kBlack, kWhite);
  menu.itemCount = 4;
  menu.columns = 2;
  menu.rows = 2;
  menu.columnWidths[0] = menu.columnWidths[1] = 60;
  for (int i = 0; i < 4; ++i) {
    menu.itemKinds[i] = WML_ITEM_LANG;
    menu.itemIds[i] = kItem + 4 + i;
  }
  menu.cellMarginX = 1;
  menu.outerMarginY = 1;
  menu.textPadX = menu.textPadY = 2;
  menu.rowSpacing = 1;
  menu.highlightColour = kRed;
  menu.highlightTextColour = kWhite;
  menu.gridColour = kGrey;
  menu.vAlign = 1;
  // Or-ed in after Head has filled the attribute, so that the bits given there are kept.
  menu.head.attribute |= WTK_ALIGN_CENTRE;

  // An 8 x 8 bitmap: a red disc on green.
  static uint8_t image[8 * 8 * 2];
  // The centre lies between pixels at (3.5, 3.5) and the squared radius is 10: pixel (1, 2) gives
  // 6.25 + 2.25 = 8.5 and is red, pixel (1, 1) gives 12.5 and stays green.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint16_t c = (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) < 10 ? kRed : kGreen;
      // High byte first, so red 0xF800 is stored as F8 00.
      image[(y * 8 + x) * 2] = static_cast<uint8_t>(c >> 8);
      image[(y * 8 + x) * 2 + 1] = static_cast<uint8_t>(c);
    }
  // The last two numbers agree with 8 x 8 x 2 = 128 bytes for the image and 8 x 2 = 16 bytes for a
  // row; a bitmap of another size must change both.
  ASSERT_EQ(QMX_SUCCESS, win_AddBitmap(7, image, 8, 8, 128, 16));
  gr_SetBmpColorDepth(7, 16);

  // Class arrays of the frame (index = class - 2).
  WinFrameInfo info{};
  WidgetHandle handles[WTK_FRAME_CLASSES]{};
  TextAreaObject oArea{};
  DrawAreaObject oDraw{};
  ChartAreaObject oChart{};
  TextListObject oList{};
  GBitmapObject oBmp{};
  LineObject oLine{};
  RectangleObject oRect{};
  UpdFieldObject oUpd{};
  ProgBarObject oBar{};
  TextFieldObject oField{};
  ChoiceListObject oChoice{};
  MenuListObject oMenu{};
  LabelObject oCode{}, oLang{};
  // The order must follow the class numbers, entry i being class i + 2, and must be the same in
  // the objects array. The pointers are untyped, so the compiler does not notice two swapped
  // entries.
  const void *inits[WTK_FRAME_CLASSES] = {&code, &lang, &area, &draw, &chart, &list,   &bmp,
                                          &line, &rect, &upd,  &bar,  &field, &choice, &menu};
  void *objects[WTK_FRAME_CLASSES] = {&oCode, &oLang, &oArea, &oDraw, &oChart, &oList,   &oBmp,
                                      &oLine, &oRect, &oUpd,  &oBar,  &oField, &oChoice, &oMenu};
  info.pixels = pixels.data();
  info.init = &wi;
  // One widget per class, so every widget has index 0 in its class, which is what send relies on.
  for (int i = 0; i < WTK_FRAME_CLASSES; ++i) {
    info.counts[i] = 1;
    info.inits[i] = inits[i];
    info.objects[i] = objects[i];
    info.handles[i] = &handles[i];
  }
  WinFrame frame{};
  ASSERT_FALSE(qmx_IsFatal(wfr_ProcessEvent(&frame, TE::Init, &info, nullptr, nullptr)));
  // The event record names no widget, so the focus has to be moved to widget 0 of the class first.
  // Only the status of the event itself is returned; that of the focus command is dropped.
  auto send = [&](int32_t cls, int32_t event, void *in = nullptr, void *out = nullptr) {
    FocusTarget t = {cls, 0};
    FocusCommandRecord f = {FOCUS_WIDGET, &t};
    wfr_ProcessEvent(&frame, TE::FocusCommand, &f, nullptr, nullptr);
    return wfr_ProcessEvent(&frame, event, in, out, nullptr);
  };
  // The chart area's picture: a 128 x 128 sea with a coast, shown from (20, 30).
  std::vector<uint32_t> picturePixels(128 * 64);
  // Its 128 x 64 words hold 128 x 128 pixels at two a word. Both the context and its pixels are
  // declared in the test body so that they last through the drawing that follows.
  GrContext picture{};
  ASSERT_EQ(QMX_SUCCESS, win_GrContextInit(&picture, 128, 128, picturePixels.data()));
  ASSERT_EQ(QMX_SUCCESS, send(WidgetClass::ChartArea, TE::AttachChartGC, &picture));
  ShuttleRecord shuttle = {20, 30, 70, 44, 0, 0, 1};
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::ChartArea, TE::SetShuttle, &shuttle));
  ASSERT_FALSE(qmx_IsFatal(wfr_ProcessEvent(&frame, TE::GetGCControl, nullptr, nullptr, nullptr)));

  // In picture coordinates. Seen through the shuttle from (20, 30), the land's corner (40, 40)
  // shows at (20, 10) of the chart area.
  RectRecord land = {40, 40, 60, 30};
  ColorRecord sand = {WDA_DRAW, 0xFEA0};
  // The drawing records carry no colour, so each SetColor holds for the shapes sent after it: sand
  // for the land, then red for the buoy.
  send(WidgetClass::ChartArea, TE::SetColor, &sand);
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::ChartArea, TE::DrawRectangle, &land));
  ColorRecord red = {WDA_DRAW, kRed};
  send(WidgetClass::ChartArea, TE::SetColor, &red);
  CircleRecord buoy = {45, 55, 4};
  // Circles and arrows need only avoid a fatal status, while the other shapes must answer
  // QMX_SUCCESS.
  EXPECT_FALSE(qmx_IsFatal(send(WidgetClass::ChartArea, TE::DrawCircle, &buoy)));

  FontRecord font = {0, 1, 1, 0};
  PointRecord at = {4, 14};
  // PrintString receives the text alone, so font and position have to be sent beforehand.
  send(WidgetClass::TextArea, TE::SetFont, &font);
  send(WidgetClass::TextArea, TE::SetCurPos, &at);
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::TextArea, TE::PrintString, const_cast<char *>("TEXT AREA")));
  DrawLineRecord diag = {4, 4, 30, 26};
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::DrawArea, TE::DrawLine, &diag));
  CircleRecord ring = {52, 18, 12};
  EXPECT_FALSE(qmx_IsFatal(send(WidgetClass::DrawArea, TE::DrawCircle, &ring)));
  ArrowRecord arrow = {40, 6, 68, 6, 5, 5, 1};
  EXPECT_FALSE(qmx_IsFatal(send(WidgetClass::DrawArea, TE::DrawArrow, &arrow)));
  int32_t value = 60;
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::ProgBar, TE::SetValue, &value));
  const double speed = 12.34;
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::TextField, TE::SetTextFromVal, const_cast<double *>(&speed)));
  UpdValue lat{};
  lat.d = 45.5;
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::UpdField, TE::UpdateField, &lat));
  // Item 1 is the second entry; setting it in both lists gives each a highlight for the colour
  // checks below.
  int32_t item = 1;
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::TextList, TE::SetElement, &item));
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::ChoiceList, TE::SetElement, &item));
  KeyResult key{};
  EXPECT_EQ(QMX_SUCCESS, send(WidgetClass::MenuList, TE::KbdRight, nullptr, &key));

  // Every widget drew: each leaves pixels of its own colour in its place.
  auto count = [&](int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c) {
    int n = 0;
    // Turns the logical y, counted from the bottom, into a memory row: y = 120 reads row 176 - 1 -
    // 120 = 55. Nothing is clipped, so the rectangle must lie inside the window.
    for (int32_t j = y; j < y + h; ++j)
      for (int32_t i = x; i < x + w; ++i) n += gf_GetPixel(&frame.gc, i, H - 1 - j) == c;
    return n;
  };
  EXPECT_GT(count(4, 120, 70, 36, kBlue), 0);         // rectangle
  EXPECT_GT(count(80, 120, 76, 36, kYellow), 0);      // text area
  EXPECT_GT(count(162, 120, 74, 36, kRed), 0);        // draw area
  EXPECT_GT(count(4, 72, 70, 44, 0xFEA0), 0);         // chart area's land through the shuttle
  EXPECT_GT(count(80, 72, 76, 44, kBlue), 0);         // text list highlight
  // The rectangle leaves out the one-pixel border. 72 x 0.6 + 0.5 = 43.7 is cut to 43 columns,
  // each 8 pixels high, hence the division.
  EXPECT_EQ(43, count(163, 105, 72, 8, kGreen) / 8);  // progress bar at 60 of 100 (72 x 0.6 + 0.5)
  EXPECT_GT(count(162, 72, 74, 13, kGreen), 0);       // choice list highlight
  EXPECT_GT(count(4, 50, 8, 8, kRed), 0);             // bitmap
  EXPECT_GT(count(18, 48, 50, 13, kYellow), 0);       // text field cursor
  EXPECT_GT(count(76, 50, 24, 9, kYellow), 0);        // text label
  EXPECT_GT(count(104, 50, 60, 9, kNavy), 0);         // language label, inverse
  // Only the lower row of the double line is counted, since that one is drawn in the record's
  // second colour, white.
  EXPECT_GT(count(4, 44, 232, 1, kWhite), 0);         // line
  EXPECT_GT(count(4, 30, 100, 9, kYellow), 0);        // update field
  EXPECT_GT(count(110, 4, 126, 36, kRed), 0);         // menu list highlight

  // The EXPECT checks above do not end the test, so the picture is still written when a colour is
  // missing; a failed ASSERT leaves before this point.
  EXPECT_TRUE(WritePng(test_PicturePath("widgets.png").c_str(), frame.gc, 3));
}

}  // namespace
