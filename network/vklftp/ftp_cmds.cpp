// The ftp command table and the core commands: open, transfer type, remote
// and local directories, put, close and bye, and the simple settings.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "network/vklftp/ftp_state.h"

namespace {

// Holds the handlers behind the command table at its end, and the steps that open and close a
// connection. ftpFunc picks an entry and calls its handler, which reports through gFtp.code: the
// server's reply code after ftp_command, or a small local value, with -1 for failure. Setting
// commands change flags in gFtp that later commands read. Transfer and listing commands work out
// the local and remote names and leave the data to ftp_sendrequest and ftp_recvrequest; mget,
// mdelete and a proxied mput first collect names with remglob. ftp_setpeer has to connect before
// the commands marked as needing a connection can run.
struct FtpType {
  const char *t_name;
  const char *t_mode;
  // The number by which ftp_changetype finds an entry; do_settype finds it by t_name instead.
  int t_type;
  const char *t_arg;
};

// The entry with a null name ends both searches. "binary" and "image" are two names for one type,
// so a search by number stops at "binary".
const FtpType types[] = {
    {"ascii", "A", FTP_TYPE_A, nullptr},  {"binary", "I", FTP_TYPE_I, nullptr}, {"image", "I", FTP_TYPE_I, nullptr},
    {"ebcdic", "E", FTP_TYPE_E, nullptr}, {"tenex", "L", FTP_TYPE_L, nullptr},  {nullptr, nullptr, 0, nullptr},
};

// dst must have room for FTP_NAME_SIZE bytes; a longer name is cut to fit.
void set_name(char *dst, const char *src) { snprintf(dst, FTP_NAME_SIZE, "%s", src); }

// Sends a command and, when the server does not know it (500), its older
// X form.
void with_fallback(const char *cmd, const char *xcmd, const char *arg)
{
  int r = arg ? ftp_command("%s %s", cmd, arg) : ftp_command("%s", cmd);
  // Only 500 leads to the second try. A reply such as 550 means that the server knew the command
  // and refused it, so that answer stands.
  if (r == FTP_ERROR && gFtp.code == 500) {
    if (gFtp.verbose) printf("%s command not recognized, trying %s\n", cmd, xcmd);
    if (arg)
      ftp_command("%s %s", xcmd, arg);
    else
      ftp_command("%s", xcmd);
  }
}

// The one argument of a directory command, or null (code -1).
const char *one_arg(int argc, char **argv)
{
  // ftp_another returns 0, so a missing argument ends here and argv[1] is read only when it
  // exists.
  if (argc < 2 && !ftp_another("directory")) {
    gFtp.code = -1;
    return nullptr;
  }
  return argv[1];
}

void do_settype(const char *name)
{
  FtpState &f = gFtp;
  const FtpType *p = types;
  while (p->t_name && strcmp(name, p->t_name) != 0) p++;
  if (!p->t_name) {
    printf("%s: unknown mode\n", name);
    f.code = -1;
    return;
  }
  // Type L needs a byte size: with the "8" that ftp_setpeer stores, "tenex" sends "TYPE L 8". The
  // other types have no argument and send the letter alone.
  const char *arg = p->t_type == FTP_TYPE_L ? f.bytename : p->t_arg;
  int r = arg && *arg ? ftp_command("TYPE %s %s", p->t_mode, arg) : ftp_command("TYPE %s", p->t_mode);
  // The records change only once the server has accepted, so a refused type leaves both sides
  // agreeing on the old one.
  if (r == FTP_COMPLETE) {
    set_name(f.typename_, p->t_name);
    // type is the user's choice and curtype what the server is set to; ftp_changetype later moves
    // curtype alone.
    f.curtype = f.type = p->t_type;
  }
}

void settype(int argc, char **argv)
{
  if (argc > 2) {
    gFtp.code = -1;
    return;
  }
  if (argc < 2) {
    printf("Using %s mode to transfer files.\n", gFtp.typename_);
    gFtp.code = 0;
    return;
  }
  do_settype(argv[1]);
}

void setascii() { do_settype("ascii"); }
void setbinary() { do_settype("binary"); }
void settenex() { do_settype("tenex"); }
// Serves "form", "mode" and "struct": they fail without sending anything, so the values recorded
// when the connection was opened stay true.
void setrefused() { gFtp.code = -1; }

void cd(int argc, char **argv)
{
  if (const char *d = one_arg(argc, argv)) with_fallback("CWD", "XCWD", d);
}
void cdup() { with_fallback("CDUP", "XCUP", nullptr); }
void makedir(int argc, char **argv)
{
  if (const char *d = one_arg(argc, argv)) with_fallback("MKD", "XMKD", d);
}
void removedir(int argc, char **argv)
{
  if (const char *d = one_arg(argc, argv)) with_fallback("RMD", "XRMD", d);
}
void pwd()
{
  // The reply is the whole point of this command, so it is asked for with verbose on and the
  // user's setting is put back afterwards.
  int old = gFtp.verbose;
  gFtp.verbose = 1;
  with_fallback("PWD", "XPWD", nullptr);
  gFtp.verbose = old;
}

// "lcd": the client's own local directory changes; the process's working
// directory stays as it is.
void lcd(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc > 2) {
    f.code = -1;
    return;
  }
  char *dir = ftp_globulize(argc < 2 ? "." : argv[1]);
  if (!dir) {
    f.code = -1;
    return;
  }
  // Larger than localdir on purpose: a path that is too long for localdir arrives here whole and
  // is refused below, where an equal size would have cut it unnoticed.
  char path[sizeof f.localdir + 256];
  ftp_localpath(dir, path, sizeof path);
  free(dir);
  struct stat st;
  // All checks come before localdir is written, so a failed "lcd" leaves the old directory in
  // effect.
  if (strlen(path) >= sizeof f.localdir || stat(path, &st) < 0 || !S_ISDIR(st.st_mode)) {
    f.code = -1;
    return;
  }
  // Trailing slashes go, so "/srv/ftp//" becomes "/srv/ftp"; the bound n > 1 keeps the root "/"
  // from becoming empty, which would mean that no directory is set.
  size_t n = strlen(path);
  while (n > 1 && path[n - 1] == '/') path[--n] = '\0';
  memcpy(f.localdir, path, n + 1);
  f.code = 0;
}

