// The draw area (class 5), the toolkit's canvas, and the chart area (class
// 6), a draw area that shows a movable part (the shuttle) of a picture
// larger than its place in the window.
//
// A draw area keeps its own drawing state (colours, patterns, mode, pen,
// font, cursor, transparency, rotation) and applies it to the graphics
// context only for the length of one of its own operations, so several
// areas can share one window buffer.
//
//   WN_DADrawLine(&win, 0, &(DrawLineRecord){10, 10, 40, 0}, &scrfull);
#pragma once

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_screen.h"
#include "gui/widgets/wdg_common.h"
#include "gui/widgets/wdg_simple.h"

// Colour selectors of SetColor.
enum : int32_t {
  WDA_COLOUR0 = 0,
  WDA_COLOUR1 = 1,
  WDA_FRAME3 = 3,
  WDA_FRAME4 = 4,
  WDA_FRAME5 = 5,
  WDA_FRAME6 = 6,
  WDA_CLEAR = 9,
  WDA_DRAW = 10,
};

// Init record of a draw area, and of a chart area (x, y, width and height
// of the picture).
struct DrawAreaInitRecord {
  WidgetInit head;
  uint16_t frame6, frame5, frame4, frame3;
  uint16_t clearColour;
  uint16_t drawColour;
};
typedef DrawAreaInitRecord ChartAreaInitRecord;

struct DrawAreaObject {
  ControlCore core;
  int32_t curX, curY;  // text and bitmap cursor, relative to the area
  int32_t fontType;
  uint8_t fontZoomX, fontZoomY;
  int32_t fontExtra;  // kept, not used
  uint8_t linePattern;
  uint8_t lineZoomX, lineZoomY;  // kept, not applied
  uint8_t fillPatternType;
  uint8_t fillPatternIndex;
  uint8_t fillZoomX, fillZoomY;  // kept, not applied
  uint8_t gMode;                 // 0 copy, 8 AND, 16 OR, 24 XOR
  int32_t transpOn;
  uint16_t transpColour;
  int32_t drawingTool;  // 0 pen, 1 brush
  int32_t pixelSize;
  int32_t printDir;  // 0-359
  RotContext *rotContext;
  uint16_t frameColour6, frameColour5, frameColour4, frameColour3;
  uint16_t clearColour;
  uint16_t drawColour;
};

// The shuttle of a chart area: the rectangle of the picture shown in the
// window, two words kept for the owner, and the straight flag (1: shuttle
// checks ignore the rotation). Input of SetShuttle, output of GetShuttle;
// every caller passes the whole record.
struct ShuttleRecord {
  int32_t x, y;
  int32_t width, height;
  int32_t user1, user2;
  int32_t straightFlag;
};
static_assert(sizeof(ShuttleRecord) == 28);

// Input of AdjustShuttle: the widget's new place in its window, then the
// shuttle.
struct AdjustRecord {
  int32_t widgetX, widgetY;
  ShuttleRecord shuttle;
};

// The chart area's object: the draw area's fields, then the shuttle. The
// front end reads and writes these fields directly.
struct ChartAreaObject {
  DrawAreaObject area;
  int32_t shuttleX, shuttleY;
  int32_t shuttleWidth, shuttleHeight;
  int32_t shuttleUser1, shuttleUser2;
  int32_t straightFlag;
};

// ---- Operation records ----------------------------------------------------------------------

struct DrawLineRecord {
  int32_t x, y, dx, dy;
};
struct RectRecord {
  int32_t x, y, width, height;
};
struct CircleRecord {
  int32_t x, y, radius;
};
struct PointRecord {
  int32_t x, y;
};
struct ArrowRecord {
  int32_t startX, startY, endX, endY;
  int32_t headLength, headWidth;
  uint8_t headStyle;  // 0-2
};
// Words: pairs (dx, dy) other than (0, 0) draw from the current point; a
// pair (0, 0) opens a move element (0, 0, any, x, y). The current point is
// written back.
struct PolylineRecord {
  int32_t count;
  const int32_t *words;
  int32_t curX, curY;
};
struct FontRecord {
  int32_t fontType;
  uint8_t zoomX, zoomY;
  int32_t extra;
};
struct FillingRecord {
  uint8_t type, index, zoomX, zoomY;
};
struct LinetypeRecord {
  uint8_t index, zoomX, zoomY;
};
// RotatePoint: input {direction (1 rotate from the centre, else
// straighten), x, y}, output {inside flag, x, y}.
struct RotatePointIn {
  int32_t direction, x, y;
};
struct RotatePointOut {
  int32_t inside, x, y;
};

constexpr QMX_Status WDA_XOR_WITH_BRUSH = 0x10001009u;   // SetGMode 24 while the brush is set
constexpr QMX_Status WDA_BRUSH_WITH_XOR = 0x1000100Au;   // SetDrawingTool 1 in XOR mode
constexpr QMX_Status WCA_TOO_LARGE = 0x1020u;            // shuttle larger than the picture
constexpr QMX_Status WCA_OUTSIDE_SHUTTLE = 0x1000100Eu;  // point in the picture, not in the shuttle

extern const WidgetClassDef DrawAreaClass;
extern const WidgetClassDef ChartAreaClass;

QMX_Status wgl_DrawOnDrawArea(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
// SetDimension of draw areas and rectangles: a size smaller than the
// window's; the window's drawn widgets are drawn again and the window
// refreshed. An area outside any window: WTK_ERR_STATE.
QMX_Status win_AreaSetDimension(WidgetHandle *h, void *in, void *out, ScreenContext *s);

// The draw area's event table (the chart area starts from it).
WtkEventTable wda_EventTable(void);
QMX_Status wda_Init(WidgetHandle *h, int32_t cls, WidgetHandle *window, DrawAreaObject *o, const DrawAreaInitRecord *r);
QMX_Status wda_PolygonDraw(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, void *data);
