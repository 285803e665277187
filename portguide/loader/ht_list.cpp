// Lists with a header node, newest first.
#include "portguide/loader/ht_list.h"

#include "portguide/loader/ht_memory.h"

namespace {

// Nodes freed by one page load serve the next: up to kKeptNodes of them are
// kept, chained through their next field (the loader runs in one task).
constexpr int kKeptNodes = 256;
// Used as a stack, with kept_count equal to its length; both must change together, or the limit in
// FreeNode no longer holds.
HTList *kept_nodes = nullptr;
int kept_count = 0;

// Allocates only when the kept chain is empty. Both fields are always written, because a reused
// node still carries its link to the next kept one.
HTList *NewNode(void *object, HTList *next, const char *name)
{
  HTList *node = kept_nodes;
  if (node != nullptr) {
    kept_nodes = node->next;
    kept_count--;
  } else {
    node = HT_CALLOC<HTList>(1, name);
  }
  node->object = object;
  node->next = next;
  return node;
}

// Releases the node only, never the object it points to. Callers must read next and object
// beforehand, since both are overwritten here.
void FreeNode(HTList *node)
{
  if (kept_count >= kKeptNodes) {
    HTMemory_free(node);
    return;
  }
  node->object = nullptr;
  node->next = kept_nodes;
  kept_nodes = node;
  kept_count++;
}

}  // namespace

// The node returned is the header: it holds no object and stays in place while the list is empty,
// so the caller's pointer remains valid as nodes come and go.
HTList *HTList_new(void) { return NewNode(nullptr, nullptr, "HTList_new"); }

bool HTList_delete(HTList *list)
{
  if (list == nullptr) return false;
  while (list != nullptr) {
    HTList *next = list->next;
    FreeNode(list);
    list = next;
  }
  return true;
}

// Adding A, B and C leaves C, B, A behind the header. "First" in the function names below means
// the oldest, A at the tail, and "last" means C, next to the header.
bool HTList_addObject(HTList *list, void *object)
{
  if (list == nullptr) return false;
  list->next = NewNode(object, list->next, "HTList_addObject");
  return true;
}

// Walks to the tail, so the object becomes the one that HTList_firstObject returns.
bool HTList_appendObject(HTList *list, void *object)
{
  if (list == nullptr) return false;
  HTList *last = list;
  while (last->next != nullptr) last = last->next;
  last->next = NewNode(object, nullptr, "HTList_appendObject");
  return true;
}

// Compares addresses and removes just the match nearest the header. Starting prev at the header
// means the front node needs no case of its own.
bool HTList_removeObject(HTList *list, void *object)
{
  if (list == nullptr) return false;
  for (HTList *prev = list; prev->next != nullptr; prev = prev->next) {
    if (prev->next->object == object) {
      HTList *node = prev->next;
      prev->next = node->next;
      FreeNode(node);
      return true;
    }
  }
  return false;
}

bool HTList_removeObjectAll(HTList *list, void *object)
{
  if (list == nullptr) return false;
  bool any = false;
  HTList *prev = list;
  while (prev->next != nullptr) {
    if (prev->next->object == object) {
      HTList *node = prev->next;
      prev->next = node->next;
      FreeNode(node);
      any = true;
    } else {
      // prev moves only when nothing was removed, so two equal neighbours are both caught.
      prev = prev->next;
    }
  }
  return any;
}

void *HTList_removeLastObject(HTList *list)
{
  if (list == nullptr || list->next == nullptr) return nullptr;
  HTList *node = list->next;
  void *object = node->object;
  list->next = node->next;
  FreeNode(node);
  return object;
}

// The walk stops one node before the tail, because that node's link has to be cleared. The cost
// grows with the length, whereas HTList_removeLastObject takes a fixed time.
void *HTList_removeFirstObject(HTList *list)
{
  if (list == nullptr || list->next == nullptr) return nullptr;
  HTList *prev = list;
  while (prev->next->next != nullptr) prev = prev->next;
  HTList *node = prev->next;
  void *object = node->object;
  prev->next = nullptr;
  FreeNode(node);
  return object;
}

void *HTList_firstObject(HTList *list)
{
  if (list == nullptr || list->next == nullptr) return nullptr;
  HTList *node = list->next;
  while (node->next != nullptr) node = node->next;
  return node->object;
}

int HTList_count(HTList *list)
{
  if (list == nullptr) return 0;
  int count = 0;
  for (HTList *node = list->next; node != nullptr; node = node->next) count++;
  return count;
}

// Position 0 is the node next to the header, the same numbering as in HTList_objectAt.
int HTList_indexOf(HTList *list, void *object)
{
  if (list == nullptr) return -1;
  int position = 0;
  for (HTList *node = list->next; node != nullptr; node = node->next, position++)
    if (node->object == object) return position;
  return -1;
}

void *HTList_objectAt(HTList *list, int position)
{
  if (list == nullptr || position < 0) return nullptr;
  for (HTList *node = list->next; node != nullptr; node = node->next, position--)
    if (position == 0) return node->object;
  return nullptr;
}

// Spares a caller that is already walking the list a second search. previous must stand directly
// before node, or the nodes between them drop out of the list; this is not checked.
bool HTList_quickRemoveElement(HTList *node, HTList *previous)
{
  if (node == nullptr || previous == nullptr) return false;
  previous->next = node->next;
  FreeNode(node);
  return true;
}

// Sorts in place with the greatest first: 1, 3, 2 becomes 3, 1, 2 and then 3, 2, 1. Among equals,
// the one met later ends up in front.
bool HTList_insertionSort(HTList *list, int (*compare)(const void *, const void *))
{
  if (list == nullptr || list->next == nullptr || compare == nullptr) return false;
  HTList *tail = list->next;  // the last node of the sorted part
  while (tail->next != nullptr) {
    HTList *q = tail->next;
    // q belongs at the very front. tail stays where it is, as it is still the last sorted node and
    // now links to the next unsorted one.
    if (compare(q->object, list->next->object) >= 0) {
      tail->next = q->next;
      q->next = list->next;
      list->next = q;
      continue;
    }
    // Before the first node p, searched from the header, with compare(q, p) >= 0.
    HTList *prev = list;
    while (prev->next != q && compare(q->object, prev->next->object) < 0) prev = prev->next;
    // No sorted node ranks at or below q, so it already stands in the right place and the sorted
    // part just grows by one.
    if (prev->next == q) {
      tail = q;
    } else {
      tail->next = q->next;
      q->next = prev->next;
      prev->next = q;
    }
  }
  return true;
}

bool HTList_isEmpty(HTList *list) { return list == nullptr || list->next == nullptr; }

// Start the cursor at the header; it moves on before reading. A stored null object looks like the
// end. Do not remove the node under the cursor during a walk, since FreeNode points its next into
// the kept chain.
void *HTList_nextObject(HTList **cursor)
{
  if (cursor == nullptr || *cursor == nullptr) return nullptr;
  *cursor = (*cursor)->next;
  return *cursor != nullptr ? (*cursor)->object : nullptr;
}

// Nodes still in lists are not touched, and the emptied chain can be filled again afterwards.
void HTList_freeKept(void)
{
  while (kept_nodes != nullptr) {
    HTList *next = kept_nodes->next;
    HTMemory_free(kept_nodes);
    kept_nodes = next;
  }
  kept_count = 0;
}
