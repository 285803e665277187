// Pages loaded from the card through the whole loader: profile, filters,
// the file protocol on the local host, a channel over the card file, the
// stream stack and the after-filters, with a recording converter in place
// of the HTML parser where the bytes themselves are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/html/html.h"
#include "portguide/html/htext.h"
#include "portguide/loader/page_loader.h"

namespace {

// The base stream must stay the first member: the callbacks receive an HTStream pointer and cast
// it back to Recorder, which works only while both share one address.
struct Recorder {
  HTStream base;
  std::vector<int> blocks;
  std::string bytes;
  bool freed = false;
};

// The converter takes no fixture argument, so it finds its recorder here. It dereferences the
// pointer unchecked, so a recorded load needs SetUp to have run first.
Recorder *recorder = nullptr;

int RFlush(HTStream *) { return 0; }
// Only marks the stream as freed. The Recorder is a member of the fixture, so the bytes stay
// readable after the load and nothing may be deleted here.
int RFree(HTStream *me)
{
  reinterpret_cast<Recorder *>(me)->freed = true;
  return 0;
}
int RAbort(HTStream *, HTList *) { return -1; }
int RPutc(HTStream *me, char c)
{
  reinterpret_cast<Recorder *>(me)->bytes += c;
  return 0;
}
int RPuts(HTStream *me, const char *s)
{
  reinterpret_cast<Recorder *>(me)->bytes += s;
  return 0;
}
// Unlike RPutc and RPuts, this also notes the length of each call, which lets a test check how the
// page was cut up as well as what it held.
int RPutb(HTStream *me, const char *b, int l)
{
  Recorder *r = reinterpret_cast<Recorder *>(me);
  r->blocks.push_back(l);
  r->bytes.append(b, l);
  return 0;
}
const HTStreamClass kRecorderClass = {"Recorder", RFlush, RFree, RAbort, RPutc, RPuts, RPutb};

HTStream *RecordingConverter(HTRequest *, void *, HTFormat, HTFormat, HTStream *)
{
  recorder->base.isa = &kRecorderClass;
  return &recorder->base;
}

// Terminate copies the results here because the request and its error list are gone by the time
// Load returns.
struct Outcome {
  bool terminated = false;
  int status = 0;
  std::vector<std::pair<int, std::string>> errors;  // element, location; oldest first
};
Outcome outcome;

// What the page model's terminate handler does: the request and every anchor go.
int Terminate(HTRequest *request, HTResponse *, void *, int status)
{
  outcome.terminated = true;
  outcome.status = status;
  HTList *errors = HTRequest_error(request);
  // Index 0 holds the newest error, so the walk runs from the last index down to 0 to store them
  // oldest first. A null location becomes an empty string.
  for (int i = HTList_count(errors) - 1; i >= 0; i--) {
    HTError *e = static_cast<HTError *>(HTList_objectAt(errors, i));
    outcome.errors.push_back({HTError_index(e), HTError_location(e) != nullptr ? HTError_location(e) : ""});
  }
  // Must come after the loop above, which reads the request's errors. From here on the fixture's
  // request_ points to freed memory.
  HTRequest_delete(request);
  HTAnchor_deleteAll(nullptr);
  return HT_OK;
}

// Repeats the alphabet: index 25 gives 'z' and index 26 'a' again. As 512 is not a multiple of 26,
// the second block starts with 's' (512 % 26 = 18), so lost or swapped blocks change the text.
std::string Pattern(size_t n)
{
  std::string s(n, '\0');
  for (size_t i = 0; i < n; i++) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

class PageLoad : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    Init_Files();
    HTProfile_newHTMLNoCacheClient("ShowTags", "1.0");
    // HT_ALL makes the handler run whatever the status, and HT_FILTER_LAST puts it behind the
    // information filter, which still needs the request that Terminate deletes.
    HTNet_addAfter(Terminate, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);
    recorder = &rec_;
    // No page model here: the parser's events go nowhere.
    HText_unregisterBuildCallback();
    HText_unregisterTextCallback();
    HText_unregisterLinkCallback();
    HText_registerElementCallback(nullptr, nullptr);
    HText_unregisterUnparsedElementCallback();
    HText_unregisterUnparsedEntityCallback();
  }
  void TearDown() override
  {
    HTProfile_delete();
    recorder = nullptr;
  }

  // Loads a card path; with `record` the page goes to the recording converter.
  int Load(const std::string &url, bool record = true, HTUserProfile *profile = nullptr)
  {
    // Assigning in place clears the previous load's data while keeping the address that the global
    // recorder points to.
    rec_ = Recorder();
    outcome = Outcome();
    HTRequest *r = HTRequest_new();
    request_ = r;
    if (record) {
      conversions_ = HTList_new();
      HTConversion_add(conversions_, "text/html", "www/present", RecordingConverter, 1.0, 0, 0);
      HTRequest_setConversion(r, conversions_, false);
    }
    HTRequest_setUserProfile(r, profile);
    int result = HTLoadAnchor(HTAnchor_findAddress(url.c_str()), r);
    // The list has to outlive the load, so it is freed only after HTLoadAnchor returns. Without
    // recording the pointer is still null here.
    HTConversion_deleteAll(conversions_);
    conversions_ = nullptr;
    return result;
  }
  // A null `where` accepts any location; otherwise the text must match exactly.
  bool HasError(int element, const char *where = nullptr)
  {
    for (const auto &e : outcome.errors)
      if (e.first == element && (where == nullptr || e.second == where)) return true;
    return false;
  }

