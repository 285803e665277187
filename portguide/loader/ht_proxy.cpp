// Proxies, gateways and the hosts that bypass them, consulted by the proxy
// filter before every load.
#include <cstdlib>
#include <cstring>

#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_net.h"
#include "portguide/loader/ht_string.h"
#include "portguide/loader/ht_url.h"

namespace {

// A proxy or a gateway: the scheme it serves and its address.
struct HTProxyEntry {
  char *access;  // lower case
  char *url;     // access, host and path, ending in "/"
};

// A host or domain loaded without proxy.
struct HTHostEntry {
  char *access;   // lower case, or null for every scheme
  char *host;     // lower case
  unsigned port;  // 0 for every port
};

HTList *proxies = nullptr;
HTList *gateways = nullptr;
HTList *noproxy = nullptr;
bool noproxy_is_onlyproxy = false;

// Adds or replaces the entry of `access` in the list at *where.
bool AddEntry(HTList **where, const char *access, const char *address)
{
  if (access == nullptr || address == nullptr || *address == '\0') return false;
  if (*where == nullptr) *where = HTList_new();
  char *url = HTParse(address, "", PARSE_ACCESS | PARSE_HOST | PARSE_PATH | PARSE_PUNCTUATION);
  size_t length = std::strlen(url);
  if (length == 0 || url[length - 1] != '/') HTSACat(&url, "/");
  HTSimplify(&url);
  char *scheme = HTStrLowerCopy(access, "HTProxy_add");

  HTList *cur = *where;
  while (HTProxyEntry *entry = static_cast<HTProxyEntry *>(HTList_nextObject(&cur))) {
    if (std::strcmp(entry->access, scheme) == 0) {
      HTMemory_free(entry->url);
      entry->url = url;
      HTMemory_free(scheme);
      return true;
    }
  }
  HTProxyEntry *entry = HT_CALLOC<HTProxyEntry>(1, "HTProxy_add");
  entry->access = scheme;
  entry->url = url;
  return HTList_addObject(*where, entry);
}

// A copy of the address registered in `list` for the URL's scheme, or null.
char *FindEntry(HTList *list, const char *url)
{
  if (url == nullptr || list == nullptr) return nullptr;
  char *access = HTParse(url, "", PARSE_ACCESS);
  char *found = nullptr;
  HTList *cur = list;
  while (HTProxyEntry *entry = static_cast<HTProxyEntry *>(HTList_nextObject(&cur))) {
    if (strcasecomp(entry->access, access) == 0) {
      found = HT_strdup(entry->url, "HTProxy_find");
      break;
    }
  }
  HTMemory_free(access);
  return found;
}

bool DeleteEntries(HTList **where)
{
  if (*where == nullptr) return false;
  HTList *cur = *where;
  while (HTProxyEntry *entry = static_cast<HTProxyEntry *>(HTList_nextObject(&cur))) {
    HTMemory_free(entry->access);
    HTMemory_free(entry->url);
    HTMemory_free(entry);
  }
  HTList_delete(*where);
  *where = nullptr;
  return true;
}

// The port after the last ":" of `host`, cut off there; 0 when there is none
// or it is not a port number. The colons of a bracketed address stay.
unsigned CutPort(char *host)
{
  char *colon = std::strrchr(host, ':');
  if (colon == nullptr || std::strchr(colon, ']') != nullptr) return 0;
  *colon = '\0';
  char *end = nullptr;
  long port = std::strtol(colon + 1, &end, 10);
  return (end != colon + 1 && *end == '\0' && port > 0 && port <= 65535) ? static_cast<unsigned>(port) : 0;
}

// Does `host` equal `domain` or end with "." and it?
bool InDomain(const char *host, const char *domain)
{
  size_t h = std::strlen(host);
  size_t d = std::strlen(domain);
  if (h == d) return strcasecomp(host, domain) == 0;
  return h > d && host[h - d - 1] == '.' && strcasecomp(host + h - d, domain) == 0;
}

// Is the URL's host in the no-proxy list?
bool InNoProxyList(const char *url)
{
  char *access = HTParse(url, "", PARSE_ACCESS);
  char *host = HTParse(url, "", PARSE_HOST);
  // A user name and password before "@" are not part of the host.
  const char *at = std::strrchr(host, '@');
  if (at != nullptr) std::memmove(host, at + 1, std::strlen(at + 1) + 1);
  unsigned port = CutPort(host);
  bool found = false;
  HTList *cur = noproxy;
  while (HTHostEntry *entry = static_cast<HTHostEntry *>(HTList_nextObject(&cur))) {
    if (entry->access != nullptr && strcasecomp(entry->access, access) != 0) continue;
    if (entry->port != 0 && entry->port != port) continue;
    if (InDomain(host, entry->host)) {
      found = true;
      break;
    }
  }
  HTMemory_free(access);
  HTMemory_free(host);
  return found;
}

}  // namespace

bool HTProxy_add(const char *access, const char *proxy) { return AddEntry(&proxies, access, proxy); }

bool HTGateway_add(const char *access, const char *gate) { return AddEntry(&gateways, access, gate); }

bool HTNoProxy_add(const char *host, const char *access, unsigned port)
{
  if (host == nullptr || *host == '\0') return false;
  if (noproxy == nullptr) noproxy = HTList_new();
  HTHostEntry *entry = HT_CALLOC<HTHostEntry>(1, "HTNoProxy_add");
  entry->access = HTStrLowerCopy(access, "HTNoProxy_add");
  entry->host = HTStrLowerCopy(host, "HTNoProxy_add");
  entry->port = port;
  return HTList_addObject(noproxy, entry);
}

char *HTProxy_find(const char *url)
{
  if (url == nullptr || proxies == nullptr) return nullptr;
  bool listed = noproxy != nullptr && InNoProxyList(url);
  if (listed != noproxy_is_onlyproxy) return nullptr;
  return FindEntry(proxies, url);
}

char *HTGateway_find(const char *url) { return FindEntry(gateways, url); }

bool HTProxy_deleteAll(void) { return DeleteEntries(&proxies); }

bool HTGateway_deleteAll(void) { return DeleteEntries(&gateways); }

bool HTNoProxy_deleteAll(void)
{
  if (noproxy == nullptr) return false;
  HTList *cur = noproxy;
  while (HTHostEntry *entry = static_cast<HTHostEntry *>(HTList_nextObject(&cur))) {
    HTMemory_free(entry->access);
    HTMemory_free(entry->host);
    HTMemory_free(entry);
  }
  HTList_delete(noproxy);
  noproxy = nullptr;
  return true;
}

void HTProxy_setNoProxyIsOnlyProxy(bool mode) { noproxy_is_onlyproxy = mode; }

bool HTProxy_NoProxyIsOnlyProxy(void) { return noproxy_is_onlyproxy; }

bool HTProxy_getEnvVar(void)
{
  const char *value = std::getenv("no_proxy");
  if (value == nullptr) return false;
  char *copy = HT_strdup(value, "HTProxy_getEnvVar");
  char *cursor = copy;
  while (char *field = HTNextField(&cursor)) {
    unsigned port = CutPort(field);
    HTNoProxy_add(field, nullptr, port);
  }
  HTMemory_free(copy);
  return true;
}
