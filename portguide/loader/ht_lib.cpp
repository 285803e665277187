// The loader library's globals and its take-down.
#include "portguide/loader/ht_lib.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "portguide/loader/ht_anchor.h"
#include "portguide/loader/ht_atom.h"
#include "portguide/loader/ht_host.h"
#include "portguide/loader/ht_list.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_net.h"
#include "portguide/loader/ht_rule.h"
#include "portguide/loader/ht_string.h"

namespace {

bool initialized = false;
HTUserProfile *UserProfile = nullptr;
char *HTAppName = nullptr;
char *HTAppVersion = nullptr;
bool HTSecure = false;

// Works on the stored copy, so the caller's text stays as it was: "Card Loader 2" is kept as
// "Card_Loader_2". Null text returns false and leaves the earlier value in place.
bool SetWithUnderscores(char **field, const char *text)
{
  if (text == nullptr) return false;
  HTSACopy(field, text);
  for (char *p = *field; *p; p++)
    if (std::isspace(static_cast<unsigned char>(*p))) *p = '_';
  return true;
}

}  // namespace

bool HTLibInit(const char *, const char *)
{
  initialized = true;
  return true;
}

bool HTLib_isInitialized(void) { return initialized; }

// Nets are killed and then deleted before the hosts and channels they work through, and the
// registries go later. The two pools of kept memory come last, because the deletions before them
// can still add to those pools.
bool HTLibTerminate(void)
{
  HTNet_killAll();
  HTNet_deleteAll();
  HTHost_deleteAll();
  HTChannel_deleteAll();
  HTMemory_free(HTAppName);
  HTAppName = nullptr;
  HTMemory_free(HTAppVersion);
  HTAppVersion = nullptr;
  HTAnchor_deleteAll(nullptr);
  HTAtom_deleteAll();
  HTProtocol_deleteAll();
  HTUserProfile_delete(UserProfile);
  UserProfile = nullptr;
  // The filter list is deleted first and the global pointer cleared after it, since the pointer
  // would otherwise still name a deleted list. The after filters below follow the same order.
  HTNetCall_deleteBeforeAll(HTNet_before());
  HTNet_setBefore(nullptr);
  HTNetCall_deleteAfterAll(HTNet_after());
  HTNet_setAfter(nullptr);
  HTUTree_deleteAll();
  HTRule_setGlobal(nullptr);
  HTTransport_deleteAll();
  HTProxy_deleteAll();
  HTGateway_deleteAll();
  HTNoProxy_deleteAll();
  // Deleting a list moves its nodes to the kept chain instead of releasing them all, so this has
  // to follow every list deletion above.
  HTList_freeKept();
  HTMemory_freeKept();
  initialized = false;
  return true;
}

const char *HTLib_appName(void) { return HTAppName != nullptr ? HTAppName : "UNKNOWN"; }
bool HTLib_setAppName(const char *name) { return SetWithUnderscores(&HTAppName, name); }
const char *HTLib_appVersion(void) { return HTAppVersion != nullptr ? HTAppVersion : "0.0"; }
bool HTLib_setAppVersion(const char *version) { return SetWithUnderscores(&HTAppVersion, version); }
const char *HTLib_name(void) { return "plotter page loader"; }
const char *HTLib_version(void) { return "unknown"; }
HTUserProfile *HTLib_userProfile(void) { return UserProfile; }

// Stores the pointer itself, and HTLibTerminate later deletes that profile, so the caller must not
// delete it as well. Null is refused, so the profile cannot be cleared through here.
bool HTLib_setUserProfile(HTUserProfile *profile)
{
  if (profile == nullptr) return false;
  UserProfile = profile;
  return true;
}

bool HTLib_secure(void) { return HTSecure; }
void HTLib_setSecure(bool mode) { HTSecure = mode; }

