// Presence of the removable card.
#include "kernel/devices/sys_card.h"

#include <fcntl.h>
#include <unistd.h>

#include "kernel/devices/sys_path.h"

int sys_Removable_Card_Presence(void)
{
  int fd = open(sys_HostPath("/dev/hda").c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return 0;
  return close(fd) == 0 ? 1 : 0;
}

int sys_Get_Removable_Card_Status(void) { return 27; }
