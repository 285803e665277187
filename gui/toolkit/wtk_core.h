// The window toolkit: events, window descriptions, window creation and
// dispatch.
//
// Every window is a static description (WindowInfo) plus one zero-filled
// runtime object (ToolkitWindow). The application sends numbered toolkit
// events to a window with wtk_ProcessEvent; the window hands the event to
// its focused widget, and the widget's class picks the handler from its table
// of 95 entries (slot n - 1 for event n). An event sent with no window goes
// to the System (class 0). Nothing is queued or locked: an event runs to the
// end in the caller's thread.
//
//   wtk_ProcessEvent(&win, ToolkitEvent::Init, (void *)&info, nullptr, nullptr);
//   FocusTarget t = {WidgetClass::DrawArea, 0};
//   FocusCommandRecord f = {FOCUS_WIDGET, &t};
//   wtk_ProcessEvent(&win, ToolkitEvent::FocusCommand, &f, nullptr, nullptr);
//   wtk_ProcessEvent(&win, ToolkitEvent::ClearAll, nullptr, nullptr, &scrfull);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gui/graphics/gr_context.h"
#include "kernel/utilities/qmx_status.h"

struct ScreenContext;

// ---- Widget classes ----------------------------------------------------------------

namespace WidgetClass {
enum : int32_t {
  System = 0,
  Window = 1,
  TextLabel = 2,
  LangLabel = 3,
  TextArea = 4,
  DrawArea = 5,
  ChartArea = 6,
  TextList = 7,
  GBitmap = 8,
  Line = 9,
  Rectangle = 10,
  UpdField = 11,
  ProgBar = 12,
  TextField = 13,
  ChoiceList = 14,
  MenuList = 15,
};
}
enum { WTK_CLASSES = 16, WTK_WIN_CLASSES = 13, WTK_FRAME_CLASSES = 14 };

// ---- Toolkit events: numbered in the ASCII order of their names -----------------------

namespace ToolkitEvent {
enum : int32_t {
  AddFont = 1,
  AddGBitmapTable,
  AddLangTable,
  AddPatternTable,
  AdjustShuttle,
  AppendFont,
  AttachChartGC,
  AttachGC,
  AttachRotContext,
  AttachWin,
  ChangeFormat,
  CheckPoint,
  ClearAll,
  ClearArea,
  DetachChartGC,
  DetachGC,
  DetachWin,
  Draw,
  DrawArrow,
  DrawCircle,
  DrawGBitmap,
  DrawLine,
  DrawPolyline,
  DrawRectangle,
  DrawSafePolyline,
  FillArea,
  FocusCommand,
  GetDimension,
  GetElement,
  GetGCControl,
  GetPosition,
  GetShuttle,
  GetValue,
  Hide,
  Init,
  KbdAbort,
  KbdConfirm,
  KbdDown,
  KbdIgnore,
  KbdLeft,
  KbdRight,
  KbdSelect,
  KbdUp,
  LangChange,
  PolygonOp,
  PrintCodeString,
  PrintLangString,
  PrintString,
  PutPixel,
  Refresh,
  RefreshReq,
  ResetAttrib,
  ResetVideoMode,
  RotateArea,
  RotateGBitmap,
  RotatePoint,
  SafeFillArea,
  Select,
  SetAttrib,
  SetBadValue,
  SetCharSet,
  SetCodeTable,
  SetColor,
  SetCurPos,
  SetDimension,
  SetDrawingTool,
  SetElement,
  SetFilling,
  SetFont,
  SetGBitmap,
  SetGMode,
  SetLangCode,
  SetLimitValues,
  SetLinetype,
  SetMenuItem,
  SetOffset,
  SetPixelSize,
  SetPosition,
  SetPrintingDir,
  SetRefreshMode,
  SetShowInvFlag,
  SetShuttle,
  SetShuttleDim,
  SetShuttleOrig,
  SetStep,
  SetTextCode,
  SetTextFromVal,
  SetTextString,
  SetTitle,
  SetTransp,
  SetValue,
  SetVideoMode,
  Show,
  UpdateField,
  UsePttrnFlag,
};
}
constexpr int32_t WTK_EVENTS = 95;

