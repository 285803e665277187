// The message window, the text box and its scroll bars, the port labels and
// the object list's line split and fit rules, on windows of the real
// toolkit drawn on a screen in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/objinfo/xp_objinfo.h"
#include "frontend/settings/fe_tables.h"
#include "gui/toolkit/wtk_lang.h"

namespace {

namespace TE = ToolkitEvent;

constexpr int32_t kTestFont = 40;  // a free slot: a font 8 pixels wide, 10 high

class XpInfoWindows : public ::testing::Test {
 protected:
  void SetUp() override
  {
    wtk_ProcessEvent(nullptr, TE::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    ASSERT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));
    ASSERT_EQ(QMX_SUCCESS, win_SetVideoGraphMode(&scrfull, 480, 234, screen_.data()));
    font_ = *FontsRack[3];
    font_.maxWidth = 8;
    font_.height = 10;
    FontsRack[kTestFont] = &font_;
  }
  void TearDown() override { FontsRack[kTestFont] = nullptr; }

  static ControlCore &Core(WidgetHandle &h) { return *win_WidgetGetCtrlCore(&h); }

  std::vector<uint32_t> screen_ = std::vector<uint32_t>(480 * 234 / 2);
  FontDescriptor font_{};
};

TEST_F(XpInfoWindows, MessageWindowSizesToItsTextAndAlignsItsLines)
{
  static MessageWindow w;
  static uint32_t pixels[450 * 60 / 2];
  ASSERT_EQ(QMX_SUCCESS, Mesg_Win_Create(&w, pixels, &scrfull, 3, 450, 60));
  EXPECT_EQ(2, Core(w.areaHandle).x);
  EXPECT_EQ(446, Core(w.areaHandle).width);

  char lines[2][XP_MSG_LINE_CHARS] = {"0123456789", "abc"};
  ASSERT_FALSE(qmx_IsFatal(Mesg_Win_Display(&w, nullptr, 0xFFFF, 0, 1, kTestFont, 257, 0, XP_SIZE_TO_TEXT,
                                            XP_ALIGN_LEFT, nullptr, lines, {10, 10}, {0, 0}, 0, 0, 0, nullptr)));
  int32_t size[2] = {0, 0};
  wfr_ProcessEvent(&w.frame, TE::GetDimension, nullptr, size, &scrfull);
  EXPECT_EQ(104, size[0]);  // 2 x 2 + 10 x 8 + 20
  EXPECT_EQ(2 * 2 + 10 + 20, size[1]);
  EXPECT_EQ(100, Core(w.areaHandle).width);  // the draw area follows the window
  EXPECT_EQ(1, w.font.zoomX);
  EXPECT_EQ(1, w.font.zoomY);

  // A text wider than 240 pixels is cut by the window's width.
  std::memset(lines[0], 'x', 60);
  w.lineCount = 1;
  std::memcpy(w.lines[0], lines[0], 61);
  int32_t width = 0, height = 0;
  Mesg_Win_AutoReSize(&w, &width, &height);
  EXPECT_EQ(240, width);

  // Alignment in size mode 1: every line from the left margin.
  w.sizeMode = XP_SIZE_FIXED;
  struct Case {
    int32_t alignment, length, offset;
  } cases[] = {
      {XP_ALIGN_RIGHT, 450 / 8, 450 - 56 * 8},  // narrower than the window
      {XP_ALIGN_RIGHT, 55, 450 - 55 * 8},
      {XP_ALIGN_RIGHT, 57, 0},
      {XP_ALIGN_RIGHT, 60, 0},  // as wide as the window or wider
      {XP_ALIGN_CENTRE, 10, (450 - 80) / 2 - 5},
      {XP_ALIGN_LEFT, 10, 0},
  };
  for (const Case &c : cases) {
    w.alignment = c.alignment;
    EXPECT_EQ(c.offset, Mesg_Win_Align(&w, c.length, 450)) << c.alignment << " " << c.length;
  }
  w.alignment = XP_ALIGN_RIGHT;
  EXPECT_EQ(0, Mesg_Win_Align(&w, 10, 80));  // exactly as wide: starts at x 2
  w.sizeMode = XP_SIZE_TO_TEXT;
  EXPECT_EQ(Mesg_Win_Align(&w, 10, 450), Mesg_Win_Align(&w, 3, 450));
}