// Serves "put", "send" and "append", with the local name first and an optional remote name second.
void put(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc < 2 || argc > 3) {
    f.code = -1;
    return;
  }
  const char *local_word = argv[1];
  const char *remote_word = argc == 3 ? argv[2] : nullptr;
  // A pattern gives its first match only; mput is the command that stores every match.
  char *local = ftp_globulize(local_word);
  if (!local) {
    f.code = -1;
    return;
  }
  const char *remote = remote_word ? remote_word : ftp_derive_name(local);
  // argv[0] is the word as typed and may be shortened, so the first letter decides: of the
  // commands that lead here only "append" starts with 'a'.
  const char *cmd = argv[0][0] == 'a' ? "APPE" : (f.sunique ? "STOU" : "STOR");
  // Tells ftp_sendrequest whether expansion made a name differ from the one typed.
  int changed = strcmp(local, local_word) != 0 || (remote_word && strcmp(remote, remote_word) != 0);
  ftp_sendrequest(cmd, local, remote, changed);
  // Freed only after the request, because remote may have been derived from it.
  free(local);
}

// "bye": both connections closed; the primary one is current again, so a
// later login without ftpInit does not run on the alternate connection.
void quit()
{
  // The current connection goes first, then the alternate one. With neither open no command is
  // sent and the code keeps its earlier value.
  if (gFtp.connected) ftp_disconnect();
  ftp_pswitch(1);
  if (gFtp.connected) ftp_disconnect();
  ftp_pswitch(0);
}

// The new value is also the command's code, 1 or 0. Neither is negative, so switching something
// off counts as success just as switching it on does.
void toggle(int *flag)
{
  *flag = !*flag;
  gFtp.code = *flag;
}
void setbell()
{
  toggle(&gFtp.bell);
  printf("Bell mode %s.\n", gFtp.bell ? "on" : "off");
}
void settrace() { toggle(&gFtp.traceflag); }
void sethash()
{
  toggle(&gFtp.hash);
  // hash and tick exclude each other: switching one on clears the other, here and in settick.
  if (gFtp.hash) gFtp.tick = 0;
}
void settick()
{
  toggle(&gFtp.tick);
  if (gFtp.tick) gFtp.hash = 0;
}
void setverbose() { toggle(&gFtp.verbose); }
void setport()
{
  // ftpInit leaves -1 here, which counts as on: the first call gives 0, the next 1, then 0 again.
  gFtp.sendport = gFtp.sendport ? 0 : 1;
  gFtp.code = gFtp.sendport;
}
void setprompt() { toggle(&gFtp.interactive); }
void setglob() { toggle(&gFtp.doglob); }
void setcase() { toggle(&gFtp.mcase); }
void setcr() { toggle(&gFtp.crflag); }
void setsunique() { toggle(&gFtp.sunique); }
void setrunique() { toggle(&gFtp.runique); }
void setpassive() { toggle(&gFtp.passivemode); }

void setdebug(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc > 1) {
    char *end;
    long v = strtol(argv[1], &end, 10);
    // The whole word has to be a number from 0 to 1000: "5x" fails on the character left over and
    // changes nothing.
    if (*end || v < 0 || v > 1000) {
      f.code = -1;
      return;
    }
    f.debug = (int)v;
  } else {
    // Without a number any level drops to 0, and 0 becomes 1; a level of 5 is therefore not
    // restored by a second call.
    f.debug = !f.debug;
  }
  // The lowest bit of options follows debug, whatever its level; the other bits stay.
  if (f.debug)
    f.options |= 1;
  else
    f.options &= ~1;
  // The code tells only on or off, so "debug 3" gives 1.
  f.code = f.debug > 0;
}

void syst() { ftp_command("SYST"); }

// A command's argument `n`, or null (code -1) when it is missing.
const char *need(int argc, char **argv, int n)
{
  // argv[n] exists only when argc is at least n + 1: argument 1 needs two words, the command name
  // being word 0.
  if (argc <= n) {
    ftp_another("argument");
    gFtp.code = -1;
    return nullptr;
  }
  return argv[n];
}

void delete_cmd(int argc, char **argv)
{
  if (const char *name = need(argc, argv, 1)) ftp_command("DELE %s", name);
}
void renamefile(int argc, char **argv)
{
  const char *from = need(argc, argv, 1);
  // Both names are checked before anything is sent, so a missing second name cannot leave a rename
  // half begun on the server.
  const char *to = from ? need(argc, argv, 2) : nullptr;
  // The new name follows only when the server has accepted the old one and asks for more; after
  // any other reply that reply is the result.
  if (to && ftp_command("RNFR %s", from) == FTP_CONTINUE) ftp_command("RNTO %s", to);
}
void do_chmod(int argc, char **argv)
{
  const char *mode = need(argc, argv, 1);
  const char *file = mode ? need(argc, argv, 2) : nullptr;
  if (file) ftp_command("SITE CHMOD %s %s", mode, file);
}
void sizecmd(int argc, char **argv)
{
  if (const char *name = need(argc, argv, 1)) ftp_command("SIZE %s", name);
}
void modtime(int argc, char **argv)
{
  const char *name = need(argc, argv, 1);
  if (!name) return;
  int old = gFtp.verbose;
  // Unless debugging is on, verbose is -1 for this one command; the answer can be read from the
  // reply line. The old value comes back whatever the reply.
  if (!gFtp.debug) gFtp.verbose = -1;
  ftp_command("MDTM %s", name);
  gFtp.verbose = old;
}
// "umask", "idle", "rhelp" and "rstatus": the command alone or with its
// one argument.
void with_optional(int argc, char **argv, const char *cmd, bool loud)
{
  int old = gFtp.verbose;
  // For commands whose reply is the information asked for, verbose is forced on during the
  // exchange.
  if (loud) gFtp.verbose = 1;
  if (argc < 2)
    ftp_command("%s", cmd);
  else
    ftp_command("%s %s", cmd, argv[1]);
  gFtp.verbose = old;
}
void do_umask(int argc, char **argv) { with_optional(argc, argv, "SITE UMASK", true); }
void idle_cmd(int argc, char **argv) { with_optional(argc, argv, "SITE IDLE", true); }
void rmthelp(int argc, char **argv) { with_optional(argc, argv, "HELP", true); }
void rmtstatus(int argc, char **argv) { with_optional(argc, argv, "STAT", false); }

