// Wildcard expansion of local file names as Unix command shells do it:
// '*', '?', classes "[a-z]", braces "{a,b}" and a leading '~' (the client's
// home directory) or "~user".

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "network/vklftp/ftp_state.h"

namespace {

// Expands a shell-style pattern into a list of words, with the path built so far and the words
// found held in file-level variables. ftpglob resets these and calls expand, which copies literal
// text into gpath up to the first special character and passes the last component to execbrc for a
// brace or to matchdir for a wildcard. matchdir tests directory entries through match and amatch,
// and amatch calls expand again when a pattern goes on below a matched directory. Functions that
// lengthen gpath put its old end back, so that sibling branches start from the same prefix. Errors
// are left in ftp_globerr while the expansion goes on.
constexpr const char *kGlobChars = "`{[*?";
constexpr int kPathSize = 8192;
constexpr int kLastPath = 8190;
constexpr int kArgMax = 131072;
constexpr int kGavSize = kArgMax / 6;
constexpr unsigned char kAltComma = 0xAC;

// One expansion at a time.
char gpath[kPathSize];
int gpathp;  // the path's end
std::vector<std::string> words;
size_t sortbas;  // the first word not yet sorted
long gnleft;
int globcnt;
int globbed;
const char *entp;  // the directory entry being matched

int amatch(const char *s, const char *p);
void expand(const char *as);

void addpath(char c)
{
  // The last character goes to index 8189 at most and its zero byte to 8190, inside the 8192 bytes
  // of gpath.
  if (gpathp >= kLastPath) {
    ftp_globerr = "Pathname too long";
    return;
  }
  gpath[gpathp++] = c;
  gpath[gpathp] = '\0';
}

void setpath(int end)
{
  gpathp = end;
  gpath[gpathp] = '\0';
}

void gcat(const char *a, const char *b)
{
  long n = (long)(strlen(a) + strlen(b)) + 1;
  // Two limits apply: the total length, counting a zero byte per word, against a budget that
  // starts at 131068, and the number of words, which stays below 21845.
  if (n >= gnleft || (int)words.size() >= kGavSize - 1) {
    ftp_globerr = "Arguments too long";
    return;
  }
  gnleft -= n;
  words.push_back(std::string(a) + b);
}

void sort_new()
{
  // Only words added since the last call are sorted. execbrc calls this after each alternative, so
  // "{b,a}" gives b before a, while the matches within one alternative come out sorted.
  std::sort(words.begin() + (long)sortbas, words.end());
  sortbas = words.size();
}

// Relative paths are found below the client's own local directory.
std::string local(const char *path)
{
  char buf[kPathSize + 4096 + 2];
  ftp_localpath(path[0] ? path : ".", buf, sizeof buf);
  return buf;
}

bool exists(const char *path)
{
  struct stat st;
  return stat(local(path).c_str(), &st) == 0;
}

bool isdir(const char *path)
{
  struct stat st;
  return stat(local(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Brace alternation of `p` (which starts with the text before the brace):
// without a name each alternative is expanded below the path; with a name,
// 1 when an alternative matches it.
int execbrc(const char *p, const char *s)
{
  char restbuf[kPathSize + 2];
  size_t lm = 0;
  while (*p != '{') {
    if (lm >= sizeof restbuf - 1) return 0;
    restbuf[lm++] = *p++;
  }
  const char *pe = ++p;
  int brclev = 0;
  // Finds the brace that closes this group. Nested pairs are counted and bracket classes skipped,
  // so a brace inside "[...]" does not count.
  for (; *pe; pe++) {
    if (*pe == '{') {
      brclev++;
    } else if (*pe == '}') {
      if (brclev == 0) break;
      brclev--;
    } else if (*pe == '[') {
      for (pe++; *pe && *pe != ']'; pe++) {}
      if (!*pe) break;
    }
  }
  if (!*pe) return 0;  // no closing brace
  brclev = 0;
  const char *pl = p;
  for (const char *pm = p; pm <= pe; pm++) {
    unsigned char c = (unsigned char)*pm;
    if (c == '{') {
      brclev++;
      continue;
    }
    if (c == '[') {
      for (pm++; *pm && *pm != ']'; pm++) {}
      if (!*pm) pm--;
      continue;
    }
    bool end_alt = false;
    if (c == '}') {
      if (brclev) {
        brclev--;
        continue;
      }
      end_alt = true;
    } else if (c == ',' || c == kAltComma) {
      if (brclev) continue;
      end_alt = true;
    }
    if (!end_alt) continue;
    size_t alt = (size_t)(pm - pl), rest = strlen(pe + 1);
    if (lm + alt + rest >= sizeof restbuf) {
      ftp_globerr = "Pathname too long";
      return 0;
    }
    // Rebuilds the pattern with one alternative in place of the group: "a{b,c}d" gives "abd", then
    // "acd". Nested braces are copied as they are and resolved when the result is expanded or
    // matched.
    memcpy(restbuf + lm, pl, alt);
    memcpy(restbuf + lm + alt, pe + 1, rest + 1);
    if (!s) {
      int saved = gpathp;
      expand(restbuf);
      setpath(saved);
    } else if (amatch(s, restbuf)) {
      return 1;
    }
    sort_new();
    pl = pm + 1;
  }
  return 0;
}

// Matches the rest of one entry name against the rest of the pattern, 1 on a match. When the
// pattern goes on past a '/', the words are added from here and 0 is returned, so that matchdir
// does not add the directory itself.
int amatch(const char *s, const char *p)
{
  globbed = 1;
  for (;;) {
    int scc = *s++ & 0x7f;
    int c = (unsigned char)*p++;
    switch (c) {
    case '{': return execbrc(p - 1, s - 1);
    case '[': {
      // lc is the last class character seen. It starts above any byte, so a leading '-' forms no
      // range. For "[a-c]" and 'b', lc is 'a', and 'b' lies between it and 'c'.
      int ok = 0, lc = 077777, cc;
      while ((cc = (unsigned char)*p++) != 0) {
        if (cc == ']') {
          if (ok) break;
          return 0;
        }
        if (cc == '-') {
          if (lc <= scc && *p && scc <= (unsigned char)*p++) ok++;
        } else if (scc == (lc = cc)) {
          ok++;
        }
      }
      if (cc == 0) {
        if (!ok) return 0;
        // The class ended without ']'. Stepping back lets the next round see the zero byte and
        // stop there.
        p--;
      }
      continue;
    }
    case '*':
      if (!*p) return 1;
      if (*p == '/') {
        p++;
        goto slash;
      }
      // The character taken at the top of the loop is given back, as '*' may match nothing. Every
      // tail of the name is then tried, the empty one included: for "*.c" and "a.c" first "a.c",
      // then ".c".
      s--;
      do {
        if (amatch(s, p)) return 1;
      } while (*s++);
      return 0;
    case 0: return scc == 0;
    case '?':
      if (scc == 0) return 0;
      continue;
    case '/':
      if (scc) return 0;
    slash : {
      int saved = gpathp;
      // The component has matched, so the whole entry name, not just the part at s, is added to
      // the path before the rest of the pattern is expanded below it.
      for (const char *e = entp; *e; e++) addpath(*e);
      addpath('/');
      if (isdir(gpath)) {
        if (*p == 0) {
          gcat(gpath, "");
          globcnt++;
        } else {
          expand(p);
        }
      }
      setpath(saved);
      return 0;
    }
    default:
      if ((c & 0x7f) != scc) return 0;
      continue;
    }
  }
}

int match(const char *s, const char *p)
{
  // Hidden names, "." and ".." match only a pattern that itself starts with a dot.
  if (*s == '.' && *p != '.') return 0;
  const char *sentp = entp;
  // amatch may come back here for a deeper directory through expand, so entp and globbed are
  // restored for the entries still to be tested at this level.
  entp = s;
  unsigned char sglobbed = (unsigned char)globbed;
  int c = amatch(s, p);
  entp = sentp;
  globbed = sglobbed;
  return c;
}

void matchdir(const char *pattern)
{
  DIR *d = opendir(local(gpath[0] ? gpath : "./").c_str());
  if (!d) {
    // A directory that was written out must open, but one reached through a wildcard is passed
    // over quietly.
    if (!globbed) ftp_globerr = "Bad directory components";
    return;
  }
  struct stat st;
  if (fstat(dirfd(d), &st) < 0 || !S_ISDIR(st.st_mode)) {
    closedir(d);
    ftp_globerr = "Bad directory components";
    return;
  }
  // The names are collected and the directory closed before matching, because a match can descend
  // into subdirectories. Deep trees thus hold no more than one directory open at a time.
  std::vector<std::string> names;
  while (dirent *e = readdir(d))
    if (e->d_ino != 0) names.emplace_back(e->d_name);
  closedir(d);
  for (const std::string &name : names)
    if (match(name.c_str(), pattern)) {
      gcat(gpath, name.c_str());
      globcnt++;
    }
}

bool tilde_char(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void expand(const char *as)
{
  int saved = gpathp;
  const char *cs = as;
  if (*cs == '~' && gpathp == 0) {
    addpath('~');
    for (cs++; tilde_char(*cs); cs++) addpath(*cs);
    // Only a name that runs up to '/' or the end is looked up. In "~a.b" the dot stops the scan
    // and the text stays literal.
    if (!*cs || *cs == '/') {
      std::string dir;
      bool found = false;
      if (gpathp == 1) {
        dir = gFtp.home;
        found = true;
      } else {
        passwd pw, *pp = nullptr;
        char buf[4096];
        if (getpwnam_r(gpath + 1, &pw, buf, sizeof buf, &pp) == 0 && pp && pp->pw_dir) {
          dir = pp->pw_dir;
          found = true;
        }
      }
      if (!found || dir.size() >= (size_t)kLastPath) {
        ftp_globerr = "Unknown user name after ~";
        // Drops the '~' and moves the rest down; the count of gpathp bytes includes the zero byte.
        memmove(gpath, gpath + 1, (size_t)gpathp);
        setpath(gpathp - 1);
      } else {
        memcpy(gpath, dir.c_str(), dir.size() + 1);
        gpathp = (int)dir.size();
      }
    }
  }
  // strchr also finds the terminating zero byte, hence the separate test for the end of the
  // pattern.
  while (!strchr(kGlobChars, *cs) || *cs == '\0') {
    if (*cs == '\0') {
      if (!globbed) {
        gcat(gpath, "");
      } else {
        if (exists(gpath)) {
          gcat(gpath, "");
          globcnt++;
        }
      }
      setpath(saved);
      return;
    }
    addpath(*cs++);
  }
  const char *oldcs = cs;
  while (cs > as && *cs != '/') {
    cs--;
    if (gpathp > 0) gpathp--;
  }
  if (*cs == '/') {
    cs++;
    gpathp++;
  }
  gpath[gpathp] = '\0';
  if (*oldcs == '{')
    execbrc(cs, nullptr);
  else
    matchdir(cs);
  setpath(saved);
}

}  // namespace

const char *ftp_globerr;

// The caller owns the array and its strings. nullptr with ftp_globerr unset means that a wildcard
// matched nothing. A list can also come back with ftp_globerr set, so callers must check both.
char **ftpglob(const char *pattern)
{
  int gflag = 0;
  bool brace_alone = strcmp(pattern, "{") == 0 || strcmp(pattern, "{}") == 0;
  if (pattern[0] == '~') gflag |= 2;
  if (!brace_alone)
    for (const char *p = pattern; *p; p++)
      if (strchr(kGlobChars, *p)) gflag |= *p == '{' ? 2 : 1;
  ftp_globerr = nullptr;
  words.clear();
  // Without special characters the pattern is returned as it is, with no look at the file system.
  // "{" and "{}" alone are treated the same way.
  if (gflag == 0) {
    words.emplace_back(pattern);
  } else {
    setpath(0);
    sortbas = 0;
    gnleft = kArgMax - 4;
    globcnt = 0;
    globbed = 0;
    entp = nullptr;
    expand(pattern);
    sort_new();
    if (globcnt == 0 && (gflag & 1)) {
      words.clear();
      return nullptr;
    }
  }
  char **v = static_cast<char **>(calloc(words.size() + 1, sizeof(char *)));
  if (!v) {
    ftp_globerr = "Arguments too long";
    return nullptr;
  }
  for (size_t i = 0; i < words.size(); i++) {
    v[i] = strdup(words[i].c_str());
    if (!v[i]) {
      // calloc zeroed the array, so the failed slot ends the list and just the strings copied so
      // far are freed.
      ftp_blkfree(v);
      free(v);
      ftp_globerr = "Arguments too long";
      return nullptr;
    }
  }
  words.clear();
  return v;
}

// Frees the strings but not the array, which the caller frees afterwards. The pointers are left as
// they were, so v must not be read or passed here again.
void ftp_blkfree(char **v)
{
  if (!v) return;
  for (char **p = v; *p; p++) free(*p);
}
