// Locks the front end shares with the chart drawing (the image reader's
// lock is the toolkit's own, imaging/toolkit/iit_toolkit.h).
#include "frontend/task/fe_locks.h"

pthread_mutex_t pltkFEDrchMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
pthread_mutex_t gSplitMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
