// Creation of the front end's graphics contexts and windows at start.
#include "frontend/chartscreen/fe_windows.h"

#include "frontend/chartscreen/fe_screen.h"

#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/task/fe_graphics.h"
#include "frontend/alarms/fe_message_window.h"
#include "frontend/pages/fe_warning_window.h"

// Sets up the drawing contexts and windows of the front end at start, over pixel memory held here
// for the contexts and the background. fe_InitializeGraphicItems walks the context table, sets the
// video mode, and then creates the background, the chart layout and the pop-up windows, with hooks
// at two points for the features' own windows. The order matters, and a fatal status ends the
// sequence, except from the late hook. fe_OpenBackgroundWindow shows the background later and
// needs it to have been created.
GrContext DemoBannerGC, CursorLatGC, CursorLonGC, AlarmInfoGC, MarkSpotGC, MarkWinGC, MessageLineGC, PortServicesGC,
    ServicesGC;
ToolkitWindow BackgroundWD;

namespace {

// One context to set up. The pixel memory must hold height rows of width pixels, two pixels to a
// word and each row rounded up to whole words.
struct ContextShape {
  GrContext *gc;
  int32_t width, height;
  uint32_t *pixels;
};

uint32_t demoBannerPixels[32 * 106 / 2];
uint32_t cursorLatPixels[17 * 116 / 2];
uint32_t cursorLonPixels[17 * 116 / 2];
uint32_t alarmInfoPixels[78 * 220 / 2];
// The width of 153 is odd, so a row is rounded up to 154 pixels, or 77 words.
uint32_t markSpotPixels[70 * (153 + 1) / 2];
uint32_t markWinPixels[60 * 200 / 2];
uint32_t messageLinePixels[18 * 480 / 2];
uint32_t portServicesPixels[100 * 480 / 2];
uint32_t servicesPixels[200 * 480 / 2];

// fe_InitGC is given no array length, so a size changed here must be changed in the array above as
// well.
const ContextShape kContexts[] = {
    {&DemoBannerGC, 106, 32, demoBannerPixels},   {&CursorLatGC, 116, 17, cursorLatPixels},
    {&CursorLonGC, 116, 17, cursorLonPixels},     {&AlarmInfoGC, 220, 78, alarmInfoPixels},
    {&MarkSpotGC, 153, 70, markSpotPixels},       {&MarkWinGC, 200, 60, markWinPixels},
    {&MessageLineGC, 480, 18, messageLinePixels}, {&PortServicesGC, 480, 100, portServicesPixels},
    {&ServicesGC, 480, 200, servicesPixels},
};

uint32_t backgroundPixels[234 * 480 / 2];
// The size is that of backgroundPixels and of the video mode set below; the three must stay equal
// for the window to fill the screen.
const WinInit kBackgroundInit = {0, 0, 480, 234, 0, 0,
                                 0, 0, 0,   0,   0, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000}};
const WindowInfo BackgroundInfo = {{}, backgroundPixels, &kBackgroundInit, {}, {}, {}};

}  // namespace

QMX_Status fd_InitAllGraphicsContext(void) { return QMX_SUCCESS; }
QMX_Status fd_AttachAllGraphicsContext(void) { return QMX_SUCCESS; }
QMX_Status fd_DrawAllObjects(void) { return QMX_SUCCESS; }

QMX_Status fe_InitializeGraphicItems(void)
{
  QMX_Status s = gr_SetPixelRatio(321, 370);
  if (qmx_IsFatal(s)) return s;
  for (const ContextShape &c : kContexts)
    if (qmx_IsFatal(s = fe_InitGC(c.gc, c.width, c.height, c.pixels))) return s;
  if (qmx_IsFatal(s = fd_InitAllGraphicsContext())) return s;
  // The mode is set before the first window is created, and the windows that follow are made for
  // this screen size.
  VideoModeRecord mode = {480, 234, nullptr};
  if (qmx_IsFatal(s = wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull))) return s;
  // The record is cleared first, so creation starts from a window without old contents.
  BackgroundWD = ToolkitWindow{};
  if (qmx_IsFatal(s = WN_WinCreate(&BackgroundWD, &BackgroundInfo))) return s;
  if (qmx_IsFatal(s = fe_InitChartLayoutWin())) return s;
  // The information windows and the pop-ups over the chart.
  for (QMX_Status (*init)(void) :
       {ObjInfo_Init, Details_Init, AbbrvStingWin_Init, OperationInProgress_Init, Ports_PopUPWin_Init})
    if (qmx_IsFatal(s = init())) return s;
  if (qmx_IsFatal(s = fe_CreateWarningWindow())) return s;
  // The features' page windows made once (or left to be made when their
  // page first opens).
  if (qmx_IsFatal(s = fe_HookRun(FE_HOOK_START_PAGES, nullptr, 0))) return s;
  if (qmx_IsFatal(s = fe_CreateMessageWindow())) return s;
  if (qmx_IsFatal(s = fe_CreateBacklightWindows())) return s;
  // The features' late windows come after the language tables, so their
  // labels take their texts; a failure leaves only those windows out.
  (void)fe_HookRun(FE_HOOK_START_LATE, nullptr, 0);
  if (qmx_IsFatal(s = fd_AttachAllGraphicsContext())) return s;
  return fd_DrawAllObjects();
}

QMX_Status fe_OpenBackgroundWindow(FrontEndDB *) { return WN_WinOpen(&BackgroundWD, 0, 0, &scrfull); }
