// Shared page descriptors and their locks.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>

#include "kernel/tasks/qmx_page.h"

namespace {

// Builds a mutex of the wanted type; the attribute object is needed only during
// pthread_mutex_init, so it is destroyed before the mutex is returned.
pthread_mutex_t MakeMutex(int type)
{
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, type);
  pthread_mutex_t m;
  pthread_mutex_init(&m, &attr);
  pthread_mutexattr_destroy(&attr);
  return m;
}

// Tries the lock from a thread of its own; a lock it gets is given back by
// that same thread (a mutex is unlocked by its holder only).
void *TryLockElsewhere(void *arg)
{
  pthread_mutex_t *m = (pthread_mutex_t *)arg;
  int rc = pthread_mutex_trylock(m);
  if (rc == 0) pthread_mutex_unlock(m);
  return (void *)(intptr_t)rc;
}

// The int result travels as the helper thread's void* return value: 0 for a free mutex, EBUSY for
// a held one. Because of the join, the helper has already given back a lock it got when this
// returns.
int TryLockFromAnotherThread(pthread_mutex_t *m)
{
  pthread_t t;
  void *result = nullptr;
  pthread_create(&t, nullptr, TryLockElsewhere, m);
  pthread_join(t, &result);
  return (int)(intptr_t)result;
}

}  // namespace

TEST(PageLock, MissingPageOrDataIsRefusedAndLeavesTheDescriptor)
{
  // Every value here differs from the arguments of the refused call below (77 against 10, 5
  // against 1), so a partial write would show.
  QMX_Page page = {nullptr, (void *)0x1234, 77, 5};
  int data = 0;
  EXPECT_EQ(QMX_ERR_PAGE, qmx_InitPage(&page, nullptr, nullptr, 10, 1));
  EXPECT_EQ((void *)0x1234, page.data);
  EXPECT_EQ(77, page.size);
  EXPECT_EQ(5u, page.capacity);
  EXPECT_EQ(QMX_ERR_PAGE, qmx_InitPage(nullptr, nullptr, &data, 10, 1));

  void *out = &data;
  EXPECT_EQ(QMX_ERR_PAGE, qmx_LockPage(nullptr));
  EXPECT_EQ(QMX_ERR_PAGE, qmx_UnlockPage(nullptr));
  EXPECT_EQ(QMX_ERR_PAGE, qmx_LockAndGetPage(nullptr, &out));
  // The descriptor pointer is valid here; the missing output pointer alone causes the refusal.
  EXPECT_EQ(QMX_ERR_PAGE, qmx_LockAndGetPage(&page, nullptr));
}

TEST(PageLock, APageWithoutMutexIsUsedWithoutLocking)
{
  static uint8_t settings[1244];
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_SETTINGS];
  ASSERT_EQ(QMX_SUCCESS, qmx_InitPage(page, nullptr, settings, 1244, 1));
  void *data = nullptr;
  EXPECT_EQ(QMX_SUCCESS, qmx_LockAndGetPage(page, &data));
  EXPECT_EQ(settings, data);
  EXPECT_EQ(QMX_SUCCESS, qmx_LockPage(page));
  EXPECT_EQ(QMX_SUCCESS, qmx_UnlockPage(page));
}

TEST(PageLock, ALockedPageKeepsOtherTasksOut)
{
  static uint8_t navdata[QMX_NAVDATA_PAGE_SIZE];
  pthread_mutex_t m = MakeMutex(PTHREAD_MUTEX_NORMAL);
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_NAVDATA];
  ASSERT_EQ(QMX_SUCCESS, qmx_InitPage(page, &m, navdata, -1, 0));

  void *data = nullptr;
  ASSERT_EQ(QMX_SUCCESS, qmx_LockAndGetPage(page, &data));
  EXPECT_EQ(navdata, data);
  EXPECT_EQ(EBUSY, TryLockFromAnotherThread(&m));
  ASSERT_EQ(QMX_SUCCESS, qmx_UnlockPage(page));
  // EBUSY before the unlock and 0 after it show that the page works on m itself, through the
  // pointer given to qmx_InitPage.
  EXPECT_EQ(0, TryLockFromAnotherThread(&m));
}

TEST(PageLock, RecursiveAndErrorCheckingMutexesLetTheHolderLockAgain)
{
  static uint8_t route[64];
  pthread_mutex_t rec = MakeMutex(PTHREAD_MUTEX_RECURSIVE);
  QMX_Page page;
  ASSERT_EQ(QMX_SUCCESS, qmx_InitPage(&page, &rec, route, -1, 100));
  EXPECT_EQ(QMX_SUCCESS, qmx_LockPage(&page));
  EXPECT_EQ(QMX_SUCCESS, qmx_LockPage(&page));
  EXPECT_EQ(QMX_SUCCESS, qmx_UnlockPage(&page));
  // Two locks less one unlock leave a depth of one. The probe needs another thread, since a
  // trylock by the holder of a recursive mutex succeeds.
  EXPECT_EQ(EBUSY, TryLockFromAnotherThread(&rec)) << "still held once";
  EXPECT_EQ(QMX_SUCCESS, qmx_UnlockPage(&page));
  EXPECT_EQ(0, TryLockFromAnotherThread(&rec));

  pthread_mutex_t chk = MakeMutex(PTHREAD_MUTEX_ERRORCHECK);
  ASSERT_EQ(QMX_SUCCESS, qmx_InitPage(&page, &chk, route, -1, 0));
  EXPECT_EQ(QMX_SUCCESS, qmx_LockPage(&page));
  // An error-checking mutex answers EDEADLK to its holder and keeps no depth; qmx_LockPage reports
  // that as success. One unlock therefore frees it, where the recursive mutex needed two.
  EXPECT_EQ(QMX_SUCCESS, qmx_LockPage(&page)) << "held already counts as locked";
  EXPECT_EQ(QMX_SUCCESS, qmx_UnlockPage(&page));
#if !defined(__SANITIZE_THREAD__)
  // The thread checker takes any unlock of a free mutex for a fault, even
  // one the error-checking mutex refuses as here.
  EXPECT_EQ(QMX_ERR_PAGE_LOCK, qmx_UnlockPage(&page)) << "not held any more";
#endif
}
