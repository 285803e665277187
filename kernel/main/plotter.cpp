// The main program. Start-up grows here as the subsystems arrive.
#include <cstdio>

#include "kernel/kernel.h"

int main(int argc, char **argv)
{
  std::string fb = sys_HostPath("/dev/fb");
  std::printf("plotter: host root '%s', frame buffer %s\n",
              sys_RootDir().c_str(), fb.c_str());
  return 0;
}
