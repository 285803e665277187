// The information windows over the chart: the message window and its three
// small pop-ups (navaid abbreviation, port name, operation in progress), the
// text box with its scroll bars, and the object-information list with its
// details window. Every window is a toolkit window frame built at run time
// into a static record of its user and drawn on the screen context it was
// created over.
//
//   ObjInfo_Init(); Details_Init();                 // once, at start-up
//   ObjInfo_Open(cursor);                           // the list at the cursor
//   ObjInfo_KeyProcess(cursor, 7);                  // DOWN
//   ObjInfo_KeyProcess(cursor, 21);                 // the details of the highlighted object
//
// Front-end task only.
#pragma once

#include <cstdint>

#include "chartdraw/objinfo/xp_draw_helpers.h"
#include "gui/widgets/wdg_classes.h"
#include "gui/toolkit/wtk_screen.h"
#include "kernel/navmaths/nv_position.h"

enum : QMX_Status {
  XP_NOT_MINE = 0x14000092u,     // the window does not take the key
  XP_LIST_CLOSED = 0x140000B1u,  // the list closed for a key it does not take
  XP_NOT_HANDLED = 0x10002001u,  // a text-box command not handled in its state
};

// ---- Message window ----------------------------------------------------------------------

enum : int32_t { XP_MSG_LINES = 5, XP_MSG_LINE_CHARS = 128 };
enum : int32_t { XP_SIZE_TO_TEXT = 0, XP_SIZE_FIXED = 1 };
enum : int32_t { XP_ALIGN_LEFT = 0, XP_ALIGN_RIGHT = 2, XP_ALIGN_CENTRE = 3 };

struct MessageWindow {
  int32_t lineCount;
  uint16_t textColour, background;
  FontRecord font;
  int32_t sizeMode, alignment;
  int32_t maxWidth, maxHeight;
  ScreenContext *screen;
  uint32_t *pixels;
  char lines[XP_MSG_LINES][XP_MSG_LINE_CHARS];
  WinInit winInit;
  WinFrame frame;
  WinFrameInfo info;
  DrawAreaInitRecord areaInit;
  DrawAreaObject area;
  WidgetHandle areaHandle;
  RectangleInitRecord rectInit;
  RectangleObject rect;
  WidgetHandle rectHandle;
};

QMX_Status Mesg_Win_Create(MessageWindow *w, uint32_t *pixels, ScreenContext *screen, int32_t frameStyle,
                           int32_t maxWidth, int32_t maxHeight);
// Lines come from the language strings `ids` when `fromLanguage` is set,
// else from `texts` (slots of 128 bytes). Placed next to `point` (chart-area
// pixels, or `metres` when `inMetres` is set) when `nextToPoint` is set,
// else at `position`.
QMX_Status Mesg_Win_Display(MessageWindow *w, WidgetHandle *chartArea, uint16_t background, uint16_t textColour,
                            int32_t lineCount, int32_t font, int32_t fontZoom, int32_t fontWord, int32_t sizeMode,
                            int32_t alignment, const int32_t *ids, const char (*texts)[XP_MSG_LINE_CHARS],
                            XP_Point position, XP_Point point, int32_t fromLanguage, int32_t nextToPoint,
                            int32_t inMetres, const MeterPos *metres);
QMX_Status Mesg_Win_Update(MessageWindow *w, const char (*lines)[XP_MSG_LINE_CHARS]);
QMX_Status Mesg_Win_Close(MessageWindow *w);
QMX_Status Mesg_Win_DrawOnGC(MessageWindow *w);
// The size that fits the text (size mode 0).
void Mesg_Win_AutoReSize(const MessageWindow *w, int32_t *width, int32_t *height);
QMX_Status Mesg_Win_Resize(MessageWindow *w, int32_t width, int32_t height);
// The left offset of a line `length` characters long in a window `width` wide.
int32_t Mesg_Win_Align(const MessageWindow *w, int32_t length, int32_t width);
QMX_Status Mesg_Win_Place(MessageWindow *w, XP_Point position);
QMX_Status Mesg_Win_AutoPlace(MessageWindow *w, WidgetHandle *chartArea, XP_Point point, int32_t inMetres,
                              const MeterPos *metres);

// ---- Small chart pop-ups -----------------------------------------------------------------

enum : int32_t { XP_PORT_LABELS = 100, XP_PORT_NAME = 50 };

