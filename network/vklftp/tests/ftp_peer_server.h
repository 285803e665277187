// Real ftp servers (Debian's packages, run as black boxes) for the
// client's checks: a Python server and a daemon in a mount namespace of
// its own, where its login user exists. Each listens on loopback, or in
// the servers' namespace of a PeerNet across a veth pair, until the object
// goes away; ok() is false when the server is not installed or cannot run
// here (the test then skips).
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <sched.h>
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

// Two network namespaces joined by a veth pair: the client's ("vc",
// 10.231.0.1) and the servers' ("vs", 10.231.0.2). The calling thread
// enters the client's with enter_client() and is back in its own when the
// object goes away; only these namespaces are touched. ok() is false where
// this runner may not make them (not root, no ip tool).
class PeerNet {
 public:
  PeerNet()
  {
    const std::string id = std::to_string(getpid());
    client_ = "ftpc" + id;
    server_ = "ftps" + id;
    if (geteuid() != 0) {
      why_ = "network namespaces need root";
      return;
    }
    own_ = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    if (own_ < 0 || !sh("command -v ip >/dev/null")) {
      why_ = "no ip tool or no namespace of our own to come back to";
      return;
    }
    made_ = sh("ip netns add " + client_ + " && ip netns add " + server_);
    if (!made_ || !sh("ip link add vc netns " + client_ + " type veth peer name vs netns " + server_) ||
        !sh("ip -n " + client_ + " addr add 10.231.0.1/24 dev vc && ip -n " + client_ + " link set vc up && ip -n " +
            client_ + " link set lo up") ||
        !sh("ip -n " + server_ + " addr add 10.231.0.2/24 dev vs && ip -n " + server_ + " link set vs up && ip -n " +
            server_ + " link set lo up")) {
      why_ = "this runner may not make network namespaces or veth pairs";
      return;
    }
    ok_ = true;
  }
  ~PeerNet()
  {
    if (own_ >= 0) {
      setns(own_, CLONE_NEWNET);
      close(own_);
    }
    if (made_) {
      // Whatever still runs in them (a server that outlived its object).
      sh("for n in " + client_ + " " + server_ + "; do ip netns pids $n 2>/dev/null | xargs -r kill -9; done");
      sh("ip netns del " + client_ + " 2>/dev/null; ip netns del " + server_ + " 2>/dev/null");
    }
  }
  bool ok() const { return ok_; }
  const std::string &why() const { return why_; }
  const std::string &client_ns() const { return client_; }
  const std::string &server_ns() const { return server_; }
  static const char *client_address() { return "10.231.0.1"; }
  static const char *server_address() { return "10.231.0.2"; }
  // This thread into the client's namespace (sockets made afterwards are
  // the client's); false when it cannot.
  bool enter_client() const { return ok_ && enter(client_); }
  // Runs f with this thread in the servers' namespace, then back in the
  // client's: sockets f makes stay the servers'.
  template <typename F>
  bool in_server(F f) const
  {
    if (!ok_ || !enter(server_)) return false;
    f();
    return enter(client_);
  }

 private:
  static bool sh(const std::string &command) { return std::system(command.c_str()) == 0; }
  static bool enter(const std::string &name)
  {
    const int fd = open(("/var/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool done = setns(fd, CLONE_NEWNET) == 0;
    close(fd);
    return done;
  }
  std::string client_, server_, why_;
  int own_ = -1;
  bool made_ = false, ok_ = false;
};

class PeerServer {
 public:
  enum Kind { PYTHON, DAEMON };

  // Serves `root` (the login's home) for "vkl" with `password`. The daemon
  // shuts the login into its home and lets it write only into
  // root/FTP/ROUTES/TEMP/ (the plotters' incoming folder).
  // With a PeerNet the server runs in its servers' namespace and listens
  // on its address (host()).
  PeerServer(Kind kind, const std::filesystem::path &root, const std::string &password, const PeerNet *net = nullptr)
  {
    namespace fs = std::filesystem;
    if (net != nullptr) {
      if (!net->ok()) return;
      host_ = PeerNet::server_address();
    }
    port_ = free_port();
    fs::create_directories(root / "FTP" / "ROUTES" / "TEMP");
    std::vector<std::string> args;
    if (kind == PYTHON) {
      if (system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") != 0) return;
      args = {"/usr/bin/python3", "-m", "pyftpdlib", "-i", host_,   "-p", std::to_string(port_), "-w", "-d",
              root.string(),      "-u", "vkl",       "-P", password};
    } else {
      if (geteuid() != 0 || access("/usr/sbin/vsftpd", X_OK) != 0) return;
      fs::path etc = root.parent_path() / (root.filename().string() + ".etc");
      fs::create_directories(etc);
      std::string hash = command_output("openssl passwd -6 -salt vklsalt '" + password + "'");
      if (hash.empty()) return;
      write(etc / "passwd", slurp("/etc/passwd") + "vkl:x:4242:4242::" + root.string() + ":/bin/sh\n");
      write(etc / "shadow", slurp("/etc/shadow") + "vkl:" + hash + ":19000:0:99999:7:::\n");
      chmod((etc / "shadow").c_str(), 0600);
      write(etc / "vsftpd.conf", "listen=YES\nlisten_address=" + host_ + "\nlisten_port=" + std::to_string(port_) +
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
      // The login as a plotter's own server makes it: the password files
      // alone (no session, login-manager or capability modules, no user
      // lookups beyond the files), not this host's whole login stack.
      write(etc / "pam", "auth required pam_unix.so\naccount required pam_unix.so\n");
      write(etc / "nsswitch.conf", "passwd: files\ngroup: files\nshadow: files\nhosts: files\n");
      std::string script = "mount --bind " + (etc / "passwd").string() + " /etc/passwd && mount --bind " +
                           (etc / "shadow").string() + " /etc/shadow && mount --bind " + (etc / "pam").string() +
                           " /etc/pam.d/vsftpd && mount --bind " + (etc / "nsswitch.conf").string() +
                           " /etc/nsswitch.conf && exec /usr/sbin/vsftpd " + (etc / "vsftpd.conf").string();
      args = {"/usr/bin/unshare", "-m", "--propagation", "private", "/bin/sh", "-c", script};
    }
    if (net != nullptr) args.insert(args.begin(), {"/usr/sbin/ip", "netns", "exec", net->server_ns()});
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
  ~PeerServer()
  {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return ok_; }
  int port() const { return port_; }
  const char *host() const { return host_.c_str(); }

 private:
  static int free_port()
  {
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
  sockaddr_in address() const
  {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, host_.c_str(), &a.sin_addr);
    a.sin_port = htons((uint16_t)port_);
    return a;
  }
  static std::string slurp(const std::filesystem::path &p)
  {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void write(const std::filesystem::path &p, const std::string &text)
  {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string command_output(const std::string &cmd)
  {
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  std::string host_ = "127.0.0.1";
  int port_ = 0;
  pid_t pid_ = -1;
  bool ok_ = false;
};
