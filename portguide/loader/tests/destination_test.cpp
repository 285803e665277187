// Chains of destinations: a source request feeding what it loads to
// destination requests, the removal of a chain with its internal requests,
// and a server load.
#include <gtest/gtest.h>

#include <string>

#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/loader/page_loader.h"
#include "portguide/loader/tests/ht_test_sink.h"

namespace {

// Checks how requests are chained, first as plain bookkeeping and then through real loads. A
// source holds one main destination and a list of others, and every member, the source included,
// points at the source. Linking joins a destination's input stream to the source's output, and a
// load runs only once the destinations are ready. The sinks record the bytes they receive and how
// often they are freed, which shows both the flow of data and the life of the streams. ChainLoads
// sets the library up before each test and takes it down afterwards.
TEST(Destinations, TheFirstIsTheMainOneAndTheRestAreListed)
{
  HTRequest *source = HTRequest_new();
  HTRequest *main = HTRequest_new();
  HTRequest *second = HTRequest_new();
  HTRequest *third = HTRequest_new();
  EXPECT_FALSE(HTRequest_addDestination(source, nullptr));
  // A request cannot be its own destination, although it becomes its own source as soon as it has
  // one.
  EXPECT_FALSE(HTRequest_addDestination(source, source));
  EXPECT_TRUE(HTRequest_addDestination(source, main));
  EXPECT_TRUE(HTRequest_addDestination(source, second));
  EXPECT_TRUE(HTRequest_addDestination(source, third));
  EXPECT_EQ(HTRequest_mainDestination(source), main);
  EXPECT_EQ(HTRequest_destinationCount(source), 3);
  for (HTRequest *r : {source, main, second, third}) EXPECT_EQ(HTRequest_source(r), source);
  EXPECT_TRUE(HTRequest_isPostWeb(second));

  // Removed once: out of the chain, and no longer pointing at the source.
  EXPECT_TRUE(HTRequest_removeDestination(second));
  EXPECT_EQ(HTRequest_source(second), nullptr);
  EXPECT_FALSE(HTRequest_removeDestination(second));
  EXPECT_TRUE(HTRequest_removeDestination(main));
  // The main place stays empty: third is not moved up from the list, and it is the one destination
  // still counted.
  EXPECT_EQ(HTRequest_mainDestination(source), nullptr);
  EXPECT_EQ(HTRequest_destinationCount(source), 1);
  EXPECT_FALSE(HTRequest_removeDestination(nullptr));
  // The source is deleted first, while third is still in its chain.
  for (HTRequest *r : {source, main, second, third}) HTRequest_delete(r);
}

TEST(Destinations, RemovingTheChainDeletesItsInternalRequestsOnce)
{
  // Every mix of internal source and internal destinations.
  for (int mask = 0; mask < 8; mask++) {
    SCOPED_TRACE(mask);
    HTRequest *source = HTRequest_new();
    HTRequest *main = HTRequest_new();
    HTRequest *listed = HTRequest_new();
    HTRequest_setInternal(source, mask & 1);
    HTRequest_setInternal(main, mask & 2);
    HTRequest_setInternal(listed, mask & 4);
    HTRequest_addDestination(source, main);
    HTRequest_addDestination(source, listed);
    // Removed from a destination: the chain is the source's.
    EXPECT_TRUE(HTRequest_removePostWeb(listed));
    // What is not internal is left to its owner, out of the chain.
    if (!(mask & 1)) {
      EXPECT_EQ(HTRequest_mainDestination(source), nullptr);
      EXPECT_EQ(HTRequest_destinationCount(source), 0);
      HTRequest_delete(source);
    }
    if (!(mask & 2)) {
      EXPECT_EQ(HTRequest_source(main), nullptr);
      HTRequest_delete(main);
    }
    if (!(mask & 4)) {
      EXPECT_EQ(HTRequest_source(listed), nullptr);
      HTRequest_delete(listed);
    }
  }
  EXPECT_FALSE(HTRequest_removePostWeb(nullptr));
}

TEST(Destinations, LinkingFeedsTheSourcesOutputToTheDestination)
{
  // The sinks live on the stack and are declared before the requests, so they outlast every use of
  // their streams.
  Sink in1, in2;
  HTRequest *source = HTRequest_new();
  HTRequest *main = HTRequest_new();
  HTRequest *other = HTRequest_new();
  HTRequest_setOutputFormat(source, HTAtom_for("text/html"));
  HTRequest_setInputFormat(main, HTAtom_for("text/html"));
  HTRequest_setInputFormat(other, HTAtom_for("text/html"));
  EXPECT_FALSE(HTRequest_linkDestination(main));  // no source yet
  HTRequest_addDestination(source, main);
  HTRequest_addDestination(source, other);
  EXPECT_FALSE(HTRequest_linkDestination(main));  // no input stream yet
  // The stream must be set before linking, as it is what the source's output is joined to.
  HTRequest_setInputStream(main, &in1.base);
  HTRequest_setInputStream(other, &in2.base);

  EXPECT_TRUE(HTRequest_linkDestination(main));
  EXPECT_EQ(HTRequest_outputStream(source), &in1.base);  // same format: no converter between
  // Linked again, or another destination linked: what a destination reads
  // from is never freed under it.
  EXPECT_TRUE(HTRequest_linkDestination(main));
  EXPECT_TRUE(HTRequest_linkDestination(other));
  // The source has one output, so the destination linked last takes it over from main.
  EXPECT_EQ(HTRequest_outputStream(source), &in2.base);
  EXPECT_EQ(in1.frees + in2.frees, 0);
  // Each successful link is counted, not each destination: main twice and other once make 3, and
  // the unlink below brings it to 2.
  EXPECT_EQ(HTRequest_linkedDestinations(source), 3);

  // Only the main destination is unlinked: its input stream is freed once.
  EXPECT_FALSE(HTRequest_unlinkDestination(other, HT_LOADED));
  EXPECT_TRUE(HTRequest_unlinkDestination(main, HT_LOADED));
  // The source's output is cleared as well, although it led to in2 by then.
  EXPECT_EQ(HTRequest_outputStream(source), nullptr);
  EXPECT_EQ(HTRequest_inputStream(main), nullptr);
  EXPECT_EQ(in1.frees, 1);
  EXPECT_EQ(HTRequest_linkedDestinations(source), 2);
  for (HTRequest *r : {source, main, other}) HTRequest_delete(r);
}

TEST(Destinations, HeaderListsAndBodiesAreNotKept)
{
  HTRequest *r = HTRequest_new();
  HTResponse *response = HTRequest_response(r);
  // The adders share one signature, so a table of pointers runs the same check on each. A new
  // adder that keeps nothing needs only an entry here and a check of its getter below.
  bool (*const requestAdders[])(HTRequest *, const char *, const char *) = {
      HTRequest_addCacheControl, HTRequest_addRange,       HTRequest_addConnection, HTRequest_addExpect,
      HTRequest_addCredentials,  HTRequest_addExtraHeader, HTRequest_addOptional,   HTRequest_addMandatory};
  for (auto add : requestAdders) EXPECT_FALSE(add(r, "no-cache", "1"));
  EXPECT_EQ(HTRequest_cacheControl(r), nullptr);
  EXPECT_EQ(HTRequest_range(r), nullptr);
  EXPECT_EQ(HTRequest_connection(r), nullptr);
  EXPECT_EQ(HTRequest_expect(r), nullptr);
  EXPECT_EQ(HTRequest_credentials(r), nullptr);
  EXPECT_EQ(HTRequest_extraHeader(r), nullptr);
  EXPECT_EQ(HTRequest_optional(r), nullptr);
  EXPECT_EQ(HTRequest_mandatory(r), nullptr);
  EXPECT_FALSE(HTRequest_setMessageBody(r, "body"));
  EXPECT_FALSE(HTRequest_setMessageBodyLength(r, 4));
  EXPECT_FALSE(HTRequest_setMessageBodyFormat(r, HTAtom_for("text/plain")));
  EXPECT_EQ(HTRequest_messageBody(r), nullptr);
  // An absent length reads as -1, which keeps it apart from an empty body of length 0.
  EXPECT_EQ(HTRequest_messageBodyLength(r), -1);
  EXPECT_EQ(HTRequest_messageBodyFormat(r), nullptr);

  bool (*const responseAdders[])(HTResponse *, const char *, const char *) = {
      HTResponse_addChallenge,       HTResponse_addConnection,   HTResponse_addProtocol,   HTResponse_addProtocolInfo,
      HTResponse_addProtocolRequest, HTResponse_addCacheControl, HTResponse_addRange,      HTResponse_addVariant,
      HTResponse_addTrailer,         HTResponse_addHeader,       HTResponse_addFormatParam};
  for (auto add : responseAdders) EXPECT_FALSE(add(response, "max-age", "60"));
  EXPECT_FALSE(HTResponse_setCharset(response, HTAtom_for("iso-8859-1")));
  EXPECT_EQ(HTResponse_charset(response), nullptr);
  EXPECT_EQ(HTResponse_challenge(response), nullptr);
  EXPECT_EQ(HTResponse_cacheControl(response), nullptr);
  EXPECT_EQ(HTResponse_variant(response), nullptr);
  // The loop above offered "max-age" with "60" to the cache-control adder as well, and still no
  // age is known.
  EXPECT_EQ(HTResponse_maxAge(response), -1);
  EXPECT_FALSE(HTResponse_noCache(response));
  // The response belongs to the request and is not deleted separately.
  HTRequest_delete(r);
}

// ---- Through the file protocol ------------------------------------------------------------

struct Served {
  int server = 0;
};
Served served;

// Status of the load that ended last. SetUp does not reset it, so it means something only after a
// load in the same test.
int lastStatus = 0;
int NoteStatus(HTRequest *, HTResponse *, void *, int status)
{
  lastStatus = status;
  return HT_OK;
}

int Server(int, HTRequest *request)
{
  served.server++;
  // Ends the job at once as loaded; the net object is gone after this call.
  HTNet_delete(HTRequest_net(request), HT_LOADED);
  return HT_OK;
}

class ChainLoads : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    Init_Files();
    // The layers are set up one by one here instead of through a profile, so only what these tests
    // need is registered.
    HTTransportInit();
    HTProtocolInit();
    HTNetInit();
    // A fresh value clears the count left by an earlier test.
    served = Served();
  }
  // Takes down everything the test registered or created in the library, so a test need not remove
  // its own protocol or anchors.
  void TearDown() override { HTLibTerminate(); }
  TestTree tree_;
};

