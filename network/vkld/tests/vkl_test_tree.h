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

// A route-sharing file from 192.168.2.<sender> with a route of `points`
// points (their bytes a pattern) and no bearing line; the length word holds
// the whole file's length, as the writer puts it.
inline std::string RouteShareFile(uint8_t sender, uint32_t points)
{
  const uint32_t image = 36 + 48 * points;
  std::string header(36, '\0');
  for (int i = 0; i < 4; ++i) header[8 + i] = (char)(points >> (8 * i));
  std::string body = std::string("\0\xC0\xA8\x02", 4) + (char)sender + std::string("\0\2", 2);
  for (int i = 0; i < 4; ++i) body += (char)(image >> (8 * i));
  body += header;
  for (uint32_t i = 0; i < 48 * points; ++i) body += (char)(i * 7);
  body += std::string("\1\1\0\0\0\0", 6);
  const uint32_t whole = (uint32_t)body.size() + 4;
  std::string file(4, '\0');
  for (int i = 0; i < 4; ++i) file[i] = (char)(whole >> (8 * i));
  return file + body;
}

inline bool Exists(const std::string &path)
{
  struct stat st {};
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
