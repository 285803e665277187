// The merged port index: storing the names of several charts, merging them
// with the first chart winning a shared name, its 5000-name limit, paging
// and the search by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/task/fe_context.h"

namespace {

// Drives the port index through its life cycle: names are stored chart by chart, fe_MergeSort
// turns them into one sorted list, and the list is then read by position, by page or by search.
// The store and the index are globals (PortCnt, TmpBuff, IndxBuff), so the fixture resets them
// before each test. Store() must come before the merge and the merge before any read, because
// Merged() and the page calls work on IndxBuff. The text matching functions need no index and are
// tested without the fixture.
class PortIndex : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // Without this reset the names of the previous test would stay in the store and shift totals
    // such as the 3000 expected of PortCnt.
    fe_ResetBuffer(&ctx_);
    NewestGPList.count = 0;
  }
  // Stores one chart's names (codes chart * 100 + n) as one batch.
  int32_t Store(int32_t chart, const std::vector<std::string> &names)
  {
    std::vector<int32_t> codes;
    // One fixed-width row per name, lying back to back, so texts.data() passes as the array of
    // names that the batch call takes beside the codes.
    std::vector<char[FE_PORT_NAME_BYTES]> texts(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      // Store(3, {"ALPHA", "DELTA", "PORTO"}) gives the codes 300, 301 and 302, so a code shows
      // which chart and which name it came from.
      codes.push_back(chart * 100 + static_cast<int32_t>(i));
      std::snprintf(texts[i], FE_PORT_NAME_BYTES, "%s", names[i].c_str());
    }
    return fe_SUB_StorePortBatch(chart, codes.data(), texts.data(), static_cast<int32_t>(names.size()));
  }
  std::vector<std::string> Merged()
  {
    std::vector<std::string> out;
    char name[FE_PORT_NAME_BYTES];
    for (int32_t n = 0; n < IndxBuff.count; ++n) {
      fe_GetPortName(n, name);
      out.push_back(name);
    }
    return out;
  }
  std::vector<std::string> Search(const char *text)
  {
    static int32_t positions[FE_PORT_SEARCH];
    // With -1 a call that leaves the count unset yields an empty list instead of reading stale
    // entries of the static array.
    int32_t count = -1;
    EXPECT_EQ(QMX_SUCCESS, fe_GetSiteCodesByNameFromBuffer(text, positions, &count));
    std::vector<std::string> out;
    char name[FE_PORT_NAME_BYTES];
    for (int32_t i = 0; i < count; ++i) {
      fe_GetPortNameFromIndexes(positions[i], name);
      out.push_back(name);
    }
    return out;
  }
  FrontEndDB ctx_{};
};

// Nine names go in and the two later DELTAs drop out, which leaves seven. Byte order puts "alpha"
// after "ZULU", as 'a' is 0x61 and 'Z' 0x5A.
TEST_F(PortIndex, ChartsMergeInByteOrderAndASharedNameKeepsTheFirstChartsCode)
{
  ASSERT_EQ(1, Store(3, {"ALPHA", "DELTA", "PORTO"}));
  ASSERT_EQ(1, Store(7, {"BRAVO", "DELTA", "ZULU"}));
  ASSERT_EQ(1, Store(9, {"CHARLIE", "DELTA", "alpha"}));
  ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  EXPECT_EQ(Merged(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "PORTO", "ZULU", "alpha"}));
  EXPECT_EQ(7, ctx_.gotoPorts[0].count);
  int32_t code = 0;
  // Position 3 follows ALPHA, BRAVO and CHARLIE; the three DELTAs had the codes 301, 701 and 901.
  ASSERT_EQ(QMX_SUCCESS, fe_GetPortCode(3, &code));
  EXPECT_EQ(301, code);  // DELTA of the first chart
  EXPECT_EQ(3, TmpBuff.charts);
  // The end is cumulative: three batches of three names put the third chart's end at 9, not at 3.
  EXPECT_EQ(9, TmpBuff.chartEnd[2]);
}

TEST_F(PortIndex, ABatchThatWouldPassFiveThousandNamesIsLeftOut)
{
  std::vector<std::string> names(3000, "P");
  ASSERT_EQ(1, Store(1, names));
  EXPECT_EQ(0, Store(2, std::vector<std::string>(2001, "Q")));  // 5001: left out whole
  // The refused batch adds nothing, not even the 2000 names that would still have fitted.
  EXPECT_EQ(3000, PortCnt);
  EXPECT_EQ(1, Store(2, std::vector<std::string>(2000, "R")));  // exactly 5000
  EXPECT_EQ(0, Store(3, {"S"}));
  ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  // PortCnt counts stored names, so the repeated "P" and "R" texts still add up to 3000 + 2000
  // after the merge.
  EXPECT_EQ(5000, PortCnt);
  EXPECT_LE(IndxBuff.count, 5000);
  // Refused batches do not count as charts: chart 2 is counted for its second try and chart 3 not
  // at all.
  EXPECT_EQ(2, TmpBuff.charts);
}

