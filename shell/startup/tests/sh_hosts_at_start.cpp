// Linked into the test programs and benchmarks that run the lower subsystems
// together with the ones above them without the loader: their tables of
// calls up are filled before main, as the loader fills them first thing.
#include "shell/startup/sh_hosts.h"

namespace {

const bool kConnected = (sh_ConnectHosts(), true);

}  // namespace
