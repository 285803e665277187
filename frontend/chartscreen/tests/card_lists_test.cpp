// User-data file lists, pages of ten, default names and the card file
// utilities.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chart/tests/card_fixture.h"
#include "frontend/chartscreen/tests/fe_chart_slots.h"
#include "kernel/tasks/qmx_page.h"
#include "userdata/memory/rtm_chart_services.h"
#include "userdata/memory/rtm_page.h"

namespace {

// Tests the card's file lists, their arrangement and paging, the default names for new files, and
// the copy and delete utilities. Files are written into the fixture's card tree, a cfa_ or dc_
// call runs on them, and the returned status is checked together with the list, page or tree it
// leaves behind. The scans fill the shared CFFileInfoArray, from which the default names are then
// chosen, so a scan has to come first. The route page in memory is shared state too and is emptied
// around each test.
constexpr const char *kRoutes = "/mnt/CF/TALVOR/DATA/ROUTES";

// Gives the names in page order, so that a test can compare a whole arrangement at once.
std::vector<std::string> PageNames(const CFViewFileInfoArray &page)
{
  std::vector<std::string> names;
  for (int32_t i = 0; i < page.count; ++i) names.push_back(page.entry[i].name);
  return names;
}

}  // namespace

class CardListTest : public CardTest {
 protected:
  void Route(const std::string &name, const std::string &content = "r") const
  {
    tree_.write(std::string(kRoutes) + "/" + name, content);
  }

  // Every test starts with an empty route page in memory.
  void SetUp() override
  {
    CardTest::SetUp();
    EmptyRoute();
  }
  void TearDown() override
  {
    // A test may have left the page table pointing at a buffer on its own stack; the static empty
    // page takes its place before the base class cleans up.
    EmptyRoute();
    CardTest::TearDown();
  }
  static void EmptyRoute()
  {
    // Static because the page table goes on using this buffer after the function returns.
    alignas(8) static uint8_t emptyRoute[RTM_HEADERS + RTM_NODE_SIZE];
    FormatRoute(emptyRoute, sizeof emptyRoute);
    qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_ROUTE], nullptr, emptyRoute, sizeof emptyRoute, 100);
  }

  // A route page with room for one point, empty.
  static RTMPage *FormatRoute(uint8_t *buffer, uint32_t size)
  {
    RTMPage *page = reinterpret_cast<RTMPage *>(buffer);
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_EQ(rtm_InitPage(page, size), QMX_SUCCESS);
    EXPECT_EQ(rtm_InitLine(page, RTM_KIND_ROUTE), QMX_SUCCESS);
    return page;
  }

 private:
  // Built before SetUp runs and destroyed after TearDown, so the slots are filled during the whole
  // test. The line counter passed here lets the card code ask whether a route has points.
  FeChartSlots slots_{rtm_GetCountOfLine};  // the front end answers the chart and the card
};

TEST_F(CardListTest, ScanGivesNamesSizesAndTimes)
{
  Route("LONGROUTENAME.rut", std::string(1234, 'x'));
  std::string host = tree_.path(std::string(kRoutes) + "/LONGROUTENAME.rut");
  struct timeval times[2] = {{1326629106, 0}, {1326629106, 0}};  // 2012-01-15 12:05:06 UTC
  ASSERT_EQ(utimes(host.c_str(), times), 0);
  // A fixed time zone keeps the expected time independent of the machine the test runs on; tzset
  // makes the C library take it up.
  setenv("TZ", "UTC", 1);
  tzset();

  ASSERT_EQ(cfa_GetDataListFile(CFA_ROUTES), QMX_SUCCESS);
  ASSERT_EQ(CFFileInfoArray.count, 1);
  // The 13 letters of the name are cut to eight and the extension is dropped.
  EXPECT_STREQ(CFFileInfoArray.entry[0].name, "LONGROUT");
  EXPECT_EQ(CFFileInfoArray.entry[0].size, 1234);
  EXPECT_EQ(CFFileInfoArray.entry[0].time, 1326629106);

  EXPECT_EQ(cfa_GetDataListFile(CFA_MARKS), CFA_NO_FILES);
  EXPECT_EQ(cfa_GetDataListFile(7), CFA_UNKNOWN_KIND);
  // The route file is still there, so this result comes from the card status alone.
  CF_Status = CFA_MOUNTING;
  EXPECT_EQ(cfa_GetDataListFile(CFA_ROUTES), CFA_NO_CARD);
}

