// A throw-away host tree for device and file tests: a temporary folder set
// as PLOTTER_ROOT for the lifetime of the object.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Gives a test its own folder and points PLOTTER_ROOT at it, so that code resolving board paths
// through the variable works on the files the test writes, reads or removes here. The constructor
// keeps the previous setting and the destructor puts it back before deleting the folder, so nested
// objects must end in reverse order of creation.
class TestTree {
 public:
  TestTree()
  {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/plotter-tree-XXXXXX";
    char *dir = mkdtemp(pattern);
    root_ = dir != nullptr ? dir : "";
    for (const char *d : {"dev", "sys", "mnt/CF", "mnt/NAND", "var/log"})
      std::filesystem::create_directories(root_ + "/" + d);
    const char *old = std::getenv("PLOTTER_ROOT");
    had_old_ = old != nullptr;
    // The text is copied because the setenv below may invalidate the pointer from getenv.
    if (had_old_) old_ = old;
    setenv("PLOTTER_ROOT", root_.c_str(), 1);
  }
  ~TestTree()
  {
    if (had_old_)
      setenv("PLOTTER_ROOT", old_.c_str(), 1);
    else
      unsetenv("PLOTTER_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TestTree(const TestTree &) = delete;
  TestTree &operator=(const TestTree &) = delete;

  const std::string &root() const { return root_; }
  // Host path of a board path such as "/dev/fb".
  std::string path(const std::string &board) const { return root_ + board; }

  void write(const std::string &board, const std::string &content) const
  {
    std::filesystem::create_directories(std::filesystem::path(path(board)).parent_path());
    std::ofstream(path(board), std::ios::binary | std::ios::trunc) << content;
  }
  std::string read(const std::string &board) const
  {
    // A missing file reads as an empty string; use exists() to tell the two apart.
    std::ifstream in(path(board), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string &board) const { return std::filesystem::exists(path(board)); }
  void fifo(const std::string &board) const
  {
    std::filesystem::create_directories(std::filesystem::path(path(board)).parent_path());
    mkfifo(path(board).c_str(), 0600);
  }
  void remove(const std::string &board) const
  {
    std::error_code ec;
    std::filesystem::remove_all(path(board), ec);
  }

 private:
  std::string root_;
  std::string old_;
  bool had_old_ = false;
};
