// A login file ".netrc" in a scratch home folder (mode 600, or 644 when
// the first byte is odd), read for the host 127.0.0.1 as the client's
// login does: tokens, quoting, entries, permissions and macro definitions.
// Every value handed out must be a text of at most 99 characters.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "network/vklftp/ftp_state.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  if (size < 1 || size > 65536) return 0;
  static const std::string home = [] {
    std::string h = fuzz_HostTree() + "/ftphome";
    mkdir(h.c_str(), 0700);
    setenv("HOME", h.c_str(), 1);
    return h;
  }();
  const std::string path = home + "/.netrc";
  if (FILE *out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);
  }
  chmod(path.c_str(), (data[0] & 1) ? 0644 : 0600);
  snprintf(gFtp.hostname, sizeof gFtp.hostname, "%s", "plotter.local");
  ftp_macros_forget();  // each input defines its macros from nothing
  char *user = nullptr, *pass = nullptr, *acct = nullptr;
  ftp_ruserpass("127.0.0.1", &user, &pass, &acct);
  for (char *v : {user, pass, acct})
    if (v && strlen(v) > 99) __builtin_trap();
  free(user);
  free(pass);
  free(acct);
  // The macros kept: names ended within their 9 characters.
  for (int i = 0; i < ftp_macro_count(); i++)
    if (strlen(ftp_macro_name(i)) > 9) __builtin_trap();
  return 0;
}