TEST_F(CardListTest, AtMost1024Files)
{
  // Exactly 1024 files still fit and give success. One more changes the status to CFA_LIST_FULL,
  // while the count stays at 1024.
  for (int i = 0; i < 1024; ++i) Route("R" + std::to_string(i) + ".rut");
  EXPECT_EQ(cfa_GetDataListFile(CFA_ROUTES), QMX_SUCCESS);
  EXPECT_EQ(CFFileInfoArray.count, 1024);
  char name[16];
  // None of the files is called ROUTE001, yet a full list gives no default name.
  EXPECT_EQ(cfa_GetDefaultName(name, CFA_ROUTES), CFA_NO_DEFAULT_NAME);
  Route("R1024.rut");
  EXPECT_EQ(cfa_GetDataListFile(CFA_ROUTES), CFA_LIST_FULL);
  EXPECT_EQ(CFFileInfoArray.count, 1024);
}

TEST_F(CardListTest, ArrangementPinsBackupsAndSortsTheRest)
{
  // Written out of order, so that the expected order can't come from the order of creation.
  for (const char *n : {"RUTBCK02", "b", "RUTBCK01", "A"}) Route(std::string(n) + ".rut");
  CFViewFileInfoArray page;
  CardListCursor cursor;
  // The last argument picks the direction, 1 ascending and 0 descending. It moves only A and b;
  // the backups stay in front as 01, 02 both times.
  ASSERT_EQ(cfa_GetIniObjects(&page, &cursor, 0, 0, CFA_ROUTES, 1, 1), QMX_SUCCESS);
  EXPECT_EQ(PageNames(page), (std::vector<std::string>{"RUTBCK01", "RUTBCK02", "A", "b"}));
  ASSERT_EQ(cfa_GetIniObjects(&page, &cursor, 0, 0, CFA_ROUTES, 1, 0), QMX_SUCCESS);
  EXPECT_EQ(PageNames(page), (std::vector<std::string>{"RUTBCK01", "RUTBCK02", "b", "A"}));
  // Mode 1 leaves the backups out.
  ASSERT_EQ(cfa_GetIniObjects(&page, &cursor, 0, 1, CFA_ROUTES, 1, 1), QMX_SUCCESS);
  EXPECT_EQ(PageNames(page), (std::vector<std::string>{"A", "b"}));
  EXPECT_STREQ(BCKUPFILE1, "RUTBCK01");
}

TEST_F(CardListTest, CurrentEntryOnlyWithDataInMemory)
{
  Route("A.rut");
  CFViewFileInfoArray page;
  CardListCursor cursor;
  // A page of the test's own, so that a point can be added to it; TearDown takes it out of the
  // table again.
  alignas(8) uint8_t buffer[RTM_HEADERS + RTM_NODE_SIZE];
  RTMPage *route = FormatRoute(buffer, sizeof buffer);
  qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_ROUTE], nullptr, buffer, sizeof buffer, 100);
  // Mode 2 adds an entry for the data in memory, but a route page that is formatted and has no
  // points doesn't count as data.
  ASSERT_EQ(cfa_GetIniObjects(&page, &cursor, 0, 2, CFA_ROUTES, 1, 1), QMX_SUCCESS);
  EXPECT_EQ(PageNames(page), (std::vector<std::string>{"A"}));
  ASSERT_EQ(rtm_SHPH_AppendPoint(route, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  ASSERT_EQ(cfa_GetIniObjects(&page, &cursor, 0, 2, CFA_ROUTES, 1, 1), QMX_SUCCESS);
  // The entry comes before the files, its name filled with a space to eight characters. It stands
  // for no file, so its time and size are 0.
  EXPECT_EQ(PageNames(page), (std::vector<std::string>{"CURRENT ", "A"}));
  EXPECT_EQ(page.entry[0].time, 0);
  EXPECT_EQ(page.entry[0].size, 0);
}

TEST_F(CardListTest, PagesOfTenWrapBothWays)
{
  // Eleven files make one full page and one page with a single entry. The leading zero makes F10
  // sort last.
  for (int i = 0; i < 11; ++i) Route("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".rut");
  CFViewFileInfoArray page;
  CardListCursor cursor;
  ASSERT_EQ(cfa_GetIniObjects(&page, &cursor, 0, 0, CFA_ROUTES, 1, 1), QMX_SUCCESS);
  ASSERT_EQ(page.count, 10);
  EXPECT_STREQ(page.entry[0].name, "F00");
  EXPECT_STREQ(page.entry[9].name, "F09");
  EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, 0), QMX_SUCCESS);
  EXPECT_EQ(PageNames(page), (std::vector<std::string>{"F10"}));
  EXPECT_EQ(cursor.next, 0);  // wrapped
  // The page is filled properly although the status is CFA_LIST_FULL, so a caller can't take that
  // status as a sign of an empty page.
  EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, 1), CFA_LIST_FULL);
  ASSERT_EQ(page.count, 10);
  EXPECT_STREQ(page.entry[0].name, "F00");
  EXPECT_STREQ(page.entry[9].name, "F09");
  EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, 3), QMX_SUCCESS);  // back past the start
  EXPECT_EQ(PageNames(page), (std::vector<std::string>{"F10"}));
  // Request 4 succeeds and leaves an empty page, so the count has to be checked as well as the
  // status.
  EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, 4), QMX_SUCCESS);
  EXPECT_EQ(page.count, 0);
}

