// A peer plotter's ftp server for the daemon's tests, on plain sockets: it
// takes any number of logins at one address and port, each stored file
// written into a folder (a peer's "FTP/ROUTES/TEMP/"), and can refuse the
// login, fail the directory change or stay silent.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Plays the server side of an active-mode ftp session on a thread of its own, started by the
// constructor and joined by the destructor. Clients are served one after another: each accepted
// control connection is answered line by line until QUIT, a hang-up or silence. PORT opens the
// data connection that the next STOR drains into the folder. Counters and the last login are
// shared with the test's thread through atomics and a mutex.
class PeerFtp {
 public:
  enum Mode { kStore, kRefuseLogin, kFailCwd, kSilent };

  PeerFtp(const char *address, int port, std::string folder, Mode mode = kStore)
      : folder_(std::move(folder)), mode_(mode)
  {
    lfd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(lfd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    inet_pton(AF_INET, address, &a.sin_addr);
    ok_ = bind(lfd_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && listen(lfd_, 8) == 0;
    // Started last, once the listening socket and ok_ are set, since the thread reads the socket
    // without a lock.
    thread_ = std::thread([this] { Serve(); });
  }
  ~PeerFtp()
  {
    stop_ = true;
    // Wakes the thread out of its poll; accept then fails and Serve returns. The descriptor is
    // closed only after the join, so the thread never polls a number that was reused.
    shutdown(lfd_, SHUT_RDWR);
    thread_.join();
    close(lfd_);
  }
  bool ok() const { return ok_; }
  // Run after each stored file, before its 226 (set before the first login).
  std::function<void()> onStore;
  int logins() const { return logins_; }
  int stores() const { return stores_; }
  int sessions() const { return sessions_; }
  // "user password" of the last login tried.
  std::string login() const
  {
    std::lock_guard<std::mutex> hold(mutex_);
    return login_;
  }

 private:
  // MSG_NOSIGNAL keeps a client that hung up from killing the test process with SIGPIPE.
  static void Send(int fd, const std::string &s) { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }
  static std::string Line(int fd)
  {
    std::string s;
    char c;
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      // Five seconds of silence, a hang-up or an error ends the read: a partial line is returned
      // as it is, while nothing read gives "\x04", which Talk takes as the end of the session.
      if (poll(&p, 1, 5000) <= 0 || recv(fd, &c, 1, 0) != 1) return s.empty() ? "\x04" : s;
      if (c == '\n') return s;
      if (c != '\r') s += c;
    }
  }
  void Serve()
  {
    for (;;) {
      pollfd p{lfd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) {
        if (stop_) return;
        continue;
      }
      const int fd = accept(lfd_, nullptr, nullptr);
      if (fd < 0) return;
      Talk(fd);
      close(fd);
    }
  }
  void Talk(int fd)
  {
    if (mode_ == kSilent) {
      // Holds the connection for up to 40 * 50 ms = 2 s without a greeting, less when the
      // destructor sets stop_. Such a connection is not counted in sessions_.
      for (int i = 0; i < 40 && !stop_; ++i) usleep(50 * 1000);
      return;
    }
    ++sessions_;
    Send(fd, "220 peer ready\r\n");
    int data = -1;
    for (;;) {
      const std::string l = Line(fd);
      const std::string verb = l.substr(0, l.find(' '));
      const std::string arg = l.find(' ') == std::string::npos ? "" : l.substr(l.find(' ') + 1);
      if (l == "\x04") break;
      if (verb == "USER") {
        std::lock_guard<std::mutex> hold(mutex_);
        login_ = arg;
        Send(fd, "331 Password required\r\n");
      } else if (verb == "PASS") {
        {
          std::lock_guard<std::mutex> hold(mutex_);
          // USER replaced the old text, so "bob" followed by "pw" leaves "bob pw", also when the
          // login is then refused.
          login_ += " " + arg;
        }
        if (mode_ == kRefuseLogin) {
          Send(fd, "530 Login incorrect\r\n");
        } else {
          ++logins_;
          Send(fd, "230 Logged in\r\n");
        }
      } else if (verb == "SYST") {
        Send(fd, "215 UNIX Type: L8\r\n");
      } else if (verb == "TYPE") {
        Send(fd, "200 Type set\r\n");
      } else if (verb == "CWD") {
        Send(fd, mode_ == kFailCwd ? "550 No such folder\r\n" : "250 Folder changed\r\n");
      } else if (verb == "PORT") {
        int h[4], q[2];
        if (std::sscanf(arg.c_str(), "%d,%d,%d,%d,%d,%d", &h[0], &h[1], &h[2], &h[3], &q[0], &q[1]) == 6) {
          sockaddr_in a{};
          a.sin_family = AF_INET;
          a.sin_addr.s_addr = htonl((uint32_t)(h[0] << 24 | h[1] << 16 | h[2] << 8 | h[3]));
          // The port comes as two bytes, high one first: 200,21 means 200 * 256 + 21 = 51221.
          a.sin_port = htons((uint16_t)(q[0] * 256 + q[1]));
          data = socket(AF_INET, SOCK_STREAM, 0);
          // From the address the client reached, as a server does.
          sockaddr_in own{};
          socklen_t size = sizeof own;
          getsockname(fd, reinterpret_cast<sockaddr *>(&own), &size);
          // Port 0 lets the kernel pick a free one; getsockname filled in the control connection's
          // port.
          own.sin_port = 0;
          bind(data, reinterpret_cast<sockaddr *>(&own), sizeof own);
          if (connect(data, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            close(data);
            data = -1;
          }
        }
        Send(fd, data >= 0 ? "200 PORT ok\r\n" : "425 No connection\r\n");
      } else if (verb == "STOR" && data >= 0) {
        Send(fd, "150 Opening\r\n");
        std::string bytes;
        char buf[8192];
        ssize_t n;
        while ((n = recv(data, buf, sizeof buf, 0)) > 0) bytes.append(buf, (size_t)n);
        close(data);
        data = -1;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before onStore runs and the client sees 226.
        std::ofstream(folder_ + "/" + arg, std::ios::binary) << bytes;
        ++stores_;
        if (onStore) onStore();
        Send(fd, "226 Stored\r\n");
      } else if (verb == "QUIT") {
        Send(fd, "221 Bye\r\n");
        break;
      } else {
        Send(fd, "502 Not here\r\n");
      }
    }
    // Left open when a session ends after PORT with no STOR.
    if (data >= 0) close(data);
  }

  std::string folder_;
  Mode mode_;
  int lfd_ = -1;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int> logins_{0}, stores_{0}, sessions_{0};
  mutable std::mutex mutex_;
  std::string login_;
  std::thread thread_;
};
