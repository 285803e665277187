// Plain card file utilities: check, create, delete and copy a file, count
// the levels of a path, delete or copy a directory tree.
#include "chart/card/dc_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "kernel/kernel.h"

namespace {

constexpr int COPY_CHUNK = 512;
constexpr int MODE_READ_WRITE = 256 | 128;  // owner read and write
// A tree walk goes no deeper than a parent pattern of 4 "/" characters.
constexpr int32_t MAX_PATTERN_SLASHES = 5;

bool CardThere(void) { return sys_Removable_Card_Presence() == 1; }

// The names in a directory ("." and ".." left out), each with whether it
// is a directory; false when the directory cannot be read.
bool ListDirectory(const char *path, std::vector<std::pair<std::string, bool>> *entries)
{
  std::string host = sys_HostPath(path);
  DIR *dir = opendir(host.c_str());
  if (dir == nullptr) return false;
  while (dirent *e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st;
    bool isDir = stat((host + "/" + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries->push_back({e->d_name, isDir});
  }
  closedir(dir);
  return true;
}

bool IsDirectory(const char *path)
{
  struct stat st;
  return stat(sys_HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool TooDeep(const char *parent)
{
  return dc_Count_Dirs((std::string(parent) + "/*.*").c_str()) >= MAX_PATTERN_SLASHES;
}

}  // namespace

QMX_Status dc_Check_File(const char *path)
{
  if (!CardThere()) return CFA_NO_CARD;
  int fd = po_open(path, O_RDONLY, 0);
  if (fd < 0) return DC_FILE_NOT_OPENED;
  if (po_close(fd) != 0) return DC_FILE_NOT_CLOSED;
  return QMX_SUCCESS;
}

QMX_Status dc_Create_File(const char *path)
{
  if (!CardThere()) return CFA_NO_CARD;
  int fd = po_open(path, O_WRONLY | O_CREAT | O_TRUNC, MODE_READ_WRITE);
  if (fd < 0) return CFA_FILE_FAILURE;
  if (po_close(fd) != 0) return CFA_FILE_FAILURE;
  sync();
  return QMX_SUCCESS;
}

QMX_Status dc_Delete_File(const char *path)
{
  if (!CardThere()) return CFA_NO_CARD;
  // A file that stays on the card is a warning, never a fatal status.
  return pc_unlink(path) == 1 ? QMX_Status{QMX_SUCCESS} : QMX_Status{DC_FILE_NOT_CLOSED};
}

QMX_Status dc_Copy_File(const char *source, const char *destination)
{
  if (!CardThere()) return CFA_NO_CARD;
  int in = po_open(source, O_RDONLY, 0);
  if (in < 0) return CFA_FILE_FAILURE;
  int out = po_open(destination, O_WRONLY | O_CREAT | O_TRUNC, MODE_READ_WRITE);
  if (out < 0) {
    po_close(in);
    return CFA_FILE_FAILURE;
  }
  // Copies to the end of the file; a read error or a chunk that cannot be
  // written whole ends the copy with a failure, never with success.
  QMX_Status status = QMX_SUCCESS;
  char chunk[COPY_CHUNK];
  for (;;) {
    int n = po_read(in, chunk, COPY_CHUNK);
    if (n == 0) break;
    if (n < 0) {
      status = CFA_FILE_FAILURE;
      break;
    }
    errno = 0;
    if (po_write(out, chunk, n) != n) {
      status = errno == ENOSPC || errno == 0 ? QMX_Status{CFA_CARD_FULL} : QMX_Status{CFA_FILE_FAILURE};
      break;
    }
  }
  if (po_close(in) != 0 && status == QMX_SUCCESS) status = CFA_FILE_FAILURE;
  if (po_close(out) != 0 && status == QMX_SUCCESS) status = CFA_FILE_FAILURE;
  return status;
}

int32_t dc_Count_Dirs(const char *path)
{
  int32_t n = 0;
  for (const char *p = path; *p != '\0'; ++p)
    if (*p == '/') ++n;
  return n;
}

QMX_Status dc_Delete_Directory(const char *path)
{
  if (!CardThere()) return CFA_NO_CARD;
  std::vector<std::pair<std::string, bool>> entries;
  if (!IsDirectory(path) || !ListDirectory(path, &entries)) return CFA_FILE_FAILURE;
  for (const auto &[name, isDir] : entries) {
    std::string full = std::string(path) + "/" + name;
    QMX_Status s;
    if (isDir)
      s = TooDeep(path) ? QMX_Status{CFA_FILE_FAILURE} : dc_Delete_Directory(full.c_str());
    else
      s = dc_Delete_File(full.c_str());
    if (s != QMX_SUCCESS) return s;
  }
  return pc_rmdir(path) == 1 ? QMX_Status{QMX_SUCCESS} : QMX_Status{CFA_FILE_FAILURE};
}

QMX_Status dc_Copy_Directory(const char *source, const char *destination)
{
  if (!CardThere()) return CFA_NO_CARD;
  std::vector<std::pair<std::string, bool>> entries;
  if (!IsDirectory(source) || !ListDirectory(source, &entries)) return CFA_FILE_NOT_OPENED;
  if (!IsDirectory(destination) && pc_mkdir(destination) != 1) return CFA_FILE_FAILURE;
  for (const auto &[name, isDir] : entries) {
    std::string from = std::string(source) + "/" + name;
    std::string to = std::string(destination) + "/" + name;
    QMX_Status s = QMX_SUCCESS;
    if (isDir) {
      if (!TooDeep(source)) s = dc_Copy_Directory(from.c_str(), to.c_str());
    } else {
      s = dc_Copy_File(from.c_str(), to.c_str());
    }
    if (s != QMX_SUCCESS) return s;
  }
  return QMX_SUCCESS;
}
