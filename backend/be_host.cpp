// The navigation subsystem's table of calls up.
#include "backend/be_host.h"

namespace {

BeHost gHost;

}  // namespace

void be_SetHost(const BeHost *host)
{
  gHost = host != nullptr ? *host : BeHost{};
}

const BeHost *be_GetHost(void)
{
  return &gHost;
}
