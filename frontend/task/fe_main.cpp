// The front-end task's model services: the settings getters and snapshot,
// the backup request, chart loading on a card change and the merge of the
// chart picture. The task's loop lives with the shell
// (shell/frontend/fe_loop.cpp).
#include "frontend/task/fe_main.h"
#include "frontend/fe_services.h"

#include <pthread.h>

#include <cstring>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/task/drch_chartarea.h"
#include "frontend/fe_host.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "gui/graphics/gr_screen.h"
#include "kernel/kernel.h"

// Gives other tasks and pages the settings they need and builds the chart picture for display.
// Settings go out either as single values read from the live record or as a whole copy, which is
// refreshed under a lock before each backup request is queued. Card changes load or unload the
// charts and rebuild what depends on them. The merge lays the front end's own drawing over the
// chart that the drawing task published.
int32_t BackUpBlkCheck = 2;

namespace {

// A flag, not a count: one unlock ends any number of earlier locks.
int32_t FreezeRouteBackup = 0;

pthread_mutex_t gSnapshotLock = PTHREAD_MUTEX_INITIALIZER;
ConstDB gSnapshot;

}  // namespace

// ---- Getters and small services ------------------------------------------------

uint32_t fe_GetDispModeFromConstDB(void)
{
  // The base may have no settings record yet; callers then get the fixed value 3 instead of a null
  // access.
  const ConstDB *db = FrontEndDBase.constDB;
  return db != nullptr ? fe_PCONST_GetDispMode(db) : 3;
}

uint32_t fe_GetPresentationModeFromConstDB(void)
{
  const ConstDB *db = FrontEndDBase.constDB;
  return db != nullptr ? fe_PCONST_GetPresentationINT(db) : 2;
}

uint32_t fe_GetDepthUnitsFromConstDB(void)
{
  const ConstDB *db = FrontEndDBase.constDB;
  return db != nullptr ? fe_PCONST_GetDepthUnit(db) : 1;
}

void fe_SnapshotConstDB(void)
{
  pthread_mutex_lock(&gSnapshotLock);
  std::memcpy(gSnapshot.bytes, fe_GetConstDB()->bytes, CONSTDB_SIZE);
  pthread_mutex_unlock(&gSnapshotLock);
}

void fe_GetConstDBSnapshot(ConstDB *out)
{
  pthread_mutex_lock(&gSnapshotLock);
  std::memcpy(out->bytes, gSnapshot.bytes, CONSTDB_SIZE);
  pthread_mutex_unlock(&gSnapshotLock);
}

QMX_Status fe_FlashBackup(int32_t kind)
{
  // Copied before the request is queued, so whoever handles the request finds settings no older
  // than it.
  fe_SnapshotConstDB();
  Reset_Events(RTM_MGT);
  BackupRequest request = {1, (uint32_t)kind};
  QMX_Status st = Send_To_Queue(QMX_QUEUE_BACKUP, &request, -1);
  FrontEndDB *ctx = &FrontEndDBase;
  if (kind == FE_BKP_ROUTE &&
      (ctx->navWinId == FE_PAGE_3D || ctx->splitWinId[0] == FE_PAGE_3D || ctx->splitWinId[1] == FE_PAGE_3D)) {
    return fe_HostRoute3DChanged(ctx, 1);
  }
  return st;
}

void fe_LockSaveRoute(void) { FreezeRouteBackup = 1; }
void fe_UnlockSaveRoute(void) { FreezeRouteBackup = 0; }
int32_t fe_GetFreezeRouteBackup(void) { return FreezeRouteBackup; }

QMX_Status fe_LoadChartData(FrontEndDB *ctx)
{
  QMX_Status st = fe_LoadAllCharts(ctx);
  if (qmx_IsFatal(st)) return st;
  QMX_Status s2 = fe_InitSelectionInfo(ctx);
  if (qmx_IsFatal(s2)) return s2;
  s2 = fe_MergeSort(ctx);
  // A fatal merge status wins; otherwise the load's own status is returned, so its non-fatal
  // result is not lost.
  return qmx_IsFatal(s2) ? s2 : st;
}

QMX_Status fe_TakeCardChange(FrontEndDB *ctx, QMX_Status card, int32_t state, int32_t *changed)
{
  *changed = 0;
  QMX_Status first = QMX_SUCCESS;
  // Keeps the first fatal status only, so a failing step does not stop the later ones.
  const auto keep = [&first](QMX_Status st) {
    if (qmx_IsFatal(st) && !qmx_IsFatal(first)) first = st;
  };
  // A card reported inserted but not yet mounted matches neither branch: nothing is loaded and
  // changed stays 0.
  if (card == CFA_CARD_INSERTED && state == CFA_MOUNTED) {
    keep(fe_LoadChartData(ctx));
    *changed = 1;
  } else if (card == CFA_CARD_REMOVED) {
    keep(fe_UnLoadAllCharts(ctx));
    keep(fe_InitSelectionInfo(ctx));
    keep(fe_ResetBuffer(ctx));
    keep(cha_InitMapTable());
    *changed = 1;
  }
  return first;
}

// ---- MergeShow ---------------------------------------------------------------

QMX_Status MergeShow(void)
{
  int32_t x, y, w, h;
  fe_GetMergedChartArea(&x, &y, &w, &h);
  GrContext *layout = fe_GetChartLayoutGC();
  QMX_Status st = gr_CopyScreen(&ChartAreaGC, x, y, w, h, layout, 0, 0);
  if (qmx_IsFatal(st)) return st;
  st = Obtain_Semaphore(PCAS_FL, -1);
  if (qmx_IsFatal(st)) return st;
  // Without a fresh published chart, the front end's layer alone goes to the merged area, and the
  // semaphore is released first.
  if (drch_GetPublicChartAreaStatus() != DRCH_PUBLIC_FRESH) {
    Release_Semaphore(PCAS_FL);
    return gr_CopyScreen(layout, 0, 0, w, h, &MergedChRotAreaGC, x, y);
  }
  GrContext *published = fe_GetPublishedChartGC();
  st = gr_CopyScreen(&PublicChartAreaGC, x, y, w, h, published, 0, 0);
  if (!qmx_IsFatal(st)) {
    // The fixed 480 x 234 area, 960 bytes a row.
    const uint16_t transparent = fe_GetTransparentColor();
    uint16_t *over = reinterpret_cast<uint16_t *>(layout->pixels);
    const uint16_t *chart = reinterpret_cast<const uint16_t *>(published->pixels);
    // Runs over all 112,320 pixels whatever w and h are, so both buffers must hold 480 x 234
    // pixels without row padding.
    for (int32_t i = 0; i < 480 * 234; ++i) {
      // Only pixels in the transparent colour take the chart's value; everything the front end
      // drew stays on top.
      if (over[i] == transparent) over[i] = chart[i];
    }
  }
  // Released on failure too, and before the last copy, which reads only the layout buffer.
  Release_Semaphore(PCAS_FL);
  if (qmx_IsFatal(st)) return st;
  return gr_CopyScreen(layout, 0, 0, w, h, &MergedChRotAreaGC, x, y);
}
