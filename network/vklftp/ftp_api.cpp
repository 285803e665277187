// The ftp client's programmatic layer and its command interpreter.

#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "network/vklftp/ftp.h"
#include "network/vklftp/ftp_state.h"

// Turns each call of the programmatic interface into a command line and runs it through the
// command table, so that a caller's step takes the same path as ftpCommandLine. run_expect builds
// the line, run_line stores it and has ftp_makeargv cut it, and ftpFunc finds the handler, which
// leaves its result in gFtp.code. ftpLogin skips the line and calls ftp_setpeer directly. gFtp
// holds the conversation and nothing here locks it; the time-out, port and login live outside it
// and so survive ftpInit, which has to run before ftpLogin to choose the port.
FtpState gFtp = [] {
  FtpState s{};
  // Descriptor 0 is valid, so -1 marks a socket that is not open.
  s.ctrl = -1;
  s.data = -1;
  s.listfd = -1;
  s.code = -1;
  s.ftp_port = 21;
  return s;
}();

namespace {

int timeout_s = 10;
int port_setting = 0;
// The plotters' standard login, in effect until ftpSetLogin changes it.
constexpr const char *kDefaultUser = "vkl";
constexpr const char *kDefaultPassword = "tqz";
char login_user[100] = "vkl";
char login_pass[100] = "tqz";

// Writes `fmt` and its arguments into the command line, cuts it into words
// and runs it; -1 when the line does not fit.
int run_line(const char *text)
{
  FtpState &f = gFtp;
  // The terminating null needs a byte too; a longer line is refused, since a cut one would run a
  // different command.
  if (strlen(text) >= sizeof f.line) {
    f.code = -1;
    return -1;
  }
  snprintf(f.line, sizeof f.line, "%s", text);
  ftp_makeargv();
  if (f.margc == 0) {
    f.code = -1;
    return -1;
  }
  return ftpFunc(f.margc, f.margv, f.altarg);
}

// Runs "<word> <arg>" and compares the code with `want`.
int run_expect(const char *word, const char *arg, int want)
{
  char text[FTP_LINE_SIZE + 1];
  int n = arg ? snprintf(text, sizeof text, "%s %s", word, arg) : snprintf(text, sizeof text, "%s", word);
  if (n < 0 || n >= FTP_LINE_SIZE) {
    gFtp.code = -1;
    return -1;
  }
  // A failed line ends here; a good reply still has to be the exact one wanted, so 250 after "put"
  // counts as failure.
  if (run_line(text) < 0) return -1;
  return gFtp.code == want ? 0 : -1;
}

}  // namespace

int ftpTimeoutMs() { return timeout_s * 1000; }
const char *ftpLoginUser() { return login_user; }
const char *ftpLoginPassword() { return login_pass; }

void ftpSetTimeout(int seconds) { timeout_s = seconds > 0 ? seconds : 1; }
void ftpSetPort(int port) { port_setting = port > 0 && port < 65536 ? port : 0; }
void ftpSetLogin(const char *user, const char *password)
{
  if (user) snprintf(login_user, sizeof login_user, "%s", user);
  if (password) snprintf(login_pass, sizeof login_pass, "%s", password);
}
void ftpDefaultLogin() { ftpSetLogin(kDefaultUser, kDefaultPassword); }
int ftpCode() { return gFtp.code; }
const char *ftpReplyString() { return gFtp.reply_string; }
const char *ftpLocalDir() { return gFtp.localdir; }

int ftpInit()
{
  FtpState &f = gFtp;
  ftp_pswitch(0);  // the primary connection current again
  f.tick = 0;
  if (port_setting) {
    f.ftp_port = port_setting;
  } else {
    // Without a service entry the client takes the standard port.
    servent se, *sp = nullptr;
    char buf[1024];
    // The lookup can return 0 without finding an entry, so sp is tested as well; s_port comes in
    // network byte order.
    f.ftp_port = getservbyname_r("ftp", "tcp", &se, buf, sizeof buf, &sp) == 0 && sp ? ntohs((uint16_t)sp->s_port) : 21;
  }
  f.doglob = f.interactive = f.autologin = 1;
  f.passivemode = f.verbose = f.cpend = 0;
  f.crflag = 1;
  f.sendport = -1;
  f.localdir[0] = '\0';
  f.pasv[0] = '\0';
  f.expect_pasv = 0;
  f.home[0] = '\0';
  const char *name = getlogin();
  passwd pw, *pp = nullptr;
  char buf[4096];
  // getlogin can give null in a process without a terminal, such as a daemon; the user id then
  // finds the home directory.
  if (!name || getpwnam_r(name, &pw, buf, sizeof buf, &pp) != 0 || !pp)
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &pp) != 0) pp = nullptr;
  if (pp && pp->pw_dir) snprintf(f.home, sizeof f.home, "%s", pp->pw_dir);
  return 1;
}

