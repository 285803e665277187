// Protocols, transports, hosts, channels and load jobs: the pipeline of a
// host, channel deletion by status, the net table and the after-filters of
// a net's deletion.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>
#include <vector>

#include "portguide/loader/page_loader.h"

namespace {

// An input stream that only counts the calls made to it. The base must stay first for the casts
// below, and the methods never release the record, so a test can read the counters after the
// channel is gone and must free a heap record itself.
struct CountingInput {
  HTInputStream base;
  int frees = 0, aborts = 0, closes = 0;
  long consumed = 0;
};

int InFlush(HTInputStream *) { return 0; }
int InFree(HTInputStream *me)
{
  reinterpret_cast<CountingInput *>(me)->frees++;
  return 0;
}
int InAbort(HTInputStream *me, HTList *)
{
  reinterpret_cast<CountingInput *>(me)->aborts++;
  return -1;
}
int InRead(HTInputStream *) { return HT_CLOSED; }
int InClose(HTInputStream *me)
{
  reinterpret_cast<CountingInput *>(me)->closes++;
  return 0;
}
int InConsumed(HTInputStream *me, long bytes)
{
  reinterpret_cast<CountingInput *>(me)->consumed += bytes;
  return 0;
}
// The functions are matched by position: flush, free, abort, read, close, consumed. Several share
// one signature, so a swap would compile and count the wrong call.
const HTInputStreamClass kCountingInput = {"Counting", InFlush, InFree, InAbort, InRead, InClose, InConsumed};

class HostsAndNets : public ::testing::Test {
 protected:
  void TearDown() override
  {
    // The host settings are the loader's own globals: back to their defaults.
    HTHost_setPersistTimeout(120);
    HTHost_setActiveTimeout(60000);
    HTHost_setMaxPipelinedRequests(50);
    HTHost_setEventTimeout(-1);
    HTHost_setDefaultWriteDelay(30);
    HTHost_setActivateRequestCallback(nullptr);
    HTHost_enable_PendingReqLaunch();
    // Nets go before hosts: freeing a net takes it out of its host's pipeline and pending list, so
    // the host must still exist.
    HTNet_deleteAll();
    HTHost_deleteAll();
    HTChannel_deleteAll();
    HTAnchor_deleteAll(nullptr);
    HTProtocol_deleteAll();
    HTTransport_deleteAll();
    HTNetCall_deleteBeforeAll(HTNet_before());
    // The global pointer is cleared after its list is freed, or the next test would add its filter
    // to a freed list.
    HTNet_setBefore(nullptr);
    HTNetCall_deleteAfterAll(HTNet_after());
    HTNet_setAfter(nullptr);
  }
};

TEST_F(HostsAndNets, OneNetAtATimeOnAHostOfModeZero)
{
  HTHost *host = HTHost_new("localhost", 0);
  // The table is keyed by name and port together: the same pair gives the same record, another
  // port a new one.
  EXPECT_EQ(HTHost_new("localhost", 0), host);  // found again: it carries its creation time
  EXPECT_NE(HTHost_new("localhost", 80), host);
  HTNet *first = HTNet_new(host);
  HTNet *second = HTNet_new(host);
  EXPECT_EQ(HTHost_addNet(host, first), HT_OK);
  // The first net fills the single place, so the second is queued and told to wait.
  EXPECT_EQ(HTHost_addNet(host, second), HT_PENDING);
  EXPECT_EQ(HTHost_addNet(nullptr, second), -1);
  EXPECT_EQ(HTHost_getReadNet(host), first);
  // Only the net at the head of the pipeline may read; the other one is told to try later and
  // stays pending.
  EXPECT_EQ(HTHost_read(host, second), HT_WOULD_BLOCK);
  EXPECT_EQ(HTHost_read(host, first), HT_CLOSED);  // no reader
  EXPECT_EQ(HTHost_numberOfPendingNetObjects(host), 1);
  HTHost_deleteNet(host, first, HT_LOADED);
  // Idle refers to the running nets only: the second net is still waiting at this point.
  EXPECT_TRUE(HTHost_isIdle(host));
  // The next pending net is taken as the lock and admitted though others wait.
  EXPECT_EQ(HTHost_nextPendingNet(host), second);
  EXPECT_EQ(HTHost_addNet(host, second), HT_OK);
  // A missing host is not idle, and its count is -1 rather than 0, so it can't be mistaken for a
  // host without nets.
  EXPECT_FALSE(HTHost_isIdle(nullptr));
  EXPECT_EQ(HTHost_numberOfOutstandingNetObjects(nullptr), -1);
}

// The status decides how the reader ends: not at all for HT_IGNORE, by abort for an interruption
// or time-out, by free otherwise. Where the record goes too, the reader is also closed exactly
// once.
TEST_F(HostsAndNets, ChannelDeletionByStatus)
{
  struct Case {
    int status;
    int frees, aborts;
    bool recordFreed;
  } cases[] = {
      {HT_IGNORE, 0, 0, false}, {HT_INTERRUPTED, 0, 1, true}, {HT_TIMEOUT, 0, 1, true},
      {HT_LOADED, 1, 0, true},  {HT_ERROR, 1, 0, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.status);
    CountingInput *input = new CountingInput;
    input->base.isa = &kCountingInput;
    HTChannel *channel = HTChannel_new(-1, nullptr, true);
    HTChannel_setInput(channel, &input->base);
    // Holds only if the previous round left no channel behind.
    EXPECT_EQ(HTChannel_count(), 1);
    HTChannel_delete(channel, c.status);
    EXPECT_EQ(input->frees, c.frees);
    EXPECT_EQ(input->aborts, c.aborts);
    EXPECT_EQ(input->closes, c.recordFreed ? 1 : 0);
    EXPECT_EQ(HTChannel_count(), c.recordFreed ? 0 : 1);
    // After HT_IGNORE the channel is still in the table and points to the input, so it must go
    // before the input is deleted.
    HTChannel_deleteAll();
    delete input;
  }
  HTChannel *channel = HTChannel_new(-1, nullptr, false);
  // The semaphore never falls below 0: a negative value is raised to 0 and a decrease at 0 changes
  // nothing, so one increase afterwards gives exactly 1.
  HTChannel_setSemaphore(channel, -3);
  EXPECT_EQ(channel->semaphore, 0);
  HTChannel_downSemaphore(channel);
  EXPECT_EQ(channel->semaphore, 0);
  HTChannel_upSemaphore(channel);
  EXPECT_EQ(channel->semaphore, 1);
  HTChannel_deleteAll();
}

TEST_F(HostsAndNets, RegistriesCompareNamesExactly)
{
  // Refused because it has neither a client nor a server function.
  EXPECT_FALSE(HTProtocol_add("file", "local", 0, true, nullptr, nullptr));
  // Names are put in lower case when added, but not when looked up: "FILE" is stored as "file", so
  // the search for "file" succeeds and the one for "FILE" fails.
  EXPECT_TRUE(HTProtocol_add("FILE", "LOCAL", 0, true, HTLoadFile, nullptr));
  HTProtocol *p = HTProtocol_find(nullptr, "file");
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(HTProtocol_transport(p), "local");
  EXPECT_EQ(HTProtocol_find(nullptr, "FILE"), nullptr);
  HTRequest *r = HTRequest_new();
  // With a request given, a failed search also leaves an error on it that carries the scheme and
  // the place; with null, as above, there is nowhere to put one.
  EXPECT_EQ(HTProtocol_find(r, "ftp"), nullptr);
  HTError *e = static_cast<HTError *>(HTList_objectAt(HTRequest_error(r), 0));
  EXPECT_EQ(HTError_index(e), HTERR_CLASS);
  EXPECT_STREQ(static_cast<const char *>(HTError_parameter(e, nullptr)), "ftp");
  EXPECT_STREQ(HTError_location(e), "HTProtocol_find");
  HTRequest_delete(r);
  // A transport without a writer is refused even though its reader is given.
  EXPECT_FALSE(HTTransport_add("local", 0, HTANSIReader_new, nullptr));
  EXPECT_FALSE(HTHost_setActiveTimeout(1000));
  EXPECT_TRUE(HTHost_setActiveTimeout(1001));
  EXPECT_FALSE(HTHost_setMaxPipelinedRequests(1));
  EXPECT_STREQ(HTEvent_type2str(0x10008), "HTEvent_WRITE");
  // A type without a name is written in hexadecimal instead of failing.
  EXPECT_STREQ(HTEvent_type2str(5), "0x5");
  EXPECT_FALSE(HTEvent_isCallbacksRegistered());
  EXPECT_EQ(HTEventList_loop(nullptr), -1);
  // A stop asked for before the loop runs is remembered and used up once: the next loop answers 0,
  // and the one after it -1 again.
  HTEventList_stopLoop();
  EXPECT_EQ(HTEventList_loop(nullptr), 0);
  EXPECT_EQ(HTEventList_loop(nullptr), -1);
}

// Global because a filter is a plain function; a test sets the count to 0 before the step it wants
// to measure.
int afterCalls = 0;
int lastStatus = 0;
int RecordAfter(HTRequest *, HTResponse *, void *, int status)
{
  afterCalls++;
  lastStatus = status;
  return HT_OK;
}
// Any answer of failure from a before-filter ends the load before a protocol is looked up.
int FailBefore(HTRequest *, void *, int) { return HT_ERROR; }

TEST_F(HostsAndNets, NetTableAndAfterFiltersOfDeletion)
{
  HTHost *host = HTHost_new("localhost", 0);
  // HT_ALL asks for the filter whatever the status is, so a count that stays at 0 comes from the
  // deletion itself and not from the filter's choice.
  HTNet_addAfter(RecordAfter, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);
  HTRequest *r = HTRequest_new();
  HTRequest_setAnchor(r, HTAnchor_findAddress("file:///a.htm"));
  int before = HTNet_count();
  HTNet *ignored = HTNet_new(host);
  HTNet_setRequest(ignored, r);
  afterCalls = 0;
  HTNet_delete(ignored, HT_IGNORE);
  EXPECT_EQ(afterCalls, 0);
  HTNet *kept = HTNet_new(host);
  HTNet_setRequest(kept, r);
  HTNet_delete(kept, HT_RECOVER_PIPE);
  // One more than before, not two: the ignored net has left the table while this one keeps its
  // place.
  EXPECT_EQ(HTNet_count(), before + 1);  // only cleared
  HTNet *deleted = HTNet_new(host);
  HTNet_setRequest(deleted, r);
  HTNet_delete(deleted, HT_LOADED);
  // The count was last reset before the first deletion, so 1 also shows that HT_RECOVER_PIPE ran
  // no after-filter.
  EXPECT_EQ(afterCalls, 1);
  EXPECT_EQ(lastStatus, HT_LOADED);

  // The 600th net lands in bucket 0 again.
  HTNet_deleteAll();
  int firstHash = HTNet_new(host)->hash;
  // One net above and 598 here make 599, so the next one created is the 600th.
  for (int i = 1; i < 599; i++) HTNet_new(host);
  EXPECT_EQ(HTNet_new(host)->hash, firstHash);
  HTNet_deleteAll();

  // A failing before-filter settles the load: the after-filters run with its status.
  HTNet_addBefore(FailBefore, nullptr, nullptr, HT_FILTER_FIRST);
  afterCalls = 0;
  // The answer is 1 although the load failed: it says that the load was dealt with, and the
  // failure reaches the caller through the after-filters.
  EXPECT_EQ(HTNet_newClient(r), 1);
  EXPECT_EQ(afterCalls, 1);
  EXPECT_EQ(lastStatus, HT_ERROR);
  // Left in place, this filter would end the next load before its missing protocol could be
  // noticed.
  HTNet_deleteBefore(FailBefore);

  // No protocol for the scheme: 0 and error 74.
  HTRequest_setAnchor(r, HTAnchor_findAddress("ftp:///mnt/CF/a.htm"));
  EXPECT_EQ(HTLoad(r, false), 0);
  EXPECT_EQ(HTError_index(static_cast<HTError *>(HTList_objectAt(HTRequest_error(r), 0))), HTERR_CLASS);
  HTRequest_delete(r);
}

// Registered for its address, to be compared or to be present; its answer is not tested.
int Handler(int, void *, int) { return HT_OK; }

TEST_F(HostsAndNets, EventFieldsCountersAndCopies)
{
  HTHost *host = HTHost_new("localhost", 0);
  HTNet *net = HTNet_new(host);
  int param = 0;
  EXPECT_TRUE(HTNet_setEventCallback(net, Handler));
  EXPECT_TRUE(HTNet_setEventParam(net, &param));
  EXPECT_TRUE(HTNet_setPriority(net, 7));
  EXPECT_EQ(HTNet_eventCallback(net), Handler);
  EXPECT_EQ(HTNet_eventParam(net), &param);
  EXPECT_EQ(HTNet_eventPriority(net), 7);
  // The priority of a net and that of its event are one value: setting either changes what both
  // getters return.
  EXPECT_EQ(HTNet_event(net)->priority, 7);
  EXPECT_TRUE(HTNet_setEventPriority(net, 3));
  EXPECT_EQ(HTNet_priority(net), 3);
  EXPECT_EQ(HTNet_priority(nullptr), -1);
  EXPECT_EQ(HTNet_event(nullptr), nullptr);
  EXPECT_FALSE(HTNet_setPriority(nullptr, 1));
  EXPECT_TRUE(HTNet_setRawBytesCount(net, true));
  EXPECT_TRUE(HTNet_rawBytesCount(net));
  EXPECT_FALSE(HTNet_start(net));  // no request
  HTRequest *r = HTRequest_new();
  HTNet_setRequest(net, r);
  EXPECT_TRUE(HTNet_start(net));

  // A copy has every field but its own place in the table.
  int count = HTNet_count();
  HTNet *dup = HTNet_dup(net);
  EXPECT_EQ(HTNet_count(), count + 1);
  // The copy is entered in the table as a net of its own, so it takes a new bucket; copying the
  // old one would leave it listed in the wrong place.
  EXPECT_NE(dup->hash, net->hash);
  EXPECT_EQ(HTNet_eventCallback(dup), Handler);
  EXPECT_EQ(HTNet_request(dup), r);
  EXPECT_EQ(HTNet_host(dup), host);
  EXPECT_TRUE(HTNet_deleteDup(dup));
  EXPECT_EQ(HTNet_count(), count);
  // Idle and empty are different answers: with nets in the table it is idle but not empty, and
  // after the deletion below it is empty but not idle.
  EXPECT_TRUE(HTNet_isIdle());
  EXPECT_FALSE(HTNet_isEmpty());
  HTNet_deleteAll();
  EXPECT_TRUE(HTNet_isEmpty());
  EXPECT_FALSE(HTNet_isIdle());
  HTRequest_delete(r);

  // Counters never go below 0, nor the sockets left.
  struct Step {
    void (*op)(void);
    int available, persistentAvailable;
  } steps[] = {{HTNet_decreaseSocket, 4, 2},           {HTNet_increaseSocket, 3, 2},
               {HTNet_decreasePersistentSocket, 3, 2}, {HTNet_increasePersistentSocket, 3, 1},
               {HTNet_increasePersistentSocket, 3, 0}, {HTNet_increasePersistentSocket, 3, 0},
               {HTNet_decreaseSocket, 4, 0},           {HTNet_decreasePersistentSocket, 4, 0},
               {HTNet_decreasePersistentSocket, 4, 1}, {HTNet_decreasePersistentSocket, 4, 2}};
  int max = HTNet_maxSocket();
  EXPECT_EQ(max, 25);
  EXPECT_FALSE(HTNet_setMaxSocket(0));
  EXPECT_TRUE(HTNet_setMaxSocket(4));
  for (const Step &s : steps) {
    s.op();
    EXPECT_EQ(HTNet_availableSockets(), s.available);
    EXPECT_EQ(HTNet_availablePersistentSockets(), s.persistentAvailable);
  }
  // Five sockets in use out of 4 would leave -1; the answer stops at 0.
  for (int i = 0; i < 5; i++) HTNet_increaseSocket();
  EXPECT_EQ(HTNet_availableSockets(), 0);
  // Brings the counter back to 0, and the limit is put back after it: both are global and the
  // tear-down resets neither.
  for (int i = 0; i < 5; i++) HTNet_decreaseSocket();
  HTNet_setMaxSocket(max);
}

TEST_F(HostsAndNets, AKilledNetLeavesNothingOfItInItsHost)
{
  HTHost *host = HTHost_new("localhost", 0);
  HTRequest *r = HTRequest_new();
  HTNet *running = HTNet_new(host);
  HTNet *waiting = HTNet_new(host);
  HTNet_setRequest(running, r);
  // HTRequest_kill finds the net through the request, so the link is needed in this direction as
  // well.
  HTRequest_setNet(r, running);
  ASSERT_EQ(HTHost_addNet(host, running), HT_OK);
  ASSERT_EQ(HTHost_addNet(host, waiting), HT_PENDING);
  // Killed before its turn: the pending list no longer holds it.
  EXPECT_TRUE(HTNet_kill(waiting));
  EXPECT_EQ(HTHost_numberOfPendingNetObjects(host), 0);
  EXPECT_TRUE(HTRequest_kill(r));
  // The link is cleared with the kill; a second HTRequest_kill, further down, therefore finds no
  // net and answers false.
  EXPECT_EQ(HTRequest_net(r), nullptr);
  EXPECT_EQ(HTHost_numberOfOutstandingNetObjects(host), 0);
  // The host is free for the next net at once.
  HTNet *next = HTNet_new(host);
  // Admitted and not queued: had the killed net stayed in the pipeline or as the lock, this would
  // be HT_PENDING.
  EXPECT_EQ(HTHost_addNet(host, next), HT_OK);
  EXPECT_EQ(HTHost_firstNet(host), next);
  EXPECT_FALSE(HTRequest_kill(r));
  HTRequest_delete(r);
}

TEST_F(HostsAndNets, NetsAndChannelsFreedTogetherLeaveNoHostPointingAtThem)
{
  // A card file's channel is given to its host as the file is opened; a net
  // killed during the load leaves it there.
  HTHost *host = HTHost_new("localhost", 0);
  HTNet *net = HTNet_new(host);
  ASSERT_EQ(HTHost_addNet(host, net), HT_OK);
  HTChannel *channel = HTChannel_new(-1, nullptr, true);
  // Setting the channel on the net stores it in the host, which is why it outlives the net.
  EXPECT_TRUE(HTNet_setChannel(net, channel));
  EXPECT_TRUE(HTNet_kill(net));
  EXPECT_EQ(HTHost_channel(host), channel);
  EXPECT_TRUE(HTChannel_safeDeleteAll());
  EXPECT_EQ(HTHost_channel(host), nullptr);

  // Every net freed at once, the running one and the one waiting its turn.
  HTNet *running = HTNet_new(host);
  HTNet *waiting = HTNet_new(host);
  ASSERT_EQ(HTHost_addNet(host, running), HT_OK);
  ASSERT_EQ(HTHost_addNet(host, waiting), HT_PENDING);
  // Works on both kinds of net at once: the running one must leave the pipeline and the waiting
  // one the pending list, or the host would keep pointers to freed nets.
  EXPECT_TRUE(HTNet_deleteAll());
  EXPECT_EQ(HTHost_firstNet(host), nullptr);
  EXPECT_EQ(HTHost_numberOfPendingNetObjects(host), 0);
  EXPECT_EQ(HTHost_numberOfOutstandingNetObjects(host), 0);
}

TEST_F(HostsAndNets, SettingsRefuseValuesOutOfRangeAndReachTheHosts)
{
  // The two values are neighbours at the limit, such as 1000 refused and 1001 taken. The lambdas
  // only bring setters and getters of differing types to one signature.
  struct Case {
    const char *name;
    bool (*set)(long);
    long (*get)();
    long refused, taken;
  } cases[] = {
      {"persist time-out", [](long v) { return HTHost_setPersistTimeout(v); },
       [] { return long(HTHost_persistTimeout()); }, 0, 1},
      {"active time-out", HTHost_setActiveTimeout, HTHost_activeTimeout, 1000, 1001},
      {"pipelined requests", [](long v) { return HTHost_setMaxPipelinedRequests(int(v)); },
       [] { return long(HTHost_maxPipelinedRequests()); }, 1, 2},
      {"default write delay", [](long v) { return HTHost_setDefaultWriteDelay(int32_t(v)); },
       [] { return long(HTHost_defaultWriteDelay()); }, -1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    long before = c.get();
    EXPECT_FALSE(c.set(c.refused));
    // A refused value must leave the old setting as it was, not reset or clamp it.
    EXPECT_EQ(c.get(), before);
    EXPECT_TRUE(c.set(c.taken));
    EXPECT_EQ(c.get(), c.taken);
  }

  // A new host takes the default write delay and event time-out of the moment.
  HTHost_setDefaultWriteDelay(7);
  HTHost_setEventTimeout(5000);
  HTHost *host = HTHost_new("chartroom", 0);
  EXPECT_EQ(HTHost_writeDelay(host), 7);
  for (HTEvent *event : host->events) EXPECT_EQ(event->millis, 5000);
  // A forced flush overrides the delay: the host still has 7 stored, but 0 is what is found.
  host->forceWriteFlush = 1;
  EXPECT_EQ(HTHost_findWriteDelay(host), 0);

  // A busy host found again keeps its channel for the persist time-out from now.
  HTHost_setPersistTimeout(1000000);
  HTChannel *channel = HTChannel_new(-1, nullptr, true);
  HTHost_setChannel(host, channel);
  // One second after the epoch, so the channel counts as expired long ago.
  HTHost_setPersistExpires(host, 1);
  HTNet *net = HTNet_new(host);
  ASSERT_EQ(HTHost_addNet(host, net), HT_OK);
  EXPECT_EQ(HTHost_new("chartroom", 0), host);
  // The new expiry lies about 1000000 seconds ahead; comparing with half of that keeps the test
  // independent of the clock moving on.
  EXPECT_GT(HTHost_persistExpires(host), time(nullptr) + 500000);
  // Idle and past its expiry, it gives its channel up.
  HTHost_deleteNet(host, net, HT_IGNORE);
  HTHost_setChannel(host, HTChannel_new(-1, nullptr, true));
  HTHost_setPersistExpires(host, 1);
  EXPECT_EQ(HTHost_new("chartroom", 0), host);
  EXPECT_EQ(HTHost_channel(host), nullptr);
}

std::vector<HTRequest *> activated;
// The 7 is an arbitrary value that shows the callback's answer is passed back unchanged.
int Activate(HTRequest *request)
{
  activated.push_back(request);
  return 7;
}

TEST_F(HostsAndNets, TheActivateRequestCallbackIsOfferedEveryAdmittedNet)
{
  HTHost *host = HTHost_new("localhost", 0);
  HTNet *first = HTNet_new(host);
  HTNet *second = HTNet_new(host);
  HTRequest *r1 = HTRequest_new();
  HTRequest *r2 = HTRequest_new();
  HTNet_setRequest(first, r1);
  HTNet_setRequest(second, r2);
  // Linked both ways, as a load links them: a deleted request leaves its
  // net (freed by the tear-down) without it.
  HTRequest_setNet(r1, first);
  HTRequest_setNet(r2, second);
  // The same -1 stands for no callback and, below, for no net, so the caller can't tell the two
  // apart.
  EXPECT_EQ(HTHost_ActivateRequest(first), -1);  // no callback

  activated.clear();
  HTHost_setActivateRequestCallback(Activate);
  EXPECT_EQ(HTHost_ActivateRequest(first), 7);
  EXPECT_EQ(HTHost_ActivateRequest(nullptr), -1);
  // The direct call above has already recorded r1; the list must hold only what HTHost_addNet
  // causes.
  activated.clear();
  EXPECT_EQ(HTHost_addNet(host, first), HT_OK);
  EXPECT_EQ(HTHost_addNet(host, second), HT_PENDING);
  // The queued net is not offered yet; its turn comes when it is launched.
  EXPECT_EQ(activated, std::vector<HTRequest *>{r1});

  // With the launch of pending requests off, the pending net stays queued.
  HTList_removeObject(host->pipeline, first);
  HTHost_disable_PendingReqLaunch();
  // Answers true even though nothing was launched, so the result does not show whether a net left
  // the queue.
  EXPECT_TRUE(HTHost_launchPending(host));
  EXPECT_EQ(HTHost_numberOfPendingNetObjects(host), 1);
  HTHost_enable_PendingReqLaunch();
  HTHost_launchPending(host);
  EXPECT_EQ(HTHost_numberOfPendingNetObjects(host), 0);
  // The launched net becomes the host's lock, just as an admitted one would.
  EXPECT_EQ(host->lock, second);
  EXPECT_EQ(activated, (std::vector<HTRequest *>{r1, r2}));
  EXPECT_EQ(HTHost_nextPendingHost(), nullptr);
  HTRequest_delete(r1);
  HTRequest_delete(r2);
}

// Frees the request's net in the middle of its own launch, so whoever called back must not use
// that net afterwards.
int KillOnActivate(HTRequest *request)
{
  HTRequest_kill(request);
  return 0;
}

TEST_F(HostsAndNets, ANetKilledByTheActivateRequestCallbackIsNotLaunched)
{
  HTHost *host = HTHost_new("localhost", 0);
  HTNet *running = HTNet_new(host);
  HTNet *waiting = HTNet_new(host);
  HTRequest *r = HTRequest_new();
  HTNet_setRequest(waiting, r);
  HTRequest_setNet(r, waiting);
  // Gives the net a handler, so a missing one can't be the reason for the false below.
  HTNet_setEventCallback(waiting, Handler);
  ASSERT_EQ(HTHost_addNet(host, running), HT_OK);
  ASSERT_EQ(HTHost_addNet(host, waiting), HT_PENDING);
  HTList_removeObject(host->pipeline, running);
  HTHost_setActivateRequestCallback(KillOnActivate);
  int count = HTNet_count();
  EXPECT_FALSE(HTHost_launchPending(host));
  // The waiting net is really freed, and the request and the host's lock must both have let go of
  // it.
  EXPECT_EQ(HTNet_count(), count - 1);
  EXPECT_EQ(HTRequest_net(r), nullptr);
  EXPECT_EQ(host->lock, nullptr);
  HTRequest_delete(r);
}

TEST_F(HostsAndNets, RecordFieldsAreCopiesAndAnAbsentHostAnswersNothing)
{
  HTHost *host = HTHost_new("localhost", 0);
  char text[] = "Chart/1.0";
  HTHost_setServer(host, text);
  HTHost_setUserAgent(host, text);
  HTHost_setClass(host, text);
  HTHost_setRangeUnits(host, text);
  // Changes the caller's buffer after the calls: a field that kept the pointer would now read
  // "Xhart/1.0".
  text[0] = 'X';
  for (const char *field : {HTHost_server(host), HTHost_userAgent(host), HTHost_class(host), HTHost_rangeUnits(host)})
    EXPECT_STREQ(field, "Chart/1.0");
  HTHost_setPublicMethods(host, 0x1);
  HTHost_appendPublicMethods(host, 0x4);
  // Appending joins the bits, 0x1 with 0x4 giving 0x5, where setting replaces them.
  EXPECT_EQ(HTHost_publicMethods(host), 0x5u);
  HTHost_setRetry(host, 1);
  HTHost_decreaseRetry(host);
  // One decrease too many: the count of 1 stops at 0, so it can't turn into the -1 that stands for
  // a missing host.
  HTHost_decreaseRetry(host);
  EXPECT_EQ(HTHost_retry(host), 0);
  // Bytes are accepted in any case even though the host's own units were set to something else
  // above; a partial or empty name is not.
  for (const char *unit : {"bytes", "BYTES", "Bytes"}) EXPECT_TRUE(HTHost_isRangeUnitAcceptable(host, unit)) << unit;
  for (const char *unit : {"none", "byte", ""}) EXPECT_FALSE(HTHost_isRangeUnitAcceptable(host, unit)) << unit;
  // The hash comes from the name alone, so hosts on different ports share a bucket and must be
  // told apart by port.
  EXPECT_EQ(HTHost_hash(host), HTHost_hash(HTHost_new("localhost", 1)));

  EXPECT_EQ(HTHost_server(nullptr), nullptr);
  EXPECT_FALSE(HTHost_setServer(nullptr, "x"));
  // The answer for a missing host differs by getter: null for pointers, 0 for the version, -1 for
  // counts and the delay.
  EXPECT_EQ(HTHost_version(nullptr), 0);
  EXPECT_EQ(HTHost_retry(nullptr), -1);
  EXPECT_EQ(HTHost_reqsMade(nullptr), -1);
  EXPECT_EQ(HTHost_writeDelay(nullptr), -1);
  EXPECT_EQ(HTHost_getSockAddr(nullptr), nullptr);
  EXPECT_EQ(HTHost_output(nullptr, true), nullptr);
  EXPECT_EQ(HTHost_setConsumed(nullptr, 5), 0);
}

TEST_F(HostsAndNets, AHostsChannelReaderWriterAndPersistence)
{
  HTHost *host = HTHost_new("localhost", 0);
  // Lives on the stack, so the channel that points to it must be deleted before the test returns.
  CountingInput input;
  input.base.isa = &kCountingInput;
  HTChannel *channel = HTChannel_new(-1, nullptr, true);
  HTChannel_setInput(channel, &input.base);
  HTOutputStream writer{};
  HTChannel_setOutput(channel, &writer);
  HTHost_setChannel(host, channel);
  EXPECT_EQ(HTHost_output(host, true), &writer);
  EXPECT_EQ(HTHost_output(host, false), nullptr);
  EXPECT_EQ(HTHost_setConsumed(host, 42), 0);
  EXPECT_EQ(input.consumed, 42);
  // Persistence on only sets the mode; off drops the channel with status 900,
  // which leaves reader and writer alone.
  EXPECT_FALSE(HTHost_setPersistent(host, true, HT_TP_INTERLEAVE));
  EXPECT_EQ(HTHost_mode(host), HT_TP_INTERLEAVE);
  EXPECT_TRUE(HTHost_setPersistent(host, false, 0));
  EXPECT_EQ(HTHost_channel(host), nullptr);
  EXPECT_EQ(input.frees + input.aborts + input.closes, 0);
  // A net of the host passes the same calls on to it.
  HTNet *net = HTNet_new(host);
  // The channel dropped above still exists and can be given to the host again.
  HTHost_setChannel(host, channel);
  EXPECT_FALSE(HTNet_setPersistent(net, true, HT_TP_PIPELINE));
  EXPECT_EQ(HTHost_mode(host), HT_TP_PIPELINE);
  EXPECT_EQ(HTHost_channel(host), channel);
  EXPECT_TRUE(HTNet_setPersistent(net, false, 0));
  EXPECT_EQ(HTHost_channel(host), nullptr);
  EXPECT_FALSE(HTNet_setPersistent(nullptr, false, 0));
  EXPECT_EQ(input.frees + input.aborts + input.closes, 0);
  // This writer has no class and so no methods; it is taken away before the channel is deleted,
  // which would otherwise have to end it.
  HTChannel_setOutput(channel, nullptr);
  HTChannel_deleteAll();
  EXPECT_EQ(input.closes, 1);
}

TEST_F(HostsAndNets, SafeDeletionOfEveryChannelAbortsThemAndTheirHostsForgetThem)
{
  HTHost *host = HTHost_new("localhost", 0);
  CountingInput *input = new CountingInput;
  input->base.isa = &kCountingInput;
  HTChannel *channel = HTChannel_new(-1, nullptr, true);
  HTChannel_setInput(channel, &input->base);
  HTChannel_setHost(channel, host);
  HTHost_setChannel(host, channel);
  // A second channel with neither host nor reader, so the deletion must also cope with those
  // missing.
  HTChannel_new(-1, nullptr, false);
  EXPECT_EQ(HTChannel_find(), nullptr);
  EXPECT_TRUE(HTChannel_safeDeleteAll());
  // Abort and close, without free: this is how an interrupted channel ends, not a loaded one.
  EXPECT_EQ(input->aborts, 1);
  EXPECT_EQ(input->frees, 0);
  EXPECT_EQ(input->closes, 1);
  EXPECT_EQ(HTChannel_count(), 0);
  EXPECT_EQ(HTHost_channel(host), nullptr);
  // The host is freed later without touching the channel again.
  HTHost_deleteAll();
  delete input;
}

// Each row parses one address with 21 as the port to fall back on. The user part ends at the last
// @, so a@b@pilot gives pilot. A bare colon keeps 21, while 99999 (above 65535), 80x or an empty
// host name refuse the whole address.
TEST_F(HostsAndNets, AHostIsNamedByTheProxyOrTheAddress)
{
  struct Case {
    const char *url, *proxy;
    const char *name;  // null: refused with error 52
    uint16_t port;
  } cases[] = {
      {"file://pilot/mnt/CF/a.htm", nullptr, "pilot", 21},
      {"file://skipper@pilot:8080/a.htm", nullptr, "pilot", 8080},
      {"file://a@b@pilot/a.htm", nullptr, "pilot", 21},
      {"file://pilot:/a.htm", nullptr, "pilot", 21},
      {"file://pilot/a.htm", "http://relay:3128/", "relay", 3128},
      {"file:///mnt/CF/a.htm", nullptr, nullptr, 0},
      {"file://pilot:99999/a.htm", nullptr, nullptr, 0},
      {"file://pilot:80x/a.htm", nullptr, nullptr, 0},
      {"file://skipper@/a.htm", nullptr, nullptr, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.url);
    HTRequest *r = HTRequest_new();
    // The proxy replaces both name and port, so the address's own host plays no part in that row.
    if (c.proxy != nullptr) HTRequest_setProxy(r, c.proxy);
    HTHost *host = HTHost_newWParse(r, c.url, 21);
    if (c.name == nullptr) {
      EXPECT_EQ(host, nullptr);
      HTError *e = static_cast<HTError *>(HTList_objectAt(HTRequest_error(r), 0));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(HTError_index(e), HTERR_BAD_REPLY);
      EXPECT_STREQ(HTError_location(e), "HTHost_newWParse");
    } else {
      ASSERT_NE(host, nullptr);
      EXPECT_STREQ(HTHost_name(host), c.name);
      EXPECT_EQ(host->port, c.port);
      EXPECT_EQ(HTHost_getSockAddr(host)->sin_family, AF_INET);
      // The address stays 0: making the host does not look its name up.
      EXPECT_EQ(HTHost_getSockAddr(host)->sin_addr.s_addr, 0u);
    }
    HTRequest_delete(r);
  }
}

}  // namespace
