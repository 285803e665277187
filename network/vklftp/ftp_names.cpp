// Derived file names: the character translation of "ntrans" and the
// template mapping of "nmap", applied to a name the client makes from the
// other side's name (a local name from a remote one, or the reverse).

#include <cstdio>
#include <cstring>
#include <string>

#include "network/vklftp/ftp_state.h"

namespace {

constexpr int NAME_BUF = 4096;

struct Token {
  const char *start;
  size_t len;
  bool recorded;
};

// One alternative of a bracketed list or the whole output template, with
// "$0", "$1".."$9" and '\' substituted.
void substitute(const char *p, const char *end, const char *name, const Token *toks, std::string *out)
{
  while (p < end) {
    if (*p == '\\' && p + 1 < end) {
      *out += p[1];
      p += 2;
    } else if (*p == '$' && p + 1 < end && p[1] == '0') {
      *out += name;
      p += 2;
    } else if (*p == '$' && p + 1 < end && p[1] >= '1' && p[1] <= '9') {
      const Token &t = toks[p[1] - '1'];
      if (t.recorded) out->append(t.start, t.len);
      p += 2;
    } else {
      *out += *p++;
    }
  }
}

}  // namespace

const char *ftp_dotrans(const char *name)
{
  static char buf[NAME_BUF];
  FtpState &f = gFtp;
  size_t outlen = strlen(f.ntout);
  size_t k = 0;
  for (const char *p = name; *p && k < sizeof buf - 1; p++) {
    const char *hit = strchr(f.ntin, *p);
    if (!hit) {
      buf[k++] = *p;
      continue;
    }
    size_t pos = (size_t)(hit - f.ntin);
    if (pos < outlen) buf[k++] = f.ntout[pos];
  }
  buf[k] = '\0';
  return buf;
}

const char *ftp_domap(const char *name)
{
  static char buf[NAME_BUF];
  FtpState &f = gFtp;
  Token toks[9] = {};
  int last = -1;
  const char *n = name;
  const char *t = f.mapin;
  while (*n && *t) {
    if (*t == '\\' && t[1]) {
      if (t[1] != *n) break;
      n++;
      t += 2;
    } else if (*t == '$' && t[1] >= '1' && t[1] <= '9') {
      char delim = t[2];
      if (*n != delim) {
        const char *start = n;
        while (*n && *n != delim) n++;
        toks[t[1] - '1'] = {start, (size_t)(n - start), true};
        last = t[1] - '1';
      }
      t += 2;
    } else {
      if (*t != *n) break;
      n++;
      t++;
    }
  }
  if (*n && last >= 0) toks[last].recorded = false;

  std::string out;
  for (const char *p = f.mapout; *p;) {
    if (*p == '\\' && p[1]) {
      out += p[1];
      p += 2;
    } else if (*p == '$' && p[1] >= '0' && p[1] <= '9') {
      substitute(p, p + 2, name, toks, &out);
      p += 2;
    } else if (*p == '[') {
      const char *close = p + 1;
      while (*close && *close != ']') close += *close == '\\' && close[1] ? 2 : 1;
      if (!*close) return name;  // an open bracket: no mapping
      const char *alt = p + 1;
      while (alt <= close) {
        const char *comma = alt;
        while (comma < close && *comma != ',') comma += *comma == '\\' && comma + 1 < close ? 2 : 1;
        bool reference = comma - alt == 2 && alt[0] == '$' && alt[1] >= '1' && alt[1] <= '9';
        if (!reference || toks[alt[1] - '1'].recorded) {
          substitute(alt, comma, name, toks, &out);
          break;
        }
        alt = comma + 1;
      }
      p = close + 1;
    } else {
      out += *p++;
    }
  }
  if (out.empty()) return name;
  snprintf(buf, sizeof buf, "%s", out.c_str());
  return buf;
}

const char *ftp_derive_name(const char *name)
{
  if (gFtp.ntflag) name = ftp_dotrans(name);
  if (gFtp.mapflag) name = ftp_domap(name);
  return name;
}

void ftp_setntrans(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc == 1) {
    f.ntflag = 0;
    f.code = 0;
    return;
  }
  f.ntflag++;
  f.code = f.ntflag;
  snprintf(f.ntin, sizeof f.ntin, "%.16s", argv[1]);
  snprintf(f.ntout, sizeof f.ntout, "%.16s", argc > 2 ? argv[2] : "");
}

void ftp_setnmap(int argc, char ** /*argv*/)
{
  FtpState &f = gFtp;
  if (argc == 1) {
    f.mapflag = 0;
    f.code = 0;
    return;
  }
  if (argc < 3 && !ftp_another("mapout")) {
    f.code = -1;
    return;
  }
  // The templates come from the rest of the line, so that the output
  // template may hold blanks: the input template up to the first blank,
  // the output template after the blanks that follow it.
  const char *rest = f.altarg ? f.altarg : "";
  if (f.proxy) {  // "proxy nmap ...": the command word is skipped
    while (*rest && *rest != ' ' && *rest != '\t') rest++;
    while (*rest == ' ' || *rest == '\t') rest++;
  }
  const char *blank = rest;
  while (*blank && *blank != ' ' && *blank != '\t') blank++;
  const char *out = blank;
  while (*out == ' ' || *out == '\t') out++;
  f.mapflag = 1;
  f.code = 1;
  snprintf(f.mapin, sizeof f.mapin, "%.*s", (int)(blank - rest), rest);
  snprintf(f.mapout, sizeof f.mapout, "%s", out);
}
