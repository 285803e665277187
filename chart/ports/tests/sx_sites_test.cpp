// Port database site queries: site reads, prefix searches, name-index paging,
// secondary sites, nearest sites (across the date line too), area batches and
// service tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chart/ports/sx_sites.h"
#include "chart/tests/card_fixture.h"
#include "chart/tests/sx_fixture.h"

namespace {

// Slot 0 receives the number of codes and the codes follow it, hence the extra element. The -1
// fill keeps an unwritten slot distinct from a count of zero.
std::vector<int32_t> List(int32_t capacity) { return std::vector<int32_t>(1 + capacity, -1); }

// Turns a result list into names, so that the expectations below check both membership and order
// without spelling out site codes. The order of the list is kept.
std::vector<std::string> NamesOf(const SerrindexContext &ctx, const std::vector<int32_t> &list)
{
  std::vector<std::string> out;
  for (int32_t code : Codes(list)) {
    char name[64];
    sx_GetPortName(&ctx, code, name, sizeof name);
    out.push_back(name);
  }
  return out;
}

}  // namespace

TEST(SxSiteReads, NamePositionIconMainPortServices)
{
  sxwriter::Database db = Catalogue();
  // Site codes count from 1 while db.sites counts from 0, so this entry is code 1 and is also the
  // one changed through db.sites[0] below.
  db.sites.push_back(PortSite("A VERY LONG PORT NAME", 1000, 2000));
  // The fourth argument, 17, makes this a tide station and the fifth gives it class 7. Both differ
  // from the first site, so the filter and the range checks can tell the two apart.
  db.sites.push_back(PortSite("Marina", -500, 800, 17, 7));
  db.sites[0].iconDx = -30;
  db.sites[0].iconDy = 45;
  db.sites[0].services = {{1, 0}, {3, 0}};
  db.sites[1].mainSite = 1;
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);

  // Eight bytes hold seven characters and the terminator. The longer name is expected cut to "A
  // VERY " with plain success, so truncation is not reported to the caller.
  char name[8];
  EXPECT_EQ(sx_GetPortName(&ctx, 1, name, sizeof name), QMX_SUCCESS);
  EXPECT_STREQ(name, "A VERY ");
  int32_t x = 0, y = 0;
  EXPECT_EQ(sx_GetPortCoord(&ctx, 1, &x, &y), QMX_SUCCESS);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, 2000);
  // The icon position is the site position plus the icon offset: 1000 - 30 = 970 and 2000 + 45 =
  // 2045.
  EXPECT_EQ(sx_GetPortIconCoord(&ctx, 1, &x, &y), QMX_SUCCESS);
  EXPECT_EQ(x, 970);
  EXPECT_EQ(y, 2045);
  int32_t main = -1, n = 0;
  EXPECT_EQ(sx_GetMainPort(&ctx, 1, &main), SX_NO_MAIN_PORT);
  EXPECT_EQ(sx_GetPortNumItems(&ctx, 1, &n), QMX_SUCCESS);
  EXPECT_EQ(n, 2);

  // A tide station read under the ports filter: the result, then the warning.
  EXPECT_EQ(sx_GetMainPort(&ctx, 2, &main), SX_OTHER_QUALIFIER);
  EXPECT_EQ(main, 1);
  EXPECT_EQ(sx_GetPortCoord(&ctx, 2, &x, &y), SX_OTHER_QUALIFIER);
  EXPECT_EQ(x, -500);

  // Two sites exist, but the count follows the ports filter and leaves the tide station out.
  int32_t count = 0;
  EXPECT_EQ(sx_GetPortsNumber(&ctx, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 1);
  double range = 0;
  EXPECT_EQ(sx_GetMaxIconsRange(&ctx, &range), QMX_SUCCESS);
  EXPECT_DOUBLE_EQ(range, 2.0);  // class 5 of the port
  EXPECT_EQ(sx_GetMaxSiteRange(&ctx, &range, 1), QMX_SUCCESS);
  EXPECT_DOUBLE_EQ(range, 8.0);  // class 7 of the tide station
}