// "quote" and "site": the words joined by blanks, sent as one line (a '%'
// in them is sent as it is).
void quote1(const char *prefix, int argc, char **argv)
{
  if (argc < 2) {
    ftp_another("command line to send");
    gFtp.code = -1;
    return;
  }
  // The spare 16 bytes leave room for the prefix "SITE " in front of words taken from a full line.
  char buf[FTP_LINE_SIZE + 16];
  snprintf(buf, sizeof buf, "%s", prefix);
  for (int i = 1; i < argc; i++) {
    if (i > 1) strncat(buf, " ", sizeof buf - strlen(buf) - 1);
    // The bound is the room left less one byte for the null that strncat adds itself, so buf stays
    // terminated.
    strncat(buf, argv[i], sizeof buf - strlen(buf) - 1);
  }
  // A preliminary reply announces another one. Left unread, the final reply would be taken as the
  // answer to the next command.
  if (ftp_command("%s", buf) == FTP_PRELIM)
    while (ftp_getreply(0) == FTP_PRELIM) {}
}
void quote(int argc, char **argv) { quote1("", argc, argv); }
void site(int argc, char **argv) { quote1("SITE ", argc, argv); }

void user(int argc, char **argv)
{
  if (argc < 2 || argc > 4) {
    gFtp.code = -1;
    return;
  }
  // The server leads this exchange: each further word is sent only when the last reply asks for
  // it. A name accepted at once needs no password, and a word asked for but not given fails the
  // command.
  int n = ftp_command("USER %s", argv[1]);
  if (n == FTP_CONTINUE) {
    // There is no terminal to read a password or an account from.
    if (argc < 3) {
      gFtp.code = -1;
      return;
    }
    n = ftp_command("PASS %s", argv[2]);
  }
  int acct_sent = 0;
  if (n == FTP_CONTINUE) {
    if (argc < 4) {
      gFtp.code = -1;
      return;
    }
    // Remembers that the account has gone out, so the last step does not send it a second time.
    acct_sent = 1;
    n = ftp_command("ACCT %s", argv[3]);
  }
  // An account that was given but not asked for is sent once the login is complete.
  if (n == FTP_COMPLETE && argc == 4 && !acct_sent) ftp_command("ACCT %s", argv[3]);
}

void account(int argc, char **argv)
{
  if (argc < 2) {
    gFtp.code = -1;
    return;
  }
  char acct[128] = "";
  // The words are joined without blanks: "account ab cd" sends "ACCT abcd". At most 127 characters
  // fit.
  for (int i = 1; i < argc; i++) strncat(acct, argv[i], sizeof acct - strlen(acct) - 1);
  ftp_command("ACCT %s", acct);
}

void restart(int argc, char **argv)
{
  if (argc != 2) {
    printf("restart: offset not specified\n");
    gFtp.code = -1;
    return;
  }
  char *end;
  long v = strtol(argv[1], &end, 10);
  // A leftover character or a negative offset is refused before restart_point is touched.
  if (*end || v < 0) {
    gFtp.code = -1;
    return;
  }
  // Nothing is sent yet. The offset waits for the next "get", and getit clears it after use.
  gFtp.restart_point = v;
  gFtp.code = 0;
}

// "reset": the replies still waiting on the control connection are read.
void reset()
{
  while (gFtp.ctrl >= 0 && ftp_pending()) ftp_getreply(0);
}

const char *onoff(int flag) { return flag ? "on" : "off"; }

// Asks whether to go on with `file` of command `cmd`: yes at once unless
// prompting is on, else a line of standard input ("n" or none: no).
int confirm(const char *cmd, const char *file)
{
  // ftpInit switches prompting on, so a program without a terminal has to call ftpPrompt before a
  // multi-file command, or it waits on standard input here.
  if (!gFtp.interactive) return 1;
  printf("%s %s? ", cmd, file);
  fflush(stdout);
  char buf[FTP_LINE_SIZE];
  if (!fgets(buf, sizeof buf, stdin)) return 0;
  // Only a line that starts with 'n' or 'N' declines; an empty line counts as yes.
  return buf[0] != 'n' && buf[0] != 'N';
}

// A derived local name: lower case when case mapping is on and the remote
// name has no lower-case letter.
void derive_local(const char *remote, char *out, size_t size)
{
  snprintf(out, size, "%s", remote);
  if (!gFtp.mcase) return;
  // One lower-case letter is enough to keep the name as it is: "README.TXT" becomes "readme.txt",
  // but "Readme.TXT" stays.
  for (const char *p = remote; *p; p++)
    if (*p >= 'a' && *p <= 'z') return;
  for (char *p = out; *p; p++)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
}

