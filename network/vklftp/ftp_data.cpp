// The ftp engine's data connection and the store transfer.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "network/vklftp/ftp_state.h"

int ftp_connect(int fd, const sockaddr_in *addr);
int ftp_waitfd(int fd, short events);

namespace {

int listener = -1;  // the active-mode socket the server connects to

void close_fd(int *fd)
{
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// Writes all of `p` to the data connection within the time-out: 0 or -1.
// The socket is tried first and waited on only when it has no room, so a
// transfer costs one call a block while the peer keeps up.
int data_write(int fd, const char *p, size_t n)
{
  while (n > 0) {
    ssize_t w = send(fd, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (ftp_waitfd(fd, POLLOUT) <= 0) return -1;
      continue;
    }
    if (w <= 0) return -1;
    p += w;
    n -= (size_t)w;
  }
  return 0;
}

// Prints the transfer statistics.
void ptransfer(const char *direction, long bytes, const timeval *t0, const timeval *t1)
{
  if (!gFtp.verbose) return;
  double s = (double)(t1->tv_sec - t0->tv_sec) + (double)(t1->tv_usec - t0->tv_usec) / 1e6;
  double rate = s > 0 ? (double)bytes / s / 1024.0 : 0.0;
  printf("%ld bytes %s in %.3g secs (%.2g Kbytes/sec)\n", bytes, direction, s, rate);
  fflush(stdout);
}

}  // namespace

void ftp_localpath(const char *name, char *out, int size)
{
  if (name[0] == '/' || gFtp.localdir[0] == '\0')
    snprintf(out, (size_t)size, "%s", name);
  else
    snprintf(out, (size_t)size, "%s/%s", gFtp.localdir, name);
}

int ftp_initconn()
{
  FtpState &f = gFtp;
  if (f.passivemode) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
      perror("ftp: socket");
      return 1;
    }
    f.pasv[0] = '\0';
    f.expect_pasv = 1;
    int r = ftp_command("PASV");
    f.expect_pasv = 0;
    if (r != FTP_COMPLETE) {
      printf("Passive mode refused.\n");
      close(s);
      return 1;
    }
    long a[6];
    if (sscanf(f.pasv, "%ld,%ld,%ld,%ld,%ld,%ld", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]) != 6) {
      printf("Passive mode address scan failure. Shouldn't happen!\n");
      close(s);
      return 1;
    }
    for (long v : a)
      if (v < 0 || v > 255) {
        printf("Passive mode address scan failure. Shouldn't happen!\n");
        close(s);
        return 1;
      }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl((uint32_t)(a[0] << 24 | a[1] << 16 | a[2] << 8 | a[3]));
    to.sin_port = htons((uint16_t)(a[4] * 256 + a[5]));
    if (ftp_connect(s, &to) < 0) {
      perror("ftp: connect");
      close(s);
      return 1;
    }
    int tos = IPTOS_THROUGHPUT;
    setsockopt(s, IPPROTO_IP, IP_TOS, &tos, sizeof tos);
    f.data = s;
    return 0;
  }
  int retried = 0;
  for (;;) {
    close_fd(&listener);
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
      perror("ftp: socket");
      return 1;
    }
    sockaddr_in addr = f.myctladdr;
    if (f.sendport) {
      addr.sin_port = 0;
    } else {
      int on = 1;
      if (setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) < 0) {
        perror("ftp: setsockopt (reuse address)");
        close(s);
        return 1;
      }
    }
    if (bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) < 0) {
      perror("ftp: bind");
      close(s);
      return 1;
    }
    socklen_t len = sizeof addr;
    if (getsockname(s, reinterpret_cast<sockaddr *>(&addr), &len) < 0) {
      perror("ftp: getsockname");
      close(s);
      return 1;
    }
    if (listen(s, 1) < 0) {
      perror("ftp: listen");
      close(s);
      return 1;
    }
    listener = s;
    if (f.sendport) {
      const unsigned char *a = reinterpret_cast<const unsigned char *>(&addr.sin_addr);
      const unsigned char *p = reinterpret_cast<const unsigned char *>(&addr.sin_port);
      int r = ftp_command("PORT %d,%d,%d,%d,%d,%d", a[0], a[1], a[2], a[3], p[0], p[1]);
      if (r == FTP_ERROR && f.sendport == -1) {
        // The server refuses PORT: it connects to its default data port,
        // the control connection's own address and port.
        f.sendport = 0;
        retried = 1;
        continue;
      }
      if (r != FTP_COMPLETE) {
        close_fd(&listener);
        return 1;
      }
    }
    if (retried) f.sendport = 1;
    return 0;
  }
}