TEST(SxNameSearch, PrefixFindsEveryMatchWhereverTheSearchLands)
{
  // The three matches in any case, among more or fewer other names, so the
  // binary search meets a different one of them first.
  for (int before = 0; before < 6; ++before) {
    // The step of 5 gives just the values 0 and 5, so the two loops build twelve databases of 3 to
    // 13 sites.
    for (int after = 0; after < 6; after += 5) {
      sxwriter::Database db = Catalogue();
      // The "A" names sort before the matches and the "Z" names after them, which shifts the
      // matches through the name index.
      for (int k = 0; k < before; ++k) db.sites.push_back(PortSite("A" + std::to_string(k), k, 0));
      // The matches are entered out of name order and in mixed case. The expected PONTA, Porto,
      // POZZO therefore requires an order that ignores case: by plain byte values "Porto" would
      // come after "POZZO".
      db.sites.push_back(PortSite("POZZO", 10, 0));
      db.sites.push_back(PortSite("Porto", 11, 0));
      db.sites.push_back(PortSite("PONTA", 12, 0));
      for (int k = 0; k < after; ++k) db.sites.push_back(PortSite("Z" + std::to_string(k), 20 + k, 0));
      SerrindexContext ctx;
      ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
      std::vector<int32_t> list = List(10);
      SxNameRange range{};
      ASSERT_EQ(sx_GetPortCodesByName(&ctx, "po", 0, &range, 1, list.data(), 10), QMX_SUCCESS)
          << before << " " << after;
      EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"PONTA", "Porto", "POZZO"})) << before << " " << after;
      ASSERT_EQ(sx_GetPortCodesByName(&ctx, "PORT", 1, &range, 1, list.data(), 10), QMX_SUCCESS);
      EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"Porto"}));
    }
  }
}

TEST(SxNameSearch, BatchesAndRefusals)
{
  sxwriter::Database db = Catalogue();
  // Seven matches read three at a time give batches of 3, 3 and 1, so both a full batch with more
  // to come and a short last one are covered.
  for (int k = 0; k < 7; ++k) db.sites.push_back(PortSite("SAN " + std::to_string(k), k, 0));
  db.sites.push_back(PortSite("SALINA", 50, 0, 17));
  db.sites.push_back(PortSite("TORRE", 60, 0));
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  std::vector<int32_t> list = List(3);
  // The range carries the position from one call to the next. Passing 1 after it starts a new
  // search and 0 continues the previous one, so the same range must go to each call of a series.
  SxNameRange range{};
  EXPECT_EQ(sx_GetPortCodesByName(&ctx, "san", 0, &range, 1, list.data(), 3), SX_MORE);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"SAN 0", "SAN 1", "SAN 2"}));
  EXPECT_EQ(sx_GetPortCodesByName(&ctx, "san", 0, &range, 0, list.data(), 3), SX_MORE);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"SAN 3", "SAN 4", "SAN 5"}));
  // The last batch holds one name and answers QMX_SUCCESS instead of SX_MORE. A caller loops while
  // it gets SX_MORE, and still has to use the list that comes with the final status.
  EXPECT_EQ(sx_GetPortCodesByName(&ctx, "san", 0, &range, 0, list.data(), 3), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"SAN 6"}));

  // A prefix of 51 characters gets the same answer as one that no name begins with.
  std::string longPrefix(51, 'S');
  EXPECT_EQ(sx_GetPortCodesByName(&ctx, longPrefix.c_str(), 0, &range, 1, list.data(), 3), SX_NO_NAME);
  EXPECT_EQ(sx_GetPortCodesByName(&ctx, "X", 0, &range, 1, list.data(), 3), SX_NO_NAME);
  // The one match is a tide station, filtered out.
  EXPECT_EQ(sx_GetPortCodesByName(&ctx, "SAL", 0, &range, 1, list.data(), 3), SX_OTHER_QUALIFIER);
  // The count must read zero here, or a caller walking the list would take codes left from an
  // earlier page as matches.
  EXPECT_EQ(list[0], 0);

  // Paged by a caller's state: first page, next page.
  SxNameScan state{};
  // The state is prepared with its filters before the first page, then passed to each page call so
  // that SX_PAGE_NEXT can go on from SAN 2 to SAN 3.
  ASSERT_EQ(sx_SetSiteFilters(&ctx, SX_QUALIFIER_PORTS, SX_SITE_ALL, &state), QMX_SUCCESS);
  EXPECT_EQ(sx_GetSiteCodesByName(&ctx, "san", 0, &state, SX_PAGE_FIRST, list.data(), 3), SX_MORE);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"SAN 0", "SAN 1", "SAN 2"}));
  EXPECT_EQ(sx_GetSiteCodesByName(&ctx, "san", 0, &state, SX_PAGE_NEXT, list.data(), 3), SX_MORE);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"SAN 3", "SAN 4", "SAN 5"}));
  // The last page comes back full and in ascending name order, ending at the final port, and
  // SX_MORE is still the expected status.
  EXPECT_EQ(sx_GetSiteCodesByName(&ctx, "", 0, &state, SX_PAGE_LAST, list.data(), 3), SX_MORE);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"SAN 5", "SAN 6", "TORRE"}));
}

