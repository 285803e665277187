// URLs and strings: resolving against a base, the canonical form, local
// paths, media-type wildcards, one-star templates and tokens.
#include <gtest/gtest.h>

#include <string>

#include "portguide/loader/page_loader.h"

namespace {

// Runs the URL and string helpers over tables of inputs and expected texts. Take moves a returned
// heap string into a std::string and frees it, writing a null result as "<null>" so that a table
// row can expect a failure as plain text; Simplified feeds it the outcome of HTSimplify. The
// string tests instead carry one pointer through a chain of copies and appends, or one cursor
// through a text being cut into tokens, so there each call depends on the ones before it.
std::string Take(char *text)
{
  std::string s = text != nullptr ? text : "<null>";
  HTMemory_free(text);
  return s;
}

// HTSimplify takes the address of the pointer and may change it, so it gets a heap copy of the
// literal, and the pointer is read only after the call.
std::string Simplified(const char *url)
{
  char *copy = HT_strdup(url, "test");
  HTSimplify(&copy);
  return Take(copy);
}

TEST(Url, ParseResolvesPartsAgainstTheBase)
{
  // A relative name replaces what follows the last slash of the base path, while an empty name or
  // a bare fragment keeps the whole path. Slashes in the base's query do not count: with
  // "a.htm?q=1/2" as base, "b.htm" gives "/mnt/CF/b.htm" and not "/mnt/CF/a.htm?q=1/b.htm".
  struct Case {
    const char *name;
    const char *base;
    // Bits for the parts to return. Without PARSE_PUNCTUATION a part comes bare, as "x" for "#x";
    // with it a host brings its slashes, as "//localhost".
    int wanted;
    const char *expected;
  } cases[] = {
      {"b.htm", "file:///mnt/CF/a.htm", PARSE_ALL, "file:///mnt/CF/b.htm"},
      {"/x.htm", "file:///mnt/CF/a.htm", PARSE_ALL, "file:///x.htm"},
      {"sub/c.htm#p2", "file:///mnt/CF/a.htm", PARSE_ALL, "file:///mnt/CF/sub/c.htm#p2"},
      {"#p2", "file:///mnt/CF/a.htm", PARSE_ALL, "file:///mnt/CF/a.htm#p2"},
      {"", "file:///mnt/CF/a.htm", PARSE_ALL, "file:///mnt/CF/a.htm"},
      {"b.htm", "file:///mnt/CF/a.htm?q=1/2", PARSE_ALL, "file:///mnt/CF/b.htm"},
      // Another scheme takes nothing from the base; another host keeps the scheme only.
      {"http:x.htm", "file:///mnt/CF/a.htm", PARSE_ALL, "http:x.htm"},
      {"//otherhost/y.htm", "file:///mnt/CF/a.htm", PARSE_ALL, "file://otherhost/y.htm"},
      {"//otherhost", "file:///mnt/CF/a.htm", PARSE_ALL, "file://otherhost/"},
      // Parts alone.
      {"FILE:///mnt/CF/a.htm", nullptr, PARSE_PATH | PARSE_PUNCTUATION, "/mnt/CF/a.htm"},
      {"FILE:///mnt/CF/a.htm", nullptr, PARSE_ACCESS, "FILE"},
      {"FILE:///mnt/CF/a.htm", nullptr, PARSE_HOST, ""},
      {"FILE:///mnt/CF/a.htm#x", "", PARSE_ANCHOR, "x"},
      {"file://localhost/a.htm", "", PARSE_HOST | PARSE_PUNCTUATION, "//localhost"},
      // A blank ends the URL after the fragment was split off; URL: is ignored.
      {"b c.htm#frag ment", "file:///mnt/CF/a.htm", PARSE_ALL, "file:///mnt/CF/b#frag ment"},
      {"URL:file:///a.htm", "", PARSE_ALL, "file:///a.htm"},
      {"fi\tle:///a.htm", "", PARSE_ACCESS, "file"},
      // Relative names without a base path.
      {"a.htm", "", PARSE_ALL, "a.htm"},
      {"a.htm", "rel/b.htm", PARSE_ALL, "a.htm"},
      {"", "", PARSE_ALL, "/"},
  };
  for (const Case &c : cases) {
    // A null base is spelled out because a std::string cannot be built from a null pointer.
    SCOPED_TRACE(std::string(c.name) + " against " + (c.base != nullptr ? c.base : "null"));
    EXPECT_EQ(Take(HTParse(c.name, c.base, c.wanted)), c.expected);
  }
  // A null name gives null, unlike an empty one, which stands for the base itself.
  EXPECT_EQ(HTParse(nullptr, "file:///a", PARSE_ALL), nullptr);
}

TEST(Url, SimplifyGivesTheCanonicalForm)
{
  // Scheme and host become lower case, while the user name and the path keep theirs. A port goes
  // when it is empty or the scheme's usual one, so :80 is dropped for http and :8080 stays. Dot
  // segments are resolved only up to the first "?", "#" or ";". Extra ".." stop at the root of an
  // absolute path but are kept in a relative one: in "../a/../../b" only "a/.." cancels, which
  // leaves "../../b".
  struct Case {
    const char *url;
    const char *expected;
  } cases[] = {
      {"FILE:///mnt/CF/x/../a.htm", "file:///mnt/CF/a.htm"},
      {"/mnt//CF/./a.htm", "/mnt/CF/a.htm"},
      {"/../a.htm", "/a.htm"},
      {"/../../..", ""},
      {"file:///../../a.htm", "file:///a.htm"},
      {"file:///mnt/CF/a/b/../../c.htm", "file:///mnt/CF/c.htm"},
      {"file:///mnt/CF/a/./././b.htm", "file:///mnt/CF/a/b.htm"},
      {"file:///mnt/CF/a/..", "file:///mnt/CF/"},
      {"file:///mnt/CF/a/.", "file:///mnt/CF/a/"},
      {"file:///mnt/../../x/../../y", "file:///y"},
      {"file:///mnt/////CF///a.htm", "file:///mnt/CF/a.htm"},
      {"file:///a/../b.htm?x/../y", "file:///b.htm?x/../y"},
      {"file:///a/../b.htm#x/../y", "file:///b.htm#x/../y"},
      {"file:///a/../b.htm;x/../y", "file:///b.htm;x/../y"},
      {"HTTP://User@WWW.Example.COM.:80/a/../b", "http://User@www.example.com/b"},
      {"ftp://Host:21", "ftp://host"},
      {"gopher://host:/x", "gopher://host/x"},
      {"http://host:8080/x", "http://host:8080/x"},
      {"../a/../../b", "../../b"},
      {"news:Msg@Host.COM", "news:Msg@host.com"},
      {"", ""},
      {"/", "/"},
      {"/.", "/."},
      {"\xC3\xA9/../\xFF.htm", "\xFF.htm"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Simplified(c.url), c.expected);
  }
  // Both a null string and a null address are accepted and give null.
  char *none = nullptr;
  EXPECT_EQ(HTSimplify(&none), nullptr);
  EXPECT_EQ(HTSimplify(nullptr), nullptr);
}

TEST(Url, LongUrlsAndManySlashesStayInsideTheirBuffers)
{
  std::string longName(20000, 'a');
  std::string slashes(5000, '/');
  std::string dots;
  for (int i = 0; i < 2000; i++) dots += "../";
  std::string base = "file:///mnt/CF/" + longName + "/x.htm";
  // Joining does not resolve the dots, so the lengths simply add up: the base of 20021 loses the 5
  // of "x.htm" and gains 6000 of "../" and 5 of "y.htm", 26021 in all.
  EXPECT_EQ(Take(HTParse((dots + "y.htm").c_str(), base.c_str(), PARSE_ALL)).size(), base.size() - 5 + dots.size() + 5);
  // 2000 steps up against three directories: the first three reach the root and the others have no
  // effect.
  EXPECT_EQ(Simplified(("file:///mnt/CF/" + longName + "/" + dots + "y.htm").c_str()), "file:///y.htm");
  EXPECT_EQ(Simplified(("FILE://" + slashes + "a" + slashes + "b").c_str()),
            "file:////a/b");  // a path beginning "//" keeps one
}

// The scan ends at the first of ":", "/", "?" or "#", and only a colon found there makes the URL
// absolute. In "a/b:c" the slash comes first, so the colon is just part of a name.
TEST(Url, AbsoluteWhenAColonComesFirst)
{
  EXPECT_TRUE(HTURL_isAbsolute("file:///a"));
  EXPECT_TRUE(HTURL_isAbsolute("x:y"));
  EXPECT_FALSE(HTURL_isAbsolute("a/b:c"));
  EXPECT_FALSE(HTURL_isAbsolute("a?b:c"));
  EXPECT_FALSE(HTURL_isAbsolute("#b:c"));
  EXPECT_FALSE(HTURL_isAbsolute(nullptr));
}

TEST(Url, LocalPathsOfFileUrls)
{
  HTUserProfile *profile = HTUserProfile_new("plotter", nullptr);
  // Gives the profile a local host name, so that chart.local counts as this machine beside
  // localhost. Any other host is then remote and has no local path.
  HTUserProfile_setFqdn(profile, "chart.local");
  struct Case {
    const char *url;
    // Null leaves nothing to compare the host with, so even otherhost is taken as local.
    HTUserProfile *profile;
    const char *expected;
  } cases[] = {
      {"file:///mnt/CF/a.htm", nullptr, "/mnt/CF/a.htm"},
      {"file://localhost/mnt/CF/a.htm", profile, "/mnt/CF/a.htm"},
      {"file://LOCALHOST/a.htm", profile, "/a.htm"},
      {"file://chart.local/a.htm", profile, "/a.htm"},
      {"file://otherhost/a.htm", profile, "<null>"},
      {"file://otherhost/a.htm", nullptr, "/a.htm"},  // no local name known
      {"http:///a.htm", nullptr, "<null>"},
      {"FILE:///a.htm", nullptr, "<null>"},  // schemes compare exactly
      {"cache:///a.htm", nullptr, "/a.htm"},
      {"/mnt/CF/a.htm;x?y", nullptr, "/mnt/CF/a.htm"},
      {"/mnt/CF/a.htm?y;x", nullptr, "/mnt/CF/a.htm?y"},  // ";" first, whatever comes before
      {"/mnt/%41.htm", nullptr, "/mnt/%41.htm"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Take(HTWWWToLocal(c.url, "", c.profile)), c.expected);
  }
  EXPECT_EQ(HTWWWToLocal(nullptr, "", nullptr), nullptr);
  // Deleted after the loop, since the rows above hold this pointer.
  HTUserProfile_delete(profile);
}

TEST(Url, MediaTypeWildcards)
{
  struct Case {
    const char *tmpl;
    const char *actual;
    bool match;
  } cases[] = {
      {"*", "text/html", true},        {"*/*", "text/html", true},        {"text/*", "text/html", true},
      {"TEXT/*", "text/html", true},   {"text/*", "image/jpeg", false},   {"*/html", "text/HTML", true},
      {"*/html", "text/plain", false}, {"text/html", "text/html", false},  // identity is the caller's test
      {"text/*", "texthtml", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.tmpl) + " " + c.actual);
    EXPECT_EQ(HTMIMEMatch(HTAtom_for(c.tmpl), HTAtom_for(c.actual)), c.match);
  }
  EXPECT_FALSE(HTMIMEMatch(nullptr, HTAtom_for("text/html")));
  HTAtom *t = HTAtom_for("text/*");
  HTMIMEMatch(t, HTAtom_for("text/html"));
  EXPECT_STREQ(t->name, "text/*");  // names restored
}

