// Linked into the programs that run the subsystems together without the
// loader (the host tools, the test programs and benchmarks that draw charts
// with the front end): the lower subsystems' tables of calls up are filled
// as the program loads, as the loader fills them first thing in the plotter.
#include "shell/startup/sh_upcalls.h"

namespace {

[[maybe_unused]] const bool gUpcallsConnected = (sh_ConnectUpcalls(), true);

}  // namespace
