// The chart-display settings of the setup: the "2D Display" page's value
// windows, the chart-detail user page, the XTD limit dialog, the
// chart-rotation range window, the ship-icon picker and the load-chart list
// with the source charts of a chart. The over-zoom label beside the range
// window is in mm_overzoom.h.
//
//   fe_DisplaySubWinMoveOptEvent(ctx);   // a step in a value window of the page
//   mm_ShowChartDetails(ctx);            // the user page of the chart detail
//   wm_LDCHA_Open(ctx);                  // the card's charts, five a page
#pragma once

#include <cstdint>

#include "frontend/task/fe_types.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;
struct ConstDB;

// ---- Display page ---------------------------------------------------------------------------
// Applies the current choice of page row `row` (0-10) after a step.
QMX_Status SetDisplayWinItem(int32_t row);
QMX_Status mm_SetSafetyContour(FrontEndDB *ctx, int32_t element);
QMX_Status mm_SetDepthContour(FrontEndDB *ctx, int32_t element);
QMX_Status mm_SetAerialPhotos(FrontEndDB *ctx, int32_t element);
// Opens or closes the value window of row `row`, relabelling the lists that
// follow the depth unit.
QMX_Status mm_OpenDisplaySubWin(FrontEndDB *ctx, int32_t row, int32_t open);
QMX_Status mm_DisplaySubWinSetFocus(FrontEndDB *ctx, int32_t row);
// Every choice list of the page set from the settings.
QMX_Status mm_InitDisplaySetupWindow(FrontEndDB *ctx);
// Answers to the warnings against aerial photos (62-66) while one is shown.
QMX_Status mm_HandleChartRotOn(const FeKeyEvent *key, FrontEndDB *ctx);
QMX_Status mm_HandleSafetyContOn(const FeKeyEvent *key, FrontEndDB *ctx);
QMX_Status mm_HandleAPOnChartRotOn(const FeKeyEvent *key, FrontEndDB *ctx);
QMX_Status mm_HandleAPOnSafetyContOn(const FeKeyEvent *key, FrontEndDB *ctx);
QMX_Status mm_HandleAPOnBothOn(const FeKeyEvent *key, FrontEndDB *ctx);

// ---- Chart detail ---------------------------------------------------------------------------
// Default tick tables of the settings record.
void mm_InitUserDetails(ConstDB *db);
void mm_InitStdDetails(ConstDB *db);
void mm_InitAllDetails(ConstDB *db);
// The user page's 13 ticks loaded from and stored to the user table.
void fe_GetUserTicks(ConstDB *db);
void fe_SetUserTicks(ConstDB *db);
// The page buffer (tests).
int32_t mm_UserPageTick(int32_t row);
int32_t mm_UserPageRow(void);
// Category of user-page row `row` (0-12).
int32_t mm_UserRowCategory(int32_t row);
QMX_Status mm_OverZoomSet(FrontEndDB *ctx, int32_t off);
QMX_Status mm_ContoursOnFlySet(FrontEndDB *ctx, int32_t value);
QMX_Status mm_LodiChartSet(FrontEndDB *ctx);

// ---- XTD limit, rotation range, ship icons --------------------------------------------------
// The XTD dialog's field text and limits in the distance unit (tests).
const char *mm_XTDFieldText(void);
void mm_XTDFieldLimits(double *low, double *high);
QMX_Status mm_RotationModeSet(FrontEndDB *ctx);
QMX_Status mm_HideRotationMode(FrontEndDB *ctx);
QMX_Status mm_DisplayShipIcons(FrontEndDB *ctx);
QMX_Status mm_SelectShipIcon(int32_t icon, int32_t selected, int32_t frame);
QMX_Status mm_ShipIconMoveOptEvent(FrontEndDB *ctx);

// ---- Load-chart list ------------------------------------------------------------------------
enum : QMX_Status {
  LDCHA_NO_CARD = 0x18000102u,
  LDCHA_NO_CHARTS = 0x1800011Bu,
  LDCHA_NOTHING = FE_NOTHING_TO_DO,
  // A move the list does not know: a warning, nothing changed.
  LDCHA_UNKNOWN_MOVE = 0x14000012u,
};
QMX_Status wm_LDCHA_Open(FrontEndDB *ctx);
int32_t wm_LDCHA_GetStatus(void);
void wm_LDCHA_SetStatus(int32_t status);
int32_t wm_LDCHA_IsOpen(void);
// Current page (from 0), page count, highlighted row.
void wm_LDCHA_Position(int32_t *page, int32_t *pages, int32_t *row);
// The text of list entry `index` (at least 64 bytes).
void wm_LDCHA_RowText(int32_t index, char *out);
QMX_Status wm_LDCHA_ChangePage(FrontEndDB *ctx, int32_t kind);
QMX_Status wm_LDCHA_Hide(void);
QMX_Status wm_LDCHA_Show(void);
QMX_Status fe_OpenLoadChartInfo(FrontEndDB *ctx, int32_t index);
QMX_Status fe_CloseLoadChartInfo(void);
int32_t fe_GetLoadChartInfoStatus(void);
QMX_Status fe_LoadChartInfoMoveOptEvent(FrontEndDB *ctx, int32_t kind);
// The source page shown: its index and the lines (tests).
int32_t fe_LoadChartInfoPage(void);
int32_t fe_LoadChartInfoLines(char lines[][201], int32_t max);
// Cuts `text` into at most two lines of at most 200 characters at blanks.
int32_t fe_SplitInWord(const char *text, char lines[2][201]);
// First letter and letters after a blank or hyphen kept, other capitals lowered.
void fe_ConverttoLowerString(const char *in, char *out, int32_t size);
