// The depth-limit window driven by keys over the fishfinder page: the
// table steps and their refusals, the delayed commit, the zoom check, and
// the limits kept on the table.
#include <algorithm>
#include <array>

#include "fishfinder/ff_settings.h"
#include "fishfinder/ff_setup_services.h"
#include "shell/controller/tests/ff_menu_fixture.h"
#include "frontend/bedata/fe_bedata.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_fixbar.h"

namespace {

class DepthLimits : public FishfinderMenu {
 protected:
  // Manual range with the limits at the given table indices of the depth
  // unit.
  void Manual(int32_t upper, int32_t lower, uint32_t unit = 1)
  {
    fe_PCONST_SetDepthUnit(ctx.constDB, unit);
    ffm_Set(&ctx, FFDB_RANGE_MODE, 2);
    ffm_Set(&ctx, FFDB_UPPER_LIMIT_INDEX, upper);
    ffm_Set(&ctx, FFDB_LOWER_LIMIT_INDEX, lower);
    ff_SetDouble(&ctx, FFDB_RANGE_START, ff_RangeTableEntry(unit, upper));
    ff_SetDouble(&ctx, FFDB_RANGE_END, ff_RangeTableEntry(unit, lower));
  }
  // The zoom-range key on the page.
  QMX_Status RangeKey() { return fe_SUB_EventProcessing(ME_RANGE, &ctx); }
  double Upper() const { return ff_GetDouble(&ctx, FFDB_RANGE_START); }
  double Lower() const { return ff_GetDouble(&ctx, FFDB_RANGE_END); }
  // The front-end loop's part of the delayed commit at tick `now`: once the
  // steps have rested long enough it posts the commit key, code 3 and its
  // release 131, which the loop codes and handles.
  void LoopAt(uint32_t now)
  {
    clock.now(now);
    if (ffenter == 1 && Qmx_Retrieve_Clock() - fftime > FE_FF_CONFIRM_TICKS) {
      ffsendcommand = 1;
      ffenter = 0;
      ASSERT_FALSE(qmx_IsFatal(Raw(3)));
      ASSERT_FALSE(qmx_IsFatal(Raw(131)));
    }
  }
};

TEST_F(DepthLimits, StepsWrapAndTheUpperNeverPassesTheLower)
{
  START();
  const struct {
    int32_t upper, lower;
    const char *keys;
    double stored[2];
    int32_t index[2];
  } cases[] = {
      {12, 12, "U", {30, 30}, {12, 12}},                                      // 40 above the lower: taken back
      {12, 12, "RD", {30, 30}, {12, 12}},                                     // 25 above the upper: taken back
      {12, 12, "RU", {30, 40}, {12, 13}},  {22, 22, "U", {0, 300}, {0, 22}},  // 300 wraps to 0
      {0, 0, "RD", {0, 300}, {0, 22}},                                        // 0 wraps to 300
      {0, 12, "D", {0, 30}, {0, 12}},                                         // 300 above the lower: taken back
      {7, 12, "URULD", {10, 40}, {7, 13}},                                    // left and right move the focus
  };
  for (const auto &c : cases) {
    Page();
    Manual(c.upper, c.lower);
    ASSERT_EQ(QMX_SUCCESS, RangeKey());
    ASSERT_EQ(ctx.dialog.id, FE_DLG_FF_DEPTH_LIMITS) << c.keys;
    EXPECT_EQ(ctx.status, FE_ST_DIALOG);
    Keys(std::string(c.keys) + "E");
    EXPECT_EQ(Upper(), c.stored[0]) << c.keys;
    EXPECT_EQ(Lower(), c.stored[1]) << c.keys;
    EXPECT_EQ(Ff(FFDB_UPPER_LIMIT_INDEX), c.index[0]) << c.keys;
    EXPECT_EQ(Ff(FFDB_LOWER_LIMIT_INDEX), c.index[1]) << c.keys;
    EXPECT_EQ(Ff(FFDB_RANGE_MODE), 2);
    EXPECT_EQ(ctx.dialog.id, 0);
    EXPECT_EQ(ctx.status, FE_ST_NAVIGATION);
  }
}

TEST_F(DepthLimits, StepsReachTheEngineOnceTheUserPauses)
{
  START();
  Manual(0, 22);
  clock.now(1000);
  ASSERT_EQ(QMX_SUCCESS, RangeKey());
  Save("ff-depth-limits.png");
  // Five steps within a second: one range, a second after the last.
  for (uint32_t t = 1000; t < 1250; t += 50) {
    clock.now(t);
    Keys("U");
    LoopAt(t + 20);
  }
  EXPECT_EQ(Log(), "");
  LoopAt(1200 + 100);
  EXPECT_EQ(Log(), "");
  LoopAt(1200 + 104);
  EXPECT_EQ(Log(), "FFI_SetRange(5, 300)");
  LoopAt(1600);
  EXPECT_EQ(Log(), "FFI_SetRange(5, 300)") << "sent once";
  // A step between the posting of the commit key and its handling is
  // ignored; the commit key sends.
  ffm_ClearEngineLog();
  Keys("U");
  ffsendcommand = 1;
  ffenter = 0;
  Keys("D");
  EXPECT_EQ(Log(), "");
  ASSERT_FALSE(qmx_IsFatal(Raw(3)));
  EXPECT_EQ(Log(), "FFI_SetRange(8, 300)");
  // ENTER within the second: the limits go with the closing, nothing late.
  ffm_ClearEngineLog();
  clock.now(2000);
  Keys("UE");
  LoopAt(2500);
  EXPECT_EQ(Log(), "FFI_SetRange(10, 300)");
  EXPECT_EQ(Upper(), 10);
}

TEST_F(DepthLimits, ZoomCheckRangeKeyAndExit)
{
  START();
  // Bottom Zoom over 10-12 m cannot apply; the limits are stored anyway.
  const struct {
    int32_t mode, upper, lower;
    uint32_t unit;
    bool alarm;
  } zooms[] = {{1, 7, 8, 1, true}, {0, 7, 8, 1, false}, {1, 7, 9, 1, false},
               {3, 0, 2, 2, true}, {3, 0, 4, 2, false}, {2, 2, 4, 3, true}};
  for (const auto &z : zooms) {
    Page();
    Manual(z.upper, z.lower, z.unit);
    ffm_Set(&ctx, FFDB_DISPLAY_MODE, z.mode);
    ASSERT_EQ(QMX_SUCCESS, RangeKey());
    Keys("E");
    EXPECT_EQ(fe_IsAlarmRaised(100), z.alarm) << z.mode << " " << z.upper << " " << z.lower << " " << z.unit;
    EXPECT_EQ(Ff(FFDB_RANGE_MODE), 2);
    EXPECT_EQ(Ff(FFDB_LOWER_LIMIT_INDEX), z.lower);
  }
  // Auto and Shift: alarm 82, nothing opens.
  for (int32_t mode : {0, 1}) {
    Page();
    ffm_Set(&ctx, FFDB_RANGE_MODE, mode);
    ASSERT_EQ(QMX_SUCCESS, RangeKey());
    EXPECT_TRUE(fe_IsAlarmRaised(82));
    EXPECT_EQ(ctx.dialog.id, 0);
    EXPECT_EQ(ctx.status, FE_ST_NAVIGATION);
  }
  // EXIT: the engine gets the stored mode and limits back.
  Page();
  Manual(7, 12);
  ASSERT_EQ(QMX_SUCCESS, RangeKey());
  Keys("UUX");
  EXPECT_EQ(Log(), "FFI_SetRangeMode(0) FFI_SetRange(10, 30)");
  EXPECT_EQ(Upper(), 10);
  EXPECT_EQ(ctx.dialog.id, 0);
}

// From the Settings tab's "Manual...": back to the tab on "Depth Range",
// whose choice shows the stored mode.
TEST_F(DepthLimits, FromTheSettingsTabAndTheStatusBar)
{
  START();
  Manual(7, 12);
  ffm_Set(&ctx, FFDB_RANGE_MODE, 0);
  Keys("GLDDDRDD");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_DEPTH_RANGE);
  Keys("E");
  ASSERT_EQ(ctx.dialog.id, FE_DLG_FF_DEPTH_LIMITS);
  EXPECT_FALSE(ff_IsMenuOpen());
  EXPECT_EQ(Log(), "FFI_SetRangeMode(0)") << "the engine follows the limits being edited";
  Keys("RDE");
  EXPECT_EQ(Lower(), 25);
  EXPECT_EQ(Ff(FFDB_RANGE_MODE), 2);
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SETTINGS);
  EXPECT_TRUE(ff_IsMenuOpen());
  int32_t shown = -1;
  ASSERT_EQ(QMX_SUCCESS, mm_GetListElem(&ffdepthrangewindowWD, &shown));
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(ExitAll(), 1);
  // The status bar closes the open window and opens it again, filled from
  // the settings.
  Page();
  Manual(7, 12);
  ASSERT_EQ(QMX_SUCCESS, RangeKey());
  Keys("R");
  ASSERT_EQ(QMX_SUCCESS, ff_OpenFFwindow(&ctx, 0));
  EXPECT_EQ(ffUprLwrLimitWD.open, 0);
  ASSERT_EQ(QMX_SUCCESS, ff_OpenFFwindow(&ctx, 1));
  EXPECT_EQ(ffUprLwrLimitWD.open, 1);
  EXPECT_EQ(ff_LimitFocus(), 0);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_FF_DEPTH_LIMITS);
  // The fix bar coming up over the open window (the fix lost): the window
  // is open again over the bar, refilled, the dialog unchanged.
  Keys("R");
  ASSERT_EQ(ff_LimitFocus(), 1);
  ctx.fixState = 4;  // a fix: the bar goes
  ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(&ctx));
  ASSERT_EQ(ctx.fixBarShown, 0);
  ctx.fixState = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(&ctx));
  EXPECT_EQ(ctx.fixBarShown, 1);
  EXPECT_EQ(ffUprLwrLimitWD.open, 1);
  EXPECT_EQ(ff_LimitFocus(), 0);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_FF_DEPTH_LIMITS);
  ctx.fixState = 4;
  ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(&ctx));
  EXPECT_EQ(ctx.fixBarShown, 0);
  Keys("X");
}

