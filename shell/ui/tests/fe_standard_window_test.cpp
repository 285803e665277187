// The standard window's small parts: the zoom hint and the mark shown
// while position calibration is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/settings/fe_constdb.h"
#include "shell/ui/fe_view3d_page.h"
#include "frontend/task/tests/fe_screen_fixture.h"

namespace {

class StandardWindow : public FeScreen {
 protected:
  FrontEndDB ctx{};

  void SetUp() override
  {
    FeScreen::SetUp();
    ctx.constDB = fe_GetConstDB();
    ASSERT_EQ(wm_STWND_Create(), QMX_SUCCESS);
  }
};

TEST_F(StandardWindow, TheZoomHintAndTheCalibrationMark)
{
  CDBCalib *calib = fe_PCONST_GetCalibDataPtr(ctx.constDB);
  // calibration on, the zoom hint asked for, the parts shown
  const struct {
    bool calibration, zoomHint;
    int32_t parts;
  } rows[] = {{false, false, 0}, {true, false, 8}, {false, true, 2}, {true, true, 10}};
  for (const auto &r : rows) {
    if (r.calibration)
      fe_PCALIB_SetCalibON(calib);
    else
      fe_PCALIB_SetCalibOFF(calib);
    ASSERT_EQ(QMX_SUCCESS, r.zoomHint ? wm_winZShow(&ctx) : wm_winZHide(&ctx));
    EXPECT_EQ(r.parts, wm_STWND_PartsShown()) << r.calibration << " " << r.zoomHint;
  }
  // Both shown side by side with their texts.
  EXPECT_GT(Count(0, 0, 480, 234, 0x0000), 40);
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  Save(std::string(PLOTTER_TEST_PICTURES) + "/standard-window-parts.png");

  ASSERT_EQ(QMX_SUCCESS, wm_STWNDClose());
  EXPECT_EQ(0, wm_STWND_PartsShown());
  fe_PCALIB_SetCalibOFF(calib);
}

}  // namespace
