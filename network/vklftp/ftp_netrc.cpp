// The login file ".netrc" of the home directory: the user, password and
// account of the host the client has just connected to.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "network/vklftp/ftp_state.h"

namespace {

// Token kinds are all nonzero because token() returns 0 for the end of input; TK_ID stands for a
// word that is no keyword.
enum { TK_DEFAULT = 1, TK_LOGIN = 2, TK_PASSWD = 3, TK_ACCOUNT = 4, TK_MACDEF = 5, TK_ID = 10, TK_MACH = 11 };

struct Toktab {
  const char *tokstr;
  int tval;
};
// Both spellings of the password keyword give the same kind, and the null entry ends the search in
// token().
const Toktab toktab[] = {{"default", TK_DEFAULT}, {"login", TK_LOGIN},   {"password", TK_PASSWD}, {"passwd", TK_PASSWD},
                         {"account", TK_ACCOUNT}, {"macdef", TK_MACDEF}, {"machine", TK_MACH},    {nullptr, 0}};

FILE *cfile;
char tokval[100];
bool toolong;  // the last token did not fit in 99 characters

// Reads one word into tokval, overwriting the previous one, and returns its kind. The blank, comma
// or newline that ends an unquoted word is consumed with it. Keywords are compared after quotes
// and backslashes are removed, so a quoted "login" still counts as the keyword.
int token()
{
  if (feof(cfile) || ferror(cfile)) return 0;
  int c;
  while ((c = getc(cfile)) != EOF && (c == '\n' || c == '\t' || c == ' ' || c == ',')) {}
  if (c == EOF) return 0;
  char *cp = tokval;
  char *end = tokval + sizeof tokval - 1;
  toolong = false;
  auto keep = [&](int ch) {
    // Characters past the 99th are read but dropped, so the next call starts at a new word rather
    // than in the middle of this one.
    if (cp < end)
      *cp++ = (char)ch;
    else
      toolong = true;
  };
  if (c == '"') {
    while ((c = getc(cfile)) != EOF && c != '"') {
      if (c == '\\' && (c = getc(cfile)) == EOF) break;
      keep(c);
    }
  } else {
    keep(c == '\\' ? getc(cfile) : c);
    while ((c = getc(cfile)) != EOF && c != '\n' && c != '\t' && c != ' ' && c != ',') {
      if (c == '\\' && (c = getc(cfile)) == EOF) break;
      keep(c);
    }
  }
  *cp = '\0';
  if (tokval[0] == '\0') return 0;
  for (const Toktab *t = toktab; t->tokstr; t++)
    if (strcmp(t->tokstr, tokval) == 0) return t->tval;
  return TK_ID;
}

// Stores a copy of the current token into *dst when that is still null.
bool keep_token(char **dst)
{
  if (toolong) {
    fprintf(stderr, "Error: token too long in .netrc\n");
    return false;
  }
  // The copy is needed because the next token() overwrites tokval; a value the caller already
  // supplied wins over the file's.
  if (!*dst) *dst = strdup(tokval);
  return true;
}

// Reads a macro definition: its name (up to 9 characters), the rest of
// the name line, and its body up to the empty line. 0, or -1 with its
// message.
int read_macro()
{
  int c;
  while ((c = getc(cfile)) != EOF && (c == ' ' || c == '\t')) {}
  if (c == EOF || c == '\n') {
    printf("Missing macdef name argument.\n");
    return -1;
  }
  if (ftp_macro_count() >= FTP_MAX_MACROS) {
    printf("Limit of 16 macros have already been defined\n");
    return -1;
  }
  char name[10];
  int n = 0;
  name[n++] = (char)c;
  while ((c = getc(cfile)) != EOF && c != ' ' && c != '\t' && c != '\n' && n < 9) name[n++] = (char)c;
  // c still holds the character that stopped the loop, so a newline already read ends the skip
  // below at once and the body's first line is not lost.
  name[n] = '\0';
  while (c != EOF && c != '\n') c = getc(cfile);
  if (c == EOF) {
    printf("Macro definition missing null line terminator.\n");
    return -1;
  }
  switch (ftp_macro_read(cfile, name)) {
  case 0: return 0;
  case -2: printf("4K macro buffer exceeded\n"); return -1;
  default: printf("Macro definition missing null line terminator.\n"); return -1;
  }
}

// Besides a full match, a short name is accepted within the local domain: with mydomain
// ".example.org", "db" matches host "db.example.org". An empty mydomain rules the short form out.
bool matches_host(const char *tok, const char *host, const char *mydomain)
{
  if (strcasecmp(host, tok) == 0 || strcasecmp(gFtp.hostname, tok) == 0) return true;
  const char *names[] = {gFtp.hostname, host};
  for (const char *name : names) {
    const char *dot = strchr(name, '.');
    if (dot && *mydomain && strcasecmp(dot, mydomain) == 0 && strlen(tok) == (size_t)(dot - name) &&
        strncasecmp(name, tok, (size_t)(dot - name)) == 0)
      return true;
  }
  return false;
}

}  // namespace