// "get", "recv" (restartit 0), "reget" (1) and "newer" (-1).
void getit(int argc, char **argv, int restartit, const char *mode)
{
  FtpState &f = gFtp;
  if (argc < 2 || argc > 3) {
    ftp_another("remote-file");
    f.code = -1;
    return;
  }
  const char *remote = argv[1];
  char derived[4096];
  const char *local_word = argc == 3 ? argv[2] : nullptr;
  // With no local name given, the remote one goes through case mapping first and then through the
  // name rules of ftp_derive_name.
  if (!local_word) {
    derive_local(remote, derived, sizeof derived);
    local_word = ftp_derive_name(derived);
  }
  char *local = ftp_globulize(local_word);
  if (!local) {
    f.code = -1;
    return;
  }
  char path[4096 + 256];
  // The process does not change directory for "lcd", so the stat below needs the path resolved
  // against the client's own. The transfer itself is given local, not path.
  ftp_localpath(local, path, sizeof path);
  struct stat st;
  bool exists = stat(path, &st) == 0;
  if (restartit == 1) {
    if (!exists) {
      free(local);
      return;
    }
    // The transfer resumes at the end of what is already here: a local file of 700 bytes asks for
    // the data from offset 700.
    f.restart_point = st.st_size;
  } else if (restartit == -1 && exists) {
    int old = f.verbose;
    if (!f.debug) f.verbose = -1;
    int r = ftp_command("MDTM %s", remote);
    f.verbose = old;
    int yy, mo, dd, hh, mi, ss;
    // Without a readable time no comparison is possible, so nothing is retrieved. The format skips
    // the reply code and cuts the 14 digits after it into a four-digit year and five two-digit
    // fields.
    if (r != FTP_COMPLETE ||
        sscanf(f.reply_string, "%*s %04d%02d%02d%02d%02d%02d", &yy, &mo, &dd, &hh, &mi, &ss) != 6) {
      free(local);
      return;
    }
    struct tm tm {};
    // struct tm counts years from 1900 and months from 0, so year 2000 is stored as 100 and
    // January as 0.
    tm.tm_year = yy - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = dd;
    tm.tm_hour = hh;
    tm.tm_min = mi;
    tm.tm_sec = ss;
    // MDTM gives universal time, hence timegm; mktime would shift it by the local zone. Equal
    // times still retrieve the file, as only a strictly newer local one stops here.
    if (st.st_mtime > timegm(&tm)) {
      printf("Local file \"%s\" is newer than remote file \"%s\"\n", local, remote);
      free(local);
      return;
    }
  }
  // Compares with the name the user would expect: the second word if there was one, else the
  // remote name.
  int changed = strcmp(local, argc == 3 ? argv[2] : remote) != 0;
  // With an offset set, the file is opened to be updated, because mode "w" would throw away the
  // part already retrieved.
  ftp_recvrequest("RETR", local, remote, f.restart_point ? "r+w" : mode, changed);
  // An offset serves one transfer; left in place it would make the next "get" start in the middle
  // of its file.
  f.restart_point = 0;
  free(local);
}
void get(int argc, char **argv) { getit(argc, argv, 0, "w"); }
void reget(int argc, char **argv) { getit(argc, argv, 1, "r+w"); }
void newer(int argc, char **argv) { getit(argc, argv, -1, "w"); }

// A listed remote name that is safe as a local name: no directory parts,
// no "..", no control characters.
bool safe_listed_name(const char *name)
{
  // The server chooses these names, and one such as "../x" would be written outside the local
  // directory. The test for ".." covers the whole name, so "a..b" is refused too.
  if (strchr(name, '/') || strstr(name, "..")) return false;
  // Read as unsigned, since bytes from 0x80 up, as in UTF-8 names, would be negative in a signed
  // char and fail the test as control characters.
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; p++)
    if (*p < 0x20 || *p == 0x7f) return false;
  return true;
}

// The remote names that the patterns give: the patterns themselves when
// globbing is off, else the server's name listing of each (NLST into a
// private temporary file). False when the listing cannot be kept.
bool remglob(int argc, char **argv, std::vector<std::string> *names, int doswitch)
{
  FtpState &f = gFtp;
  names->clear();
  if (!f.doglob) {
    for (int i = 1; i < argc; i++) names->emplace_back(argv[i]);
    return true;
  }
  char temp[] = "/tmp/ftpXXXXXX";
  int fd = mkostemp(temp, O_CLOEXEC);
  if (fd < 0) return false;
  // Only the name is needed from here on: ftp_recvrequest opens the file itself, once for each
  // pattern.
  close(fd);
  int oldverbose = f.verbose, oldhash = f.hash;
  // Fetching the list is an inner step, so its messages and hash marks are held back until both
  // settings are restored below.
  f.verbose = f.hash = 0;
  int was_proxy = f.proxy;
  // With doswitch the names come from the connection that is not current; the second switch
  // returns to the one in use before.
  if (doswitch) ftp_pswitch(!was_proxy);
  // Mode "a" gathers the listings of all patterns in one file; "w" would keep only the last.
  for (int i = 1; i < argc; i++) ftp_recvrequest("NLST", temp, argv[i], "a", 0);
  if (doswitch) ftp_pswitch(was_proxy);
  f.verbose = oldverbose;
  f.hash = oldhash;
  FILE *list = fopen(temp, "re");
  // Unlinked right after opening: the data stays readable through list, and no later return can
  // leave the file behind.
  unlink(temp);
  if (!list) return false;
  char buf[4096];
  while (fgets(buf, sizeof buf, list)) {
    // Servers end lines with CR LF or LF alone; cutting at the first of either gives the bare
    // name.
    buf[strcspn(buf, "\r\n")] = '\0';
    names->emplace_back(buf);
  }
  fclose(list);
  return true;
}

