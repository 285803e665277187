// The chart windows, the chart-area rotation (course up) and the north arrow.
#include <cmath>

#include <cstring>

#include "chartdraw/task/drch_chartarea.h"
#include "frontend/fe_upcalls.h"
#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/fe_services.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "gui/gui.h"
#include "kernel/kernel.h"

// Lays the chart overlay over the published chart picture in a 480 x 234 view and turns that view
// to follow the course in steps of 20 degrees. Drawing calls send toolkit events to a window's
// chart area; MergeShow blends the two pictures and the refresh shows the result. Rotation is held
// twice: RotInfo carries the decisions and limits, ChRotContext the values used for drawing, and
// the fe_SetChartRotate setters write both. fe_InitChartLayoutWin has to succeed first; until then
// the drawing calls return success without acting.
RotInfoRec RotInfo;
RotContext ChRotContext;
// State 1 means that no arrow is on the layout, state 2 that one is drawn. Placing needs state 1
// and cancelling needs state 2, so the two calls alternate.
NorthArrowRec NorthArrowDescr = {0, 0, 1};
ToolkitWindow MergedChAreaWD;
GrContext MergedChRotAreaGC;
// Each 32-bit word holds two 16-bit pixels, hence the division by 2.
uint32_t MergedChRotAreaVS[FE_CHART_AREA_SIZE * FE_CHART_AREA_SIZE / 2];

