// The image toolkit: its working state (the load buffer every decode goes
// through, the interpolation method, the resampling threshold, the tile
// caches of iit_cache.h) and the lock its users take.
//
// The toolkit takes no lock itself: every user wraps a complete use of the
// readers, from opening a file to the last copy into its image, in
// ut_LockIIT / ut_UnlockIIT. The lock is error-checking and not recursive:
// a thread that holds it must not take it again.
//
//   if (ut_LockIIT() == 0) {
//     st = iitReadImage(path, &image, &src, &dst);
//     ut_UnlockIIT();
//   }
#pragma once

#include <pthread.h>

#include <cstdint>

#include "imaging/toolkit/iit_cache.h"
#include "kernel/utilities/qmx_status.h"

// Start-up of the front end: a 3 MB load buffer and caches of 256-, 128-,
// 64- and 32-pixel tiles (14, 16, 32 and 64 slots), bilinear resampling.
// When the toolkit cannot be created it says so on standard output and the
// system goes on without it; always QMX_SUCCESS.
QMX_Status InitializeIIToolkit(void);
// Releases the toolkit at shutdown (iitShutdown); QMX_SUCCESS.
QMX_Status ShutdownIIT(void);

extern uint8_t *gIITLoadBuffer;     // null until the toolkit is created
extern int32_t gIITLoadBufferSize;  // its size in bytes, 0 without it
extern int32_t gIITInterpMethod;    // ITL_NEAREST (initially) or ITL_BILINEAR
extern float gIITResamplingThresh;  // half the resampling threshold

// Creates the load buffer of bufferSize bytes and cacheCount caches of
// sides[i]-pixel tiles with slots[i] slots each. 0; -1 when an allocation
// fails; -8 when a slot count is outside 1..1000. On failure nothing of the
// toolkit is left. A toolkit already created is released first.
int32_t iitInitToolkit(int32_t bufferSize, int32_t cacheCount, const int32_t *sides, const int32_t *slots);
// Releases the load buffer and every cache.
void iitShutdown(void);
// Stores ITL_NEAREST or ITL_BILINEAR for every copy of the readers (other
// values change nothing); the previous method.
int32_t iitSetInterpolationMethod(int32_t method);
// Accepts thresholds from 1.0 to 2.0 and returns the previous one;
// anything else is refused with -1.0.
float iitSetResamplingThreshold(float threshold);
// Marks every tile of the cache with that side free; 0, -8 without such a
// cache.
int32_t iitEmptyCache(int32_t side);
// Re-creates the cache with that side with slotCount slots, dropping its
// tiles; 0 (also when the count is unchanged, the tiles then stay), -8
// without such a cache or for a count outside 1..1000, -1 when an
// allocation fails (the cache is then gone).
int32_t iitResizeCache(int32_t side, int32_t slotCount);

// The toolkit's lock, an error-checking mutex that exists from the start
// of the program.
extern pthread_mutex_t gIITMutex;
// Take and release gIITMutex; the POSIX result.
int ut_LockIIT(void);
int ut_UnlockIIT(void);
