// A 480 x 234 display in memory with the front end's tables registered,
// inside a throw-away host tree (for the buzzer's tone log, the backlight
// files and the model information file).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/settings/fe_tables.h"
#include "frontend/task/tests/fe_png.h"
#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/devices/tests/sys_test_tree.h"

class FeScreen : public ::testing::Test {
 protected:
  static constexpr int32_t W = 480, H = 234;
  std::vector<uint16_t> fb;
  TestTree tree;

  void SetUp() override
  {
    tree.write("/dev/tty1", "");
    for (const char *f : {"beeps", "timeon", "timeoff"})
      tree.write(std::string("/sys/devices/platform/nav-speaker/") + f, "");
    tree.write("/sys/class/backlight/nav-bl/brightness", "255");
    tree.write("/sys/class/backlight/nav-bl/max_brightness", "255");
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    cl_Reset();
    ASSERT_EQ(fe_CreateAllTables(0), QMX_SUCCESS);
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    VideoModeRecord mode = {W, H, nullptr};
    ASSERT_EQ(wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull), QMX_SUCCESS);
  }
  void TearDown() override { Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0); }

  // The pixel at x, y of the display, y counted from the top row.
  uint16_t Fb(int32_t x, int32_t y) const { return fb[y * W + x]; }
  // Pixels of one colour in a rectangle (top row y).
  int32_t Count(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) const
  {
    int32_t n = 0;
    for (int32_t r = y; r < y + h; ++r)
      for (int32_t c = x; c < x + w; ++c) n += Fb(c, r) == colour;
    return n;
  }
  std::string Tones() const { return tree.read("/dev/tty1"); }

  // The display as a PNG picture, for a person to look at.
  void Save(const std::string &path) const { fe_test_SavePng(fb.data(), W, H, path); }
};
