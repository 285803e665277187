// Filter lists: entries sorted by order, run before and after a load.
#include <cstring>

#include "portguide/loader/ht_anchor.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_net.h"
#include "portguide/loader/ht_string.h"

namespace {

// Orders outside 0 to HT_FILTER_LAST, negative ones included, become HT_FILTER_LAST, so -1 sorts
// like the last order. Keeping them in that range also means the subtraction in HTBeforeOrder
// cannot overflow.
int32_t ClampOrder(int order) { return (order < 0 || order > HT_FILTER_LAST) ? HT_FILTER_LAST : order; }

// Makes the entry shared by both kinds of filter. The caller still has to set before or after, and
// for after filters the status. The template is copied; param is kept as a bare pointer that
// FreeCall does not free.
HTNetCall *NewCall(const char *tmplate, void *param, int order)
{
  HTNetCall *call = HT_CALLOC<HTNetCall>(1, "HTNetCall_add");
  call->tmplate = HT_strdup(tmplate, "HTNetCall_add");
  call->order = ClampOrder(order);
  call->param = param;
  return call;
}

void FreeCall(HTNetCall *call)
{
  HTMemory_free(call->tmplate);
  HTMemory_free(call);
}

// Deletes the entries for which the predicate returns true, whatever its type parameter is called.
// prev trails one node behind, starting at the list head, because a node is unlinked through its
// predecessor. It stays put after a removal, since its new successor has not been tested yet.
template <typename Keep>
bool RemoveWhere(HTList *list, Keep remove)
{
  if (list == nullptr) return false;
  bool any = false;
  HTList *prev = list;
  while (prev->next != nullptr) {
    HTNetCall *call = static_cast<HTNetCall *>(prev->next->object);
    if (call != nullptr && remove(call)) {
      HTList *node = prev->next;
      FreeCall(call);
      HTList_quickRemoveElement(node, prev);
      any = true;
    } else {
      prev = prev->next;
    }
  }
  return any;
}

// Frees the entries first and the nodes after them, as the nodes are the way to reach the entries.
// The list pointer is dead afterwards, so an owner has to clear its copy.
bool DeleteAll(HTList *list)
{
  if (list == nullptr) return false;
  HTList *cur = list;
  while (HTNetCall *call = static_cast<HTNetCall *>(HTList_nextObject(&cur))) FreeCall(call);
  HTList_delete(list);
  return true;
}

}  // namespace

// Positive when b has the larger order: 5 for a and 10 for b gives 5.
int HTBeforeOrder(const void *a, const void *b)
{
  return static_cast<const HTNetCall *>(b)->order - static_cast<const HTNetCall *>(a)->order;
}

int HTAfterOrder(const void *a, const void *b) { return HTBeforeOrder(a, b); }

bool HTNetCall_addBefore(HTList *list, HTNetBefore *before, const char *tmplate, void *param, int order)
{
  if (list == nullptr || before == nullptr) return false;
  HTNetCall *call = NewCall(tmplate, param, order);
  call->before = before;
  HTList_addObject(list, call);
  return HTList_insertionSort(list, HTBeforeOrder);
}

bool HTNetCall_addAfter(HTList *list, HTNetAfter *after, const char *tmplate, void *param, int status, int order)
{
  if (list == nullptr || after == nullptr) return false;
  HTNetCall *call = NewCall(tmplate, param, order);
  call->after = after;
  call->status = status;
  HTList_addObject(list, call);
  return HTList_insertionSort(list, HTAfterOrder);
}

// The function pointer alone decides, so a filter registered several times with other templates,
// params or orders loses all its entries in one call.
bool HTNetCall_deleteBefore(HTList *list, HTNetBefore *before)
{
  return RemoveWhere(list, [before](HTNetCall *c) { return c->before == before; });
}

bool HTNetCall_deleteAfter(HTList *list, HTNetAfter *after)
{
  return RemoveWhere(list, [after](HTNetCall *c) { return c->after == after; });
}