namespace {

namespace TE = ToolkitEvent;

// The window buffers also pack two 16-bit pixels into a word, so a row is rounded up to whole
// words: 481 / 2 gives 240 words, and 240 * 234 gives 56160.
enum : int32_t { kScreenW = 480, kScreenH = 234, kWindowWords = (kScreenW + 1) / 2 * kScreenH };

// Raw storage handed to the toolkit for a window's chart-area object. AreaObj reads it back as a
// ChartAreaObject, so the size and alignment here must stay sufficient for that type.
struct alignas(16) AreaObject {
  unsigned char bytes[512];
};

const WinInit kWindow = {0, 0, kScreenW, kScreenH, 0, 0, 0, 0, 0, 0, 0, {}};
const ChartAreaInitRecord kArea = {{0, 0, FE_CHART_AREA_SIZE, FE_CHART_AREA_SIZE, 0, 0, 0}, 0, 0, 0, 0, 0, 0};

uint32_t layoutPixels[kWindowWords], mergedPixels[kWindowWords], publishedPixels[kWindowWords];
WidgetHandle layoutHandle, mergedHandle;
AreaObject layoutObject, mergedObject;
// Window-sized copy of the public chart. MergeShow fills it from 0,0 so that its pixels line up
// one to one with those of the layout window.
GrContext PublishedChartGC;

WindowInfo MakeInfo(uint32_t *pixels, WidgetHandle *handle, AreaObject *object)
{
  return wtk_ChartAreaWindowInfo(pixels, &kWindow, &kArea, handle, object);
}

const WindowInfo ChartLayoutWinInit = MakeInfo(layoutPixels, &layoutHandle, &layoutObject);
const WindowInfo MergedChAreaWI = MakeInfo(mergedPixels, &mergedHandle, &mergedObject);

int32_t gChanged = 0;
uint32_t gRefreshes = 0;
// Set once both windows and their contexts are built; most calls below test it before they touch a
// window.
bool gMade = false;

// Points the window's focus at its chart-area widget. Area events depend on this, so callers do it
// before each group of sends and do not rely on the focus left by earlier code.
QMX_Status OnArea(ToolkitWindow *w) { return WN_SetFocus(w, FOCUS_WIDGET, WidgetClass::ChartArea, 0); }

QMX_Status Send(ToolkitWindow *w, int32_t event, void *in, void *out = nullptr, ScreenContext *s = nullptr)
{
  return wtk_ProcessEvent(w, event, in, out, s);
}

// Leaves the enclosing function with the status when it is fatal. Other statuses are dropped, so a
// function that must pass a warning on has to return the call's result directly.
#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// Gives the window a chart area that draws into its own square pixel buffer, through which a 480 x
// 234 shuttle at 0,0 selects the visible part. The context has to be initialised before it is
// attached, and the area focused before the area events.
QMX_Status BuildWindow(ToolkitWindow *w, const WindowInfo *info, GrContext *gc, uint32_t *pixels)
{
  *w = ToolkitWindow{};
  FE_TRY(Send(w, TE::Init, const_cast<WindowInfo *>(info)));
  FE_TRY(gr_InitGC(gc, FE_CHART_AREA_SIZE, FE_CHART_AREA_SIZE, pixels));
  FE_TRY(OnArea(w));
  FE_TRY(Send(w, TE::AttachGC, gc));
  int32_t mode = 0;
  FE_TRY(Send(w, TE::SetRefreshMode, &mode));
  ShuttleRecord shuttle = {0, 0, kScreenW, kScreenH, 0, 0, 1};
  FE_TRY(Send(w, TE::SetShuttle, &shuttle));
  // The focus goes back to the window itself before GetGCControl is sent, after the preceding
  // events went to the chart area.
  FE_TRY(WN_SetFocus(w, FOCUS_WINDOW, 0, 0));
  QMX_Status s = Send(w, TE::GetGCControl, nullptr);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// Any window other than MergedChAreaWD gets the layout window's object, so only these two windows
// may be passed.
const ChartAreaObject *AreaObj(const ToolkitWindow *w)
{
  return static_cast<const ChartAreaObject *>(w == &MergedChAreaWD ? static_cast<void *>(&mergedObject)
                                                                   : static_cast<void *>(&layoutObject));
}

// The chart-area size, 512 or 1024, in both windows' areas.
QMX_Status SetAreaSize(ToolkitWindow *w, int32_t side)
{
  FE_TRY(OnArea(w));
  int32_t size[2] = {side, side};
  QMX_Status s = Send(w, TE::SetDimension, size);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// Drops the fraction, so an angle below one degree counts as not turned. Callers here only compare
// the result with 0.
int32_t WholeAngle() { return (int32_t)fe_GetChartRotAngle(); }

// Keep: 1 when rotation is on and the range test passes.
int32_t SpeedRule(double sog, int32_t rangeTest)
{
  if (sog > 1.0) return rangeTest;
  if (sog < 0.7) return 0;
  // Between 0.7 and 1.0 the present state is kept, so that a speed hovering near one limit does
  // not switch rotation back and forth. At 0.8, a turned chart stays turned and an unturned one
  // stays unturned.
  return RotInfo.on == 1 && rangeTest ? 1 : 0;
}

// Draws the arrow in XOR mode, so drawing the same picture again at the same place with the same
// colours removes it. The area is left in XOR mode afterwards.
QMX_Status DrawNorthArrow(ToolkitWindow *w, int32_t x, int32_t y, ScreenContext *screen, uint16_t a, uint16_t b)
{
  FE_TRY(OnArea(w));
  const int32_t ox = ChRotContext.dstOrgX, oy = ChRotContext.dstOrgY;
  const int32_t cx = ChRotContext.centreX, cy = ChRotContext.centreY;
  // The arrow is drawn with zero origin and its own position as the centre of rotation. The
  // chart's values were saved above and are put back below even when the drawing fails, since the
  // context is shared with the chart itself.
  gr_SetRotationAreaDestOrg(&ChRotContext, 0, 0);
  gr_SetCenterOfRotation(&ChRotContext, x, y);
  int32_t mode = GR_MODE_XOR;
  QMX_Status st = Send(w, TE::SetGMode, &mode, nullptr, screen);
  if (!qmx_IsFatal(st)) {
    // Eighteen arrow pictures, 20 degrees apart, start at index 5. Angle 40 gives 320.5 / 20, cut
    // to 16, so picture 21; angle 0 gives 18, which the remainder wraps to 0, so picture 5. The
    // added 0.5 keeps a multiple of 20 from falling into the step below through rounding error.
    const int32_t picture = 5 + ((int32_t)((360.0 - RotInfo.angle + 0.5) / 20.0)) % 18;
    fe_FilterBitmapWithColorValue(Bitmap_32x32 + picture * 512, Bitmap_32x32_16, 32 * 32, a, b);
    BitmapBytes bitmap = {32, 0, 1, 1};
    st = fe_DrawBitmapOnChartArea(w, screen, &bitmap, x - 16, y - 32);
  }
  gr_SetRotationAreaDestOrg(&ChRotContext, ox, oy);
  gr_SetCenterOfRotation(&ChRotContext, cx, cy);
  return st;
}

// Marks the edge of the merged area, as turned by the current angle, on the layout window. The
// corners are inset by one pixel, and the fifth repeats the first so that four lines close the
// figure.
QMX_Status DrawRotatedOutline(ScreenContext *screen)
{
  const ChartAreaObject *m = AreaObj(&MergedChAreaWD);
  const int32_t w = m->area.core.width, h = m->area.core.height;
  GrPoint corners[5] = {{1, 1}, {w - 1, 1}, {w - 1, h - 1}, {1, h - 1}, {1, 1}};
  for (GrPoint &p : corners) FE_TRY(fe_RotatePointOnChartArea(&p, 1, &p));
  FE_TRY(OnArea(&ChartLayoutWin));
  ColorRecord colour = {WDA_DRAW, 0xDEDB};
  FE_TRY(Send(&ChartLayoutWin, TE::SetColor, &colour, nullptr, screen));
  int32_t mode = GR_MODE_COPY, size = 2;
  FE_TRY(Send(&ChartLayoutWin, TE::SetGMode, &mode, nullptr, screen));
  FE_TRY(Send(&ChartLayoutWin, TE::SetPixelSize, &size, nullptr, screen));
  for (int i = 0; i < 4; ++i) {
    // DrawLine takes a start point and a displacement, not two end points.
    DrawLineRecord line = {corners[i].x, corners[i].y, corners[i + 1].x - corners[i].x,
                           corners[i + 1].y - corners[i].y};
    FE_TRY(Send(&ChartLayoutWin, TE::DrawLine, &line, nullptr, screen));
  }
  // Puts back XOR mode and one-pixel size, because the outline needed copy mode and a width of 2.
  mode = GR_MODE_XOR;
  size = 1;
  FE_TRY(Send(&ChartLayoutWin, TE::SetGMode, &mode, nullptr, screen));
  return Send(&ChartLayoutWin, TE::SetPixelSize, &size, nullptr, screen);
}

uint16_t ShipCursorColour(FrontEndDB *ctx) { return fe_PCONST_GetShipCursColor(ctx->constDB); }
uint16_t SeaColour(FrontEndDB *ctx) { return fe_PCONST_GetSeaColor(ctx->constDB); }

}  // namespace

// ---- Windows ------------------------------------------------------------------------

QMX_Status fe_InitChartLayoutWin(void)
{
  FE_TRY(BuildWindow(&ChartLayoutWin, &ChartLayoutWinInit, &ChartAreaGC, ChartAreaVS));
  FE_TRY(BuildWindow(&MergedChAreaWD, &MergedChAreaWI, &MergedChRotAreaGC, MergedChRotAreaVS));
  FE_TRY(gr_InitGC(&PublishedChartGC, kScreenW, kScreenH, publishedPixels));
  // Set last, so that after a failed build the other calls still treat the windows as absent.
  gMade = true;
  return QMX_SUCCESS;
}

QMX_Status fe_OpenChartLayoutWin(ScreenContext *screen)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(WN_WinOpen(&MergedChAreaWD, -1, -1, screen));
  // The chart area keeps a picture of its own: it is shown through the
  // window once.
  FE_TRY(WN_CAShowPicture(&MergedChAreaWD, 0, screen));
  return QMX_SUCCESS;
}

QMX_Status fe_CloseChartLayoutWin(ScreenContext *screen)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(WN_WinClose(&MergedChAreaWD, -1, -1, screen));
  return OnArea(&MergedChAreaWD);
}

