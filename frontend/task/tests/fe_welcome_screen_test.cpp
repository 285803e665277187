// The revision and welcome texts and the warning window on the display.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend/settings/fe_constdb.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/task/fe_context.h"
#include "frontend/pages/fe_warning_window.h"
#include "frontend/chartscreen/fe_welcome.h"
#include "frontend/chartscreen/fe_windows.h"
#include "frontend/task/tests/fe_screen_fixture.h"

namespace {

// The welcome texts and the warning window are drawn into the 480 x 234 display and checked by
// counting pixels of one colour inside a rectangle. The set-up gives the test's own context the
// settings record, a padded welcome message and a model information file, which the drawing
// functions then use. Rectangles count rows from the top while the layout counts from the bottom,
// hence the form 234 - bottom - height. The counts are lower bounds: they show that something was
// drawn in the right place and colour, not which words.
class StartScreen : public FeScreen {
 protected:
  FrontEndDB ctx{};
  void SetUp() override
  {
    FeScreen::SetUp();
    ctx.constDB = fe_GetConstDB();
    fe_PCONST_SetWelcomeMessage(ctx.constDB, "  TALVOR 5R  ");
    // The revision is the 14 bytes after the first 32, which are only filler here.
    tree.write(FE_MODEL_INFO_FILE, std::string(32, 'm') + "  2.4.0       ");
  }
};

}  // namespace

TEST_F(StartScreen, RevisionAndWelcomeText)
{
  ASSERT_EQ(fe_PrintRevisionString(), QMX_SUCCESS);
  ASSERT_EQ(fe_PrintWelcomeMsg(&ctx), QMX_SUCCESS);
  Save(PLOTTER_SOURCE_DIR "/build/fe_welcome_test.png");
  // Revision at x 180, 16 up from the bottom; the welcome text in yellow
  // above it.
  EXPECT_GT(Count(180, 234 - 16 - 15, 120, 15, 0xFFFF), 30);
  // The rows are 234 - 40 - 16 = 178 to 193, clear of the revision text, which starts at row 203.
  EXPECT_GT(Count(171, 234 - 40 - 16, 137, 16, 0xFFE0), 30);
  EXPECT_EQ(fe_CloseWelcomeStrings(), QMX_SUCCESS);
}

TEST_F(StartScreen, WarningWindowOpensOnPage31AndClosesToPage1)
{
  ASSERT_EQ(fe_CreateWarningWindow(), QMX_SUCCESS);
  ASSERT_EQ(fe_OpenMainWarningWindow(&ctx), QMX_SUCCESS);
  Save(PLOTTER_SOURCE_DIR "/build/fe_warning_test.png");
  EXPECT_EQ(fe_GetCurrentPage(&ctx), FE_PAGE_WARNING);
  // At least 80 percent of the page, 89856 of 112320 pixels, must be white; the rest is left for
  // the text.
  EXPECT_GT(Count(0, 0, 480, 234, 0xFFFF), 480 * 234 * 8 / 10) << "white page";
  EXPECT_GT(Count(70, 234 - 205 - 18, 200, 18, 0x0000), 100) << "WARNING ! at the top";
  EXPECT_GT(Count(18, 234 - 33 - 15, 300, 15, 0x0000), 100) << "the ENT prompt at the bottom";
  ASSERT_EQ(fe_CloseMainWarningWindow(&ctx), QMX_SUCCESS);
  EXPECT_EQ(fe_GetCurrentPage(&ctx), FE_PAGE_CHART);
  EXPECT_EQ(fe_GetPreviousPage(&ctx), FE_PAGE_WARNING);
}

// Hidden, the window keeps none of its picture's pages; opened again (as
// after the demonstration) it shows the same page.
TEST_F(StartScreen, TheHiddenWarningWindowGivesItsPictureBack)
{
  ASSERT_EQ(fe_CreateWarningWindow(), QMX_SUCCESS);
  // The second round proves that the picture is drawn anew after its memory was given up.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(fe_OpenMainWarningWindow(&ctx), QMX_SUCCESS) << round;
    EXPECT_GT(Count(0, 0, 480, 234, 0xFFFF), 480 * 234 * 8 / 10) << round << ": white page";
    EXPECT_GT(Count(70, 234 - 205 - 18, 200, 18, 0x0000), 100) << round << ": WARNING ! at the top";
    EXPECT_GT(Count(18, 234 - 33 - 15, 300, 15, 0x0000), 100) << round << ": the ENT prompt at the bottom";
    ASSERT_EQ(fe_CloseMainWarningWindow(&ctx), QMX_SUCCESS) << round;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(WarningInfo.pixels);
    // Rounding the start up and the end down keeps only pages that lie wholly inside the picture,
    // as the edge pages may hold other data. A picture starting 100 bytes into a 4096-byte page
    // leaves 53 whole pages of its 224640 bytes.
    const uintptr_t from = (start + page - 1) / page * page, to = (start + 234 * 480 * 2) / page * page;
    std::vector<unsigned char> resident((to - from) / page);
    // The vector starts as all zeros, which reads as "not resident", so a failed call has to stop
    // the test here.
    ASSERT_EQ(mincore(reinterpret_cast<void *>(from), to - from, resident.data()), 0);
    EXPECT_EQ(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }), 0)
        << round << ": pages of the hidden window's picture";
  }
}
