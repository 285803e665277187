// Address-rewriting rules and URL trees.
#include "portguide/loader/ht_rule.h"

#include <cstring>

#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_string.h"

namespace {

// Null until HTRule_global or HTRule_setGlobal fills it. The list is owned here: installing
// another one frees it together with its rules.
HTList *rules = nullptr;

// The name is a copy owned by this record. The context stays the caller's pointer and is only
// handed to the tree's gc on deletion.
struct Realm {
  char *name;
  void *context;
};

// An array of HT_UTREE_BUCKETS list pointers, allocated by the first HTUTree_new. A bucket stays
// null until a host hashes to it.
HTList **InfoTable = nullptr;

int TreeHash(const char *text)
{
  unsigned h = 0;
  // Reducing at each step keeps h below 101, so the product cannot overflow, and unsigned bytes
  // keep the index from going negative. For "ab", 97 becomes (97 * 3 + 98) % 101 = 86. A null text
  // gives 0.
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); p && *p; p++)
    h = (h * 3 + *p) % HT_UTREE_BUCKETS;
  return static_cast<int>(h);
}

}  // namespace

HTList *HTRule_global(void)
{
  if (rules == nullptr) rules = HTList_new();
  return rules;
}

bool HTRule_setGlobal(HTList *list)
{
  if (rules != nullptr) HTRule_deleteAll(rules);
  // Null may be installed: the next HTRule_global then makes a fresh list.
  rules = list;
  return true;
}

bool HTRule_add(HTList *list, HTRuleOp op, const char *pattern, const char *replace)
{
  if (list == nullptr || pattern == nullptr) return false;
  HTRule *rule = HT_CALLOC<HTRule>(1, "HTRule_add");
  rule->op = op;
  rule->pattern = HT_strdup(pattern, "HTRule_add");
  rule->replace = HT_strdup(replace, "HTRule_add");
  const char *star = replace != nullptr ? std::strchr(replace, '*') : nullptr;
  rule->insert = star != nullptr ? static_cast<int>(star - replace) : -1;
  return HTList_appendObject(list, rule);
}

bool HTRule_deleteAll(HTList *list)
{
  if (list == nullptr) return false;
  HTList *cur = list;
  while (HTRule *rule = static_cast<HTRule *>(HTList_nextObject(&cur))) {
    HTMemory_free(rule->pattern);
    HTMemory_free(rule->replace);
    HTMemory_free(rule);
  }
  HTList_delete(list);
  return true;
}

char *HTRule_translate(HTList *list, const char *address, bool ignoreCase)
{
  if (list == nullptr || address == nullptr) return nullptr;
  char *result = nullptr;
  HTList *cur = list;
  while (HTRule *rule = static_cast<HTRule *>(HTList_nextObject(&cur))) {
    // Each rule is matched against the original address, not the result so far, so map rules do
    // not chain: the last one that matches wins unless a pass rule ends the walk.
    const char *rest = ignoreCase ? HTStrCaseMatch(rule->pattern, address) : HTStrMatch(rule->pattern, address);
    if (rest == nullptr) continue;
    // HT_Invalid counts as a failure like HT_Fail, and either one discards what an earlier map
    // rule produced.
    if (rule->op != HT_Map && rule->op != HT_Pass) {
      HTMemory_free(result);
      return nullptr;
    }
    char *text;
    if (rule->replace == nullptr) {
      text = HT_strdup(address, "HTRule_translate");
    } else if (*rest != '\0' && rule->insert >= 0) {
      size_t head = static_cast<size_t>(rule->insert);
      size_t tail = std::strlen(rest);
      text = static_cast<char *>(HTMemory_malloc(head + tail + 1));
      if (text == nullptr) HT_OUTOFMEM("HTRule_translate");
      std::memcpy(text, rule->replace, head);
      std::memcpy(text + head, rest, tail + 1);
    } else {
      text = HT_strdup(rule->replace, "HTRule_translate");
    }
    HTMemory_free(result);
    result = text;
    if (rule->op == HT_Pass) return result;
  }
  // Without a match the caller still gets its own copy, so a result that is not null can be freed
  // the same way in each case.
  return result != nullptr ? result : HT_strdup(address, "HTRule_translate");
}

HTUTree *HTUTree_new(const char *root, const char *host, int port, HTUTree_gc *gc)
{
  if (root == nullptr || host == nullptr) return nullptr;
  if (InfoTable == nullptr) InfoTable = HT_CALLOC<HTList *>(HT_UTREE_BUCKETS, "HTUTree_new");
  int h = TreeHash(host);
  // Relies on the table starting out zeroed.
  if (InfoTable[h] == nullptr) InfoTable[h] = HTList_new();
  HTUTree *tree = HT_CALLOC<HTUTree>(1, "HTUTree_new");
  tree->name = HT_strdup(root, "HTUTree_new");
  tree->host = HT_strdup(host, "HTUTree_new");
  tree->port = port < 1 ? 80 : port;
  tree->templates = HTList_new();
  tree->realms = HTList_new();
  tree->created = time(nullptr);
  tree->gc = gc;
  // No search for an existing tree comes first, so a second call with the same root and host
  // registers a second tree.
  HTList_addObject(InfoTable[h], tree);
  return tree;
}

bool HTUTree_addRealm(HTUTree *tree, const char *realm, void *context)
{
  if (tree == nullptr || realm == nullptr) return false;
  Realm *r = HT_CALLOC<Realm>(1, "HTUTree_addRealm");
  r->name = HT_strdup(realm, "HTUTree_addRealm");
  r->context = context;
  return HTList_addObject(tree->realms, r);
}

bool HTUTree_deleteAll(void)
{
  if (InfoTable == nullptr) return false;
  for (int i = 0; i < HT_UTREE_BUCKETS; i++) {
    HTList *cur = InfoTable[i];
    while (HTUTree *tree = static_cast<HTUTree *>(HTList_nextObject(&cur))) {
      HTList *t = tree->templates;
      while (char *tmpl = static_cast<char *>(HTList_nextObject(&t))) HTMemory_free(tmpl);
      HTList_delete(tree->templates);
      HTList *r = tree->realms;
      while (Realm *realm = static_cast<Realm *>(HTList_nextObject(&r))) {
        // Runs before the realm record is freed, and its result is ignored. Without a gc the
        // context is left to whoever supplied it.
        if (tree->gc != nullptr && realm->context != nullptr) tree->gc(realm->context);
        HTMemory_free(realm->name);
        HTMemory_free(realm);
      }
      HTList_delete(tree->realms);
      HTMemory_free(tree->name);
      HTMemory_free(tree->host);
      HTMemory_free(tree);
    }
    HTList_delete(InfoTable[i]);
  }
  HTMemory_free(InfoTable);
  // Lets a later HTUTree_new build a new table, and makes a repeated call here answer false.
  InfoTable = nullptr;
  return true;
}
