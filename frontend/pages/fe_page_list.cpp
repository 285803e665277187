// The list of display pages offered in the selection window, the rules that
// enable them and the recent selection behind the PAGE key.
#include "frontend/pages/fe_pages.h"

#include "chart/slots/cha_files.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"

namespace {

// Decides which display pages the selection window offers, which of them are enabled and where the
// PAGE key leads. gList is the shared state: building fills it from one of four fixed lists,
// updating rewrites its items in place, and the recent entry in the settings record is an index
// into it. The list must therefore be built before the recent entry is reset or looked up. The
// fe_SUB_ functions that need the fishfinder and chart states take them as arguments, while their
// callers here ask for the states afresh.
FeSelectionInfo gList;

// Words of the recent-selection block of the settings record.
enum : uint32_t { kPrevFF = 0, kPrevPremium = 1, kRecentCount = 2, kRecentIndex = 3 };

// Words are four bytes wide, so kRecentIndex, word 3, lies 12 bytes into the block.
uint32_t RecentWord(ConstDB *db, uint32_t word) { return cdb_GetU32(db, CDB_RECENT_SELECTION + 4 * word); }
void SetRecentWord(ConstDB *db, uint32_t word, uint32_t v) { cdb_SetU32(db, CDB_RECENT_SELECTION + 4 * word, v); }

int32_t FfUsable()
{
  // Starts at 0, so the fishfinder counts as usable unless the answer reports a fault.
  int32_t fault = 0;
  fe_Ask(FE_ASK_PAGE_IN_FAULT, fe_GetFrontendDB(), FE_PAGE_FISHFINDER, &fault);
  return fault == 0 ? 1 : 0;
}
int32_t Premium() { return cha_IsZirconelChartLoaded() == 1 ? 1 : 0; }

// The satellites page, or the list's count when it is not offered.
void ResetRecent(ConstDB *db)
{
  // The count is one past the last item: fe_SUB_RecentSelectionTarget finds it out of range and
  // falls back to the satellites page.
  uint32_t at = (uint32_t)gList.count;
  for (int32_t i = 0; i < gList.count; ++i)
    if (gList.item[i].page == FE_PAGE_SATELLITES) {
      at = (uint32_t)i;
      break;
    }
  SetRecentWord(db, kRecentIndex, at);
  SetRecentWord(db, kRecentCount, 1);
}

void StoreSituation(ConstDB *db, int32_t ffUsable, int32_t premium)
{
  // Stored the other way round from ffUsable: 0 means usable. The comparison in
  // fe_SUB_ResetRecentSelectionInfo relies on this.
  fe_PCONST_SetPrevFFStatus(db, ffUsable ? 0u : 1u);
  fe_PCONST_SetPrevZirconelStatus(db, (uint32_t)premium);
}

}  // namespace

FeSelectionInfo *fe_GetSelectionInfo(void) { return &gList; }

void fe_SUB_BuildSelectionList(int32_t ffUsable, int32_t premium)
{
  static const int32_t kFfPremium[] = {21, 38, 25, 26, 20, 37, 29, 28, 13, 23, 39, 22, 40};
  static const int32_t kFf[] = {21, 38, 25, 26, 20, 22, 29, 13, 23, 40};
  static const int32_t kPremium[] = {21, 22, 25, 26, 20, 37, 13, 28, 23, 40};
  static const int32_t kNone[] = {21, 23, 25, 26, 20, 22, 13, 40};
  const int32_t *list = ffUsable ? (premium ? kFfPremium : kFf) : (premium ? kPremium : kNone);
  // These counts are kept by hand and must match the array lengths above; none may exceed
  // FE_SELECTION_ITEMS.
  gList.count = ffUsable ? (premium ? 13 : 10) : (premium ? 10 : 8);
  // Every item starts enabled; the real flags come only with the next fe_SUB_UpdateSelectionInfo.
  for (int32_t i = 0; i < gList.count; ++i) gList.item[i] = {1, list[i]};
}

