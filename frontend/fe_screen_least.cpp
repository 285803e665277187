// Least forms of the chart screen that the front-end
// loop calls: the redraw state keeps its flags, the layout refresh merges
// the picture (MergeShow) and counts, nothing is drawn of the overlays and
// the view keeps its range.
#include "frontend/fe_screen.h"

#include <atomic>

#include "frontend/fe_main.h"
#include "frontend/fe_view_request.h"

namespace {

// Answers the chart screen's calls with fixed results and a few stored flags. The graphics
// contexts, 480 x 234 over static pixel arrays, are set up on first use by Make, which the
// initialiser, the layout refresh and the two context getters call. The refresh then counts itself
// and returns the status of MergeShow. The flags are atomics, so a single read or write is whole
// between threads, but no two of them change together.
std::atomic<int32_t> gLock{0}, gLand{0}, gMerge{0}, gRot{0}, gChanged{0};
std::atomic<uint32_t> gRefreshes{0};

enum : int32_t { W = 480, H = 234 };
// Halving W * H puts two pixels in each 32-bit word: 112320 pixels take 56160 words.
uint32_t gLayoutPixels[W * H / 2];
uint32_t gPublishedPixels[W * H / 2];
uint32_t gMergedPixels[W * H / 2];
GrContext gLayoutGC, gPublishedGC;
// A plain bool, unlike the flags above: the first Make has to finish before another thread can
// call it.
bool gMade = false;

void Make()
{
  if (gMade) return;
  gr_InitGC(&gLayoutGC, W, H, gLayoutPixels);
  gr_InitGC(&gPublishedGC, W, H, gPublishedPixels);
  gr_InitGC(&MergedChRotAreaGC, W, H, gMergedPixels);
  // Set up only while it has no pixels, so a chart area context that already has a buffer keeps
  // it.
  if (ChartAreaGC.pixels == nullptr) gr_InitGC(&ChartAreaGC, FE_CHART_AREA_SIZE, FE_CHART_AREA_SIZE, ChartAreaVS);
  gMade = true;
}

}  // namespace

// Defined outside the unnamed namespace so that other files can link to it; it has no buffer until
// Make has run.
GrContext MergedChRotAreaGC;

QMX_Status fe_Init_RedrawStatus(void)
{
  Make();
  return QMX_SUCCESS;
}
int32_t REDRAW_IsPending(void) { return 0; }
int32_t REDRAW_GetStatus(void) { return 18; }
void REDRAW_SetLockRefreshFlag(int32_t on) { gLock = on; }
int32_t REDRAW_GetLockRefreshFlag(void) { return gLock; }
int32_t REDRAW_GetCursorMoving(void) { return 0; }
int32_t REDRAW_IsLandDrawn(void) { return gLand; }
void REDRAW_SetLandDrawn(int32_t on) { gLand = on; }
int32_t fe_GetMergeRequired(void) { return gMerge; }
void fe_SetMergeRequired(int32_t on) { gMerge = on; }
QMX_Status fe_Redraw(FrontEndDB *, int32_t, char, int32_t) { return QMX_SUCCESS; }

QMX_Status cdt_DrawAll(FrontEndDB *, int32_t *next, int32_t, char)
{
  *next = ME_NONE;
  return QMX_SUCCESS;
}
QMX_Status fe_SUB_DrawCursor(FrontEndDB *, int32_t *shown)
{
  *shown = 0;
  return QMX_SUCCESS;
}
// The key is reported as not taken and the event is left unwritten, so a caller has to give it a
// value beforehand.
QMX_Status cdt_GOI_KeyProcess(const FeKeyEvent *, FrontEndDB *, int32_t *) { return FE_NOT_MINE; }
QMX_Status fe_DisplayTideIcons(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_DisplayCurrIcons(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GNDrawServiceIcons(FrontEndDB *) { return QMX_SUCCESS; }

int32_t fe_GetChartRotRedraw(void) { return gRot; }
void fe_SetChartRotRedraw(int32_t on) { gRot = on; }
QMX_Status fe_RefreshChartLayoutWin(int32_t)
{
  Make();
  // Counted before the merge, so a refresh whose MergeShow fails counts too.
  ++gRefreshes;
  return MergeShow();
}
int32_t fe_GetChartLayoutChanged(void) { return gChanged; }
void fe_ClearChartLayoutChanged(void) { gChanged = 0; }
uint32_t fe_GetLayoutRefreshCount(void) { return gRefreshes; }
QMX_Status fe_InitRotContext(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_setChartAreaDim(uint32_t, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_UpdateRotCharVar(FrontEndDB *) { return QMX_SUCCESS; }
// The merged area is the whole picture, from (0, 0) with size 480 x 234; all four pointers are
// written without a null test.
void fe_GetMergedChartArea(int32_t *x, int32_t *y, int32_t *w, int32_t *h)
{
  *x = 0;
  *y = 0;
  *w = W;
  *h = H;
}
GrContext *fe_GetChartLayoutGC(void)
{
  Make();
  return &gLayoutGC;
}
GrContext *fe_GetPublishedChartGC(void)
{
  Make();
  return &gPublishedGC;
}

QMX_Status fe_ChooseCorrectView(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
int32_t fe_GetCurrentNavMode(FrontEndDB *) { return 1; }
double fe_RoundActualRange(double range) { return range; }
QMX_Status fe_EnableCoordsWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_InitWindData(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ManualModeCoding(const FeKeyEvent *, FrontEndDB *, int32_t *) { return FE_NOT_MINE; }
