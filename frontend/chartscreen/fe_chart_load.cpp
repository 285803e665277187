// The card's charts and port index loaded and dropped as the card comes
// and goes.
#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/pages/fe_pages.h"
#include "kernel/kernel.h"

// Loads the charts, the selection info and the sort in that order, stopping at the first fatal
// status; if the later steps pass, the chart load's own status is returned. A card change runs
// this load or drops everything again.
QMX_Status fe_LoadChartData(FrontEndDB *ctx)
{
  QMX_Status st = fe_LoadAllCharts(ctx);
  if (qmx_IsFatal(st)) return st;
  QMX_Status s2 = fe_InitSelectionInfo(ctx);
  if (qmx_IsFatal(s2)) return s2;
  s2 = fe_MergeSort(ctx);
  return qmx_IsFatal(s2) ? s2 : st;
}

QMX_Status fe_TakeCardChange(FrontEndDB *ctx, QMX_Status card, int32_t state, int32_t *changed)
{
  *changed = 0;
  QMX_Status first = QMX_SUCCESS;
  const auto keep = [&first](QMX_Status st) {
    if (qmx_IsFatal(st) && !qmx_IsFatal(first)) first = st;
  };
  if (card == CFA_CARD_INSERTED && state == CFA_MOUNTED) {
    keep(fe_LoadChartData(ctx));
    *changed = 1;
  } else if (card == CFA_CARD_REMOVED) {
    // Each of the four drops runs even when one fails; keep holds the first fatal status.
    keep(fe_UnLoadAllCharts(ctx));
    keep(fe_InitSelectionInfo(ctx));
    keep(fe_ResetBuffer(ctx));
    keep(cha_InitMapTable());
    *changed = 1;
  }
  return first;
}
