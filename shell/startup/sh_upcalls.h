// The tables through which a lower subsystem calls up to a higher one: each
// lower subsystem owns its table of functions (what it needs of the
// subsystems above it) and the shell fills them all at start, before any
// task runs. A program or test that uses a lower subsystem together with the
// higher ones it calls (the tools, the running-plotter tests) connects them
// the same way.
//
//   sh_ConnectUpcalls();   // first thing, before the tasks start
#pragma once

// Fills every subsystem's table of calls up with the higher subsystems'
// functions. Safe to call more than once.
void sh_ConnectUpcalls(void);

// The parts of sh_ConnectUpcalls kept in a file per lower subsystem
// (sh_upcalls_<subsystem>.cpp), each filling that subsystem's table.
void sh_ConnectMenusUpcalls(void);
void sh_ConnectUserDataUpcalls(void);
void sh_ConnectFrontendUpcalls(void);
