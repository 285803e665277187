// File calls in the style of an embedded DOS file system: po_* on open
// descriptors, pc_* on paths, directory scans that give 8.3 names with
// DOS-packed dates and times, and DOS name builders.
//
// Every path goes through the device layer's resolver (sys_path.h), so
// "/mnt/CF/..." lands in the host tree when PLOTTER_ROOT is set.
//
// Results follow the interface's own style, not the status word: the pc_*
// path calls give 1 for success and 0 for failure (or -1 where a size or a
// count is returned); the po_* calls give the platform's values.
//
//   PcFindData f;
//   if (pc_gfirst(&f, "/mnt/CF/*.kt2")) {
//     do { use(f.name, f.ext, f.size); } while (pc_gnext(&f));
//   }
//   pc_gdone(&f);
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>

// ---- Descriptors ------------------------------------------------------------

// Opens with the platform's open flags and permission bits, both cut to 16
// bits (0 read, 2 read-write, 65 write+create, 66 read-write+create, 577
// write+create+truncate, 1089 write+create+append; mode 256 or 128).
// Returns the descriptor or -1.
int po_open(const char *path, int flags, int mode);

// Reads up to count bytes; the count read, 0 at end of file, or -1. A result
// of 0 or -1 is also printed on standard output, followed by a 10 ms pause.
int po_read(int fd, void *buffer, int count);

// Reads up to count bytes from `offset` without moving the position: one
// call where a seek and a read would take two. Results and the message as
// po_read.
int po_pread(int fd, void *buffer, int count, long offset);

// Writes; the count written or -1.
int po_write(int fd, const void *bytes, int count);

// Moves the position (whence cut to 16 bits: 0 start, 1 current, 2 end);
// the new position or -1.
long po_lseek(int fd, long offset, int whence);

// Closes; 0 or -1.
int po_close(int fd);

// Does nothing; 1.
int po_flush(void);

// Flushes the file to the medium, up to 5 attempts ("sync fail...%d" and a
// 10 ms pause after each failed one).
void pc_fsync(int fd);

// Fills only st_size of `status` from the open file; 0 or -1.
int pc_fstat(int fd, struct stat *status);

// ---- Paths ---------------------------------------------------------------------

// Opens the file read-only, fills only st_size, closes it; 0 or -1.
int pc_stat(const char *path, struct stat *status);

// 1 when the path exists (file or directory), else 0.
int pc_isdir(const char *path);

// Creates a directory with mode 0777 (before the creation mask); 1 or 0.
int pc_mkdir(const char *path);

// Removes an empty directory; 1 or 0.
int pc_rmdir(const char *path);

// Deletes a file; 1 or 0.
int pc_unlink(const char *path);

// Free bytes of the file system holding the path, saturated at INT32_MAX so
// that a large card never reads as negative or small; -1 when the file
// system cannot be queried.
int32_t pc_free(const char *path);

// The file system needs no start: 1.
int pc_system_init(void);

// Does nothing.
void pc_system_close(int ignored);

// ---- Directory scans --------------------------------------------------------------

// One directory scan, owned by the caller. `name` and `ext` are always
// terminated: the base name is the entry's name up to its first dot, cut to
// 8 characters; the extension is up to 3 characters after its last dot
// (empty for a name without a dot).
struct PcFindData {
  char name[9];
  char ext[4];
  uint16_t time;    // hour * 2048 + minute * 32 + second / 2
  uint16_t date;    // (year - 1980) * 512 + month * 32 + day
  uint32_t size;    // bytes, saturated at 0xFFFFFFFF
  char pattern[5];  // the scan pattern from its last dot on
  char dir[128];    // the scanned directory as the caller wrote it
  DIR *handle;      // open scan, or null
};

// Starts a scan. The pattern is a directory, "/", "*" and an extension
// pattern from a dot on, such as "/mnt/CF/*.kt2". An entry matches when its
// name contains the extension pattern as a case-sensitive substring; ".*"
// matches every entry. "." and ".." are never returned. Fills the record
// with the first match and returns 1; 0 when the directory cannot be opened,
// nothing matches, or the pattern has no dot, an extension pattern longer
// than 4 characters or a directory longer than 127 characters.
int pc_gfirst(PcFindData *record, const char *pattern);

// The next match of the same scan: 1, or 0 when there is none.
int pc_gnext(PcFindData *record);

// Closes the scan; the platform's result (0 or -1). A record with no open
// scan is left alone and gives -1.
int pc_gdone(PcFindData *record);

// DOS packing of a local broken-down time; years outside 1980-2107 are
// clamped to the first or last representable instant.
void pc_PackDosTime(const struct tm *local, uint16_t *date, uint16_t *time);

// ---- DOS names ---------------------------------------------------------------

// Writes an 8.3 name: up to 8 characters of name, a dot and up to 3 of ext
// (each stopping at a terminator or a blank); a trailing dot is removed.
// `destination` needs 13 bytes. Returns destination.
char *pc_mfile(char *destination, const char *name, const char *ext);

// Writes directory (stopping at a terminator or a blank), a backslash unless
// it already ends with one, then name. Returns destination.
char *pc_mpath(char *destination, const char *directory, const char *name);
