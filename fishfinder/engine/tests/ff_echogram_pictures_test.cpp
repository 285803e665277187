// The echogram drawn by the engine's real threads from the sonar stand-in's
// pings (its world encoded as a recording and played in file mode, five
// milliseconds a ping): a picture of every layout, the split at 200 pixels,
// the SAFE ZONE band, the keel offset and the depth cursor; and resizes
// while the columns stream in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fishfinder/engine/tests/ff_callback_record.h"
#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/tests/ff_test_fonts.h"
#include "tools/common/tl_png.h"
#include "tools/common/tl_sonar_world.h"

namespace {

template <class F>
bool WaitFor(F condition)
{
  for (int i = 0; i < 3000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// The pictures go with the other fishfinder pictures, build/test-pictures/fishfinder.
std::string PictureDir()
{
  return (std::filesystem::path(PLOTTER_TEST_PICTURES).parent_path() / "fishfinder").string();
}

// 100 s of the stand-in's world (0-40 m, a ping every 0.1 s).
std::string MakeRecording()
{
  std::string path = PictureDir() + "/ff-world.rec";
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return "";
  SonarWorld world;
  SonarSettings settings;
  settings.depthUnit = 1;
  settings.rangeUpper = 0;
  settings.rangeLower = 400;
  for (int i = 0; i < 1000; ++i) {
    std::string reply = SonarEncodeReply(world.Ping(i * 0.1, settings));
    std::fwrite(reply.data(), 1, reply.size(), f);
  }
  std::fclose(f);
  return path;
}

class Echogram : public testing::Test {
 protected:
  void SetUp() override
  {
    ff_TestFonts();
    ff_CallbackReset();
    std::filesystem::create_directories(PictureDir());
    recording = MakeRecording();
    ASSERT_FALSE(recording.empty());
    ASSERT_EQ(FFI_Init(400, 234, FF_MODE_FILE, recording.c_str()), FFI_OK);
    ASSERT_EQ(FFI_IsInitialized(), 1);
    ASSERT_EQ(FFI_StartIO(), FFI_OK);
    ASSERT_EQ(FFI_SetChartSpeed(0), FFI_OK);
    ASSERT_EQ(FFI_SetUnit(0, 1), FFI_OK);  // metres, as the recording
    ASSERT_EQ(FFI_SetBackgroundColor(0x0000), FFI_OK);
    ASSERT_EQ(FFI_StartDraw(), FFI_OK);
  }
  void TearDown() override
  {
    FFI_Shutdown();
    ff_EngineHalt();
  }
  // Waits until the draw thread has handled every message posted so far
  // (the columns may run ahead of it), then for n more columns.
  void Columns(int n)
  {
    for (int label : {1, 0}) {
      ff_PostDraw(FFDR_SIMULATION, label);
      ASSERT_TRUE(WaitFor([&] {
        FFI_LockScreenBitmap();
        const bool shown = gFFDrawMgr.simulationLabel;
        FFI_UnLockScreenBitmap();
        return shown == (label != 0);
      }));
    }
    const int target = gFFDrawMgr.ColumnsTaken() + n;
    ASSERT_TRUE(WaitFor([&] { return gFFDrawMgr.ColumnsTaken() >= target; })) << n;
  }
  // The image as the front end copies it (with the lock held).
  void Shot(const char *name)
  {
    uint16_t *pixels = FFI_LockScreenBitmap();
    const int32_t w = gFFDrawMgr.Width(), h = gFFDrawMgr.Height();
    frame.assign(pixels, pixels + w * h);
    width = w;
    FFI_UnLockScreenBitmap();
    std::string path = PictureDir() + "/" + name;
    EXPECT_TRUE(
        tl_png_Write(path.c_str(), w, h, [&](int32_t x, int32_t y) { return frame[static_cast<size_t>(y * w + x)]; }));
  }
  int Count(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool (*test)(uint16_t)) const
  {
    int n = 0;
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) n += test(frame[static_cast<size_t>(y * width + x)]);
    return n;
  }
  std::string recording;
  std::vector<uint16_t> frame;
  int32_t width = 0;
};

bool Echo(uint16_t p) { return p != 0x0000 && p != 0xFFFF && p != 0x07C0 && p != 0xF800; }
bool Red(uint16_t p) { return p == 0xF800; }
bool Green(uint16_t p) { return p == 0x07C0; }

TEST_F(Echogram, LayoutsBandKeelCursorAndSplit)
{
  Columns(420);
  Shot("ff-mode0-normal.png");
  EXPECT_GT(Count(0, 380, 0, 233, Echo), 400 * 40) << "bottom and echoes";

  const char *names[5] = {nullptr, "ff-mode1-bottom-lock.png", "ff-mode2-marker-zoom.png", "ff-mode3-bottom-zoom.png",
                          "ff-mode4-symbol-view.png"};
  for (int mode = 1; mode <= 4; ++mode) {
    ASSERT_EQ(FFI_SetDisplayMode(mode), FFI_OK);
    Columns(300);
    Shot(names[mode]);
    EXPECT_EQ(frame[100 * 400 + 270], 0xFFFF) << "separator, mode " << mode;
    // Over clear water the echoes are the fish, the thermocline and the
    // bottom: the bottom zoom of a stretch with little bottom in it shows
    // about 16 a column.
    EXPECT_GT(Count(0, 260, 0, 233, Echo), 260 * 10) << mode;
  }

  ASSERT_EQ(FFI_SetDisplayMode(0), FFI_OK);
  ASSERT_EQ(FFI_SetDepthAlarm(1, 1, 10.0f), FFI_OK);
  Columns(100);
  Shot("ff-shallow-band.png");
  EXPECT_EQ(Count(390, 398, 59, 231, Green) + Count(390, 398, 59, 231, [](uint16_t p) { return p == 0xFFFF; }), 9 * 173)
      << "10 m of 0-40 m: the band from row 58 to 232";
  ASSERT_EQ(FFI_SetDepthAlarm(1, 0, 10.0f), FFI_OK);

  ASSERT_EQ(FFI_SetCalibrationParameter(0, -1500), FFI_OK);
  ASSERT_TRUE(WaitFor([] { return FFI_GetKeelOffset() > 1.49f; }));
  Columns(200);
  Shot("ff-keel-offset.png");
  {
    FFI_LockScreenBitmap();
    const FFAttachChartScale &s = *gFFDrawMgr.mainScale;
    EXPECT_EQ(s.tickValues[0], 0.0f);
    EXPECT_EQ(s.tickRows[0], static_cast<int>(1.49f * 233 / 40)) << "the keel's 0 at 1.49 m";
    FFI_UnLockScreenBitmap();
  }
  ASSERT_EQ(FFI_SetCalibrationParameter(0, 0), FFI_OK);

  ASSERT_EQ(FFI_SetCursorMode(1), FFI_OK);
  for (int i = 0; i < 40; ++i) FFI_SendKeyboardQueue(1);  // row marker down
  for (int i = 0; i < 60; ++i) FFI_SendKeyboardQueue(3);  // column marker right
  Columns(30);
  Shot("ff-cursor.png");
  EXPECT_EQ(Count(0, 399, 157, 157, Red), 398) << "the row marker";
  EXPECT_GE(Count(260, 260, 0, 232, Red), 230) << "the column marker";
  ASSERT_EQ(FFI_SetCursorMode(0), FFI_OK);

  ASSERT_EQ(FFI_ResizeFramebuffer(200, 234), FFI_OK);
  ASSERT_EQ(FFI_SetDisplayMode(1), FFI_OK);
  Columns(300);
  Shot("ff-split-200.png");
  EXPECT_EQ(width, 200);
  EXPECT_EQ(frame[100 * 200 + 136], 0xFFFF) << "separator at 134..137";
}

TEST_F(Echogram, ResizeWhileColumnsStream)
{
  ASSERT_EQ(FFI_SetDisplayMode(2), FFI_OK);
  Columns(20);
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(FFI_ResizeFramebuffer(i % 2 == 0 ? 200 : 400, 234), FFI_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(7));
  }
  EXPECT_EQ(FFI_ResizeFramebuffer(201, 234), FFI_EXCEPTION);
  Columns(20);
  Shot("ff-resized.png");
  EXPECT_EQ(width, 400);
}

}  // namespace
