// The alternate connection: "proxy" runs a command on a second server
// while the first stays open; a transfer run through it goes straight
// from one server to the other.

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "network/vklftp/ftp_state.h"

namespace {

// The state that belongs to one connection; the other's is kept here.
struct ConnState {
  int connected;
  char hostname[256];
  int ctrl;
  unsigned char inbuf[4096];
  int inpos, inlen;
  int data;
  sockaddr_in hisctladdr, myctladdr;
  int cpend;
  int type, curtype;
  char typename_[FTP_NAME_SIZE];
  int sunique, runique, mcase;
  int ntflag, mapflag;
  char ntin[17], ntout[17];
  char mapin[4096], mapout[4096];
};

ConnState other = [] {
  ConnState s{};
  s.ctrl = s.data = -1;
  return s;
}();
int proxflag;  // the alternate connection was open after the last "proxy"

template <typename T>
void swap_field(T &a, T &b)
{
  T t;
  memcpy(&t, &a, sizeof t);
  memcpy(&a, &b, sizeof t);
  memcpy(&b, &t, sizeof t);
}

void swap_state(FtpState &f, ConnState &o)
{
  swap_field(f.connected, o.connected);
  swap_field(f.hostname, o.hostname);
  swap_field(f.ctrl, o.ctrl);
  swap_field(f.inbuf, o.inbuf);
  swap_field(f.inpos, o.inpos);
  swap_field(f.inlen, o.inlen);
  swap_field(f.data, o.data);
  swap_field(f.hisctladdr, o.hisctladdr);
  swap_field(f.myctladdr, o.myctladdr);
  swap_field(f.cpend, o.cpend);
  swap_field(f.type, o.type);
  swap_field(f.curtype, o.curtype);
  swap_field(f.typename_, o.typename_);
  swap_field(f.sunique, o.sunique);
  swap_field(f.runique, o.runique);
  swap_field(f.mcase, o.mcase);
  swap_field(f.ntflag, o.ntflag);
  swap_field(f.mapflag, o.mapflag);
  swap_field(f.ntin, o.ntin);
  swap_field(f.ntout, o.ntout);
  swap_field(f.mapin, o.mapin);
  swap_field(f.mapout, o.mapout);
}

// Six numbers 0-255 separated by commas, as a PASV reply carries them.
bool valid_hostport(const char *s)
{
  int n[6];
  char tail;
  if (sscanf(s, "%d,%d,%d,%d,%d,%d%c", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &tail) != 6) return false;
  for (int v : n)
    if (v < 0 || v > 255) return false;
  return true;
}

}  // namespace

int ftp_proxflag() { return proxflag; }

void ftp_close_other()
{
  if (other.ctrl >= 0) close(other.ctrl);
  if (other.data >= 0) close(other.data);
  other.ctrl = other.data = -1;
  other.inpos = other.inlen = 0;
  other.connected = 0;
  proxflag = 0;
}

void ftp_pswitch(int flag)
{
  FtpState &f = gFtp;
  if (flag ? f.proxy : !f.proxy) return;
  f.proxy = flag ? 1 : 0;
  swap_state(f, other);
}

void ftp_doproxy(int argc, char **argv)
{
  FtpState &f = gFtp;
  if (argc < 2 && !ftp_another("command")) {
    f.code = -1;
    return;
  }
  const FtpCmd *c = ftp_getcmd(argv[1]);
  if (c == &ftpAmbiguous || !c || !c->c_proxy || (!c->c_handler_v && !c->c_handler_0 && !c->c_handler_1)) {
    printf(c == &ftpAmbiguous ? "?Ambiguous command\n" : "?Invalid proxy command\n");
    f.code = -1;
    return;
  }
  ftp_pswitch(1);
  if (c->c_conn && !f.connected) {
    printf("Not connected\n");
    ftp_pswitch(0);
    f.code = -1;
    return;
  }
  if (c->c_handler_v)
    c->c_handler_v(argc - 1, argv + 1);
  else if (c->c_handler_0)
    c->c_handler_0();
  else
    c->c_handler_1(f.altarg ? f.altarg : "");
  proxflag = f.connected;
  ftp_pswitch(0);
}

void ftp_proxtrans(const char *cmd, const char *local, const char *remote)
{
  FtpState &f = gFtp;
  const char *cmd2 = strcmp(cmd, "RETR") == 0 ? (f.sunique ? "STOU" : "STOR") : "RETR";
  // The primary server listens (PASV), the alternate one connects to it.
  int prox_type = f.type ? f.type : FTP_TYPE_I;
  ftp_pswitch(0);
  if (!f.connected) {
    printf("Not connected\n");
    ftp_pswitch(1);
    f.code = -1;
    return;
  }
  int nfnd_type = f.type ? f.type : FTP_TYPE_I;
  if (f.curtype != prox_type) ftp_changetype(prox_type, 1);
  f.pasv[0] = '\0';
  f.expect_pasv = 1;
  int r = ftp_command("PASV");
  f.expect_pasv = 0;
  char hostport[FTP_PASV_SIZE];
  static_assert(sizeof hostport == sizeof f.pasv);
  std::memcpy(hostport, f.pasv, sizeof hostport);
  hostport[sizeof hostport - 1] = '\0';
  if (r != FTP_COMPLETE || !valid_hostport(hostport)) {
    printf("proxy server does not support third party transfers.\n");
    if (f.curtype != nfnd_type) ftp_changetype(nfnd_type, 1);
    ftp_pswitch(1);
    f.code = -1;
    return;
  }
  ftp_pswitch(1);
  if (f.curtype != prox_type) ftp_changetype(prox_type, 1);
  bool ok = ftp_command("PORT %s", hostport) == FTP_COMPLETE;
  ok = ok && ftp_command("%s %s", cmd, remote) == FTP_PRELIM;
  if (!ok) {
    f.code = -1;
    return;
  }
  ftp_pswitch(0);
  if (ftp_command("%s %s", cmd2, local) != FTP_PRELIM) {
    // The alternate server waits for a data connection that will not come.
    ftp_pswitch(1);
    ftp_command("ABOR");
    while (f.connected && ftp_pending()) ftp_getreply(0);
    f.code = -1;
    return;
  }
  ftp_getreply(0);  // the primary's end of the transfer
  int primary_code = f.code;
  ftp_pswitch(1);
  ftp_getreply(0);
  if (primary_code != 226 && f.code == 226) f.code = primary_code;
}