TEST_F(ChainLoads, ASourceLoadFeedsItsMainDestination)
{
  // The page is compared whole with what the sink received, so a lost, repeated or reordered block
  // would show.
  const std::string page = std::string(700, 'x') + "Quay 3: fuel and water";
  tree_.write("/mnt/CF/Pilot/quay.htm", page);
  const char *address = "file:/mnt/CF/Pilot/quay.htm";
  Sink in;
  HTRequest *source = HTRequest_new();
  HTRequest *copy = HTRequest_new();
  HTRequest *spare = HTRequest_new();
  // Accepts any format, so the page reaches the sink as it is, without conversion.
  HTRequest_setInputFormat(copy, HTAtom_for("*/*"));
  HTRequest_setInputStream(copy, &in.base);
  HTRequest_addDestination(source, copy);
  HTRequest_addDestination(source, spare);
  // Only copy is linked; spare stays in the chain unlinked, and that alone keeps the chain from
  // being ready.
  ASSERT_TRUE(HTRequest_linkDestination(copy));
  HTRequest_addAfter(source, NoteStatus, nullptr, nullptr, HT_ALL, HT_FILTER_LAST, false);

  // A destination not linked yet: the chain is not ready and the load ends
  // at once, the card file closed.
  EXPECT_FALSE(HTRequest_destinationsReady(source));
  // The answer 1 says only that the load was taken on. Its failure shows in the status passed to
  // the after filter and in the sink staying empty.
  EXPECT_EQ(Load(source, address, nullptr), 1);
  EXPECT_EQ(lastStatus, HT_ERROR);
  EXPECT_EQ(in.bytes, "");
  EXPECT_EQ(HTChannel_count(), 0);

  // Without it the chain is ready and the page goes to the destination.
  HTRequest_removeDestination(spare);
  EXPECT_TRUE(HTRequest_destinationsReady(source));
  // Asking a destination gives the answer for the whole chain, found through its source.
  EXPECT_TRUE(HTRequest_destinationsReady(copy));
  // The same source request serves for a second load after the failed one; the link to copy has
  // survived.
  EXPECT_EQ(Load(source, address, nullptr), 1);
  EXPECT_EQ(lastStatus, HT_LOADED);
  EXPECT_EQ(in.bytes, page);
  EXPECT_EQ(HTRequest_net(source), nullptr);  // the load is over
  for (HTRequest *r : {source, copy, spare}) HTRequest_delete(r);
}

TEST_F(ChainLoads, ServingGoesThroughTheServerFunction)
{
  // Registers a protocol with a server function and no client function, so serving works and
  // loading does not.
  HTProtocol_add("served", "local", 0, true, nullptr, Server);
  HTRequest *r = HTRequest_new();
  HTRequest_setAnchor(r, HTAnchor_findAddress("served://harbour/berths"));
  EXPECT_EQ(HTServe(r, false), 1);
  EXPECT_EQ(served.server, 1);
  EXPECT_EQ(HTRequest_method(r), METHOD_INVALID);  // left as it was
  // Serving is not counted as a try.
  EXPECT_EQ(HTRequest_retrys(r), 0);
  EXPECT_EQ(HTLoad(r, false), 0);  // no client function
  // The file protocol has no server function.
  HTRequest_setAnchor(r, HTAnchor_findAddress("file:/mnt/CF/a.htm"));
  EXPECT_EQ(HTServe(r, false), 0);
  EXPECT_EQ(HTServe(nullptr, false), 0);
  HTRequest_delete(r);
}

}  // namespace
