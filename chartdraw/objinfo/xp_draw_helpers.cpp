// Drawing helpers of the information windows.
#include "chartdraw/objinfo/xp_draw_helpers.h"

#include <algorithm>

// Draws the parts of the information windows by sending events to a draw area, and works out where
// such a window should stand. The drawing helpers chain their events on a Sender, which sends
// nothing more after the first fatal status and keeps that status as the result. Its events go
// through the pointer xp_AreaEvent, so replacing the pointer redirects all of them. The placing
// functions at the end draw nothing; xp_GetBestWinPixelPos queries the widgets through the class
// table and leaves the geometry to xp_ComputeSpotPosition.
XP_AreaEventFn xp_AreaEvent = win_ProcessEventOnDrawArea;

namespace {

namespace TE = ToolkitEvent;

// Records of the draw-area events.
struct ColourIn {
  int32_t selector;
  uint32_t colour;
};
// dx and dy are distances from x, y and not an end point. Events receive these records as untyped
// pointers, so field order and widths are part of the interface.
struct LineIn {
  int32_t x, y, dx, dy;
};
struct RectIn {
  int32_t x, y, width, height;
};
struct CircleIn {
  int32_t x, y, radius;
};
struct FillIn {
  int32_t x, y;
  uint32_t colour;
};
struct TranspIn {
  int32_t on;
  uint16_t colour;
};
struct FontIn {
  int32_t font;
  uint8_t zoomX, zoomY;
  int32_t extra;
};
struct LinetypeIn {
  uint8_t index, zoomX, zoomY;
};

bool Fatal(QMX_Status s) { return s < 0x10000000u; }

// Sends the events one after another; the first fatal status ends the run.
class Sender {
 public:
  Sender(WidgetHandle *area, ScreenContext *screen) : area_(area), screen_(screen) {}
  Sender &Send(int32_t event, const void *in, void *out = nullptr)
  {
    // After a fatal status the remaining events are skipped, so status() reports the first
    // failure. The cast is needed because the event function takes a writable input pointer.
    if (!Fatal(status_)) status_ = xp_AreaEvent(area_, event, const_cast<void *>(in), out, screen_);
    return *this;
  }
  Sender &Colour(uint16_t colour)
  {
    ColourIn c = {XP_DRAW_COLOUR, colour};
    return Send(TE::SetColor, &c);
  }
  Sender &Line(int32_t x, int32_t y, int32_t dx, int32_t dy)
  {
    // The record lives only during the call, so the event function must be done with it when it
    // returns.
    LineIn l = {x, y, dx, dy};
    return Send(TE::DrawLine, &l);
  }
  Sender &Word(int32_t event, int32_t value) { return Send(event, &value); }
  QMX_Status status() const { return status_; }

 private:
  WidgetHandle *area_;
  ScreenContext *screen_;
  QMX_Status status_ = QMX_SUCCESS;
};

}  // namespace

// The results are written even on failure; whatever was not answered is then 0.
QMX_Status xp_GetPosDimOfDrawArea(WidgetHandle *area, ScreenContext *s, XP_Point *position, XP_Size *size)
{
  int32_t pos[2] = {0, 0}, dim[2] = {0, 0};
  QMX_Status st = Sender(area, s).Send(TE::GetPosition, nullptr, pos).Send(TE::GetDimension, nullptr, dim).status();
  position->x = pos[0];
  position->y = pos[1];
  size->width = dim[0];
  size->height = dim[1];
  return st;
}

QMX_Status xp_DrawActiveRect(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t width, int32_t height,
                             uint16_t colour)
{
  RectIn r = {x, y, width, height};
  return Sender(area, s).Colour(colour).Word(TE::SetGMode, 0).Send(TE::DrawRectangle, &r).status();
}

QMX_Status xp_DrawBorder(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t width, int32_t height,
                         uint16_t outer, uint16_t inner, int32_t inset)
{
  QMX_Status st = xp_DrawActiveRect(area, s, x, y, width, height, outer);
  if (Fatal(st)) return st;
  // The inner rectangle is painted over the outer one, leaving a frame inset wide: 100 by 50 with
  // inset 2 leaves an inner 96 by 46.
  return xp_DrawActiveRect(area, s, x + inset, y + inset, width - 2 * inset, height - 2 * inset, inner);
}