// "mget": every name that the server lists for the patterns, retrieved
// under the same name (or its derived name) here.
void mget(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc < 2) {
    ftp_another("remote-files");
    f.code = -1;
    return;
  }
  std::vector<std::string> names;
  if (!remglob(argc, argv, &names, f.proxy)) {
    f.code = -1;
    return;
  }
  for (const std::string &name : names) {
    // An empty line in the listing ends the work; names after it are not looked at.
    if (name.empty()) break;
    if (!safe_listed_name(name.c_str())) {
      printf("mget: %s: name refused\n", name.c_str());
      // A refused name is skipped and the remaining ones are still retrieved.
      continue;
    }
    if (!confirm(argv[0], name.c_str())) continue;
    char lower[4096];
    derive_local(name.c_str(), lower, sizeof lower);
    std::string local = ftp_derive_name(lower);
    // Checked again because the mapping rules can bring in a slash or "..". A result of "-" would
    // send the data to standard output instead of a file.
    if (!safe_listed_name(local.c_str()) || local == "-") {
      printf("mget: %s: name refused\n", local.c_str());
      continue;
    }
    ftp_recvrequest("RETR", local.c_str(), name.c_str(), "w", local != name);
  }
}

// "mdelete": every name that the server lists for the patterns, deleted.
void mdelete(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc < 2) {
    ftp_another("remote-files");
    f.code = -1;
    return;
  }
  std::vector<std::string> names;
  if (!remglob(argc, argv, &names, 0)) {
    f.code = -1;
    return;
  }
  for (const std::string &name : names) {
    if (name.empty()) break;
    if (confirm(argv[0], name.c_str())) ftp_command("DELE %s", name.c_str());
  }
}

// Stores a local file under its derived remote name.
void store_derived(const char *local)
{
  std::string remote = ftp_derive_name(local);
  // The last argument is also set when prompting is off, as no question has then shown the name to
  // the user.
  ftp_sendrequest(gFtp.sunique ? "STOU" : "STOR", local, remote.c_str(), remote != local || !gFtp.interactive);
}

// "mput": every local file that the patterns give, stored under its name.
void mput(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc < 2) {
    ftp_another("local-files");
    f.code = -1;
    return;
  }
  if (f.proxy) {
    // Through "proxy": the names the alternate server lists, sent from the
    // primary server to it.
    std::vector<std::string> names;
    if (!remglob(argc, argv, &names, 0)) {
      f.code = -1;
      return;
    }
    for (const std::string &name : names) {
      if (name.empty()) break;
      if (!confirm(argv[0], name.c_str())) continue;
      char lower[4096];
      derive_local(name.c_str(), lower, sizeof lower);
      std::string remote = ftp_derive_name(lower);
      ftp_sendrequest(f.sunique ? "STOU" : "STOR", name.c_str(), remote.c_str(), remote != name || !f.interactive);
    }
    return;
  }
  for (int i = 1; i < argc; i++) {
    if (!f.doglob) {
      if (confirm(argv[0], argv[i])) store_derived(argv[i]);
      continue;
    }
    char **v = ftpglob(argv[i]);
    // A bad pattern costs only its own word; the next ones are still tried.
    if (ftp_globerr) {
      printf("%s\n", ftp_globerr);
      ftp_blkfree(v);
      free(v);
      continue;
    }
    // The list may be null, in which case nothing is stored for this word and the code is not
    // touched.
    for (char **p = v; p && *p; p++)
      if (confirm(argv[0], *p)) store_derived(*p);
    // Frees the names; the array that held them is freed separately.
    ftp_blkfree(v);
    free(v);
  }
}

// Lists `remote` (null: the current directory) with `cmd` into the local
// destination `local`: "-" standard output, "|program words" a program
// started here (the user's own command line, run without a shell), else a
// local file (lmode "a" appends). The pipe's program is started once by
// the caller (*pipe_fd, *pipe_pid) and kept for further listings.
void list_into(const char *cmd, const char *remote, const char *local, const char *lmode, int *pipe_fd, int *pipe_pid)
{
  FtpState &f = gFtp;
  if (local[0] != '|') {
    ftp_recvrequest(cmd, local, remote, lmode, 0);
    return;
  }
  // A negative descriptor means that the program has not been started, so a second listing from
  // mls goes into the one already running.
  if (*pipe_fd < 0) {
    *pipe_fd = ftp_pipe_open(local + 1, pipe_pid);
    if (*pipe_fd < 0) {
      f.code = -1;
      return;
    }
  }
  // A program that ends before the listing must not end the client: the
  // write fails instead (SIGPIPE held for this thread, its handler untouched).
  sigset_t pipeset, old;
  sigemptyset(&pipeset);
  sigaddset(&pipeset, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  // Notes a SIGPIPE that was waiting before the transfer, so that the clean-up below does not
  // swallow a signal that belongs to someone else.
  bool was_pending = sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeset, &old);
  // Sends the "-" output to the program for this listing only; the reset to -1 afterwards keeps
  // later output away from the pipe.
  f.listfd = *pipe_fd;
  ftp_recvrequest(cmd, "-", remote, lmode, 0);
  f.listfd = -1;
  if (!was_pending) {
    timespec zero{};
    // Takes a SIGPIPE raised by the transfer without waiting. Still pending, it would be delivered
    // as soon as the old mask returns.
    while (sigtimedwait(&pipeset, nullptr, &zero) == SIGPIPE) {}
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// The local destination word of a listing, checked: "-" and "|..." as
// they are, a file name expanded and confirmed. Null (code -1) when refused.
char *list_destination(const char *word)
{
  // The result is allocated in this case as well, so callers can free it without asking which kind
  // it is.
  if (strcmp(word, "-") == 0 || word[0] == '|') return strdup(word);
  char *local = ftp_globulize(word);
  if (!local || !confirm("output to local-file:", local)) {
    free(local);
    gFtp.code = -1;
    return nullptr;
  }
  return local;
}

// "ls", "dir" and "nlist": a remote directory's listing into a local file
// ("-": standard output, "|program": a program's input).
void ls(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc > 3) {
    f.code = -1;
    return;
  }
  // The first letter tells them apart even when shortened: "nlist" asks for bare names, "ls" and
  // "dir" for the full listing.
  const char *cmd = argv[0][0] == 'n' ? "NLST" : "LIST";
  const char *remote = argc > 1 ? argv[1] : nullptr;
  char *local = list_destination(argc > 2 ? argv[2] : "-");
  if (!local) return;
  int pipe_fd = -1, pipe_pid = -1;
  list_into(cmd, remote, local, "w", &pipe_fd, &pipe_pid);
  // Called even when no program was started; both values are then still -1.
  ftp_pipe_close(pipe_fd, pipe_pid);
  free(local);
}

// "mls" and "mdir": several remote directories listed one after the other
// into the local destination given as the last word.
void mls(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc < 3) {
    ftp_another(argc < 2 ? "remote-files" : "local-file");
    f.code = -1;
    return;
  }
  // The second letter decides here, since both names begin with 'm': 'l' for "mls", 'd' for
  // "mdir".
  const char *cmd = argv[0][1] == 'l' ? "NLST" : "LIST";
  char *local = list_destination(argv[argc - 1]);
  if (!local) return;
  int pipe_fd = -1, pipe_pid = -1;
  for (int i = 1; i < argc - 1; i++) {
    if (!confirm(argv[0], argv[i])) continue;
    // The first directory's listing replaces an existing file and the later ones are added to it.
    list_into(cmd, argv[i], local, i == 1 ? "w" : "a", &pipe_fd, &pipe_pid);
    // The program could not be started, and the remaining directories have nowhere else to go.
    if (pipe_fd < 0 && local[0] == '|') break;
  }
  ftp_pipe_close(pipe_fd, pipe_pid);
  free(local);
}