TEST_F(CardListTest, DefaultNames)
{
  char name[16];
  ASSERT_EQ(cfa_GetDataListFile(CFA_ROUTES), CFA_NO_FILES);
  EXPECT_EQ(cfa_GetDefaultName(name, CFA_ROUTES), QMX_SUCCESS);
  EXPECT_STREQ(name, "ROUTE001");
  // The lower-case name takes up number 1 all the same. With 3 taken too, the result is 2: the
  // first free number, not the highest plus one.
  Route("route001.rut");
  Route("ROUTE003.rut");
  ASSERT_EQ(cfa_GetDataListFile(CFA_ROUTES), QMX_SUCCESS);
  EXPECT_EQ(cfa_GetDefaultName(name, CFA_ROUTES), QMX_SUCCESS);
  EXPECT_STREQ(name, "ROUTE002");
  ASSERT_EQ(cfa_GetDataListFile(CFA_TRACKS), CFA_NO_FILES);
  EXPECT_EQ(cfa_GetDefaultName(name, CFA_TRACKS), QMX_SUCCESS);
  EXPECT_STREQ(name, "TRKGRP01");
  // Marks aren't scanned here; the list is still the empty one from the tracks.
  EXPECT_EQ(cfa_GetDefaultName(name, CFA_MARKS), QMX_SUCCESS);
  EXPECT_STREQ(name, "MRKGRP01");
}