QMX_Status xp_DrawCircle(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t radius, uint16_t colour,
                         int32_t fill)
{
  CircleIn c = {x, y, radius};
  Sender send(area, s);
  // The outline goes first, because the fill then starts from the centre in the same colour.
  send.Colour(colour).Send(TE::DrawCircle, &c);
  if (fill) {
    FillIn f = {x, y, colour};
    send.Send(TE::FillArea, &f);
  }
  return send.status();
}

QMX_Status xp_DrawLineOnDrawArea(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t dx, int32_t dy,
                                 uint16_t colour)
{
  return Sender(area, s).Colour(colour).Line(x, y, dx, dy).status();
}

QMX_Status xp_DrawBitMapAtCursor(WidgetHandle *area, ScreenContext *s, XP_Point position, XP_BitmapRef bitmap)
{
  // Transparency stays switched on after the bitmap, unlike in xp_PrintStringOnDrawArea.
  TranspIn t = {1, XP_TRANSPARENT};
  int32_t p[2] = {position.x, position.y};
  return Sender(area, s).Send(TE::SetTransp, &t).Send(TE::SetCurPos, p).Send(TE::DrawGBitmap, &bitmap).status();
}

QMX_Status xp_PrintStringOnDrawArea(WidgetHandle *area, ScreenContext *s, int32_t font, int32_t x, int32_t y,
                                    uint16_t textColour, uint16_t transparent, const char *text)
{
  // Transparency is on only around the text: the chain ends with the off record, so later drawing
  // is not affected by it.
  TranspIn on = {1, transparent}, off = {0, transparent};
  FontIn f = {font, 1, 1, 0};
  int32_t p[2] = {x, y};
  return Sender(area, s)
      .Send(TE::SetTransp, &on)
      .Colour(textColour)
      .Send(TE::SetFont, &f)
      .Send(TE::SetCurPos, p)
      .Send(TE::PrintString, text)
      .Send(TE::SetTransp, &off)
      .status();
}

// Draws a thick line as count single ones. Vertical lines spread to the right from x and start at
// y + 1; horizontal ones start at x 0, whatever x is, and stack towards smaller y. A count of 0
// only sets the colour.
QMX_Status xp_DrawMultipleLines(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t length,
                                int32_t vertical, int32_t count, uint16_t colour)
{
  Sender send(area, s);
  send.Colour(colour);
  for (int32_t i = 0; i < count; ++i) {
    if (vertical)
      send.Line(x + i, y + 1, 0, length);
    else
      send.Line(0, y - i, length, 0);
  }
  return send.status();
}

QMX_Status xp_Draw3DTypeLines(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t length,
                              int32_t vertical, int32_t thickness)
{
  // Each shade gets half the thickness but at least one line: thickness 5 gives 2 dark and 2
  // light, thickness 1 gives one of each.
  int32_t n = std::max(1, thickness / 2);
  QMX_Status st = xp_DrawMultipleLines(area, s, x, y, length, vertical, n, XP_GROOVE_DARK);
  if (Fatal(st)) return st;
  if (vertical) return xp_DrawMultipleLines(area, s, x + n, y, length, 1, n, XP_GROOVE_LIGHT);
  // Horizontal lines stack towards smaller y, so starting at y + n makes the light band meet the
  // dark one: with n 2 and y 50, dark takes 50 and 49, light 52 and 51.
  return xp_DrawMultipleLines(area, s, x, y + n, length, 0, n, XP_GROOVE_LIGHT);
}

QMX_Status xp_DrawHorzVertLines(WidgetHandle *area, ScreenContext *s, int32_t rowHeight, int32_t xOffset, int32_t y,
                                uint16_t)
{
  XP_Point pos;
  XP_Size size;
  QMX_Status st = xp_GetPosDimOfDrawArea(area, s, &pos, &size);
  if (Fatal(st)) return st;
  // A thickness of 2 makes each groove one dark and one light line. The horizontal groove spans
  // the whole area, hence the size query first.
  st = xp_Draw3DTypeLines(area, s, 0, y, size.width, 0, 2);
  if (Fatal(st)) return st;
  return xp_Draw3DTypeLines(area, s, pos.x + xOffset, y, rowHeight, 1, 2);
}

