// The go-to-port list's hook in the front end's model.
#include "portguide/gotoport/pg_connect_frontend.h"

#include "frontend/hooks/fe_hooks.h"
#include "portguide/gotoport/pg_gotoport.h"

void pg_ConnectFrontend(void)
{
  fe_HookAdd(FE_HOOK_PORTDB_SELECTED, [](FrontEndDB *ctx, int32_t) { return fe_PORT_ScrollBarsInit(ctx); });
}