const char *HTErrnoString(void) { return nullptr; }
int HTInetStatus(int errnum) { return -errnum; }
long HTGetTimeZoneOffset(void) { return -1; }
const char *HTGetHostName(void) { return nullptr; }
int HTSetSignal(int x) { return x; }
long HTGetTimeInMillis(void) { return 0; }

const char *HTGetMailAddress(void)
{
  if (std::getenv("LOGNAME") == nullptr) (void)std::getenv("USER");
  return nullptr;
}

char *HTGetNewsServer(void)
{
  char *news = nullptr;
  const char *env = std::getenv("NNTPSERVER");
  if (env != nullptr) {
    // A variable that is set but empty also skips the server file, since that branch is tied to an
    // unset variable; the result is then "news".
    if (*env != '\0') news = HT_strdup(env, "HTGetNewsServer");
  } else if (FILE *fp = std::fopen("/usr/local/lib/rn/server", "r")) {
    char line[256];
    if (std::fgets(line, sizeof line, fp) != nullptr) {
      char *word = line;
      while (*word == ' ' || *word == '\t') word++;
      // Cutting at the first white space also drops the line end that fgets keeps: "  News.Host x"
      // gives "News.Host", put in lower case below.
      char *end = word;
      while (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end))) end++;
      *end = '\0';
      if (*word != '\0') news = HT_strdup(word, "HTGetNewsServer");
    }
    std::fclose(fp);
  }
  if (news == nullptr) news = HT_strdup("news", "HTGetNewsServer");
  for (char *p = news; *p; p++) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return news;
}

char *HTGetTmpFileName(const char *directory)
{
  char *name = nullptr;
  if (directory != nullptr && *directory == '/') {
    HTSACopy(&name, directory);
    // The folder is known to start with "/", so the length is at least 1 and the index cannot fall
    // below 0. "/var" gains a slash, while "/var/" keeps the one it has.
    if (name[std::strlen(name) - 1] != '/') HTSACat(&name, "/");
  } else {
    HTSACopy(&name, P_tmpdir "/");
  }
  // mkstemp needs the six X at the very end and overwrites them in place, which is why the name is
  // built in a writable copy.
  HTSACat(&name, "htXXXXXX");
  // The name is taken by making the file, never only guessed.
  int fd = mkstemp(name);
  if (fd < 0) {
    HTMemory_free(name);
    return nullptr;
  }
  // Only the name is handed back; the empty file stays on disk, and the caller owns both it and
  // the text.
  close(fd);
  return name;
}

const char *HTInetString(const sockaddr_in *address)
{
  static char space[16];
  if (address == nullptr) return nullptr;
  const unsigned char *b = reinterpret_cast<const unsigned char *>(&address->sin_addr);
  std::snprintf(space, sizeof space, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return space;
}

int HTParseInet(sockaddr_in *, char *host)
{
  if (host == nullptr) return 1;
  char *p = host;
  while (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.') p++;
  if (p > host && *p == ':') *p = '\0';
  return 1;
}

unsigned HTCardinal(int *pstatus, char **pp, unsigned max_value)
{
  // This return leaves *pstatus untouched, unlike the others.
  if (pp == nullptr || *pp == nullptr) return 0;
  if (!std::isdigit(static_cast<unsigned char>(**pp))) {
    if (pstatus != nullptr) *pstatus = -3;
    return 0;
  }
  unsigned long n = 0;
  bool over = false;
  while (std::isdigit(static_cast<unsigned char>(**pp))) {
    n = n * 10 + static_cast<unsigned>(**pp - '0');
    // Holding n at one above the maximum keeps a long run of digits from overflowing while the
    // loop still moves past all of them. With a maximum of 255, "3000" goes 3, 30, 300 held at
    // 256, then 2560 held at 256, and ends as -4.
    if (n > max_value) over = true, n = max_value + 1UL;
    (*pp)++;
  }
  if (over) {
    if (pstatus != nullptr) *pstatus = -4;
    return 0;
  }
  if (pstatus != nullptr) *pstatus = 0;
  return static_cast<unsigned>(n);
}
