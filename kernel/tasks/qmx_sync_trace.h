// Hand-over points the thread checker of a sanitizer build cannot see by
// itself: messages and counts that pass through the operating system's
// System V queues and semaphore sets order the sender's writes before the
// receiver's reads just as a mutex would. In any other build these are
// empty.
#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

// Marks everything this thread wrote so far as handed over through `object`.
inline void qmx_SyncRelease(const void *object)
{
#if defined(__SANITIZE_THREAD__)
  __tsan_release(const_cast<void *>(object));
#else
  (void)object;
#endif
}

// Marks what was handed over through `object` as seen by this thread.
inline void qmx_SyncAcquire(const void *object)
{
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(const_cast<void *>(object));
#else
  (void)object;
#endif
}
