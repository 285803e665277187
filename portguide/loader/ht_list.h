// Singly linked lists with a header node, newest element first. A list never
// owns its objects. Every operation accepts a null list and then does nothing
// (false, null, 0 or -1).
//
//   HTList *l = HTList_new();
//   HTList_addObject(l, a);
//   HTList *cur = l; void *o;
//   while ((o = HTList_nextObject(&cur)) != nullptr) use(o);   // newest first
//   HTList_delete(l);
#pragma once

struct HTList {
  void *object;
  HTList *next;
};

HTList *HTList_new(void);
bool HTList_delete(HTList *list);
bool HTList_addObject(HTList *list, void *object);
bool HTList_appendObject(HTList *list, void *object);
bool HTList_removeObject(HTList *list, void *object);
bool HTList_removeObjectAll(HTList *list, void *object);
void *HTList_removeLastObject(HTList *list);   // the newest
void *HTList_removeFirstObject(HTList *list);  // the oldest
void *HTList_firstObject(HTList *list);        // the oldest, kept
int HTList_count(HTList *list);
int HTList_indexOf(HTList *list, void *object);
void *HTList_objectAt(HTList *list, int position);
bool HTList_quickRemoveElement(HTList *node, HTList *previous);
bool HTList_insertionSort(HTList *list, int (*compare)(const void *, const void *));
bool HTList_isEmpty(HTList *list);
// Frees the nodes kept for reuse (the library's take-down calls it).
void HTList_freeKept(void);

// Walks a list: *cursor starts at the header; answers the next object, or
// null at the end or at a node without object.
void *HTList_nextObject(HTList **cursor);
