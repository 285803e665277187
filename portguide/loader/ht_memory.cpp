// The page loader's allocator.
#include "portguide/loader/ht_memory.h"

#include <cstdlib>
#include <cstring>

// Wraps the C allocation functions and keeps one freed record of each kind for the next load.
// HTMemory_keepRecord parks a record and links its kind into kept_kinds; HTMemory_takeRecord hands
// it out again zeroed, and HTMemory_freeKept walks the linked kinds. HT_strdup and
// HTMemory_takeRecord end the program when memory runs out.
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

namespace {

HTKeptRecord *kept_kinds = nullptr;

}  // namespace

void *HTMemory_takeRecord(HTKeptRecord *kind, size_t size, const char *name)
{
  void *record = kind->record;
  if (record == nullptr) {
    record = HTMemory_calloc(1, size);
    if (record == nullptr) HT_OUTOFMEM(name);
    return record;
  }
  kind->record = nullptr;
  std::memset(record, 0, size);
  return record;
}

void HTMemory_keepRecord(HTKeptRecord *kind, void *record)
{
  if (record == nullptr) return;
  if (kind->record != nullptr) {
    HTMemory_free(record);
    return;
  }
  kind->record = record;
  // A kind stays listed after its record is taken or freed, so it is linked once; a second link
  // could make the list loop.
  if (!kind->listed) {
    kind->listed = true;
    kind->next = kept_kinds;
    kept_kinds = kind;
  }
}

void HTMemory_freeKept(void)
{
  for (HTKeptRecord *kind = kept_kinds; kind != nullptr; kind = kind->next) {
    HTMemory_free(kind->record);
    // Nulling the pointer lets the kind keep a record again.
    kind->record = nullptr;
  }
}
