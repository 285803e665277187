// Network namespaces for the daemon's tests: a bridge namespace with one
// veth pair per host, each host a namespace of its own with "eth0" on the
// bridge. Only these namespaces are touched, never the machine's network.
//
//   TestNet net;                       // names made from the test's pid
//   if (!net.Usable()) GTEST_SKIP() << net.why;
//   net.AddHost("a", {"192.168.2.5/23"});
//   pid_t p = net.RunIn("a", [] { ...; return 0; });  // a child inside
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

struct TestNet {
  std::string prefix = "vkl" + std::to_string(getpid()) + "-";
  std::vector<std::string> made;
  std::string why;
  int links = 0;

  static bool Sh(const std::string &command) { return std::system(command.c_str()) == 0; }

  std::string Name(const std::string &host) const { return prefix + host; }

  // True when this runner may make namespaces, a bridge and veth pairs.
  bool Usable()
  {
    if (geteuid() != 0) {
      why = "making network namespaces needs root (CAP_SYS_ADMIN and CAP_NET_ADMIN)";
      return false;
    }
    if (!Sh("command -v ip >/dev/null")) {
      why = "the ip tool (iproute2) is not installed";
      return false;
    }
    const std::string b = Name("br");
    if (!Sh("ip netns add " + b + " 2>/dev/null")) {
      why = "this runner may not create network namespaces (ip netns add refused)";
      return false;
    }
    made.push_back(b);
    if (!Sh("ip -n " + b + " link add br0 type bridge && ip -n " + b + " link set br0 up && ip -n " + b +
            " link set lo up")) {
      why = "this runner may not create a bridge in a namespace";
      return false;
    }
    return true;
  }

  // A host namespace whose eth0 holds the addresses ("a.b.c.d/len").
  bool AddHost(const std::string &host, const std::vector<std::string> &addresses, bool onBridge = true)
  {
    const std::string n = Name(host), b = Name("br");
    if (!Sh("ip netns add " + n)) return false;
    made.push_back(n);
    std::string cmd = "ip -n " + n + " link set lo up";
    if (onBridge) {
      const std::string peer = "v" + std::to_string(++links);
      cmd += " && ip link add eth0 netns " + n + " type veth peer name " + peer + " netns " + b + " && ip -n " + b +
             " link set " + peer + " master br0 && ip -n " + b + " link set " + peer + " up";
    } else {
      cmd += " && ip -n " + n + " link add eth0 type dummy";
    }
    cmd += " && ip -n " + n + " link set eth0 up";
    for (const std::string &a : addresses) cmd += " && ip -n " + n + " addr add " + a + " dev eth0";
    if (!addresses.empty()) cmd += " && ip -n " + n + " route add 224.0.0.0/4 dev eth0";
    return Sh(cmd);
  }

  // Forks a child that enters the host's network namespace (and a new IPC
  // namespace when asked) and ends with fn's result.
  pid_t Fork(const std::string &host, bool ownIpc, const std::function<int()> &fn) const
  {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(("/run/netns/" + Name(host)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || setns(fd, CLONE_NEWNET) != 0) _exit(120);
    close(fd);
    if (ownIpc && unshare(CLONE_NEWIPC) != 0) _exit(121);
    _exit(fn());
  }

  // Forks a child in the namespaces (network and IPC) of a running process.
  static pid_t ForkBeside(pid_t other, const std::function<int()> &fn)
  {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const char *ns : {"net", "ipc"}) {
      const int fd = open(("/proc/" + std::to_string(other) + "/ns/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || setns(fd, 0) != 0) _exit(122);
      close(fd);
    }
    _exit(fn());
  }

  static int Wait(pid_t pid)
  {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  ~TestNet()
  {
    for (auto it = made.rbegin(); it != made.rend(); ++it) Sh("ip netns del " + *it + " 2>/dev/null");
  }
};