// The event names in number order (index n - 1), for traces and checks.
inline constexpr const char *ToolkitEventNames[WTK_EVENTS] = {
    "AddFont",
    "AddGBitmapTable",
    "AddLangTable",
    "AddPatternTable",
    "AdjustShuttle",
    "AppendFont",
    "AttachChartGC",
    "AttachGC",
    "AttachRotContext",
    "AttachWin",
    "ChangeFormat",
    "CheckPoint",
    "ClearAll",
    "ClearArea",
    "DetachChartGC",
    "DetachGC",
    "DetachWin",
    "Draw",
    "DrawArrow",
    "DrawCircle",
    "DrawGBitmap",
    "DrawLine",
    "DrawPolyline",
    "DrawRectangle",
    "DrawSafePolyline",
    "FillArea",
    "FocusCommand",
    "GetDimension",
    "GetElement",
    "GetGCControl",
    "GetPosition",
    "GetShuttle",
    "GetValue",
    "Hide",
    "Init",
    "KbdAbort",
    "KbdConfirm",
    "KbdDown",
    "KbdIgnore",
    "KbdLeft",
    "KbdRight",
    "KbdSelect",
    "KbdUp",
    "LangChange",
    "PolygonOp",
    "PrintCodeString",
    "PrintLangString",
    "PrintString",
    "PutPixel",
    "Refresh",
    "RefreshReq",
    "ResetAttrib",
    "ResetVideoMode",
    "RotateArea",
    "RotateGBitmap",
    "RotatePoint",
    "SafeFillArea",
    "Select",
    "SetAttrib",
    "SetBadValue",
    "SetCharSet",
    "SetCodeTable",
    "SetColor",
    "SetCurPos",
    "SetDimension",
    "SetDrawingTool",
    "SetElement",
    "SetFilling",
    "SetFont",
    "SetGBitmap",
    "SetGMode",
    "SetLangCode",
    "SetLimitValues",
    "SetLinetype",
    "SetMenuItem",
    "SetOffset",
    "SetPixelSize",
    "SetPosition",
    "SetPrintingDir",
    "SetRefreshMode",
    "SetShowInvFlag",
    "SetShuttle",
    "SetShuttleDim",
    "SetShuttleOrig",
    "SetStep",
    "SetTextCode",
    "SetTextFromVal",
    "SetTextString",
    "SetTitle",
    "SetTransp",
    "SetValue",
    "SetVideoMode",
    "Show",
    "UpdateField",
    "UsePttrnFlag",
};

// ---- Widget states ------------------------------------------------------------------------

namespace WidgetState {
enum : int32_t {
  Detached = 1,       // no own context, not in a window
  OwnGC = 2,          // own context, not in a window (a window after Init)
  InWindow = 3,       // in a window's widget list, not drawn
  OwnGCInWindow = 4,  // own context and in a window, not drawn
  DrawnOnScreen = 5,  // drawn straight onto the screen
  ShownOwnGC = 6,     // own context shown on the screen (a shown window)
  DrawnInWindow = 7,  // drawn into its window
  ShownInWindow = 8,  // own context shown through its window
};
}

// ---- Status words of the toolkit ------------------------------------------------------------