QMX_Status fe_OpenChartLayoutWindow(FrontEndDB *) { return fe_OpenChartLayoutWin(&scrfull); }

QMX_Status fe_ClearChartLayoutWin(ScreenContext *screen, uint16_t colour)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(&ChartLayoutWin));
  ColorRecord clear = {WDA_CLEAR, colour};
  FE_TRY(Send(&ChartLayoutWin, TE::SetColor, &clear, nullptr, screen));
  // Marked before the event is sent, so the layout counts as changed even if the send fails. The
  // flag stays set until fe_ClearChartLayoutChanged.
  gChanged = 1;
  return Send(&ChartLayoutWin, TE::ClearAll, nullptr, nullptr, screen);
}

// Merges first and then shows, so the refresh picks up the new pixels. Without windows the merge
// still runs, but nothing is sent to the toolkit. The counter also includes calls that fail.
QMX_Status fe_RefreshChartLayoutWin(int32_t)
{
  ++gRefreshes;
  if (!gMade) return MergeShow();
  FE_TRY(MergeShow());
  FE_TRY(OnArea(&MergedChAreaWD));
  // Refresh mode is 1 only around this one Refresh; BuildWindow sets it to 0, and the last line
  // returns it there.
  int32_t mode = 1;
  FE_TRY(Send(&MergedChAreaWD, TE::SetRefreshMode, &mode, nullptr, &scrfull));
  FE_TRY(Send(&MergedChAreaWD, TE::Refresh, nullptr, nullptr, &scrfull));
  mode = 0;
  return Send(&MergedChAreaWD, TE::SetRefreshMode, &mode, nullptr, &scrfull);
}

int32_t fe_ChartWindowsReady(void) { return gMade ? 1 : 0; }

QMX_Status fe_SetChartAreaMode(ToolkitWindow *window, int32_t mode)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(window));
  return Send(window, TE::SetGMode, &mode, nullptr, &scrfull);
}

QMX_Status fe_SetChartAreaTransparency(ToolkitWindow *window, int32_t on, uint16_t colour)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(window));
  TranspRecord t = {on, colour};
  return Send(window, TE::SetTransp, &t, nullptr, &scrfull);
}

QMX_Status fe_SetChartAreaColour(ToolkitWindow *window, int32_t selector, uint16_t colour)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(window));
  ColorRecord c = {selector, colour};
  return Send(window, TE::SetColor, &c, nullptr, &scrfull);
}

int32_t fe_GetChartLayoutChanged(void) { return gChanged; }
void fe_ClearChartLayoutChanged(void) { gChanged = 0; }
uint32_t fe_GetLayoutRefreshCount(void) { return gRefreshes; }

