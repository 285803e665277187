// Ftp macros: named command sequences defined with "macdef" or in .netrc,
// run with "$" (and "init" after each login).

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "network/vklftp/ftp_state.h"

namespace {

struct Macel {
  char mac_name[10];
  int mac_start;  // first byte of the text in macbuf
  int mac_end;    // the zero byte of the last line (== start: empty)
};

Macel macros[FTP_MAX_MACROS];
int macnum;
char macbuf[FTP_MACBUF_SIZE];
int depth;  // macros running inside each other

constexpr int FTP_MAX_MACRO_DEPTH = 16;

// Rebuilds one macro line into `out` (FTP_LINE_SIZE bytes): "$n" the
// invocation's word n + 1, "$i" the iteration argument, '\' quotes the next
// character. False when the result does not fit.
bool expand_line(const char *src, const std::vector<std::string> &words, int j, bool *loop, char *out)
{
  std::string s;
  while (*src == ' ' || *src == '\t') src++;
  for (const char *p = src; *p;) {
    if (*p == '\\' && p[1]) {
      s += p[1];
      p += 2;
    } else if (*p == '$' && p[1] >= '0' && p[1] <= '9') {
      int n = 0;
      p++;
      while (*p >= '0' && *p <= '9' && n < 1000) n = n * 10 + (*p++ - '0');
      while (*p >= '0' && *p <= '9') p++;
      if (n + 1 < (int)words.size()) s += words[(size_t)n + 1];
    } else if (*p == '$' && p[1] == 'i') {
      *loop = true;
      if (j < (int)words.size()) s += words[(size_t)j];
      p += 2;
    } else {
      s += *p++;
    }
    if (s.size() >= FTP_LINE_SIZE) return false;
  }
  memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

}  // namespace

int ftp_macro_count() { return macnum; }
const char *ftp_macro_name(int i) { return i >= 0 && i < macnum ? macros[i].mac_name : nullptr; }
void ftp_macros_forget() { macnum = 0; }

int ftp_macro_read(FILE *in, const char *name)
{
  if (macnum >= FTP_MAX_MACROS) return -3;
  int start = macnum == 0 ? 0 : macros[macnum - 1].mac_end + 1;
  int pos = start;
  int c;
  bool full = false;
  while ((c = getc(in)) != EOF) {
    if (pos >= FTP_MACBUF_SIZE) {
      full = true;
      break;
    }
    if (c == '\n') {
      if (pos == start) {  // an empty first line: an empty macro
        macbuf[pos] = '\0';
        break;
      }
      if (macbuf[pos - 1] == '\0') {  // an empty line ends the macro
        pos--;
        break;
      }
      macbuf[pos++] = '\0';
    } else {
      macbuf[pos++] = (char)c;
    }
  }
  if (full) {
    // The rest of the body, up to its empty line, is dropped.
    int prev = c;
    while ((c = getc(in)) != EOF && !(c == '\n' && prev == '\n')) prev = c;
    return -2;
  }
  if (c == EOF) return -1;
  Macel &m = macros[macnum];
  snprintf(m.mac_name, sizeof m.mac_name, "%.9s", name);
  m.mac_start = start;
  m.mac_end = pos;
  macnum++;
  return 0;
}

void ftp_macdef(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (macnum >= FTP_MAX_MACROS || (argc < 2 && !ftp_another("macro name"))) {
    f.code = -1;
    return;
  }
  char name[9];
  snprintf(name, sizeof name, "%.8s", argv[1]);
  f.code = ftp_macro_read(stdin, name) == 0 ? 0 : -1;
}

void ftp_domacro(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc < 2 && !ftp_another("macro name")) {
    printf("Usage: %s macro_name.\n", argv[0]);
    f.code = -1;
    return;
  }
  const Macel *m = nullptr;
  for (int i = 0; i < macnum && !m; i++)
    if (strncmp(argv[1], macros[i].mac_name, 9) == 0) m = &macros[i];
  if (!m) {
    printf("'%s' macro not found.\n", argv[1]);
    f.code = -1;
    return;
  }
  if (depth >= FTP_MAX_MACRO_DEPTH) {
    printf("'%s': macros nested too deep.\n", argv[1]);
    f.code = -1;
    return;
  }
  // The invocation's words and line outlive the lines the macro runs.
  std::vector<std::string> words(argv, argv + argc);
  char saved[FTP_LINE_SIZE];
  memcpy(saved, f.line, sizeof saved);
  depth++;
  int j = 2;
  bool loop;
  do {
    loop = false;
    for (int cp = m->mac_start; cp < m->mac_end; cp += (int)strlen(macbuf + cp) + 1) {
      if (!expand_line(macbuf + cp, words, j, &loop, f.line)) {
        printf("'%s': macro line too long.\n", words[1].c_str());
        f.code = -1;
        loop = false;
        break;
      }
      ftp_makeargv();
      if (f.margc == 0) continue;
      const FtpCmd *c = ftp_getcmd(f.margv[0]);
      if (c == &ftpAmbiguous) {
        printf("?Ambiguous command\n");
        f.code = -1;
      } else if (!c || (!c->c_handler_v && !c->c_handler_0 && !c->c_handler_1)) {
        printf("?Invalid command\n");
        f.code = -1;
      } else if (c->c_conn && !f.connected) {
        printf("Not connected.\n");
        f.code = -1;
      } else {
        if (f.verbose > 0) printf("%s\n", f.line);
        if (c->c_handler_v)
          c->c_handler_v(f.margc, f.margv);
        else if (c->c_handler_0)
          c->c_handler_0();
        else
          c->c_handler_1(f.altarg ? f.altarg : "");
        if (f.bell && c->c_bell) putchar('\007');
        fflush(stdout);
      }
    }
  } while (loop && ++j < argc);
  depth--;
  memcpy(f.line, saved, sizeof saved);
  ftp_makeargv();
}
