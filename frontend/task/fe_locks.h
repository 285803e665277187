// Locks the front end shares with the chart drawing. (The image reader's
// lock, gIITMutex, is the image reader's own: imaging/toolkit/iit_toolkit.h.)
//
// Both are error-checking mutexes that exist from the start of the
// program: a second lock by the same thread fails instead of blocking. Lock
// order: gCntDrchMutex (chart drawing) before gSplitMutex; none of them is
// held while a queue is polled.
#pragma once

#include <pthread.h>

// pltkFEDrchMutex and gSplitMutex, which the chart drawing takes too, are
// the chart drawing's.
#include "chartdraw/upcalls/drch_upcalls.h"

// Holds the presentation lock for a scope. The front end changes the chart
// contexts of the three levels (the view, the zoom, the layer masks) under
// it, as the drawing task copies them under it at the start of a picture. A
// lock this thread holds already is left as it is.
class FeDrawLock {
 public:
  FeDrawLock() : locked_(pthread_mutex_lock(&pltkFEDrchMutex) == 0) {}
  ~FeDrawLock()
  {
    if (locked_) pthread_mutex_unlock(&pltkFEDrchMutex);
  }
  FeDrawLock(const FeDrawLock &) = delete;
  FeDrawLock &operator=(const FeDrawLock &) = delete;

 private:
  bool locked_;
};