// Gives the shuttle, the part of the chart area seen through the window. Before the windows exist
// it answers with the full 480 x 234 at 0,0, which lets MergeShow run without them.
void fe_GetMergedChartArea(int32_t *x, int32_t *y, int32_t *w, int32_t *h)
{
  if (!gMade) {
    *x = *y = 0;
    *w = kScreenW;
    *h = kScreenH;
    return;
  }
  const ChartAreaObject *o = AreaObj(&MergedChAreaWD);
  *x = o->shuttleX;
  *y = o->shuttleY;
  *w = o->shuttleWidth;
  *h = o->shuttleHeight;
}

// Gives the whole chart area rather than its visible part, with a square of half
// FE_CHART_AREA_SIZE as the stand-by answer before the windows exist.
void fe_GetMergedChartAreaRect(int32_t *x0, int32_t *y0, int32_t *w, int32_t *h)
{
  if (!gMade) {
    *x0 = *y0 = 0;
    *w = *h = FE_CHART_AREA_SIZE / 2;
    return;
  }
  const ChartAreaObject *o = AreaObj(&MergedChAreaWD);
  *x0 = o->area.core.x;
  *y0 = o->area.core.y;
  *w = o->area.core.width;
  *h = o->area.core.height;
}

void fe_GetVisibleChartArea(int32_t *left, int32_t *bottom, int32_t *right, int32_t *top)
{
  int32_t x0 = 0, y0 = 0, w = 0, h = 0, sx = 0, sy = 0, sw = 0, sh = 0;
  fe_GetMergedChartAreaRect(&x0, &y0, &w, &h);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  *left = x0;
  *bottom = y0;
  *right = x0 + sw;
  *top = y0 + sh;
}

GrContext *fe_GetChartLayoutGC(void)
{
  if (!gMade) {
    // Before the windows exist (tests of the merge alone) the two window
    // contexts and the areas are made here.
    gr_InitGC(&ChartLayoutWin.gc, kScreenW, kScreenH, layoutPixels);
    gr_InitGC(&PublishedChartGC, kScreenW, kScreenH, publishedPixels);
    // An area context that already has pixels is left alone, so a setup made elsewhere survives
    // repeated calls.
    if (ChartAreaGC.pixels == nullptr) gr_InitGC(&ChartAreaGC, FE_CHART_AREA_SIZE, FE_CHART_AREA_SIZE, ChartAreaVS);
    if (MergedChRotAreaGC.pixels == nullptr)
      gr_InitGC(&MergedChRotAreaGC, FE_CHART_AREA_SIZE, FE_CHART_AREA_SIZE, MergedChRotAreaVS);
  }
  return &ChartLayoutWin.gc;
}

GrContext *fe_GetPublishedChartGC(void) { return &PublishedChartGC; }

QMX_Status fe_PrintStringOnChartArea(ToolkitWindow *window, ScreenContext *screen, int32_t x, int32_t y,
                                     const FontRecord *font, const char *text)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(window));
  // Font and position are state of the area, so both have to be set before PrintString uses them.
  FE_TRY(Send(window, TE::SetFont, const_cast<FontRecord *>(font), nullptr, screen));
  PointRecord pos = {x, y};
  FE_TRY(Send(window, TE::SetCurPos, &pos, nullptr, screen));
  gChanged = 1;
  return Send(window, TE::PrintString, const_cast<char *>(text), nullptr, screen);
}

QMX_Status fe_DrawBitmapOnChartArea(ToolkitWindow *window, ScreenContext *screen, const BitmapBytes *bitmap, int32_t x,
                                    int32_t y)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(window));
  PointRecord pos = {x, y};
  FE_TRY(Send(window, TE::SetCurPos, &pos, nullptr, screen));
  gChanged = 1;
  return Send(window, TE::DrawGBitmap, const_cast<BitmapBytes *>(bitmap), nullptr, screen);
}

// General route for an area event that draws: it marks the layout as changed whatever the event
// is. The mode, transparency and colour setters above do not mark it, as they alter no pixels.
QMX_Status fe_ChartAreaOp(ToolkitWindow *window, int32_t event, void *in)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(window));
  gChanged = 1;
  return Send(window, event, in, nullptr, &scrfull);
}

QMX_Status fe_DrawArrowOnChartArea(ToolkitWindow *window, ScreenContext *screen, uint16_t colour,
                                   const ArrowRecord *arrow)
{
  if (!gMade) return QMX_SUCCESS;
  FE_TRY(OnArea(window));
  ColorRecord c = {WDA_DRAW, colour};
  FE_TRY(Send(window, TE::SetColor, &c, nullptr, screen));
  gChanged = 1;
  return Send(window, TE::DrawArrow, const_cast<ArrowRecord *>(arrow), nullptr, screen);
}

