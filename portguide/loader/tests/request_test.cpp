// Requests, errors and responses.
#include <gtest/gtest.h>

#include <string>

#include "portguide/loader/page_loader.h"

namespace {

// Builds requests, responses and filter lists directly and checks what their setters, getters and
// executors leave behind, without loading a page. Tests that make a request delete it themselves,
// and those that look up anchors end with HTAnchor_deleteAll, because anchors live outside the
// request that points at them. The filter callbacks near the end share one log and one counter, so
// a test must set the counter to 0 before each run it wants to inspect.
TEST(Request, NewRequestHasTheDefaults)
{
  HTRequest *r = HTRequest_new();
  EXPECT_EQ(HTRequest_priority(r), 20);
  EXPECT_EQ(HTRequest_outputFormat(r), HTAtom_for("www/present"));
  EXPECT_EQ(HTRequest_debugFormat(r), HTAtom_for("www/debug"));
  EXPECT_EQ(HTRequest_maxForwards(r), -1);
  EXPECT_TRUE(HTRequest_negotiation(r));
  EXPECT_EQ(HTRequest_gnHd(r), 0x383u);
  EXPECT_EQ(HTRequest_rsHd(r), 0x20u);
  EXPECT_EQ(HTRequest_rqHd(r), 0xC017Fu);
  EXPECT_EQ(HTRequest_enHd(r), 0xFFFFFFFFu);
  EXPECT_EQ(HTRequest_method(r), METHOD_INVALID);
  EXPECT_EQ(HTRequest_userProfile(r), nullptr);
  EXPECT_EQ(HTRequest_reloadMode(r), 0u);
  EXPECT_FALSE(HTRequest_addRetry(r));  // the first load
  EXPECT_TRUE(HTRequest_addRetry(r));
  EXPECT_TRUE(HTRequest_addRetry(r));
  EXPECT_TRUE(HTRequest_setMaxForwards(r, 3));
  // Setting a limit also switches on bit 0x10000 in the rqHd mask, so 0xC017F becomes 0xD017F.
  EXPECT_EQ(HTRequest_rqHd(r), 0xC017Fu | 0x10000u);
  // -1 is what an unset limit reads as, yet it cannot be set: negative limits are refused.
  EXPECT_FALSE(HTRequest_setMaxForwards(r, -1));
  HTRequest_addGnHd(r, 0x4000);
  // Adding ORs into the mask and keeps the old bits: 0x383 | 0x4000 is 0x4383.
  EXPECT_EQ(HTRequest_gnHd(r), 0x4383u);
  EXPECT_TRUE(HTRequest_setProxy(r, "http://proxy/"));
  EXPECT_STREQ(HTRequest_proxy(r), "http://proxy/");
  EXPECT_FALSE(HTRequest_setProxy(r, nullptr));
  HTRequest_deleteProxy(r);
  EXPECT_EQ(HTRequest_proxy(r), nullptr);
  // Never read back: these strings are set so that the delete below has something to release.
  HTRequest_setDefaultPutName(r, "a");
  HTRequest_setRealm(r, "realm");
  HTRequest_setProxy(r, "p");
  HTRequest_delete(r);  // frees what it owns (the leak check sees the rest)
}

// A request's record serves the next request once it is deleted: the next
// one starts from the defaults, whatever the last one was given.
TEST(Request, ARequestAfterADeletedOneStartsFromTheDefaults)
{
  int context = 0;
  // Rounds two and three follow a delete, so a field that was not reset would show the value
  // written at the end of the round before, such as priority 7 or limit 3.
  for (int round = 0; round < 3; round++) {
    HTRequest *r = HTRequest_new();
    EXPECT_EQ(HTRequest_priority(r), 20) << round;
    EXPECT_EQ(HTRequest_maxForwards(r), -1) << round;
    EXPECT_EQ(HTRequest_method(r), METHOD_INVALID) << round;
    EXPECT_EQ(HTRequest_rqHd(r), 0xC017Fu) << round;
    EXPECT_EQ(HTRequest_proxy(r), nullptr) << round;
    EXPECT_EQ(HTRequest_context(r), nullptr) << round;
    EXPECT_EQ(HTRequest_anchor(r), nullptr) << round;
    EXPECT_FALSE(HTRequest_addRetry(r)) << round;  // its first load
    HTRequest_setPriority(r, 7);
    HTRequest_setMethod(r, METHOD_GET);
    HTRequest_setMaxForwards(r, 3);
    HTRequest_setProxy(r, "p");
    HTRequest_setContext(r, &context);
    HTRequest_setAnchor(r, HTAnchor_findAddress("file:/mnt/CF/a.htm"));
    // r is still alive here and has priority 7, so the second record must be neither the same one
    // nor a copy of its values.
    HTRequest *other = HTRequest_new();  // two at once are two records
    EXPECT_NE(other, r);
    EXPECT_EQ(HTRequest_priority(other), 20);
    HTRequest_delete(other);
    HTRequest_delete(r);
    // Done after the request is gone, so that no live request points at a deleted anchor.
    HTAnchor_deleteAll(nullptr);
  }
}

// Each getter answers null with its own kind of nothing: -1 for priority, byte counts and date, a
// null pointer for objects, 0 for the method. Adding an error and deleting report false.
TEST(Request, AbsentRequestAnswersNothing)
{
  EXPECT_EQ(HTRequest_priority(nullptr), -1);
  EXPECT_EQ(HTRequest_anchor(nullptr), nullptr);
  EXPECT_EQ(HTRequest_method(nullptr), 0u);
  EXPECT_FALSE(HTRequest_addError(nullptr, ERR_FATAL, false, HTERR_NOT_FOUND, nullptr, 0, "x"));
  EXPECT_EQ(HTRequest_response(nullptr), nullptr);
  EXPECT_EQ(HTRequest_bytesRead(nullptr), -1);
  EXPECT_EQ(HTRequest_bodyRead(nullptr), -1);
  EXPECT_EQ(HTRequest_date(nullptr), -1);
  // Starts as true so that a stray write of false would be noticed.
  bool flag = true;
  EXPECT_EQ(HTRequest_before(nullptr, &flag), nullptr);
  EXPECT_TRUE(flag);  // not written
  EXPECT_FALSE(HTRequest_delete(nullptr));
}

// A request given an anchor with a fragment answers with the whole document's anchor, and keeps
// the fragment's anchor apart for whoever needs the position in the page.
TEST(Request, AnchorOfTheRequestIsTheParent)
{
  HTAnchor *child = HTAnchor_findAddress("file:///mnt/CF/a.htm#p2");
  HTRequest *r = HTRequest_new();
  HTRequest_setAnchor(r, child);
  EXPECT_EQ(HTRequest_anchor(r), HTAnchor_parent(child));
  EXPECT_EQ(HTRequest_childAnchor(r), child);
  // Passing the document itself must also clear the child left by the earlier call, otherwise a
  // stale fragment would remain.
  HTRequest_setAnchor(r, HTAnchor_parent(child));
  EXPECT_EQ(HTRequest_childAnchor(r), nullptr);
  HTRequest_delete(r);
  HTAnchor_deleteAll(nullptr);
}

TEST(Request, ErrorsKeepTheirParameterAndShowByMask)
{
  HTRequest *r = HTRequest_new();
  // Length 0 means the whole string is taken, which gives the 13 characters checked below; the
  // next call passes 3 and keeps only "abc" of "abcdef".
  EXPECT_TRUE(HTRequest_addError(r, ERR_FATAL, false, HTERR_NOT_FOUND, "/mnt/CF/x.htm", 0, "HTLoadFile"));
  EXPECT_TRUE(HTRequest_addError(r, ERR_INFO, false, HTERR_NO_CONTENT, "abcdef", 3, "HTLoadFile"));
  EXPECT_TRUE(HTRequest_addSystemError(r, ERR_FATAL, 2, false, nullptr));
  HTList *errors = HTRequest_error(r);
  ASSERT_EQ(HTList_count(errors), 3);
  // The newest error is at index 0, so the three come back in the reverse of the order they were
  // added.
  HTError *system = static_cast<HTError *>(HTList_objectAt(errors, 0));
  HTError *info = static_cast<HTError *>(HTList_objectAt(errors, 1));
  HTError *fatal = static_cast<HTError *>(HTList_objectAt(errors, 2));
  EXPECT_EQ(HTError_index(system), HTERR_SYSTEM);
  // The null location passed above is replaced by a text, so a reader of the location gets a
  // string.
  EXPECT_STREQ(HTError_location(system), "unknown");
  int32_t length = 0;
  EXPECT_EQ(HTError_parameter(system, &length), nullptr);
  EXPECT_STREQ(static_cast<const char *>(HTError_parameter(fatal, &length)), "/mnt/CF/x.htm");
  EXPECT_EQ(length, 13);
  EXPECT_STREQ(static_cast<const char *>(HTError_parameter(info, &length)), "abc");
  EXPECT_EQ(length, 3);
  EXPECT_EQ(HTError_index(nullptr), HTERR_INTERNAL);
  EXPECT_TRUE(HTError_doShow(fatal));
  EXPECT_FALSE(HTError_doShow(info));
  // Ignoring hides the error but leaves it on the list: the count drops to 2 only after
  // HTError_deleteLast below.
  HTError_setIgnore(fatal);
  EXPECT_FALSE(HTError_doShow(fatal));
  // With 0x40 added to the mask even an ignored error is shown.
  HTError_setShow(0x13 | 0x40);
  EXPECT_TRUE(HTError_doShow(fatal));
  // The mask belongs to no request or error, so a changed value would carry over into later tests.
  HTError_setShow(0x13);
  EXPECT_TRUE(HTError_hasSeverity(errors, 2));
  EXPECT_FALSE(HTError_hasSeverity(errors, 1));
  EXPECT_TRUE(HTError_deleteLast(errors));
  EXPECT_EQ(HTList_count(errors), 2);
  HTRequest_delete(r);
}

TEST(Response, MadeOnDemandAndKeptWhileCached)
{
  HTRequest *r = HTRequest_new();
  HTResponse *first = HTRequest_response(r);
  EXPECT_EQ(HTRequest_response(r), first);
  EXPECT_EQ(HTResponse_length(first), -1);
  EXPECT_EQ(HTResponse_retryTime(first), -1);
  EXPECT_EQ(HTResponse_format(first), HTAtom_for("www/unknown"));
  // The first addition replaces the unknown length instead of adding to it: 10 and then 5 give 15,
  // where counting up from -1 would give 14.
  HTResponse_addLength(first, 10);
  HTResponse_addLength(first, 5);
  EXPECT_EQ(HTResponse_length(first), 15);
  EXPECT_FALSE(HTResponse_setReason(first, ""));
  EXPECT_TRUE(HTResponse_setReason(first, "OK"));
  HTRequest_delete(r);

  // A cached response shares its coding list with the anchor that took it.
  HTParentAnchor *anchor = HTAnchor_parent(HTAnchor_findAddress("file:///mnt/CF/c.htm"));
  HTResponse *response = HTResponse_new();
  HTResponse_addEncoding(response, HTAtom_for("gzip"));
  HTResponse_setCachable(response, 1);
  HTResponse_setLength(response, 77);
  EXPECT_TRUE(HTAnchor_update(anchor, response));
  EXPECT_EQ(HTAnchor_length(anchor), 77);
  // Compares the pointers: the anchor holds the very same list, not a copy.
  EXPECT_EQ(HTAnchor_encoding(anchor), HTResponse_encoding(response));
  HTResponse_delete(response);
  // Read after the response is deleted, so this fails if the delete took the shared list along.
  EXPECT_EQ(HTList_count(HTAnchor_encoding(anchor)), 1);
  HTAnchor_deleteAll(nullptr);
}

// Log of the callbacks, with calls as the next free slot. It has room for 8 entries between two
// resets of the counter.
int order[8];
int calls = 0;
int Before10(HTRequest *, void *, int)
{
  order[calls++] = 10;
  return HT_OK;
}
int Before5(HTRequest *, void *, int)
{
  order[calls++] = 5;
  return HT_OK;
}
int BeforeFail(HTRequest *, void *, int)
{
  order[calls++] = -1;
  return HT_ERROR;
}
// Adds the status to 200, and AfterAll adds it to 1000, so one number tells both which filter ran
// and with what status: 400 is this one with status 200.
int After200(HTRequest *, HTResponse *response, void *, int status)
{
  EXPECT_NE(response, nullptr);
  order[calls++] = 200 + status;
  return HT_OK;
}
int AfterAll(HTRequest *, HTResponse *, void *, int status)
{
  order[calls++] = 1000 + status;
  return HT_OK;
}

TEST(Filters, OrderTemplatesAndStatusSelectors)
{
  HTRequest *r = HTRequest_new();
  HTRequest_setAnchor(r, HTAnchor_findAddress("file:///mnt/CF/a.htm"));
  // Added in the order 10, 5 so that the run shows sorting by the order number and not by
  // insertion.
  HTRequest_addBefore(r, Before10, nullptr, nullptr, 10, false);
  HTRequest_addBefore(r, Before5, nullptr, nullptr, 5, false);
  // Order 1 would put it first and its error would stop the run, so HT_OK below proves that it was
  // skipped for the file: address.
  HTRequest_addBefore(r, BeforeFail, "http:*", nullptr, 1, false);  // template does not match
  bool override = true;
  HTList *befores = HTRequest_before(r, &override);
  EXPECT_FALSE(override);
  calls = 0;
  EXPECT_EQ(HTNetCall_executeBefore(befores, r), HT_OK);
  ASSERT_EQ(calls, 2);
  EXPECT_EQ(order[0], 5);
  EXPECT_EQ(order[1], 10);
  // Order 7 falls between 5 and 10. befores is the request's own list, so it sees the new filter
  // without being fetched again.
  HTRequest_addBefore(r, BeforeFail, "file:*", nullptr, 7, false);
  calls = 0;
  EXPECT_EQ(HTNetCall_executeBefore(befores, r), HT_ERROR);
  EXPECT_EQ(calls, 2);  // 5, then the failing one ends the walk

  HTList *clamp = HTList_new();
  // Both 70000 and -5 end up as 65535: a negative order goes to the end of the walk, not to its
  // front.
  HTNetCall_addBefore(clamp, Before5, nullptr, nullptr, 70000);
  HTNetCall_addBefore(clamp, Before5, nullptr, nullptr, -5);
  // HTList_nextObject moves the pointer it is given, so a second one walks and clamp keeps the
  // head for the delete.
  HTList *cur = clamp;
  while (HTNetCall *call = static_cast<HTNetCall *>(HTList_nextObject(&cur))) EXPECT_EQ(call->order, 0xFFFF);
  HTNetCall_deleteBeforeAll(clamp);

  HTRequest_addAfter(r, After200, nullptr, nullptr, HT_LOADED, HT_FILTER_MIDDLE, false);
  HTRequest_addAfter(r, AfterAll, nullptr, nullptr, HT_ALL, HT_FILTER_LAST, false);
  HTList *afters = HTRequest_after(r, nullptr);
  calls = 0;
  // Loaded runs both filters (400, 1200), the error runs only the HT_ALL one (1000 - 1 = 999), and
  // HT_IGNORE runs neither, which makes three calls.
  HTNetCall_executeAfter(afters, r, HT_LOADED);
  HTNetCall_executeAfter(afters, r, HT_ERROR);
  HTNetCall_executeAfter(afters, r, HT_IGNORE);
  ASSERT_EQ(calls, 3);
  EXPECT_EQ(order[0], 400);
  EXPECT_EQ(order[1], 1200);
  EXPECT_EQ(order[2], 999);
  // Removes by the status a filter was registered with, so the HT_ALL filter stays although it
  // also runs for HT_LOADED.
  EXPECT_TRUE(HTRequest_deleteAfterStatus(r, HT_LOADED));
  EXPECT_EQ(HTList_count(afters), 1);
  // Removes both entries of this callback, the http: and the file: one, so four filters become
  // two.
  EXPECT_TRUE(HTRequest_deleteBefore(r, BeforeFail));
  EXPECT_EQ(HTList_count(befores), 2);
  HTRequest_delete(r);
  HTAnchor_deleteAll(nullptr);
}

}  // namespace
