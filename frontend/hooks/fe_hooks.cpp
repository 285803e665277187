// The lists of features' hooks.
#include "frontend/hooks/fe_hooks.h"

#include <atomic>

namespace {

// More than any moment has features for.
constexpr int32_t kHooksPerPoint = 8;

// Filled at start before the tasks run, read by the front-end task; the
// count is published after its hook is stored.
struct HookList {
  FeHook hooks[kHooksPerPoint];
  std::atomic<int32_t> count;
};

constinit HookList gLists[FE_HOOK_COUNT] = {};
constinit HookList gAside[FE_HOOK_COUNT] = {};

void Move(HookList *to, HookList *from)
{
  for (int32_t p = 0; p < FE_HOOK_COUNT; ++p) {
    for (int32_t i = 0; i < kHooksPerPoint; ++i) to[p].hooks[i] = from[p].hooks[i];
    to[p].count.store(from[p].count.load());
    from[p].count.store(0);
  }
}

bool Known(FeHookPoint point) { return point >= 0 && point < FE_HOOK_COUNT; }

}  // namespace

QMX_Status fe_HookAdd(FeHookPoint point, FeHook hook)
{
  if (!Known(point) || hook == nullptr) return FE_ERR_HOOKS;
  HookList &list = gLists[point];
  const int32_t count = list.count.load();
  for (int32_t i = 0; i < count; ++i)
    if (list.hooks[i] == hook) return QMX_SUCCESS;
  if (count >= kHooksPerPoint) return FE_ERR_HOOKS;
  list.hooks[count] = hook;
  list.count.store(count + 1);
  return QMX_SUCCESS;
}

QMX_Status fe_HookRun(FeHookPoint point, FrontEndDB *ctx, int32_t arg)
{
  if (!Known(point)) return FE_ERR_HOOKS;
  const HookList &list = gLists[point];
  const int32_t count = list.count.load();
  QMX_Status st = QMX_SUCCESS;
  for (int32_t i = 0; i < count; ++i) {
    st = list.hooks[i](ctx, arg);
    if (qmx_IsFatal(st)) return st;
  }
  return st;
}

int32_t fe_HookCount(FeHookPoint point) { return Known(point) ? gLists[point].count.load() : 0; }

void fe_HookSetAside(void) { Move(gAside, gLists); }

void fe_HookRestore(void) { Move(gLists, gAside); }