// ---- Size and rotation ----------------------------------------------------------------

QMX_Status fe_setChartAreaDim(uint32_t size, int32_t both)
{
  // Switches between the 1024 area (size 2) and the 512 area (any other size). The rotation origin
  // is scaled relative to its present value, so calling twice with the same size scales it twice:
  // 214 becomes 107 and then 53. Calls therefore have to alternate between the sizes. RotInfo is
  // not altered.
  int32_t side;
  if (size == 2) {
    side = 1024;
    gr_SetRotationAreaDestOrg(&ChRotContext, ChRotContext.dstOrgX * 2, ChRotContext.dstOrgY * 2);
  } else {
    side = 512;
    gr_SetRotationAreaDestOrg(&ChRotContext, ChRotContext.dstOrgX / 2, ChRotContext.dstOrgY / 2);
  }
  if (gMade) FE_TRY(SetAreaSize(&ChartLayoutWin, side));
  // The centre is not scaled but set to the middle of the new area, which discards a centre chosen
  // through fe_SetChartRotateCenter.
  gr_SetCenterOfRotation(&ChRotContext, side / 2, side / 2);
  gr_SetRotationAreaDim(&ChRotContext, side, side);
  // The merged window follows only on request; the temporary switches in the Manage functions
  // leave it as it is.
  if (both && gMade) FE_TRY(SetAreaSize(&MergedChAreaWD, side));
  return QMX_SUCCESS;
}

// Sets the limits used by fe_ChangeChartRotateOrig. The maximum equals one step and the minimum
// its negative, so an origin that starts at 0 can only be -214, 0 or 214 in the large area, or
// half of that in the small one. ChRotContext is not touched, and the size is returned unchanged.
int32_t fe_UpdateRotCharVar(int32_t size)
{
  const bool large = size == 2;
  const int32_t step = large ? 214 : 107, high = large ? 1023 : 511, centre = large ? 512 : 256;
  RotInfo.centreX = RotInfo.centreY = centre;
  RotInfo.xStep = RotInfo.xMax = RotInfo.yStep = RotInfo.yMax = step;
  RotInfo.xMin = RotInfo.yMin = -step;
  RotInfo.xLow = RotInfo.yLow = 1;
  RotInfo.xHigh = RotInfo.yHigh = high;
  return size;
}

// Resets the context to an unturned 1024 area with its centre at 512,512 and clears the matching
// RotInfo state. The windows get the context only if they already exist, so this has to run after
// fe_InitChartLayoutWin for them to be attached.
QMX_Status fe_InitRotContext(FrontEndDB *)
{
  FE_TRY(gr_ResetRotationContext(&ChRotContext));
  FE_TRY(gr_SetRotationAngle(&ChRotContext, 0.0));
  FE_TRY(gr_SetRotationAreaDestOrg(&ChRotContext, 0, 0));
  FE_TRY(gr_SetCenterOfRotation(&ChRotContext, 512, 512));
  FE_TRY(gr_SetRotationAreaDim(&ChRotContext, 1024, 1024));
  FE_TRY(gr_SetRotationAreaSrcOrg(&ChRotContext, 0, 0));
  RotInfo.on = 0;
  RotInfo.redraw = 0;
  RotInfo.originX = RotInfo.originY = 0;
  RotInfo.angle = 0.0;
  if (!gMade) return QMX_SUCCESS;
  for (ToolkitWindow *w : {&ChartLayoutWin, &MergedChAreaWD}) {
    FE_TRY(OnArea(w));
    FE_TRY(Send(w, TE::AttachRotContext, &ChRotContext));
  }
  return QMX_SUCCESS;
}

// Returns 1 when the value changed and 0 otherwise, like the origin and angle setters below. The
// comparison is with RotInfo, so a value written straight into ChRotContext, as fe_setChartAreaDim
// does, is not noticed.
int32_t fe_SetChartRotateCenter(int32_t x, int32_t y)
{
  if (x == RotInfo.centreX && y == RotInfo.centreY) return 0;
  RotInfo.centreX = x;
  RotInfo.centreY = y;
  gr_SetCenterOfRotation(&ChRotContext, x, y);
  return 1;
}

int32_t fe_SetChartRotateOrig(int32_t x, int32_t y)
{
  if (x == RotInfo.originX && y == RotInfo.originY) return 0;
  RotInfo.originX = x;
  RotInfo.originY = y;
  gr_SetRotationAreaDestOrg(&ChRotContext, x, y);
  return 1;
}

int32_t fe_SetChartRotateAngle(double angle)
{
  if (angle == RotInfo.angle) return 0;
  RotInfo.angle = angle;
  gr_SetRotationAngle(&ChRotContext, angle);
  return 1;
}

