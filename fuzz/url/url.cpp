// A URL from a card page: the input bytes (a NUL ends them) resolved against
// fixed card bases and the other way round, simplified, turned into a local
// path, split into fields and tokens, registered and looked up as proxies,
// gateways and no-proxy hosts, found, linked and deleted as anchors, and
// taken apart for the host it names.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "portguide/loader/page_loader.h"

namespace {

const char *const kBases[] = {"file:///mnt/CF/Pilot/bay.htm", "FILE:///mnt/CF/a.htm#p2", "", "file://localhost/"};

void Use(char *text)
{
  if (text == nullptr) return;
  HTSimplify(&text);
  char *local = HTWWWToLocal(text, "", nullptr);
  HTMemory_free(local);
  HTMemory_free(text);
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  std::string url(reinterpret_cast<const char *>(data), size);
  url = url.c_str();  // a NUL ends the text
  HTUserProfile *profile = HTUserProfile_new("fuzz", nullptr);
  HTUserProfile_setFqdn(profile, "plotter");
  for (const char *base : kBases) {
    for (int wanted : {PARSE_ALL, PARSE_PATH | PARSE_PUNCTUATION, PARSE_ACCESS, PARSE_HOST, PARSE_ANCHOR})
      Use(HTParse(url.c_str(), base, wanted));
    Use(HTParse(base, url.c_str(), PARSE_ALL));
    HTMemory_free(HTWWWToLocal(url.c_str(), base, profile));
  }
  HTUserProfile_delete(profile);
  char *copy = HT_strdup(url.c_str(), "fuzz");
  HTSimplify(&copy);
  HTURL_isAbsolute(copy);
  HTMemory_free(copy);

  copy = HT_strdup(url.c_str(), "fuzz");
  char *cursor = copy;
  while (HTNextField(&cursor) != nullptr) {}
  HTMemory_free(copy);
  copy = HT_strdup(url.c_str(), "fuzz");
  cursor = copy;
  while (HTNextLWSToken(&cursor) != nullptr) {}
  HTMemory_free(copy);
  HTStrMatch(url.c_str(), "file:///mnt/CF/a.htm");
  HTStrCaseMatch("FILE:*", url.c_str());

  // The proxy registry: the text as a no-proxy list from the environment, as
  // a proxy, gateway and no-proxy host, and as the address looked up. The
  // variable points at a buffer of ours, so no copy piles up in the process.
  static char env[4096];
  std::snprintf(env, sizeof env, "no_proxy=%s", url.c_str());
  putenv(env);
  HTProxy_getEnvVar();
  unsetenv("no_proxy");
  HTProxy_add("http", url.c_str());
  HTProxy_add(url.c_str(), "http://gw.local:8080");
  HTGateway_add(url.c_str(), url.c_str());
  HTNoProxy_add(url.c_str(), url.c_str(), 8080);
  for (bool only : {false, true}) {
    HTProxy_setNoProxyIsOnlyProxy(only);
    HTMemory_free(HTProxy_find(url.c_str()));
    HTMemory_free(HTProxy_find("http://harbour.example:8080/a.htm"));
    HTMemory_free(HTGateway_find(url.c_str()));
  }
  HTProxy_deleteAll();
  HTGateway_deleteAll();
  HTNoProxy_deleteAll();
  HTProxy_setNoProxyIsOnlyProxy(false);

  HTAnchor *anchor = HTAnchor_findAddress(url.c_str());
  HTParentAnchor *page = HTAnchor_parent(HTAnchor_findAddress("file:///mnt/CF/Pilot/bay.htm"));
  HTChildAnchor *source = HTAnchor_findChildAndLink(page, nullptr, url.c_str(), nullptr);
  HTMemory_free(HTAnchor_address(anchor));
  HTMemory_free(HTAnchor_address(HTAnchor_followMainLink(source)));
  HTAnchor_setTitle(HTAnchor_parent(anchor), url.c_str());
  HTAnchor_findAddress(HTAnchor_physical(HTAnchor_parent(anchor)));
  HTAnchor_deleteAll(nullptr);

  // The host named by the address, and by the address as a proxy.
  HTRequest *request = HTRequest_new();
  HTHost_newWParse(request, url.c_str(), 80);
  HTRequest_setProxy(request, url.c_str());
  HTHost_newWParse(request, "file://pilot/a.htm", 80);
  HTRequest_delete(request);
  HTHost_deleteAll();
  copy = HT_strdup(url.c_str(), "fuzz");
  HTParseInet(nullptr, copy);
  HTMemory_free(copy);
  return 0;
}
