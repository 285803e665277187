// The library's owned string: one pointer to a heap copy, null for none.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

// Manages heap strings that each belong to one holder, with null standing for no string. A holder
// must be initialised before any other call, since setting frees the old pointer, and destroyed at
// the end. Character positions count from 1, so the position of a found character is also the
// length of the text up to and including it, which the path helpers rely on.
char *CopyOf(const char *text, size_t length)
{
  char *s = (char *)std::malloc(length + 1);
  if (s == nullptr) return nullptr;
  std::memcpy(s, text, length);
  s[length] = '\0';
  return s;
}

}  // namespace

void LString_LString(LString *l) { l->s = nullptr; }

// Overwrites the pointer without freeing it, so it is meant for a holder that owns nothing yet.
void LString_LString2(LString *l, const char *text)
{
  l->s = text != nullptr ? CopyOf(text, std::strlen(text)) : nullptr;
}

void LString_Destructor(LString *l)
{
  std::free(l->s);
  l->s = nullptr;
}

void LString_Set(LString *l, const char *text)
{
  // Copied before the old string is freed, so text may point into the string being replaced.
  char *copy = text != nullptr ? CopyOf(text, std::strlen(text)) : nullptr;
  std::free(l->s);
  l->s = copy;
}

int32_t LString_Length(const LString *l) { return l->s != nullptr ? (int32_t)std::strlen(l->s) : 0; }

// Empties the string in place and keeps its buffer; a null string stays null.
void LString_SetNullStr(LString *l)
{
  if (l->s != nullptr) l->s[0] = '\0';
}

// The pointer is borrowed and goes stale once the string is set, resized or destroyed.
const char *LString_StrPtr(const LString *l) { return l->s; }

// Case is ignored, and a null string equals nothing, not even another null.
int32_t LString_IsEqualString(const LString *a, const LString *b)
{
  if (a->s == nullptr || b->s == nullptr) return 0;
  return strcasecmp(a->s, b->s) == 0 ? 1 : 0;
}

int32_t LString_OffsetCharEnd(const LString *l, char c)
{
  if (l->s == nullptr) return 0;
  const char *p = std::strrchr(l->s, c);
  // strrchr also finds the terminator, so a zero character is ruled out.
  return (p != nullptr && c != '\0') ? (int32_t)(p - l->s) + 1 : 0;
}

// Copies positions first to last inclusive, clamped to the source: 1 to 5 of "data/x.dam" gives
// "data/". An empty source leaves dest alone. The two strings must differ, as dest may be resized
// before the copy.
void LString_CopyChars(const LString *src, int32_t first, int32_t last, LString *dest)
{
  int32_t length = LString_Length(src);
  if (length == 0) return;
  if (last > length) last = length;
  if (first > last) first = last;
  if (first < 1) first = 1;
  int32_t count = last >= first ? last - first + 1 : 0;
  if (LString_Length(dest) != count || dest->s == nullptr) {
    char *fresh = (char *)std::realloc(dest->s, (size_t)count + 1);
    if (fresh == nullptr) return;
    dest->s = fresh;
  }
  std::memcpy(dest->s, src->s + first - 1, (size_t)count);
  dest->s[count] = '\0';
}

void LString_GetExtension(const LString *l, LString *dest)
{
  int32_t dot = LString_OffsetCharEnd(l, '.');
  if (dot == 0 || dot == LString_Length(l)) {
    LString_SetNullStr(dest);
    return;
  }
  // The dot's position counted from 1 is the index of the character after it, so the dot is left
  // out.
  LString_Set(dest, l->s + dot);
}

// The directory keeps its slash: "maps/a.dam" splits into "maps/" and "a.dam". Without a slash the
// directory is empty and the name is the whole path.
void LString_SplitFilePath(const LString *path, LString *dir, LString *name)
{
  int32_t slash = LString_OffsetCharEnd(path, '/');
  const char *text = path->s != nullptr ? path->s : "";
  if (dir != nullptr) {
    if (slash == 0) {
      LString_Set(dir, "");
    } else {
      LString_Set(dir, "");
      LString_CopyChars(path, 1, slash, dir);
    }
  }
  if (name != nullptr) LString_Set(name, text + slash);
}

}  // namespace dam
