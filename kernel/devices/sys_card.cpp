// Presence of the removable card.
#include "kernel/devices/sys_card.h"

#include <unistd.h>

#include "kernel/devices/sys_path.h"

int sys_Removable_Card_Presence(void)
{
  // The card's device readable; asked without opening it, as the card file
  // reader asks before every block it reads.
  return access(sys_HostPath("/dev/hda").c_str(), R_OK) == 0 ? 1 : 0;
}

int sys_Get_Removable_Card_Status(void) { return 27; }
