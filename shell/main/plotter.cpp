// The main program: maps the display and hands over to the loader, then
// lives as long as the front-end task.

#include <cstdio>
#include <string>

#include "kernel/devices/sys_path.h"
#include "kernel/devices/sys_stop.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"

int main()
{
  // One plotter a host tree: a second one would take over the first one's
  // devices and files.
  long holder = 0;
  if (!sys_LockHostTree(&holder)) {
    std::fprintf(stderr,
                 "plotter: another plotter%s runs on the host tree %s; this one does not start (give it a tree "
                 "of its own with PLOTTER_ROOT)\n",
                 holder > 0 ? (" (process " + std::to_string(holder) + ")").c_str() : "", sys_RootDir().c_str());
    return 1;
  }
  // A stop by SIGTERM or SIGINT runs the shutdown that stores the user's
  // data.
  if (sys_ArmStopRequest() != 0) std::perror("plotter: SIGTERM/SIGINT");
  Handle_Error(Smartcpy_Init());
  Handle_Error(Task_Loader_Creation());
  return 0;
}
