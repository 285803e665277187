// Small string operations of the page loader: allocated copies and
// concatenation, case-insensitive comparison, one-star templates and
// header-style tokens. Out of memory ends the program (ht_memory.h).
#pragma once

#include <cstddef>

// Frees *dest and sets it to a new copy of src (null for null); *dest.
char *HTSACopy(char **dest, const char *src);
// Appends src to *dest (a new copy when *dest is null); a null or empty src
// changes nothing; *dest.
char *HTSACat(char **dest, const char *src);
// A new copy of text with A-Z made a-z (null for null); name tells the
// out-of-memory report who asked.
char *HTStrLowerCopy(const char *text, const char *name);

// Case-insensitive comparison: the difference of the first differing
// lower-cased characters; for a prefix, 1 when a is longer and -1 when b is.
int strcasecomp(const char *a, const char *b);
// The same over at most n characters; when either text ends first, the plain
// difference of the two current characters.
int strncasecomp(const char *a, const char *b, size_t n);

// One-star templates: compares while equal; the rest of name when both ended
// or when the template stopped at a "*", else null.
const char *HTStrMatch(const char *tmpl, const char *name);
const char *HTStrCaseMatch(const char *tmpl, const char *name);

// The next header field of *cursor: quoted texts and <...> whole (a backslash
// takes the next character), comments in parentheses skipped; the character
// ending the field is overwritten with a zero byte. Null at the end.
char *HTNextField(char **cursor);
// The next token separated by white space; null when nothing is left.
char *HTNextLWSToken(char **cursor);
