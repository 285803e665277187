// The guide's dialogs as the status machines reach them: moves, ENTER and
// the ways out, by dialog id. The guide's shell takes 31, 32, 35, 39 and 40,
// the photo index and viewer (33, 36) portguide/photos/, the pilot-book
// window (34, 37, 38) portguide/pilot/.
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_ids.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_info.h"
#include "portguide/krm_guide_control.h"
#include "portguide/krm_status_services.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/pilot/pg_pilot.h"

// ENTER on a photo marker of the chart.
QMX_Status krm_OpenPhoto(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // This entry comes from the chart, so no guide dialog is current when the photo opens. ENTER in
  // the photo index makes the same call but leaves the id as it is.
  wins->dialog.id = FE_DLG_NONE;
  return krm_OpenPhotoInMode(ctx, &wins->dialog, 1);
}

// Routes ENTER by the current dialog id. The menu bar, the categories and an open photo have no
// ENTER action, so they fall to the default and report success with nothing done.
QMX_Status krm_SelectEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.id) {
  case FE_DLG_GUIDE_PORTS: return krm_GotoKRMIIIPort(ctx);
  case FE_DLG_GUIDE_PHOTO_INDEX: return krm_OpenPhotoInMode(ctx, &wins->dialog, 1);
  case FE_DLG_GUIDE_PILOT_MENU: return krm_KRMIIIPilotMenuSelect(ctx, &wins->dialog);
  case FE_DLG_GUIDE_PILOT_INDEX: return krm_PilotIndexItemSelect(ctx, &wins->dialog);
  // Takes neither the context nor the dialog, so the selected link has to be known to the
  // pilot-book code itself.
  case FE_DLG_GUIDE_PILOT_PAGE: return krm_GotoSelectedHyperLink();
  case FE_DLG_GUIDE_TYPES: return krm_CheckService(ctx);
  case FE_DLG_GUIDE_DETAILS: return krm_GotoKRMIIISelectedService(ctx);
  default: return QMX_SUCCESS;
  }
}

// close 0: the leave key; 1: the standard window, or the chart removed or
// changed (the whole guide is left).
QMX_Status krm_LeaveEvent(FrontEndDB *ctx, int32_t close)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.id) {
  case FE_DLG_GUIDE_MENU:
  case FE_DLG_GUIDE_TYPES: return close ? krm_CloseKRMIIIMenu(ctx) : krm_ProcessLeaveKRMIIIMenu(ctx);
  // The port list closes the same way for both values of close.
  case FE_DLG_GUIDE_PORTS: return krm_CloseKRMIIIMenu(ctx);
  case FE_DLG_GUIDE_PHOTO_INDEX:
  // Here too close makes no difference, but the way out is the one that restores the chart
  // windows.
  case FE_DLG_GUIDE_CATEGORIES: return krm_ProcessLeaveKRMIIIMenu(ctx);
  case FE_DLG_GUIDE_PILOT_MENU: return close ? krm_CloseKRMIIIMenu(ctx) : krm_ProcessLeaveKRMIIIMenu(ctx);
  case FE_DLG_GUIDE_PHOTO:
    // The leave key goes back to the main menu when subState holds a dialog. With close set, or
    // subState at FE_DLG_NONE, the photo's own leave routine runs instead.
    return close || wins->dialog.subState == FE_DLG_NONE ? krm_ProcLeaveEvOnPhoto(ctx, &wins->dialog)
                                                         : krm_GotoKRMIIIMainMenu(ctx, &wins->dialog);
  case FE_DLG_GUIDE_PILOT_INDEX:
    return close ? krm_PilotSubDlgProcessLeave(ctx, &wins->dialog) : krm_PilotIndexLeave(ctx, &wins->dialog);
  case FE_DLG_GUIDE_PILOT_PAGE:
    return close ? krm_PilotSubDlgProcessLeave(ctx, &wins->dialog) : krm_PilotBookProcessLeaveEvt(ctx, &wins->dialog);
  case FE_DLG_GUIDE_DETAILS: {
    // The leave key closes just the details, passing 1. For close the details go first, passing 0,
    // and then the whole guide is left.
    if (!close) return krm_CloseDetail(ctx, 1);
    const QMX_Status st = krm_CloseDetail(ctx, 0);
    // A fatal status stops here. Any other result of closing the details is dropped, and the
    // caller gets the status of leaving the guide.
    return qmx_IsFatal(st) ? st : krm_ProcessLeaveKRMIIIMenu(ctx);
  }
  default: return QMX_SUCCESS;
  }
}

// The second argument is ignored. The menu bar's handler reads the direction from the dialog's
// moveDir, so that must be set before this call.
QMX_Status krm_MoveOptEvent(FrontEndDB *ctx, int32_t)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.id) {
  case FE_DLG_GUIDE_MENU: return krm_KRMIIIMenuMove(ctx);
  case FE_DLG_GUIDE_PORTS: return krm_KRMIIIPortMoveOptEvent(ctx);
  case FE_DLG_GUIDE_PHOTO_INDEX: return krm_PPhIdxsMoveEvent(ctx, &wins->dialog);
  case FE_DLG_GUIDE_PILOT_MENU: return krm_KRMIIIPilotMoveEvt(ctx, &wins->dialog);
  case FE_DLG_GUIDE_CATEGORIES: return krm_EventsOnServiceBmps(ctx);
  case FE_DLG_GUIDE_PHOTO: return krm_ProcessEventOnPhotoWin(ctx, &wins->dialog);
  case FE_DLG_GUIDE_PILOT_INDEX:
  // Index and page share one handler, which gets the dialog and can tell them apart by its id.
  case FE_DLG_GUIDE_PILOT_PAGE: return krm_KRMIIIPilotBookMoveEvt(ctx, &wins->dialog);
  case FE_DLG_GUIDE_TYPES: return krm_EventsOnServiceTypes(ctx);
  case FE_DLG_GUIDE_DETAILS: return krm_EventsOnDetail(ctx);
  default: return QMX_SUCCESS;
  }
}
