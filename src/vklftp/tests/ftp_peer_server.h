// Real ftp servers (Debian's packages, run as black boxes) for the
// client's checks: a Python server and a daemon in a mount namespace of
// its own, where its login user exists. Each listens on loopback until
// the object goes away; ok() is false when the server is not installed or
// cannot run here (the test then skips).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

class PeerServer {
 public:
  enum Kind { PYTHON, DAEMON };

  // Serves `root` (the login's home) for "vkl" with `password`. The daemon
  // shuts the login into its home and lets it write only into
  // root/FTP/ROUTES/TEMP/ (the plotters' incoming folder).
  PeerServer(Kind kind, const std::filesystem::path &root, const std::string &password) {
    namespace fs = std::filesystem;
    port_ = free_port();
    fs::create_directories(root / "FTP" / "ROUTES" / "TEMP");
    std::vector<std::string> args;
    if (kind == PYTHON) {
      if (system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") != 0) return;
      args = {"/usr/bin/python3", "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(port_), "-w",
              "-d",               root.string(), "-u", "vkl", "-P", password};
    } else {
      if (geteuid() != 0 || access("/usr/sbin/vsftpd", X_OK) != 0) return;
      fs::path etc = root.parent_path() / (root.filename().string() + ".etc");
      fs::create_directories(etc);
      std::string hash = command_output("openssl passwd -6 -salt vklsalt '" + password + "'");
      if (hash.empty()) return;
      write(etc / "passwd", slurp("/etc/passwd") + "vkl:x:4242:4242::" + root.string() + ":/bin/sh\n");
      write(etc / "shadow", slurp("/etc/shadow") + "vkl:" + hash + ":19000:0:99999:7:::\n");
      chmod((etc / "shadow").c_str(), 0600);
      write(etc / "vsftpd.conf", "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" + std::to_string(port_) +
                                     "\nbackground=NO\nanonymous_enable=NO\nlocal_enable=YES\nwrite_enable=YES\n"
                                     "local_umask=022\npam_service_name=vsftpd\nseccomp_sandbox=NO\n"
                                     "isolate=NO\nisolate_network=NO\nuserlist_enable=NO\nxferlog_enable=NO\n"
                                     "connect_from_port_20=NO\ndelay_failed_login=0\nchroot_local_user=YES\n"
                                     "secure_chroot_dir=" +
                                     (etc / "empty").string() + "\n");
      fs::create_directories(etc / "empty");
      chmod((etc / "empty").c_str(), 0755);
      // The tree is root's; only TEMP/ is the login's.
      chown((root / "FTP" / "ROUTES" / "TEMP").c_str(), 4242, 4242);
      std::string script = "mount --bind " + (etc / "passwd").string() + " /etc/passwd && mount --bind " +
                           (etc / "shadow").string() + " /etc/shadow && exec /usr/sbin/vsftpd " +
                           (etc / "vsftpd.conf").string();
      args = {"/usr/bin/unshare", "-m", "--propagation", "private", "/bin/sh", "-c", script};
    }
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", 01, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 01, 0);
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    if (pid_ < 0) return;
    // Ready when it answers on its port (at most 5 s).
    for (int i = 0; i < 100 && !ok_; i++) {
      int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a = address();
      if (connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
        char c;
        ok_ = recv(s, &c, 1, 0) == 1;
      }
      close(s);
      if (!ok_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~PeerServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return ok_; }
  int port() const { return port_; }

 private:
  static int free_port() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
  }
  sockaddr_in address() const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)port_);
    return a;
  }
  static std::string slurp(const std::filesystem::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void write(const std::filesystem::path &p, const std::string &text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string command_output(const std::string &cmd) {
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  int port_ = 0;
  pid_t pid_ = -1;
  bool ok_ = false;
};
