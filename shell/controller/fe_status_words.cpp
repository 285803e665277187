// Small words of the status machines: the over-zoom choice kept in the
// settings record with each new data, and whether the automatic zoom is to
// be switched on again when a dialog is left for the standard window.
#include "shell/controller/fe_status_machines.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_context.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/datawindows/mm_overzoom.h"

void fe_KeepOverZoomStatus(FrontEndDB *ctx)
{
  if (OverZoomStatus == 2 && ctx->constDB != nullptr) fe_PCONST_OverzoomON(ctx->constDB);
}

int32_t fe_AutoZoomWanted(FrontEndDB *ctx) { return ctx->autoZoom == 1 ? 1 : 0; }