void status()
{
  FtpState &f = gFtp;
  if (f.connected)
    printf("Connected to %s.\n", f.hostname);
  else
    printf("Not connected.\n");
  if (!f.proxy) {
    // ftp_pswitch makes the alternate connection's connected and hostname the current ones, so
    // they can be printed, and the switch back has to follow before the primary's settings are
    // shown.
    ftp_pswitch(1);
    if (f.connected)
      printf("Connected for proxy commands to %s.\n", f.hostname);
    else
      printf("No proxy connection.\n");
    ftp_pswitch(0);
  }
  printf("Mode: %s; Type: %s; Form: %s; Structure: %s\n", f.modename, f.typename_, f.formname, f.structname);
  printf("Verbose: %s; Bell: %s; Prompting: %s; Globbing: %s\n", onoff(f.verbose), onoff(f.bell), onoff(f.interactive),
         onoff(f.doglob));
  printf("Store unique: %s; Receive unique: %s\n", onoff(f.sunique), onoff(f.runique));
  printf("Case: %s; CR stripping: %s\n", onoff(f.mcase), onoff(f.crflag));
  if (f.ntflag)
    printf("Ntrans: (in) %s (out) %s\n", f.ntin, f.ntout);
  else
    printf("Ntrans: off\n");
  if (f.mapflag)
    printf("Nmap: (in) %s (out) %s\n", f.mapin, f.mapout);
  else
    printf("Nmap: off\n");
  printf("Hash mark printing: %s; Use of PORT cmds: %s\n", onoff(f.hash), onoff(f.sendport));
  printf("Tick counter printing: %s\n", onoff(f.tick));
  if (ftp_macro_count() > 0) {
    printf("Macros:\n");
    for (int i = 0; i < ftp_macro_count(); i++) printf("\t%s\n", ftp_macro_name(i));
  }
  f.code = 0;
}

void help(int argc, char **argv)
{
  if (argc < 2) {
    printf("Commands may be abbreviated.  Commands are:\n\n");
    int width = 0, n = 0;
    for (const FtpCmd *c = ftpCmdTab; c->c_name; c++, n++) width = std::max(width, (int)strlen(c->c_name));
    // Rounds up to a multiple of 8 with at least one blank after the longest name: "disconnect"
    // has 10 letters, so (10 + 8) & ~7 gives 16, and 80 / 16 gives 5 columns.
    width = (width + 8) & ~7;
    int columns = std::max(1, 80 / width);
    int lines = (n + columns - 1) / columns;
    for (int i = 0; i < lines; i++) {
      for (int j = 0; j < columns; j++) {
        // Names run down the columns, not across. With 74 commands in 5 columns there are 15
        // lines, and the first line shows entries 0, 15, 30, 45 and 60.
        int k = j * lines + i;
        if (k >= n) break;
        const char *name = ftpCmdTab[k].c_name;
        // The last name in a line gets no padding: after entry 60 the next would be 75, past the
        // end.
        if (k + lines >= n) {
          printf("%s", name);
          break;
        }
        printf("%-*s", width, name);
      }
      printf("\n");
    }
    gFtp.code = 0;
    return;
  }
  for (int i = 1; i < argc; i++) {
    const FtpCmd *c = ftp_getcmd(argv[i]);
    if (c == &ftpAmbiguous)
      printf("?Ambiguous help command %s\n", argv[i]);
    else if (!c)
      printf("?Invalid help command %s\n", argv[i]);
    else
      printf("%-*s\t%s\n", 10, c->c_name, c->c_help);
  }
  gFtp.code = 0;
}

}  // namespace