QMX_Status fe_ChangeChartRotateAngle(double heading, int32_t *changed)
{
  *changed = 0;
  double d = std::fabs(RotInfo.angle - heading);
  // Takes the shorter way round the circle: angle 340 and heading 5 differ by 335, which becomes
  // 25.
  if (d > 180.0) d = 360.0 - d;
  // Moves only after a full 20 degrees of difference and then rounds down to a multiple of 20,
  // which keeps small course changes from redrawing the chart. At angle 40, heading 59 changes
  // nothing and heading 60 gives 60. The multiples match the arrow pictures.
  if (RotInfo.on == 1 && d >= 20.0) *changed = fe_SetChartRotateAngle(std::floor(heading / 20.0) * 20.0);
  return QMX_SUCCESS;
}

// Shifts the origin by one step per axis when the point has left the area, towards bringing it
// back. With the large limits, a point at x 0 moves origin 0 to 214; a second call leaves it
// there, because the maximum is reached.
QMX_Status fe_ChangeChartRotateOrig(const GrPoint *p, int32_t *changed)
{
  *changed = 0;
  if (RotInfo.on != 1) return QMX_SUCCESS;
  int32_t x = RotInfo.originX, y = RotInfo.originY;
  if (p->x < RotInfo.xLow && x < RotInfo.xMax)
    x += RotInfo.xStep;
  else if (p->x > RotInfo.xHigh && x > RotInfo.xMin)
    x -= RotInfo.xStep;
  if (p->y < RotInfo.yLow && y < RotInfo.yMax)
    y += RotInfo.yStep;
  else if (p->y >= RotInfo.yHigh && y > RotInfo.yMin)
    y -= RotInfo.yStep;
  *changed = fe_SetChartRotateOrig(x, y);
  return QMX_SUCCESS;
}

QMX_Status fe_TranslatePointOnChartArea(GrPoint *p, int32_t apply)
{
  if (apply != 1) return QMX_SUCCESS;
  // An origin outside the limits is reported before the point is altered, so on this error the
  // caller's point is unchanged.
  if (RotInfo.originX < RotInfo.xMin || RotInfo.originX > RotInfo.xMax || RotInfo.originY < RotInfo.yMin ||
      RotInfo.originY > RotInfo.yMax)
    return FE_ERR_ROT_ORIGIN;
  p->x += RotInfo.originX;
  p->y += RotInfo.originY;
  return QMX_SUCCESS;
}

// Below one degree, or without windows, the point is copied unchanged. The input is read before
// out is written, so both may be the same point, as the outline and array callers rely on. On a
// fatal status out is left alone.
QMX_Status fe_RotatePointOnChartArea(const GrPoint *p, int32_t direction, GrPoint *out)
{
  if (WholeAngle() == 0 || !gMade) {
    *out = *p;
    return QMX_SUCCESS;
  }
  FE_TRY(OnArea(&ChartLayoutWin));
  RotatePointIn in = {direction, p->x, p->y};
  RotatePointOut o = {0, p->x, p->y};
  QMX_Status st = Send(&ChartLayoutWin, TE::RotatePoint, &in, &o);
  if (qmx_IsFatal(st)) return st;
  *out = {o.x, o.y};
  return QMX_SUCCESS;
}

// Works in place and stops at the first fatal status, leaving the earlier points already rotated.
QMX_Status fe_RotateVectorialData(GrPoint *points, int32_t count, int32_t direction)
{
  for (int32_t i = 0; i < count; ++i) FE_TRY(fe_RotatePointOnChartArea(&points[i], direction, &points[i]));
  return QMX_SUCCESS;
}

// When the old-eyes setting is 2, the rotation is done at 512 scale while the chart uses 1024.
// Direction 0 halves the input first; direction 1 doubles the result. For example, an input of
// 300,200 in direction 0 is rotated as 150,100.
QMX_Status fe_ManagePointOnChartArea(const GrPoint *p, int32_t direction, GrPoint *out)
{
  if (fe_PCONST_GetOldEyes(fe_GetConstDB()) != 2) return fe_RotatePointOnChartArea(p, direction, out);
  GrPoint in = *p;
  if (direction == 0) in = {in.x / 2, in.y / 2};
  const bool turned = WholeAngle() != 0;
  if (turned) FE_TRY(fe_setChartAreaDim(1, 0));
  QMX_Status st = fe_RotatePointOnChartArea(&in, direction, out);
  if (turned) {
    // Restores the large area even when the rotation failed; a fatal rotation status takes
    // priority over the status of this call. It presumes the large area was in force: origin 214
    // went to 107 and returns to 214.
    QMX_Status back = fe_setChartAreaDim(2, 0);
    if (!qmx_IsFatal(st)) st = back;
  }
  if (qmx_IsFatal(st)) return st;
  if (direction == 1) *out = {out->x * 2, out->y * 2};
  return QMX_SUCCESS;
}