constexpr QMX_Status WTK_ERR_EVENT = 0x1003u;           // event not supported by the class
constexpr QMX_Status WTK_ERR_STATE = 0x1004u;           // not allowed in the present state
constexpr QMX_Status WTK_ERR_CLASS = 0x1005u;           // wrong class of argument (not a window)
constexpr QMX_Status WTK_ERR_LAYOUT = 0x1007u;          // bad field kind, format or layout
constexpr QMX_Status WTK_ERR_INDEX = 0x1008u;           // element, slot or language out of range
constexpr QMX_Status WTK_ERR_DATE = 0x1009u;            // invalid date for a date format
constexpr QMX_Status WTK_ERR_LANG_ID = 0x1015u;         // language-string id not found
constexpr QMX_Status WTK_ERR_COLOUR = 0x1017u;          // unknown colour selector
constexpr QMX_Status WTK_ERR_POLYGON_CMD = 0x1018u;     // unknown polygon command
constexpr QMX_Status WTK_ERR_POLYGON_SYSTEM = 0x1019u;  // polygon command not allowed for the System
constexpr QMX_Status WTK_ERR_FORMAT = 0x1021u;          // format change refused
constexpr QMX_Status WTK_KEY_IGNORED = 0x10001001u;     // key ignored by this widget
constexpr QMX_Status WTK_OUTSIDE = 0x10001002u;         // point or corner outside the area
constexpr QMX_Status WTK_VALUE_CLIPPED = 0x10001003u;   // numeric value clipped to its bounds
constexpr QMX_Status WTK_FOCUS_CLASS = 0x10001004u;     // focus command needs a widget class
constexpr QMX_Status WTK_FOCUS_INDEX = 0x10001005u;     // focus index out of range
constexpr QMX_Status WTK_FOCUS_COMMAND = 0x10001006u;   // unknown focus command
constexpr QMX_Status WTK_GC_TAKEN_SHOWN = 0x10001007u;  // GC control taken from a window on the screen
constexpr QMX_Status WTK_TOO_LARGE = 0x10001008u;       // new size does not fit
constexpr QMX_Status WTK_GC_ALREADY = 0x1000100Bu;      // the window already has GC control
constexpr QMX_Status WTK_ATTR_DROPPED = 0x1000100Cu;    // attribute bits outside the class mask dropped

// ---- Records of a window -----------------------------------------------------------------------

// One per widget and one per window: class, object, next handle of the same
// window's widget list (or of the screen's shown list).
struct WidgetHandle {
  int32_t cls;
  void *object;
  WidgetHandle *next;
};

// Head of every widget object; the class fields follow it.
struct ControlCore {
  GrContext *gc;                // own context, none unless attached
  WidgetHandle *window;         // owning window's handle, none when detached
  int32_t x, y, width, height;  // relative to the window
  uint32_t attribute;
  int32_t state;
  int32_t refreshMode;  // 1 immediate, 0 deferred
  int32_t refreshPending;
  uint16_t colour0, colour1;
};

// Attribute bits of every class: the use of patterns.
enum : uint32_t { WTK_ATTR_PATTERNS_ON = 0x1000000u, WTK_ATTR_PATTERNS_OFF = 0x2000000u };

// The widget object of a window (class 1).
struct WindowCore {
  GrContext *gc;
  int32_t state;  // 1, 2, 5 or 6
  int32_t refreshMode;
  int32_t refreshPending;
  WidgetHandle *widgets;  // head of the widget list (drawing order)
  int32_t x, y, width, height;
  int32_t usePattern;
  int32_t borderStyle;
  int32_t titleStyle;  // 0 none, 1 plain bar, 2 patterned bar
  int32_t titleId;
  const uint8_t *title;  // LangString of titleId
  int32_t titleFont;
  int32_t extra1, extra2;    // copied from the WinInit, not read
  int32_t lastLang;          // language of the last drawing, -1 none
  uint16_t fillColour;       // selector 0
  uint16_t colour1;          // selector 1
  uint16_t titleBackground;  // selector 7
  uint16_t titleText;        // selector 8
  uint16_t borderColour4;    // selector 6
  uint16_t borderColour3;    // selector 5
  uint16_t borderColour2;    // selector 4
  uint16_t borderColour1;    // selector 3
};

