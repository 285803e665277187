// The atom table: 599 buckets hashed over the lower-cased name.
#include "portguide/loader/ht_atom.h"

#include <cstdint>
#include <cstring>

#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_string.h"

namespace {

HTAtom *hash_table[HT_ATOM_BUCKETS];
bool initialised = false;

// Each lower-cased byte taken as h * 3 + byte, modulo the bucket count (the
// program runs in the "C" locale, where only A-Z are lowered): the sum is
// only reduced when it grows large, which gives the same bucket.
int Hash(const char *name)
{
  uint64_t h = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; p++) {
    h = h * 3 + (*p >= 'A' && *p <= 'Z' ? *p + ('a' - 'A') : *p);
    if (h >= (uint64_t{1} << 60)) h %= HT_ATOM_BUCKETS;
  }
  return static_cast<int>(h % HT_ATOM_BUCKETS);
}

HTAtom *Find(const char *name, bool ignoreCase)
{
  if (name == nullptr) return nullptr;
  if (!initialised) {
    std::memset(hash_table, 0, sizeof hash_table);
    initialised = true;
  }
  int h = Hash(name);
  for (HTAtom *a = hash_table[h]; a != nullptr; a = a->next)
    if (ignoreCase ? strcasecomp(a->name, name) == 0 : std::strcmp(a->name, name) == 0) return a;
  HTAtom *atom = HT_CALLOC<HTAtom>(1, "HTAtom_for");
  atom->name = HT_strdup(name, "HTAtom_for");
  atom->next = hash_table[h];
  hash_table[h] = atom;
  return atom;
}

}  // namespace

HTAtom *HTAtom_for(const char *name) { return Find(name, false); }

HTAtom *HTAtom_caseFor(const char *name) { return Find(name, true); }

void HTAtom_deleteAll(void)
{
  if (!initialised) return;
  for (HTAtom *&head : hash_table) {
    while (head != nullptr) {
      HTAtom *next = head->next;
      HTMemory_free(head->name);
      HTMemory_free(head);
      head = next;
    }
  }
  initialised = false;
}