struct PortPopUpInfo {
  int32_t x, y;  // the label's drawing position plus 12
  char name[XP_PORT_NAME + 1];
};

extern MessageWindow AbbrvStingWin, OperationInProgressWin, PortsPopUpWinDescr;
extern int32_t IsAbbrWinOpen, IsOperWinOpen, IsPortWinOpen;
extern PortPopUpInfo PortsPopUpInfoArray[XP_PORT_LABELS];
extern uint8_t ucPortsCounter;

// The chart area the pop-ups are placed over; the front end's chart layout
// window's unless a caller sets another.
extern WidgetHandle *xp_PopUpChartArea;

QMX_Status AbbrvStingWin_Init(void);
QMX_Status Ports_PopUPWin_Init(void);
QMX_Status OperationInProgress_Init(void);
QMX_Status AbbrvStingWin_Open(XP_Point pixel, const char *text);
QMX_Status Ports_PopUPWin_Open(XP_Point pixel, const char *text);
QMX_Status AbbrvStingWin_Close(void);
QMX_Status Ports_PopUPWin_Close(void);
QMX_Status OperationInProgress_Close(void);
QMX_Status OperationInProgress_OpenAtBestPos(MeterPos position);
QMX_Status OperationInProgress_OpenInCenter(void);
QMX_Status OperationInProgress_OpenAtGivenPos(XP_Point position);
QMX_Status OperationInProgress_Open(MeterPos chartPosition, XP_Point screenPosition, int32_t placeNear,
                                    int32_t convert);
void Ports_PopUpWinInitializeArray(void);
QMX_Status Ports_PopUpWinCollect(int32_t x, int32_t y, const char *name);
QMX_Status Ports_PopUPWin_Search(int32_t x, int32_t y, int32_t *found, char *name);
// Centres a name shorter than 20 characters with blanks on both sides
// (the buffer holds at least 41 bytes).
void Ports_PaddSpacesToName(char *name);

// ---- Text box with scroll bars -----------------------------------------------------------

enum : int32_t { XP_TB_LINES = 100, XP_TB_LINE_CHARS = 256, XP_TB_RECTS = 9, XP_TB_BITMAPS = 4 };
enum : int32_t { XP_TB_UNINIT = 0, XP_TB_CLOSED = 1, XP_TB_READY = 2, XP_TB_SHOWN = 3, XP_TB_FOCUS = 4 };
enum : int32_t { XP_KEY_UP_BIT = 16, XP_KEY_DOWN_BIT = 32, XP_KEY_LEFT_BIT = 1024, XP_KEY_RIGHT_BIT = 2048 };
// The bitmap set of the text boxes' four arrows (up, down, left, right).
enum : int32_t { XP_ARROW_SET = 48 };

struct ScrollModel {
  int32_t total, visible, position, cursor, step, enabled;
};

struct ScrollBarCtl {
  int32_t orientation;     // 1 horizontal, 2 vertical
  WidgetHandle *rects[4];  // the two arrow boxes, the track, the thumb
  WidgetHandle *bitmaps[2];
  int32_t trackStart, trackEnd, thumbLength, spare;
  ScrollModel *model;
};

struct TextLineInfo {
  int32_t further;  // lines of the element after this one
  int32_t key;      // the element key
  int32_t user1, user2;
};
static_assert(sizeof(TextLineInfo) == 16);

struct TextBox {
  int32_t state;
  ScreenContext *screen;
  int32_t width, height;
  int32_t titleHeight;
  int32_t font;
  WinFrame frame;
  WinFrameInfo info;
  WinInit winInit;
  DrawAreaInitRecord areaInit;
  DrawAreaObject area;
  WidgetHandle areaHandle;
  RectangleInitRecord rectInit[XP_TB_RECTS];
  RectangleObject rects[XP_TB_RECTS];
  WidgetHandle rectHandles[XP_TB_RECTS];
  GBitmapInitRecord bitmapInit[XP_TB_BITMAPS];
  GBitmapObject bitmaps[XP_TB_BITMAPS];
  WidgetHandle bitmapHandles[XP_TB_BITMAPS];
  ScrollBarCtl vbar, hbar;
  ScrollModel horz;
  int32_t horzActive, horzLaidOut;
  ScrollModel vert;
  int32_t vertActive, vertLaidOut;
  char text[XP_TB_LINES][XP_TB_LINE_CHARS];
  TextLineInfo lines[XP_TB_LINES];
};