QMX_Status fe_ManageVectorialData(GrPoint *points, int32_t count, int32_t direction)
{
  if (fe_PCONST_GetOldEyes(fe_GetConstDB()) != 2) return fe_RotateVectorialData(points, count, direction);
  const bool turned = WholeAngle() != 0;
  // One switch to the small area covers the whole array, which spares a pair of switches for each
  // point.
  if (turned) FE_TRY(fe_setChartAreaDim(1, 0));
  QMX_Status st = fe_RotateVectorialData(points, count, direction);
  if (turned) {
    QMX_Status back = fe_setChartAreaDim(2, 0);
    if (!qmx_IsFatal(st)) st = back;
  }
  if (qmx_IsFatal(st)) return st;
  for (int32_t i = 0; i < count; ++i) points[i] = {points[i].x * 2, points[i].y * 2};
  return QMX_SUCCESS;
}

// Turns a true bearing into a direction on the turned chart: bearing 90 at angle 40 gives 50. With
// rotation off the bearing passes through unrounded.
double fe_GetDirectionAngle(double bearing)
{
  return RotInfo.on == 1 ? nv_RoundTo360(bearing - RotInfo.angle) : bearing;
}

// ChRotContext stores radians while RotInfo.angle is in degrees, hence the conversion.
double fe_GetChartRotAngle(void) { return ChRotContext.angle * 180.0 / M_PI; }

// Only decides and changes nothing; fe_SetChartRotStatus applies the answer. The range test is
// required in every case that returns 1. From the plan status rotation can be kept but not
// started, and a status not listed gives 0.
int32_t fe_EvaluateRotationStatus(FrontEndDB *ctx)
{
  ConstDB *db = ctx->constDB;
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(db);
  const int32_t rangeTest = ctx->nav.range <= fe_PROTMODE_GetMaxRange(rot) && fe_PROTMODE_GetRotationOn(rot) != 1 &&
                            fe_PCONST_GetAerialPhotos(db) == 2;
  const int32_t keep = RotInfo.on == 1 && rangeTest ? 1 : 0;
  const double sog = fe_GetSOG(ctx);
  const int32_t from = ctx->gn.searchFrom, prev = ctx->prevStatus;
  const bool fromNav =
      from == FE_ST_NAVIGATION || prev == FE_ST_NAVIGATION || prev == FE_ST_DIALOG || prev == FE_ST_MOB;
  switch (ctx->status) {
  case FE_ST_NAVIGATION:
  case FE_ST_MOB:
    // With fix state 6 a running rotation skips the speed rule, so low speed does not end it; if
    // rotation is off, the speed rule still decides.
    if (ctx->fixState == 6 && RotInfo.on == 1) return rangeTest;
    return SpeedRule(sog, rangeTest);
  case FE_ST_PLAN:
    if (ctx->fixState == 6) return keep;
    return fromNav ? keep : 0;
  case FE_ST_DIALOG:
    if (ctx->fixState == 6 || prev == FE_ST_PLAN) return keep;
    return fromNav ? SpeedRule(sog, rangeTest) : 0;
  default: return 0;
  }
}

QMX_Status fe_SetChartRotStatus(FrontEndDB *ctx, int32_t *changed)
{
  *changed = 0;
  if (fe_EvaluateRotationStatus(ctx) == 0) {
    if (RotInfo.on == 1) {
      RotInfo.on = 0;
      // Both setters run as separate statements, so a changed angle does not prevent the origin
      // from being reset as well.
      const int32_t a = fe_SetChartRotateAngle(0.0);
      const int32_t o = fe_SetChartRotateOrig(0, 0);
      *changed = a || o ? 1 : 0;
    }
    return QMX_SUCCESS;
  }
  // Has to be set before the angle call, which does nothing while rotation is off. With angle 0
  // and course 15, rotation is then on but changed stays 0.
  RotInfo.on = 1;
  return fe_ChangeChartRotateAngle(fe_GetCOG(ctx), changed);
}

int32_t fe_GetChartRotRedraw(void) { return RotInfo.redraw; }
void fe_SetChartRotRedraw(int32_t on) { RotInfo.redraw = on; }

// ---- North arrow ----------------------------------------------------------------------

QMX_Status fe_PlaceNorthArrow(FrontEndDB *ctx)
{
  if (RotInfo.on != 1 || REDRAW_GetStatus() <= 10 || NorthArrowDescr.state != 1 || !gMade) return QMX_SUCCESS;
  const ChartAreaObject *m = AreaObj(&MergedChAreaWD);
  NorthArrowDescr.state = 2;
  // Converts the shuttle's left edge to a position relative to the chart area and puts the arrow
  // 25 pixels in from it. The position is stored because cancelling has to draw at the same place.
  NorthArrowDescr.x = m->shuttleX - m->area.core.x + 25;
  NorthArrowDescr.y = m->shuttleY + m->shuttleHeight;
  // Above the range window while it is open.
  int32_t rangeY = 0;
  // With the usual shuttle height of 234 the last two terms cancel, so a rangeY of 60 puts the
  // arrow at shuttleY + 60.
  if (fe_Upcall(&FeUpcalls::rangeWindowY, &rangeY)) NorthArrowDescr.y = m->shuttleY + rangeY + m->shuttleHeight - 234;
  FE_TRY(DrawNorthArrow(&ChartLayoutWin, NorthArrowDescr.x, NorthArrowDescr.y, &scrfull, ShipCursorColour(ctx),
                        SeaColour(ctx)));
  return DrawRotatedOutline(&scrfull);
}