int ftpLogin(const char *host)
{
  if (!host || strlen(host) > 150) {
    gFtp.code = -1;
    return -1;
  }
  char w0[] = "ftp";
  char w1[160];
  snprintf(w1, sizeof w1, "%s", host);
  char *argv[] = {w0, w1, nullptr};
  ftp_setpeer(2, argv);
  // ftp_setpeer returns nothing. It asks the system type last, so 215 here means that the
  // connection and the login went through.
  return gFtp.code == 215 ? 0 : -1;
}

int ftpBin() { return run_expect("bin", nullptr, 200); }
int ftpChangeDir(const char *dir) { return run_expect("cd", dir, 250); }
int ftplcd(const char *dir) { return run_expect("lcd", dir, 0); }
int ftpPut(const char *name) { return run_expect("put", name, 226); }
int ftpMPut(const char *name) { return run_expect("mput", name, 226); }
int ftpMkDir(const char *dir) { return run_expect("mkdir", dir, 257); }
int ftpPrompt() { return run_line("prompt"); }
// "bye" needs no connection in the table, so this may follow a failed login.
int ftpClose() { return run_line("bye"); }
int ftpCommandLine(const char *text) { return run_line(text); }

int ftpFunc(int margc, char **margv, const char *marg)
{
  FtpState &f = gFtp;
  if (margc < 1 || !margv || !margv[0]) {
    f.code = -1;
    return -1;
  }
  const FtpCmd *c = ftp_getcmd(margv[0]);
  if (c == &ftpAmbiguous) {
    printf("?Ambiguous command\n");
    f.code = -1;
    return -1;
  }
  if (!c || (!c->c_handler_v && !c->c_handler_0 && !c->c_handler_1)) {
    printf("?Invalid command\n");
    f.code = -1;
    return -1;
  }
  if (c->c_conn && !f.connected) {
    printf("Not connected.\n");
    f.code = -1;
    return -1;
  }
  // The code is not cleared before the call: a handler that neither sends a command nor sets it
  // leaves the previous result standing.
  if (c->c_handler_v)
    c->c_handler_v(margc, margv);
  else if (c->c_handler_0)
    c->c_handler_0();
  else
    c->c_handler_1(marg ? marg : "");
  fflush(stdout);
  if (f.code < 0) return -1;
  if (f.bell && c->c_bell) {
    putchar('\007');
    fflush(stdout);
  }
  return 0;
}

const FtpCmd *ftp_getcmd(const char *name)
{
  const FtpCmd *found = nullptr;
  int nmatches = 0;
  for (const FtpCmd *c = ftpCmdTab; c->c_name; c++) {
    // An exact name wins over longer ones: "cd" is found although "cdup" starts with it, while
    // "re" fits several entries and is ambiguous.
    if (strcmp(name, c->c_name) == 0) return c;
    if (strncmp(name, c->c_name, strlen(name)) == 0) {
      nmatches++;
      found = c;
    }
  }
  if (nmatches > 1) return &ftpAmbiguous;
  return nmatches == 1 ? found : nullptr;
}

void ftp_makeargv()
{
  FtpState &f = gFtp;
  const char *s = f.line;
  char *out = f.argbuf;
  char *end = f.argbuf + sizeof f.argbuf - 1;
  f.margc = 0;
  f.altarg = nullptr;
  while (f.margc < FTP_MAX_WORDS - 1) {
    while (*s == ' ' || *s == '\t') s++;
    if (!*s) break;
    // altarg points into the uncut line, so quotes and backslashes are still in it.
    if (f.margc == 1) f.altarg = s;
    f.margv[f.margc++] = out;
    // '!' and '$' at the very start of the line stand alone.
    if (s == f.line && (*s == '!' || *s == '$')) {
      *out++ = *s++;
      *out++ = '\0';
      continue;
    }
    bool quoted = false;
    while (*s && out < end) {
      if (*s == '\\' && s[1]) {
        *out++ = s[1];
        s += 2;
      } else if (*s == '"') {
        // Quotes are dropped and only keep blanks inside a word: put "a b" gives two words.
        quoted = !quoted;
        s++;
      } else if (!quoted && (*s == ' ' || *s == '\t')) {
        break;
      } else {
        *out++ = *s++;
      }
    }
    *out++ = '\0';
    if (out >= end) break;
  }
  f.margv[f.margc] = nullptr;
}

int ftp_another(const char * /*prompt*/)
{
  // There is no terminal to ask: a missing argument fails the command.
  return 0;
}

char *ftp_globulize(const char *name)
{
  if (!gFtp.doglob) return strdup(name);
  char **v = ftpglob(name);
  if (ftp_globerr) {
    ftp_blkfree(v);
    free(v);
    return nullptr;
  }
  if (!v) return strdup(name);  // no match: the name as typed
  // Only the first match is kept; the caller frees it.
  char *first = v[0];
  if (first)
    for (char **p = v + 1; *p; p++) free(*p);
  free(v);
  return first;
}
