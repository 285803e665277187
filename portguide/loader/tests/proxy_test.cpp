// Proxies, gateways and the no-proxy hosts: the registry, and loads that go
// through a proxy's protocol or are rewritten onto a gateway on the card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/loader/page_loader.h"
#include "portguide/loader/tests/ht_test_sink.h"

namespace {

// Takes over a string the registry allocated: it is copied and then freed, so each answer may be
// used once only. Null becomes "(none)", which keeps a missing proxy apart from an empty address.
std::string Take(char *text)
{
  std::string s = text != nullptr ? text : "(none)";
  HTMemory_free(text);
  return s;
}

// The lists and the flag are global to the loader. The flag has to be put back too, since it
// reverses the meaning of the no-proxy list.
class Proxies : public ::testing::Test {
 protected:
  void TearDown() override
  {
    HTProxy_deleteAll();
    HTGateway_deleteAll();
    HTNoProxy_deleteAll();
    HTProxy_setNoProxyIsOnlyProxy(false);
  }
};

TEST_F(Proxies, NoProxyHostsAndTheOnlyProxyFlag)
{
  EXPECT_EQ(Take(HTProxy_find("http://chandlery.example/")), "(none)");  // no proxy list
  // The scheme is given in upper case and still matches http: addresses; the stored address gains
  // the closing slash seen in `proxy` below.
  ASSERT_TRUE(HTProxy_add("HTTP", "proxied://gw.local:8080"));
  ASSERT_TRUE(HTProxy_add("ftp", "proxied://ftpgw.local"));
  // A null scheme and port 0 act as wildcards, so this entry covers every scheme and port of the
  // host, while the next one needs both to match.
  ASSERT_TRUE(HTNoProxy_add("Harbour.Example", nullptr, 0));
  ASSERT_TRUE(HTNoProxy_add("marina", "HTTP", 8080));
  EXPECT_FALSE(HTNoProxy_add("", nullptr, 0));
  EXPECT_FALSE(HTNoProxy_add(nullptr, "http", 0));

  const std::string proxy = "proxied://gw.local:8080/";
  const std::string ftpProxy = "proxied://ftpgw.local/";
  struct Case {
    const char *url;
    bool onlyProxy;
    std::string expected;
  } cases[] = {
      {"http://chandlery.example/a.htm", false, proxy},
      {"http://harbour.example/a.htm", false, "(none)"},        // the host itself
      {"http://quay.harbour.example/a.htm", false, "(none)"},   // in its domain
      {"http://HARBOUR.example/a.htm", false, "(none)"},        // host names have no case
      {"http://myharbour.example/a.htm", false, proxy},         // not at a dot
      {"http://skipper:pw@harbour.example/", false, "(none)"},  // the user is not the host
      {"http://marina:8080/", false, "(none)"},
      {"http://marina:80/", false, proxy},  // another port
      {"http://marina/", false, proxy},
      {"ftp://marina:8080/", false, ftpProxy},  // that entry is for http only
      {"ftp://harbour.example/", false, "(none)"},
      {"gopher://chandlery.example/", false, "(none)"},  // no proxy for the scheme
      {"http://harbour.example/a.htm", true, proxy},     // listed: the only hosts proxied
      {"http://marina:8080/", true, proxy},
      {"http://chandlery.example/a.htm", true, "(none)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.url) + (c.onlyProxy ? " only-proxy" : ""));
    // The flag turns the same list round: harbour.example has no proxy while it is false and is
    // one of the few that do while it is true.
    HTProxy_setNoProxyIsOnlyProxy(c.onlyProxy);
    EXPECT_EQ(HTProxy_NoProxyIsOnlyProxy(), c.onlyProxy);
    EXPECT_EQ(Take(HTProxy_find(c.url)), c.expected);
  }
  EXPECT_EQ(Take(HTProxy_find(nullptr)), "(none)");
  EXPECT_TRUE(HTNoProxy_deleteAll());
  EXPECT_FALSE(HTNoProxy_deleteAll());
  HTProxy_setNoProxyIsOnlyProxy(false);
  // With the list gone the same host is proxied again, which shows that the entry alone kept it
  // out.
  EXPECT_EQ(Take(HTProxy_find("http://harbour.example/a.htm")), proxy);
}

TEST_F(Proxies, AddressesAreKeptAsDirectoriesOnePerScheme)
{
  // The rows build on each other: the second replaces the http entry of the first. An address is
  // simplified (sub/../ drops out), loses its fragment and gets a closing slash.
  struct Case {
    const char *access, *address;
    bool added;
    const char *url;
    std::string found;
  } cases[] = {
      {"HTTP", "file:/mnt/CF/gw", true, "http://x/a.htm", "file:/mnt/CF/gw/"},
      {"http", "file:/mnt/CF/other/sub/../gw2/", true, "http://x/a.htm", "file:/mnt/CF/other/gw2/"},  // replaced
      {"news", "file:/mnt/CF/news#frag", true, "NEWS:x", "file:/mnt/CF/news/"},
      {"ftp", "", false, "ftp://x/", "(none)"},
      {"ftp", nullptr, false, "ftp://x/", "(none)"},
      {nullptr, "file:/mnt/CF/gw", false, "ftp://x/", "(none)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.address != nullptr ? c.address : "(null)");
    // Gateways and proxies follow the same rules but are kept in separate lists, so every row is
    // run on both.
    EXPECT_EQ(HTGateway_add(c.access, c.address), c.added);
    EXPECT_EQ(Take(HTGateway_find(c.url)), c.found);
    EXPECT_EQ(HTProxy_add(c.access, c.address), c.added);
    EXPECT_EQ(Take(HTProxy_find(c.url)), c.found);
  }
  EXPECT_TRUE(HTGateway_deleteAll());
  EXPECT_EQ(Take(HTGateway_find("http://x/a.htm")), "(none)");
  EXPECT_FALSE(HTGateway_deleteAll());
}

TEST_F(Proxies, NoProxyHostsFromTheEnvironment)
{
  const char *old = std::getenv("no_proxy");
  // Copied, because the pointer from getenv may no longer be valid once the environment is
  // changed.
  std::string saved = old != nullptr ? old : "";
  unsetenv("no_proxy");
  EXPECT_FALSE(HTProxy_getEnvVar());
  // Without a proxy every lookup would answer "(none)" and the no-proxy entries could not be seen
  // at work.
  HTProxy_add("http", "proxied://gw.local/");
  // Comma, blank and semicolon all separate entries. The colons inside the brackets belong to the
  // host, and a port that is no number, as in quay:x, counts as none, so quay is direct on port 81
  // too.
  setenv("no_proxy", "harbour.example, marina:8080;[fd00::1] quay:x", 1);
  EXPECT_TRUE(HTProxy_getEnvVar());
  struct Case {
    const char *url;
    bool proxied;
  } cases[] = {{"http://a.harbour.example/", false}, {"http://marina:8080/", false}, {"http://marina/", true},
               {"http://[fd00::1]/", false},         {"http://quay/", false},        {"http://quay:81/", false},
               {"http://chandlery/", true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Take(HTProxy_find(c.url)) != "(none)", c.proxied);
  }
  // Put back for the rest of the process. The checks above are all EXPECT, so this is reached even
  // after one of them fails.
  if (old != nullptr)
    setenv("no_proxy", saved.c_str(), 1);
  else
    unsetenv("no_proxy");
}

// ---- Loads through the proxy filter ----------------------------------------------------------

// A protocol standing in for a proxy's: it notes what it was asked and ends
// the load at once.
struct Served {
  int calls = 0;
  std::string proxy, physical;
  bool fullUri = false;
};
Served served;

// Copies what it needs before it deletes the net: the deletion ends the load and runs the
// after-filters, which is how NoteStatus gets HT_LOADED.
int ProxiedClient(int, HTRequest *request)
{
  served.calls++;
  served.proxy = HTRequest_proxy(request) != nullptr ? HTRequest_proxy(request) : "";
  served.fullUri = HTRequest_fullURI(request);
  served.physical = HTAnchor_physical(HTRequest_anchor(request));
  HTNet_delete(HTRequest_net(request), HT_LOADED);
  return HT_OK;
}

int lastStatus = 0;
int NoteStatus(HTRequest *, HTResponse *, void *, int status)
{
  lastStatus = status;
  return HT_OK;
}

class ProxiedLoads : public Proxies {
 protected:
  // The standard protocols and filters are set up first and the test's own added after them. The
  // globals are reset last, since an earlier test may have filled them.
  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    Init_Files();
    HTTransportInit();
    HTProtocolInit();
    HTProtocol_add("proxied", "local", 0, true, ProxiedClient, nullptr);
    HTNetInit();
    HTNet_addAfter(NoteStatus, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);
    served = Served();
    lastStatus = 0;
  }
  void TearDown() override
  {
    // The library is shut down first, and then the base class clears the registries, which the
    // shutdown is not relied on to do.
    HTLibTerminate();
    Proxies::TearDown();
  }

  // Loads the URL into a sink; the answer of HTLoad.
  int Load(const char *url)
  {
    // A fresh sink for every load. The request points to it, so the previous request must have
    // been through Done() before this.
    sink_ = Sink();
    request_ = HTRequest_new();
    // The :: is needed, as this member hides the free function of the same name.
    return ::Load(request_, url, &sink_);
  }
  void Done()
  {
    HTRequest_delete(request_);
    request_ = nullptr;
  }

  TestTree tree_;
  Sink sink_;
  HTRequest *request_ = nullptr;
};

TEST_F(ProxiedLoads, AProxyRuleChoosesTheProxysProtocol)
{
  HTProxy_add("http", "proxied://gw.local:8080/");
  HTNoProxy_add("harbour.example", nullptr, 0);

  EXPECT_EQ(Load("http://chandlery.example/stock.htm"), 1);
  EXPECT_EQ(served.calls, 1);
  EXPECT_EQ(served.proxy, "proxied://gw.local:8080/");
  EXPECT_TRUE(served.fullUri);
  EXPECT_EQ(served.physical, "http://chandlery.example/stock.htm");  // the whole address goes to the proxy
  EXPECT_EQ(lastStatus, HT_LOADED);
  Done();

  // A no-proxy host is loaded directly, and nothing here speaks http.
  served = Served();
  // The load fails because no http protocol is registered, and that proves the proxy was passed
  // over.
  EXPECT_EQ(Load("http://harbour.example/berths.htm"), 0);
  EXPECT_EQ(served.calls, 0);
  EXPECT_EQ(HTRequest_proxy(request_), nullptr);
  EXPECT_FALSE(HTRequest_fullURI(request_));
  EXPECT_EQ(HTError_index(static_cast<HTError *>(HTList_objectAt(HTRequest_error(request_), 0))), HTERR_CLASS);
  Done();
}

TEST_F(ProxiedLoads, AGatewayMapsTheAddressOntoTheCard)
{
  // The path is built from the gateway's directory, then the host as a folder, then the address's
  // own path; the scheme is left out.
  tree_.write("/mnt/CF/Mirror/harbour.example/berths.htm", "Berths 1-12, depth 4 m");
  HTGateway_add("http", "file:/mnt/CF/Mirror");
  EXPECT_EQ(Load("http://harbour.example/berths.htm"), 1);
  // The card file read (the file protocol leaves its local path as the physical address).
  EXPECT_EQ(std::string(HTAnchor_physical(HTRequest_anchor(request_))), "/mnt/CF/Mirror/harbour.example/berths.htm");
  EXPECT_EQ(sink_.bytes, "Berths 1-12, depth 4 m");
  EXPECT_EQ(lastStatus, HT_LOADED);
  EXPECT_FALSE(HTRequest_fullURI(request_));
  Done();

  // A proxy found first wins over the gateway.
  HTProxy_add("http", "proxied://gw.local/");
  EXPECT_EQ(Load("http://harbour.example/berths.htm"), 1);
  EXPECT_EQ(served.calls, 1);
  EXPECT_EQ(sink_.bytes, "");
  Done();
}

}  // namespace
