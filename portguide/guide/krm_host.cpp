// The guide's table of calls up.
#include "portguide/guide/krm_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the front-end task.
constinit UtHostTable<KrmHost> gHost;

}  // namespace

void krm_SetHost(const KrmHost *host) { gHost.Set(host); }

const KrmHost *krm_GetHost(void) { return gHost.Get(); }

QMX_Status krm_LeaveGuide(FrontEndDB *ctx)
{
  QMX_Status (*leave)(FrontEndDB *) = krm_GetHost()->leaveGuide;
  return leave != nullptr ? leave(ctx) : QMX_SUCCESS;
}