void ftp_changetype(int newtype, int show)
{
  FtpState &f = gFtp;
  // ftp_setpeer stores type 0 for a server that reports UNIX with 8-bit bytes; it stands for image
  // here.
  if (newtype == 0) newtype = FTP_TYPE_I;
  // Saves an exchange with the server when it already has this type.
  if (newtype == f.curtype) return;
  int oldverbose = f.verbose, oldtick = f.tick;
  if (!f.debug && !show) f.verbose = 0;
  f.tick = 0;
  const FtpType *p = types;
  while (p->t_name && p->t_type != newtype) p++;
  if (p->t_name) {
    int r = newtype == FTP_TYPE_L && f.bytename[0] ? ftp_command("TYPE %s %s", p->t_mode, f.bytename)
                                                   : ftp_command("TYPE %s", p->t_mode);
    // f.type is left alone, so the user's choice survives a temporary change. After a refusal
    // curtype still names what the server uses.
    if (r == FTP_COMPLETE) f.curtype = newtype;
  }
  f.verbose = oldverbose;
  f.tick = oldtick;
}

void ftp_setpeer(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (f.connected) {
    printf("Already connected to %s, use close first.\n", f.hostname);
    f.code = -1;
    return;
  }
  if (argc < 2 && !ftp_another("to")) {
    f.code = -1;
    return;
  }
  if (argc < 2 || argc > 3) {
    f.code = -1;
    return;
  }
  // Chosen by ftpInit; a port given as the third word replaces it for this connection only.
  int port = f.ftp_port;
  if (argc == 3) {
    char *end;
    long p = strtol(argv[2], &end, 10);
    if (*end || p < 1 || p > 32767) {
      printf("%s: bad port number-- %s\n", argv[1], argv[2]);
      f.code = -1;
      return;
    }
    port = (int)p;
  }
  if (!ftp_hookup(argv[1], port)) return;
  // Set before the login, so that a refused login still leaves a connection that ftp_disconnect
  // will close. A caller therefore closes after a failed ftpLogin too.
  f.connected = 1;
  // These are the defaults with which an FTP session starts, so the records match the server
  // without a command being sent.
  set_name(f.typename_, "ascii");
  f.type = f.curtype = FTP_TYPE_A;
  set_name(f.formname, "non-print");
  f.form = FTP_FORM_N;
  set_name(f.modename, "stream");
  f.mode = FTP_MODE_S;
  set_name(f.structname, "file");
  f.stru = FTP_STRU_F;
  set_name(f.bytename, "8");
  f.bytesize = 8;
  // The system type is asked only after a complete login: a server that
  // answers it before the login must not make a refused login look good.
  if (f.autologin && !ftp_dologin(argv[1])) {
    if (f.code == 215) f.code = -1;
    return;
  }
  int oldverbose = f.verbose;
  if (!f.debug) f.verbose = -1;
  if (ftp_command("SYST") == FTP_COMPLETE) {
    // Compares the first 17 characters, exactly the length of the text, so anything the server
    // adds after it does not matter.
    int unix_l8 = strncmp(f.reply_string, "215 UNIX Type: L8", 17) == 0;
    // Each connection has a flag of its own, as the two servers may differ.
    if (f.proxy)
      f.unix_proxy = unix_l8;
    else
      f.unix_server = unix_l8;
    if (unix_l8) {
      // Only the wanted type changes; curtype stays ASCII, so the next ftp_changetype with this
      // value really sends "TYPE I".
      f.type = 0;
      set_name(f.typename_, "binary");
    }
  }
  f.verbose = oldverbose;
}

void ftp_disconnect()
{
  FtpState &f = gFtp;
  if (!f.connected) return;
  // QUIT needs the control connection, so it goes out before ftp_closeconn. Its reply is not
  // checked, and the local side is closed in any case.
  ftp_command("QUIT");
  ftp_closeconn();
  f.connected = 0;
  f.data = -1;
  // Macros last as long as the primary connection; closing the alternate one keeps them.
  if (!f.proxy) ftp_macros_forget();
}

// Recognised by its address, not its contents: ftp_getcmd returns a pointer to it when several
// names fit, and callers compare against that before using an entry.
const FtpCmd ftpAmbiguous = {"", "", 0, 0, 0, nullptr, nullptr, nullptr};

