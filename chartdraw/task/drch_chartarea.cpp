// The chart areas of the drawing task.
#include "chartdraw/task/drch_chartarea.h"

#include <cstring>

#include "chartdraw/task/drch_fastzoom.h"
#include "gui/api/wn_api.h"
#include "kernel/kernel.h"

// Holds the drawing task's private and public chart areas and publishes finished pictures from one
// to the other. Both windows go through the same start-up sequence, each with its own window
// pixels, widget object, graphics context and 1024 x 1024 picture. The task draws into the private
// area; a copy under PCAS_FL then carries the context, and the pixels if wanted, to the public
// one, which the front end reads. The public context must keep pointing at the public picture,
// whatever is copied over it.
ToolkitWindow PublicChartArea;
GrContext PublicChartAreaGC;
uint32_t PublicChartAreaVS[DRCH_AREA_WORDS];
uint8_t PublicChartAreaStatus;

GrContext PrivateChartAreaGC;
uint32_t PrivateChartAreaVS[DRCH_AREA_WORDS];

namespace {

// Two 16-bit pixels share a 32-bit word, so an odd width is rounded up: 480 x 234 gives 240 x 234
// = 56160 words.
enum : int32_t { kWindowWords = (DRCH_WINDOW_WIDTH + 1) / 2 * DRCH_WINDOW_HEIGHT };

// The chart-area widget's init record: the common head, then the four frame
// colours, the clear colour and the drawing colour.
struct AreaInit {
  WidgetInit head;
  uint16_t frame6, frame5, frame4, frame3;
  uint16_t clearColour;
  uint16_t drawColour;
};

// Room for the widget object of the chart-area class, whatever its size.
struct alignas(16) AreaObject {
  unsigned char bytes[512];
};

const WinInit kWindow = {0, 0, DRCH_WINDOW_WIDTH, DRCH_WINDOW_HEIGHT, 0, 0, 0, 0, 0, 0, 0, {}};
const AreaInit kArea = {{0, 0, DRCH_AREA_SIZE, DRCH_AREA_SIZE, 0, 0, 0}, 0, 0, 0, 0, 0, 0};

uint32_t publicWindowPixels[kWindowWords];
uint32_t privateWindowPixels[kWindowWords];
WidgetHandle publicHandle, privateHandle;
AreaObject publicObject, privateObject;

WindowInfo MakeInfo(uint32_t *pixels, WidgetHandle *handle, AreaObject *object)
{
  return wtk_ChartAreaWindowInfo(pixels, &kWindow, &kArea, handle, object);
}

QMX_Status FocusOnArea(ToolkitWindow *window) { return WN_SetFocus(window, FOCUS_WIDGET, WidgetClass::ChartArea, 0); }

// Only a fatal status ends the sequence; a lesser one is dropped and the next step runs. On full
// success the caller gets the status of the last step, SetShuttle.
QMX_Status InitChartAreaWin(ToolkitWindow *window, const WindowInfo *info, GrContext *gc, uint32_t *pixels)
{
  static_assert(sizeof(AreaObject) >= 256);
  // The widget object lives in a fixed 512-byte buffer, so a class that needs more is refused
  // before Init can use that buffer. A class missing from the table skips this check.
  if (WidgetClassTable[WidgetClass::ChartArea] != nullptr &&
      WidgetClassTable[WidgetClass::ChartArea]->objectSize > sizeof(AreaObject))
    return WTK_ERR_LAYOUT;
  QMX_Status s = wtk_ProcessEvent(window, ToolkitEvent::Init, const_cast<WindowInfo *>(info), nullptr, nullptr);
  if (qmx_IsFatal(s)) return s;
  // The context covers the whole 1024 x 1024 picture, not the 480 x 234 window, and has to be set
  // up before AttachGC hands it to the widget.
  if (qmx_IsFatal(s = gr_InitGC(gc, DRCH_AREA_SIZE, DRCH_AREA_SIZE, pixels))) return s;
  if (qmx_IsFatal(s = FocusOnArea(window))) return s;
  s = wtk_ProcessEvent(window, ToolkitEvent::AttachGC, gc, nullptr, nullptr);
  if (qmx_IsFatal(s)) return s;
  s = wtk_ProcessEvent(window, ToolkitEvent::GetGCControl, nullptr, nullptr, nullptr);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(s = FocusOnArea(window))) return s;
  int32_t mode = 0;
  s = wtk_ProcessEvent(window, ToolkitEvent::SetRefreshMode, &mode, nullptr, nullptr);
  if (qmx_IsFatal(s)) return s;
  // The shuttle record: the shown rectangle, two owner words, straight flag.
  int32_t shuttle[7] = {0, 0, DRCH_WINDOW_WIDTH, DRCH_WINDOW_HEIGHT, 0, 0, 0};
  return wtk_ProcessEvent(window, ToolkitEvent::SetShuttle, shuttle, nullptr, nullptr);
}

