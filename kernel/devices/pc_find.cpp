// Directory scans with 8.3 names and DOS-packed times, and DOS name builders.
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <string>

#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_path.h"

namespace {

// True when `entry` belongs to the scan's result.
bool entry_matches(const char *entry, const char *pattern)
{
  if (std::strcmp(entry, ".") == 0 || std::strcmp(entry, "..") == 0) return false;
  if (std::strcmp(pattern, ".*") == 0) return true;
  // The match may lie anywhere in the name: ".kt2" accepts "a.kt2" and also "a.kt2.bak".
  return std::strstr(entry, pattern) != nullptr;
}

// The base name ends at the first dot but the extension starts after the last: "route.old.kt2"
// gives "route" and "kt2", and ".cfg" gives an empty name and "cfg".
void fill_names(PcFindData *r, const char *entry)
{
  size_t i = 0;
  while (i < 8 && entry[i] != '\0' && entry[i] != '.') {
    r->name[i] = entry[i];
    ++i;
  }
  r->name[i] = '\0';

  r->ext[0] = '\0';
  const char *dot = std::strrchr(entry, '.');
  if (dot != nullptr) {
    size_t k = 0;
    while (k < 3 && dot[1 + k] != '\0') {
      r->ext[k] = dot[1 + k];
      ++k;
    }
    r->ext[k] = '\0';
  }
}

// Reads entries until one matches and fills the record; 1 or 0.
int scan_next(PcFindData *r)
{
  if (r == nullptr || r->handle == nullptr) return 0;
  std::string dir = sys_HostPath(r->dir);
  while (struct dirent *e = readdir(r->handle)) {
    if (!entry_matches(e->d_name, r->pattern)) continue;
    fill_names(r, e->d_name);
    // Cleared first because an entry still counts as a match when lstat or localtime_r fails, and
    // it must not show the previous entry's values.
    r->size = 0;
    r->date = 0;
    r->time = 0;
    struct stat st;
    // lstat describes a symbolic link itself, not its target. d_name is relative, so the path is
    // built from the record's dir, which must stay unchanged during a scan.
    if (lstat((dir + "/" + e->d_name).c_str(), &st) == 0) {
      unsigned long long size = static_cast<unsigned long long>(st.st_size);
      r->size = size > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
      struct tm local;
      time_t t = st.st_mtime;
      if (localtime_r(&t, &local) != nullptr) pc_PackDosTime(&local, &r->date, &r->time);
    }
    return 1;
  }
  return 0;
}

// Returns the count copied and writes no terminator; the caller adds it. A null input counts as
// empty.
size_t copy_stop(char *out, const char *in, size_t most)
{
  size_t n = 0;
  if (in == nullptr) return 0;
  while (n < most && in[n] != '\0' && in[n] != ' ') {
    out[n] = in[n];
    ++n;
  }
  return n;
}

}  // namespace

// tm_mon counts from 0, hence the + 1. 17 May 2024, 13:45:30 packs to 44 * 512 + 5 * 32 + 17 =
// 22705 and 13 * 2048 + 45 * 32 + 15 = 28079.
void pc_PackDosTime(const struct tm *local, uint16_t *date, uint16_t *time)
{
  int year = local->tm_year + 1900;
  if (year < 1980) {
    *date = 0 * 512 + 1 * 32 + 1;
    *time = 0;
    return;
  }
  if (year > 2107) {
    *date = 127 * 512 + 12 * 32 + 31;
    *time = 23 * 2048 + 59 * 32 + 29;
    return;
  }
  *date = static_cast<uint16_t>((year - 1980) * 512 + (local->tm_mon + 1) * 32 + local->tm_mday);
  *time = static_cast<uint16_t>(local->tm_hour * 2048 + local->tm_min * 32 + local->tm_sec / 2);
}

int pc_gfirst(PcFindData *record, const char *pattern)
{
  if (record == nullptr) return 0;
  // Set before the pattern checks, so pc_gdone can follow any early return. A scan still open in
  // the record must be closed beforehand, since its handle is overwritten here.
  record->handle = nullptr;
  record->pattern[0] = '\0';
  record->dir[0] = '\0';
  if (pattern == nullptr) return 0;

  const char *dot = std::strrchr(pattern, '.');
  if (dot == nullptr) return 0;
  size_t ext_len = std::strlen(dot);
  if (ext_len > 4) return 0;
  size_t dot_at = static_cast<size_t>(dot - pattern);
  if (dot_at < 2) return 0;  // no room for "/*" before the dot
  size_t dir_len = dot_at - 2;
  if (dir_len > 127) return 0;

  std::memcpy(record->pattern, dot, ext_len + 1);
  std::memcpy(record->dir, pattern, dir_len);
  record->dir[dir_len] = '\0';

  record->handle = opendir(sys_HostPath(record->dir).c_str());
  if (record->handle == nullptr) return 0;
  // When nothing matches, the directory stays open, so pc_gdone is needed after this 0 too.
  return scan_next(record);
}

int pc_gnext(PcFindData *record) { return scan_next(record); }

int pc_gdone(PcFindData *record)
{
  if (record == nullptr || record->handle == nullptr) return -1;
  int r = closedir(record->handle);
  record->handle = nullptr;
  return r;
}

char *pc_mfile(char *destination, const char *name, const char *ext)
{
  size_t n = copy_stop(destination, name, 8);
  // An empty name gives an empty string, with neither dot nor extension.
  if (n > 0) {
    destination[n++] = '.';
    n += copy_stop(destination + n, ext, 3);
    if (destination[n - 1] == '.') --n;
  }
  destination[n] = '\0';
  return destination;
}

char *pc_mpath(char *destination, const char *directory, const char *name)
{
  size_t n = 0;
  if (directory != nullptr) {
    while (directory[n] != '\0' && directory[n] != ' ') {
      destination[n] = directory[n];
      ++n;
    }
  }
  // The n == 0 test comes first so that the byte before destination is not read; an empty
  // directory gives a leading backslash.
  if (n == 0 || destination[n - 1] != '\\') destination[n++] = '\\';
  size_t k = 0;
  if (name != nullptr) {
    while (name[k] != '\0') {
      destination[n + k] = name[k];
      ++k;
    }
  }
  destination[n + k] = '\0';
  return destination;
}
