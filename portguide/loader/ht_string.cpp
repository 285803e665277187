// Small string operations of the page loader.
#include "portguide/loader/ht_string.h"

#include <cctype>
#include <cstring>

#include "portguide/loader/ht_memory.h"

namespace {

// The letters A-Z only, as the standard classification does in the C locale
// the program runs in, without a library call per character.
int Lower(char c)
{
  // Going through unsigned char keeps bytes above 127 positive, so differences of two results
  // order them after the ASCII letters.
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}
int Upper(char c)
{
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;
}
// The cast is required: isspace is undefined for negative values other than EOF.
bool White(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

char *HTSACopy(char **dest, const char *src)
{
  if (dest == nullptr) return nullptr;
  // Copied before the old text is freed: src may be that text.
  char *copy = HT_strdup(src, "HTSACopy");
  HTMemory_free(*dest);
  *dest = copy;
  return *dest;
}

char *HTStrLowerCopy(const char *text, const char *name)
{
  char *copy = HT_strdup(text, name);
  for (char *p = copy; p != nullptr && *p != '\0'; p++) *p = static_cast<char>(Lower(*p));
  return copy;
}

char *HTSACat(char **dest, const char *src)
{
  if (dest == nullptr) return nullptr;
  if (src == nullptr || *src == '\0') return *dest;
  if (*dest == nullptr) {
    *dest = HT_strdup(src, "HTSACat");
    return *dest;
  }
  size_t old = std::strlen(*dest);
  size_t add = std::strlen(src);
  // src may lie inside *dest: remember its offset across the reallocation.
  const char *base = *dest;
  // With *dest "abc" and src pointing at its "b", offset is 1. After the reallocation src itself
  // may dangle, so the bytes are read from grown + 1 and the result is "abcbc".
  bool inside = src >= base && src <= base + old;
  size_t offset = inside ? static_cast<size_t>(src - base) : 0;
  char *grown = static_cast<char *>(HTMemory_realloc(*dest, old + add + 1));
  if (grown == nullptr) HT_OUTOFMEM("HTSACat");
  const char *from = inside ? grown + offset : src;
  // Copied by the length measured earlier, because the first byte written replaces the zero that
  // ended the old text, and with it src when that lies inside. The new end is therefore set by
  // hand.
  std::memmove(grown + old, from, add);
  grown[old + add] = '\0';
  *dest = grown;
  return *dest;
}

int strcasecomp(const char *a, const char *b)
{
  // Null sorts before any text, and two nulls are equal.
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  for (; *a && *b; a++, b++) {
    int diff = Lower(*a) - Lower(*b);
    if (diff != 0) return diff;
  }
  if (*a) return 1;
  if (*b) return -1;
  return 0;
}

int strncasecomp(const char *a, const char *b, size_t n)
{
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  // Bytes past n are not read, so Split in ht_url.cpp can compare a scheme that lies inside a
  // longer text.
  for (size_t i = 0; i < n; i++) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca == 0 || cb == 0) return ca - cb;
    int diff = Lower(a[i]) - Lower(b[i]);
    if (diff != 0) return diff;
  }
  return 0;
}

const char *HTStrMatch(const char *tmpl, const char *name)
{
  if (tmpl == nullptr || name == nullptr) return nullptr;
  while (*tmpl && *name && *tmpl == *name) tmpl++, name++;
  if ((*tmpl == '\0' && *name == '\0') || *tmpl == '*') return name;
  return nullptr;
}

const char *HTStrCaseMatch(const char *tmpl, const char *name)
{
  if (tmpl == nullptr || name == nullptr) return nullptr;
  while (*tmpl && *name && Upper(*tmpl) == Upper(*name)) tmpl++, name++;
  if ((*tmpl == '\0' && *name == '\0') || *tmpl == '*') return name;
  return nullptr;
}

// Works in place, so the text must be writable, and the result points into it. From the text/html;
// q="a b" kind of header, successive calls give text/html, then q, then a b.
char *HTNextField(char **cursor)
{
  if (cursor == nullptr || *cursor == nullptr) return nullptr;
  char *p = *cursor;
  // Separators and comments may alternate, so both are skipped until a character that can start a
  // field, or the end, is reached.
  for (;;) {
    while (*p && (White(*p) || *p == ',' || *p == ';' || *p == '=')) p++;
    if (*p != '(') break;
    // A comment: skipped whole.
    p++;
    while (*p && *p != ')') {
      // The test of p[1] keeps a backslash at the very end from carrying p past the terminating
      // zero.
      if (*p == '\\' && p[1]) p++;
      p++;
    }
    if (*p == ')') p++;
  }
  if (*p == '\0') {
    *cursor = p;
    return nullptr;
  }
  char *start;
  if (*p == '"' || *p == '<') {
    char close = *p == '"' ? '"' : '>';
    start = ++p;
    while (*p && *p != close) {
      // An escaped quote does not close the field. The backslash itself stays in the returned
      // text.
      if (*p == '\\' && p[1]) p++;
      p++;
    }
  } else {
    start = p;
    while (*p && !White(*p) && *p != ',' && *p != ';' && *p != '=') p++;
  }
  // Steps on only if a character was there to overwrite. At the end the cursor stays on the
  // terminating zero, so the next call answers null.
  if (*p != '\0') *p++ = '\0';
  *cursor = p;
  return start;
}

// Also cuts the caller's text in place, but quotes, commas and parentheses are ordinary characters
// here.
char *HTNextLWSToken(char **cursor)
{
  if (cursor == nullptr || *cursor == nullptr) return nullptr;
  char *p = *cursor;
  while (*p && White(*p)) p++;
  if (*p == '\0') {
    *cursor = p;
    return nullptr;
  }
  char *start = p;
  while (*p && !White(*p)) p++;
  if (*p != '\0') *p++ = '\0';
  *cursor = p;
  return start;
}