// With pixels false the public picture and its status stay as they are and only the context
// changes.
void CopyUnderLock(int32_t slot, bool pixels)
{
  Handle_Error(Obtain_Semaphore(PCAS_FL, -1));
  const GrContext *from = drch_GetPrivateChartAreaGC(slot);
  PublicChartAreaGC = *from;
  // The assignment above also brought the private pixel pointer. Without this line the front end
  // would read the picture the task is still drawing into.
  PublicChartAreaGC.pixels = PublicChartAreaVS;
  if (pixels) {
    // Rows are packed at two pixels a word: a 512 x 512 picture takes 512 x 256 = 131072 words, a
    // 1024 x 1024 one 524288, which is exactly DRCH_AREA_WORDS. The limit below keeps a larger
    // context from overrunning the public buffer.
    size_t words = static_cast<size_t>(from->height) * ((from->width + 1) / 2);
    if (words > DRCH_AREA_WORDS) words = DRCH_AREA_WORDS;
    std::memcpy(PublicChartAreaVS, from->pixels, words * sizeof(uint32_t));
    // Set after the copy and before the release, so a reader holding PCAS_FL finds the fresh mark
    // together with the whole picture.
    PublicChartAreaStatus = DRCH_PUBLIC_FRESH;
  }
  Handle_Error(Release_Semaphore(PCAS_FL));
}

}  // namespace

const WindowInfo PublicChartAreaWinInit = MakeInfo(publicWindowPixels, &publicHandle, &publicObject);
const WindowInfo PrivateChartAreaWinInit = MakeInfo(privateWindowPixels, &privateHandle, &privateObject);

QMX_Status drch_InitPublicChartAreaWin(void)
{
  return InitChartAreaWin(&PublicChartArea, &PublicChartAreaWinInit, &PublicChartAreaGC, PublicChartAreaVS);
}

QMX_Status drch_InitPrivateChartAreaWin(int32_t slot)
{
  return InitChartAreaWin(drch_GetPrivateChartArea(slot), &PrivateChartAreaWinInit, &PrivateChartAreaGC,
                          PrivateChartAreaVS);
}

// The slot number is ignored: the answer is the window inside the first fast-zoom entry, as the
// cache has just one.
ToolkitWindow *drch_GetPrivateChartArea(int32_t) { return &FastZoomStruct[0].window; }

GrContext *drch_GetPrivateChartAreaGC(int32_t) { return &PrivateChartAreaGC; }

void drch_CopyPrivateToPublicCA(int32_t slot) { CopyUnderLock(slot, true); }

void drch_CopyPrivateGCToPublicCA(int32_t slot) { CopyUnderLock(slot, false); }

QMX_Status drch_ResizePublicChartArea(int32_t size)
{
  int32_t dimension[2] = {size, size};
  return wtk_ProcessEvent(&PublicChartArea, ToolkitEvent::SetDimension, dimension, nullptr, nullptr);
}

QMX_Status drch_ClearChartRotateWin(ScreenContext *screen, uint16_t colour, int32_t slot)
{
  ToolkitWindow *window = drch_GetPrivateChartArea(slot);
  // The background has to be in place before ClearAll is sent; a fatal SetColor therefore leaves
  // the area uncleared.
  ColorRecord background = {9, colour};
  QMX_Status s = wtk_ProcessEvent(window, ToolkitEvent::SetColor, &background, nullptr, screen);
  if (qmx_IsFatal(s)) return s;
  return wtk_ProcessEvent(window, ToolkitEvent::ClearAll, nullptr, nullptr, screen);
}

uint8_t drch_GetPublicChartAreaStatus(void) { return PublicChartAreaStatus; }

void drch_SetPublicChartAreaStatus(uint8_t value) { PublicChartAreaStatus = value; }

QMX_Status drch_GetPublicChartArea(ToolkitWindow **window)
{
  *window = &PublicChartArea;
  return QMX_SUCCESS;
}
