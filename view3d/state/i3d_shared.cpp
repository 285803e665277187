// The view's shared globals.
#include <cstring>

#include "view3d/state/i3d_state.h"

// Defines the globals shared by the 3D view and puts them back to their start values.
// I3D_SharedInit takes gMain3DIsStoppedMutex for gMain3DIsStopped alone, and gBasePath keeps its
// content.
int32_t g3DInitialized;
int32_t gMain3DIsStopped = 1;
pthread_mutex_t gMain3DIsStoppedMutex = PTHREAD_MUTEX_INITIALIZER;
sem_t gMain3DSwitchSem;
int32_t gDDSorigin[2];
int32_t gDatasetType;
int32_t gBoatPosition[3];
int32_t gI3D_NavPosMerc[2];
float gI3D_NavHeadNorth;
int32_t gI3D_NavFollow = 1;
char gCurrentDDS[I3D_PATH_SIZE];
OutOfDdsState gOutOfDDS = {0, 0, 0, 0, 0, 3000};
char gMsgStr[300];
char gBasePath[I3D_PATH_SIZE];

void I3D_SharedInit(void)
{
  g3DInitialized = 0;
  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  gMain3DIsStopped = 1;
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);
  // Count 0 makes a first wait block until someone posts; the middle 0 keeps the semaphore within
  // this process.
  sem_init(&gMain3DSwitchSem, 0, 0);
  gDDSorigin[0] = gDDSorigin[1] = 0;
  gDatasetType = 0;
  std::memset(gBoatPosition, 0, sizeof gBoatPosition);
  gI3D_NavPosMerc[0] = gI3D_NavPosMerc[1] = 0;
  gI3D_NavHeadNorth = 0.0f;
  gI3D_NavFollow = 1;
  gCurrentDDS[0] = '\0';
  gOutOfDDS = {0, 0, 0, 0, 0, 3000};
  gMsgStr[0] = '\0';
}
