/*
 * Puts the directory from PLOTTER_ROOT before absolute paths; the buffer version wraps the string
 * version and adds a size check.
 */
#include "kernel/devices/sys_path.h"

#include <cstdlib>
#include <cstring>

std::string sys_RootDir()
{
  const char *root = std::getenv("PLOTTER_ROOT");
  if (root == nullptr) return std::string();
  std::string r(root);
  while (!r.empty() && r.back() == '/') r.pop_back();
  return r;  // "/" became ""
}

std::string sys_HostPath(const char *path)
{
  if (path == nullptr) return std::string();
  if (path[0] != '/') return std::string(path);
  return sys_RootDir() + path;
}

int sys_ResolvePath(const char *path, char *out, size_t cap)
{
  if (out == nullptr || cap == 0) return -1;
  std::string r = sys_HostPath(path);
  // The terminator needs room too: with no root, "/dev/fb" has 7 characters and needs a cap of 8.
  if (r.size() + 1 > cap) {
    out[0] = '\0';
    return -1;
  }
  std::memcpy(out, r.c_str(), r.size() + 1);
  return 0;
}