// Uses the stored position and not the current shuttle, which may have moved since the arrow was
// placed.
QMX_Status fe_CancelNorthArrow(FrontEndDB *ctx)
{
  if (REDRAW_GetStatus() <= 10 || NorthArrowDescr.state != 2 || !gMade) return QMX_SUCCESS;
  NorthArrowDescr.state = 1;
  return DrawNorthArrow(&ChartLayoutWin, NorthArrowDescr.x, NorthArrowDescr.y, &scrfull, ShipCursorColour(ctx),
                        SeaColour(ctx));
}

// Requests a redraw only when angle or origin changed, and does not clear an earlier request. If
// the status rules keep rotation off, the placing call returns without drawing.
QMX_Status fe_StartChartRotation(FrontEndDB *ctx)
{
  if (RotInfo.on != 1) {
    int32_t changed = 0;
    FE_TRY(fe_SetChartRotStatus(ctx, &changed));
    if (changed) RotInfo.redraw = 1;
  }
  return fe_PlaceNorthArrow(ctx);
}

// Evaluates the status again rather than forcing rotation off, so it may stay on. In that case the
// arrow is cancelled and placed anew, in that order, because placing requires state 1.
QMX_Status fe_StopChartRotation(FrontEndDB *ctx)
{
  if (RotInfo.on == 1) {
    int32_t changed = 0;
    FE_TRY(fe_SetChartRotStatus(ctx, &changed));
    RotInfo.redraw = changed;
  }
  FE_TRY(fe_CancelNorthArrow(ctx));
  if (RotInfo.on == 1) FE_TRY(fe_PlaceNorthArrow(ctx));
  return fe_FlashBackup(FE_BKP_SETTINGS);
}

namespace {

// Puts the chart's pixel where the overlay's is the transparent colour, as a
// select without a branch so that the loop runs on whole vectors.
void MergeOverChart(uint16_t *__restrict over, const uint16_t *__restrict chart, uint16_t transparent)
{
  for (int32_t i = 0; i < 480 * 234; ++i) {
    const uint16_t o = over[i];
    // The comparison gives 1 or 0, and negating it gives a mask of 0xFFFF or 0. With 0xFFFF the
    // chart pixel replaces the overlay pixel; with 0 the overlay pixel stays.
    const uint16_t take = static_cast<uint16_t>(-static_cast<int32_t>(o == transparent));
    over[i] = static_cast<uint16_t>((o & ~take) | (chart[i] & take));
  }
}

}  // namespace

// Copies the visible overlay into the layout window's pixels, fills its transparent pixels from
// the public chart, and writes the result to the merged area at the same position. The layout
// pixels serve as the work buffer and are overwritten on each call.
QMX_Status MergeShow(void)
{
  int32_t x, y, w, h;
  fe_GetMergedChartArea(&x, &y, &w, &h);
  // Has to come before the first copy, because without windows this call also sets up the contexts
  // used below.
  GrContext *layout = fe_GetChartLayoutGC();
  QMX_Status st = gr_CopyScreen(&ChartAreaGC, x, y, w, h, layout, 0, 0);
  if (qmx_IsFatal(st)) return st;
  // The semaphore covers both the status test and the copy, so the public chart is tested and read
  // under the same hold. Every path from here releases it.
  st = Obtain_Semaphore(PCAS_FL, -1);
  if (qmx_IsFatal(st)) return st;
  // Without a fresh public chart the overlay is shown alone, with its transparent pixels left as
  // they are.
  if (drch_GetPublicChartAreaStatus() != DRCH_PUBLIC_FRESH) {
    Release_Semaphore(PCAS_FL);
    return gr_CopyScreen(layout, 0, 0, w, h, &MergedChRotAreaGC, x, y);
  }
  GrContext *published = fe_GetPublishedChartGC();
  st = gr_CopyScreen(&PublicChartAreaGC, x, y, w, h, published, 0, 0);
  if (!qmx_IsFatal(st)) {
    // The fixed 480 x 234 area, 960 bytes a row.
    MergeOverChart(reinterpret_cast<uint16_t *>(layout->pixels), reinterpret_cast<const uint16_t *>(published->pixels),
                   fe_GetTransparentColor());
  }
  Release_Semaphore(PCAS_FL);
  if (qmx_IsFatal(st)) return st;
  return gr_CopyScreen(layout, 0, 0, w, h, &MergedChRotAreaGC, x, y);
}
