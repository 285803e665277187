// Atoms: one shared record per name (media types, codings), compared by
// address. Atoms live until HTAtom_deleteAll.
#pragma once

struct HTAtom {
  HTAtom *next;  // next atom of the same bucket
  char *name;
};

constexpr int HT_ATOM_BUCKETS = 599;

// The atom of exactly that name, made when new; null for null.
HTAtom *HTAtom_for(const char *name);
// The same with names compared ignoring case; a new atom keeps the letters given.
HTAtom *HTAtom_caseFor(const char *name);
// Frees every atom.
void HTAtom_deleteAll(void);

inline const char *HTAtom_name(const HTAtom *atom) { return atom != nullptr ? atom->name : nullptr; }