TEST(SxNameSearch, PagingThroughTheIndexWraps)
{
  // 25 ports and 5 tide stations between them.
  sxwriter::Database db = Catalogue();
  // The two-digit number makes name order equal entry order, because "SITE 02" sorts before "SITE
  // 10". Codes 6, 12, 18, 24 and 30 become the tide stations.
  for (int k = 1; k <= 30; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "SITE %02d", k);
    db.sites.push_back(PortSite(name, k, 0, k % 6 == 0 ? 17 : 0));
  }
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, SX_QUALIFIER_PORTS), QMX_SUCCESS);
  // The call takes no cursor, so the position is carried over from the previous call and the order
  // of the expectations below matters. Success is expected for short pages as well, unlike the
  // SX_MORE protocol of the prefix search.
  auto page = [&](int32_t mode) {
    std::vector<int32_t> list = List(10);
    EXPECT_EQ(sx_GetSiteCodesByNameIdx(&ctx, mode, list.data(), 10), QMX_SUCCESS) << mode;
    std::vector<int32_t> ports;  // the n-th port, from 1
    // Subtracts the tide stations that precede a code: code 7 gives 7 - 1 = 6, and code 29 gives
    // 29 - 4 = 25. A station that slipped through would show up as a repeated number, since code 6
    // also gives 6.
    for (int32_t code : Codes(list)) ports.push_back(code - (code - 1) / 6);
    return ports;
  };
  auto range = [](int32_t a, int32_t b) {
    std::vector<int32_t> v;
    for (int32_t i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  EXPECT_EQ(page(SX_PAGE_FIRST), range(1, 10));
  EXPECT_EQ(page(SX_PAGE_NEXT), range(11, 20));
  EXPECT_EQ(page(SX_PAGE_PREVIOUS), range(1, 10));
  EXPECT_EQ(page(SX_PAGE_NEXT), range(11, 20));
  EXPECT_EQ(page(SX_PAGE_NEXT), range(21, 25));
  EXPECT_EQ(page(SX_PAGE_NEXT), range(1, 10));  // wrapped
  // The last page is counted back from the end, so it is the full 16 to 25 and not the remainder
  // 21 to 25 reached by going forward. The previous page then steps back ten from there.
  EXPECT_EQ(page(SX_PAGE_LAST), range(16, 25));
  EXPECT_EQ(page(SX_PAGE_PREVIOUS), range(6, 15));

  std::vector<int32_t> list = List(10);
  // Mode 7 answers success with an empty list, so the status alone does not tell a caller that
  // there are entries.
  EXPECT_EQ(sx_GetSiteCodesByNameIdx(&ctx, 7, list.data(), 10), QMX_SUCCESS);
  EXPECT_EQ(list[0], 0);
  // The filter call accepts a qualifier that no site here carries. It is the following query that
  // reports the empty result.
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, 8), QMX_SUCCESS);
  EXPECT_EQ(sx_GetSiteCodesByNameIdx(&ctx, SX_PAGE_FIRST, list.data(), 10), SX_NO_NAME);
}

