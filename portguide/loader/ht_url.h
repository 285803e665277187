// Addresses of the page loader: splitting a URL into its parts and resolving
// it against a base (HTParse), the canonical form under which anchors are
// stored (HTSimplify), the local path of a "file" URL, and media-type
// wildcards. Pages are addressed as "FILE:///" and an absolute card path.
//
//   char *url = HTParse("b.htm", "file:///mnt/CF/a.htm", PARSE_ALL);
//   // "file:///mnt/CF/b.htm", owned by the caller (HTMemory_free)
#pragma once

#include "portguide/loader/ht_atom.h"
#include "portguide/loader/ht_profile.h"

// Part selection bits of HTParse.
constexpr int PARSE_ACCESS = 16;  // scheme
constexpr int PARSE_HOST = 8;
constexpr int PARSE_PATH = 4;
constexpr int PARSE_ANCHOR = 2;       // fragment
constexpr int PARSE_PUNCTUATION = 1;  // ":", "//", "/" and "#"
constexpr int PARSE_ALL = 31;

// The wanted parts of name resolved against base (null counts as empty), as
// a new text; null for a null name.
char *HTParse(const char *name, const char *base, int wanted);
// Rewrites *url in place into its canonical form; answers the text.
char *HTSimplify(char **url);
// True when a ":" comes before the first "/", "?" or "#".
bool HTURL_isAbsolute(const char *url);
// The local path of a URL on this machine as a new text, or null.
char *HTWWWToLocal(const char *url, const char *base, HTUserProfile *profile);
// True when the template media type covers the actual one.
bool HTMIMEMatch(HTAtom *tmpl, HTAtom *actual);