// Copy and delete report real failures as warnings: a read error, a full
// card and a missing file are never success and never fatal.
TEST_F(CardListTest, FileUtilitiesReportFailures)
{
  const std::string dir = "/mnt/CF/TALVOR/DATA";
  std::string data(1536, 'd');  // an exact multiple of the copy chunk
  // Each byte value occurs, zero included, so a copy that handled the data as text and stopped at
  // a zero would be noticed.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i);
  tree_.write(dir + "/src.bin", data);

  EXPECT_EQ(dc_Copy_File((dir + "/src.bin").c_str(), (dir + "/dst.bin").c_str()), QMX_SUCCESS);
  EXPECT_EQ(tree_.read(dir + "/dst.bin"), data);
  EXPECT_EQ(dc_Check_File((dir + "/dst.bin").c_str()), QMX_SUCCESS);
  EXPECT_EQ(dc_Check_File((dir + "/none.bin").c_str()), DC_FILE_NOT_OPENED);

  // A directory opens but cannot be read: a failure, not an empty copy.
  EXPECT_EQ(dc_Copy_File(dir.c_str(), (dir + "/dst2.bin").c_str()), CFA_FILE_FAILURE);
  EXPECT_EQ(dc_Copy_File((dir + "/none.bin").c_str(), (dir + "/dst3.bin").c_str()), CFA_FILE_FAILURE);
  // On Linux /dev/full opens normally but fails writes with "no space left", which imitates a full
  // card without filling one.
  std::filesystem::create_symlink("/dev/full", tree_.path("/mnt/CF/full"));
  EXPECT_EQ(dc_Copy_File((dir + "/src.bin").c_str(), "/mnt/CF/full"), CFA_CARD_FULL);

  EXPECT_EQ(dc_Create_File((dir + "/new.bin").c_str()), QMX_SUCCESS);
  EXPECT_EQ(dc_Check_File((dir + "/new.bin").c_str()), QMX_SUCCESS);  // readable again
  EXPECT_EQ(dc_Delete_File((dir + "/new.bin").c_str()), QMX_SUCCESS);
  EXPECT_EQ(dc_Delete_File((dir + "/new.bin").c_str()), DC_FILE_NOT_CLOSED);
  // Each part of the path counts, the last one included: mnt, CF, a and b.
  EXPECT_EQ(dc_Count_Dirs("/mnt/CF/a/b"), 4);

  // Without the device the utilities answer CFA_NO_CARD, even for src.bin, which is still in the
  // tree.
  tree_.remove("/dev/hda");
  EXPECT_EQ(dc_Check_File((dir + "/src.bin").c_str()), CFA_NO_CARD);
  EXPECT_EQ(dc_Copy_File((dir + "/src.bin").c_str(), (dir + "/x").c_str()), CFA_NO_CARD);
  EXPECT_EQ(dc_Delete_File((dir + "/src.bin").c_str()), CFA_NO_CARD);
  EXPECT_EQ(dc_Create_File((dir + "/x").c_str()), CFA_NO_CARD);
  EXPECT_EQ(dc_Delete_Directory(dir.c_str()), CFA_NO_CARD);
}

// A tree of more than 15 entries with a subdirectory is copied and deleted
// whole; the parent's other files stay.
TEST_F(CardListTest, DirectoryTrees)
{
  const std::string parent = "/mnt/CF";
  const std::string tree = parent + "/TREE";
  // The tree has 20 files at the top, SUB one level down and DEEP two levels down, which is one
  // more than the utilities follow.
  for (int i = 0; i < 20; ++i) tree_.write(tree + "/f" + std::to_string(i) + ".txt", std::to_string(i));
  tree_.write(tree + "/SUB/inner.dat", "inner");
  tree_.write(tree + "/SUB/DEEP/deeper.dat", "too deep");
  tree_.write(tree + "/noext", "n");
  tree_.write(parent + "/keep.txt", "keep");

  // The copy reports success even though DEEP is left out, so the status alone doesn't show that a
  // tree was copied whole.
  ASSERT_EQ(dc_Copy_Directory(tree.c_str(), (parent + "/COPY").c_str()), QMX_SUCCESS);
  EXPECT_EQ(tree_.read(parent + "/COPY/f19.txt"), "19");
  EXPECT_EQ(tree_.read(parent + "/COPY/SUB/inner.dat"), "inner");
  EXPECT_EQ(tree_.read(parent + "/COPY/noext"), "n");
  EXPECT_FALSE(tree_.exists(parent + "/COPY/SUB/DEEP"));  // deeper levels are left out

  // Deleting stops at a level too deep and says so.
  EXPECT_EQ(dc_Delete_Directory(tree.c_str()), CFA_FILE_FAILURE);
  // With the deep level gone, the same call can finish what the first attempt left.
  tree_.remove(tree + "/SUB/DEEP");

  EXPECT_EQ(dc_Delete_Directory(tree.c_str()), QMX_SUCCESS);
  EXPECT_FALSE(tree_.exists(tree));
  EXPECT_TRUE(tree_.exists(parent + "/keep.txt"));
  EXPECT_TRUE(tree_.exists(parent + "/COPY/f0.txt"));
  // For a missing tree the two utilities answer differently: deleting gives CFA_FILE_FAILURE,
  // copying CFA_FILE_NOT_OPENED.
  EXPECT_EQ(dc_Delete_Directory(tree.c_str()), CFA_FILE_FAILURE);
  EXPECT_EQ(dc_Copy_Directory(tree.c_str(), (parent + "/X").c_str()), CFA_FILE_NOT_OPENED);
}
