// Shared page descriptors and their locks.
#include "kernel/tasks/qmx_page.h"

#include <cerrno>

// Pairs each data area with an optional mutex: once its descriptor is filled, tasks lock, work
// through the data pointer, then unlock; without a mutex both steps succeed and exclude nobody.
QMX_Page QMX_Pages_Table[QMX_PAGE_COUNT];

QMX_Status qmx_InitPage(QMX_Page *page, pthread_mutex_t *mutex, void *data, int32_t size, uint32_t capacity)
{
  if (!page || !data) return QMX_ERR_PAGE;
  page->mutex = mutex;
  page->data = data;
  page->size = size;
  page->capacity = capacity;
  return QMX_SUCCESS;
}

QMX_Status qmx_LockPage(QMX_Page *page)
{
  if (!page) return QMX_ERR_PAGE;
  if (!page->mutex) return QMX_SUCCESS;
  int rc = pthread_mutex_lock(page->mutex);
  // EDEADLK adds no second hold, so after nested locks the first unlock already frees the mutex.
  if (rc != 0 && rc != EDEADLK) return QMX_ERR_PAGE_LOCK;
  return QMX_SUCCESS;
}

QMX_Status qmx_LockAndGetPage(QMX_Page *page, void **data)
{
  if (!page || !data) return QMX_ERR_PAGE;
  QMX_Status st = qmx_LockPage(page);
  *data = st == QMX_SUCCESS ? page->data : nullptr;
  return st;
}

QMX_Status qmx_UnlockPage(QMX_Page *page)
{
  if (!page) return QMX_ERR_PAGE;
  if (!page->mutex) return QMX_SUCCESS;
  // An error-checking mutex refuses a caller that no longer holds it.
  if (pthread_mutex_unlock(page->mutex) != 0) return QMX_ERR_PAGE_LOCK;
  return QMX_SUCCESS;
}
