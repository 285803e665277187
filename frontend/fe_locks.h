// Locks the front end shares with the chart drawing and the image reader.
//
// All three are error-checking mutexes that exist from the start of the
// program: a second lock by the same thread fails instead of blocking. Lock
// order: gCntDrchMutex (chart drawing) before gSplitMutex; none of them is
// held while a queue is polled.
#pragma once

#include <pthread.h>

// Serialises every presentation call between the drawing task and the front
// end.
extern pthread_mutex_t pltkFEDrchMutex;
// Guards the background-sharing state of the split screen.
extern pthread_mutex_t gSplitMutex;
// Guards the image reader.
extern pthread_mutex_t gIITMutex;
