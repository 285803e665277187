// The loader's profiles: what each registers, and a robot walking a tree of
// card pages by their links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/html/html.h"
#include "portguide/html/htext.h"
#include "portguide/loader/page_loader.h"

namespace {

// What one page gave the robot.
struct Walker {
  std::string text;
  std::vector<std::string> links;  // absolute addresses, in page order
  // Stays 0 until Terminate stores the load's result.
  int status = 0;
};

void AddText(void *context, const char *buffer, int length)
{
  static_cast<Walker *>(context)->text.append(buffer, static_cast<size_t>(length));
}

void FoundLink(void *context, int, int, HTChildAnchor *anchor, const bool *, const char **)
{
  HTAnchor *destination = HTAnchor_followMainLink(reinterpret_cast<HTAnchor *>(anchor));
  // An anchor without a main link adds nothing to the list.
  if (destination == nullptr) return;
  char *address = HTAnchor_address(destination);
  // The vector keeps its own copy as a std::string, so the address can be freed straight after.
  static_cast<Walker *>(context)->links.push_back(address);
  HTMemory_free(address);
}

// Runs as an after filter at the end of a load. The status has to be stored first, because the
// walker is reached through the request that is deleted next.
int Terminate(HTRequest *request, HTResponse *, void *, int status)
{
  static_cast<Walker *>(HTRequest_appContext(request))->status = status;
  HTRequest_delete(request);
  // Dropping the anchors after a page lets the next load start without them. The links found are
  // kept as strings and do not depend on them.
  HTAnchor_deleteAll(nullptr);
  return HT_OK;
}

class Profiles : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    Init_Files();
    // Callbacks left registered by another test in the same program would cast this fixture's
    // Walker to their own context type, so those not needed here are removed.
    HText_unregisterBuildCallback();
    HText_registerTextCallback(AddText);
    HText_registerLinkCallback(FoundLink);
    HText_registerElementCallback(nullptr, nullptr);
    HText_unregisterUnparsedElementCallback();
    HText_unregisterUnparsedEntityCallback();
  }
  void TearDown() override
  {
    HTProfile_delete();
    HText_unregisterTextCallback();
    HText_unregisterLinkCallback();
  }

  // The walker is a local whose address goes into the request, so the load must be finished when
  // HTLoadAnchor returns. The request is not deleted here: Terminate does that, and must be
  // registered before the call.
  Walker Load(const std::string &url)
  {
    Walker walker;
    HTRequest *request = HTRequest_new();
    HTRequest_setAppContext(request, &walker);
    EXPECT_EQ(HTLoadAnchor(HTAnchor_findAddress(url.c_str()), request), 1) << url;
    return walker;
  }

  TestTree tree_;
};

