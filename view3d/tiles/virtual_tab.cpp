// Keyed tables with recency order.
#include "view3d/tiles/virtual_tab.h"

#include <cstdlib>

#include "kernel/tasks/qmx.h"

namespace {

// An empty recency list is the sentinel pointing at itself, so linking and unlinking need no null
// checks.
void emptyRecency(VirtualTab *t)
{
  t->sentinel.newer = t->sentinel.older = &t->sentinel;
  t->recencyCount = 0;
}

void unlinkRecency(VirtualTab *t, VirtualTabNode *n)
{
  n->older->newer = n->newer;
  n->newer->older = n->older;
  t->recencyCount--;
}

// Links the node at the most recent end.
void linkNewest(VirtualTab *t, VirtualTabNode *n)
{
  // The list is a ring closed by the sentinel: sentinel.older is the most recently used node and
  // sentinel.newer the least recently used one.
  n->newer = &t->sentinel;
  n->older = t->sentinel.older;
  t->sentinel.older->newer = n;
  t->sentinel.older = n;
  t->recencyCount++;
}

// The link field holds the address of whichever pointer leads to the node, a bucket head or the
// previous node's next, so removal needs no walk of the chain.
void unlinkBucket(VirtualTabNode *n)
{
  *n->link = n->next;
  if (n->next) n->next->link = n->link;
}

void outOfMemory() { ut_PrintError(0, 3, -9, "VirtualTab_Set: - out of memory - error\n"); }

VirtualTabNode *find(const VirtualTab *t, uint32_t key)
{
  // Covers a table whose Init failed or that was released: it has no bucket array to index.
  if (t->bucketCount == 0) return nullptr;
  for (VirtualTabNode *n = t->buckets[VirtualTab_Bucket(t, key)]; n; n = n->next)
    if (n->key == key) return n;
  return nullptr;
}

}  // namespace

int32_t VirtualTab_Init(VirtualTab *t, int32_t size, uint32_t defaultValue, int32_t recency, int32_t b)
{
  // The square is taken in 64 bits and h stops at 30, so the bucket count fits an int32_t. Size 23
  // wants 529 buckets and gets h = 10, that is 1024.
  int64_t wanted = static_cast<int64_t>(size) * size;
  int32_t h = 0;
  while ((int64_t{1} << h) < wanted && h < 30) h++;
  t->defaultValue = defaultValue;
  t->recency = recency;
  t->directBits = 2 * b;
  t->freeList = nullptr;
  t->nodesAllocated = 0;
  emptyRecency(t);
  t->bucketCount = 1 << h;
  t->buckets =
      static_cast<VirtualTabNode **>(std::calloc(static_cast<size_t>(t->bucketCount), sizeof(VirtualTabNode *)));
  if (!t->buckets) {
    t->bucketCount = 0;
    t->bucketMask = -1;
    t->hashMask = 0;
    t->hashShift = 16;
    t->capacity = 0;
    return 0;
  }
  t->bucketMask = t->bucketCount - 1;
  const uint32_t direct = t->directBits >= 32 ? ~0u : (1u << t->directBits) - 1;
  // Leaves the low directBits free for the sub-tile number: with 1024 buckets and b = 2 the mask
  // is 1023 & ~15 = 1008.
  t->hashMask = static_cast<int32_t>(static_cast<uint32_t>(t->bucketCount - 1) & ~direct);
  t->hashShift = 16 - h;
  t->capacity = static_cast<uint32_t>(static_cast<float>(t->bucketCount) * 0.5f);
  return 1;
}

uint32_t VirtualTab_Bucket(const VirtualTab *t, uint32_t key)
{
  // With 1024 buckets and b = 2, tile 1 gives 40503 >> 6 = 632, masked to 624; its sub-tile 5 then
  // lands in bucket 629 and sub-tile 6 in 630.
  const uint32_t product = (key & 0xFFFF) * 40503u;
  const uint32_t hashed = t->hashShift >= 0 ? (product >> t->hashShift) & t->hashMask : 0;
  // Sub-tile numbers fit the direct bits of every table the view sizes; the
  // last mask keeps any other key inside the bucket array.
  return (hashed | (key >> 16)) & static_cast<uint32_t>(t->bucketCount - 1);
}

// With recency on, even a read relinks the node, so readers need the same lock as writers.
uint32_t VirtualTab_Get(VirtualTab *t, uint32_t key)
{
  VirtualTabNode *n = find(t, key);
  if (!n) return t->defaultValue;
  if (t->recency) {
    unlinkRecency(t, n);
    linkNewest(t, n);
  }
  return n->value;
}

bool VirtualTab_Has(const VirtualTab *t, uint32_t key) { return find(t, key) != nullptr; }