// Uses the first entry that fits the host and, if *aname is preset, the login. Strings stored
// through the pointers come from strdup, so the caller frees them, also after -1.
int ftp_ruserpass(const char *host, char **aname, char **apass, char **aacct)
{
  const char *hdir = getenv("HOME");
  if (!hdir) hdir = ".";
  char path[8192];
  snprintf(path, sizeof path, "%s/.netrc", hdir);
  cfile = fopen(path, "re");
  if (!cfile) {
    // Having no .netrc is normal and stays silent; other open errors are reported, yet the login
    // still goes on with 0.
    if (errno != ENOENT) perror(path);
    return 0;
  }
  char myname[65] = "";
  if (gethostname(myname, sizeof myname - 1) < 0) myname[0] = '\0';
  myname[sizeof myname - 1] = '\0';
  const char *mydomain = strchr(myname, '.');
  if (!mydomain) mydomain = "";
  int result = 0;
  int t;
next:
  while ((t = token())) {
    if (t == TK_DEFAULT) {
      // An entry for every host.
    } else if (t == TK_MACH) {
      if (token() != TK_ID || !matches_host(tokval, host, mydomain)) continue;
    } else {
      continue;
    }
    while ((t = token()) && t != TK_MACH && t != TK_DEFAULT) {
      switch (t) {
      case TK_LOGIN:
        if (token()) {
          // An entry for another user is abandoned; the outer loop skips its remaining words up to
          // the next "machine" or "default".
          if (*aname && strcmp(*aname, tokval) != 0) goto next;
          if (!keep_token(aname)) goto bad;
        }
        break;
      case TK_PASSWD: {
        if (!*aname) {
          fprintf(stderr, "Error: `password' must follow `login' in .netrc\n");
          goto bad;
        }
        struct stat st;
        // Bits for group or others make the password unusable: 0644 & 077 is 044 and fails, 0600 &
        // 077 is 0 and passes. Anonymous logins are exempt.
        if (strcmp(*aname, "anonymous") != 0 && fstat(fileno(cfile), &st) == 0 && (st.st_mode & 077) != 0) {
          fprintf(stderr, "Error - .netrc file not correct permissions.\n");
          fprintf(stderr, "Remove password or correct mode (should be 600).\n");
          goto bad;
        }
        if (token() && !keep_token(apass)) goto bad;
        break;
      }
      case TK_ACCOUNT: {
        struct stat st;
        if (fstat(fileno(cfile), &st) == 0 && (st.st_mode & 077) != 0) {
          fprintf(stderr, "Error - .netrc file not correct permissions.\n");
          fprintf(stderr, "Remove account or correct mode (should be 600).\n");
          goto bad;
        }
        if (token() && !keep_token(aacct)) goto bad;
        break;
      }
      case TK_MACDEF:
        // On the alternate connection the entry ends here with success, so no macros are defined
        // and any words after it are ignored.
        if (gFtp.proxy) goto done;
        if (read_macro() < 0) goto bad;
        break;
      default: fprintf(stderr, "Unknown .netrc keyword %s\n", tokval); break;
      }
    }
    goto done;
  }
done:
  fclose(cfile);
  cfile = nullptr;
  return result;
bad:
  fclose(cfile);
  cfile = nullptr;
  return -1;
}
