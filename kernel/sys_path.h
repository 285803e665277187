// Every absolute path of the system ("/dev/fb", "/mnt/CF/...", sysfs files,
// "/var/log/...") is resolved here. On the board the paths are used as they
// stand; on a host the directory named by PLOTTER_ROOT is put in front of
// them, so a folder laid out like the board's file system (a host tree)
// stands in for the devices, the card and the flash.
#pragma once

#include <cstddef>
#include <string>

// Writes the resolved form of `path` into `out` (capacity `cap`, always
// terminated). Relative paths are copied unchanged. Returns 0, or -1 when
// the result does not fit (out then holds an empty string).
int sys_ResolvePath(const char *path, char *out, size_t cap);

// The same, for code that keeps paths in std::string.
std::string sys_HostPath(const char *path);

// The root in front of absolute paths: "" when PLOTTER_ROOT is unset or "/".
// Read once per call, so tests may change the variable between calls.
std::string sys_RootDir();
