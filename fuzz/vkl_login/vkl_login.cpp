// The ftp login setting: the input is the file. A login read from it is
// two words of printable characters that stand in the file as read.
#include <cstdlib>
#include <string.h>

#include <cstring>

#include "fuzz/fuzz_support.h"
#include "network/vkld/vkl_login.h"
#include "network/vklftp/ftp.h"

namespace {

bool WordOk(const char *word, const uint8_t *data, size_t size)
{
  const size_t n = std::strlen(word);
  if (n == 0 || n > VKL_FTP_LOGIN_WORD_MAX) return false;
  for (size_t i = 0; i < n; ++i)
    if (word[i] <= ' ' || word[i] >= 127) return false;
  return memmem(data, size, word, n) != nullptr;
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  char user[VKL_FTP_LOGIN_WORD_MAX + 1], password[VKL_FTP_LOGIN_WORD_MAX + 1];
  if (vklFtpLoginParse(reinterpret_cast<const char *>(data), size, user, password)) {
    if (!WordOk(user, data, size) || !WordOk(password, data, size)) std::abort();
  } else if (user[0] != '\0' || password[0] != '\0') {
    std::abort();
  }
  fuzz_HostTree();
  fuzz_WriteFile(VKL_FTP_LOGIN_FILE, data, size);
  vklFtpLoginLoad();
  ftpDefaultLogin();
  return 0;
}