int ftp_dataconn()
{
  FtpState &f = gFtp;
  if (f.passivemode) return f.data;
  if (listener < 0) return -1;
  // Only the server may connect: a connection from any other address is
  // closed and the wait goes on, within the one time-out.
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  int s = -1;
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long left = ftpTimeoutMs() - ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
    pollfd p{listener, POLLIN, 0};
    const int ready = left > 0 ? poll(&p, 1, (int)left) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      fprintf(stderr, "ftp: accept: %s\n", strerror(ETIMEDOUT));
      close_fd(&listener);
      return -1;
    }
    sockaddr_in from{};
    socklen_t size = sizeof from;
    s = accept4(listener, reinterpret_cast<sockaddr *>(&from), &size, SOCK_CLOEXEC);
    if (s < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      perror("ftp: accept");
      close_fd(&listener);
      return -1;
    }
    if (from.sin_family == AF_INET && from.sin_addr.s_addr == f.hisctladdr.sin_addr.s_addr) break;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    fprintf(stderr, "ftp: data connection from %s refused: not the server\n", text);
    close(s);
  }
  close_fd(&listener);
  int tos = IPTOS_THROUGHPUT;
  setsockopt(s, IPPROTO_IP, IP_TOS, &tos, sizeof tos);
  f.data = s;
  return s;
}

void ftp_sendrequest(const char *cmd, const char *local, const char *remote, int printnames)
{
  FtpState &f = gFtp;
  if (f.proxy) {
    ftp_proxtrans(cmd, local, remote);
    return;
  }
  if (f.verbose && printnames) {
    if (local && strcmp(local, "-") != 0) printf("local: %s ", local);
    if (remote) printf("remote: %s\n", remote);
  }
  if (f.curtype != f.type) ftp_changetype(f.type, 0);
  // The source is a plain local file: '-' and '|' have no meaning here, so
  // no name (the ones a peer sent included) runs a command.
  char path[4096 + 256];
  ftp_localpath(local, path, sizeof path);
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fprintf(stderr, "local: %s: %s\n", local, strerror(errno));
    f.code = -1;
    return;
  }
  struct stat st;
  if (fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
    fprintf(stderr, "%s: not a plain file.\n", local);
    close(fd);
    f.code = -1;
    return;
  }
  if (ftp_initconn()) {
    close(fd);
    f.code = -1;
    return;
  }
  if (f.restart_point && (strcmp(cmd, "STOR") == 0 || strcmp(cmd, "APPE") == 0)) {
    if (lseek(fd, f.restart_point, SEEK_SET) < 0) {
      fprintf(stderr, "local: %s: %s\n", local, strerror(errno));
      f.restart_point = 0;
      close(fd);
      close_fd(&listener);
      close_fd(&f.data);
      f.code = -1;
      return;
    }
    int r = ftp_command("REST %ld", f.restart_point);
    f.restart_point = 0;
    if (r != FTP_CONTINUE) {
      close(fd);
      close_fd(&listener);
      close_fd(&f.data);
      return;
    }
  }
  f.restart_point = 0;
  int r = remote ? ftp_command("%s %s", cmd, remote) : ftp_command("%s", cmd);
  if (r != FTP_PRELIM) {
    close(fd);
    close_fd(&listener);
    close_fd(&f.data);
    return;
  }
  int dout = ftp_dataconn();
  long bytes = 0;
  timeval t0, t1;
  gettimeofday(&t0, nullptr);
  bool failed = dout < 0;
  if (!failed) {
    char buf[FTP_BLOCK];
    char out[2 * FTP_BLOCK];
    long hashbytes = FTP_HASHBYTES, tickbytes = FTP_TICKBYTES;
    for (;;) {
      ssize_t n = read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        fprintf(stderr, "local: %s: %s\n", local, strerror(errno));
        failed = true;
        break;
      }
      if (n == 0) break;
      const char *w = buf;
      size_t wn = (size_t)n;
      if (f.type == FTP_TYPE_A) {
        size_t k = 0;
        for (ssize_t i = 0; i < n; i++) {
          if (buf[i] == '\n') out[k++] = '\r';
          out[k++] = buf[i];
        }
        w = out;
        wn = k;
      }
      if (data_write(dout, w, wn) < 0) {
        failed = true;
        break;
      }
      bytes += n;
      if (f.hash) {
        while (bytes >= hashbytes) {
          putchar('#');
          hashbytes += FTP_HASHBYTES;
        }
        fflush(stdout);
      } else if (f.tick && bytes >= tickbytes) {
        printf("\rBytes transferred: %ld", bytes);
        fflush(stdout);
        while (bytes >= tickbytes) tickbytes += FTP_TICKBYTES;
      }
    }
    if (f.hash && bytes > 0) {
      if (bytes < FTP_HASHBYTES) putchar('#');
      putchar('\n');
      fflush(stdout);
    }
    if (f.tick) {
      printf("\rBytes transferred: %ld\n", bytes);
      fflush(stdout);
    }
  }
  close(fd);
  gettimeofday(&t1, nullptr);
  if (f.data >= 0) {
    shutdown(f.data, failed ? SHUT_RDWR : SHUT_WR);
    close_fd(&f.data);
  }
  if (f.connected) ftp_getreply(0);
  if (failed) {
    f.code = -1;
    return;
  }
  if (bytes > 0) ptransfer("sent", bytes, &t0, &t1);
}

