// The shell fills the lower subsystems' tables of calls up.
#include "shell/startup/sh_hosts.h"

void sh_ConnectHosts(void)
{
}