TEST(Strings, ComparisonsAndTemplates)
{
  EXPECT_EQ(strcasecomp("ABC", "abc"), 0);
  // When one string is the start of the other the result is exactly 1 or -1, whatever the extra
  // letter is.
  EXPECT_EQ(strcasecomp("abc", "ab"), 1);
  EXPECT_EQ(strcasecomp("ab", "abc"), -1);
  EXPECT_LT(strcasecomp("abc", "abd"), 0);
  EXPECT_EQ(strncasecomp("ABCx", "abcy", 3), 0);
  EXPECT_EQ(strncasecomp("a", "b", 0), 0);
  // Differs from strcasecomp at the end of the shorter string: the result is the end mark minus
  // the letter facing it, 0 - 'c'.
  EXPECT_EQ(strncasecomp("ab", "abc", 5), -'c');
  EXPECT_STREQ(HTStrMatch("ab*", "abcd"), "cd");
  // An empty remainder is still a match, so callers must test for null and not for an empty
  // string.
  EXPECT_STREQ(HTStrMatch("ab*", "ab"), "");
  EXPECT_STREQ(HTStrMatch("ab", "ab"), "");
  EXPECT_EQ(HTStrMatch("ab*", "ax"), nullptr);
  // Without a star the template has to cover the whole name.
  EXPECT_EQ(HTStrMatch("ab", "abc"), nullptr);
  EXPECT_STREQ(HTStrMatch("a*zzz", "abc"), "bc");  // text after the star is not looked at
  EXPECT_STREQ(HTStrCaseMatch("AB*", "abcd"), "cd");
  EXPECT_EQ(HTStrMatch(nullptr, "a"), nullptr);
}

