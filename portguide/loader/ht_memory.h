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
