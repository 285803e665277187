// Fresh host trees for the start-up tests, as the project's own tool lays
// them out. The tool runs once per build into a template beside the test
// program; each test copies the template into a folder of its own.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string startup_Stamp(const std::filesystem::path &tool)
{
  std::error_code ec;
  auto t = std::filesystem::last_write_time(tool, ec);
  return std::to_string(t.time_since_epoch().count());
}

// The template tree, made (under a lock shared by parallel tests) when it
// is missing or older than the tool. Empty on failure.
inline std::string startup_TemplateTree()
{
  char self[PATH_MAX] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
  std::filesystem::path dir = std::filesystem::path(self).parent_path() / "test-host-tree";
  std::filesystem::path tool = std::filesystem::path(PLOTTER_SOURCE_DIR) / "tools/make-host-tree";
  std::string stamp = startup_Stamp(tool);

  int lock = open((dir.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
  if (lock < 0) return "";
  flock(lock, LOCK_EX);
  std::string have;
  std::ifstream(dir / ".ready") >> have;
  if (have != stamp) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::string cmd = tool.string() + " " + dir.string() + " >/dev/null";
    if (std::system(cmd.c_str()) == 0) std::ofstream(dir / ".ready") << stamp;
  }
  std::ifstream(dir / ".ready") >> have;
  flock(lock, LOCK_UN);
  close(lock);
  return have == stamp ? dir.string() : "";
}

// A new host tree in a temporary folder; empty on failure.
inline std::string startup_NewTree(const char *prefix)
{
  std::string from = startup_TemplateTree();
  if (from.empty()) return "";
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  std::string cmd = "cp -a " + from + "/. " + pattern;
  if (std::system(cmd.c_str()) != 0) return "";
  std::filesystem::remove(std::filesystem::path(pattern) / ".ready");
  return pattern;
}