TEST(Strings, AllocatedCopiesAndConcatenation)
{
  char *s = nullptr;
  HTSACopy(&s, "abc");
  EXPECT_STREQ(s, "abc");
  // Source and target are the same block, so the old text must not be freed before it has been
  // copied.
  HTSACopy(&s, s);  // itself
  EXPECT_STREQ(s, "abc");
  HTSACat(&s, "def");
  HTSACat(&s, "");
  HTSACat(&s, nullptr);
  EXPECT_STREQ(s, "abcdef");
  // Growing the string may move the block that the source points into; the three letters from
  // offset 3, "def", must still arrive intact.
  HTSACat(&s, s + 3);  // a part of itself
  EXPECT_STREQ(s, "abcdefdef");
  // Copying null releases the old text and leaves the pointer null, and the append that follows
  // then starts a new string.
  HTSACopy(&s, nullptr);
  EXPECT_EQ(s, nullptr);
  HTSACat(&s, "x");
  EXPECT_STREQ(s, "x");
  HTMemory_free(s);
  // Only ASCII letters are lowered, so the byte 0xC9 stays. The literal is split after it because
  // a hex escape takes in every hex digit that follows, and "A" is one.
  s = HTStrLowerCopy(
      "File:///MNT/cf/\xC9"
      "A.HTM",
      "test");
  EXPECT_STREQ(s,
               "file:///mnt/cf/\xC9"
               "a.htm");
  HTMemory_free(s);
  EXPECT_EQ(HTStrLowerCopy(nullptr, "test"), nullptr);
}

