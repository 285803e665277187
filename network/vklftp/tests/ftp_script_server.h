// A scripted ftp server on plain sockets for the client's tests: each test
// writes the server's side of one conversation as a function of the
// accepted control connection, run in a thread of its own.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptServer {
 public:
  using Body = std::function<void(ScriptServer &, int fd)>;

  explicit ScriptServer(Body body)
  {
    lfd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(lfd_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(lfd_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(lfd_, 4);
    thread_ = std::thread([this, body] {
      int fd = accept(lfd_, nullptr, nullptr);
      if (fd < 0) return;
      body(*this, fd);
      close(fd);
    });
  }
  ~ScriptServer()
  {
    join();
    close(lfd_);
  }
  // Waits for the server's side of the conversation to end.
  void join()
  {
    shutdown(lfd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }

  // The next line from the client without its CR LF, recorded; "" at the
  // end of the connection or after 5 s of silence.
  std::string line(int fd)
  {
    std::string s;
    char c;
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0 || recv(fd, &c, 1, 0) != 1) break;
      if (c == '\n') break;
      if (c != '\r') s += c;
    }
    std::lock_guard<std::mutex> g(m_);
    seen_.push_back(s);
    return s;
  }
  static void send(int fd, const std::string &s) { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }

  // The address of a "PORT h1,h2,h3,h4,p1,p2" line (family 0 when it has
  // none).
  static sockaddr_in port_address(const std::string &portline)
  {
    int h[4], p[2];
    sockaddr_in a{};
    if (sscanf(portline.c_str(), "PORT %d,%d,%d,%d,%d,%d", &h[0], &h[1], &h[2], &h[3], &p[0], &p[1]) != 6) return a;
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl((uint32_t)(h[0] << 24 | h[1] << 16 | h[2] << 8 | h[3]));
    a.sin_port = htons((uint16_t)(p[0] * 256 + p[1]));
    return a;
  }
  // Connects to the address of a PORT line.
  static int port_connect(const std::string &portline)
  {
    const sockaddr_in a = port_address(portline);
    return a.sin_family == AF_INET ? connect_to(a) : -1;
  }
  // Another host (`from`, an address of this machine) connects to the
  // address of a PORT line and reads until the client closes the
  // connection: what it received ("not connected" when it could not).
  static std::string port_connect_from(const std::string &portline, const char *from)
  {
    const sockaddr_in to = port_address(portline);
    int d = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    inet_pton(AF_INET, from, &own.sin_addr);
    std::string got = "not connected";
    if (bind(d, reinterpret_cast<sockaddr *>(&own), sizeof own) == 0 &&
        connect(d, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0) {
      pollfd p{d, POLLIN, 0};
      poll(&p, 1, 5000);
      got = read_all(d);
    }
    close(d);
    return got;
  }
  static int connect_to(const sockaddr_in &a)
  {
    int d = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(d, reinterpret_cast<const sockaddr *>(&a), sizeof a) < 0) {
      close(d);
      return -1;
    }
    return d;
  }
  // Opens a passive data port and answers the PASV with its 227.
  static int pasv_listen(int fd)
  {
    int l = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(l, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(l, reinterpret_cast<sockaddr *>(&a), &len);
    listen(l, 1);
    int port = ntohs(a.sin_port);
    send(fd, "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," + std::to_string(port % 256) +
                 ").\r\n");
    return l;
  }
  static std::string read_all(int d)
  {
    std::string s;
    char buf[8192];
    ssize_t n;
    while ((n = recv(d, buf, sizeof buf, 0)) > 0) s.append(buf, (size_t)n);
    return s;
  }
  // The usual login: USER 331, PASS 230, SYST 215.
  void login(int fd)
  {
    line(fd);
    send(fd, "331 Password required\r\n");
    line(fd);
    send(fd, "230 Logged in\r\n");
    line(fd);
    send(fd, "215 UNIX Type: L8\r\n");
  }

  std::vector<std::string> seen()
  {
    std::lock_guard<std::mutex> g(m_);
    return seen_;
  }

 private:
  int lfd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::vector<std::string> seen_;
};
