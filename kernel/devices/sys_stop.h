// A stop asked of the whole program from outside (SIGTERM: a service
// manager, a closed desktop window; SIGINT: Ctrl-C): the request is only noted here; the
// front end's loop takes it and runs the same shutdown as the power key's,
// which stores the route, the tracks and the marks before the process ends.
//
//   sys_ArmStopRequest();                       // once, before the tasks start
//   if (sys_StopRequested()) ...                // on every pass of the loop
#pragma once

// Installs the handler of SIGTERM and SIGINT. A second such signal while
// the first is still being served ends the process at once.
int sys_ArmStopRequest(void);
// 1 once a stop has been asked, else 0.
int sys_StopRequested(void);
// The handler itself, for another signal that should stop the program the
// same way.
void sys_OnStopSignal(int sig);