void fe_SUB_UpdateSelectionInfo(const FrontEndDB *ctx, int32_t ffUsable, int32_t premium)
{
  const int32_t fix = ctx->fixState;
  // Without a settings record the depth source is taken as 0, so the depth graph then depends on
  // depthStatus and the fix.
  const uint32_t depthSource =
      ctx->constDB != nullptr ? cdb_GetU32(ctx->constDB, CDB_FISHFINDER + FFDB_DEPTH_SOURCE) : 0;
  for (int32_t i = 0; i < gList.count; ++i) {
    FeSelectionItem &it = gList.item[i];
    bool on = true;
    switch (it.page) {
    case FE_PAGE_NAVIGATION:
    // The two pages share one slot and are swapped in place, so the item keeps its index and a
    // stored recent index still points to it.
    case FE_PAGE_PLANNING: it.page = fix == 6 ? FE_PAGE_PLANNING : FE_PAGE_NAVIGATION; break;
    case FE_PAGE_RUNWAY:
    case FE_PAGE_TIDE_INFO: on = fix == 4; break;
    case FE_PAGE_DEPTH_GRAPH:
      // Source 0 needs depthStatus 2 and a fix state other than 6; source 1 needs a usable
      // fishfinder; with another source the page is off.
      on = depthSource == 0 ? ctx->depthStatus == 2 && fix != 6 : depthSource == 1 && ffUsable;
      break;
    case FE_PAGE_SAILING: on = fix != 6 && ctx->windStatus == 2; break;
    case FE_PAGE_SPLIT_2D3D:
    case FE_PAGE_3D: on = premium != 0; break;
    case FE_PAGE_SPLIT_2DFF:
    case FE_PAGE_SPLIT_3DFF:
    case FE_PAGE_FISHFINDER: on = ffUsable != 0; break;
    default: break;  // trip, satellites, barometer
    }
    it.enabled = on ? 1 : 0;
  }
}

void fe_SUB_ResetRecentSelectionInfo(ConstDB *db, int32_t ffUsable, int32_t premium)
{
  // A stored 0 means usable, so stored 0 with ffUsable 0 compares true with false and counts as a
  // change.
  const bool ffChanged = (fe_PCONST_GetPrevFFStatus(db) == 0) != (ffUsable != 0);
  const bool premiumChanged = fe_PCONST_GetPrevZirconelStatus(db) != (uint32_t)premium;
  // An index has meaning only for one list: index 1 is page 38 in kFfPremium but page 22 in
  // kPremium. A changed situation therefore drops the recent choice.
  if (ffChanged || premiumChanged) ResetRecent(db);
  StoreSituation(db, ffUsable, premium);
}

int32_t fe_SUB_RecentSelectionTarget(const FrontEndDB *ctx, int32_t page)
{
  const int32_t base = ctx->fixState == 6 ? FE_PAGE_PLANNING_BASE : FE_PAGE_NAVIGATION;
  // From any page but the base page the key returns to the base; only from the base does it go on
  // to the recent page, so repeated presses alternate between the two.
  if (page != base) return base;
  ConstDB *db = ctx->constDB;
  const uint32_t count = RecentWord(db, kRecentCount);
  if (count >= 1) {
    const uint32_t at = RecentWord(db, kRecentIndex);
    // The stored index may lie past the end, as ResetRecent can leave it, and the page may have
    // been disabled since it was chosen.
    if (at < (uint32_t)gList.count) {
      const FeSelectionItem &it = gList.item[at];
      if (it.page != base && it.enabled == 1) return it.page;
    }
  }
  return FE_PAGE_SATELLITES;
}

// The index is stored unchecked; a negative one turns into a huge unsigned value, which the range
// test in fe_SUB_RecentSelectionTarget rejects.
void fe_SUB_RecordRecentSelection(ConstDB *db, int32_t index)
{
  // One entry is kept: the newest choice replaces it.
  SetRecentWord(db, kRecentIndex, (uint32_t)index);
  SetRecentWord(db, kRecentCount, 1);
}