TEST_F(XpInfoWindows, MessageLinesKeepAtMost127Characters)
{
  static MessageWindow w;
  static uint32_t pixels[450 * 35 / 2];
  ASSERT_EQ(QMX_SUCCESS, Mesg_Win_Create(&w, pixels, &scrfull, 3, 450, 35));
  char lines[1][XP_MSG_LINE_CHARS];
  std::memset(lines[0], 'y', sizeof lines[0]);  // a full slot without terminator
  ASSERT_FALSE(qmx_IsFatal(Mesg_Win_Display(&w, nullptr, 0xFFFF, 0, 1, 13, 257, 0, XP_SIZE_FIXED, XP_ALIGN_CENTRE,
                                            nullptr, lines, {0, 0}, {0, 0}, 0, 0, 0, nullptr)));
  EXPECT_EQ(127u, std::strlen(w.lines[0]));
}

// A text box whose vertical track is 120 pixels long.
class XpTextBox : public XpInfoWindows {
 protected:
  void SetUp() override
  {
    XpInfoWindows::SetUp();
    box_ = TextBox{};
    ASSERT_EQ(QMX_SUCCESS, DATBox_Create(&box_, pixels_, &scrfull, -99, 0, XP_ARROW_SET, 240, 172));
  }
  ControlCore &Thumb() { return Core(box_.rectHandles[XP_TB_VTHUMB]); }
  ControlCore &Track() { return Core(box_.rectHandles[XP_TB_VTHUMB - 1]); }

  static TextBox box_;
  static uint32_t pixels_[240 * 175 / 2];
};
TextBox XpTextBox::box_;
uint32_t XpTextBox::pixels_[240 * 175 / 2];

TEST_F(XpTextBox, ThumbLengthFollowsTheVisiblePartOfTheContent)
{
  EXPECT_EQ(120, Track().height);
  struct Case {
    int32_t visible, total, thumb;
  } cases[] = {
      {3, 15, 24},  // 3 x 120 / 15
      {3, 100, 8},  // at least 8
      {3, 3, 120},  // everything visible: the thumb fills the track
      {3, 0, 120},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(QMX_SUCCESS, DATBox_Init(&box_, 0xA0000000u, 12, 20, c.visible, 0, 0, 1, 0, 20, c.total));
    EXPECT_EQ(c.thumb, Thumb().height) << c.total;
    // No horizontal bar: the vertical one moves down by its height, the
    // thumb at the top of the track.
    EXPECT_EQ(33 - 14, Track().y);
    EXPECT_EQ(Track().y + 120 - c.thumb, Thumb().y);
  }
  EXPECT_EQ(XP_TB_READY, box_.state);
  EXPECT_EQ(240 - 8, Core(box_.rectHandles[XP_TB_FRAME]).width);

  // The thumb follows the first visible line down to the bottom of the track.
  ASSERT_EQ(QMX_SUCCESS, DATBox_Init(&box_, 0xA0000000u, 12, 20, 3, 0, 0, 1, 0, 20, 15));
  for (int32_t i = 0; i < 15; ++i) box_.lines[i] = {0, i, 0, 0};
  for (int32_t i = 0; i < 20; ++i) DATBox_VertMoveLine(&box_, XP_KEY_DOWN_BIT);
  EXPECT_EQ(12, box_.vert.position);
  EXPECT_EQ(2, box_.vert.cursor);
  EXPECT_EQ(Track().y, Thumb().y);

  // Contradicting flags change nothing; a bar without a thumb end is refused.
  EXPECT_EQ(QMX_SUCCESS, DATBox_Init(&box_, 0xC0000000u, 12, 20, 3, 0, 0, 1, 0, 20, 15));
  EXPECT_EQ(XP_TB_UNINIT, box_.state);
  ScrollModel m = {10, 3, 0, 0, 1, 1};
  EXPECT_EQ(WTK_ERR_CLASS, wex_SBarInit(&box_.vbar, 0x2u, &m, &scrfull));
}

