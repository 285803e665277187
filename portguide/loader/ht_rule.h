// Address-rewriting rules and the URL-tree registry of the page loader. The
// plotter adds no rule, so the global list stays empty and a translation
// answers a copy of the address.
#pragma once

#include <ctime>

#include "portguide/loader/ht_list.h"

enum HTRuleOp { HT_Invalid = 0, HT_Map = 1, HT_Pass = 2, HT_Fail = 3 };

struct HTRule {
  HTRuleOp op;
  char *pattern;
  char *replace;  // or null
  int insert;     // offset of the first "*" in replace, or -1
};

// The global list, made empty on first use.
HTList *HTRule_global(void);
// Deletes the current global list with its rules and installs `list`.
bool HTRule_setGlobal(HTList *list);
// Appends a rule to a list (rules apply in the order added).
bool HTRule_add(HTList *list, HTRuleOp op, const char *pattern, const char *replace);
// Frees every rule's texts, the rules and the list.
bool HTRule_deleteAll(HTList *list);
// The address rewritten by the list as a new text, or null (fail rule, null list or address).
char *HTRule_translate(HTList *list, const char *address, bool ignoreCase);

// ---- URL trees ---------------------------------------------------------------

constexpr int HT_UTREE_BUCKETS = 101;
constexpr time_t UTreeTimeout = 43200;

typedef int HTUTree_gc(void *context);

struct HTUTree {
  char *name;
  char *host;
  int port;
  HTList *templates;
  HTList *realms;
  time_t created;
  HTUTree_gc *gc;
};

// Registers a tree (port 80 when given below 1).
HTUTree *HTUTree_new(const char *root, const char *host, int port, HTUTree_gc *gc);
// Adds a realm whose context goes to the tree's release callback on deletion.
bool HTUTree_addRealm(HTUTree *tree, const char *realm, void *context);
// Frees every tree, the bucket lists and the table.
bool HTUTree_deleteAll(void);