QMX_Status fe_InitSelectionInfo(FrontEndDB *)
{
  fe_SUB_BuildSelectionList(FfUsable(), Premium());
  return QMX_SUCCESS;
}

QMX_Status fe_UpdateSelectionInfo(FrontEndDB *ctx)
{
  fe_SUB_UpdateSelectionInfo(ctx, FfUsable(), Premium());
  return QMX_SUCCESS;
}

QMX_Status fe_InitRecentSelectionInfo(ConstDB *db)
{
  // ResetRecent searches gList. With an empty list it would store index 0, which would mean the
  // first item, page 21, once a list is built.
  if (gList.count == 0) fe_SUB_BuildSelectionList(FfUsable(), Premium());
  ResetRecent(db);
  StoreSituation(db, FfUsable(), Premium());
  return QMX_SUCCESS;
}

QMX_Status fe_ResetRecentSelectionInfo(ConstDB *db)
{
  fe_SUB_ResetRecentSelectionInfo(db, FfUsable(), Premium());
  return QMX_SUCCESS;
}

int32_t fe_GetRecentSelectionWinID(FrontEndDB *ctx)
{
  // Refreshes the flags first, because the target is accepted only if its item is enabled now.
  fe_UpdateSelectionInfo(ctx);
  fe_ResetRecentSelectionInfo(ctx->constDB);
  // The page key closes the page first: the page it came from is then the
  // previous one.
  const int32_t page = ctx->navWinId > FE_PAGE_NONE ? ctx->navWinId : ctx->returnWinId;
  return fe_SUB_RecentSelectionTarget(ctx, page);
}

int32_t fe_PageLabelId(int32_t page)
{
  switch (page) {
  case FE_PAGE_PLANNING_BASE:
  case FE_PAGE_PLANNING:
  case FE_PAGE_NAVIGATION: return 211;
  case FE_PAGE_TRIP: return 745;
  case FE_PAGE_RUNWAY: return FE_TEXT_RUNWAY;
  case FE_PAGE_DEPTH_GRAPH: return 760;
  case FE_PAGE_TIDE_INFO: return FE_TEXT_TIDE_INFO;
  case FE_PAGE_SATELLITES: return FE_TEXT_SATELLITE;
  case FE_PAGE_SAILING: return FE_TEXT_SAILING;
  case FE_PAGE_SPLIT_2D3D: return 757;
  case FE_PAGE_SPLIT_2DFF: return 743;
  case FE_PAGE_SPLIT_3DFF: return 758;
  case FE_PAGE_FISHFINDER: return 587;
  case FE_PAGE_3D: return 469;
  case FE_PAGE_BAROMETER: return 784;
  default: return 83;
  }
}

// Index 0 is a real icon, so callers must test for -1, not for zero.
int32_t fe_PageIconIndex(int32_t page)
{
  switch (page) {
  case FE_PAGE_PLANNING_BASE:
  case FE_PAGE_PLANNING:
  case FE_PAGE_NAVIGATION: return 0;
  case FE_PAGE_TRIP: return 1;
  case FE_PAGE_RUNWAY: return 2;
  case FE_PAGE_DEPTH_GRAPH: return 3;
  case FE_PAGE_TIDE_INFO: return 4;
  case FE_PAGE_SATELLITES: return 5;
  case FE_PAGE_SAILING: return 6;
  case FE_PAGE_SPLIT_2D3D: return 7;
  case FE_PAGE_SPLIT_2DFF: return 8;
  case FE_PAGE_SPLIT_3DFF: return 9;
  case FE_PAGE_FISHFINDER: return 10;
  case FE_PAGE_3D: return 11;
  case FE_PAGE_BAROMETER: return 24;
  default: return -1;
  }
}