TEST(SxNameSearch, SecondarySitesOfAMainPort)
{
  sxwriter::Database db = Catalogue();
  db.sites = {PortSite("MAIN", 0, 0),  PortSite("D SEC", 1, 0),      PortSite("B SEC", 2, 0),
              PortSite("OTHER", 3, 0), PortSite("C TIDE", 4, 0, 17), PortSite("A SEC", 5, 0)};
  // The indexes count from 0 but mainSite holds a site code, so D SEC, B SEC, C TIDE and A SEC all
  // point to code 1, MAIN.
  for (int i : {1, 2, 4, 5}) db.sites[i].mainSite = 1;
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  std::vector<int32_t> list = List(2);
  SxNameRange range{};
  // Three secondary ports qualify and two fit. They come in name order, not entry order: A SEC and
  // B SEC first, D SEC in the next batch.
  EXPECT_EQ(sx_GetSecondaryPortCodesByMainPortCode(&ctx, 1, &range, 1, list.data(), 2), SX_MORE);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"A SEC", "B SEC"}));
  EXPECT_EQ(sx_GetSecondaryPortCodesByMainPortCode(&ctx, 1, &range, 0, list.data(), 2), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"D SEC"}));  // the tide station is filtered
  // Code 4 is OTHER, which no site names as its main port.
  EXPECT_EQ(sx_GetSecondaryPortCodesByMainPortCode(&ctx, 4, &range, 1, list.data(), 2), SX_NO_SITE);
}

TEST(SxNearest, NearestFirstAcrossTheDateLine)
{
  sxwriter::Database db = Catalogue();
  db.sites = {PortSite("FAR EAST", 20000000, 0), PortSite("FAR WEST", -20000000, 0), PortSite("NEAR EAST", 19000000, 0),
              PortSite("TIDE", 19990000, 0, 17), PortSite("TWIN A", -19500000, 0),   PortSite("TWIN B", -19500000, 0)};
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  std::vector<int32_t> list = List(5);
  // From the east side the west port lies 76,600 m away across the line.
  ASSERT_EQ(sx_SmartGetClosestPortCodes(&ctx, 20000000, 0, list.data(), 2), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"FAR EAST", "FAR WEST"}));
  // Distances from here are 0 for FAR WEST, 76,600 for FAR EAST, 500,000 for both twins and
  // 1,076,600 for NEAR EAST across the line. Measured without the wrap, FAR EAST and NEAR EAST
  // would be about 40,000,000 and 39,000,000 away. TIDE, at 86,600, is left out by the ports
  // filter.
  ASSERT_EQ(sx_SmartGetClosestPortCodes(&ctx, -20000000, 0, list.data(), 5), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"FAR WEST", "FAR EAST", "TWIN A", "TWIN B", "NEAR EAST"}));

  // Rhumb-line miles; two sites at the same distance keep their entry order.
  ASSERT_EQ(sx_GetClosestPortCodes(&ctx, -19400000, 0, list.data(), 3), QMX_SUCCESS);
  // The twins lie 100,000 away and FAR WEST 600,000. FAR EAST, at 676,600 across the line, is the
  // first to miss the three places.
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"TWIN A", "TWIN B", "FAR WEST"}));

  // Capacity 5 around a point with 2 qualifying sites.
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, SX_QUALIFIER_ALL), QMX_SUCCESS);
  ctx.siteType = SX_SITE_ALL;
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, SX_QUALIFIER_TIDES), QMX_SUCCESS);
  // Fewer sites than the capacity is still a success. The query answers SX_NO_SITE when nothing at
  // all qualifies, as with qualifier 9 below.
  ASSERT_EQ(sx_GetClosestPortCodes(&ctx, 0, 0, list.data(), 5), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"TIDE"}));
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, 9), QMX_SUCCESS);
  EXPECT_EQ(sx_GetClosestPortCodes(&ctx, 0, 0, list.data(), 5), SX_NO_SITE);
  // A query out of range is the caller's error.
  EXPECT_EQ(sx_GetClosestPortCodes(&ctx, 0, 16000000, list.data(), 5), NV_ERR_LATITUDE);
}