// The commands in the order their prefixes are resolved.
const FtpCmd ftpCmdTab[] = {
    {"!", "escape to the shell", 0, 0, 0, ftp_shell, nullptr, nullptr},
    {"$", "execute macro", 1, 0, 0, ftp_domacro, nullptr, nullptr},
    {"account", "send account command to remote server", 0, 1, 1, account, nullptr, nullptr},
    {"append", "append to a file", 1, 1, 1, put, nullptr, nullptr},
    {"ascii", "set ascii transfer type", 0, 1, 1, nullptr, setascii, nullptr},
    {"bell", "beep when command completed", 0, 0, 0, nullptr, setbell, nullptr},
    {"binary", "set binary transfer type", 0, 1, 1, nullptr, setbinary, nullptr},
    {"bye", "terminate ftp session and exit", 0, 0, 0, nullptr, quit, nullptr},
    {"case", "toggle mget upper/lower case id mapping", 0, 0, 1, nullptr, setcase, nullptr},
    {"cd", "change remote working directory", 0, 1, 1, cd, nullptr, nullptr},
    {"cdup", "change remote working directory to parent directory", 0, 1, 1, nullptr, cdup, nullptr},
    {"chmod", "change file permissions of remote file", 0, 1, 1, do_chmod, nullptr, nullptr},
    {"close", "terminate ftp session", 0, 1, 1, nullptr, ftp_disconnect, nullptr},
    {"cr", "toggle carriage return stripping on ascii gets", 0, 0, 0, nullptr, setcr, nullptr},
    {"delete", "delete remote file", 0, 1, 1, delete_cmd, nullptr, nullptr},
    {"debug", "toggle/set debugging mode", 0, 0, 0, setdebug, nullptr, nullptr},
    {"dir", "list contents of remote directory", 1, 1, 1, ls, nullptr, nullptr},
    {"disconnect", "terminate ftp session", 0, 1, 1, nullptr, ftp_disconnect, nullptr},
    {"exit", "terminate ftp session and exit", 0, 0, 0, nullptr, quit, nullptr},
    {"form", "set file transfer format", 0, 1, 1, nullptr, setrefused, nullptr},
    {"get", "receive file", 1, 1, 1, get, nullptr, nullptr},
    {"glob", "toggle metacharacter expansion of local file names", 0, 0, 0, nullptr, setglob, nullptr},
    {"hash", "toggle printing `#' for each buffer transferred", 0, 0, 0, nullptr, sethash, nullptr},
    {"help", "print local help information", 0, 0, 1, help, nullptr, nullptr},
    {"idle", "get (set) idle timer on remote side", 0, 1, 1, idle_cmd, nullptr, nullptr},
    {"image", "set binary transfer type", 0, 1, 1, nullptr, setbinary, nullptr},
    {"lcd", "change local working directory", 0, 0, 0, lcd, nullptr, nullptr},
    {"ls", "list contents of remote directory", 1, 1, 1, ls, nullptr, nullptr},
    {"macdef", "define a macro", 0, 0, 0, ftp_macdef, nullptr, nullptr},
    {"mdelete", "delete multiple files", 1, 1, 1, mdelete, nullptr, nullptr},
    {"mdir", "list contents of multiple remote directories", 1, 1, 1, mls, nullptr, nullptr},
    {"mget", "get multiple files", 1, 1, 1, mget, nullptr, nullptr},
    {"mkdir", "make directory on the remote machine", 0, 1, 1, makedir, nullptr, nullptr},
    {"mls", "list contents of multiple remote directories", 1, 1, 1, mls, nullptr, nullptr},
    {"mode", "set file transfer mode", 0, 1, 1, nullptr, setrefused, nullptr},
    {"modtime", "show last modification time of remote file", 0, 1, 1, modtime, nullptr, nullptr},
    {"mput", "send multiple files", 1, 1, 1, mput, nullptr, nullptr},
    {"newer", "get file if remote file is newer than local file ", 1, 1, 1, newer, nullptr, nullptr},
    {"nmap", "set templates for default file name mapping", 0, 0, 1, ftp_setnmap, nullptr, nullptr},
    {"nlist", "nlist contents of remote directory", 1, 1, 1, ls, nullptr, nullptr},
    {"ntrans", "set translation table for default file name mapping", 0, 0, 1, ftp_setntrans, nullptr, nullptr},
    {"open", "connect to remote tftp", 0, 0, 1, ftp_setpeer, nullptr, nullptr},
    {"prompt", "force interactive prompting on multiple commands", 0, 0, 0, nullptr, setprompt, nullptr},
    {"passive", "enter passive transfer mode", 0, 0, 0, nullptr, setpassive, nullptr},
    {"proxy", "issue command on alternate connection", 0, 0, 1, ftp_doproxy, nullptr, nullptr},
    {"sendport", "toggle use of PORT cmd for each data connection", 0, 0, 0, nullptr, setport, nullptr},
    {"put", "send one file", 1, 1, 1, put, nullptr, nullptr},
    {"pwd", "print working directory on remote machine", 0, 1, 1, nullptr, pwd, nullptr},
    {"quit", "terminate ftp session and exit", 0, 0, 0, nullptr, quit, nullptr},
    {"quote", "send arbitrary ftp command", 1, 1, 1, quote, nullptr, nullptr},
    {"recv", "receive file", 1, 1, 1, get, nullptr, nullptr},
    {"reget", "get file restarting at end of local file", 1, 1, 1, reget, nullptr, nullptr},
    {"rstatus", "show status of remote machine", 0, 1, 1, rmtstatus, nullptr, nullptr},
    {"rhelp", "get help from remote server", 0, 1, 1, rmthelp, nullptr, nullptr},
    {"rename", "rename file", 0, 1, 1, renamefile, nullptr, nullptr},
    {"reset", "clear queued command replies", 0, 1, 1, nullptr, reset, nullptr},
    {"restart", "restart file transfer at bytecount", 1, 1, 1, restart, nullptr, nullptr},
    {"rmdir", "remove directory on the remote machine", 0, 1, 1, removedir, nullptr, nullptr},
    {"runique", "toggle store unique for local files", 0, 0, 1, nullptr, setrunique, nullptr},
    {"send", "send one file", 1, 1, 1, put, nullptr, nullptr},
    {"site",
     "send site specific command to remote server\n\t\tTry \"rhelp site\" or \"site help\" for more information", 0, 1,
     1, site, nullptr, nullptr},
    {"size", "show size of remote file", 1, 1, 1, sizecmd, nullptr, nullptr},
    {"status", "show current status", 0, 0, 1, nullptr, status, nullptr},
    {"struct", "set file transfer structure", 0, 1, 1, nullptr, setrefused, nullptr},
    {"system", "show remote system type", 0, 1, 1, nullptr, syst, nullptr},
    {"sunique", "toggle store unique on remote machine", 0, 0, 1, nullptr, setsunique, nullptr},
    {"tenex", "set tenex file transfer type", 0, 1, 1, nullptr, settenex, nullptr},
    {"tick", "toggle printing byte counter during transfers", 0, 0, 0, nullptr, settick, nullptr},
    {"trace", "toggle packet tracing", 0, 0, 0, nullptr, settrace, nullptr},
    {"type", "set file transfer type", 0, 1, 1, settype, nullptr, nullptr},
    {"user", "send new user information", 0, 1, 1, user, nullptr, nullptr},
    {"umask", "get (set) umask on remote side", 0, 1, 1, do_umask, nullptr, nullptr},
    {"verbose", "toggle verbose mode", 0, 0, 0, nullptr, setverbose, nullptr},
    {"?", "print local help information", 0, 0, 1, help, nullptr, nullptr},
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr},
};
