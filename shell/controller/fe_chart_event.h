// The new-chart event: a card pulled or inserted, the charts loaded or
// dropped and the open dialog closed for it.
//
//   fe_ProcessNewChartEvent(ctx);       // card pulled or inserted
#pragma once

#include "frontend/task/fe_context.h"

QMX_Status fe_ProcessNewChartEvent(FrontEndDB *ctx);
QMX_Status fe_CloseDialogForChartEvent(FrontEndDB *ctx);