// Makes the profiles one after another in the same process and checks that deleting one clears
// what it registered before the next is made.
TEST_F(Profiles, EachProfileRegistersItsParts)
{
  struct Case {
    const char *name;
    void (*make)(const char *, const char *);
    int protocols;
    int conversions;
    bool transferList;  // the (empty) transfer codings made global
    bool suffixes;      // "htm" bound to HTML
    int maxSockets;
    bool noProxyFromEnvironment;
  } cases[] = {
      {"client", HTProfile_newClient, 1, 0, false, true, 25, false},
      {"HTML client", HTProfile_newHTMLClient, 1, 1, false, true, 25, false},
      {"HTML client without cache", HTProfile_newHTMLNoCacheClient, 1, 1, false, true, 25, false},
      {"robot", HTProfile_newRobot, 2, 1, true, false, 32, true},
      {"preemptive robot", HTProfile_newPreemptiveRobot, 2, 1, true, false, 32, true},
  };
  // Set before the profiles are made. The table expects the two robots to take the hosts from it
  // and the clients to ignore it.
  setenv("no_proxy", "pilot:8080, quay", 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    c.make("Walker", "2.0");
    // Gives "file" a proxy, so that a null result from HTProxy_find can be put down to the bypass
    // list.
    HTProxy_add("file", "http://relay:3128/");
    EXPECT_EQ(HTNet_maxSocket(), c.maxSockets);
    // The hosts of the variable bypass the proxy; any other host uses it.
    for (const char *url : {"file://pilot:8080/a.htm", "file://dock.quay/a.htm", "file://pilot/a.htm"}) {
      char *proxy = HTProxy_find(url);
      bool bypassed = std::string(url) != "file://pilot/a.htm" && c.noProxyFromEnvironment;
      EXPECT_EQ(proxy == nullptr, bypassed) << url;
      HTMemory_free(proxy);
    }
    EXPECT_TRUE(HTLib_isInitialized());
    EXPECT_EQ(HTList_count(HTProtocol_list()), c.protocols);
    EXPECT_EQ(HTList_count(HTTransport_list()), 1);
    EXPECT_EQ(HTList_count(HTFormat_conversion()), c.conversions);
    // The count below is 0 for a missing list as well as an empty one, so the pointer is what
    // tells the profiles apart.
    EXPECT_EQ(HTFormat_transferCoding() != nullptr, c.transferList);
    EXPECT_EQ(HTList_count(HTFormat_transferCoding()), 0);
    EXPECT_EQ(HTFormat_contentCoding(), nullptr);
    // Asserted, not just expected, because the first entry is dereferenced below.
    ASSERT_EQ(HTList_count(HTNet_before()), 2);
    ASSERT_EQ(HTList_count(HTNet_after()), 1);
    int order = static_cast<HTNetCall *>(HTList_objectAt(HTNet_before(), 0))->order;
    EXPECT_EQ(order, c.transferList ? 0x7FFF : HT_FILTER_MIDDLE);
    HTFormat format = nullptr;
    HTBind_getFormat("a.htm", &format, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(format == HTAtom_for("text/html"), c.suffixes);
    HTProfile_delete();
    EXPECT_FALSE(HTLib_isInitialized());
    EXPECT_EQ(HTProtocol_list(), nullptr);
    EXPECT_EQ(HTFormat_transferCoding(), nullptr);
    // Puts the robots' 32 back to 25, the number the client cases expect, so it does not carry
    // over into later tests.
    HTNet_setMaxSocket(25);
  }
  unsetenv("no_proxy");
}

// Walks breadth first: pages are loaded in the order their links were first met, and a page
// already met is not queued again.
TEST_F(Profiles, ARobotWalksATreeOfCardPagesByTheirLinks)
{
  const std::string dir = "/mnt/CF/Pilot/";
  tree_.write(dir + "index.htm", "<h2>Harbour</h2><a href=\"a.htm\">Approach</a> <a href=\"b.htm\">Berths</a>");
  tree_.write(dir + "a.htm", "<p>Approach<a href=\"c.htm\">Fuel</a><a href=\"index.htm\">Back</a>");
  tree_.write(dir + "b.htm", "<p>Berths<a href=\"c.htm#dock\">Fuel dock</a>");
  tree_.write(dir + "c.htm", "<p>Fuel<a href=\"gone.htm\">Old page</a>");

  HTProfile_newRobot("Walker", "2.0");
  // A robot binds its own suffixes: its profile has none.
  HTBind_add("htm", "text/html", nullptr, "8bit", nullptr, 1.0);
  // HT_ALL makes the filter run whatever the status, so the failed load of gone.htm is recorded
  // and cleaned up too.
  HTNet_addAfter(Terminate, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);

  std::vector<std::string> queue = {"file://" + dir + "index.htm"};
  std::set<std::string> seen(queue.begin(), queue.end());
  std::map<std::string, Walker> pages;
  // The queue grows while it is walked, so it is read by index: push_back may move its strings.
  for (size_t i = 0; i < queue.size(); i++) {
    Walker page = Load(queue[i]);
    for (std::string link : page.links) {
      // "c.htm#dock" and "c.htm" are one page, so the fragment is cut before the lookup. Without a
      // "#", find gives npos and the whole address is kept.
      link = link.substr(0, link.find('#'));
      if (seen.insert(link).second) queue.push_back(link);
    }
    // The key is the file name alone, which is enough as the pages share one folder.
    pages[queue[i].substr(queue[i].rfind('/') + 1)] = page;
  }

  // index.htm queues a.htm and b.htm, and a.htm queues c.htm. The links back to index.htm and from
  // b.htm to c.htm#dock add nothing, then c.htm queues gone.htm.
  const std::vector<std::string> order = {"index.htm", "a.htm", "b.htm", "c.htm", "gone.htm"};
  ASSERT_EQ(queue.size(), order.size());
  for (size_t i = 0; i < order.size(); i++) EXPECT_EQ(queue[i], "file://" + dir + order[i]);
  EXPECT_NE(pages["index.htm"].text.find("Harbour"), std::string::npos);
  EXPECT_NE(pages["b.htm"].text.find("Berths"), std::string::npos);
  EXPECT_NE(pages["c.htm"].text.find("Fuel"), std::string::npos);
  for (const char *name : {"index.htm", "a.htm", "b.htm", "c.htm"}) EXPECT_EQ(pages[name].status, HT_LOADED) << name;
  // gone.htm was never written to the tree, so its load has to end in an error and still reach
  // Terminate.
  EXPECT_EQ(pages["gone.htm"].status, HT_ERROR);
  EXPECT_EQ(HTNet_count(), 0);
  EXPECT_EQ(HTChannel_count(), 0);
  EXPECT_EQ(HTAnchor_count(), 0);
}

}  // namespace
