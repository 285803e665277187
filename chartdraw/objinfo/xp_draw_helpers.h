// Drawing helpers of the information windows: small wrappers of the draw
// area's toolkit events, and the placement of a pop-up window next to a
// chart position without covering it.
//
// Every helper sends its events to one draw area in the order given, stops
// at the first fatal status and answers it, else the status of its last
// event.
//
//   xp_DrawBorder(area, &scrfull, 0, 0, 220, 35, 0x0000, 0xFFFF, 2);
//   xp_PrintStringOnDrawArea(area, &scrfull, 2, 6, 10, 0x0000, 0xDEDB, "Wreck");
#pragma once

#include <cstdint>

#include "chart/maps/ch2_convert.h"
#include "gui/toolkit/wtk_core.h"

enum : uint16_t {
  XP_GROOVE_DARK = 0x8412,
  XP_GROOVE_LIGHT = 0xDEDB,
  XP_TRANSPARENT = 0xDEDB,
};
enum : int32_t { XP_PLACEMENT_DISTANCE = 40, XP_DRAW_COLOUR = 10 };

struct XP_Point {
  int32_t x, y;
};
struct XP_Size {
  int32_t width, height;
};
struct XP_Bounds {
  int32_t left, top, right, bottom;
};
// A bitmap of a registered icon set: set, index and zooms (DrawGBitmap).
struct XP_BitmapRef {
  uint8_t set, index, zoomX, zoomY;
};

// The sender of the draw-area events; win_ProcessEventOnDrawArea unless a
// test puts its own recorder here.
typedef QMX_Status (*XP_AreaEventFn)(WidgetHandle *area, int32_t event, void *in, void *out, ScreenContext *screen);
extern XP_AreaEventFn xp_AreaEvent;

// GetPosition, then GetDimension.
QMX_Status xp_GetPosDimOfDrawArea(WidgetHandle *area, ScreenContext *s, XP_Point *position, XP_Size *size);
// SetColor, SetGMode 0, DrawRectangle.
QMX_Status xp_DrawActiveRect(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t width, int32_t height,
                             uint16_t colour);
// Two filled rectangles, the second inset by `inset` on every side.
QMX_Status xp_DrawBorder(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t width, int32_t height,
                         uint16_t outer, uint16_t inner, int32_t inset);
// SetColor, DrawCircle, and FillArea at the centre when `fill` is set.
QMX_Status xp_DrawCircle(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t radius, uint16_t colour,
                         int32_t fill);
// SetColor, DrawLine.
QMX_Status xp_DrawLineOnDrawArea(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t dx, int32_t dy,
                                 uint16_t colour);
// SetTransp on with 0xDEDB, SetCurPos, DrawGBitmap.
QMX_Status xp_DrawBitMapAtCursor(WidgetHandle *area, ScreenContext *s, XP_Point position, XP_BitmapRef bitmap);
// SetTransp on, SetColor, SetFont, SetCurPos, PrintString, SetTransp off.
QMX_Status xp_PrintStringOnDrawArea(WidgetHandle *area, ScreenContext *s, int32_t font, int32_t x, int32_t y,
                                    uint16_t textColour, uint16_t transparent, const char *text);
// SetColor, then `count` lines: horizontal ones from x 0 at y, y - 1, ...;
// vertical ones from y + 1 at x, x + 1, ...
QMX_Status xp_DrawMultipleLines(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t length,
                                int32_t vertical, int32_t count, uint16_t colour);
// A groove: half the thickness (at least 1) of dark lines, then as many
// light lines beside them.
QMX_Status xp_Draw3DTypeLines(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t length,
                              int32_t vertical, int32_t thickness);
// A horizontal groove of thickness 2 at y across the area and a vertical one
// at the area's x + xOffset over the row height. (`colour` is not drawn.)
QMX_Status xp_DrawHorzVertLines(WidgetHandle *area, ScreenContext *s, int32_t rowHeight, int32_t xOffset, int32_t y,
                                uint16_t colour);
// A frame drawn with line pattern `lineType` and pen `lineWidth`.
QMX_Status xp_DrawPatternBorder(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t width,
                                int32_t height, uint16_t colour, int32_t lineType, int32_t lineWidth);

// Where a window of `size` goes next to point p inside `bounds`, `distance`
// pixels away: beside the point when narrower than high, else below it;
// kept inside the right and left bounds; above the point when it would pass
// the bottom, and inside the bottom and top bounds.
void xp_ComputeSpotPosition(XP_Point p, XP_Size size, XP_Bounds bounds, XP_Point *position, int32_t distance);

// The view-relative pixel position of a Mercator point: `relative` as the
// chart kernel gives it, `position` the same doubled when `factor` is 2 (the
// large-symbol display). The conversion's fatal status, else success.
QMX_Status xp_convertMercMeterPointToRelPoint(const MapContext *map, int32_t factor, const MeterPos *metres,
                                              PixelPos *relative, XP_Point *position);
// Where a pop-up `window` goes next to a chart position: the pixel position
// (from `metres` when `convert` is set) taken into the visible part of the
// chart area (its shuttle), placed by xp_ComputeSpotPosition at `distance`,
// and moved by the chart area's position to screen coordinates. The first
// fatal status of an event or of the conversion.
QMX_Status xp_GetBestWinPixelPos(const MapContext *map, int32_t factor, WidgetHandle *window, WidgetHandle *chartArea,
                                 ScreenContext *screen, XP_Point pixel, const MeterPos *metres, int32_t convert,
                                 int32_t distance, XP_Point *position);