// Draws the four sides as separate patterned lines. The pattern flag and the drawing tool are set
// back at the end, or later lines on the area would be drawn with them.
QMX_Status xp_DrawPatternBorder(WidgetHandle *area, ScreenContext *s, int32_t x, int32_t y, int32_t width,
                                int32_t height, uint16_t colour, int32_t lineType, int32_t lineWidth)
{
  LinetypeIn l = {static_cast<uint8_t>(lineType), 1, 1};
  return Sender(area, s)
      .Colour(colour)
      .Word(TE::SetDrawingTool, lineWidth > 1 ? 1 : 0)
      .Word(TE::SetPixelSize, lineWidth)
      .Word(TE::UsePttrnFlag, 1)
      .Send(TE::SetLinetype, &l)
      .Line(x, y, width, 0)
      .Line(x, y + height, width, 0)
      .Line(x, y, 0, height)
      .Line(x + width, y, 0, height)
      .Word(TE::UsePttrnFlag, 0)
      .Word(TE::SetDrawingTool, 0)
      .status();
}

// Places a window beside a point: a tall one to the right and centred vertically, a wide or square
// one below and centred horizontally. If it passes the bottom bound it moves above the point. For
// point (100, 100), size 80 by 40, distance 10 and bottom 140, x is 60 and y starts at 110, but
// 150 exceeds 140, so y becomes 50.
void xp_ComputeSpotPosition(XP_Point p, XP_Size size, XP_Bounds bounds, XP_Point *position, int32_t distance)
{
  int32_t w = size.width, h = size.height, x, y;
  if (w < h) {
    x = p.x + distance;
    y = p.y - h / 2;
  } else {
    x = p.x - w / 2;
    y = p.y + distance;
  }
  if (x + w > bounds.right) x = bounds.right - w;
  if (x < bounds.left) x = bounds.left;
  if (y + h > bounds.bottom) {
    y = p.y - h - distance;
    // Still needed after the move, since the point itself may lie below the bounds.
    if (y + h > bounds.bottom) y = bounds.bottom - h;
  }
  // Left and top are tested after right and bottom, so a window larger than the bounds keeps its
  // left and top edges inside.
  if (y < bounds.top) y = bounds.top;
  position->x = x;
  position->y = y;
}

QMX_Status xp_convertMercMeterPointToRelPoint(const MapContext *map, int32_t factor, const MeterPos *metres,
                                              PixelPos *relative, XP_Point *position)
{
  PixelPos absolute{};
  const QMX_Status s = ch2_MeterToPixel(map, metres, &absolute);
  if (Fatal(s)) return s;
  ch2_RelativePixels(map, &absolute, relative);
  // Only factor 2 scales; any other value counts as 1. *relative keeps the unscaled pixels.
  const int32_t k = factor == 2 ? 2 : 1;
  position->x = relative->x * k;
  position->y = relative->y * k;
  return QMX_SUCCESS;
}

QMX_Status xp_GetBestWinPixelPos(const MapContext *map, int32_t factor, WidgetHandle *window, WidgetHandle *chartArea,
                                 ScreenContext *screen, XP_Point pixel, const MeterPos *metres, int32_t convert,
                                 int32_t distance, XP_Point *position)
{
  if (window == nullptr || chartArea == nullptr) return WTK_ERR_CLASS;
  // With convert set, the pixel is worked out from metres and replaces the one passed in;
  // otherwise map, factor and metres are not used.
  if (convert) {
    PixelPos relative{};
    const QMX_Status s = xp_convertMercMeterPointToRelPoint(map, factor, metres, &relative, &pixel);
    if (Fatal(s)) return s;
  }
  int32_t size[2] = {0, 0}, shuttle[7] = {0, 0, 0, 0, 0, 0, 0}, origin[2] = {0, 0};
  QMX_Status s = FunCallProcessEventTable[window->cls](window, TE::GetDimension, nullptr, size, screen);
  if (Fatal(s)) return s;
  s = FunCallProcessEventTable[chartArea->cls](chartArea, TE::GetShuttle, nullptr, shuttle, screen);
  if (Fatal(s)) return s;
  s = FunCallProcessEventTable[chartArea->cls](chartArea, TE::GetPosition, nullptr, origin, screen);
  if (Fatal(s)) return s;
  // The shuttle's first two values are the offset of the visible part and the next two its size.
  // Pixel (500, 300) with offset (400, 200) becomes (100, 100), which is why the bounds start at
  // 0.
  const XP_Point p = {pixel.x - shuttle[0], pixel.y - shuttle[1]};
  const XP_Bounds bounds = {0, 0, shuttle[2], shuttle[3]};
  xp_ComputeSpotPosition(p, {size[0], size[1]}, bounds, position, distance);
  // The area's own position is added only after the fitting, because the bounds are relative to
  // the visible part.
  position->x += origin[0];
  position->y += origin[1];
  return s;
}