  TestTree tree_;
  Recorder rec_;
  HTList *conversions_ = nullptr;
  // Valid after Load only if Terminate did not run, that is, while outcome.terminated is false;
  // the test must then delete the request itself.
  HTRequest *request_ = nullptr;
};

TEST_F(PageLoad, TheProfileRegistersExactlyTheLoadersParts)
{
  EXPECT_EQ(HTList_count(HTProtocol_list()), 1);
  EXPECT_STREQ(HTProtocol_name(static_cast<HTProtocol *>(HTList_objectAt(HTProtocol_list(), 0))), "file");
  EXPECT_EQ(HTList_count(HTTransport_list()), 1);
  EXPECT_EQ(HTList_count(HTFormat_conversion()), 1);
  EXPECT_EQ(HTFormat_transferCoding(), nullptr);
  EXPECT_EQ(HTFormat_contentCoding(), nullptr);
  EXPECT_EQ(HTList_count(HTNet_before()), 2);
  EXPECT_EQ(HTList_count(HTNet_after()), 2);  // the information filter and the test's terminate handler
  EXPECT_STREQ(HTLib_appName(), "UNKNOWN");
  EXPECT_TRUE(HTLib_isInitialized());
  // Taken down completely, and set up again.
  HTProfile_delete();
  EXPECT_FALSE(HTLib_isInitialized());
  EXPECT_EQ(HTProtocol_list(), nullptr);
  EXPECT_EQ(HTTransport_list(), nullptr);
  EXPECT_EQ(HTFormat_conversion(), nullptr);
  EXPECT_EQ(HTNet_before(), nullptr);
  EXPECT_EQ(HTNet_after(), nullptr);
  EXPECT_EQ(HTHost_count(), 0);
  EXPECT_EQ(HTChannel_count(), 0);
  // TearDown deletes the profile once more, so the test puts back what SetUp had built.
  HTProfile_newHTMLNoCacheClient("ShowTags", "1.0");
  HTNet_addAfter(Terminate, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);
}

// Full blocks of 512 come first, then the remainder: 700 gives 512 and 188, and 4097 gives eight
// full blocks and a single byte. An exact multiple such as 1024 ends without an empty block.
TEST_F(PageLoad, BlocksOf512AndTheStatus)
{
  struct Case {
    size_t size;
    std::vector<int> blocks;
  } cases[] = {{700, {512, 188}}, {1024, {512, 512}}, {1, {1}}, {4097, {512, 512, 512, 512, 512, 512, 512, 512, 1}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.size);
    std::string page = Pattern(c.size);
    tree_.write("/mnt/CF/Pilot/page.htm", page);
    // The result 1 does not tell success from failure, since a missing file returns it too; the
    // outcome's status does.
    EXPECT_EQ(Load("FILE:///mnt/CF/Pilot/page.htm"), 1);
    EXPECT_EQ(rec_.blocks, c.blocks);
    EXPECT_EQ(rec_.bytes, page);
    EXPECT_TRUE(rec_.freed);
    EXPECT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.status, HT_LOADED);
    EXPECT_TRUE(HasError(HTERR_ACCEPTED));
    EXPECT_EQ(HTChannel_count(), 0);
    EXPECT_EQ(HTNet_count(), 0);
    EXPECT_EQ(HTAnchor_count(), 0);
  }
}

