// The 3D Display setup page: names, navaids and photo textures of the 3D
// view, each stored at the step of its choice.
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_items.h"

namespace {

// Pages are counted from 0, and this index goes to mm_InitSetupPage, mm_StepPageItem and
// mm_PageItems alike.
constexpr int32_t k3DPage = 1;

// The distance from FE_DLG_3D_NAME is the row, so the ids of this page must stay consecutive and
// in row order; another id gives -1.
int32_t Row3D(int32_t dialog)
{
  return dialog >= FE_DLG_3D_NAME && dialog <= FE_DLG_3D_PHOTO ? dialog - FE_DLG_3D_NAME : -1;
}

uint32_t TextureMode(int32_t element) { return element == 0 ? 3 : 1; }

}  // namespace

QMX_Status mm_Init3DWindow(FrontEndDB *ctx) { return mm_InitSetupPage(ctx, k3DPage); }

// Rows 0 and 1 store 2 for element 0 and 1 for another element; a row outside 0-2 stores nothing
// and still succeeds.
QMX_Status mm_SetWin3dWindowSetupChoice(FrontEndDB *ctx, int32_t element, int32_t row)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  if (row == 0 || row == 1)
    fe_PCONST_Set3DDisplayStatus(db, row, element == 0 ? 2 : 1);
  else if (row == 2)
    fe_PCONST_Set3DTextureMode(db, TextureMode(element));
  return QMX_SUCCESS;
}

QMX_Status fe_3DSubWinMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t row = Row3D(wins->dialog.id);
  const int32_t move = wins->dialog.moveDir;
  if (row < 0) return QMX_SUCCESS;
  if (move == 3) return fe_3DSubWinLeaveOptEvent(ctx);
  if (move != 1 && move != 2) return QMX_SUCCESS;
  int32_t before = 0, after = 0;
  // The step comes first because the element it arrives at is what gets stored: on row 2, going
  // from 0 to 1 stores texture mode 1.
  MM_TRY(mm_StepPageItem(ctx, k3DPage, row, &before, &after));
  return mm_SetWin3dWindowSetupChoice(ctx, after, row);
}

QMX_Status fe_3DSubWinLeaveOptEvent(FrontEndDB *ctx)
{
  const int32_t row = Row3D(fe_CtxWindows(ctx)->dialog.id);
  // With an unknown id the page's lists are reloaded and the dialog still goes up one level.
  if (row < 0) {
    MM_TRY(mm_Init3DWindow(ctx));
    return mm_LeaveOneLevel(ctx);
  }
  if (row == 2) {
    int32_t element = 0;
    MM_TRY(mm_GetListElem(mm_PageItems(k3DPage)[row].window, &element));
    fe_PCONST_Set3DTextureMode(fe_CtxHeader(ctx)->constDB, TextureMode(element));
  }
  return mm_ReturnToSetupPage(ctx);
}
