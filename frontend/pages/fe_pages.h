// Display pages: the pages offered in the selection window and the rules
// that enable them and the recent selection behind the PAGE key: what the
// start, the status machines and the menus call. (The controller opens and
// closes the pages: shell/ui/fe_page_open.h.)
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "kernel/utilities/qmx_status.h"

struct ConstDB;

// Label texts of the pages whose numbers the setup menu's texts took.
enum : int32_t {
  FE_TEXT_SATELLITE = 716,
  FE_TEXT_TIDE_INFO = 717,
  FE_TEXT_RUNWAY = 718,
  FE_TEXT_SAILING = 719,
};

// The pages offered: enabled (1 yes) and page id per item.
enum { FE_SELECTION_ITEMS = 18 };
struct FeSelectionItem {
  int32_t enabled;
  int32_t page;
};
struct FeSelectionInfo {
  int32_t count;
  FeSelectionItem item[FE_SELECTION_ITEMS];
};
FeSelectionInfo *fe_GetSelectionInfo(void);

// Builds the list of display pages for the fishfinder and chart situation.
QMX_Status fe_InitSelectionInfo(FrontEndDB *ctx);
// Recomputes every item's enabled flag (and Navigation/route planning).
QMX_Status fe_UpdateSelectionInfo(FrontEndDB *ctx);
// Resets the recent-selection block of the settings record (0x4AC) and
// stores the current fishfinder and premium-chart states.
QMX_Status fe_InitRecentSelectionInfo(ConstDB *db);
// Resets it only when one of the two states changed since.
QMX_Status fe_ResetRecentSelectionInfo(ConstDB *db);
// The page the PAGE key goes to from the current page (or, with no page
// shown, from the page just closed).
int32_t fe_GetRecentSelectionWinID(FrontEndDB *ctx);
// Label text and icon of a page (83 and -1 for pages not offered).
int32_t fe_PageLabelId(int32_t page);
int32_t fe_PageIconIndex(int32_t page);

// The same with the fishfinder and premium-chart states given (1 usable,
// 1 loaded), and the page key's answer from a given page.
void fe_SUB_BuildSelectionList(int32_t ffUsable, int32_t premium);
void fe_SUB_UpdateSelectionInfo(const FrontEndDB *ctx, int32_t ffUsable, int32_t premium);
void fe_SUB_ResetRecentSelectionInfo(ConstDB *db, int32_t ffUsable, int32_t premium);
int32_t fe_SUB_RecentSelectionTarget(const FrontEndDB *ctx, int32_t page);
// The chosen list index becomes the recent entry.
void fe_SUB_RecordRecentSelection(ConstDB *db, int32_t index);

// The page on screen (the warning window is page 31, the chart page 1) and
// the page shown before it.
void fe_SetCurrentPage(FrontEndDB *ctx, int32_t page);
int32_t fe_GetCurrentPage(const FrontEndDB *ctx);
void fe_SetPreviousPage(FrontEndDB *ctx, int32_t page);
int32_t fe_GetPreviousPage(const FrontEndDB *ctx);
