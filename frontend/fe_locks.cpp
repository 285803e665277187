// Locks the front end shares with the chart drawing and the image reader.
#include "frontend/fe_locks.h"

pthread_mutex_t pltkFEDrchMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
pthread_mutex_t gSplitMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
pthread_mutex_t gIITMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
