// The ftp login setting; see vkl_login.h.
#include "network/vkld/vkl_login.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "kernel/devices/sys_path.h"
#include "network/vkld/vkl_log.h"
#include "network/vklftp/ftp.h"

namespace {

// Longest file read: a line of two words and the blanks between.
constexpr size_t kFileMax = 2 * VKL_FTP_LOGIN_WORD_MAX + 16;

// Blanks, control characters and bytes above 126 all end a word, whether char is signed or not.
bool IsWordChar(char c) { return c > ' ' && c < 127; }

// One word from text[*at] on; false when it is empty or too long.
bool Word(const char *text, size_t length, size_t *at, char *out)
{
  size_t n = 0;
  while (*at < length && IsWordChar(text[*at])) {
    // The 64th character fails the word, leaving `out` without its end; vklFtpLoginParse then
    // empties both outputs.
    if (n == VKL_FTP_LOGIN_WORD_MAX) return false;
    out[n++] = text[(*at)++];
  }
  out[n] = '\0';
  return n > 0;
}

void SkipBlanks(const char *text, size_t length, size_t *at)
{
  while (*at < length && (text[*at] == ' ' || text[*at] == '\t')) ++*at;
}

std::mutex gRefusedMutex;
bool gRefusedSaid = false;

// Speaks only when the state changes. It starts as not refused, so a good or absent file at the
// start says nothing.
void SayRefused(bool refused)
{
  std::lock_guard<std::mutex> hold(gRefusedMutex);
  if (refused == gRefusedSaid) return;
  gRefusedSaid = refused;
  if (refused) {
    std::fprintf(stderr, "%s is not a login (one line: user and password); the standard login is used\n",
                 VKL_FTP_LOGIN_FILE);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Login file refused: the standard login is used.\n", __func__, __LINE__);
  } else {
    std::fprintf(stderr, "%s: the login setting is in effect again\n", VKL_FTP_LOGIN_FILE);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Login setting in effect again.\n", __func__, __LINE__);
  }
}

}  // namespace

bool vklFtpLoginParse(const char *text, size_t length, char *user, char *password)
{
  user[0] = password[0] = '\0';
  if (text == nullptr) return false;
  size_t at = 0;
  SkipBlanks(text, length, &at);
  bool ok = Word(text, length, &at, user);
  // A word ended by anything but a blank, such as a line feed, cannot be followed by a password.
  if (ok && at < length && text[at] != ' ' && text[at] != '\t') ok = false;
  SkipBlanks(text, length, &at);
  ok = ok && Word(text, length, &at, password);
  SkipBlanks(text, length, &at);
  if (ok && at < length && text[at] == '\r') ++at;
  if (ok && at < length && text[at] == '\n') ++at;
  // Nothing may follow the line end. For "vkl tqz" with carriage return and line feed, `at` goes
  // 3, 4, 7, 8, 9 and equals the length; a second line would leave it short.
  ok = ok && at == length;
  if (!ok) user[0] = password[0] = '\0';
  return ok;
}

void vklFtpLoginLoad(void)
{
  const int fd = open(sys_HostPath(VKL_FTP_LOGIN_FILE).c_str(), O_RDONLY | O_CLOEXEC);
  // Any failure to open counts as no setting, and also ends an earlier refusal.
  if (fd < 0) {
    ftpDefaultLogin();
    SayRefused(false);
    return;
  }
  // One byte more than the longest file taken (2 * 63 + 16 = 142), so that a longer file shows as
  // length 143 and is refused rather than cut.
  char text[kFileMax + 1];
  size_t length = 0;
  // A read may return less than asked or be interrupted, so it repeats until the end of the file
  // or a full buffer.
  while (length < sizeof text) {
    const ssize_t n = read(fd, text + length, sizeof text - length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    length += (size_t)n;
  }
  close(fd);
  char user[VKL_FTP_LOGIN_WORD_MAX + 1];
  char password[VKL_FTP_LOGIN_WORD_MAX + 1];
  if (length <= kFileMax && vklFtpLoginParse(text, length, user, password)) {
    ftpSetLogin(user, password);
    SayRefused(false);
  } else {
    ftpDefaultLogin();
    SayRefused(true);
  }
  std::memset(password, 0, sizeof password);
}
