// The page loader's allocator.
#include "portguide/loader/ht_memory.h"

#include <cstdlib>
#include <cstring>

void *HTMemory_malloc(size_t size) { return std::malloc(size); }

void *HTMemory_calloc(size_t count, size_t size) { return std::calloc(count, size); }

void *HTMemory_realloc(void *pointer, size_t size) { return std::realloc(pointer, size); }

void HTMemory_free(void *pointer)
{
  if (pointer != nullptr) std::free(pointer);
}

void HTMemory_outofmem(const char *, const char *, unsigned long) { std::abort(); }

char *HT_strdup(const char *text, const char *name)
{
  if (text == nullptr) return nullptr;
  size_t n = std::strlen(text) + 1;
  char *copy = static_cast<char *>(HTMemory_malloc(n));
  if (copy == nullptr) HT_OUTOFMEM(name);
  std::memcpy(copy, text, n);
  return copy;
}