TEST_F(PortIndex, PositionsOutsideTheIndexAreInvalid)
{
  ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  EXPECT_EQ(1, fe_Chk_PortIdx(0));  // empty index
  Store(1, {"A", "B"});
  ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  // With two names the valid positions are 0 and 1; a position equal to the count is already
  // invalid.
  const struct {
    int32_t n, invalid;
  } cases[] = {{-1, 1}, {0, 0}, {1, 0}, {2, 1}};
  for (const auto &c : cases) EXPECT_EQ(c.invalid, fe_Chk_PortIdx(c.n)) << c.n;
  // The buffer starts as "x", so the empty string below proves that the call wrote to it for an
  // invalid position.
  char name[FE_PORT_NAME_BYTES] = "x";
  fe_GetPortName(2, name);
  EXPECT_STREQ("", name);
}

TEST_F(PortIndex, SearchMatchesWordStartsAndListsPrefixMatchesFirst)
{
  Store(1, {"1 ALTO", "ALBA", "ALTEA", "BIG HARBOUR", "HARBOUR", "HARDY", "PORT HARBOUR", "SANHARBOUR"});
  ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  // SANHARBOUR is missing under "har" because the text sits inside a word, while BIG HARBOUR
  // matches at its second word and so follows the names that begin with it.
  const struct {
    const char *text;
    std::vector<std::string> expected;
  } cases[] = {
      {"", {"1 ALTO", "ALBA", "ALTEA", "BIG HARBOUR", "HARBOUR", "HARDY", "PORT HARBOUR", "SANHARBOUR"}},
      {"har", {"HARBOUR", "HARDY", "BIG HARBOUR", "PORT HARBOUR"}},
      {"alt", {"ALTEA", "1 ALTO"}},  // the prefix match first
      {"ALT", {"1 ALTO", "ALTEA"}},  // a text starting with 'A': plain order
      {"XYZ", {}},
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected, Search(c.text)) << '"' << c.text << '"';
}

TEST(PortTextMatch, WordStartsWithoutCaseOrAnywhereExactly)
{
  // Mode 1 ignores case but needs a word start, so "har" misses PORTHARBOUR; mode 0 matches
  // anywhere but compares case.
  const struct {
    const char *string, *text;
    int32_t mode, found;
  } cases[] = {
      {"PORT HARBOUR", "har", 1, 1}, {"PORTHARBOUR", "har", 1, 0}, {"PORTHARBOUR", "HAR", 0, 1},
      {"PORTHARBOUR", "har", 0, 0},  {"port", "PORT", 1, 1},       {"1 2", "2", 1, 1},
  };
  for (const auto &c : cases) EXPECT_EQ(c.found, fe_stristr(c.string, c.text, c.mode)) << c.string << '/' << c.text;
  // The third argument is where the search starts and the fourth ignores case. From position 1 the
  // first match is "ABC" at 3, counted from the start of the string.
  EXPECT_EQ(3, fe_stristrindex("abcABC", "abc", 1, 1));
  EXPECT_EQ(-1, fe_stristrindex("abcABC", "abc", 1, 0));
  EXPECT_EQ(0, fe_stristrindex("abcABC", "abc", 0, 0));
}

TEST_F(PortIndex, PagesStepThroughTheListAndWrap)
{
  std::vector<std::string> names;
  for (char c = 'A'; c < 'A' + 10; ++c) names.push_back(std::string(1, c));
  Store(1, names);
  ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  // The extra last element, codes[FE_PORT_NAMES], returns how many codes the page holds.
  static int32_t codes[FE_PORT_NAMES + 1];
  PortPage page{0, IndxBuff.count, 0, 0};
  auto step = [&](int32_t mode) {
    EXPECT_EQ(QMX_SUCCESS, fe_GetPortCodes(&ctx_, &page, mode, codes, 4));
    std::vector<int32_t> out(codes, codes + codes[FE_PORT_NAMES]);
    return out;
  };
  EXPECT_EQ(step(FE_PAGE_FIRST), (std::vector<int32_t>{100, 101, 102, 103}));
  EXPECT_EQ(step(FE_PAGE_NEXT), (std::vector<int32_t>{104, 105, 106, 107}));
  EXPECT_EQ(step(FE_PAGE_NEXT), (std::vector<int32_t>{108, 109}));
  EXPECT_EQ(step(FE_PAGE_NEXT), (std::vector<int32_t>{100, 101, 102, 103}));  // round to the start
  // Stepping back from the first page wraps to the last four names, a full page, whereas stepping
  // forward had ended on the short page 108, 109.
  EXPECT_EQ(step(FE_PAGE_PREVIOUS), (std::vector<int32_t>{106, 107, 108, 109}));
  EXPECT_EQ(step(FE_PAGE_LAST), (std::vector<int32_t>{106, 107, 108, 109}));
  // A search result pages the same way over its buffer positions.
  const int32_t positions[] = {9, 0, 5};
  PortPage found{0, 3, 0, 0};
  // The codes follow the order of the positions and are not sorted again: 9, 0, 5 give 109, 100,
  // 105, and a page of four returns just three.
  ASSERT_EQ(QMX_SUCCESS, fe_GetPortCodesFromIndexes(positions, &found, FE_PAGE_FIRST, codes, 4));
  EXPECT_EQ(std::vector<int32_t>(codes, codes + codes[FE_PORT_NAMES]), (std::vector<int32_t>{109, 100, 105}));
}

}  // namespace