// Rectangles of a text box in window order.
enum : int32_t { XP_TB_FRAME = 0, XP_TB_UP = 1, XP_TB_VTHUMB = 4, XP_TB_LEFT = 5, XP_TB_HTHUMB = 8 };

void wex_SBAttachWidgets(ScrollBarCtl *bar, WidgetHandle *firstRect, WidgetHandle *firstBitmap);
QMX_Status wex_SBarInit(ScrollBarCtl *bar, uint32_t flags, ScrollModel *model, ScreenContext *s);
QMX_Status ScrollBar_Init(ScrollBarCtl *bar, uint32_t flags, ScrollModel *model, ScreenContext *s);
QMX_Status ScrollBar_Close(ScrollBarCtl *bar, ScreenContext *s);
QMX_Status wex_SBVScroll(ScrollBarCtl *bar, int32_t change, ScreenContext *s);
QMX_Status wex_SBHScroll(ScrollBarCtl *bar, int32_t change, ScreenContext *s);
QMX_Status wex_SBChangePos(ScrollBarCtl *bar, int32_t delta, ScreenContext *s);
QMX_Status wex_SBGetPos(ScrollBarCtl *bar, int32_t position[2], ScreenContext *s);
QMX_Status wex_SBGetDim(ScrollBarCtl *bar, int32_t dimension[2], ScreenContext *s);

QMX_Status DATBox_Create(TextBox *box, uint32_t *pixels, ScreenContext *screen, int32_t titleId, int32_t titleFont,
                         int32_t arrowSet, int32_t width, int32_t height);
QMX_Status DATBox_Init(TextBox *box, uint32_t flags, int32_t font, int32_t horzVisible, int32_t vertVisible,
                       int32_t horzKeep, int32_t horzFixed, int32_t vertKeep, int32_t vertFixed, int32_t horzTotal,
                       int32_t vertTotal);
QMX_Status DATBox_Command(TextBox *box, int32_t command);
int32_t DATBox_WithFocus(const TextBox *box);
QMX_Status DATBox_SetFocus(TextBox *box, int32_t focus);
QMX_Status DATBox_SetTitle(TextBox *box, int32_t focus, int32_t unused, int32_t state);
QMX_Status DATBox_VertMoveLine(TextBox *box, int32_t keyBits);
int32_t DATBox_GetElementIndex(const TextBox *box, int32_t key);
QMX_Status DATBox_Resize(TextBox *box);
int32_t DATBox_GetOutStep(const TextBox *box);
// Window events of a text box (Show, Hide, SetPosition, ...).
QMX_Status DATBox_WindowEvent(TextBox *box, int32_t event, void *in, void *out);

// ---- Object-information list and details -------------------------------------------------

extern TextBox ObjectInfoTBox, DetailsTBox;
extern int32_t ObjectInfoRowStartPos[XP_TB_LINES];
extern int32_t ObjectInfoHighlightStatus;
extern int32_t DetailsHighlight;

QMX_Status ObjInfo_Init(void);
QMX_Status ObjInfo_Open(MeterPos cursor);
QMX_Status ObjInfo_KeyProcess(MeterPos cursor, int32_t keyEvent);
QMX_Status ObjInfo_Close(void);
int32_t ObjInfo_GetHorzViewSize(void);

// The split of one sentence over lines `width` characters wide from line
// *line on: XP_LIST_FULL when the store of 100 lines ran out.
QMX_Status ObjInfo_SplitInWord(TextBox *box, const char *text, int32_t width, int32_t *line, int32_t object,
                               int32_t abbreviation);
// 1 when `objects` objects whose first min(objects, 3) take `lines` lines
// fit the three visible rows without scrolling.
int32_t ObjInfo_Fits(int32_t objects, int32_t lines);

struct ObjectInfoRecord;
// The details line of one entry (list value `listIndex`, or -99).
QMX_Status xp_GetDetailedLanguageStrings(const ObjectInfoRecord *record, int32_t entry, int32_t listIndex, char *out);

QMX_Status Details_Init(void);
QMX_Status Details_Open(void);
QMX_Status Details_KeyProcess(int32_t keyEvent, int32_t unused);
QMX_Status Details_Close(void);