TEST(SxNearest, ByServiceItemOrGroup)
{
  sxwriter::Database db = Catalogue();
  db.sites = {PortSite("FUEL ONLY", 100, 0), PortSite("DIESEL", 200, 0), PortSite("SAILS", 300, 0),
              PortSite("TIDE DIESEL", 50, 0, 17)};
  // The first number of each pair is the item code that the service queries look for.
  db.sites[0].services = {{1, 0}};
  db.sites[1].services = {{1, 0}, {2, 0}};
  db.sites[2].services = {{3, 0}};
  db.sites[3].services = {{2, 0}};
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  std::vector<int32_t> list = List(5);
  // Both ports with item 1 are found, nearest first: 100 and then 200 from the query point.
  ASSERT_EQ(sx_SmartGetPortCodesByService(&ctx, 0, 0, SX_KIND_ITEM, 1, list.data(), 5), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"FUEL ONLY", "DIESEL"}));
  // Group 2 holds item 2 directly; group 1 only item 3 (not item 2, one level down).
  ASSERT_EQ(sx_GetPortCodesByService(&ctx, 0, 0, SX_KIND_GROUP, 2, list.data(), 5), QMX_SUCCESS);
  // TIDE DIESEL also has item 2 and is nearer, at 50, but the ports filter removes it.
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"DIESEL"}));
  ASSERT_EQ(sx_SmartGetPortCodesByService(&ctx, 0, 0, SX_KIND_GROUP, 1, list.data(), 5), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"SAILS"}));
  EXPECT_EQ(sx_CheckSitesForService(&ctx, SX_KIND_ITEM, 3), QMX_SUCCESS);
  EXPECT_EQ(sx_CheckSitesForService(&ctx, SX_KIND_ITEM, 4), SX_NO_SITE);
  // Item 1 is held by ports alone, so the answer turns to SX_NO_SITE once the filter asks for tide
  // stations: the check respects the current filter.
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, SX_QUALIFIER_TIDES), QMX_SUCCESS);
  EXPECT_EQ(sx_CheckSitesForService(&ctx, SX_KIND_ITEM, 1), SX_NO_SITE);

  std::vector<int32_t> all = List(5);
  ASSERT_EQ(sx_SetFilterQualifier(&ctx, SX_QUALIFIER_ALL), QMX_SUCCESS);
  ASSERT_EQ(sx_GetSiteCodesByNameIdx(&ctx, SX_PAGE_FIRST, all.data(), 5), QMX_SUCCESS);
  EXPECT_EQ(all[0], 4);
  // This query takes no position and lists by name. DIESEL therefore comes before TIDE DIESEL,
  // although the tide station is nearer to the origin.
  ASSERT_EQ(sx_GetAllPortCodesByService(&ctx, SX_PAGE_FIRST, SX_KIND_ITEM, 2, all.data(), 5), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, all), (std::vector<std::string>{"DIESEL", "TIDE DIESEL"}));

  // A service list running past the end of section 10 is a data error.
  db.sites[3].services.clear();
  std::vector<uint8_t> file = sxwriter::StoreAsFile(sxwriter::Build(db));
  // This first binding serves to find where record 4 lies. The file is then altered at that
  // address and bound again before the query.
  ASSERT_EQ(BindInMemory(&ctx, file, SX_FORM_FILE, 0), QMX_SUCCESS);
  uint32_t record = sx_SiteRecordAddr(&ctx, 4);
  file[record + 6] = 200;  // the last record claims 200 references
  ASSERT_EQ(BindInMemory(&ctx, file, SX_FORM_FILE, 0), QMX_SUCCESS);
  // Sites 1 and 2 do hold item 1, but the damaged list is expected to fail the whole query and not
  // yield a partial result.
  EXPECT_EQ(sx_SmartGetPortCodesByService(&ctx, 0, 0, SX_KIND_ITEM, 1, list.data(), 5), SX_LIST_OVERRUN);
}

