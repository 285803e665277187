// The depth-limit window (dialog 69): the upper and lower limits of the
// Manual depth range, stepped through a fixed table of depths per depth
// unit and sent to the engine by the delayed commit; and the keeping of the
// stored limits on that table when the engine reports its range or the
// depth unit changes.
#include <cmath>
#include <cstdint>

#include "fishfinder/ff_page.h"
#include "fishfinder/ff_settings.h"
#include "fishfinder/ff_setup_services.h"
#include "fishfinder/ff_status_services.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_window.h"

namespace {

constexpr int32_t kAlarmZoomNotApplicable = 100;
constexpr int32_t kFont = 4;
// These numbers are also the window's draw areas, so DrawLimit can pass them straight on.
enum : int32_t { kUpper = 0, kLower = 1 };

// The depths a limit can take, by depth unit (metres, feet, fathoms).
constexpr double kRangeTable[3][FFM_RANGE_STEPS] = {
    {0, 1, 2, 3, 4, 5, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100, 120, 150, 200, 250, 300},
    {0, 2, 5, 8, 10, 15, 20, 30, 40, 50, 60, 80, 100, 120, 150, 200, 250, 300, 400, 500, 600, 800, 1000},
    {0, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100, 120, 160},
};

// Working state of the window.
double gUpper = 0.0, gLower = 30.0;
// Index 12 is 30 in the metres table, matching gLower's starting value. An index and its depth
// have to change together.
int32_t gUpperIndex = 0, gLowerIndex = 12;
int32_t gFocus = kUpper;

constexpr MdwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t id)
{
  return MdwItem{x, y, w, h, kFont, id, 0, 0};
}
constexpr MdwItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return MdwItem{x, y, w, h, 0, 0, 0, 0}; }

uint32_t Unit(const FrontEndDB *ctx)
{
  const uint32_t u = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB);
  // An unknown unit counts as metres, so the result is a valid row of kRangeTable after
  // subtracting 1, and a valid index for the label texts.
  return u >= 1 && u <= 3 ? u : 1;
}

const double *Table(const FrontEndDB *ctx) { return kRangeTable[Unit(ctx) - 1]; }

// An index outside the table becomes 0, the surface, and not the nearest end.
int32_t ValidIndex(int32_t i) { return i >= 0 && i < FFM_RANGE_STEPS ? i : 0; }

// The first entry not below the value, and its index; a value above the
// last but one entry takes the last.
int32_t RoundUp(const double *table, double value)
{
  // Relies on each table rising. In metres 7 gives 8, and 260 passes 250 and gives 300; the last
  // entry needs no test, as anything left over takes it.
  for (int32_t i = 0; i < FFM_RANGE_STEPS - 1; ++i)
    if (table[i] >= value) return i;
  return FFM_RANGE_STEPS - 1;
}

// The depths and their indexes are stored as a set, because in Manual range Fill reads all four
// back without checking one against the other.
void Store(FrontEndDB *ctx)
{
  ff_SetDouble(ctx, FFDB_RANGE_START, gUpper);
  ff_SetDouble(ctx, FFDB_RANGE_END, gLower);
  ffm_Set(ctx, FFDB_UPPER_LIMIT_INDEX, gUpperIndex);
  ffm_Set(ctx, FFDB_LOWER_LIMIT_INDEX, gLowerIndex);
}

void SendRange(double upper, double lower)
{
  FFM_SEND(FFI_SetRange, static_cast<float>(upper), static_cast<float>(lower));
}

ToolkitWindow *Win() { return &ffUprLwrLimitWD.win; }

// A limit with one decimal in its draw area, in a box of 4 digits when it
// has the focus.
QMX_Status DrawLimit(int32_t which, int32_t highlight)
{
  return ff_UpdateValueForFloat(Win(), which, which == kUpper ? gUpper : gLower, highlight, 4, 1);
}

