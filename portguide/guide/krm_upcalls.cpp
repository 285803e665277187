// The guide's table of calls up.
#include "portguide/guide/krm_upcalls.h"

#include "kernel/utilities/ut_upcall_table.h"

namespace {

// Set at start, read by the front-end task.
constinit UtUpcallTable<KrmUpcalls> gUpcalls;

}  // namespace

void krm_SetUpcalls(const KrmUpcalls *upcalls) { gUpcalls.Set(upcalls); }

const KrmUpcalls *krm_GetUpcalls(void) { return gUpcalls.Get(); }

QMX_Status krm_LeaveGuide(FrontEndDB *ctx)
{
  QMX_Status (*leave)(FrontEndDB *) = krm_GetUpcalls()->leaveGuide;
  return leave != nullptr ? leave(ctx) : QMX_SUCCESS;
}
