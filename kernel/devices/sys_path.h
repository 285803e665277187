// Every absolute path of the system ("/dev/fb", "/mnt/CF/...", sysfs files,
// "/var/log/...") is resolved here. On the board the paths are used as they
// stand; on a host the directory named by PLOTTER_ROOT is put in front of
// them, so a folder laid out like the board's file system (a host tree)
// stands in for the devices, the card and the flash.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The start-up line of a plotter running on a host tree: the tree, what
// feeds the plotter (the NMEA simulator or the serial ports) and how to
// take a screenshot or send a key with the host tools built beside the
// program. Empty on the board (no PLOTTER_ROOT).
std::string sys_HostStartLine(bool simulation);

// Writes that line, when there is one, to standard error (once per process).
void sys_AnnounceHost(bool simulation);

// True while a host tree is in use and its start-up line is not written
// yet: notes of the start-up then go into that line.
bool sys_HostLineToCome();

// Notes that the host refused real-time scheduling to a thread (the task
// kernel tells it once); the start-up line then says so.
void sys_HostNoteRealTimeRefused();

// The base of the System V keys of this plotter's message queues: 0 on the
// board (the keys are the queue numbers), else a number taken from the host
// tree's path, so that plotters on different trees never share a queue.
uint32_t sys_TreeKeyBase();

// Takes the host tree for this process (a lock on the tree's
// "var/plotter.lock", held until the process ends). True on the board and
// when the tree is free; false when another running plotter holds it, with
// that plotter's process id in *holder (0 when unknown).
bool sys_LockHostTree(long *holder);