QMX_Status Fill(FrontEndDB *ctx)
{
  // In Manual range the stored limits are the user's own and are taken as they are. In the other
  // modes the window starts from the range the engine reports, snapped to the table.
  if (ffm_Get(ctx, FFDB_RANGE_MODE) == 2) {
    gUpperIndex = ValidIndex(ffm_Get(ctx, FFDB_UPPER_LIMIT_INDEX));
    gLowerIndex = ValidIndex(ffm_Get(ctx, FFDB_LOWER_LIMIT_INDEX));
    gUpper = ff_GetDouble(ctx, FFDB_RANGE_START);
    gLower = ff_GetDouble(ctx, FFDB_RANGE_END);
  } else {
    MM_TRY(ff_ReadUprLwrLimitsFromBB(ctx));
    // The engine follows the limits while the user edits them.
    FFM_SEND(FFI_SetRangeMode, 0);
  }
  gFocus = kUpper;
  MM_TRY(mdw_Create(&ffUprLwrLimitWD));
  MM_TRY(DrawLimit(kUpper, 1));
  MM_TRY(DrawLimit(kLower, 0));
  static const int32_t kUnitText[4] = {50, 50, 51, 52};
  // Labels 2 and 3 are the units beside the two limits; entry 0 of the texts is not reached, since
  // Unit gives 1 to 3.
  for (int32_t label : {2, 3}) MM_TRY(WN_LLSetLangCode(Win(), label, kUnitText[Unit(ctx)], &scrfull));
  return QMX_SUCCESS;
}

// One step of the focused limit; a step that would put the upper limit
// below the lower one is taken back.
QMX_Status Step(FrontEndDB *ctx, int32_t up)
{
  int32_t &index = gFocus == kUpper ? gUpperIndex : gLowerIndex;
  double &value = gFocus == kUpper ? gUpper : gLower;
  // The step is tried on a copy, so a refused one leaves both index and depth as they were.
  int32_t next = index;
  const double stepped = ff_UpdateUprLwrLimit(ctx, &next, up);
  // Equal limits are allowed. With a lower limit of 30 metres the upper one goes from 25 to 30,
  // but not on to 40. This also stops the wrap: the upper limit stepped down from 0 becomes 300
  // and is refused unless the lower is 300.
  const bool refused = gFocus == kUpper ? stepped > gLower : stepped < gUpper;
  if (!refused) {
    index = next;
    value = stepped;
    MM_TRY(DrawLimit(gFocus, 1));
  }
  // The delayed commit is armed after a refused step as well.
  ff_ArmCommit();
  return QMX_SUCCESS;
}

}  // namespace

// The order of the entries matters: the code addresses labels 2 and 3 as the units, and draw areas
// 0 and 1 as the upper and lower limit.
MmDataWin ffUprLwrLimitWD({"ffUprLwrLimitWD",
                           0,
                           157,
                           130,
                           77,
                           {L(4, 58, 122, 16, FFM_TXT_UPPER_LIMIT), L(4, 20, 122, 16, FFM_TXT_LOWER_LIMIT),
                            L(92, 39, 34, 16, 50), L(92, 1, 34, 16, 50)},
                           {},
                           {},
                           {A(4, 38, 80, 18), A(4, 0, 80, 18)},
                           {}});

// Takes the unit as an argument, so it works without a context; a wrong unit reads the metres
// table and a wrong index its first entry.
double ff_RangeTableEntry(uint32_t depthUnit, int32_t index)
{
  const uint32_t u = depthUnit >= 1 && depthUnit <= 3 ? depthUnit : 1;
  return kRangeTable[u - 1][ValidIndex(index)];
}

double ff_UpdateUprLwrLimit(FrontEndDB *ctx, int32_t *index, int32_t up)
{
  // Steps wrap at both ends of the table: up from 300 metres gives 0 and down from 0 gives 300. It
  // changes only the caller's index; whether the step is kept is decided in Step.
  int32_t i = *index + (up == 1 ? 1 : -1);
  if (i < 0) i = FFM_RANGE_STEPS - 1;
  if (i >= FFM_RANGE_STEPS) i = 0;
  *index = i;
  return Table(ctx)[i];
}

