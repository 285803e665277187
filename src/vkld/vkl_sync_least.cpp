// Stand-in of the daemon's route file exchange: a folder shared by the
// plotters of the link carries a presence file per plotter and an inbox per
// address. Files are written under a temporary name and renamed, so a
// reader sees a whole file or none.
#include <arpa/inet.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/devices/sys_path.h"
#include "src/vkld/vkl_client.h"

namespace {

constexpr const char *kConf = "/home/vkl/link.conf";
constexpr const char *kReceived = "RUT_TX.TRF";

struct Link {
  uint32_t address = 0;  // network byte order
  // Both must be set for files to be exchanged: callers test for an empty folder and a zero
  // address before they touch the share.
  std::string network;   // shared folder, empty: no link
};

std::string gSyncFile;

// Reads the configuration afresh on each call, so an edit takes effect without a restart. Tokens
// are paired by white space alone: a key without a value would take the next key as its value. A
// missing file leaves the defaults.
Link ReadLink()
{
  Link link;
  std::ifstream in(sys_HostPath(kConf));
  std::string key, value;
  while (in >> key >> value) {
    if (key == "address") {
      in_addr a{};
      if (inet_pton(AF_INET, value.c_str(), &a) == 1) link.address = a.s_addr;
    } else if (key == "network" && !value.empty() && value[0] == '/') {
      link.network = value;
    }
  }
  // Without a valid address in the file, the address comes from vkl_SetAddress.
  if (link.address == 0) link.address = vkl_SetAddress();
  return link;
}

std::string Dotted(uint32_t address)
{
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = address;
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

bool Readable(const char *path) { return ::access(sys_HostPath(path).c_str(), R_OK) == 0; }

uint32_t CheckName(const char *path)
{
  if (path == nullptr) return VKL_NULL_ARGUMENT;
  size_t n = std::strlen(path);
  if (n < 1 || n > (size_t)VKL_PATH_MAX || !Readable(path)) return VKL_BAD_FILE;
  return 0;
}

bool WriteWhole(const std::string &path, const std::string &bytes)
{
  // The temporary name lies in the same folder, so the rename stays within one file system and
  // replaces an older file in one step.
  std::string temporary = path + ".part";
  {
    // The inner block ends the stream's life, and so flushes and closes it, before the rename
    // shows the file to readers.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Present plotters: the addresses named in the link's presence folder.
std::vector<uint32_t> Present(const Link &link)
{
  std::vector<uint32_t> v;
  if (link.network.empty()) return v;
  DIR *dir = ::opendir((link.network + "/present").c_str());
  if (dir == nullptr) return v;
  while (const dirent *e = ::readdir(dir)) {
    in_addr a{};
    // Names that are not plain addresses drop out here: ".", ".." and a half-made "10.0.0.2.part".
    if (inet_pton(AF_INET, e->d_name, &a) == 1) v.push_back(a.s_addr);
  }
  ::closedir(dir);
  return v;
}

// A plotter on the link is present from its first call on, as with a
// running daemon.
void Announce(const Link &link)
{
  if (link.network.empty() || link.address == 0) return;
  const std::string mine = link.network + "/present/" + Dotted(link.address);
  if (::access(mine.c_str(), F_OK) == 0) return;
  ::mkdir(link.network.c_str(), 0777);
  ::mkdir((link.network + "/present").c_str(), 0777);
  // The name alone carries the information, so the file stays empty.
  WriteWhole(mine, "");
}

}  // namespace

uint32_t GetIPAddress(uint32_t *address)
{
  if (address == nullptr) return VKL_NULL_ARGUMENT;
  *address = ReadLink().address;
  return *address != 0 ? 0 : VKL_NO_RANGE;
}

uint32_t SetSyncFile(const char *path)
{
  uint32_t code = CheckName(path);
  if (code != 0) return code;
  gSyncFile = path;
  Announce(ReadLink());
  return 0;
}

uint32_t UpdateSyncFile(const char *path)
{
  uint32_t code = CheckName(path);
  if (code != 0) return code;
  Link link = ReadLink();
  if (link.network.empty() || link.address == 0) return VKL_NOT_ACKNOWLEDGED;
  std::ifstream in(sys_HostPath(path), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // A file that cannot be opened sets the fail state without end of file and ends here.
  if (!in.good() && !in.eof()) return VKL_BAD_FILE;
  ::mkdir((link.network + "/inbox").c_str(), 0777);
  // The first failed write ends the loop, and peers served before it keep their copy. With no
  // other plotter present the result is 0.
  for (uint32_t peer : Present(link)) {
    if (peer == link.address) continue;
    std::string box = link.network + "/inbox/" + Dotted(peer);
    ::mkdir(box.c_str(), 0777);
    // A file the peer has not yet collected is replaced, so its inbox holds only the latest one.
    if (!WriteWhole(box + "/" + kReceived, bytes)) return VKL_NOT_ACKNOWLEDGED;
  }
  return 0;
}

// On entry *size is the buffer's room, on return the bytes stored. A return of 0 with *size 0
// means that nothing was delivered.
uint32_t AlignSyncFile(uint8_t *buffer, uint32_t *size)
{
  if (buffer == nullptr || size == nullptr) return VKL_NULL_ARGUMENT;
  const uint32_t room = *size;
  *size = 0;
  Link link = ReadLink();
  if (link.network.empty() || link.address == 0) return 0;
  Announce(link);
  std::string path = link.network + "/inbox/" + Dotted(link.address) + "/" + kReceived;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  // Removed before the length checks, so a file that is too short or too large for the buffer is
  // consumed too.
  std::remove(path.c_str());
  if (bytes.size() < 4) return 0;
  const uint8_t *b = reinterpret_cast<const uint8_t *>(bytes.data());
  // The file starts with its data length, low byte first: 88 13 00 00 (hex) gives 0x1388 = 5000.
  uint32_t length = (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
  if (length > room) return 0;
  uint32_t have = (uint32_t)bytes.size() - 4;
  // The shorter of announced and present bytes counts: a length of 5000 in a 3004-byte file gives
  // 3000, and bytes beyond the announced length are ignored.
  uint32_t n = have < length ? have : length;
  std::memcpy(buffer, b + 4, n);
  *size = n;
  return 0;
}

int32_t GetPresences(VklPresence *vector, int32_t n)
{
  if (vector == nullptr || n <= 0) return 0;
  Link link = ReadLink();
  // Announcing first lets the list include this plotter itself.
  Announce(link);
  int32_t count = 0;
  for (uint32_t a : Present(link)) {
    if (count == n) break;
    vector[count++].address = a;
  }
  return count;
}
