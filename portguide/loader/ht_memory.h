// The page loader's allocator: thin wrappers whose callers treat a null
// answer as the end of the program (HT_OUTOFMEM), so that running out of
// memory is handled here and nowhere else.
#pragma once

#include <cstddef>

void *HTMemory_malloc(size_t size);
void *HTMemory_calloc(size_t count, size_t size);
void *HTMemory_realloc(void *pointer, size_t size);
void HTMemory_free(void *pointer);
// Ends the program at once, without a message.
[[noreturn]] void HTMemory_outofmem(const char *name, const char *file, unsigned long line);

#define HT_OUTOFMEM(name) HTMemory_outofmem((name), __FILE__, __LINE__)

// Allocation that never answers null: zeroed memory for `count` objects of T.
template <typename T>
T *HT_CALLOC(size_t count, const char *name)
{
  void *p = HTMemory_calloc(count, sizeof(T));
  if (p == nullptr) HTMemory_outofmem(name, __FILE__, __LINE__);
  return static_cast<T *>(p);
}

// A new copy of a text (null for null); out of memory ends the program.
char *HT_strdup(const char *text, const char *name);

// A record of one kind kept from one page load for the next: every load
// makes and frees the same request, load job and file records, so the last
// one freed is kept (one a kind) and handed out again zeroed. Each kind has
// one HTKeptRecord of static storage, zero-initialised.
struct HTKeptRecord {
  void *record;        // the kept record, or null
  HTKeptRecord *next;  // the kinds that have kept a record, for HTMemory_freeKept
  bool listed;
};
// A zeroed record of `size` bytes: the kept one, or a new one.
void *HTMemory_takeRecord(HTKeptRecord *kind, size_t size, const char *name);
// Keeps the record for the next take of its kind, or frees it when one is kept.
void HTMemory_keepRecord(HTKeptRecord *kind, void *record);
// Frees every kept record (the library's take-down calls it).
void HTMemory_freeKept(void);

template <typename T>
T *HT_TAKE(HTKeptRecord *kind, const char *name)
{
  return static_cast<T *>(HTMemory_takeRecord(kind, sizeof(T), name));
}
