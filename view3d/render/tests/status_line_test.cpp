// The 3D view's status line: damaged terrain data told once a dataset, for
// a while, in the active language, drawn over the foot of the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "view3d/render/renderer.h"
#include "view3d/render/status_line.h"
#include "view3d/render/tests/render_fixture.h"
#include "view3d/state/i3d_state.h"

namespace {

std::string Line(uint32_t nowMs, int32_t language)
{
  char text[128];
  return StatusLine_Text(nowMs, language, text, sizeof text) ? text : "";
}

TEST(StatusLine, DamagedDataIsToldOnceADatasetForAWhile)
{
  StatusLine_Reset();
  EXPECT_EQ("", Line(1000, 0));
  testing::internal::CaptureStderr();
  StatusLine_DamagedData("GULF", 1000);
  StatusLine_DamagedData("GULF", 4000);  // the same dataset again: nothing new
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
  EXPECT_NE(std::string::npos, log.find("GULF")) << log;

  const struct {
    int32_t language;
    const char *text;
  } languages[] = {
      {0, "Damaged 3D data not shown: GULF"},
      {1,
       "Donn\xE9"
       "es 3D endommag\xE9"
       "es non affich\xE9"
       "es : GULF"},
      {2,
       "Datos 3D da\xF1"
       "ados no mostrados: GULF"},
      {3,
       "Besch\xE4"
       "digte 3D-Daten nicht angezeigt: GULF"},
      {4, "Dati 3D danneggiati non mostrati: GULF"},
      {7, "Damaged 3D data not shown: GULF"},
  };
  for (const auto &l : languages) EXPECT_EQ(l.text, Line(1000 + STATUS_LINE_SHOW_MS - 1, l.language));
  EXPECT_EQ("", Line(1000 + STATUS_LINE_SHOW_MS, 0)) << "the notice has had its time";
  EXPECT_EQ("", Line(4000 + STATUS_LINE_SHOW_MS - 1, 0)) << "told again";

  StatusLine_DamagedData("BAY", 50000);
  EXPECT_EQ("Damaged 3D data not shown: BAY", Line(50000, 0));
  StatusLine_Reset();
  EXPECT_EQ("", Line(50000, 0));
}

// Each time the 3D page opens on a dataset whose data was found damaged,
// refused again when opened or found so before, the line says so again;
// the console only once.
TEST(StatusLine, EachOpeningOfThePageTellsTheDamagedDatasetAgain)
{
  StatusLine_Reset();
  testing::internal::CaptureStderr();
  StatusLine_DamagedData("GULF", 1000);
  for (uint32_t open = 100000; open <= 300000; open += 100000) {
    StatusLine_PageOpened();
    EXPECT_EQ("", Line(open, 0));
    StatusLine_DamagedData("GULF", open);  // refused again as the page opens
    EXPECT_EQ("Damaged 3D data not shown: GULF", Line(open, 0)) << open;
    StatusLine_DamagedData("GULF", open + 5000);
    EXPECT_EQ("", Line(open + STATUS_LINE_SHOW_MS, 0)) << "once in an opening";
  }
  StatusLine_PageOpened();
  StatusLine_DatasetShown("BAY", 400000);  // never damaged
  EXPECT_EQ("", Line(400000, 0));
  StatusLine_DatasetShown("GULF", 400000);  // its tiles were refused before
  EXPECT_EQ("Damaged 3D data not shown: GULF", Line(400000, 0));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
  StatusLine_Reset();
}

TEST(StatusLine, DrawnOverTheFootOfTheFrameOnly)
{
  RenderTestFonts();
  ASSERT_EQ(0, RendererInit());
  const int32_t width = gFrameBuffer.width, height = gFrameBuffer.height;
  ASSERT_GT(height, 20);
  uint16_t *frame = Tre_GetFrameBufferPtr();
  std::fill(frame, frame + width * height, uint16_t{0x1234});
  StatusLine_Reset();
  StatusLine_Draw(1000);
  EXPECT_EQ(0, std::count_if(frame, frame + width * height, [](uint16_t p) { return p != 0x1234; }))
      << "nothing to tell, nothing drawn";

  StatusLine_DamagedData("GULF", 1000);
  StatusLine_Draw(1000);
  const int32_t top = height - ut_ArrayDefinedFont(0)->height - 2;
  EXPECT_EQ(0, std::count_if(frame, frame + top * width, [](uint16_t p) { return p != 0x1234; }));
  EXPECT_GT(std::count(frame + top * width, frame + width * height, uint16_t{0xFFFF}), 50);
  StatusLine_Reset();
  RendererShutDown();
}

}  // namespace