TEST_F(DepthLimits, StoredLimitsKeepToTheTable)
{
  START();
  const struct {
    uint32_t unit;
    double upper, lower;
    double snapped[2];
    int32_t index[2];
  } cases[] = {
      {1, 35, 30, {40, 30}, {13, 12}},     {1, 0, 0.4, {0, 1}, {0, 1}},
      {1, 280, 300, {300, 300}, {22, 22}},  // above the last but one: the deepest
      {2, 32.8, 98.4, {40, 100}, {8, 12}}, {3, 0.2, 161, {0.5, 160}, {1, 22}},
  };
  for (const auto &c : cases) {
    Page();
    fe_PCONST_SetDepthUnit(ctx.constDB, c.unit);
    ff_SetDouble(&ctx, FFDB_RANGE_START, c.upper);
    ff_SetDouble(&ctx, FFDB_RANGE_END, c.lower);
    ASSERT_EQ(QMX_SUCCESS, ff_FormatUprLwrLimits(&ctx));
    EXPECT_EQ(Upper(), c.snapped[0]) << c.upper;
    EXPECT_EQ(Lower(), c.snapped[1]) << c.lower;
    EXPECT_EQ(Ff(FFDB_UPPER_LIMIT_INDEX), c.index[0]) << c.upper;
    EXPECT_EQ(Ff(FFDB_LOWER_LIMIT_INDEX), c.index[1]) << c.lower;
  }
  // After a change to feet in the Manual range: the converted limits
  // rounded up to the feet table, stored and sent.
  Page();
  Manual(7, 12);
  fe_PCONST_SetDepthUnit(ctx.constDB, 2);
  ASSERT_EQ(QMX_SUCCESS, ff_UpdateSnrFtrsElem(&ctx, 32.8, 98.4));
  EXPECT_EQ(Upper(), 40);
  EXPECT_EQ(Lower(), 100);
  EXPECT_EQ(Ff(FFDB_UPPER_LIMIT_INDEX), 8);
  EXPECT_EQ(Ff(FFDB_LOWER_LIMIT_INDEX), 12);
  EXPECT_EQ(Log(), "FFI_SetRange(40, 100)");
}

}  // namespace