bool HTNetCall_deleteAfterStatus(HTList *list, int status)
{
  if (list == nullptr) return false;
  // The match is exact: HT_ALL here removes the entries registered for HT_ALL, and such entries
  // survive a deletion by another status. The result is true even when nothing matched.
  RemoveWhere(list, [status](HTNetCall *c) { return c->status == status; });
  return true;
}

bool HTNetCall_deleteBeforeAll(HTList *list) { return DeleteAll(list); }

bool HTNetCall_deleteAfterAll(HTList *list) { return DeleteAll(list); }

int HTNetCall_executeBefore(HTList *list, HTRequest *request)
{
  if (list == nullptr || request == nullptr) return HT_OK;
  int status = HT_OK;
  HTList *cur = list;
  while (HTNetCall *call = static_cast<HTNetCall *>(HTList_nextObject(&cur))) {
    // Looked up again for each entry, so an address changed by one filter is what the next
    // template is matched against.
    const char *address = HTAnchor_physical(HTRequest_anchor(request));
    if (call->tmplate != nullptr && HTStrMatch(call->tmplate, address) == nullptr) continue;
    status = call->before(request, call->param, 0);
    if (status != HT_OK) return status;
  }
  return status;
}

int HTNetCall_executeAfter(HTList *list, HTRequest *request, int status)
{
  if (status == HT_IGNORE || list == nullptr || request == nullptr) return HT_OK;
  int ret = HT_OK;
  HTList *cur = list;
  while (HTNetCall *call = static_cast<HTNetCall *>(HTList_nextObject(&cur))) {
    // An entry runs when its status equals the load's or is HT_ALL. Each filter gets the load's
    // status, not the answer of the filter before it.
    if (call->status != status && call->status != HT_ALL) continue;
    if (call->tmplate != nullptr && HTStrMatch(call->tmplate, HTAnchor_physical(HTRequest_anchor(request))) == nullptr)
      continue;
    // The filter may delete the request (the page model's terminate handler):
    // nothing of it is touched after a call but the next entry, read first.
    HTList *next = cur;
    ret = call->after(request, HTRequest_response(request), call->param, status);
    cur = next;
    if (ret != HT_OK) return ret;
  }
  return ret;
}

bool HTRequest_addBefore(HTRequest *request, HTNetBefore *filter, const char *tmplate, void *param, int order,
                         bool override)
{
  if (request == nullptr) return false;
  // Set before the filter is checked, so a null filter changes the flag alone. With repeated calls
  // the last override wins.
  request->befores_local = override;
  if (filter == nullptr) return true;
  if (request->befores == nullptr) request->befores = HTList_new();
  return HTNetCall_addBefore(request->befores, filter, tmplate, param, order);
}

bool HTRequest_addAfter(HTRequest *request, HTNetAfter *filter, const char *tmplate, void *param, int status, int order,
                        bool override)
{
  if (request == nullptr) return false;
  request->afters_local = override;
  if (filter == nullptr) return true;
  if (request->afters == nullptr) request->afters = HTList_new();
  return HTNetCall_addAfter(request->afters, filter, tmplate, param, status, order);
}

bool HTRequest_deleteBefore(HTRequest *request, HTNetBefore *filter)
{
  return request != nullptr && HTNetCall_deleteBefore(request->befores, filter);
}

bool HTRequest_deleteAfter(HTRequest *request, HTNetAfter *filter)
{
  return request != nullptr && HTNetCall_deleteAfter(request->afters, filter);
}

bool HTRequest_deleteAfterStatus(HTRequest *request, int status)
{
  return request != nullptr && HTNetCall_deleteAfterStatus(request->afters, status);
}

bool HTRequest_deleteBeforeAll(HTRequest *request)
{
  if (request == nullptr || request->befores == nullptr) return false;
  HTNetCall_deleteBeforeAll(request->befores);
  // HTRequest_delete frees this list too, so a pointer left behind would be freed twice.
  request->befores = nullptr;
  request->befores_local = false;
  return true;
}

bool HTRequest_deleteAfterAll(HTRequest *request)
{
  if (request == nullptr || request->afters == nullptr) return false;
  HTNetCall_deleteAfterAll(request->afters);
  request->afters = nullptr;
  request->afters_local = false;
  return true;
}
