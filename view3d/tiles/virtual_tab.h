// Keyed tables of the tile and texture machinery: a chained hash table from
// a 32-bit key to a 32-bit value, with a default value standing for an
// absent key, node recycling through a free list and, on request, a
// recency list with a capacity beyond which the least recently used entry
// is forgotten.
//
// Keys are sub-tile keys: the dataset tile index in the low 16 bits, the
// sub-tile number (column | row << b) above. The tile index is hashed, the
// sub-tile number is copied into the l = 2b low bits of the bucket number,
// so the sub-tiles of one tile sit in neighbouring buckets.
//
//   VirtualTab t;
//   VirtualTab_Init(&t, 23, 0, 0, 2);
//   VirtualTab_Set(&t, key, 1);
//   if (VirtualTab_Get(&t, key)) { ... }
//   for (VirtualTabNode *n = VirtualTab_First(&t), *next; n; n = next) {
//     next = VirtualTab_Next(&t, n);   // fetched first: n may be removed
//     ...
//   }
//   VirtualTab_Release(&t);
//
// No lock inside: each table belongs to one lock of its user.
#pragma once

#include <cstdint>

struct VirtualTabNode {
  VirtualTabNode *next;   // bucket chain, or free list
  VirtualTabNode **link;  // the link that points here
  uint32_t key;
  uint32_t value;
  VirtualTabNode *older;  // recency list
  VirtualTabNode *newer;
};

struct VirtualTab {
  int32_t bucketCount;  // a power of two
  int32_t bucketMask;   // bucketCount - 1 (kept, unused)
  VirtualTabNode **buckets;
  uint32_t defaultValue;
  uint32_t nodesAllocated;
  VirtualTabNode *freeList;
  int32_t directBits;       // l = 2b
  int32_t hashShift;        // 16 - log2(bucketCount)
  int32_t hashMask;         // bucketCount - 1 with the l low bits clear
  int32_t recency;          // nonzero: recency list with capacity
  uint32_t capacity;        // bucketCount / 2
  VirtualTabNode sentinel;  // newer: most recent; older: least recent
  int32_t recencyCount;
};

// Size n gives the smallest power of two not below n^2 buckets (1 for 0
// and 1). 1, or 0 when the buckets cannot be had (the table is then
// empty: no buckets, capacity 0).
int32_t VirtualTab_Init(VirtualTab *t, int32_t size, uint32_t defaultValue, int32_t recency, int32_t b);
// Empties the table; its nodes stay for reuse.
VirtualTab *VirtualTab_Reset(VirtualTab *t);
// Frees every node and the buckets.
void VirtualTab_Release(VirtualTab *t);
// 1 when every node sits in the bucket its key hashes to (1 without
// buckets). A debugging aid.
int32_t VirtualTab_Check(const VirtualTab *t);
void VirtualTab_PrintHashDebug(const VirtualTab *t);

// The bucket of a key.
uint32_t VirtualTab_Bucket(const VirtualTab *t, uint32_t key);
// The value of a key, or the default; a hit becomes the most recent.
uint32_t VirtualTab_Get(VirtualTab *t, uint32_t key);
// Whether the key is present (recency untouched).
bool VirtualTab_Has(const VirtualTab *t, uint32_t key);
// Inserts or replaces; with recency a new key beyond capacity + 1 entries
// evicts the least recently used one.
void VirtualTab_Set(VirtualTab *t, uint32_t key, uint32_t value);
// Removes the key if present.
void VirtualTab_Remove(VirtualTab *t, uint32_t key);
// Entries: bucket 0 upward, each chain from its head.
VirtualTabNode *VirtualTab_First(const VirtualTab *t);
VirtualTabNode *VirtualTab_Next(const VirtualTab *t, const VirtualTabNode *node);
// Number of entries (a walk).
int32_t VirtualTab_Count(const VirtualTab *t);
