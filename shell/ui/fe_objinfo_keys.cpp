// The key coder of the object-information boxes in the plan status: the
// list of the charted objects under the cursor and the details of one of
// them take the keys while they are open; the joystick's ENTER opens the
// list over the cursor.
#include "shell/ui/fe_keycoders.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_objinfo_settings.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "kernel/utilities/qmx_status.h"
#include "menus/pick/mm_pick.h"

QMX_Status cdt_GOI_KeyProcess(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  const int32_t page = ctx->navWinId;
  const int32_t active = ctx->activeHalf >= 0 && ctx->activeHalf <= 1 ? ctx->splitWinId[ctx->activeHalf] : FE_PAGE_NONE;
  if (ctx->status != FE_ST_PLAN || ctx->routeEditState == 3 || ctx->routeEditState == 4 || page == FE_PAGE_SATELLITES ||
      page == FE_PAGE_3D || page == FE_PAGE_FISHFINDER || page == FE_PAGE_BAROMETER || active == FE_PAGE_3D ||
      active == FE_PAGE_FISHFINDER || REDRAW_IsPending())
    return FE_NOT_MINE;
  Plan_Info[PLAN_INFO_RUNNING] = 0;
  const bool pressed = key->state == 1;
  if ((pressed && (key->index == KI_CLR || key->index == KI_GOTO || key->index == KI_PAGE)) || key->state == 2) {
    if (WhichTBox == 0) return FE_NOT_MINE;
    *event = ME_NONE;
    return QMX_SUCCESS;
  }
  QMX_Status st;
  if (WhichTBox == 0 || WhichTBox == 1) {
    st = ObjInfo_KeyProcess(MeterPos{ctx->cursor.x, ctx->cursor.y}, key->index);
    if (st == XP_LIST_CLOSED) {
      // The list closed for a key it does not take: what lies under the
      // cursor is picked again, and the key goes on to the plan status.
      const QMX_Status pick = fe_SearchingForItems(ctx, ctx->cursor.screenX, ctx->cursor.screenY);
      if (qmx_IsFatal(pick)) return pick;
    }
  } else if (WhichTBox == 2) {
    st = Details_KeyProcess(key->index, 0);
  } else {
    return FE_NOT_MINE;
  }
  if (qmx_IsFatal(st)) return st;
  if (st != QMX_SUCCESS) return FE_NOT_MINE;
  *event = ME_NONE;
  return QMX_SUCCESS;
}
