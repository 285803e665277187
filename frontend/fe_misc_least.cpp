// Least forms of the shutdown key handler and the merged port
// index.
#include "frontend/fe_portdb.h"
#include "frontend/fe_shutdown.h"

QMX_Status fe_MergeSort(FrontEndDB *ctx)
{
  ctx->gotoPorts[0].count = 0;
  return QMX_SUCCESS;
}
QMX_Status fe_ResetBuffer(FrontEndDB *ctx)
{
  ctx->gotoPorts[0].count = 0;
  return QMX_SUCCESS;
}
