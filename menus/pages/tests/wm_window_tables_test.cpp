// Every page built from a widget table fits the table's room: an item with
// no room would be left off the screen without a word.
#include <gtest/gtest.h>

#include "tides/windows/tca_window_desc.h"
#include "tides/windows/tca_windows.h"
#include "tides/windows/wm_general_info.h"

extern TcaWindow SatellitesWD, RnwayWD;

namespace {

TEST(WindowTables, EveryItemOfEveryPageHasRoom)
{
  const struct {
    const char *name;
    const TcaWindow &window;
  } pages[] = {{"satellites", SatellitesWD}, {"runway", RnwayWD},    {"general information", GInfoWD}, {"tide", TideWD},
               {"current", CurrentWD},       {"set date", SetDateWD}};
  for (const auto &p : pages) EXPECT_EQ(0, p.window.dropped) << p.name;
}

}  // namespace
