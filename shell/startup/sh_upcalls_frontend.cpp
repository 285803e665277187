// The shell fills the front end's table of calls up and connects the
// features' hooks into the front end's model.
#include "shell/startup/sh_upcalls.h"

#include "fishfinder/menu/ff_connect_frontend.h"
#include "frontend/fe_upcalls.h"
#include "frontend/hooks/fe_hooks.h"
#include "menus/datawindows/mm_overzoom.h"
#include "menus/datawindows/mm_range_group.h"
#include "menus/connect/mm_connect_frontend.h"
#include "menus/mm_services.h"
#include "portguide/gotoport/pg_connect_frontend.h"
#include "shell/controller/fe_requests.h"
#include "shell/ui/fe_event_coding.h"
#include "shell/ui/fe_view3d_page.h"
#include "tides/connect/tca_connect_frontend.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/connect/ud_connect_frontend.h"
#include "userdata/ud_frontend_calls.h"

namespace {

const FeUpcalls kFrontendUpcalls = {
    .codeEvent = fe_EventCoding,
    .request = fe_HandleRequest,
    .searchItems = fe_SearchingForItems,
    .cursorUnderRangeWindow = Is_CurosrUnderRangeZWin,
    .rangeWindowY = mm_RangeWindowY,
    .storeToCard = fe_StoreCurrentToCard,
    .formatLinePage = rtm_FormatLinePage,
};

// The shell's own hooks: the 3D page's window left to be made when the
// page first opens (its buffers stay out of memory until then), the tide,
// current and service icons of the view over the ports' names, and the 3D
// page following a stored route.
void ConnectShellHooks(void)
{
  fe_HookAdd(FE_HOOK_START_PAGES, [](FrontEndDB *, int32_t) -> QMX_Status {
    wm_Forget3DWindow();
    return QMX_SUCCESS;
  });
  fe_HookAdd(FE_HOOK_OVERLAY_ICONS, [](FrontEndDB *ctx, int32_t) { return Display_Dynamic_T_C(ctx); });
  fe_HookAdd(FE_HOOK_ROUTE_STORED,
             [](FrontEndDB *ctx, int32_t force) { return wm_MngRouteChange3DWindow(ctx, force); });
}

}  // namespace

void sh_ConnectFrontendUpcalls(void)
{
  fe_SetUpcalls(&kFrontendUpcalls);
  // The hooks of one moment run in this order: the shell's (the 3D page
  // forgotten before the fishfinder's window is made), the go-to-port
  // list's before the user data's (a port database's lists), the user
  // data's before the fishfinder's (an alarm closed).
  ConnectShellHooks();
  pg_ConnectFrontend();
  ud_ConnectFrontend();
  mm_ConnectFrontend();
  tca_ConnectFrontend();
  ff_ConnectFrontend();
}
