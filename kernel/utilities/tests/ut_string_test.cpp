/*
 * Checks the string routines for copying, joining, comparing and searching, including where they
 * differ from the C library. Marker-filled buffers show how far the bounded copies write. The
 * comparisons return the difference of the first unequal characters, taken as signed, with the
 * terminator counting as 0. Bounded forms treat a zero or negative count as nothing to do.
 */
#include "kernel/utilities/ut_string.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A buffer pre-filled with a marker so that writes past the expected end show.
struct Guarded {
  char bytes[16];
  Guarded() { std::memset(bytes, '#', sizeof bytes); }
  // Returns the index of the first changed byte at or after the given position, or -1 if the rest
  // still holds the marker.
  int untouched_from(int at) const
  {
    for (int i = at; i < static_cast<int>(sizeof bytes); ++i) {
      if (bytes[i] != '#') return i;
    }
    return -1;
  }
};

}  // namespace

TEST(UtString, StrncpyWritesAtMostNPlusOneBytesAndAlwaysTerminates)
{
  Guarded g;
  EXPECT_EQ(g.bytes, ut_strncpy(g.bytes, "abcdef", 3));
  EXPECT_STREQ("abc", g.bytes);
  // Three characters and the terminator fill indices 0 to 3, so the count excludes the terminator
  // and the buffer needs one byte more.
  EXPECT_EQ(-1, g.untouched_from(4));

  Guarded shorter;  // no padding after a short source
  ut_strncpy(shorter.bytes, "ab", 10);
  EXPECT_STREQ("ab", shorter.bytes);
  EXPECT_EQ(-1, shorter.untouched_from(3));

  for (int n : {0, -5}) {  // nothing written, not even a terminator
    Guarded none;
    EXPECT_EQ(none.bytes, ut_strncpy(none.bytes, "abcdef", n));
    EXPECT_EQ(-1, none.untouched_from(0)) << n;
  }
}

TEST(UtString, StrncatAppendsAtMostNAndATerminator)
{
  Guarded g;
  ut_strcpy(g.bytes, "xy");
  EXPECT_EQ(g.bytes, ut_strncat(g.bytes, "abcdef", 2));
  EXPECT_STREQ("xyab", g.bytes);
  EXPECT_EQ(-1, g.untouched_from(5));

  ut_strncat(g.bytes, "abcdef", 0);
  ut_strncat(g.bytes, "abcdef", -1);
  EXPECT_STREQ("xyab", g.bytes);

  // The count limits only what is appended, not the total length, and a short source ends the copy
  // early.
  ut_strncat(g.bytes, "cd", 9);
  EXPECT_STREQ("xyabcd", g.bytes);
}

TEST(UtString, CopyJoinAndLength)
{
  char buf[32];
  EXPECT_EQ(buf, ut_strcpy(buf, "chart"));
  EXPECT_EQ(buf, ut_strcat(buf, ".kt2"));
  EXPECT_STREQ("chart.kt2", buf);
  EXPECT_EQ(9, ut_strlen(buf));
  EXPECT_EQ(0, ut_strlen(""));
  ut_strcpy(buf, "");
  ut_strcat(buf, "");
  EXPECT_STREQ("", buf);
}

TEST(UtString, ComparisonsUseSignedCharactersAndTheTerminator)
{
  struct Case {
    const char *a;
    const char *b;
    int sign;
  };
  const Case cases[] = {
      {"abc", "abc", 0},  {"", "", 0},       {"ab", "abc", -1},  // a prefix orders first
      {"abc", "ab", 1},   {"\xE9", "a", -1},                     // bytes from 0x80 up order before ASCII
      {"a\xE9", "a", -1}, {"b", "a", 1},
  };
  for (const Case &c : cases) {
    const int r = ut_strcmp(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since the table fixes only the order.
    EXPECT_EQ(c.sign, (r > 0) - (r < 0)) << c.a << " vs " << c.b;
  }
  EXPECT_EQ('a' - 'c', ut_strcmp("xa", "xc"));  // the difference itself
  EXPECT_EQ(-'c', ut_strcmp("ab", "abc"));
  // As a signed byte 0xE9 is -23, so the result is -23 - 97 = -120.
  EXPECT_EQ(static_cast<int8_t>(0xE9) - 'a', ut_strcmp("\xE9", "a"));
}

TEST(UtString, CaseFoldingKnowsOnlyAsciiLetters)
{
  EXPECT_EQ(0, ut_stricmp("ABC", "abc"));
  EXPECT_EQ(0, ut_stricmp("Port-Guide 7", "pORT-gUIDE 7"));
  // These two differ by 0x20, just as upper and lower case letters do, so folding by that bit
  // alone would make them equal. The same holds for the next pair.
  EXPECT_NE(0, ut_stricmp("[", "{"));  // [ and { are not letters
  EXPECT_NE(0, ut_stricmp("\xC9", "\xE9"));
  EXPECT_LT(ut_stricmp("abc", "ABCD"), 0);
  EXPECT_EQ('a' - 'b', ut_stricmp("A", "B"));
}

TEST(UtString, BoundedComparisons)
{
  EXPECT_EQ(0, ut_strncmp("abcX", "abcY", 3));
  EXPECT_LT(ut_strncmp("abcX", "abcY", 4), 0);
  EXPECT_EQ(0, ut_strncmp("ab", "ab", 10));  // stops at the terminator
  EXPECT_LT(ut_strncmp("ab", "abc", 10), 0);
  EXPECT_EQ(0, ut_strncmp("a", "b", 0));
  EXPECT_EQ(0, ut_strncmp("a", "b", -3));
  EXPECT_EQ(0, ut_strnicmp("KT2file", "kt2FILE", 7));
  // The fourth characters also match apart from case; the next check changes one of them to show
  // that a count of 4 reaches it.
  EXPECT_EQ(0, ut_strnicmp("KT2x", "kt2y", 3));
  EXPECT_GT(ut_strnicmp("KT2y", "kt2x", 4), 0);
  EXPECT_EQ(0, ut_strnicmp("[", "{", 0));
  EXPECT_NE(0, ut_strnicmp("[", "{", 1));
}

TEST(UtString, StrchrFindsTheFirstOccurrenceButNeverTheTerminator)
{
  const char text[] = "GPRMC,1;";
  EXPECT_EQ(text + 7, ut_strchr(text, ';'));  // the last character
  EXPECT_EQ(text + 5, ut_strchr(text, ','));
  EXPECT_EQ(text, ut_strchr(text, 'G'));
  EXPECT_EQ(nullptr, ut_strchr(text, 'x'));
  // The standard strchr would return the position of the terminator here.
  EXPECT_EQ(nullptr, ut_strchr(text, '\0'));
  EXPECT_EQ(nullptr, ut_strchr("", 'a'));
  const char high[] = "caf\xE9!";
  // The character may arrive as 233 or, where char is signed, as -23; both must find the same
  // byte.
  EXPECT_EQ(high + 3, ut_strchr(high, 0xE9));  // as an unsigned byte value
  EXPECT_EQ(high + 3, ut_strchr(high, static_cast<char>(0xE9)));
}