namespace {

// Reads from the data connection within the time-out: bytes, 0 at its end,
// -1 on an error or time-out. Waits only when nothing has arrived yet.
ssize_t data_read(int fd, char *buf, size_t n)
{
  for (;;) {
    ssize_t r = recv(fd, buf, n, MSG_DONTWAIT);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (ftp_waitfd(fd, POLLIN) <= 0) return -1;
      continue;
    }
    return r;
  }
}

// Bytes written to a fetched file between two starts of its write-back.
constexpr size_t kWritebackStep = 8u << 20;

// Starts writing the file's dirty pages to the disk without waiting, so the
// flush before the rename finds most of a large file already written.
void start_writeback(int fd) { (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

int write_all(int fd, const char *p, size_t n)
{
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return -1;
    p += w;
    n -= (size_t)w;
  }
  return 0;
}

// A new file beside `path` for a retrieve, under a name of its own. It is
// created as any new file of the user is (0666 less the umask), or with the
// mode of the file it is going to replace.
int create_temp(const char *path, char *temp, size_t size)
{
  const char *slash = strrchr(path, '/');
  const int dir = slash ? (int)(slash - path + 1) : 0;
  struct stat old;
  const bool replaces = stat(path, &old) == 0 && S_ISREG(old.st_mode);
  static unsigned serial = 0;
  for (int tries = 0; tries < 100; tries++) {
    snprintf(temp, size, "%.*s.ftp%ld.%u", dir, path, (long)getpid(), serial++);
    int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0 && replaces) fchmod(fd, old.st_mode & 07777);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

// Receive unique: the fetched file `temp` takes the name `path` when no file
// has it, else the first free one of path.1 to path.99. An existing file is
// never replaced, not even by one that appears meanwhile. -1 (with its
// message) when no name is free or the file cannot be renamed.
int put_unique(const char *temp, const char *path, const char *local)
{
  char name[4096 + 300];
  for (int n = 0; n < 100; n++) {
    if (n == 0)
      snprintf(name, sizeof name, "%s", path);
    else
      snprintf(name, sizeof name, "%s.%d", path, n);
    int r = renameat2(AT_FDCWD, temp, AT_FDCWD, name, RENAME_NOREPLACE);
    if (r < 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: look first.
      if (access(name, F_OK) == 0) continue;
      r = rename(temp, name);
    }
    if (r == 0) return 0;
    if (errno != EEXIST) {
      fprintf(stderr, "local: %s: %s\n", local, strerror(errno));
      return -1;
    }
  }
  fprintf(stderr, "runique: can't find unique file name.\n");
  return -1;
}

}  // namespace

void ftp_recvrequest(const char *cmd, const char *local, const char *remote, const char *lmode, int printnames)
{
  FtpState &f = gFtp;
  bool is_retr = strcmp(cmd, "RETR") == 0;
  if (f.proxy && is_retr) {
    ftp_proxtrans(cmd, local, remote);
    return;
  }
  if (f.verbose && printnames) {
    if (local && strcmp(local, "-") != 0) printf("local: %s ", local);
    if (remote) printf("remote: %s\n", remote);
  }
  int oldtype = f.type;
  bool retype = false;
  if (!is_retr) {
    if (f.curtype != FTP_TYPE_A) {
      retype = true;
      ftp_changetype(FTP_TYPE_A, 0);
    }
  } else if (f.curtype != f.type) {
    ftp_changetype(f.type, 0);
  }
  auto restore_type = [&] {
    if (retype) ftp_changetype(oldtype, 0);
  };
  // The destination: standard output, or a local file. A whole new file is
  // written beside the old one and renamed over it only after the server's
  // 226, so a transfer that breaks off leaves the old file as it was.
  // A listing may go into a pipe that the caller opened (f.listfd).
  bool to_stdout = f.listfd >= 0 || strcmp(local, "-") == 0;
  char path[4096 + 256], temp[4096 + 300];
  temp[0] = '\0';
  int fd = f.listfd >= 0 ? f.listfd : 1;
  bool append = lmode[0] == 'a', resume = is_retr && f.restart_point > 0;
  if (!to_stdout) {
    ftp_localpath(local, path, sizeof path);
    if (append || resume) {
      fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0), 0666);
    } else {
      fd = create_temp(path, temp, sizeof temp);
    }
    if (fd < 0) {
      fprintf(stderr, "local: %s: %s\n", local, strerror(errno));
      temp[0] = '\0';
      f.code = -1;
      restore_type();
      return;
    }
  }
  auto drop = [&] {
    if (!to_stdout) close(fd);
    if (temp[0]) unlink(temp);
  };
  if (ftp_initconn()) {
    drop();
    f.code = -1;
    restore_type();
    return;
  }
  if (resume) {
    if (lseek(fd, f.restart_point, SEEK_SET) < 0 || ftp_command("REST %ld", f.restart_point) != FTP_CONTINUE) {
      f.restart_point = 0;
      drop();
      close_fd(&listener);
      close_fd(&f.data);
      restore_type();
      return;
    }
  }
  int r = remote ? ftp_command("%s %s", cmd, remote) : ftp_command("%s", cmd);
  if (r != FTP_PRELIM) {
    drop();
    close_fd(&listener);
    close_fd(&f.data);
    restore_type();
    return;
  }
  int din = ftp_dataconn();
  bool failed = din < 0;
  long bytes = 0;
  timeval t0, t1;
  gettimeofday(&t0, nullptr);
  if (!failed) {
    char buf[FTP_BLOCK], out[FTP_BLOCK];
    bool cr_pending = false;
    size_t unflushed = 0;
    for (;;) {
      ssize_t n = data_read(din, buf, sizeof buf);
      if (n < 0) {
        failed = true;
        break;
      }
      if (n == 0) break;
      bytes += n;
      const char *w = buf;
      size_t wn = (size_t)n;
      if (f.curtype == FTP_TYPE_A && f.crflag) {
        // CR LF becomes LF; a CR at a block's end waits for the next byte.
        size_t k = 0;
        for (ssize_t i = 0; i < n; i++) {
          if (cr_pending) {
            cr_pending = false;
            if (buf[i] != '\n') out[k++] = '\r';
          }
          if (buf[i] == '\r')
            cr_pending = true;
          else
            out[k++] = buf[i];
        }
        w = out;
        wn = k;
      }
      if (write_all(fd, w, wn) < 0) {
        fprintf(stderr, "local: %s: %s\n", local, strerror(errno));
        failed = true;
        break;
      }
      unflushed += wn;
      if (!to_stdout && unflushed >= kWritebackStep) {
        start_writeback(fd);
        unflushed = 0;
      }
    }
    if (!failed && cr_pending && write_all(fd, "\r", 1) < 0) failed = true;
  }
  gettimeofday(&t1, nullptr);
  f.restart_point = 0;
  if (f.data >= 0) {
    shutdown(f.data, SHUT_RDWR);
    close_fd(&f.data);
  }
  if (f.connected) ftp_getreply(0);
  if (!to_stdout && fsync(fd) < 0) failed = true;
  if (!to_stdout)
    close(fd);
  else
    fflush(stdout);
  if (failed || f.code != 226) {
    if (temp[0]) unlink(temp);
    if (failed) f.code = -1;
    restore_type();
    return;
  }
  if (temp[0] && (f.runique ? put_unique(temp, path, local) : rename(temp, path) < 0 ? -1 : 0) < 0) {
    if (!f.runique) fprintf(stderr, "local: %s: %s\n", local, strerror(errno));
    unlink(temp);
    f.code = -1;
    restore_type();
    return;
  }
  if (bytes > 0) ptransfer("received", bytes, &t0, &t1);
  restore_type();
}