QMX_Status ff_OpenUprLwrLimitWin(FrontEndDB *ctx, int32_t fromMenu)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (fromMenu == 1) {
    MM_TRY(mm_CloseWindow(mm_Window(&ffdepthrangewindowWD)));
    MM_TRY(ffm_HideMenu(ctx));
    // subState records how the window was opened, and closing uses it to choose between the menu
    // and the previous status.
    wins->dialog.subState = FE_DLG_MENU_BAR;
  } else {
    // Only the plan and navigation statuses are remembered as the place to return to; from another
    // status prevStatus stays as it was.
    if (hdr->status == FE_ST_PLAN || hdr->status == FE_ST_NAVIGATION) hdr->prevStatus = hdr->status;
    hdr->status = FE_ST_DIALOG;
    wins->dialog.subState = 0;
  }
  wins->dialog.id = FE_DLG_FF_DEPTH_LIMITS;
  MM_TRY(ff_InitUprLwrLimitWin(ctx));
  return mdw_Open(&ffUprLwrLimitWD);
}

QMX_Status ff_OpenLimitWindow(FrontEndDB *ctx) { return ff_OpenUprLwrLimitWin(ctx, 0); }

QMX_Status ff_InitUprLwrLimitWin(FrontEndDB *ctx) { return Fill(ctx); }

