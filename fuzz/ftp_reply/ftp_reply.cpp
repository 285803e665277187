// Bytes from an ftp server: the first byte chooses the road (login, a
// passive data set-up whose 227 is read but never connected to, plain
// reply reads, or listed names through the derived-name mapping), the rest is what the server sends on the control
// connection before it hangs up. The client's reply reader, Telnet
// handling, login judgement and 227 parsing read it; the reply text and
// `pasv` must stay within their buffers.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "network/vklftp/ftp.h"
#include "network/vklftp/ftp_state.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  if (size < 1 || size > 65536) return 0;
  static bool once = [] {
    setenv("HOME", "/nonexistent-ftp-fuzz-home", 1);
    ftpSetTimeout(1);
    return true;
  }();
  (void)once;
  if (data[0] % 4 == 3) {
    // Names as a server lists them for mget, through the derived-name
    // translation and mapping; the first two lines are the templates
    // ("mapin mapout", "ntin ntout").
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    std::vector<std::string> lines;
    for (size_t at = 0; at <= text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    FtpState &f = gFtp;
    auto split = [](const std::string &l, char *a, size_t an, char *b, size_t bn) {
      size_t blank = l.find(' ');
      snprintf(a, an, "%s", l.substr(0, blank).c_str());
      snprintf(b, bn, "%s", blank == std::string::npos ? "" : l.substr(blank + 1).c_str());
    };
    f.mapflag = lines.size() > 0;
    if (f.mapflag) split(lines[0], f.mapin, sizeof f.mapin, f.mapout, sizeof f.mapout);
    f.ntflag = lines.size() > 1;
    if (f.ntflag) split(lines[1], f.ntin, sizeof f.ntin, f.ntout, sizeof f.ntout);
    for (size_t i = 2; i < lines.size(); i++) {
      const char *name = ftp_derive_name(lines[i].c_str());
      if (strlen(name) >= 4096 && name != lines[i].c_str()) __builtin_trap();
    }
    f.mapflag = f.ntflag = 0;
    return 0;
  }
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) < 0) return 0;
  int big = 1 << 20;
  setsockopt(sv[1], SOL_SOCKET, SO_SNDBUF, &big, sizeof big);
  setsockopt(sv[0], SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
  ftpInit();
  FtpState &f = gFtp;
  f.ctrl = sv[0];
  f.inpos = f.inlen = 0;
  f.connected = 1;
  f.verbose = -1;
  const uint8_t road = data[0];
  if (send(sv[1], data + 1, size - 1, MSG_NOSIGNAL) < 0) {
    close(sv[1]);
    ftp_lostpeer();
    return 0;
  }
  shutdown(sv[1], SHUT_WR);
  switch (road % 3) {
  case 0: ftp_dologin("127.0.0.1"); break;
  case 1: {
    // The PASV reply only: the address it names is read, never used.
    f.pasv[0] = '\0';
    f.expect_pasv = 1;
    ftp_command("PASV");
    f.expect_pasv = 0;
    long a[6];
    (void)sscanf(f.pasv, "%ld,%ld,%ld,%ld,%ld,%ld", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    break;
  }
  default: break;
  }
  for (int i = 0; i < 64 && f.ctrl >= 0; i++) ftp_getreply(i & 1);
  if (strlen(f.reply_string) >= sizeof f.reply_string || strlen(f.pasv) >= sizeof f.pasv) __builtin_trap();
  close(sv[1]);
  ftp_lostpeer();
  f.connected = 0;
  return 0;
}
