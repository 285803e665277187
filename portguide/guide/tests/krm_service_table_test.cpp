// The service table of the guide's port: names matched within their
// principal service's range, presence 2 only with service objects of a
// matching category within 4 NM, the language codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portguide/guide/krm_service_table.h"
#include "portguide/guide/tests/krm_guide_fixture.h"

namespace {

using krmcard::Guide;
using krmcard::Port;
using krmcard::ServiceObject;

class ServiceTable : public GuideTest {
 protected:
  void Build(const Port &port)
  {
    Guide g;
    g.ports = {port};
    Load(g);
    ASSERT_EQ(fe_KRMIIILoadPortInfo(ctx_), QMX_SUCCESS);
    ASSERT_FALSE(qmx_IsFatal(Init_KRM3_Info(ctx_)));
  }
};

TEST_F(ServiceTable, PresenceByNameRangeAndNearbyObjects)
{
  struct Case {
    const char *what;
    Port port;
    std::vector<std::pair<int32_t, uint8_t>> presence;  // entry, expected
  };
  const ServiceObject near21 = {21, 1500, -800, "Fuel dock"};
  const ServiceObject far21 = {21, 30000, 0, "Far dock"};
  const ServiceObject odd = {60, 100, 100, "No such category"};
  const Case cases[] = {
      {"fuel with diesel and ice",
       {"PORTO", 0, 0, {{"FUEL", {"DIESEL", "ICE"}}}, {}, {}},
       {{2, KRM_OFFERED}, {0, KRM_ABSENT}, {36, KRM_ABSENT}, {1, KRM_ABSENT}}},
      {"category 21 near the port",
       {"PORTO", 0, 0, {{"FUEL", {"DIESEL", "ICE"}}}, {}, {near21}},
       {{2, KRM_OFFERED}, {0, KRM_WITH_DETAILS}, {36, KRM_ABSENT}}},
      {"category 21 beyond 4 NM",
       {"PORTO", 0, 0, {{"FUEL", {"DIESEL"}}}, {}, {far21}},
       {{2, KRM_OFFERED}, {0, KRM_ABSENT}}},
      {"a category outside 0-53 is ignored",
       {"PORTO", 0, 0, {{"FUEL", {"DIESEL"}}}, {}, {odd}},
       {{2, KRM_OFFERED}, {0, KRM_ABSENT}}},
      {"an unknown principal compares with entry 0 only",
       {"PORTO", 0, 0, {{"SNACKS", {"DIESEL", "DETAILS..."}}}, {}, {}},
       {{2, KRM_ABSENT}, {6, KRM_ABSENT}, {0, KRM_ABSENT}}},
      {"repair and supplies ranges, the first equal entry",
       {"PORTO", 0, 0, {{"Repair", {"Diesel", "SAIL"}}, {"SUPPLIES", {"ICE"}}}, {}, {}},
       {{6, KRM_OFFERED}, {2, KRM_ABSENT}, {13, KRM_OFFERED}, {36, KRM_OFFERED}, {4, KRM_ABSENT}}},
      {"lift types start as offered through other data",
       {"PORTO", 0, 0, {{"LIFT", {"CRANE"}}}, {}, {}},
       {{31, KRM_OFFERED}, {32, KRM_BY_OTHER_DATA}, {15, KRM_BY_OTHER_DATA}}},
      {"a port without services",
       {"PORTO", 0, 0, {}, {}, {near21}},
       {{0, KRM_ABSENT}, {2, KRM_ABSENT}, {16, KRM_BY_OTHER_DATA}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.port);
    for (auto [entry, presence] : c.presence) EXPECT_EQ(Services_buff[entry].presence, presence) << entry;
  }
  // The matched sub-service's identifiers are kept; names and categories
  // come from the built-in table.
  Build(cases[1].port);
  EXPECT_EQ(Services_buff[2].token[0], 1);
  EXPECT_GT(Services_buff[2].token[1], 0);
  EXPECT_STREQ(Services_buff[53].name, "House & Babysitting");
  EXPECT_EQ(Services_buff[4].categories[3], 40);
  EXPECT_EQ(CatserPresence[21], 1);
  EXPECT_EQ(PrivServCode, 0);
}

TEST_F(ServiceTable, LanguageCodeOfTheSettings)
{
  struct Case {
    std::vector<std::string> languages;
    uint32_t setting;
    int32_t code;  // 1-based position of the found entry
  };
  const Case cases[] = {
      {{"English", "German"}, 3, 2},            // the entry named German
      {{"French", "English", "German"}, 1, 1},  // French is the first
      {{"French", "English"}, 3, 2},            // no German: English
      {{"French", "English"}, 42, 2},           // an unknown setting counts as English
      {{"Italian"}, 3, 1},                      // neither: the default code stays
  };
  for (const Case &c : cases) {
    Guide g;
    g.ports = {{"PORTO", 0, 0, {}, {}, {}}};
    g.languages = c.languages;
    Load(g);
    fe_PCONST_SetLanguage(ctx_->constDB, c.setting);
    int32_t code = -1, fallback = 1;
    EXPECT_EQ(fe_FindLanguageCode(ctx_, &code, &fallback), QMX_SUCCESS);
    EXPECT_EQ(code, c.code) << c.setting << " " << c.languages[0];
  }
}

}  // namespace
