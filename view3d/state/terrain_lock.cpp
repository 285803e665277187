// The terrain lock of the 3D view's threads.
#include "view3d/state/terrain_lock.h"

#include <pthread.h>

namespace {
// Wraps one file-local mutex, which TerrainLock_Init destroys before making it anew, as a mutex
// already initialised must not be initialised again.
pthread_mutex_t sTerrainMutex = PTHREAD_MUTEX_INITIALIZER;
}

int32_t TerrainLock_Init(void)
{
  pthread_mutex_destroy(&sTerrainMutex);
  return pthread_mutex_init(&sTerrainMutex, nullptr) == 0 ? 0 : -1;
}

void TerrainLock_Take(void) { pthread_mutex_lock(&sTerrainMutex); }

void TerrainLock_Give(void) { pthread_mutex_unlock(&sTerrainMutex); }
