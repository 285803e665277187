// Least form of the received bearing line: recorded, not drawn.
#include "menus/mm_ebl_remote.h"

namespace {
EblRemote gRemote{};
}  // namespace

QMX_Status en_EBL_UpdateRemote(FrontEndDB *, int32_t x, int32_t y, int32_t bearing)
{
  gRemote = EblRemote{1, x, y, bearing};
  return QMX_SUCCESS;
}

EblRemote en_EBL_GetRemote(void) { return gRemote; }

int32_t en_EBL_GetBearing(int32_t) { return 0; }
