// The tides' hooks in the front end's model.
#include "tides/connect/tca_connect_frontend.h"

#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "tides/icons/tca_icons.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "tides/stations/tc_portcode.h"
#include "tides/tca_services.h"

// Registers the callbacks through which the front end reaches the tide code: three hooks run on
// its events and one answer that fills in station icons.
void tca_ConnectFrontend(void)
{
  fe_HookAdd(FE_HOOK_START_LATE, [](FrontEndDB *, int32_t) { return tca_InitAllObjects(); });
  fe_HookAdd(FE_HOOK_PICTURE_DONE, [](FrontEndDB *, int32_t) { return fe_SetTideCurrentCyclicTime(); });
  fe_HookAdd(FE_HOOK_PORTDB_OFFSET, [](FrontEndDB *ctx, int32_t offsetHhmmss) {
    return tc_SetLocalTimeOffset(&fe_CtxPortDb(ctx)->sxSearch, offsetHhmmss);
  });
  // The asker must pass a FeStationIcon, as the answer pointer is cast to it. The tide is tested
  // first, so it wins if both pointers are set; with neither, the icon stays untouched.
  fe_AnswerAdd(FE_ASK_STATION_ICON, [](FrontEndDB *ctx, int32_t, void *answer) -> QMX_Status {
    const FeStationIcon *station = static_cast<FeStationIcon *>(answer);
    if (station->tide != nullptr) return fe_GetDynamicTideInfo(ctx, station->tide, station->icon);
    if (station->current != nullptr) return fe_GetDynamicCurrentInfo(ctx, station->current, station->icon);
    return QMX_SUCCESS;
  });
}
