// What the pick's files share: the status check, a page lock held for a
// scope and the route-editing phases that record a pick.
#pragma once

#include "frontend/task/fe_ctx_route_edit.h"
#include "kernel/tasks/qmx_page.h"

#define PK_TRY(expr)                \
  do {                              \
    const QMX_Status s_ = (expr);   \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

// Holds a shared page's lock for a scope (released on every exit).
class PkPageLock {
 public:
  explicit PkPageLock(int32_t page) : page_(page), status_(qmx_LockPage(&QMX_Pages_Table[page])) {}
  ~PkPageLock()
  {
    if (!qmx_IsFatal(status_)) qmx_UnlockPage(&QMX_Pages_Table[page_]);
  }
  PkPageLock(const PkPageLock &) = delete;
  PkPageLock &operator=(const PkPageLock &) = delete;
  QMX_Status status() const { return status_; }

 private:
  int32_t page_;
  QMX_Status status_;
};

// Route editing idle (1) or drawing a route (2): the pick is recorded.
inline bool pk_Recording(const FrontEndDB *ctx)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  return edit->routeEditState == 1 || edit->routeEditState == 2;
}