TEST_F(XpTextBox, CursorMovesByElements)
{
  // Elements of 1, 3, 1 and 2 lines in three visible rows.
  ASSERT_EQ(QMX_SUCCESS, DATBox_Init(&box_, 0xA0000000u, 12, 20, 3, 0, 0, 1, 0, 20, 7));
  const int32_t further[7] = {0, 2, 2, 2, 0, 1, 1};
  for (int32_t i = 0; i < 7; ++i) box_.lines[i] = {further[i], 0, 0, 0};
  struct Step {
    int32_t key, first, cursor;
  } steps[] = {
      {XP_KEY_DOWN_BIT, 0, 1}, {XP_KEY_DOWN_BIT, 2, 2},
      {XP_KEY_DOWN_BIT, 4, 2}, {XP_KEY_DOWN_BIT, 4, 2},  // the last element: nothing
      {XP_KEY_UP_BIT, 3, 1},   {XP_KEY_UP_BIT, 1, 0},
      {XP_KEY_UP_BIT, 0, 0},   {XP_KEY_UP_BIT, 0, 0},  // the first element: nothing
  };
  int n = 0;
  for (const Step &s : steps) {
    EXPECT_EQ(QMX_SUCCESS, DATBox_VertMoveLine(&box_, s.key));
    EXPECT_EQ(s.first, box_.vert.position) << "step " << n;
    EXPECT_EQ(s.cursor, box_.vert.cursor) << "step " << n;
    ++n;
  }
  box_.lines[3].key = 9;
  EXPECT_EQ(3, DATBox_GetElementIndex(&box_, 9));
  EXPECT_EQ(7, DATBox_GetElementIndex(&box_, 8));
}

TEST_F(XpTextBox, CommandStateMachine)
{
  struct Case {
    int32_t state, command;
    QMX_Status status;
    int32_t after;
  } cases[] = {
      {0, 4, WTK_ERR_STATE, 0}, {1, 1, XP_NOT_HANDLED, 2}, {1, 3, XP_NOT_HANDLED, 1}, {2, 3, QMX_SUCCESS, 3},
      {2, 4, QMX_SUCCESS, 4},   {2, 0, XP_NOT_HANDLED, 1}, {2, 2, XP_NOT_HANDLED, 2}, {3, 2, QMX_SUCCESS, 2},
      {3, 4, QMX_SUCCESS, 4},   {3, 0, QMX_SUCCESS, 1},    {3, 3, XP_NOT_HANDLED, 3}, {4, 2, QMX_SUCCESS, 2},
      {4, 3, QMX_SUCCESS, 3},   {4, 0, QMX_SUCCESS, 1},    {4, 4, XP_NOT_HANDLED, 4}, {5, 1, XP_NOT_HANDLED, 5},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(QMX_SUCCESS, DATBox_Init(&box_, 0xA0000000u, 12, 20, 3, 0, 0, 1, 0, 20, 10));
    if (c.state == 3 || c.state == 4) {
      ASSERT_EQ(QMX_SUCCESS, DATBox_Command(&box_, c.state));
    }
    box_.state = c.state;
    EXPECT_EQ(c.status, DATBox_Command(&box_, c.command)) << c.state << " " << c.command;
    EXPECT_EQ(c.after, box_.state) << c.state << " " << c.command;
    DATBox_WindowEvent(&box_, TE::Hide, nullptr, nullptr);
  }
  // Focus from state 3 needs an axis that scrolls.
  ASSERT_EQ(QMX_SUCCESS, DATBox_Init(&box_, 0xA0000000u, 12, 20, 3, 0, 1, 1, 1, 20, 10));
  ASSERT_EQ(QMX_SUCCESS, DATBox_Command(&box_, 3));
  EXPECT_EQ(XP_NOT_HANDLED, DATBox_Command(&box_, 4));
  EXPECT_EQ(XP_TB_SHOWN, box_.state);
  DATBox_Command(&box_, 2);
}