TEST_F(PageLoad, SuffixesChooseTheStream)
{
  struct Case {
    const char *name;
    bool html;
  } cases[] = {{"a.pbp", true},     {"a.htm", true},  {"a.html", true}, {"A.HTM", true},   {"bay_2.htm", true},
               {"bay,2.htm", true}, {"a.jpg", false}, {"a.txt", false}, {"README", false}, {"a.xyz", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    tree_.write(std::string("/mnt/CF/Pilot/") + c.name, "<p>x</p>");
    EXPECT_EQ(Load(std::string("FILE:///mnt/CF/Pilot/") + c.name), 1);
    EXPECT_EQ(rec_.bytes, c.html ? "<p>x</p>" : "");  // the others go to the black hole
    EXPECT_EQ(outcome.status, HT_LOADED);
  }
  HTFormat format = nullptr;
  double quality = 1.0;
  // The extra "2" piece lowers the quality to a tenth, yet the name still resolves to HTML, and
  // the loop above shows that the page reaches the converter.
  HTBind_getFormat("bay_2.htm", &format, nullptr, nullptr, nullptr, &quality);
  EXPECT_EQ(format, HTAtom_for("text/html"));
  EXPECT_DOUBLE_EQ(quality, 0.1);
  HTBind_getFormat("README", &format, nullptr, nullptr, nullptr, &quality);
  EXPECT_EQ(format, HTAtom_for("www/unknown"));
}

TEST_F(PageLoad, FailuresLeaveAnEmptyPageAndTheNextOneLoads)
{
  // Missing file.
  EXPECT_EQ(Load("FILE:///mnt/CF/Pilot/missing.htm"), 1);
  EXPECT_TRUE(HasError(HTERR_NOT_FOUND));
  EXPECT_EQ(outcome.status, HT_ERROR);
  EXPECT_EQ(rec_.bytes, "");
  tree_.write("/mnt/CF/Pilot/next.htm", "next");
  // A good load straight after the failed one shows that the failure left nothing behind that
  // blocks the loader.
  Load("FILE:///mnt/CF/Pilot/next.htm");
  EXPECT_EQ(rec_.bytes, "next");
  EXPECT_EQ(outcome.status, HT_LOADED);

  // A directory: no listing.
  tree_.write("/mnt/CF/Pilot/dir.htm/x", "x");
  // The directory's name ends in .htm, so the suffix alone would select the recording converter;
  // the empty result therefore shows that no listing was produced.
  Load("FILE:///mnt/CF/Pilot/dir.htm");
  EXPECT_EQ(outcome.status, HT_ERROR);
  EXPECT_EQ(rec_.bytes, "");

  // An empty file.
  tree_.write("/mnt/CF/Pilot/empty.htm", "");
  Load("FILE:///mnt/CF/Pilot/empty.htm");
  // An empty file has a status of its own, distinct from both HT_LOADED and HT_ERROR.
  EXPECT_EQ(outcome.status, HT_NO_DATA);
  EXPECT_TRUE(HasError(HTERR_NO_CONTENT));

  // The card reader busy: five files open elsewhere.
  PbFile open[5];
  for (PbFile &f : open) ASSERT_EQ(pb_fileopen("/mnt/CF/Pilot/next.htm", &f), 1);
  Load("FILE:///mnt/CF/Pilot/next.htm");
  EXPECT_TRUE(HasError(HTERR_SYSTEM, "fopen"));
  EXPECT_TRUE(HasError(HTERR_INTERNAL));
  EXPECT_EQ(outcome.status, HT_ERROR);
  // Closing the five files lets the card be read again, so the last load checks that the busy
  // error was only temporary.
  for (PbFile &f : open) pb_fileclose(&f);
  EXPECT_EQ(HTChannel_count(), 0);
  Load("FILE:///mnt/CF/Pilot/next.htm");
  EXPECT_EQ(rec_.bytes, "next");
}

TEST_F(PageLoad, AnotherHostHasNoLocalPath)
{
  HTUserProfile *profile = HTUserProfile_new("plotter", nullptr);
  // Names the local host "plotter", so that "otherhost" in the address counts as a different
  // machine.
  HTUserProfile_setFqdn(profile, "plotter");
  tree_.write("/mnt/CF/a.htm", "a");
  EXPECT_EQ(Load("FILE://otherhost/mnt/CF/a.htm", true, profile), 1);
  // The "ftp" retry finds no protocol: error 74, and no after-filter runs.
  EXPECT_FALSE(outcome.terminated);
  // The request is still alive because Terminate never ran. Index 0 is the latest error, the one
  // from the failed retry.
  HTList *errors = HTRequest_error(request_);
  EXPECT_EQ(HTError_index(static_cast<HTError *>(HTList_objectAt(errors, 0))), HTERR_CLASS);
  EXPECT_EQ(rec_.bytes, "");
  // Does by hand the cleanup that Terminate would have done. The profile goes last, as the request
  // refers to it.
  HTRequest_delete(request_);
  HTAnchor_deleteAll(nullptr);
  HTUserProfile_delete(profile);
}

// Growth is judged by the counts of live hosts, channels, net objects and anchors. These loads
// pass false for `record`, so the page goes through the profile's own HTML conversion.
TEST_F(PageLoad, AThousandLoadsKeepMemoryFlat)
{
  tree_.write("/mnt/CF/Pilot/p.htm", "<h2>PORT ALPHA</h2><p>Depth &amp; anchorage<br><a href=\"b.htm\">next</a>");
  Load("FILE:///mnt/CF/Pilot/p.htm", false);
  // Taken after a first load, because a host entry may outlive its load; the thousand further
  // loads must reuse it and add none.
  int hosts = HTHost_count();
  for (int i = 0; i < 1000; i++) {
    Load("FILE:///mnt/CF/Pilot/p.htm", false);
    ASSERT_EQ(outcome.status, HT_LOADED);
  }
  EXPECT_EQ(HTHost_count(), hosts);
  EXPECT_EQ(HTChannel_count(), 0);
  EXPECT_EQ(HTNet_count(), 0);
  EXPECT_EQ(HTAnchor_count(), 0);
}

}  // namespace
