// Port-services database selection and merged port index,
// and the option-list tags.
#pragma once

#include "frontend/fe_context.h"

// Rebuilds / empties the merged port index (count in gotoPorts[0]).
QMX_Status fe_MergeSort(FrontEndDB *ctx);
QMX_Status fe_ResetBuffer(FrontEndDB *ctx);
QMX_Status fe_InitTagsData(FrontEndDB *ctx);
