// The image toolkit's lock.
#include "imaging/toolkit/iit_toolkit.h"

// Thin wrappers return the pthread results for one statically initialised mutex.
pthread_mutex_t gIITMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;

int ut_LockIIT(void) { return pthread_mutex_lock(&gIITMutex); }

int ut_UnlockIIT(void) { return pthread_mutex_unlock(&gIITMutex); }
