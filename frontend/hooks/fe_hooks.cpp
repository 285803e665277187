// The lists of features' hooks and of their answers to the model's
// questions.
#include "frontend/hooks/fe_hooks.h"

#include <atomic>

#include "frontend/hooks/fe_answers.h"

namespace {

// More than any moment or question has features for.
constexpr int32_t kPerList = 8;

// Filled at start before the tasks run, read by the front-end task and the
// tasks it serves; the count is published after its entry is stored.
template <typename Fn>
struct FnList {
  Fn fns[kPerList];
  std::atomic<int32_t> count;
};

// Constant initialisation means no start-up code can run later and wipe entries already added.
constinit FnList<FeHook> gHooks[FE_HOOK_COUNT] = {};
constinit FnList<FeHook> gHooksAside[FE_HOOK_COUNT] = {};
constinit FnList<FeAnswer> gAnswers[FE_ASK_COUNT] = {};
constinit FnList<FeAnswer> gAnswersAside[FE_ASK_COUNT] = {};

// Replaces the target's lists and leaves the source empty. Setting the count to 0 is enough: the
// old pointers stay in their slots, but readers stop at the count.
template <typename Fn, int32_t N>
void Move(FnList<Fn> (&to)[N], FnList<Fn> (&from)[N])
{
  for (int32_t p = 0; p < N; ++p) {
    for (int32_t i = 0; i < kPerList; ++i) to[p].fns[i] = from[p].fns[i];
    to[p].count.store(from[p].count.load());
    from[p].count.store(0);
  }
}

// The search for a duplicate comes before the test for room, so adding a known function to a full
// list still succeeds. The count is read and stored in separate steps, so only one thread may add
// at a time.
template <typename Fn>
QMX_Status Add(FnList<Fn> *list, Fn fn)
{
  if (list == nullptr || fn == nullptr) return FE_ERR_HOOKS;
  const int32_t count = list->count.load();
  for (int32_t i = 0; i < count; ++i)
    if (list->fns[i] == fn) return QMX_SUCCESS;
  if (count >= kPerList) return FE_ERR_HOOKS;
  list->fns[count] = fn;
  list->count.store(count + 1);
  return QMX_SUCCESS;
}

template <typename Fn, typename... Args>
QMX_Status Run(const FnList<Fn> *list, Args... args)
{
  if (list == nullptr) return FE_ERR_HOOKS;
  // The count is read once: a function added during the run waits for the next one. A warning from
  // one function is replaced by the status of the next.
  const int32_t count = list->count.load();
  QMX_Status st = QMX_SUCCESS;
  for (int32_t i = 0; i < count; ++i) {
    st = list->fns[i](args...);
    if (qmx_IsFatal(st)) return st;
  }
  return st;
}

// An unknown point gives null, which adding and running turn into FE_ERR_HOOKS and counting into
// 0.
FnList<FeHook> *HookList(FeHookPoint point) { return point >= 0 && point < FE_HOOK_COUNT ? &gHooks[point] : nullptr; }

FnList<FeAnswer> *AnswerList(FeQuestion question)
{
  return question >= 0 && question < FE_ASK_COUNT ? &gAnswers[question] : nullptr;
}

}  // namespace

QMX_Status fe_HookAdd(FeHookPoint point, FeHook hook) { return Add(HookList(point), hook); }

QMX_Status fe_HookRun(FeHookPoint point, FrontEndDB *ctx, int32_t arg) { return Run(HookList(point), ctx, arg); }

int32_t fe_HookCount(FeHookPoint point)
{
  const FnList<FeHook> *list = HookList(point);
  return list != nullptr ? list->count.load() : 0;
}

QMX_Status fe_AnswerAdd(FeQuestion question, FeAnswer answer) { return Add(AnswerList(question), answer); }

QMX_Status fe_Ask(FeQuestion question, FrontEndDB *ctx, int32_t arg, void *answer)
{
  return Run(AnswerList(question), ctx, arg, answer);
}

int32_t fe_AnswerCount(FeQuestion question)
{
  const FnList<FeAnswer> *list = AnswerList(question);
  return list != nullptr ? list->count.load() : 0;
}

// A second call before the restore would overwrite the saved lists with the current ones.
void fe_HookSetAside(void)
{
  Move(gHooksAside, gHooks);
  Move(gAnswersAside, gAnswers);
}

void fe_HookRestore(void)
{
  Move(gHooks, gHooksAside);
  Move(gAnswers, gAnswersAside);
}
