// The ftp protocol engine: the control connection, the login, commands and
// their replies.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "network/vklftp/ftp_state.h"

namespace {

// Runs the client side of an ftp control connection on one shared state, gFtp. ftp_hookup opens
// the socket and reads the greeting, ftp_dologin then logs in through ftp_command, which writes
// one line and leaves the answer to ftp_getreply. Reply bytes come from ctrl_getc, which refills
// the buffer kept in gFtp. Once connected, a peer that is gone or silent during a command or reply
// ends in ftp_lostpeer. Callers judge the outcome by the return value together with gFtp.code,
// which is -1 when a step failed without a usable reply.
constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251;
constexpr int FTP_EOF = -1, FTP_TIMEOUT = -2;

// Waits until `fd` is ready for `events`: 1 ready, 0 time-out, -1 error.
int ftp_wait(int fd, short events)
{
  pollfd p{fd, events, 0};
  for (;;) {
    // poll also reports a hang-up or socket error as ready, whatever events were asked for; the
    // caller's next recv, send or SO_ERROR query finds out which it was.
    int n = poll(&p, 1, ftpTimeoutMs());
    if (n >= 0) return n > 0 ? 1 : 0;
    if (errno != EINTR) return -1;
  }
}

// Next byte of the control connection, FTP_EOF or FTP_TIMEOUT.
int ctrl_getc()
{
  FtpState &f = gFtp;
  if (f.inpos < f.inlen) return f.inbuf[f.inpos++];
  if (f.ctrl < 0) return FTP_EOF;
  // Only the time-out is told apart here. If the wait itself fails, the recv below decides whether
  // the connection has ended.
  if (ftp_wait(f.ctrl, POLLIN) == 0) return FTP_TIMEOUT;
  ssize_t n;
  do n = recv(f.ctrl, f.inbuf, sizeof f.inbuf, 0);
  while (n < 0 && errno == EINTR);
  if (n <= 0) return FTP_EOF;
  f.inpos = 0;
  f.inlen = (int)n;
  return f.inbuf[f.inpos++];
}

// Writes all of `p` to the control connection: 0, or -1 (connection lost
// or the peer took nothing within the time-out).
int ctrl_write(const void *p, size_t n)
{
  const char *c = static_cast<const char *>(p);
  while (n > 0) {
    if (gFtp.ctrl < 0 || ftp_wait(gFtp.ctrl, POLLOUT) <= 0) return -1;
    // send may take only part of the bytes, so the loop advances by w and waits again.
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    ssize_t w = send(gFtp.ctrl, c, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return -1;
    c += w;
    n -= (size_t)w;
  }
  return 0;
}

void close_ctrl()
{
  if (gFtp.ctrl >= 0) close(gFtp.ctrl);
  // The -1 makes a second call harmless, and emptying the buffer keeps unread bytes from passing
  // as replies of a later connection.
  gFtp.ctrl = -1;
  gFtp.inpos = gFtp.inlen = 0;
}

// Connects `fd` to `addr` within the time-out: 0, or -1 with errno set.
int connect_timed(int fd, const sockaddr_in *addr)
{
  int fl = fcntl(fd, F_GETFL);
  // A blocking connect would wait as long as the kernel likes. Non-blocking, it returns
  // EINPROGRESS and ftp_wait sets the limit.
  fcntl(fd, F_SETFL, fl | O_NONBLOCK);
  int r = connect(fd, reinterpret_cast<const sockaddr *>(addr), sizeof *addr);
  if (r < 0 && errno == EINPROGRESS) {
    int w = ftp_wait(fd, POLLOUT);
    if (w == 0) {
      errno = ETIMEDOUT;
      r = -1;
    } else if (w < 0) {
      r = -1;
    } else {
      int err = 0;
      socklen_t len = sizeof err;
      // Writable only means the attempt is over. Whether it succeeded is in SO_ERROR, which is
      // copied to errno because callers print it.
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      r = err ? -1 : 0;
      if (err) errno = err;
    }
  }
  fcntl(fd, F_SETFL, fl);
  return r;
}

}  // namespace

int ftp_connect(int fd, const sockaddr_in *addr) { return connect_timed(fd, addr); }
int ftp_waitfd(int fd, short events) { return ftp_wait(fd, events); }

int ftp_pending()
{
  // Buffered bytes must be checked first, since poll sees only what is still in the socket. The
  // zero time-out below makes this a test that never blocks; a closed peer also counts as pending.
  if (gFtp.inpos < gFtp.inlen) return 1;
  if (gFtp.ctrl < 0) return 0;
  pollfd p{gFtp.ctrl, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

void ftp_lostpeer()
{
  ftp_closeconn();
  ftp_close_other();
}

void ftp_closeconn()
{
  FtpState &f = gFtp;
  if (f.connected) {
    if (f.ctrl >= 0) shutdown(f.ctrl, SHUT_RDWR);
    close_ctrl();
    if (f.data >= 0) {
      shutdown(f.data, SHUT_RDWR);
      close(f.data);
      f.data = -1;
    }
    f.connected = 0;
  }
  // Covers a control socket that is open while connected is still 0, as when the greeting in
  // ftp_hookup fails. After the branch above it does nothing more.
  close_ctrl();
}

// Returns the host name held in gFtp, which the next call overwrites, or nullptr with code -1. On
// success the greeting has already been read, so the next thing to send is the login. It does not
// set connected.
const char *ftp_hookup(const char *host, int port)
{
  FtpState &f = gFtp;
  memset(&f.hisctladdr, 0, sizeof f.hisctladdr);
  f.hisctladdr.sin_family = AF_INET;
  f.hisctladdr.sin_port = htons((uint16_t)port);
  addrinfo *res = nullptr;
  if (inet_aton(host, &f.hisctladdr.sin_addr)) {
    snprintf(f.hostname, sizeof f.hostname, "%s", host);
  } else {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    int e = getaddrinfo(host, nullptr, &hints, &res);
    if (e != 0 || !res) {
      fprintf(stderr, "ftp: %s: %s\n", host, gai_strerror(e));
      f.code = -1;
      return nullptr;
    }
    snprintf(f.hostname, sizeof f.hostname, "%s", res->ai_canonname ? res->ai_canonname : host);
  }
  addrinfo *next = res;
  for (;;) {
    // For a numeric address next is null, and the address inet_aton stored stays in place.
    if (next) f.hisctladdr.sin_addr = reinterpret_cast<sockaddr_in *>(next->ai_addr)->sin_addr;
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
      perror("ftp: socket");
      f.code = -1;
      freeaddrinfo(res);
      return nullptr;
    }
    // Address reuse on the control connection lets a data socket take its
    // port when the server refuses PORT (the default data port).
    int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (connect_timed(s, &f.hisctladdr) == 0) {
      f.ctrl = s;
      break;
    }
    // close may change errno, so the connect error is saved first. Each further address gets a
    // fresh socket, and only the failure of the last one ends the call.
    int err = errno;
    close(s);
    if (next && next->ai_next) {
      fprintf(stderr, "ftp: connect to address %s: %s\n", inet_ntoa(f.hisctladdr.sin_addr), strerror(err));
      next = next->ai_next;
      continue;
    }
    errno = err;
    perror("ftp: connect");
    f.code = -1;
    if (res) freeaddrinfo(res);
    return nullptr;
  }
  if (res) freeaddrinfo(res);
  f.inpos = f.inlen = 0;
  socklen_t len = sizeof f.myctladdr;
  if (getsockname(f.ctrl, reinterpret_cast<sockaddr *>(&f.myctladdr), &len) < 0) {
    perror("ftp: getsockname");
    f.code = -1;
    close_ctrl();
    return nullptr;
  }
  int tos = IPTOS_LOWDELAY;
  if (setsockopt(f.ctrl, IPPROTO_IP, IP_TOS, &tos, sizeof tos) < 0) perror("ftp: setsockopt TOS (ignored)");
  if (f.verbose) printf("Connected to %s.\n", f.hostname);
  // The greeting is a reply to no command. Class 3 and above, including the 4 that a time-out
  // yields, refuses the connection.
  if (ftp_getreply(0) > 2) {
    close_ctrl();
    f.code = -1;
    return nullptr;
  }
  int on = 1;
  // Urgent bytes then stay in their place in the normal stream, where ctrl_getc reads them.
  if (setsockopt(f.ctrl, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on) < 0 && f.debug) perror("ftp: setsockopt");
  return f.hostname;
}

int ftp_dologin(const char *host)
{
  FtpState &f = gFtp;
  char *user = nullptr, *pass = nullptr, *acct = nullptr;
  if (ftp_ruserpass(host, &user, &pass, &acct) < 0) {
    // What the file gave before its fault is dropped with it.
    free(user);
    free(pass);
    free(acct);
    f.code = -1;
    return 0;
  }
  // Name and password go together: without a user name from the file, a password found there is
  // dropped and both defaults are used. An account from the file is kept.
  if (!user) {
    user = strdup(ftpLoginUser());
    free(pass);
    pass = strdup(ftpLoginPassword());
  }
  int ok = 0, acct_sent = 0;
  if (user && pass) {
    int n = ftp_command("USER %s", user);
    if (n == FTP_CONTINUE) n = ftp_command("PASS %s", pass);
    // A server that wants an account gets the one of .netrc; there is no
    // terminal to ask for one.
    if (n == FTP_CONTINUE && acct) {
      acct_sent = 1;
      n = ftp_command("ACCT %s", acct);
    }
    // Only a final "logged in" counts.
    ok = n == FTP_COMPLETE && (f.code == 230 || f.code == 202);
    // A server may accept the login without asking for the account. It is then sent once here, and
    // its result does not change ok.
    if (ok && acct && !acct_sent) ftp_command("ACCT %s", acct);
  } else {
    f.code = -1;
  }
  free(user);
  free(pass);
  free(acct);
  if (ok && !f.proxy) {
    for (int i = 0; i < ftp_macro_count(); i++)
      if (strcmp(ftp_macro_name(i), "init") == 0) {
        char w0[] = "$", w1[] = "init";
        char *argv[] = {w0, w1, nullptr};
        ftp_domacro(2, argv);
        break;
      }
  }
  return ok;
}

// Formats one command without its line end, sends it and returns the class of the reply, the first
// digit of its code. 0 with code -1 means that no command was sent in full.
int ftp_command(const char *fmt, ...)
{
  FtpState &f = gFtp;
  char buf[FTP_REPLY_SIZE];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(buf, sizeof buf - 2, fmt, ap);
  va_end(ap);
  // Two bytes stay reserved for the line end. A command that does not fit is refused whole,
  // because a cut one could name another file.
  if (n < 0 || n >= (int)sizeof buf - 2) {
    f.code = -1;
    return 0;
  }
  if (f.debug) {
    if (strncmp(buf, "PASS ", 5) == 0)
      printf("---> PASS XXXX\n");
    else
      printf("---> %s\n", buf);
    fflush(stdout);
  }
  if (f.ctrl < 0) {
    printf("No control connection for command\n");
    f.code = -1;
    return 0;
  }
  memcpy(buf + n, "\r\n", 2);
  if (ctrl_write(buf, (size_t)n + 2) < 0) {
    ftp_lostpeer();
    f.code = -1;
    return 0;
  }
  f.cpend = 1;
  return ftp_getreply(strcmp(buf, "QUIT\r\n") == 0);
}

// Reads one complete reply and returns its class, so "230 Logged in" sets code 230 and returns 2.
// An end of the connection gives 0 with code 221 if expecteof is set; otherwise it is treated like
// a time-out, as a 421 of class 4 after ftp_lostpeer.
int ftp_getreply(int expecteof)
{
  FtpState &f = gFtp;
  char line[FTP_REPLY_SIZE];
  int multi = -1;  // the code of a multi-line reply being read
  long total = 0;
  for (;;) {
    int n = 0, c;
    while ((c = ctrl_getc()) != '\n') {
      if (c == FTP_EOF || c == FTP_TIMEOUT) {
        if (c == FTP_EOF && expecteof) {
          f.code = 221;
          return 0;
        }
        ftp_lostpeer();
        f.code = 421;
        f.cpend = 0;
        return 4;
      }
      // The count runs over all lines of the reply, so a server that never sends a final line
      // cannot hold the client here for ever.
      if (++total > FTP_MAX_REPLY_BYTES) {
        ftp_lostpeer();
        f.code = 421;
        f.cpend = 0;
        return 4;
      }
      if (c == IAC) {
        int verb = ctrl_getc();
        if (verb < 0) continue;  // the read above sees the end again
        if (verb == DO || verb == DONT || verb == WILL || verb == WONT) {
          int opt = ctrl_getc();
          if (opt < 0) continue;
          // Every telnet option is declined: DO and DONT get WONT, WILL and WONT get DONT. For
          // example 255 253 1 is answered with 255 252 1. None of these bytes reach the line.
          unsigned char ans[3] = {(unsigned char)IAC, (unsigned char)(verb == DO || verb == DONT ? WONT : DONT),
                                  (unsigned char)opt};
          if (ctrl_write(ans, 3) < 0) {
            // A peer that takes none of our answers within the time-out
            // is gone: one stall ends the reply, not one per option.
            ftp_lostpeer();
            f.code = 421;
            f.cpend = 0;
            return 4;
          }
        }
        continue;
      }
      // The excess of a long line is read but not stored, so the next line still starts at its
      // true beginning.
      if (n < FTP_REPLY_SIZE - 1) line[n++] = (char)c;
    }
    while (n > 0 && line[n - 1] == '\r') n--;
    line[n] = '\0';
    int lc = -1;
    if (n >= 3 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9' && line[2] >= '0' &&
        line[2] <= '9')
      lc = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    int dash = n >= 4 && line[3] == '-';
    if (f.verbose > 0) {
      for (int i = 0; i < n; i++)
        if (line[i] != '\r') putchar(line[i]);
      putchar('\n');
    }
    if (multi < 0) {
      // A line that does not start with a code, outside a multi-line
      // reply, is not a reply: it is dropped.
      if (lc < 0) continue;
      if (dash) {
        // After "230-Welcome" lines are skipped until one starts with 230 and has no dash, as in
        // "230 Done". Other codes or further "230-" lines in between do not end the reply.
        multi = lc;
        continue;
      }
    } else if (!(lc == multi && !dash)) {
      continue;
    }
    f.code = lc;
    memcpy(f.reply_string, line, (size_t)n + 1);
    if (f.verbose == 0 && lc / 100 == FTP_ERROR && n > 4) printf("%s\n", line + 4);
    if (lc == 227 && f.expect_pasv) {
      const char *p = line + 3;
      while (*p && (*p < '0' || *p > '9')) p++;
      int k = 0;
      while (*p && *p != ')' && k < FTP_PASV_SIZE - 1) f.pasv[k++] = *p++;
      f.pasv[k] = '\0';
    }
    fflush(stdout);
    int cls = lc / 100;
    // A preliminary reply such as 150 leaves cpend set, because the final reply to the same
    // command is still to come.
    if (cls != FTP_PRELIM) f.cpend = 0;
    if (lc == 421) ftp_lostpeer();
    return cls;
  }
}