// The init record of a window: lower-left corner on the screen (y upward)
// and size; the 8 colours in the order of the WindowCore.
struct WinInit {
  int32_t x, y, width, height;
  int32_t borderStyle;
  int32_t titleStyle;
  int32_t titleId;
  int32_t titleFont;
  int32_t extra1, extra2;
  int32_t usePattern;
  uint16_t colours[8];
};

// Common head of every class's init record; the class fields follow.
struct WidgetInit {
  int32_t x, y, width, height;  // relative to the window
  uint32_t attribute;
  uint16_t colour0, colour1;
};

// The static description of a window. Class arrays in class order 2-14
// (index = class - 2); a WinFrameInfo adds MenuList as a 14th.
template <int N>
struct WindowInfoT {
  int32_t counts[N];
  uint32_t *pixels;  // width x height pixels of the WinInit
  const WinInit *init;
  const void *inits[N];      // per class: array of init records
  WidgetHandle *handles[N];  // per class: array of handles
  void *objects[N];          // per class: array of widget objects
};
typedef WindowInfoT<WTK_WIN_CLASSES> WindowInfo;
typedef WindowInfoT<WTK_FRAME_CLASSES> WinFrameInfo;

// Binds one widget class's arrays into a window description; a class with
// no widgets is left out.
template <int N>
inline void wtk_BindClass(WindowInfoT<N> *info, int32_t cls, int32_t count, const void *inits, WidgetHandle *handles,
                          void *objects)
{
  if (count == 0) return;
  const int32_t k = cls - 2;
  info->counts[k] = count;
  info->inits[k] = inits;
  info->handles[k] = handles;
  info->objects[k] = objects;
}

// The description of a window that holds one chart area and nothing else.
inline WindowInfo wtk_ChartAreaWindowInfo(uint32_t *pixels, const WinInit *init, const void *areaInit,
                                          WidgetHandle *handle, void *object)
{
  WindowInfo info{};
  const int32_t k = WidgetClass::ChartArea - 2;
  info.counts[k] = 1;
  info.pixels = pixels;
  info.init = init;
  info.inits[k] = areaInit;
  info.handles[k] = handle;
  info.objects[k] = object;
  return info;
}

// The runtime window, bound to its description by Init.
template <int N>
struct ToolkitWindowT {
  ToolkitWindowT *gcLink1;  // windows sharing the pixel memory
  ToolkitWindowT *gcLink2;
  int32_t gcControl;  // 1 while the memory holds this window's picture
  GrContext gc;       // on the description's pixel memory
  int32_t counts[N];
  WidgetHandle handle;  // class 1
  WindowCore core;
  WidgetHandle *handles[N];
  WidgetHandle *focus;
  int32_t focusClass;
  int32_t focusIndex;
};
typedef ToolkitWindowT<WTK_WIN_CLASSES> ToolkitWindow;
typedef ToolkitWindowT<WTK_FRAME_CLASSES> WinFrame;

// Input of FocusCommand: {command, pointer to {class, index}}; the output of
// command FOCUS_GET is a FocusTarget.
struct FocusTarget {
  int32_t cls;
  int32_t index;
};
struct FocusCommandRecord {
  int32_t command;
  FocusTarget *target;
};
enum : int32_t { FOCUS_NEXT = 0, FOCUS_PREVIOUS = 1, FOCUS_WINDOW = 2, FOCUS_WIDGET = 3, FOCUS_GET = 4 };

// Input of SetColor: {selector, colour (16-bit in a 32-bit word)}.
struct ColorRecord {
  int32_t selector;
  uint32_t colour;
};

// ---- Handlers and classes ------------------------------------------------------------------

