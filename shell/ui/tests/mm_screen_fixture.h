// The front end's context with the screen in memory and the screen's
// background window, for the tests of pages and windows: pixel counts and
// pictures under build/test-pictures/menus/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/chartscreen/fe_screen.h"
#include "frontend/task/tests/fe_png.h"
#include "shell/ui/tests/fe_status_fixture.h"

class ScreenFixture : public StatusFixture {
 protected:
  static constexpr int32_t W = 480, H = 234;
  static inline std::vector<uint16_t> fb;

  void StartScreen()
  {
    Begin();
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    ASSERT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(&ctx));
  }
  static uint16_t Pixel(int32_t x, int32_t top) { return fb[top * W + x]; }
  // Pixels of `colour` in a screen rectangle (top-left origin).
  static int32_t Count(int32_t x0, int32_t top, int32_t w, int32_t h, uint16_t colour)
  {
    int32_t n = 0;
    for (int32_t y = top; y < top + h; ++y)
      for (int32_t x = x0; x < x0 + w; ++x) n += Pixel(x, y) == colour;
    return n;
  }
  static void Save(const std::string &name)
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
};
