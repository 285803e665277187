// The simple widgets: separator lines (class 9), framed or filled
// rectangles (class 10), texts of the code table (text label, class 2) and
// of the current language (language label, class 3), and registered
// bitmaps (class 8). None takes keys; they draw when the toolkit asks.
#pragma once

#include "gui/widgets/wdg_common.h"

// ---- Line -----------------------------------------------------------------------------------

// Attribute bits 26-27: the line type.
enum : uint32_t {
  WDG_LINE_TYPE_MASK = 0xC000000u,
  WDG_LINE_SINGLE = 0x4000000u,
  WDG_LINE_HDOUBLE = 0x8000000u,  // drawn 2 pixels high
  WDG_LINE_VDOUBLE = 0xC000000u,  // drawn 2 pixels wide
};

struct LineInitRecord {
  WidgetInit head;
  uint8_t pattern;       // index in pattern set 0 when patterns are on
  uint8_t zoomX, zoomY;  // kept, not applied
};
struct LineObject {
  ControlCore core;
  uint8_t pattern;
  uint8_t zoomX, zoomY;
};

// ---- Rectangle ------------------------------------------------------------------------------

// Attribute: bits 2-5 border code, bits 6-10 corner code (0x400 square,
// otherwise rounded of radius code / 64), bits 24-25 patterns.
struct RectangleInitRecord {
  WidgetInit head;
  uint8_t borderPattern;  // 8: no border
  uint8_t borderZoomX, borderZoomY;
  uint8_t fillType;
  uint8_t fillIndex;  // 8: no fill
  uint8_t fillZoomX, fillZoomY;
  uint16_t frame6, frame5, frame4, frame3;
};
struct RectangleObject {
  ControlCore core;
  uint8_t borderPattern;
  uint8_t borderZoomX, borderZoomY;
  uint8_t fillType;
  uint8_t fillIndex;
  uint8_t fillZoomX, fillZoomY;
  uint16_t frame6, frame5, frame4, frame3;
};

// ---- Text label and language label --------------------------------------------------------------

// Attribute: bits 0-1 colour mode (2 swaps background and text), bits 20-21
// alignment (0x100000 right, 0x300000 centred, else left).
struct LabelInitRecord {
  WidgetInit head;
  int32_t font;
  uint8_t zoomX, zoomY;
  int32_t extra;  // kept, not used
  int32_t id;     // code-string id (text label), language-string id (language label)
};
typedef LabelInitRecord TextLabelInitRecord;
typedef LabelInitRecord LangLabelInitRecord;
struct LabelObject {
  ControlCore core;
  int32_t font;
  uint8_t zoomX, zoomY;
  int32_t extra;
  int32_t id;
  const uint8_t *text;  // LangString of id
};
typedef LabelObject TextLabelObject;
typedef LabelObject LangLabelObject;

// ---- Bitmap ---------------------------------------------------------------------------------------

// Input of SetGBitmap (and of the draw area's bitmap events).
struct BitmapBytes {
  uint8_t type;   // BitmapInfo slot
  uint8_t index;  // image within it
  uint8_t zoomX, zoomY;
};
// Input of SetTransp.
struct TranspRecord {
  int32_t on;  // 1 on
  uint16_t colour;
};
// Attribute bits 0-1 = 2: selected (inverted in colour 1).
struct GBitmapInitRecord {
  WidgetInit head;
  BitmapBytes bitmap;
  int32_t transpOn;
  uint16_t transpColour;
};
struct GBitmapObject {
  ControlCore core;
  BitmapBytes bitmap;  // zooms kept, not applied
  int32_t transpOn;
  uint16_t transpColour;
};

extern const WidgetClassDef LineClass;
extern const WidgetClassDef RectangleClass;
extern const WidgetClassDef TextLabelClass;
extern const WidgetClassDef LangLabelClass;
extern const WidgetClassDef GBitmapClass;

// Drawing functions (draw, refresh and update rules call them).
QMX_Status wgl_DrawOnLine(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
QMX_Status wgl_DrawOnRectangle(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
QMX_Status wgl_DrawOnLabel(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
QMX_Status wgl_DrawOnGBitmap(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