TEST(Strings, FieldsAndTokens)
{
  // An array and not a literal, because the tokens are cut out of this text in place. Blanks,
  // commas, semicolons and "=" separate fields, a comment in parentheses is skipped, and quotes
  // and angle brackets are removed while backslashes inside quotes stay.
  char text[] = "  text/html; q=0.5, \"a \\\"quoted\\\" one\" (a comment) <http://x/y> last";
  char *cursor = text;
  const char *expected[] = {"text/html", "q", "0.5", "a \\\"quoted\\\" one", "http://x/y", "last"};
  for (const char *e : expected) {
    char *field = HTNextField(&cursor);
    // Stops the test on null, since the cursor would be out of step for the remaining fields.
    ASSERT_NE(field, nullptr) << e;
    EXPECT_STREQ(field, e);
  }
  EXPECT_EQ(HTNextField(&cursor), nullptr);
  char unterminated[] = "\"open (x";
  cursor = unterminated;
  // A quote without its end runs to the end of the text, and the parenthesis inside it does not
  // start a comment.
  EXPECT_STREQ(HTNextField(&cursor), "open (x");
  EXPECT_EQ(HTNextField(&cursor), nullptr);

  // Leading, doubled and trailing blanks must not produce empty tokens, so three words give three
  // tokens and then null.
  char words[] = " one\ttwo  three ";
  cursor = words;
  EXPECT_STREQ(HTNextLWSToken(&cursor), "one");
  EXPECT_STREQ(HTNextLWSToken(&cursor), "two");
  EXPECT_STREQ(HTNextLWSToken(&cursor), "three");
  EXPECT_EQ(HTNextLWSToken(&cursor), nullptr);
  EXPECT_EQ(HTNextLWSToken(nullptr), nullptr);
}

}  // namespace