void VirtualTab_Set(VirtualTab *t, uint32_t key, uint32_t value)
{
  // Only a message: the value is stored all the same. VirtualTab_Get then cannot tell the key from
  // an absent one, while VirtualTab_Has can.
  if (value == t->defaultValue) ut_PrintError(0, 0, 0, "VirtualTab_Set setting to default value error");
  if (t->bucketCount == 0) {
    outOfMemory();
    return;
  }
  VirtualTabNode *n = find(t, key);
  if (n) {
    n->value = value;
    if (t->recency) {
      unlinkRecency(t, n);
      linkNewest(t, n);
    }
    return;
  }
  // A new key takes a recycled node first, then evicts, and allocates only below the limit. The
  // test precedes the increment, so a capacity of 512 lets 513 nodes exist before eviction starts.
  if (t->freeList) {
    n = t->freeList;
    t->freeList = n->next;
  } else if (t->recency && t->nodesAllocated > t->capacity) {
    // With an empty ring sentinel.newer is the sentinel itself, which must never be unlinked or
    // reused as an entry.
    if (t->recencyCount == 0) {
      outOfMemory();
      return;
    }
    n = t->sentinel.newer;  // least recently used
    unlinkRecency(t, n);
    unlinkBucket(n);
  } else {
    n = static_cast<VirtualTabNode *>(std::malloc(sizeof(VirtualTabNode)));
    if (!n) {
      outOfMemory();
      return;
    }
    t->nodesAllocated++;
  }
  VirtualTabNode **head = &t->buckets[VirtualTab_Bucket(t, key)];
  n->next = *head;
  // The former head is now reached through the new node's next, so its link has to follow or a
  // later unlinkBucket would write to the bucket head instead.
  if (n->next) n->next->link = &n->next;
  n->link = head;
  *head = n;
  n->key = key;
  n->value = value;
  n->older = n->newer = nullptr;
  if (t->recency) linkNewest(t, n);
}

// The node moves to the free list and stays counted in nodesAllocated, which counts nodes owned
// rather than entries. Its next now runs along the free list, so a walk must fetch the following
// node before removing this one.
void VirtualTab_Remove(VirtualTab *t, uint32_t key)
{
  VirtualTabNode *n = find(t, key);
  if (!n) return;
  if (t->recency) unlinkRecency(t, n);
  unlinkBucket(n);
  n->next = t->freeList;
  n->link = &t->freeList;
  t->freeList = n;
}

VirtualTab *VirtualTab_Reset(VirtualTab *t)
{
  for (int32_t i = 0; i < t->bucketCount; i++) {
    VirtualTabNode *n = t->buckets[i];
    while (n) {
      VirtualTabNode *next = n->next;
      n->next = t->freeList;
      n->link = &t->freeList;
      t->freeList = n;
      n = next;
    }
    t->buckets[i] = nullptr;
  }
  // Every node has left the buckets, so the ring is simply closed again instead of being unlinked
  // node by node.
  if (t->recency) emptyRecency(t);
  return t;
}

// A node is either in a bucket chain or on the free list, so the two walks free each one once.
// Afterwards lookups give the default value and VirtualTab_Set reports out of memory until
// VirtualTab_Init runs again.
void VirtualTab_Release(VirtualTab *t)
{
  for (int32_t i = 0; i < t->bucketCount; i++)
    for (VirtualTabNode *n = t->buckets[i], *next; n; n = next) {
      next = n->next;
      std::free(n);
    }
  for (VirtualTabNode *n = t->freeList, *next; n; n = next) {
    next = n->next;
    std::free(n);
  }
  std::free(t->buckets);
  t->buckets = nullptr;
  t->freeList = nullptr;
  t->bucketCount = 0;
  t->bucketMask = -1;
  t->hashMask = 0;
  t->hashShift = 16;
  t->nodesAllocated = 0;
  if (t->recency) {
    t->capacity = 0;
    emptyRecency(t);
  }
}

int32_t VirtualTab_Check(const VirtualTab *t)
{
  for (int32_t i = 0; i < t->bucketCount; i++)
    for (const VirtualTabNode *n = t->buckets[i]; n; n = n->next)
      if (VirtualTab_Bucket(t, n->key) != static_cast<uint32_t>(i)) return 0;
  return 1;
}

void VirtualTab_PrintHashDebug(const VirtualTab *) {}

VirtualTabNode *VirtualTab_First(const VirtualTab *t)
{
  for (int32_t i = 0; i < t->bucketCount; i++)
    if (t->buckets[i]) return t->buckets[i];
  return nullptr;
}

// At the end of a chain the bucket is worked out again from the key, so the node must still be in
// the table with its key unchanged.
VirtualTabNode *VirtualTab_Next(const VirtualTab *t, const VirtualTabNode *node)
{
  if (node->next) return node->next;
  for (uint32_t i = VirtualTab_Bucket(t, node->key) + 1; i < static_cast<uint32_t>(t->bucketCount); i++)
    if (t->buckets[i]) return t->buckets[i];
  return nullptr;
}

// Works with or without recency; recencyCount is kept up only for tables that have the recency
// list.
int32_t VirtualTab_Count(const VirtualTab *t)
{
  int32_t count = 0;
  for (const VirtualTabNode *n = VirtualTab_First(t); n; n = VirtualTab_Next(t, n)) count++;
  return count;
}