// The focused limit sits in a black box of four digits, white figures on
// it; the other limit is black on the window's paper, and the box follows
// the focus.
TEST_F(DepthLimits, TheFocusedLimitShowsInItsBox)
{
  START();
  Manual(7, 12);
  ASSERT_EQ(QMX_SUCCESS, RangeKey());
  ASSERT_EQ(ctx.dialog.id, FE_DLG_FF_DEPTH_LIMITS);
  Save("ff_depth_limits_upper.png");
  // The black box's bounds inside the frame of the window (0, 157, 130,
  // 77), the top 77 rows of the frame buffer.
  const auto box = [] {
    // Black runs of 30 pixels and more belong to the box: black figures
    // make shorter ones.
    int32_t left = W, top = H, right = -1, bottom = -1;
    for (int32_t r = 1; r < 76; ++r)
      for (int32_t c = 1, run = 0; c <= 129; ++c) {
        if (c < 129 && Pixel(c, r) == 0x0000) {
          ++run;
          continue;
        }
        if (run >= 30)
          left = std::min(left, c - run), right = std::max(right, c - 1), top = std::min(top, r), bottom = r;
        run = 0;
      }
    return std::array<int32_t, 4>{left, top, right - left + 1, bottom - top + 1};
  };
  const std::array<int32_t, 4> upper = box();
  EXPECT_EQ(upper[2], 9 * 4 + 22);
  EXPECT_EQ(upper[3], 16);
  EXPECT_GT(Count(upper[0], upper[1], upper[2], upper[3], 0xFFFF), 20) << "white figures on the box";
  Keys("R");
  Save("ff_depth_limits_lower.png");
  const std::array<int32_t, 4> lower = box();
  EXPECT_EQ(lower[0], upper[0]);
  EXPECT_GT(lower[1], upper[1] + 16) << "the box went down to the lower limit";
  EXPECT_EQ(lower[2], 9 * 4 + 22);
  EXPECT_GE(lower[3], 15) << "the lower area's last row lies on the frame";
  Keys("X");
}
