// The current route, markers or tracks written into a card file, as the
// backup generations and the shutdown store do.
#include <cstring>

#include "chart/card/cfa_card.h"
#include "frontend/settings/fe_main.h"
#include "kernel/tasks/qmx_event.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/ud_frontend_calls.h"

namespace {

constexpr int kBackupWait = 1030;  // ticks for the item's flash backup

}  // namespace

QMX_Status fe_StoreCurrentToCard(FrontEndDB *, int32_t dir, const char *path)
{
  int32_t flags, action;
  switch (dir) {
  case CFA_DIR_ROUTES: flags = 1, action = FE_BKP_ROUTE; break;
  case CFA_DIR_MARKERS: flags = 2, action = FE_BKP_MARKERS; break;
  case CFA_DIR_TRACKS: flags = 4, action = FE_BKP_TRACKS; break;
  default: return BKM_CARD_FILE_FAILURE;
  }
  if (path == nullptr) return BKM_CARD_FILE_FAILURE;
  const char *slash = std::strrchr(path, '/');
  const char *file = slash != nullptr ? slash + 1 : path;
  // The card copy is made from flash: the newest state is backed up first.
  QMX_Status st = fe_FlashBackup(action);
  if (qmx_IsFatal(st)) return st;
  fe_WaitForFlashBackups(kBackupWait);
  return bkm_Store(flags, CF_Control.dir[dir], file, 0, 1);
}