QMX_Status ff_UpdateUprLwrLimitWin(FrontEndDB *ctx)
{
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  // ff_TakeCommit is asked before any step, since otherwise a due commit would move the limit by
  // one.
  case 1:
    // The commit key arrives as an up move: it sends instead of stepping.
    if (ff_TakeCommit()) {
      SendRange(gUpper, gLower);
      return QMX_SUCCESS;
    }
    return Step(ctx, 1);
  case 2:
    if (!ff_StepAllowed()) return QMX_SUCCESS;
    return Step(ctx, 0);
  case 3:
    if (gFocus != kLower) return QMX_SUCCESS;
    // The box leaves the old limit before it is drawn on the new one, and gFocus changes only
    // after both are drawn.
    MM_TRY(DrawLimit(kLower, 0));
    MM_TRY(DrawLimit(kUpper, 1));
    gFocus = kUpper;
    return QMX_SUCCESS;
  case 4:
    if (gFocus != kUpper) return QMX_SUCCESS;
    MM_TRY(DrawLimit(kUpper, 0));
    MM_TRY(DrawLimit(kLower, 1));
    gFocus = kLower;
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_UprLwrLimitWinSelectOptEvent(FrontEndDB *ctx)
{
  // The depths are taken from the table by index once more, so what is stored is a table entry.
  gUpper = Table(ctx)[ValidIndex(gUpperIndex)];
  gLower = Table(ctx)[ValidIndex(gLowerIndex)];
  ffm_Set(ctx, FFDB_RANGE_MODE, 2);
  // Storing has to come before the close, which reloads both limits from the record and sends
  // those; the other way round the edit would be lost.
  Store(ctx);
  MM_TRY(ff_UpdateModeInfo(ctx, 0));
  MM_TRY(ff_CloseUprLwrLimitWin(ctx));
  return ff_CheckForZoomCompatability(ctx, gUpper, gLower);
}

QMX_Status ff_AbortUprLwrLimitWin(FrontEndDB *ctx)
{
  const int32_t mode = ffm_Get(ctx, FFDB_RANGE_MODE);
  // Fill switched the engine to mode 0 for the editing, so the stored mode is sent back in the
  // engine's numbering: 0 becomes 1, 1 becomes 2, and Manual, 2, becomes 0.
  FFM_SEND(FFI_SetRangeMode, mode == 0 ? 1 : mode == 1 ? 2 : 0);
  return ff_CloseUprLwrLimitWin(ctx);
}

QMX_Status ff_CloseUprLwrLimitWin(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // The record decides which range the engine is left with: the new limits after ENTER, the old
  // ones after an abort.
  gUpper = ff_GetDouble(ctx, FFDB_RANGE_START);
  gLower = ff_GetDouble(ctx, FFDB_RANGE_END);
  SendRange(gUpper, gLower);
  // A commit still pending is dropped, so that it does not fire once the window is gone.
  ff_CancelCommit();
  MM_TRY(mdw_Close(&ffUprLwrLimitWD));
  if (wins->dialog.subState == 0) {
    hdr->status = hdr->prevStatus;
    hdr->prevStatus = FE_ST_DIALOG;
    wins->dialog.id = FE_DLG_NONE;
    return QMX_SUCCESS;
  }
  return ffm_ReturnToSettingsItem(ctx, 2);
}

QMX_Status ff_CheckForZoomCompatability(FrontEndDB *ctx, double upper, double lower)
{
  if (ffm_Get(ctx, FFDB_DISPLAY_MODE) == 0) return QMX_SUCCESS;
  // The span is cut to whole units before the test. In metres 3 to 5 gives 2 and raises the
  // notice, 5 to 8 gives 3 and does not; in feet 8 to 15 gives 7, which is under 7.5. The range
  // itself stays as set.
  const double span = std::fabs(std::trunc(upper - lower));
  const double least = Unit(ctx) == 2 ? 7.5 : 2.5;
  return span <= least ? fe_SetAlarmToShow(kAlarmZoomNotApplicable) : QMX_SUCCESS;
}

QMX_Status ff_ReadUprLwrLimitsFromBB(FrontEndDB *ctx)
{
  FF_BlackboxStatus bb{};
  FFI_GetBlackboxStatus(&bb);
  const float upper = bb.w[FFBB_RANGE_UPPER].f, lower = bb.w[FFBB_RANGE_LOWER].f;
  // A report that is not valid, or has a lower limit of 0, leaves the stored limits in place; they
  // are still snapped below.
  if (bb.w[FFBB_VALID].i != 0 && upper >= 0.0f && lower > 0.0f) {
    ff_SetDouble(ctx, FFDB_RANGE_START, upper);
    ff_SetDouble(ctx, FFDB_RANGE_END, lower);
  }
  return ff_FormatUprLwrLimits(ctx);
}

// Snaps and stores without sending: with feet as the unit, a stored 33 becomes 40. The working
// values change too, which is how Fill gets its limits outside Manual range.
QMX_Status ff_FormatUprLwrLimits(FrontEndDB *ctx)
{
  const double *table = Table(ctx);
  gUpperIndex = RoundUp(table, ff_GetDouble(ctx, FFDB_RANGE_START));
  gLowerIndex = RoundUp(table, ff_GetDouble(ctx, FFDB_RANGE_END));
  gUpper = table[gUpperIndex];
  gLower = table[gLowerIndex];
  Store(ctx);
  return QMX_SUCCESS;
}

QMX_Status ff_UpdateSnrFtrsElem(FrontEndDB *ctx, double upper, double lower)
{
  FF_BlackboxStatus bb{};
  FFI_GetBlackboxStatus(&bb);
  const float bbUpper = bb.w[FFBB_RANGE_UPPER].f, bbLower = bb.w[FFBB_RANGE_LOWER].f;
  // Outside Manual range the engine's own valid range replaces the limits passed in; in Manual
  // range the caller's are used.
  if (bbUpper >= 0.0f && bbLower > 0.0f && ffm_Get(ctx, FFDB_RANGE_MODE) != 2 && bb.w[FFBB_VALID].i != 0) {
    upper = bbUpper;
    lower = bbLower;
  }
  const double *table = Table(ctx);
  gUpperIndex = RoundUp(table, upper);
  gLowerIndex = RoundUp(table, lower);
  gUpper = table[gUpperIndex];
  gLower = table[gLowerIndex];
  Store(ctx);
  SendRange(gUpper, gLower);
  return QMX_SUCCESS;
}

QMX_Status ff_OpenFFwindow(FrontEndDB *ctx, int32_t reopen)
{
  if (fe_CtxWindows(ctx)->dialog.id != FE_DLG_FF_DEPTH_LIMITS) return QMX_SUCCESS;
  // Closes just the window. The dialog id and the status stay, so a later call with reopen set
  // finds the dialog still current and builds the window again.
  if (reopen == 0) return mdw_Close(&ffUprLwrLimitWD);
  // Fill starts afresh: the focus is back on the upper limit, and in Manual range steps not yet
  // stored are gone.
  MM_TRY(Fill(ctx));
  return mdw_Open(&ffUprLwrLimitWD);
}

int32_t ff_LimitFocus(void) { return gFocus; }