TEST(XpObjectList, SplitsSentencesAtBlanks)
{
  static TextBox box;
  struct Case {
    const char *text;
    std::vector<std::string> lines;
  } cases[] = {
      {"abcdefghi", {"abcdefghi"}},
      {"abcde fghi", {"abcde ", "fghi"}},            // exactly the width: two lines
      {"abcdefghijklmno", {"abcdefghij", "klmno"}},  // a word longer than the width
      {"abcdefghi jkl", {"abcdefghi ", "jkl"}},      // blank at the last place
      {"abcdefghij klm", {"abcdefghij", "klm"}},     // blank just after the piece
      {"ab cd ef gh ij kl", {"ab cd ef ", "gh ij kl"}},
  };
  for (const Case &c : cases) {
    int32_t line = 5;
    EXPECT_EQ(QMX_SUCCESS, ObjInfo_SplitInWord(&box, c.text, 10, &line, 7, 1)) << c.text;
    ASSERT_EQ(5 + static_cast<int32_t>(c.lines.size()), line) << c.text;
    for (size_t k = 0; k < c.lines.size(); ++k) {
      EXPECT_EQ(c.lines[k], box.text[5 + k]) << c.text;
      EXPECT_EQ(static_cast<int32_t>(c.lines.size()) - 1, box.lines[5 + k].further);
      EXPECT_EQ(7, box.lines[5 + k].key);
      EXPECT_EQ(1, box.lines[5 + k].user1);
      EXPECT_EQ(k == 0 ? 1 : 0, box.lines[5 + k].user2);
    }
  }
  // The store of 100 lines: a text that does not end before line 100 is
  // left out; one that ends on line 99 is kept and reports the store full.
  int32_t line = 98;
  EXPECT_EQ(XP_LIST_FULL, ObjInfo_SplitInWord(&box, "aaaa bbbb cccc dddd eeee", 10, &line, 0, 0));
  EXPECT_EQ(98, line);
  EXPECT_EQ(XP_LIST_FULL, ObjInfo_SplitInWord(&box, "aaaa bbbb cccc", 10, &line, 0, 0));
  EXPECT_EQ(100, line);
  EXPECT_STREQ("cccc", box.text[99]);
}

TEST(XpObjectList, FitRule)
{
  struct Case {
    int32_t objects, lines, fit;
  } cases[] = {
      {1, 7, 1}, {1, 8, 0}, {2, 5, 1}, {2, 6, 0}, {3, 3, 1}, {3, 4, 1}, {3, 5, 0}, {4, 4, 0},
  };
  for (const Case &c : cases) EXPECT_EQ(c.fit, ObjInfo_Fits(c.objects, c.lines)) << c.objects << " " << c.lines;
}

TEST(XpPortLabels, CollectSearchAndCentre)
{
  Ports_PopUpWinInitializeArray();
  ASSERT_EQ(QMX_SUCCESS, Ports_PopUpWinCollect(100, 100, "Marina Sud"));
  const std::string longName(60, 'N');
  Ports_PopUpWinCollect(300, 50, longName.c_str());
  struct Case {
    int32_t x, y, found;
    const char *name;
  } cases[] = {
      {112, 112, 1, "Marina Sud"},
      {124, 124, 1, "Marina Sud"},
      {100, 100, 1, "Marina Sud"},
      {125, 112, 0, ""},
      {112, 99, 0, ""},
  };
  char name[XP_PORT_NAME + 1];
  int32_t found = 0;
  for (const Case &c : cases) {
    Ports_PopUPWin_Search(c.x, c.y, &found, name);
    EXPECT_EQ(c.found, found) << c.x << "," << c.y;
    EXPECT_STREQ(c.name, name);
  }
  Ports_PopUPWin_Search(312, 62, &found, name);
  EXPECT_EQ(std::string(50, 'N'), name);

  for (int i = 2; i < 101; ++i) Ports_PopUpWinCollect(400, 200, "Late");
  EXPECT_EQ(XP_PORT_LABELS, ucPortsCounter);
  Ports_PopUPWin_Search(412, 212, &found, name);
  EXPECT_EQ(1, found);  // the 100th
  Ports_PopUpWinCollect(0, 0, "Dropped");
  Ports_PopUPWin_Search(12, 12, &found, name);
  EXPECT_EQ(0, found);

  struct Pad {
    const char *in, *out;
  } pads[] = {
      {"Porto", "        Porto        "},
      {"Port-Saint-Louis-d", "  Port-Saint-Louis-d  "},
      {"Port-Saint-Louis-du", "Port-Saint-Louis-du"},
      {"Port-Saint-Louis-du-R", "Port-Saint-Louis-du-R"},
  };
  for (const Pad &p : pads) {
    char buffer[64] = {};
    std::strcpy(buffer, p.in);
    Ports_PaddSpacesToName(buffer);
    EXPECT_STREQ(p.out, buffer);
  }
}

}  // namespace
