// The chart's table of calls up.
#include "chart/files/cha_host.h"

namespace {

ChaHost gHost;

}  // namespace

void cha_SetHost(const ChaHost *host)
{
  gHost = host != nullptr ? *host : ChaHost{};
}

const ChaHost *cha_GetHost(void)
{
  return &gHost;
}
