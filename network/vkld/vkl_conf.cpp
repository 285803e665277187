// The IP configuration file; see vkl_conf.h.
//
// The text is edited in memory exactly as the board edits the file in
// place (labels kept, fields overwritten after their colon), and the result
// replaces the file in one rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/devices/sys_path.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_log.h"

uint32_t gu32FirstIPAddress = VKL_INVALID_IP_ADDR;
uint32_t gu32LastIPAddress = VKL_INVALID_IP_ADDR;
uint32_t gu32PlotterIPAddress = VKL_INVALID_IP_ADDR;

namespace {

// Files longer than this are not configuration files; only their start is
// looked at.
constexpr size_t kReadLimit = 65536;

// The text of the file with a position, as the stream routines see it.
struct Text {
  std::string s;
  size_t pos = 0;

  bool AtEnd() const { return pos >= s.size() || (unsigned char)s[pos] == 0xFF; }
  // Reads on to just after the next `c`; false at the end of the file.
  bool ReadTo(char c)
  {
    while (!AtEnd()) {
      if (s[pos++] == c) return true;
    }
    return false;
  }
  void Write(const std::string &text)
  {
    if (pos > s.size()) s.resize(pos, ' ');
    if (pos + text.size() > s.size()) s.resize(pos + text.size());
    s.replace(pos, text.size(), text);
    pos += text.size();
  }
};

// 0 at a line feed (the position just after it); VKL_ERROR_EOF_REACHED.
ERRORTYPE gotoEol(Text &t) { return t.ReadTo('\n') ? VKL_ERROR_NO_ERROR : VKL_ERROR_EOF_REACHED; }

int vklFindLineLength(const std::string &s)
{
  Text t{s, 0};
  int lines = 0;
  while (gotoEol(t) == VKL_ERROR_NO_ERROR) ++lines;
  return lines;
}

// The position after the colon of line 4, found from VKL_LINE_LENGTH bytes
// before the end; the end when there is none.
size_t ChecksumColon(const std::string &s)
{
  size_t from = s.size() > (size_t)VKL_LINE_LENGTH ? s.size() - VKL_LINE_LENGTH : 0;
  const size_t colon = s.find(':', from);
  return colon == std::string::npos ? s.size() : colon + 1;
}

std::string Hex(uint32_t value)
{
  char text[16];
  std::snprintf(text, sizeof text, "%lx", (unsigned long)value);
  return text;
}

// The network-order word whose raw (little-endian) reading is `value`.
uint32_t FromRaw(uint32_t value)
{
  uint8_t b[4] = {(uint8_t)value, (uint8_t)(value >> 8), (uint8_t)(value >> 16), (uint8_t)(value >> 24)};
  uint32_t word;
  std::memcpy(&word, b, 4);
  return word;
}

// Writes an address into the field after the colon at the position.
void WriteField(Text &t, uint32_t address)
{
  const size_t field = t.pos;
  t.Write(" 0x        ");
  t.pos = field;
  t.Write(" 0x" + Hex(vklRawOrder(address)));
  // What an overlong field left behind would read as part of the number.
  for (size_t i = t.pos; i < t.s.size() && t.s[i] != '\n'; ++i) t.s[i] = ' ';
}

ERRORTYPE vklWriteChksum(Text &t)
{
  const size_t p = ChecksumColon(t.s);
  const uint16_t crc = vklCrc(reinterpret_cast<const uint8_t *>(t.s.data()), (uint16_t)std::min<size_t>(p, 0xFFFF));
  Text lines{t.s, 0};
  for (int i = 0; i < 3; ++i) gotoEol(lines);
  if (lines.ReadTo(':') && lines.pos > p) {
    for (size_t i = p; i < lines.pos; ++i) t.s[i] = ' ';
  }
  char text[16];
  std::snprintf(text, sizeof text, "  0x%hx\n", (unsigned short)crc);
  t.pos = p;
  t.Write(text);
  // What followed the old checksum field would be read as part of the file.
  t.s.resize(t.pos);
  return VKL_ERROR_NO_ERROR;
}

std::string ConfPath() { return sys_HostPath(VKL_IPADDR_CONF_FILE); }

// The file's bytes (at most `limit`): 1 read, 0 missing, -1 unreadable.
int ReadFile(const std::string &path, size_t limit, std::string *out)
{
  out->clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  char buf[4096];
  while (out->size() < limit) {
    const ssize_t n = read(fd, buf, std::min(sizeof buf, limit - out->size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out->append(buf, (size_t)n);
  }
  close(fd);
  return 1;
}

// Writes the text beside the file, syncs it and renames it over the file.
bool ReplaceFile(const std::string &path, const std::string &text)
{
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0644) == 0;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += (size_t)n;
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    fsync(d);
    close(d);
  }
  return true;
}

// True when lines 1 to 4 start with their labels.
bool Labelled(const std::string &s)
{
  static const char *const labels[] = {"First IP Address :", "Last IP Address :", "Plotter IP Address :", "Checksum :"};
  size_t at = 0;
  for (const char *label : labels) {
    if (s.compare(at, std::strlen(label), label) != 0) return false;
    at = s.find('\n', at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

bool Invalid(uint32_t address) { return !vklValidAddress(address); }

// Reads "<label> %lx" somewhere in the text: the network-order word, or 0
// when the label is missing.
uint32_t Field(const std::string &text, const char *label)
{
  const size_t at = text.find(label);
  if (at == std::string::npos) return 0;
  const char *p = text.c_str() + at + std::strlen(label);
  while (*p == ' ') ++p;
  char *end = nullptr;
  const unsigned long v = std::strtoul(p, &end, 16);
  if (end == p || v > 0xFFFFFFFFul) return 0;
  return FromRaw((uint32_t)v);
}

}  // namespace

uint16_t vklCrc(const uint8_t *data, uint16_t length)
{
  uint16_t crc = 0xFFFF;
  for (uint16_t i = 0; i < length; ++i) {
    crc = (uint16_t)(crc ^ (data[i] << 8));
    for (int k = 0; k < 8; ++k)
      crc = (crc & 0x8000) ? (uint16_t)((crc << 1) ^ VKL_CRC_POLYNOMIAL) : (uint16_t)(crc << 1);
  }
  return crc;
}

ERRORTYPE vklIpAddrWriteToFlash(uint8_t u8Cmd, uint32_t a1, uint32_t a2)
{
  if (u8Cmd != VKL_PLOTTER_ADDR_RANGE && u8Cmd != VKL_PLOTTER_IP_ADDR) return VKL_ERROR_NO_ERROR;
  const std::string path = ConfPath();
  Text t;
  if (ReadFile(path, kReadLimit, &t.s) < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s: %d IP Config file not created\n", __func__, __LINE__);
    return VKL_ERROR_CONF_FILE_CREAT_FAIL;
  }
  const size_t length = t.s.size();
  // A file whose lines do not carry their labels would have the fields
  // written under other labels: it is started afresh like a short one.
  if (vklFindLineLength(t.s) <= 3 || !Labelled(t.s)) {
    t.s.clear();
    char text[160];
    std::snprintf(text, sizeof text,
                  "First IP Address : 0x%8lx\nLast IP Address : 0x%8lx\nPlotter IP Address : 0x%8lx\n"
                  "Checksum : 0x%4hx\n",
                  (unsigned long)vklRawOrder(gu32FirstIPAddress), (unsigned long)vklRawOrder(gu32LastIPAddress),
                  (unsigned long)vklRawOrder(gu32PlotterIPAddress), (unsigned short)length);
    t.pos = 0;
    t.Write(text);
  }
  t.pos = 0;
  if (u8Cmd == VKL_PLOTTER_ADDR_RANGE) {
    if (Invalid(a1) || Invalid(a2) || vklRawOrder(a1) >= vklRawOrder(a2)) {
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s: %dInvalid Plotter Range \n", __func__, __LINE__);
      return VKL_ERROR_INVALID_RANGE;
    }
    t.ReadTo(':');
    WriteField(t, a1);
    gotoEol(t);
    t.ReadTo(':');
    WriteField(t, a2);
    gotoEol(t);
    t.ReadTo(':');
    WriteField(t, VKL_INVALID_IP_ADDR);
  } else {
    if (Invalid(a1) || vklRawOrder(a1) < vklRawOrder(gu32FirstIPAddress) ||
        vklRawOrder(a1) > vklRawOrder(gu32LastIPAddress)) {
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s: %d Invalid IP Address\n", __func__, __LINE__);
      return VKL_ERROR_INVALID_IP_ADDR;
    }
    if (gotoEol(t) != 0 || gotoEol(t) != 0) {
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s: %d Plotter Range not set\n", __func__, __LINE__);
      return VKL_ERROR_RANGE_NOT_SET;
    }
    t.ReadTo(':');
    WriteField(t, a1);
    gotoEol(t);
  }
  const ERRORTYPE r = vklWriteChksum(t);
  if (r != 0) return r;
  if (!ReplaceFile(path, t.s)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s: %d IP Config file not created\n", __func__, __LINE__);
    return VKL_ERROR_CONF_FILE_CREAT_FAIL;
  }
  if (u8Cmd == VKL_PLOTTER_ADDR_RANGE) {
    gu32FirstIPAddress = a1;
    gu32LastIPAddress = a2;
    gu32PlotterIPAddress = VKL_INVALID_IP_ADDR;
  } else {
    gu32PlotterIPAddress = a1;
  }
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklIpAddrReadFromFlash(uint32_t *pFirst, uint32_t *pLast, uint32_t *pOwn)
{
  if (pFirst != nullptr) *pFirst = 0;
  if (pLast != nullptr) *pLast = 0;
  if (pOwn != nullptr) *pOwn = 0;
  const std::string path = ConfPath();
  std::string text;
  if (ReadFile(path, VKL_MAX_IPCONFIG_FILE_SIZE, &text) <= 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s : %d:IP Config file not found\n", __func__, __LINE__);
    return VKL_ERROR_RANGE_NOT_SET;
  }
  if (text.empty() || text.size() >= (size_t)VKL_MAX_IPCONFIG_FILE_SIZE || vklFindLineLength(text) < VKL_CONFIG_LEN) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d :Plotters info not present\n", __func__, __LINE__);
    return VKL_ERROR_RANGE_NOT_SET;
  }
  const size_t at = text.find("Checksum : ");
  if (at == std::string::npos) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d: Checksum not present\n", __func__, __LINE__);
    return VKL_ERROR_RANGE_NOT_SET;
  }
  const char *p = text.c_str() + at + std::strlen("Checksum : ");
  char *end = nullptr;
  const unsigned long stored = std::strtoul(p, &end, 16);
  const size_t colon = ChecksumColon(text);
  const uint16_t crc = vklCrc(reinterpret_cast<const uint8_t *>(text.data()), (uint16_t)colon);
  if (end == p || stored != crc) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s :%d IP Config File corrupted\n", __func__, __LINE__);
    // Kept for inspection; the next read finds no file (17).
    rename(path.c_str(), (path + ".bad").c_str());
    return VKL_ERROR_CHKSUM_ERROR;
  }
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  const uint32_t first = Field(text, "First IP Address :");
  const uint32_t last = Field(text, "Last IP Address :");
  if (Invalid(first) || Invalid(last)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d: Plotters info not present\n", __func__, __LINE__);
    if (pOwn == nullptr) return VKL_ERROR_RANGE_NOT_SET;
  }
  const uint32_t own = Field(text, "Plotter IP Address :");
  if (Invalid(own)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d: Plotters info not present\n", __func__, __LINE__);
    if (pOwn != nullptr) r = VKL_ERROR_IP_ADDR_NOT_SET;
  }
  const uint32_t f = Invalid(first) ? 0 : first, l = Invalid(last) ? 0 : last;
  if (pFirst != nullptr) *pFirst = f;
  if (pLast != nullptr) *pLast = l;
  if (pOwn != nullptr && r == 0) *pOwn = own;
  gu32FirstIPAddress = f != 0 ? f : VKL_INVALID_IP_ADDR;
  gu32LastIPAddress = l != 0 ? l : VKL_INVALID_IP_ADDR;
  gu32PlotterIPAddress = Invalid(own) ? VKL_INVALID_IP_ADDR : own;
  return r;
}

int vklHelloIntervalMs(void)
{
  const char *setting = std::getenv("PLOTTER_VKL_HELLO_MS");
  if (setting != nullptr && !sys_RootDir().empty()) {
    const long ms = std::strtol(setting, nullptr, 10);
    if (ms >= 50 && ms <= 5000) return (int)ms;
  }
  return VKL_HELLO_INTERVAL * 1000;
}
