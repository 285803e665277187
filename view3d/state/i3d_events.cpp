// The camera event queue from the front end to the main 3D thread.
#include "view3d/state/i3d_state.h"

mqQueue gEvent3dQueue;

int I3D_EventQueueInit(void) { return mqInit(&gEvent3dQueue, I3D_EVENT_SLOTS); }

int I3D_PostEvent(int32_t type, int32_t param)
{
  Event3dMsg msg = {type, param};
  return mqSend(&gEvent3dQueue, &msg, sizeof msg);
}

int I3D_ReceiveEvent(Event3dMsg *msg, int wait)
{
  uint32_t length = sizeof *msg;
  if (mqReceive(&gEvent3dQueue, msg, &length, wait == 0 ? 1 : 0) != 0) return -1;
  return length == sizeof *msg ? 0 : -1;
}
