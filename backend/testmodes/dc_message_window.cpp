// The window that tells, at power-on, which test mode a held chord armed.
#include <cstdio>

#include "backend/testmodes/dc_testmode.h"
#include "gui/gui.h"

// Shows up to three lines of text in a small framed window and takes it down again. Opening
// creates the window from the static records below, prints into its draw area and only then puts
// it on the screen. Closing acts only if the shared flag says that opening succeeded. Window,
// pixels and text are single static objects, so they hold one message at a time.
char dc_MessageLines[3][40];

namespace {

constexpr int32_t kX = 120, kY = 42, kWidth = 240, kHeight = 150;
constexpr uint16_t kBackground = 0xDEDB, kInk = 0x0000;
constexpr int32_t kLineX = 10, kLineY[3] = {91, 66, 41};

// Two 16-bit pixels share each 32-bit word: 240 × 150 / 2 = 18000 words.
uint32_t msgPixels[kWidth * kHeight / 2];
const WinInit kInit = {0, 0, kWidth, kHeight, 2, 0,
                       0, 0, 0,      0,       0, {kBackground, kBackground, kBackground, kInk, kInk, kInk, kInk, kInk}};

RectangleInitRecord FrameRecord()
{
  RectangleInitRecord r{};
  r.head = {13, 15, 214, 121, 0x02000408u, kInk, kInk};
  r.borderPattern = 0;
  r.borderZoomX = r.borderZoomY = 1;
  r.fillIndex = 8;
  r.fillZoomX = r.fillZoomY = 1;
  r.frame4 = kInk;
  return r;
}

const RectangleInitRecord kFrame = FrameRecord();
DrawAreaInitRecord areaInit = {
    {16, 18, 208, 115, 0, kBackground, kInk}, kBackground, kBackground, kBackground, kBackground, kBackground, kInk};
WidgetHandle areaHandle, frameHandle;
DrawAreaObject areaObject;
RectangleObject frameObject;

// Class arrays in class order from the text label on: the draw area is
// class 5, the rectangle class 10.
constexpr int32_t kArea = WidgetClass::DrawArea - 2, kRect = WidgetClass::Rectangle - 2;

WindowInfo Info()
{
  WindowInfo info{};
  info.pixels = msgPixels;
  info.init = &kInit;
  info.counts[kArea] = 1;
  info.inits[kArea] = &areaInit;
  info.handles[kArea] = &areaHandle;
  info.objects[kArea] = &areaObject;
  info.counts[kRect] = 1;
  info.inits[kRect] = &kFrame;
  info.handles[kRect] = &frameHandle;
  info.objects[kRect] = &frameObject;
  return info;
}

const WindowInfo kInfo = Info();
ToolkitWindow msgWindow;
bool shown = false;

// Leaves the enclosing function with the first fatal status; any other status lets it go on.
#define DC_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

}  // namespace

QMX_Status dc_OpenDisplayMsgWindow(const char *const lines[3])
{
  // Clears every line, since printing stops at the first null and the lines after it would keep
  // the text of an earlier call.
  for (int32_t i = 0; i < 3; ++i) dc_MessageLines[i][0] = '\0';
  msgWindow = ToolkitWindow{};
  shown = false;
  DC_TRY(WN_WinCreate(&msgWindow, &kInfo));
  DC_TRY(WN_WinGetGcControl(&msgWindow));
  DC_TRY(WN_DASetGMode(&msgWindow, 0, GR_MODE_COPY, &scrfull));
  const ColorRecord ink = {WDA_DRAW, kInk};
  DC_TRY(WN_DASetColor(&msgWindow, 0, &ink, &scrfull));
  const TranspRecord on = {1, kBackground};
  DC_TRY(WN_DASetTransparency(&msgWindow, 0, &on));
  const FontRecord font = {3, 1, 1, 0};
  for (int32_t i = 0; i < 3 && lines[i] != nullptr; ++i) {
    // Keeps at most 39 characters of a line, then the NUL.
    std::snprintf(dc_MessageLines[i], sizeof dc_MessageLines[i], "%s", lines[i]);
    const PointRecord at = {kLineX, kLineY[i]};
    DC_TRY(WN_DAPrintString(&msgWindow, 0, &font, &at, dc_MessageLines[i], &scrfull));
  }
  const TranspRecord off = {0, kBackground};
  DC_TRY(WN_DASetTransparency(&msgWindow, 0, &off));
  DC_TRY(WN_WinOpen(&msgWindow, kX, kY, &scrfull));
  // Reached only when no step failed fatally, so a close after a failed open does nothing.
  shown = true;
  return QMX_SUCCESS;
}

QMX_Status dc_CloseDisplayMsgWindow(void)
{
  if (!shown) return QMX_SUCCESS;
  // Cleared before the close, so a second call returns success without closing again, even if this
  // close fails.
  shown = false;
  return WN_WinClose(&msgWindow, -1, -1, &scrfull);
}