TEST(SxArea, BatchesAndTheDateLine)
{
  sxwriter::Database db = Catalogue();
  for (int k = 0; k < 7; ++k) db.sites.push_back(PortSite("IN " + std::to_string(k), 1000 + k, 500));
  // NORTH shares its x with IN 3 but lies far above the area, so it must be rejected on y and must
  // not take up a place in a batch.
  db.sites.push_back(PortSite("NORTH", 1003, 99999));
  db.sites.push_back(PortSite("EAST", 5000, 500));
  db.sites.push_back(PortSite("WEST", -5000, 500));
  db.sites.push_back(PortSite("DATELINE E", 20000000, 0));
  db.sites.push_back(PortSite("DATELINE W", -20030000, 0));
  SerrindexContext ctx;
  ASSERT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);

  // The corners are given as x, y of the lower left and x, y of the upper right: x from 900 to
  // 2000 and y from 0 to 1000.
  SxArea area{900, 0, 2000, 1000};
  SxPositionRange range{};
  std::vector<int32_t> list = List(3);
  EXPECT_EQ(sx_GetPortCodesByArea(&ctx, &area, 1, &range, list.data(), 3), SX_MORE);
  EXPECT_EQ(list[0], 3);
  EXPECT_EQ(sx_GetPortCodesByArea(&ctx, &area, 0, &range, list.data(), 3), SX_MORE);
  EXPECT_EQ(sx_GetPortCodesByArea(&ctx, &area, 0, &range, list.data(), 3), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, list), (std::vector<std::string>{"IN 6"}));

  // Two different empty answers: here sites lie within the x span but none within the y span. The
  // next area has no site in its x span at all, which gives SX_NO_LONGITUDE.
  SxArea empty{900, 2000, 2000, 3000};
  EXPECT_EQ(sx_GetPortCodesByArea(&ctx, &empty, 1, &range, list.data(), 3), SX_NO_AREA_SITE);
  SxArea noX{6000, 0, 7000, 1000};
  EXPECT_EQ(sx_GetPortCodesByArea(&ctx, &noX, 1, &range, list.data(), 3), SX_NO_LONGITUDE);

  // An area across the date line lists the sites on both sides.
  SxArea across{19900000, -100, -20000000, 100};
  // A left edge greater than the right edge marks an area that crosses the line. With room for one
  // code the batch ends exactly there, so the second call has to resume on the western side, where
  // -20,030,000 lies beyond the right edge of -20,000,000.
  std::vector<int32_t> one = List(1);
  EXPECT_EQ(sx_GetPortCodesByArea(&ctx, &across, 1, &range, one.data(), 1), SX_MORE);
  EXPECT_EQ(NamesOf(ctx, one), (std::vector<std::string>{"DATELINE E"}));
  EXPECT_EQ(sx_GetPortCodesByArea(&ctx, &across, 0, &range, one.data(), 1), QMX_SUCCESS);
  EXPECT_EQ(NamesOf(ctx, one), (std::vector<std::string>{"DATELINE W"}));
}

TEST_F(CardTest, PortDatabaseInTheCompanionFile)
{
  // The chart and its companion share the base name HARBOUR, and both are on the card before the
  // chart is opened by that name.
  WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
  sxwriter::Database db = Catalogue();
  db.sites.push_back(PortSite("PORTO", 1000, 2000));
  WriteBytes("HARBOUR.sx2", sxwriter::StoreAsCompanion(db));
  ASSERT_EQ(cha_OpenChartFile("HARBOUR", 0), QMX_SUCCESS);

  SerrindexContext ctx;
  // The order matters: clear the table, choose the form to read from, then load the table
  // addresses that the name query relies on.
  sx_ResetSXTable(&ctx);
  sx_SetSerrindexStatus(&ctx, SX_FORM_COMPANION, 0);
  ASSERT_EQ(sx_ReadSXTableAddr(&ctx, 151), QMX_SUCCESS);
  char name[16];
  EXPECT_EQ(sx_GetPortName(&ctx, 1, name, sizeof name), QMX_SUCCESS);
  EXPECT_STREQ(name, "PORTO");
  // The chart itself holds no database in form 2.
  sx_SetSerrindexStatus(&ctx, SX_FORM_CHART, 0);
  // Finding the chart does not mean finding a database in it: the presence check passes, and it is
  // the directory read that fails.
  EXPECT_EQ(sx_ChartPresence(&ctx, 1), QMX_SUCCESS);  // a chart, magic present
  EXPECT_EQ(sx_ReadSXTableAddr(&ctx, 1), SX_BAD_DIRECTORY);
  // Once the card is gone the database is no longer present.
  cha_CloseChartFile();
  // The form is set back to the companion, so the failure below comes from the closed card and not
  // from the form chosen before. The table is not read again, which shows that presence is checked
  // at the query itself.
  sx_SetSerrindexStatus(&ctx, SX_FORM_COMPANION, 0);
  EXPECT_EQ(sx_GetPortName(&ctx, 1, name, sizeof name), SX_NOT_PRESENT);
}
