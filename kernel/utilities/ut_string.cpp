// Copying, joining, comparing and searching NUL-terminated byte strings.
#include "kernel/utilities/ut_string.h"

namespace {

// Characters compare as signed 8-bit values on every platform.
int ch(const char *p) { return static_cast<int8_t>(*p); }

int folded(const char *p)
{
  // Bytes from 0x80 up arrive here as negative numbers, so they fall outside the A-Z range and
  // pass through unchanged.
  int c = ch(p);
  return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

}  // namespace

char *ut_strcpy(char *destination, const char *source)
{
  char *d = destination;
  // The copy runs forward and ends only on a NUL read from the source, so a destination that
  // starts inside the source text would overwrite that NUL before it is reached.
  while ((*d++ = *source++) != '\0') {}
  return destination;
}

char *ut_strcat(char *destination, const char *source)
{
  ut_strcpy(destination + ut_strlen(destination), source);
  return destination;
}

int ut_strlen(const char *text)
{
  const char *p = text;
  while (*p != '\0') ++p;
  return static_cast<int>(p - text);
}

int ut_strcmp(const char *a, const char *b)
{
  for (;; ++a, ++b) {
    int d = ch(a) - ch(b);
    // Testing one side is enough: with d at 0 both bytes are equal, so b ends here too.
    if (d != 0 || *a == '\0') return d;
  }
}

int ut_stricmp(const char *a, const char *b)
{
  for (;; ++a, ++b) {
    int d = folded(a) - folded(b);
    if (d != 0 || *a == '\0') return d;
  }
}

int ut_strncmp(const char *a, const char *b, int n)
{
  for (; n > 0; --n, ++a, ++b) {
    int d = ch(a) - ch(b);
    if (d != 0 || *a == '\0') return d;
  }
  return 0;
}

int ut_strnicmp(const char *a, const char *b, int n)
{
  for (; n > 0; --n, ++a, ++b) {
    int d = folded(a) - folded(b);
    if (d != 0 || *a == '\0') return d;
  }
  return 0;
}

char *ut_strncpy(char *destination, const char *source, int n)
{
  if (n <= 0) return destination;
  char *d = destination;
  // n is tested first, so a source of n or more characters needs no terminator.
  while (n > 0 && *source != '\0') {
    *d++ = *source++;
    --n;
  }
  *d = '\0';
  return destination;
}

char *ut_strncat(char *destination, const char *source, int n)
{
  if (n <= 0) return destination;
  // n limits the added characters, not the total: "ab" plus "cdef" with n = 3 gives "abcde", six
  // bytes in all.
  ut_strncpy(destination + ut_strlen(destination), source, n);
  return destination;
}

char *ut_strchr(const char *text, int character)
{
  // Narrowing lets 0xE9 and -23 find the same byte.
  const char wanted = static_cast<char>(character);
  if (wanted == '\0') return nullptr;
  for (; *text != '\0'; ++text) {
    if (*text == wanted) return const_cast<char *>(text);
  }
  return nullptr;
}