// A handler of one event: (handle, input record, output record, screen). The
// System's handlers get no handle.
typedef QMX_Status (*WtkHandler)(WidgetHandle *h, void *in, void *out, ScreenContext *screen);
// A class's drawing function: into the window's context when a window is
// given, onto the screen when a screen is given.
typedef QMX_Status (*WtkDrawFn)(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
typedef QMX_Status (*WtkDataDrawFn)(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data);
typedef QMX_Status (*WtkRefreshFn)(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, int32_t force);
typedef QMX_Status (*WtkShowFn)(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
// A class's widget init: (widget handle, window handle or none, object, init record).
typedef QMX_Status (*WtkInitFn)(WidgetHandle *h, WidgetHandle *window, void *object, const void *init);

// What the core needs of a widget class. Every class file defines one and
// the class table below points at it.
struct WidgetClassDef {
  const WtkHandler *events;  // WTK_EVENTS handlers, slot n - 1 for event n
  WtkInitFn init;
  size_t objectSize;  // element size of the class's object array
  size_t initSize;    // element size of the class's init array
  WtkDrawFn draw;     // the class's drawing function
  // Chart areas: the shown part of the picture (origin and size); none for
  // the other classes.
  void (*shuttle)(const WidgetHandle *h, int32_t *x, int32_t *y, int32_t *w, int32_t *h2);
  // Filled (command 2) or outlined (command 3) polygon of a PolygonCommand;
  // none where the class draws no polygons.
  WtkDataDrawFn polygon;
};

// Class table, indexed by class 1-15 (0, the System, has its own handlers).
// Classes whose own file is not in place use a generic definition: the
// shared handlers, a plain ControlCore object and a drawing function that
// draws nothing. A class file defines its table and definition and its
// entry here points at them:
//
//   static const WtkEventTable kTable = [] {
//     WtkEventTable t = win_GenericCtrlEventTable();
//     t[ToolkitEvent::Draw - 1] = win_TextLabelDraw;  // the class's own slots
//     return t;
//   }();
//   const WidgetClassDef TextLabelClass = {kTable.data(), win_TextLabelInit,
//       sizeof(TextLabelObject), sizeof(TextLabelInitRecord), wgl_DrawOnTL, nullptr, nullptr};
extern const WidgetClassDef *WidgetClassTable[WTK_CLASSES];
typedef std::array<WtkHandler, WTK_EVENTS> WtkEventTable;
extern const WtkEventTable SystemProcessEventTable;
extern const WtkEventTable WindowProcessEventTable;
// The handlers every widget class shares; a class file starts from it and
// puts its own handlers into the slots it handles.
WtkEventTable win_GenericCtrlEventTable(void);

// The class dispatchers: entry event - 1 of the class's table.
typedef QMX_Status (*WtkDispatchFn)(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *screen);
extern const WtkDispatchFn FunCallProcessEventTable[WTK_CLASSES];
QMX_Status win_ProcessEventOnSystem(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnWindow(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnTextLabel(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnLangLabel(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnTextArea(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnDrawArea(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnChartArea(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnTextList(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnGBitmap(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnLine(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnRectangle(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnUpdField(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnProgBar(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnTextField(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnChoiceList(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);
QMX_Status win_ProcessEventOnMenuList(WidgetHandle *h, int32_t event, void *in, void *out, ScreenContext *s);

// The answer of every slot a class does not handle: WTK_ERR_EVENT.
QMX_Status win_EventFilter(WidgetHandle *h, void *in, void *out, ScreenContext *screen);

// ---- Entry points -----------------------------------------------------------------------------

// Sends event 1-95 to the window (its focused widget) or, with no window, to
// the System. Another event number gives WTK_ERR_EVENT.
QMX_Status wtk_ProcessEvent(ToolkitWindow *window, int32_t event, void *in, void *out, ScreenContext *screen);
QMX_Status wfr_ProcessEvent(WinFrame *frame, int32_t event, void *in, void *out, ScreenContext *screen);

// Init with a window (input: its WindowInfo) creates the runtime window: the
// window in state 2 with its context on the pixel memory, the widgets in
// state 3 in the order Rectangle, TextArea, DrawArea, ChartArea, TextList,
// ProgBar, ChoiceList, GBitmap, TextField, TextLabel, LangLabel, Line,
// UpdField (MenuList last in a frame), the focus on the window. Returns the
// first fatal status or the last initialisation's status. With no window it
// resets the string tables and registers pattern set 0 (wtk_SystemInit).
QMX_Status wtk_Init(ToolkitWindow *window, void *in, void *out, ScreenContext *screen);
QMX_Status wfr_Init(WinFrame *frame, void *in, void *out, ScreenContext *screen);
QMX_Status wtk_SystemInit(void);
// Gives the window the picture of its pixel memory: takes the control from
// the window along the sharing links that held it and draws this window.
QMX_Status wtk_GetGCControl(ToolkitWindow *window, void *in, void *out, ScreenContext *screen);
QMX_Status wfr_GetGCControl(WinFrame *frame, void *in, void *out, ScreenContext *screen);
// Moves or reads the focus (FocusCommandRecord). Command FOCUS_WIDGET checks
// the index against the class's count (WTK_FOCUS_INDEX).
QMX_Status wtk_FocusCommand(ToolkitWindow *window, void *in, void *out, ScreenContext *screen);
QMX_Status wfr_FocusCommand(WinFrame *frame, void *in, void *out, ScreenContext *screen);
QMX_Status wtk_SendToLowLevel(ToolkitWindow *window, int32_t event, void *in, void *out, ScreenContext *screen);
QMX_Status wfr_SendToLowLevel(WinFrame *frame, int32_t event, void *in, void *out, ScreenContext *screen);

// gr_InitGC and the toolkit's defaults: font 0, direction 0, zooms 1 x 1,
// pattern type 0 index 0, bitmap 0, copy mode, colour 0, patterns off.
QMX_Status wtk_InitGC(GrContext *gc, int32_t width, int32_t height, uint32_t *pixels);

// ---- State-driven helpers ---------------------------------------------------------------------

ControlCore *win_WidgetGetCtrlCore(const WidgetHandle *h);  // classes 2-15
GrContext *win_WidgetGetGC(const WidgetHandle *h);          // classes 1-15
void *win_GetDrawAreaPointer(const WidgetHandle *h);        // classes 5 and 6
WindowCore *win_WindowGetCore(const WidgetHandle *h);       // class 1
// The state of a window or widget (0 for the System).
int32_t win_GetState(const WidgetHandle *h);
void win_SetState(WidgetHandle *h, int32_t state);
// The window handle of a widget (none for a window or a detached widget).
WidgetHandle *win_GetWindow(const WidgetHandle *h);
// The state of the widget's window, 1 when it has none.
int32_t win_GetWindowState(const WidgetHandle *h);

QMX_Status win_DrawObject(WidgetHandle *h, ScreenContext *screen, WtkDrawFn drawFn);
QMX_Status win_RefreshObject(WidgetHandle *h, ScreenContext *screen, WtkRefreshFn refreshFn, WtkDrawFn drawFn);
QMX_Status win_ShowObject(WidgetHandle *h, ScreenContext *screen, WtkShowFn showFn);
QMX_Status win_UpdRefreshNoData(WidgetHandle *h, ScreenContext *screen, WtkDrawFn drawFn);
QMX_Status win_UpdRefreshWithData(WidgetHandle *h, ScreenContext *screen, WtkDataDrawFn drawFn, void *data);

// The common part of every class's widget init: class and object set, the
// ControlCore reset and filled from the init head (the attribute through the
// class mask), and with a window handle the widget appended to its list in
// state 3 (WTK_ERR_CLASS when the handle is not a window, WTK_ERR_STATE
// when the widget is not detached). Returns the attribute check's status.
QMX_Status win_WidgetInitCommon(WidgetHandle *h, int32_t cls, WidgetHandle *window, ControlCore *core,
                                const WidgetInit *init);
