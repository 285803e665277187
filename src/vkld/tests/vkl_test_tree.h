// Helpers of the network daemon's tests: a scratch host tree set as
// PLOTTER_ROOT, addresses from dotted text, small file helpers.
#pragma once

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// Network-order word of a dotted address.
inline uint32_t Ip(const char *dotted)
{
  in_addr a{};
  inet_pton(AF_INET, dotted, &a);
  return a.s_addr;
}

inline std::string Slurp(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void Spill(const std::string &path, const std::string &bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool Exists(const std::string &path)
{
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// A host tree with the daemon's folders, removed again at the end.
struct ScratchTree {
  std::string root;
  ScratchTree()
  {
    char pattern[] = "/tmp/vkld-test-XXXXXX";
    root = mkdtemp(pattern);
    std::system(("mkdir -p " + root + "/mnt/NAND " + root + "/var/log " + root + "/home/vkl/FTP/ROUTES/TEMP").c_str());
    setenv("PLOTTER_ROOT", root.c_str(), 1);
  }
  ~ScratchTree()
  {
    std::system(("rm -rf " + root).c_str());
    unsetenv("PLOTTER_ROOT");
  }
  std::string operator+(const char *board) const { return root + board; }
};
